#include "template/markup_reader.h"

#include <cstring>
#include <vector>

#include "base/console.h"
#include "base/exit_status.h"
#include "base/text_format.h"
#include "template/pair_scan.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

bool startsWith(const std::string& text, const char* word) {
  return text.compare(0, std::strlen(word), word) == 0;
}

bool isLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

FieldRule groupMarker(const std::string& name, const char* spec, FieldRules attributes) {
  FieldRule marker;
  marker.name = name;
  marker.kind = kKindGroup;
  marker.bytes = spec;
  marker.attributeRules = std::move(attributes);
  return marker;
}

// Notes which pairs answer the MATCH and ALTTAG look-ups of a RID tag.
void noteRecordDirectives(TemplateKind kind, const std::string& tag, EntryNote& entry) {
  for (const char* word : {"MATCH", "ALTTAG"}) {
    DirectiveNote note;
    if (noteDirective(tag, word, kRidAttributeLimit, kind, note)) {
      entry.directives.push_back(std::move(note));
    }
  }
}

}  // namespace

MarkupReader::MarkupReader(TemplateContext& context, TemplateSource& source)
    : context_(context), source_(source) {
  pendingText_.reserve(kPendingTextLimit);
}

bool MarkupReader::nextTemplateToken(std::string& out) { return nextToken(out, Mode::kTag, {}); }

bool MarkupReader::nextTemplateToken(std::string& out, const std::string& name) {
  return nextToken(out, name.empty() ? Mode::kText : Mode::kContent, name);
}

bool MarkupReader::nextToken(std::string& out, Mode mode, const std::string& name) {
  // Once the pending text has overflowed, the reading is out of step with the template for
  // good; handing out later tokens would load a template that was never written.
  while (!exhausted_) {
    if (context_.diagnostics != nullptr) {
      // A tag begins at the first '<'; a text or a content at the front.
      const size_t open = mode == Mode::kTag ? pendingText_.find('<') : 0;
      tokenOffset_ = joined_ - pendingText_.size() + (open == std::string::npos ? 0 : open);
    }
    if (cutToken(out, mode, name)) return true;
    if (source_.atEnd() || !appendNextLine()) return false;
  }
  return false;
}

bool MarkupReader::cutToken(std::string& out, Mode mode, const std::string& name) {
  std::string& text = pendingText_;
  switch (mode) {
    case Mode::kTag: {
      size_t open = text.find('<');
      if (open == std::string::npos) return false;
      int depth = 0;
      for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '<') {
          ++depth;
        } else if (text[i] == '>' && --depth == 0) {
          out.assign(text, open, i + 1 - open);
          text.erase(0, i + 1);
          return true;
        }
      }
      return false;
    }
    case Mode::kText: {
      size_t open = text.find('<');
      if (open == std::string::npos) return false;
      out.assign(text, 0, open);
      text.erase(0, open);
      return true;
    }
    case Mode::kContent: {
      size_t open = text.find('<');
      while (open != std::string::npos) {
        size_t close = text.find('>', open + 1);
        if (close == std::string::npos) return false;
        if (text[open + 1] == '/' && close - open - 2 == name.size() &&
            text.compare(open + 2, name.size(), name) == 0) {
          out.assign(text, 0, open);
          text.erase(0, close + 1);
          return true;
        }
        open = text.find('<', close + 1);
      }
      return false;
    }
  }
  return false;
}

bool MarkupReader::appendNextLine() {
  char line[kMarkupLineSize];
  if (!source_.readLine(line, sizeof line)) return false;
  // A zero byte ends the line as it ends any text of the template.
  const char* begin = line;
  const char* end = line + std::strlen(line);
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  const bool endsLine = end > line && end[-1] == '\n';
  while (end > begin && isLineBlank(end[-1])) --end;
  const size_t size = static_cast<size_t>(end - begin);
  // Lines join without a separator, but a line break inside a tag parts two attributes (or
  // the tag's name from its first attribute): a blank keeps it so, or the scan of the first
  // pair would take the next line's first letter and a tag split after its name would go
  // unrecognised. The pieces of one long line join as they are, and so does the text of a
  // comment right after its opener.
  const size_t open = pendingText_.find_last_of('<');
  const size_t close = pendingText_.find_last_of('>');
  const bool insideTag = startsLine_ && size > 0 && open != std::string::npos &&
                         (close == std::string::npos || close < open) &&
                         pendingText_.compare(open, 4, "<!--") != 0;
  const size_t added = size + (insideTag ? 1 : 0);
  if (pendingText_.size() + added > kPendingTextLimit) {
    context_.console.print("Input buffer exausted\n");
    exhausted_ = true;
    if (context_.diagnostics != nullptr) context_.diagnostics->exhaustedLine = source_.lineNumber();
    return false;
  }
  if (insideTag) {
    pendingText_.push_back(' ');
    if (context_.diagnostics != nullptr) ++joined_;  // the blank stays with the line before
  }
  if (context_.diagnostics != nullptr) {
    context_.diagnostics->notePiece(joined_, source_.lineNumber());
    joined_ += size;
  }
  pendingText_.append(begin, size);
  startsLine_ = endsLine;
  return true;
}

int MarkupReader::tokenLine() const {
  return context_.diagnostics != nullptr ? context_.diagnostics->lineAt(tokenOffset_) : 0;
}

EntryNote* MarkupReader::beginEntry(const std::string& tag) {
  if (context_.diagnostics == nullptr) return nullptr;
  return &context_.diagnostics->beginEntry(tokenOffset_, tag);
}

void MarkupReader::fail(const std::string& message) {
  if (context_.diagnostics != nullptr) {
    context_.diagnostics->stopLine = tokenLine();
    context_.diagnostics->stopMessage = message;
  }
  context_.console.print(message);
  throw RunStop{kExitFailure};
}

void MarkupReader::readCommentText(const char* closingName, size_t limit, std::string& target) {
  std::string content;
  // Without its closing tag there is no content to take; the text stays as it was.
  if (!nextTemplateToken(content, closingName)) {
    if (context_.diagnostics != nullptr) context_.diagnostics->entries.back().unclosed = true;
    return;
  }
  size_t start = content.find_first_not_of(" \t");
  if (start == std::string::npos) start = content.size();
  std::string text;
  if (content.compare(start, 4, "<!--") == 0) {
    size_t end = content.size();
    while (end > start && isLineBlank(content[end - 1])) --end;
    // The last three characters are the comment's closer; a comment too short to hold both
    // its opener and closer holds no text.
    const size_t textBegin = start + 4;
    const size_t textEnd = end >= textBegin + 3 ? end - 3 : textBegin;
    text = content.substr(textBegin, textEnd - textBegin);
  } else {
    text = content.substr(start);
  }
  target = cutText(text, limit);
}

void MarkupReader::readMarkupTag(std::string tag) {
  tag = cutText(tag, kTopLevelTagLimit);
  TemplateTable& table = context_.table;
  std::string key = tag.substr(tag.empty() ? 0 : 1, 8);
  upcaseN(&key[0], key.size());
  EntryNote* entry = beginEntry(tag);

  if (startsWith(key, "HDTXT")) {
    if (entry != nullptr) entry->kind = EntryKind::kHeaderText;
    readCommentText("HDTXT", kHeaderTextLimit, table.headerText);
    return;
  }
  if (startsWith(key, "TLTXT")) {
    if (entry != nullptr) entry->kind = EntryKind::kTrailerText;
    readCommentText("TLTXT", kTrailerTextLimit, table.trailerText);
    return;
  }
  if (startsWith(key, "/HEADER")) {
    if (entry != nullptr) {
      entry->kind = EntryKind::kHeaderEnd;
      entry->slot = table.currentSlot;
    }
    table.finishHeader();
  }

  if (startsWith(key, "HEADER ")) {
    if (entry != nullptr) {
      entry->kind = EntryKind::kHeader;
      entry->slot = table.currentSlot;
    }
    HeaderRule& header = table.beginHeader(context_.console);
    header.tag.clear();
    header.trailerMatch.clear();
    header.groupTag.reset();
    header.attributeRules =
        buildFieldRules(context_, tag, true, entry != nullptr ? &entry->pairs : nullptr);
    return;
  }
  if (startsWith(key, "RID ")) {
    if (entry != nullptr) {
      entry->kind = EntryKind::kRecord;
      noteRecordDirectives(table.templateKind, tag, *entry);
    }
    std::string match;
    if (!findAttribute(tag.c_str(), tag.size(), "MATCH", kRidAttributeLimit, table.templateKind,
                       context_.console, match)) {
      fail("Attribute 'MATCH' is required for RID element\n");
    }
    RecordRule* record = table.appendRecord();
    if (entry != nullptr && record != nullptr) {
      entry->slot = table.recordSlot();
      entry->recordIndex = static_cast<int>(
          table.headerRules[static_cast<size_t>(entry->slot)].recordRules.size() - 1);
    }
    std::string altTag;
    bool hasAltTag = findAttribute(tag.c_str(), tag.size(), "ALTTAG", kRidAttributeLimit,
                                   table.templateKind, context_.console, altTag);
    FieldRules attributes =
        buildFieldRules(context_, tag, false, entry != nullptr ? &entry->pairs : nullptr);
    // The children are read even when the record has no slot to join, so that they are not
    // taken for top-level tags. The entry is found again by its index: noting the children
    // adds no entries, but the vector's storage is not to be relied on across calls.
    const size_t entryIndex =
        context_.diagnostics != nullptr ? context_.diagnostics->entries.size() - 1 : 0;
    std::vector<RuleNote> children;
    FieldRules elements = readRecordChildren(entry != nullptr ? &children : nullptr);
    if (entry != nullptr) context_.diagnostics->entries[entryIndex].children = std::move(children);
    if (record != nullptr) {
      record->match = match;
      if (hasAltTag) record->altTag = altTag;
      record->attributeRules = std::move(attributes);
      record->elementRules = std::move(elements);
    }
  }
  if (startsWith(key, "TEMPLATE")) {
    if (entry != nullptr) entry->kind = EntryKind::kTemplate;
    table.templateSeen = true;
  }
}

FieldRules MarkupReader::readRecordChildren(std::vector<RuleNote>* notes) {
  FieldRules rules;
  std::vector<std::string> openGroups;
  std::string tag;
  std::string content;
  std::string flag;
  while (nextTemplateToken(tag)) {
    const size_t tagOffset = tokenOffset_;
    RuleNote* note = nullptr;
    if (notes != nullptr) {
      notes->push_back(RuleNote{});
      note = &notes->back();
      note->tag = tag;
      note->line = tokenLine();
      note->use = PairUse::kNone;
    }
    FieldRules attributes =
        buildFieldRules(context_, tag, false, note != nullptr ? &note->attributes : nullptr);

    if (tag.size() > 1 && tag[1] == '/') {
      if (openGroups.empty()) {
        if (tag.compare(2, 3, "RID") == 0) return rules;
        fail(formatText("Tag[%s] found instead of </RID>\n", tag.c_str()));
      }
      // Only the group name's length takes part, so </AddressLine> closes Address.
      const std::string& group = openGroups.back();
      if (tag.compare(2, group.size(), group) != 0) {
        fail(formatText("Tag[%s] found while expecting </%s>\n", tag.c_str(), group.c_str()));
      }
      if (note != nullptr) {
        note->name = group;
        note->use = PairUse::kGroupClose;
        note->ruleIndex = static_cast<int>(rules.size());
      }
      rules.push_back(groupMarker(group, "gg", std::move(attributes)));
      openGroups.pop_back();
      continue;
    }

    if (findAttribute(tag.c_str(), tag.size(), "GROUP", kGroupFlagLimit,
                      context_.table.templateKind, context_.console, flag) &&
        !flag.empty() && flag[0] == '1') {
      size_t space = tag.find(' ');
      if (space == std::string::npos) fail("Group tag error\n");
      openGroups.push_back(tag.substr(1, space - 1));
      if (note != nullptr) {
        note->name = openGroups.back();
        note->value = flag;
        note->use = PairUse::kGroupOpen;
        note->ruleIndex = static_cast<int>(rules.size());
      }
      rules.push_back(groupMarker(openGroups.back(), "GG", std::move(attributes)));
      continue;
    }

    size_t nameEnd = tag.find_first_of(" >", 1);
    if (nameEnd == std::string::npos) {
      fail(formatText("Fail to get the start tag name from [%s]\n", tag.c_str()));
    }
    const std::string name = tag.substr(1, nameEnd - 1);
    if (note != nullptr) note->name = name;
    if (!nextTemplateToken(content, name)) {
      tokenOffset_ = tagOffset;  // the tag is where the content was missed
      fail(formatText("Fail to get content for tag [%s]\n", name.c_str()));
    }
    ValueSpec spec;
    if (note != nullptr) {
      note->value = content;
      note->use = PairUse::kRefused;
    }
    if (!parseValueSpec(content, spec, context_.log, kValueSpecSize)) {
      context_.console.print(
          formatText("Fail to process '%s' and it is ignored\n", content.c_str()));
      continue;
    }
    if (note != nullptr) {
      note->use = PairUse::kRule;
      note->ruleIndex = static_cast<int>(rules.size());
    }
    FieldRule rule;
    rule.name = name;
    rule.kind = spec.kind;
    rule.bytes = spec.bytes;
    rule.attributeRules = std::move(attributes);
    rules.push_back(std::move(rule));
  }
  return rules;
}

void readMarkupTemplate(TemplateContext& context, TemplateSource& source) {
  MarkupReader reader(context, source);
  std::string tag;
  while (reader.nextTemplateToken(tag)) reader.readMarkupTag(tag);
}

}  // namespace velmora
