#include "draft/draft_plan.h"

#include <cstring>

#include "draft/input_survey.h"

namespace velmora {

namespace {

const std::vector<EnvelopeKind> kX12Kinds = {
    {"ISA", "IEA", "Interchange", "interchange header", "interchange trailer"},
    {"GS", "GE", "FunctionalGroup", "functional group header", "functional group trailer"},
    {"ST", "SE", "TransactionSet", "transaction set header", "transaction set trailer"},
};

const std::vector<EnvelopeKind> kEdifactKinds = {
    {"UNA", "", "ServiceStringAdvice", "service string advice", ""},
    {"UNB", "UNZ", "Interchange", "interchange header", "interchange trailer"},
    {"UNG", "UNE", "FunctionalGroup", "functional group header", "functional group trailer"},
    {"UNH", "UNT", "Message", "message header", "message trailer"},
};

const std::vector<EnvelopeKind> kNoKinds;

DelimiterSetting fixed(uint8_t character) { return {DelimiterSetting::kFixed, character}; }
DelimiterSetting at(uint8_t position) { return {DelimiterSetting::kPosition, position}; }

// Sets the delimiters of the UNB header `unb` for the way the file uses UNA.
void setUnbDelimiters(LevelPlan& unb, UnaUse use) {
  unb.separator = unb.component = unb.terminator = unb.release = DelimiterSetting{};
  switch (use) {
    case UnaUse::kAll:
      // The UNA level hands its delimiters and release character on to the UNB.
      return;
    case UnaUse::kNone:
      unb.separator = fixed(kEdifactElementSeparator);
      unb.component = fixed(kEdifactComponentSeparator);
      unb.terminator = fixed(kEdifactTerminator);
      unb.release = fixed(kEdifactRelease);
      return;
    case UnaUse::kMixed:
      // The separators stand in the UNB itself, the element separator as its 4th byte and
      // the component separator as its 9th, after a syntax identifier of 4 letters; the
      // terminator and the release character do not, so they take the defaults.
      unb.separator = at(4);
      unb.component = at(9);
      unb.terminator = fixed(kEdifactTerminator);
      unb.release = fixed(kEdifactRelease);
      return;
  }
}

}  // namespace

const std::vector<EnvelopeKind>& envelopeKinds(DraftFormat format) {
  switch (format) {
    case DraftFormat::kX12:
      return kX12Kinds;
    case DraftFormat::kEdifact:
      return kEdifactKinds;
    default:
      return kNoKinds;
  }
}

uint8_t DraftPlan::fixedRelease() const {
  // The last fixed RLS of a template is its release character from the start.
  uint8_t release = 0;
  for (const LevelPlan& level : levels) {
    if (level.release.kind == DelimiterSetting::kFixed) release = level.release.value;
  }
  return release;
}

DraftPlan initialPlan(DraftFormat format) {
  DraftPlan plan;
  plan.format = format;
  const std::vector<EnvelopeKind>& kinds = envelopeKinds(format);
  for (size_t i = 0; i < kinds.size(); ++i) {
    LevelPlan level;
    level.kind = i;
    level.match = kinds[i].id;
    level.trailerMatch = kinds[i].trailerId;
    plan.levels.push_back(level);
  }
  if (format == DraftFormat::kX12) {
    LevelPlan& isa = plan.levels[0];
    isa.separator = at(4);
    isa.component = at(105);
    isa.terminator = at(106);
  } else if (format == DraftFormat::kEdifact) {
    LevelPlan& una = plan.levels[0];
    una.component = at(4);
    una.separator = at(5);
    una.release = at(7);
    una.terminator = at(9);
    plan.unaUse = UnaUse::kNone;
    setUnbDelimiters(plan.levels[1], plan.unaUse);
  }
  return plan;
}

bool usableInMatchText(uint8_t byte) {
  return byte >= 33 && byte <= 126 && std::strchr(",<>\"([=", byte) == nullptr;
}

bool isPrefixOfAnother(const std::string& id, const std::map<std::string, uint8_t>& identifiers) {
  // The identifiers that begin with `id` come right after it in the map's order.
  auto next = identifiers.upper_bound(id);
  return next != identifiers.end() && next->first.compare(0, id.size(), id) == 0;
}

std::string matchTextFor(const std::string& id, uint8_t separator,
                         const std::map<std::string, uint8_t>& identifiers) {
  if (!isPrefixOfAnother(id, identifiers) || !usableInMatchText(separator)) return id;
  return id + static_cast<char>(separator);
}

DraftPlan planFromSurvey(const DraftPlan& walked, const Survey& survey) {
  DraftPlan plan;
  plan.format = walked.format;
  const std::vector<EnvelopeKind>& kinds = envelopeKinds(walked.format);

  // The envelope identifiers are segment identifiers too: a record identifier that begins
  // one of them must not take its segments.
  std::map<std::string, uint8_t> identifiers = survey.identifiers;
  for (const EnvelopeKind& kind : kinds) {
    identifiers.emplace(kind.id, 0);
    if (*kind.trailerId != '\0') identifiers.emplace(kind.trailerId, 0);
  }

  if (survey.unbAfterUna > 0) {
    plan.unaUse = survey.unbWithoutUna > 0 ? UnaUse::kMixed : UnaUse::kAll;
  } else {
    plan.unaUse = UnaUse::kNone;
  }

  for (size_t i = 0; i < walked.levels.size(); ++i) {
    const LevelSurvey& found = survey.levels[i];
    if (!found.entered) continue;
    LevelPlan level = walked.levels[i];
    const EnvelopeKind& kind = kinds[level.kind];
    const uint8_t separator = found.header.first.separator;
    // UNA is followed by its component separator, never by an element separator, and no
    // other identifier begins with it.
    level.match = level.kind == 0 && walked.format == DraftFormat::kEdifact
                      ? std::string(kind.id)
                      : matchTextFor(kind.id, separator, identifiers);
    if (*kind.trailerId != '\0') {
      const uint8_t trailerSeparator = found.trailer.seen ? found.trailer.separator : separator;
      level.trailerMatch = matchTextFor(kind.trailerId, trailerSeparator, identifiers);
    }
    if (walked.format == DraftFormat::kEdifact && level.kind == 1) {
      setUnbDelimiters(level, plan.unaUse);
    }
    plan.levels.push_back(level);
  }
  return plan;
}

}  // namespace velmora
