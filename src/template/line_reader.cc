#include "template/line_reader.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/console.h"
#include "base/exit_status.h"
#include "template/pair_scan.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// How many header lines were met since the start or since the last trailer line: the
// second header line in a row finishes the definition before it.
struct LineReaderState {
  int headerLineCount = 0;
};

bool startsWithUpper(const std::string& line, const char* word) {
  size_t n = std::strlen(word);
  if (line.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (asciiUpper(line[i]) != word[i]) return false;
  }
  return true;
}

bool lookUp(TemplateContext& context, const std::string& line, const char* name, std::string& value,
            std::string& scratch) {
  return findAttribute(line.c_str(), line.size(), name, kHeaMaxLength, context.table.templateKind,
                       context.console, value, scratch);
}

// "match<tag>": the text before the first '<' and the text between it and the last '>'.
// Without both brackets in that order the whole value is the match text.
bool splitMatchAndTag(const std::string& value, std::string& match, std::string& tag) {
  size_t open = value.find('<');
  size_t close = value.rfind('>');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    match = value;
    tag.clear();
    return false;
  }
  match = value.substr(0, open);
  tag = value.substr(open + 1, close - open - 1);
  return true;
}

// A RLS text: a fixed character is the template's release character from the start of the
// conversion; a form that names a character of the header segment is kept with the header
// and read when its level is entered. Other forms give none.
void takeRelease(std::string text, TemplateTable& table, HeaderRule& header) {
  if (readReleaseSpec(text, TemplateKind::kLine, header.releaseSpec)) return;
  DelimiterSpec spec;
  parseDelimiterSpec(text, spec);
  switch (spec.kind) {
    case kKindChar:
    case kKindCode:
    case kKindFixed:
      table.releaseCharacter = spec.code[0];
      return;
    default:
      table.releaseCharacter = 0;
      return;
  }
}

// The entry being read, when the loader asked for notes.
EntryNote* currentEntry(TemplateContext& context) {
  return context.diagnostics != nullptr ? &context.diagnostics->entries.back() : nullptr;
}

// Notes which pair answered each directive look-up of a header or trailer line.
void noteDirectives(TemplateContext& context, const std::string& line, EntryNote& entry,
                    std::initializer_list<const char*> words) {
  for (const char* word : words) {
    DirectiveNote note;
    if (noteDirective(line, word, kHeaMaxLength, context.table.templateKind, note)) {
      entry.directives.push_back(std::move(note));
    }
  }
}

void readHeaderLine(TemplateContext& context, LineReaderState& state, const std::string& line,
                    const std::string& heaValue, std::string& scratch) {
  TemplateTable& table = context.table;
  if (state.headerLineCount++ != 0) table.finishHeader();
  HeaderRule& header = table.beginHeader(context.console);

  std::string match;
  std::string tag;
  splitMatchAndTag(heaValue, match, tag);
  header.match = cutText(match, kMatchLimit);
  header.tag = cutText(tag, kTagLimit);
  header.trailerMatch.clear();
  header.groupTag.reset();

  std::string value;
  if (lookUp(context, line, "SUB", value, scratch)) parseDelimiterSpec(value, header.componentSpec);
  if (lookUp(context, line, "SEP", value, scratch)) parseDelimiterSpec(value, header.separatorSpec);
  if (lookUp(context, line, "TER", value, scratch)) {
    parseDelimiterSpec(value, header.terminatorSpec);
  }
  if (lookUp(context, line, "RLS", value, scratch)) takeRelease(value, table, header);
  EntryNote* entry = currentEntry(context);
  header.attributeRules =
      buildFieldRules(context, line, /*isHeader=*/true, entry != nullptr ? &entry->pairs : nullptr);
}

// An open group of a record line: the text to go on with once the group's pairs are read.
struct OpenGroup {
  std::string savedRest;
  std::string name;
  size_t savedBase = 0;  // where the saved rest stands in the line, for the notes
};

// Notes one pair of a record line; `base` is where the scanned text stands in the line. The
// callers test for notes first, so that a load without them makes no call.
RuleNote& notePair(EntryNote& entry, const std::string& name, const std::string& value, size_t base,
                   const PairExtent& extent, PairUse use) {
  entry.pairs.push_back(RuleNote{});
  RuleNote& note = entry.pairs.back();
  note.name = name;
  note.value = value;
  note.offset = base + extent.nameOffset;
  note.valueOffset = base + extent.valueOffset;
  note.valueEndOffset = base + extent.valueEndOffset;
  note.end = extent.end;
  note.use = use;
  return note;
}

void readRecordLine(TemplateContext& context, std::string& line) {
  TemplateTable& table = context.table;
  TemplateKind kind = table.templateKind;
  std::string name;
  std::string value;
  EntryNote* entry = currentEntry(context);
  PairExtent extent;
  PairExtent* scan = entry != nullptr ? &extent : nullptr;
  char* rest =
      nextPair(&line[0], line.size(), kind, name, kPairNameLimit, value, kRecordValueLimit, scan);
  if (rest == nullptr) return;
  const bool isRecord = name.compare(0, 3, "RID") == 0;
  if (entry != nullptr) {
    RuleNote& first = notePair(*entry, name, value, 0, extent, PairUse::kNone);
    if (isRecord) {
      first.use = PairUse::kDirective;
      first.directive = "RID";
      entry->kind = EntryKind::kRecord;
    }
  }
  if (!isRecord) return;

  RecordRule* record = table.appendRecord();
  if (record == nullptr) return;  // every slot is finished: the record has no header to join
  if (entry != nullptr) {
    entry->slot = table.recordSlot();
    entry->recordIndex =
        static_cast<int>(table.headerRules[static_cast<size_t>(entry->slot)].recordRules.size()) -
        1;
  }
  std::string match;
  std::string tag;
  if (splitMatchAndTag(value, match, tag)) record->altTag = tag;
  record->match = match;

  // Each group is scanned in a text of its own; the text it interrupted waits on the stack.
  std::vector<OpenGroup> groups;
  std::string text(rest);
  size_t position = 0;
  size_t base = static_cast<size_t>(rest - &line[0]);  // where `text` stands in the line
  for (;;) {
    char* at = &text[0] + position;
    char* next =
        nextPair(at, std::strlen(at), kind, name, kPairNameLimit, value, kRecordValueLimit, scan);
    const size_t pairBase = base + position;
    if (next == nullptr) {
      if (groups.empty()) return;
      FieldRule close;
      close.name = groups.back().name;
      close.kind = kKindGroup;
      close.bytes = "gg";
      record->elementRules.push_back(std::move(close));
      text.swap(groups.back().savedRest);
      base = groups.back().savedBase;
      position = 0;
      groups.pop_back();
      continue;
    }
    if (!value.empty() && value[0] == '[') {
      const size_t restBase = base + static_cast<size_t>(next - &text[0]);
      try {
        groups.push_back(OpenGroup{std::string(next), name, restBase});
        text = value.size() > 1 ? value.substr(1, value.size() - 2) : std::string();
      } catch (const std::bad_alloc&) {
        context.console.print("Fail to allocate memory for group tag parsing\n");
        throw RunStop{kExitGroupMemory};
      }
      if (entry != nullptr) {
        notePair(*entry, name, value, pairBase, extent, PairUse::kGroupOpen).ruleIndex =
            static_cast<int>(record->elementRules.size());
      }
      base = pairBase + extent.valueOffset + 1;
      position = 0;
      FieldRule open;
      open.name = name;
      open.kind = kKindGroup;
      open.bytes = "GG";
      record->elementRules.push_back(std::move(open));
      continue;
    }
    position = static_cast<size_t>(next - &text[0]);
    bool appended = appendValueRule(context, name, value, record->elementRules);
    if (entry != nullptr) {
      RuleNote& note = notePair(*entry, name, value, pairBase, extent, PairUse::kRefused);
      if (appended) {
        note.use = PairUse::kRule;
        note.ruleIndex = static_cast<int>(record->elementRules.size()) - 1;
      }
    }
  }
}

void readEntry(TemplateContext& context, LineReaderState& state, std::string& line) {
  TemplateTable& table = context.table;
  EntryNote* entry = currentEntry(context);
  if (startsWithUpper(line, "HDTXT=")) {
    if (entry != nullptr) entry->kind = EntryKind::kHeaderText;
    table.headerText = cutText(line.substr(6), kHeaderTextLimit);
    return;
  }
  if (startsWithUpper(line, "TLTXT=")) {
    if (entry != nullptr) entry->kind = EntryKind::kTrailerText;
    table.trailerText = cutText(line.substr(6), kTrailerTextLimit);
    return;
  }
  std::string value;
  std::string scratch;
  if (lookUp(context, line, "HEA", value, scratch)) {
    if (entry != nullptr) {
      entry->kind = EntryKind::kHeader;
      noteDirectives(context, line, *entry, {"HEA", "SUB", "SEP", "TER", "RLS"});
    }
    readHeaderLine(context, state, line, value, scratch);
    if (entry != nullptr) entry->slot = table.currentSlot;
    return;
  }
  if (lookUp(context, line, "TRA", value, scratch)) {
    if (entry != nullptr) {
      noteDirectives(context, line, *entry, {"TRA"});
      entry->kind = EntryKind::kTrailer;
    }
    // With every slot finished there is no definition left to close: the line is ignored.
    HeaderRule* header = table.openSlot();
    if (header == nullptr) return;
    if (entry != nullptr) entry->slot = table.currentSlot;
    header->trailerMatch = cutText(value, kMatchLimit);
    table.finishHeader();
    state.headerLineCount = 0;
    return;
  }
  readRecordLine(context, line);
}

}  // namespace

void readLineTemplate(TemplateContext& context, TemplateSource& source) {
  LineReaderState state;
  std::string logical;
  char piece[kLinePieceSize];
  TemplateDiagnostics* notes = context.diagnostics;
  size_t streamOffset = 0;  // the bytes handed to logical lines so far, for the notes
  size_t entryOffset = 0;
  while (source.readLine(piece, sizeof piece)) {
    // A zero byte ends the piece, as it ends any text of the template.
    size_t length = std::strlen(piece);
    size_t i = 0;
    while (i < length && piece[i] == ' ') ++i;
    if (i < length && piece[i] == '#') continue;

    size_t begin = 0;
    while (begin < length && isBlankOrControl(static_cast<uint8_t>(piece[begin]))) ++begin;
    if (begin >= length) continue;

    size_t last = length - 1;
    while (last > begin && (piece[last] == ' ' || piece[last] == '\t' || piece[last] == '\r' ||
                            piece[last] == '\n')) {
      --last;
    }
    bool continues = piece[last] == ',';
    size_t end = continues ? last : length;
    size_t room = kLogicalLineLimit > logical.size() ? kLogicalLineLimit - logical.size() : 0;
    size_t taken = end - begin < room ? end - begin : room;
    if (notes != nullptr) {
      if (logical.empty()) entryOffset = streamOffset;
      notes->notePiece(streamOffset, source.lineNumber());
      streamOffset += taken;
    }
    logical.append(piece + begin, taken);
    if (continues) continue;

    if (notes != nullptr) notes->beginEntry(entryOffset, logical);
    readEntry(context, state, logical);
    logical.clear();
  }
  if (notes != nullptr && !logical.empty()) {
    notes->beginEntry(entryOffset, logical).kind = EntryKind::kDropped;
  }
}

}  // namespace velmora
