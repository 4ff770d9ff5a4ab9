/*
 * Checks a template that has already been read, using both the finished table and the notes kept
 * about each entry, and turns what looks mistaken into findings with line numbers. mapRuleLines
 * has to run first: it ties the rules of the table back to the entries and lines they came from.
 * checkTemplate then gives table, notes and lines to a TemplateChecker for a single run. That run
 * goes over the entries as they were written and then, unless reading stopped early, over the
 * resulting table: header and trailer texts, slots, XML names, and rules hidden by earlier ones.
 * The table and the notes are only read; the findings are the one result.
 */
#include "check/template_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "base/ascii.h"
#include "base/text_format.h"
#include "check/template_text.h"
#include "check/value_forms.h"
#include "template/value_spec.h"
#include "template/xml_names.h"

namespace velmora {

using namespace check;  // the helpers that read template texts

namespace {

// Lives for one checkTemplate call. It holds references, even to the file name, so what is passed
// in must outlive it. line_ is fixed at construction and chooses between the line syntax and the
// markup syntax in nearly every check.
class TemplateChecker {
 public:
  TemplateChecker(const TemplateTable& table, const TemplateDiagnostics& notes,
                  const RuleLines& lines, const std::string& file, Findings& findings)
      : table_(table),
        notes_(notes),
        lines_(lines),
        file_(file),
        findings_(findings),
        line_(table.templateKind == TemplateKind::kLine) {}

  void run();

 private:
  // An entry's text can be joined from several physical lines, so a place inside an entry is kept
  // as an offset and turned into a line here.
  int lineOf(const EntryNote& entry, size_t offset) const { return notes_.lineAt(entry, offset); }
  // Children of a markup RID carry a line of their own; a note whose line is 0 is placed by its
  // offset in the entry's text instead.
  int pairLine(const EntryNote& entry, const RuleNote& note) const {
    return note.line > 0 ? note.line : lineOf(entry, note.offset);
  }
  void error(int line, const std::string& message) { findings_.error(file_, line, message); }
  void warning(int line, const std::string& message) { findings_.warning(file_, line, message); }
  void note(int line, const std::string& message) { findings_.note(file_, line, message); }

  void findReleases();
  void checkStop();
  void checkEntries();
  void checkIgnoredLine(const EntryNote& entry);
  void checkLineHeader(const EntryNote& entry);
  void checkLineTrailer(const EntryNote& entry);
  void checkRecordEntry(const EntryNote& entry);
  void checkMarkupHeader(const EntryNote& entry);
  void checkMarkupSkipped(const EntryNote& entry);
  void checkContinuations(const EntryNote& entry);
  bool checkCause(const EntryNote& entry, const char* word, const char* kindText);
  bool checkDirectiveValueEnd(const EntryNote& entry, const DirectiveNote& directive);
  void checkDelimiter(int line, const std::string& word, const std::string& written,
                      const std::string& value) {
    add(line, delimiterFindings(word, written, value, line_));
  }
  void add(int line, const TextFindings& found);
  void checkDelimiterSet(const EntryNote& entry, int slot);
  void checkPairs(const EntryNote& entry, const std::vector<RuleNote>& pairs, bool isHeader);
  // The text a pair's offsets refer to (the entry's, or a markup child's tag), and the
  // directives that are looked up in it rather than scanned pair by pair: a run-away value
  // cannot take those.
  struct PairText {
    // A reference and not a copy: a PairText must not outlive the entry or the child tag it was
    // made from.
    const std::string& text;
    std::vector<const char*> lookedUp;
    // Compares beginnings, not whole names, so a longer name that starts with SEP counts as SEP on
    // a header line.
    bool isLookedUp(const std::string& name) const {
      for (const char* word : lookedUp) {
        if (beginsWithUpper(name, word)) return true;
      }
      return false;
    }
  };
  // Record lines and markup HEADER tags end up with an empty list, so there every pair name found
  // inside a run-away value counts as swallowed.
  PairText textOf(const EntryNote& entry) const {
    if (line_ && entry.kind == EntryKind::kHeader) {
      return PairText{entry.text, {"HEA", "SUB", "SEP", "TER", "RLS"}};
    }
    if (!line_ && entry.kind == EntryKind::kRecord) {
      return PairText{entry.text, {"MATCH", "ALTTAG", "GROUP"}};
    }
    return PairText{entry.text, {}};
  }
  void checkPair(const PairText& text, const RuleNote& pair, int line);
  bool checkMisspeltDirective(const EntryNote& entry, const RuleNote& pair);
  bool checkUnquoted(const PairText& text, const RuleNote& pair, int line);
  bool checkTouchingPair(const PairText& text, const RuleNote& pair, int line);
  bool checkUnclosed(const PairText& text, const RuleNote& pair, int line);
  void checkValue(int line, const std::string& name, const std::string& value) {
    add(line, valueFindings(name, value, line_));
  }
  void checkQuotes(const EntryNote& entry);
  void checkTexts();
  void checkSlots();
  void checkNames();
  void checkName(int line, const std::string& name, const char* what);
  // An attribute name of the start tag of `owner` ("header", "record"): an XML name, and not
  // one of `seen`, the names before it on that tag.
  void checkAttribute(int line, const std::string& name, std::set<std::string>& seen,
                      const char* owner);
  void checkReachability();

  const TemplateTable& table_;
  const TemplateDiagnostics& notes_;
  const RuleLines& lines_;
  const std::string& file_;
  Findings& findings_;
  const bool line_;  // the line syntax
  struct ReleaseAt {
    const EntryNote* entry = nullptr;
    size_t offset = 0;
  };
  // Entry and offset together identify one directive. The entry stays null when no header sets a
  // fixed release character, and then the comparison in checkLineHeader matches nothing.
  ReleaseAt lastRelease_;  // the RLS that sets the template's release character
};

// findReleases has to come before checkEntries, because checkLineHeader compares each RLS with
// lastRelease_. checkEntries runs even after a stop, since the entries before the last one were
// read in full; it leaves the last one out itself.
void TemplateChecker::run() {
  checkStop();
  findReleases();
  checkEntries();
  // A run that stops while it reads the template converts nothing: what the table would do
  // is moot, and half-read rules would only give false alarms.
  if (notes_.stopStatus != 0) return;
  checkTexts();
  checkSlots();
  checkNames();
  checkReachability();
}

// A fixed release character is one for the whole template: each replaces the one before.
void TemplateChecker::findReleases() {
  struct Release {
    const EntryNote* entry;
    size_t offset;
    std::string value;
  };
  // An RLS can sit in two places of a header's notes: in the directive list, or among the pairs
  // with a directive mark. Entries are walked in template order, so the back of this list is the
  // last RLS of the template.
  std::vector<Release> releases;
  for (const EntryNote& entry : notes_.entries) {
    if (entry.kind != EntryKind::kHeader) continue;
    for (const DirectiveNote& directive : entry.directives) {
      if (directive.word == "RLS")
        releases.push_back(Release{&entry, directive.offset, directive.value});
    }
    for (const RuleNote& pair : entry.pairs) {
      if (pair.use == PairUse::kDirective && pair.directive == "RLS") {
        releases.push_back(Release{&entry, pair.offset, pair.value});
      }
    }
  }
  // An RLS that names a character of its header segment is taken at that header's level
  // and replaces no other; only the fixed characters are one for the whole template.
  DelimiterSpec ignored;
  releases.erase(std::remove_if(releases.begin(), releases.end(),
                                [&](const Release& release) {
                                  return readReleaseSpec(release.value, table_.templateKind,
                                                         ignored);
                                }),
                 releases.end());
  if (releases.empty()) return;
  // Set even when there is a single RLS, because checkLineHeader needs to know which one decided
  // the table's release character. The loop below does nothing in that case.
  lastRelease_ = ReleaseAt{releases.back().entry, releases.back().offset};
  const int lastLine = lineOf(*releases.back().entry, releases.back().offset);
  // The bound leaves out the last RLS itself, and a value written the same as the last is passed
  // over because replacing it changes nothing. With the values "?", "!" and "?" in that order, the
  // middle one alone is reported.
  for (size_t i = 0; i + 1 < releases.size(); ++i) {
    if (releases[i].value == releases.back().value) continue;
    warning(lineOf(*releases[i].entry, releases[i].offset),
            formatText("RLS=%s is replaced by the RLS of line %d: the release character is one "
                       "for the whole template, and the last RLS sets it",
                       releases[i].value.c_str(), lastLine));
  }
}

// Two separate conditions can each give an error: text that overflowed, marked by a line above 0,
// and a stop status other than 0. Two statuses get wording of their own; the others quote the
// trimmed stop message.
void TemplateChecker::checkStop() {
  if (notes_.exhaustedLine > 0) {
    error(notes_.exhaustedLine,
          "the text read but not yet taken apart overflows 4500 characters here: velmora prints "
          "\"Input buffer exausted\" and reads nothing after this line (a tag or comment that "
          "is never closed, or whose '<' and '>' do not pair up, holds everything after it)");
  }
  if (notes_.stopStatus == 0) return;
  std::string message = trimmed(notes_.stopMessage);
  switch (notes_.stopStatus) {
    case 94:
      message =
          "more than 400 header definitions: velmora prints \"Out of array subscription\" "
          "and stops with status 94";
      break;
    case 96:
      message = "velmora runs out of memory reading the template and stops with status 96";
      break;
    default:
      message = formatText("velmora stops here with status %d: \"%s\"", notes_.stopStatus,
                           message.c_str());
      break;
  }
  error(notes_.stopLine, message);
}

// Walks the entries in template order and hands each to the check for its kind. The counters, the
// first lines and lastStructure carry over from entry to entry, because a repeated text or a
// record after a trailer can only be judged by what came before.
void TemplateChecker::checkEntries() {
  int headerTexts = 0;
  int trailerTexts = 0;
  int firstHeaderText = 0;
  int firstTrailerText = 0;
  int lastStructure = -1;  // index of the last header, trailer or header-end entry
  for (size_t i = 0; i < notes_.entries.size(); ++i) {
    const EntryNote& entry = notes_.entries[i];
    // The entry velmora stopped in is reported with the stop; the rest of it was never read.
    if (notes_.stopStatus != 0 && i + 1 == notes_.entries.size()) break;
    if (line_) checkContinuations(entry);
    if (line_ && !entry.text.empty() && entry.text[0] == '#' && entry.kind != EntryKind::kDropped) {
      const char* message =
          "this line has a tab before its '#': only blanks may stand before the '#' of a "
          "comment line, so it is read as a template line";
      // The severity follows the effect: an ignored line changes nothing in the table, while one
      // that is read as a template line does, so that one is an error.
      if (entry.kind == EntryKind::kIgnored) {
        warning(entry.line, std::string(message) + " (and ignored)");
      } else {
        error(entry.line, std::string(message) + ", and it takes effect");
      }
    }
    switch (entry.kind) {
      case EntryKind::kIgnored:
        if (line_) {
          checkIgnoredLine(entry);
        } else {
          checkMarkupSkipped(entry);
        }
        break;
      case EntryKind::kHeaderText:
      case EntryKind::kTrailerText: {
        const bool header = entry.kind == EntryKind::kHeaderText;
        // The references pick the counter and the first line for the kind at hand, so both kinds
        // share the code below. first is set once, which means a third HDTXT is again reported
        // against the line of the first.
        int& count = header ? headerTexts : trailerTexts;
        int& first = header ? firstHeaderText : firstTrailerText;
        const char* word = header ? "HDTXT" : "TLTXT";
        if (entry.unclosed) {
          error(entry.line,
                formatText("%s is never closed: velmora looks for </%s> exactly, in capitals, "
                           "and without it the %s text is not set",
                           word, word, header ? "header" : "trailer"));
        }
        if (++count == 1) {
          first = entry.line;
        } else {
          warning(entry.line, formatText("a second %s: it replaces the %s text of line %d", word,
                                         header ? "header" : "trailer", first));
        }
        break;
      }
      case EntryKind::kHeader:
        if (line_) {
          checkLineHeader(entry);
        } else {
          checkMarkupHeader(entry);
        }
        lastStructure = static_cast<int>(i);
        break;
      case EntryKind::kTrailer:
        checkLineTrailer(entry);
        lastStructure = static_cast<int>(i);
        break;
      case EntryKind::kHeaderEnd: {
        // A </HEADER> with no HEADER of its own finishes an empty slot.
        bool begun = false;
        // The test lowers j before the body runs, so the walk starts at the entry before this one
        // and does not start at all when i is 0. It ends at the previous header end: a HEADER
        // beyond that belongs to that one.
        for (size_t j = i; j-- > 0;) {
          const EntryNote& before = notes_.entries[j];
          if (before.kind == EntryKind::kHeaderEnd) break;
          if (before.kind == EntryKind::kHeader && before.slot == entry.slot) {
            begun = true;
            break;
          }
        }
        // A slot outside the table means that no definition was finished, so there is nothing to
        // report.
        if (!begun && entry.slot >= 0 && entry.slot < kHeaderSlots) {
          error(entry.line,
                "this </HEADER> closes no HEADER: it finishes an empty header definition, whose "
                "empty match text takes every segment until a header with a match text is "
                "entered, and writes elements without a name ('<>')");
        }
        lastStructure = static_cast<int>(i);
        break;
      }
      case EntryKind::kRecord: {
        checkRecordEntry(entry);
        // After a trailer line, a record joins the header it closed when that header has
        // records already, and otherwise starts the list of the next, empty, slot.
        if (line_ && lastStructure >= 0 && entry.slot >= 0 &&
            notes_.entries[static_cast<size_t>(lastStructure)].kind == EntryKind::kTrailer) {
          // lastStructure is the nearest header, trailer or header end before this record, so an
          // earlier trailer no longer matters once a new header line has come between.
          const EntryNote& trailer = notes_.entries[static_cast<size_t>(lastStructure)];
          if (entry.slot == trailer.slot) {
            warning(entry.line,
                    formatText("this record line follows the trailer line of line %d: it joins "
                               "the records of the header of line %d, not a new header",
                               trailer.line, lines_.header[static_cast<size_t>(entry.slot)]));
          } else if (lines_.header[static_cast<size_t>(entry.slot)] == 0) {
            // Reached when no header entry at all has this slot. If a later header line begins the
            // slot, its line is in lines_.header and checkRecordEntry reports the dropped record
            // instead.
            warning(entry.line,
                    formatText("this record line follows the trailer line of line %d, and no "
                               "header line comes before it: it joins an empty header "
                               "definition that no header line began",
                               trailer.line));
          }
        }
        break;
      }
      case EntryKind::kTemplate:
        break;
      case EntryKind::kDropped:
        warning(entry.line,
                "the last line ends with a comma: it waits for a continuation line that never "
                "comes, and velmora drops it");
        break;
    }
  }
}

// A line of the line syntax that is none of the kinds of lines: the first pair tells what
// was probably meant.
void TemplateChecker::checkIgnoredLine(const EntryNote& entry) {
  // The guesses go from specific to vague and each one returns, so an ignored line gets a single
  // finding. The text keywords are tested on the line itself, before the pairs, because a line
  // without a proper '=' may have no pair to look at.
  const std::string text = trimmed(entry.text);
  if (beginsWithUpper(text, "HDTXT") || beginsWithUpper(text, "TLTXT")) {
    // HDTXT and TLTXT are both five letters long, so this is the keyword that was matched, in
    // capitals for the message and for the comparison below.
    const std::string word = upper(text.substr(0, 5));
    error(entry.line,
          formatText("line ignored: %s must be followed at once by '=' (%s=...), so this line "
                     "does not set the %s text",
                     word.c_str(), word.c_str(), word == "HDTXT" ? "header" : "trailer"));
    return;
  }
  if (entry.pairs.empty()) {
    warning(entry.line, "line ignored: it holds no name=value pair (comment lines begin with '#')");
    return;
  }
  const RuleNote& first = entry.pairs[0];
  const std::string name = upper(first.name);
  // name is in capitals, so this also catches "rid" and "Rid"; the message shows the three letters
  // as they were written.
  if (beginsWith(name, "RID")) {
    error(entry.line,
          formatText("line ignored: a record line must begin with RID in capitals; %s is not "
                     "read (the other directives may be written in any case)",
                     shown(first.name.substr(0, 3)).c_str()));
    return;
  }
  for (const char* word : {"SUB", "SEP", "TER", "RLS"}) {
    if (beginsWith(name, word)) {
      error(entry.line,
            formatText("line ignored: %s sets the %s only on a header line (a line with "
                       "HEA=...); on a line of its own it is not read",
                       word, delimiterRole(word)));
      return;
    }
  }
  // A null answer means that no keyword is near enough to suggest, and the general warning below
  // is given instead.
  if (const char* meant = nearestWord(first.name, {"HEA", "TRA", "RID", "HDTXT", "TLTXT"})) {
    error(entry.line, formatText("line ignored: %s is no directive; did you mean %s (%s)?",
                                 shown(first.name).c_str(), meant, lineDirectiveRole(meant)));
    return;
  }
  warning(entry.line,
          formatText("line ignored: it is no header, trailer or record line (its first pair %s "
                     "begins with none of HEA, TRA and RID, and HEA or TRA is in none of its "
                     "pairs)",
                     shown(first.name).c_str()));
}

// The pair that made a line a header or trailer line, when it was not the line's own first
// pair: a record line's element whose name begins with HEA or TRA.
// True when it reported a record line read as something else.
bool TemplateChecker::checkCause(const EntryNote& entry, const char* word, const char* kindText) {
  const DirectiveNote* cause = nullptr;
  // The loop has no break: if several directives carry this word, the last one is taken as the
  // cause.
  for (const DirectiveNote& directive : entry.directives) {
    if (directive.word == word) cause = &directive;
  }
  if (cause == nullptr) return false;
  std::vector<std::string> names = pairNames(entry.text, table_.templateKind);
  const std::string first = names.empty() ? std::string() : names[0];
  size_t firstOffset = 0;  // where nextPair begins the line's first pair
  while (firstOffset < entry.text.size() && !isAsciiAlnum(entry.text[firstOffset])) ++firstOffset;
  if (cause->offset == firstOffset) {
    // The line's own directive, written out longer: HEADER and TRAILER are plain; other
    // names (TRACKING=F5) make a header or trailer out of what was likely an element.
    const std::string key = upper(cause->name);
    const bool plain = key == word || key == (std::string(word) == "HEA" ? "HEADER" : "TRAILER");
    if (!plain) {
      warning(lineOf(entry, cause->offset),
              formatText("this line is read as %s because its first pair %s begins with %s, "
                         "and %s is its match text",
                         kindText, shown(cause->name).c_str(), word, shown(cause->value).c_str()));
    }
    return false;
  }
  const int line = lineOf(entry, cause->offset);
  // Becomes true for a misread record line only. checkLineHeader uses the answer to leave out its
  // warning about attributes before the first blank, which would be noise on a line that was meant
  // as a record.
  bool reported = false;
  if (beginsWith(first, "RID")) {
    reported = true;
    error(line,
          formatText("this record line is read as %s because of its pair %s: a pair whose name "
                     "begins with %s (in any case) anywhere on a line makes it %s%s; rename the "
                     "element so that it does not begin with %s",
                     kindText, shown(cause->name).c_str(), word, kindText,
                     std::string(word) == "TRA" ? formatText(", and %s becomes the trailer match",
                                                             shown(cause->value).c_str())
                                                      .c_str()
                                                : "",
                     word));
  } else {
    warning(line, formatText("this line is read as %s because of its pair %s, not its first "
                             "pair %s",
                             kindText, shown(cause->name).c_str(), shown(first).c_str()));
  }
  return reported;
}

// True when the value was cut short in a way that makes its own form moot.
bool TemplateChecker::checkDirectiveValueEnd(const EntryNote& entry,
                                             const DirectiveNote& directive) {
  // A missing parenthesis and the comma form return true, and checkLineHeader then skips the
  // delimiter check. Text lost after a blank is warned about but returns false, because the value
  // in front of it can still be judged by its form.
  const int line = lineOf(entry, directive.offset);
  if (directive.missingParenthesis) {
    error(line, formatText("the value of %s has no closing parenthesis: velmora prints "
                           "\"Missing ')' on '...'\" and takes the rest of the line as its value",
                           shown(directive.name).c_str()));
    return true;
  }
  // Directive values are looked up with a plain value ending at a blank, not at a comma only.
  size_t equals = entry.text.find('=', directive.offset);
  if (equals == std::string::npos) return false;
  // The value is located again in the entry's text by way of the '='. Quoted and parenthesised
  // values have a closer of their own, so the rules about commas and blanks below do not concern
  // them.
  size_t value = entry.text.find_first_not_of(' ', equals + 1);
  if (value == std::string::npos || entry.text[value] == '"' || entry.text[value] == '(') {
    return false;
  }
  // The first character after the value, which assumes that the value in the note has the same
  // length as in the text.
  size_t end = value + directive.value.size();
  // "TER=#5,3": the (o,w) form of a delimiter needs its parentheses on a header line.
  if (end + 1 < entry.text.size() && entry.text[end] == ',' && isAsciiDigit(entry.text[end + 1]) &&
      !directive.value.empty() && isAsciiDigit(directive.value.back())) {
    // For a text that is just TER=#5,3 the value begins at 4 and end is 6, so rest becomes ",3".
    // numbers drops the leading '#' and becomes "5", and the message proposes TER=(5,3).
    size_t digits = end + 1;
    while (digits < entry.text.size() && isAsciiDigit(entry.text[digits])) ++digits;
    std::string rest = entry.text.substr(end, digits - end);
    std::string numbers = directive.value;
    if (!isAsciiDigit(numbers[0])) numbers = numbers.substr(1);
    warning(line, formatText("the comma after %s=%s ends its value, and %s is not part of it: a "
                             "segment length read from the header segment is written in "
                             "parentheses, %s=(%s%s)",
                             directive.name.c_str(), directive.value.c_str(), shown(rest).c_str(),
                             directive.word.c_str(), numbers.c_str(), rest.c_str()));
    return true;
  }
  // A value that reaches the end of the text, or ends at something other than a blank, has lost
  // nothing to a blank.
  if (end >= entry.text.size() || entry.text[end] != ' ') return false;
  size_t next = entry.text.find_first_not_of(' ', end);
  // Blanks followed by a comma or a line break are mere padding.
  if (next == std::string::npos || entry.text[next] == ',' || entry.text[next] == '\n') {
    return false;
  }
  size_t stop = entry.text.find_first_of(",\n", next);
  // What is lost runs to the next comma or line break, or to the end of the text. In "SUB=P5
  // x,SEP=P4" the value ends at the blank after P5 and lost is "x".
  std::string lost = entry.text.substr(next, stop == std::string::npos ? stop : stop - next);
  warning(line, formatText("the value of %s ends at the blank after %s: %s is not part of it "
                           "(directive values end at a blank)",
                           shown(directive.name).c_str(), shown(directive.value).c_str(),
                           shown(lost).c_str()));
  return false;
}

// Takes the directives first, then the pairs that were passed over, then the attributes written
// before the first blank. After that come the split of the HEA value, the delimiters as a set and
// the ordinary pairs, so that each of these can rely on hea and misread being settled.
void TemplateChecker::checkLineHeader(const EntryNote& entry) {
  const bool misread = checkCause(entry, "HEA", "a header line");
  const DirectiveNote* hea = nullptr;
  for (const DirectiveNote& directive : entry.directives) {
    const bool cutShort = checkDirectiveValueEnd(entry, directive);
    if (directive.word == "HEA") {
      // Kept for later: its offset tells the HEA pair that counts from others whose names begin
      // alike, and its value is split into match text and tag.
      hea = &directive;
      continue;
    }
    const int line = lineOf(entry, directive.offset);
    if (!isDirectiveSpelling(directive.name, directive.word)) {
      error(line, formatText("the pair %s is taken as the %s directive and sets the %s: on a "
                             "header line, names beginning with SUB, SEP, TER or RLS (in any "
                             "case) set delimiters and are never written as attributes; rename "
                             "it",
                             shown(directive.name).c_str(), directive.word.c_str(),
                             delimiterRole(directive.word)));
    }
    if (directive.word == "RLS") {
      // What the reader made of the text is in the table: the last RLS set it, or none.
      if (directive.offset == lastRelease_.offset && &entry == lastRelease_.entry &&
          table_.releaseCharacter == 0 && !trimmed(directive.value).empty()) {
        // The value has at least one character here, because its trimmed form is not empty.
        const char first = directive.value[0];
        if (isAsciiLetter(first)) {
          warning(line, formatText("RLS=%s sets no release character: RLS takes a fixed "
                                   "character (a quoted one such as RLS=\"?\", or its code "
                                   "such as RLS=63) or a character of the header segment "
                                   "(RLS=P7, RLS=KUNA+3)",
                                   directive.value.c_str()));
        } else if (!isAsciiDigit(first) && first != '"' && first != '\'') {
          // Neither a letter, a digit nor a quote, as in RLS=? without quotes: the message then
          // offers RLS="?" or RLS=63. The cast keeps character codes above 127 from being printed
          // as negative numbers.
          warning(line, formatText("RLS=%s is read as a character code, and %s is no number, so "
                                   "no release character is set; write RLS=\"%c\" or RLS=%d",
                                   directive.value.c_str(), shown(directive.value).c_str(), first,
                                   static_cast<unsigned char>(first)));
        }
      }
    } else if (!cutShort) {
      // A value already reported as cut short is not judged again by its form. The empty argument
      // is the place where the markup check passes the attribute name as it was written.
      checkDelimiter(line, directive.word, "", directive.value);
    }
  }
  // A later pair of the same directive is never read: the first one answers.
  for (const RuleNote& pair : entry.pairs) {
    if (pair.use != PairUse::kPassedOver) continue;
    const std::string name = upper(pair.name);
    for (const DirectiveNote& directive : entry.directives) {
      // Other HEA pairs are attributes that are never written, below.
      if (directive.word == "HEA") continue;
      // The offset separates the pair that answered from another one whose name begins with the
      // same word; without it the answering pair could be reported as replaced by itself.
      if (beginsWith(name, directive.word) && pair.offset != directive.offset) {
        warning(
            lineOf(entry, pair.offset),
            formatText("%s=%s is not read: the pair %s before it answers %s", pair.name.c_str(),
                       pair.value.c_str(), shown(directive.name).c_str(), directive.word.c_str()));
      }
    }
    if (beginsWith(name, "GROUP") || beginsWith(name, "ALTTAG") || beginsWith(name, "MATCH")) {
      warning(lineOf(entry, pair.offset),
              formatText("the attribute %s is never written: names beginning with GROUP, ALTTAG "
                         "or MATCH are never attributes; rename it",
                         shown(pair.name).c_str()));
    }
    if (beginsWith(name, "HEA") && (hea == nullptr || pair.offset != hea->offset)) {
      warning(lineOf(entry, pair.offset),
              formatText("the attribute %s is never written: on a header line, names beginning "
                         "with HEA are the header directive; rename it",
                         shown(pair.name).c_str()));
    }
  }
  // Attributes are read from the first blank on; pairs before it are lost.
  size_t blank = entry.text.find(' ');
  // If the line holds no blank, blank is npos and before is the whole line, so every attribute on
  // it is lost. In "HEA=UNB,ID=F2 X=F3" the part before the blank names HEA and ID, and ID is the
  // one reported.
  std::string before = entry.text.substr(0, blank);
  std::vector<std::string> lost;
  for (const std::string& name : pairNames(before, table_.templateKind)) {
    const std::string key = upper(name);
    bool directive = false;
    for (const char* word : {"HEA", "SUB", "SEP", "TER", "RLS", "GROUP", "ALTTAG", "MATCH"}) {
      if (beginsWith(key, word)) directive = true;
    }
    // Directives are found wherever they stand on the line, so a place before the first blank
    // costs only true attributes.
    if (!directive) lost.push_back(name);
  }
  if (!lost.empty() && !misread) {
    warning(entry.line, formatText("%s %s not written: a header line's attributes are read "
                                   "only after its first blank; put a blank after the comma "
                                   "that ends the HEA value",
                                   joinNames(lost).c_str(), lost.size() == 1 ? "is" : "are"));
  }
  if (hea != nullptr) {
    // The HEA value can hold a match text followed by a tag in '<' and '>'. Both parts have length
    // limits of their own, so they are measured separately after the split.
    MatchAndTag split = splitMatch(hea->value);
    const int line = lineOf(entry, hea->offset);
    if (split.openWithoutClose) {
      warning(line, formatText("the value of HEA holds '<' without a '>' after it: all of %s is "
                               "the match text and the header has no tag of its own",
                               shown(hea->value).c_str()));
    }
    if (split.match.size() > kMatchLimit) {
      warning(line, formatText("the match text %s is cut to its first %zu characters",
                               shown(split.match).c_str(), kMatchLimit));
    }
    if (split.tag.size() > kTagLimit) {
      warning(line, formatText("the tag %s is cut to its first %zu characters",
                               shown(split.tag).c_str(), kTagLimit));
    }
  }
  checkDelimiterSet(entry, entry.slot);
  checkPairs(entry, entry.pairs, /*isHeader=*/true);
}

void TemplateChecker::checkLineTrailer(const EntryNote& entry) {
  checkCause(entry, "TRA", "a trailer line");
  for (const DirectiveNote& directive : entry.directives) checkDirectiveValueEnd(entry, directive);
  // Without a slot there is no definition to look at, and the lookups below would use a negative
  // index.
  if (entry.slot < 0) {
    warning(entry.line, "trailer line ignored: all 400 header definitions are finished");
    return;
  }
  // The notes and the table must agree that the slot has a header: an entry that gave it a line,
  // and a definition marked as begun. If either is lacking, the trailer finishes an empty
  // definition.
  if (lines_.header[static_cast<size_t>(entry.slot)] == 0 ||
      !table_.headerRules[static_cast<size_t>(entry.slot)].begun) {
    error(entry.line,
          "this trailer line has no header line of its own: it finishes an empty header "
          "definition, whose empty match text takes every segment until a header with a "
          "match text is entered, and writes elements without a name ('<>')");
  }
  for (const DirectiveNote& directive : entry.directives) {
    if (directive.word == "TRA" && directive.value.empty()) {
      warning(lineOf(entry, directive.offset),
              "the trailer match is empty: the header has no trailer, and the next header of "
              "any kind closes its level");
    }
  }
}

// Serves record lines and RID elements alike. On a record line the first pair holds the match text
// and the other pairs are the elements; in markup the match text is the MATCH attribute, and the
// elements are in entry.children.
void TemplateChecker::checkRecordEntry(const EntryNote& entry) {
  const int line = entry.line;
  if (entry.recordIndex < 0) {
    warning(line,
            "record dropped: every header definition is finished, so there is no header "
            "for it to join");
  } else {
    // A header that begins its slot later empties the slot's records.
    const size_t self = static_cast<size_t>(&entry - &notes_.entries[0]);
    // self comes from pointer subtraction, so entry must be an element of notes_.entries and not a
    // copy. The search stops at the first later header of the slot, as that one already drops the
    // record.
    for (size_t j = self + 1; j < notes_.entries.size(); ++j) {
      const EntryNote& later = notes_.entries[j];
      if (later.kind == EntryKind::kHeader && later.slot == entry.slot) {
        warning(line, formatText("this record comes before the header of line %d, which "
                                 "begins the header definition it joined and drops it",
                                 later.line));
        break;
      }
    }
  }
  std::string match;
  if (line_) {
    if (!entry.pairs.empty()) match = entry.pairs[0].value;
  } else {
    for (const DirectiveNote& directive : entry.directives) {
      if (directive.word == "MATCH") match = directive.value;
    }
  }
  // A markup MATCH is taken whole and a '<' in it means nothing special, so the split is made by
  // hand with its flag false and the warning below concerns record lines alone.
  MatchAndTag split = line_ ? splitMatch(match) : MatchAndTag{match, "", false};
  if (split.openWithoutClose) {
    warning(line, formatText("the RID value holds '<' without a '>' after it: all of %s is the "
                             "match text and the record has no tag of its own",
                             shown(match).c_str()));
  }
  if (!line_) {
    checkQuotes(entry);
    for (const DirectiveNote& directive : entry.directives) {
      const int at = lineOf(entry, directive.offset);
      if (directive.missingParenthesis) {
        error(at, formatText("the value of %s has no closing parenthesis: velmora prints "
                             "\"Missing ')' on '...'\" and takes the rest of the tag",
                             shown(directive.name).c_str()));
      }
      if (!isDirectiveSpelling(directive.name, directive.word)) {
        error(at, formatText("the attribute %s is taken as %s: names beginning with MATCH or "
                             "ALTTAG (in any case) are read as those, and the first such pair "
                             "answers; rename it",
                             shown(directive.name).c_str(), directive.word.c_str()));
      }
    }
    for (const RuleNote& pair : entry.pairs) {
      if (pair.use != PairUse::kPassedOver) continue;
      // A pair can be passed over by the attribute scan and still be the one that the MATCH or
      // ALTTAG lookup read. A directive at the same offset shows that, and the pair is then not
      // reported as lost.
      bool answered = false;
      for (const DirectiveNote& directive : entry.directives) {
        if (directive.offset == pair.offset) answered = true;
      }
      if (!answered) {
        warning(lineOf(entry, pair.offset),
                formatText("the attribute %s is never written: names beginning with MATCH, "
                           "ALTTAG or GROUP are not attributes; rename it",
                           shown(pair.name).c_str()));
      }
    }
  }
  checkPairs(entry, entry.pairs, /*isHeader=*/false);

  // The children of a markup RID: values, groups, and the end of the element.
  bool closed = false;
  for (const RuleNote& child : entry.children) {
    if (beginsWith(child.tag, "</RID")) closed = true;
    if (child.use == PairUse::kGroupClose) {
      // If the group Party is closed by </Partyx>, the closing was accepted although the tag
      // differs from </Party>. The mismatch gets a warning, as the group does end there.
      const std::string exact = "</" + child.name + ">";
      if (child.tag != exact) {
        warning(child.line, formatText("%s closes the group %s: only as many characters as the "
                                       "group's name has are compared",
                                       shown(child.tag).c_str(), shown(child.name).c_str()));
      }
    }
    for (const RuleNote& attribute : child.attributes) {
      // The offsets of a child's attributes count within the child's own tag, so that tag is the
      // text to look in, and the line is the child's rather than one worked out from the entry.
      const PairText tag{child.tag, {"MATCH", "ALTTAG", "GROUP"}};
      if (!checkTouchingPair(tag, attribute, child.line)) checkPair(tag, attribute, child.line);
    }
    if (child.use == PairUse::kRefused) {
      error(child.line,
            formatText("the content %s of %s is no value: velmora prints \"Fail to "
                       "process '%s' and it is ignored\" and leaves the element out; "
                       "a position needs a length, as in (3,2)",
                       shown(child.value).c_str(), shown(child.name).c_str(), child.value.c_str()));
    }
    if (child.use == PairUse::kRule) {
      // Content with markup in it comes out as literal text, so testing it as a value form would
      // say nothing useful.
      if (child.value.find('<') != std::string::npos) {
        warning(child.line,
                formatText("%s is a leaf element (a group needs GROUP=\"1\"), so its content %s "
                           "is written as literal text",
                           shown(child.name).c_str(), shown(child.value).c_str()));
      } else {
        checkValue(child.line, child.name, child.value);
      }
    }
  }
  // After a stop, a missing </RID> may only mean that reading ended early, so it is not held
  // against the template.
  if (!line_ && !closed && notes_.stopStatus == 0) {
    warning(line,
            "this RID element has no </RID>: the template ends inside it, and its "
            "elements are those read until then");
  }
}

// Finds the directives among entry.pairs by their mark. A repeated directive is judged differently
// from the line syntax: here the last one counts, while on a header line the first one answers.
void TemplateChecker::checkMarkupHeader(const EntryNote& entry) {
  checkQuotes(entry);
  // Directives: written as they should be, and once.
  std::map<std::string, const RuleNote*> seen;
  for (const RuleNote& pair : entry.pairs) {
    const int line = lineOf(entry, pair.offset);
    if (pair.use == PairUse::kDirective) {
      if (!isDirectiveSpelling(pair.name, pair.directive)) {
        const std::string role = pair.directive == "MATCH"    ? "the match text"
                                 : pair.directive == "TLR"    ? "the trailer match"
                                 : pair.directive == "ALTTAG" ? "the tag"
                                 : pair.directive == "GRPTAG"
                                     ? "the group tag"
                                     : std::string("the ") + delimiterRole(pair.directive);
        error(line, formatText("the attribute %s is taken as the %s directive and sets %s: on a "
                               "HEADER, names beginning with MATCH, TLR, ALTTAG, GRPTAG, SUB, "
                               "RLS, SEP or TER (in any case) are directives and never "
                               "attributes; rename it",
                               shown(pair.name).c_str(), pair.directive.c_str(), role.c_str()));
      }
      auto earlier = seen.find(pair.directive);
      if (earlier != seen.end()) {
        warning(line, formatText("%s=\"%s\" replaces %s=\"%s\" of the same HEADER: the last one "
                                 "counts",
                                 pair.name.c_str(), pair.value.c_str(),
                                 earlier->second->name.c_str(), earlier->second->value.c_str()));
      }
      // Overwriting lets a third MATCH be compared with the second, the one it really replaces.
      // The pointers stay valid because entry.pairs is not changed while seen is in use.
      seen[pair.directive] = &pair;
      const size_t limit = pair.directive == "ALTTAG" ? kTagLimit : kMatchLimit;
      if ((pair.directive == "MATCH" || pair.directive == "TLR" || pair.directive == "ALTTAG") &&
          pair.value.size() > limit) {
        warning(line, formatText("the %s value %s is cut to its first %zu characters",
                                 pair.directive.c_str(), shown(pair.value).c_str(), limit));
      }
      // RLS="63" sets the character 6 here, while the same digits on a header line are read as a
      // character code. That difference is why a value longer than one character is worth a
      // warning.
      if (pair.directive == "RLS" && pair.value.size() > 1) {
        warning(line, formatText("RLS=\"%s\" sets the release character %s: in the markup "
                                 "syntax RLS takes the first character of its value",
                                 pair.value.c_str(), shown(pair.value.substr(0, 1)).c_str()));
      } else if (pair.directive == "SUB" || pair.directive == "SEP" || pair.directive == "TER") {
        checkDelimiter(line, pair.directive, pair.name, pair.value);
      }
    } else if (pair.use == PairUse::kPassedOver) {
      warning(line, formatText("the attribute %s is never written: names beginning with GROUP "
                               "are not attributes; rename it",
                               shown(pair.name).c_str()));
    }
  }
  if (seen.find("MATCH") == seen.end()) {
    warning(entry.line,
            "this HEADER has no MATCH: its empty match text takes every segment "
            "until a header with a match text is entered, then only a zero byte");
  }
  // Runs after the loop because it looks at the three delimiters together, as the table finally
  // holds them, and not at single attributes.
  checkDelimiterSet(entry, entry.slot);
  checkPairs(entry, entry.pairs, /*isHeader=*/true);
}

void TemplateChecker::checkMarkupSkipped(const EntryNote& entry) {
  const std::string& tag = entry.text;
  // Text shorter than two characters has no second character to test. Tags that begin with "<?" or
  // "<!" are XML declarations, processing instructions, comments or DOCTYPEs, and passing over
  // those is expected.
  if (tag.size() < 2 || tag[1] == '?' || tag[1] == '!') return;
  const bool closing = tag[1] == '/';
  // In <HEADER> the search starts at 1 and stops at the '>' at 7, so the name is the six
  // characters in between. In an end tag it starts at 2, past the slash, and without any stopping
  // character the name runs to the end.
  size_t nameEnd = tag.find_first_of(" \t>/", closing ? 2 : 1);
  std::string name =
      tag.substr(closing ? 2 : 1,
                 nameEnd == std::string::npos ? std::string::npos : nameEnd - (closing ? 2 : 1));
  const std::string key = upper(name);
  if (closing) return;  // end tags of skipped elements add nothing to say
  // The names are right but the form is not: a bare <RID> or <HEADER> lands here because it was
  // not read as an entry of its own kind. It is an error, since the rules that depend on it go
  // elsewhere or are lost.
  if (key == "HEADER" || key == "RID") {
    error(entry.line,
          formatText("%s is skipped: a %s start tag is read only with a blank and its "
                     "attributes after the name%s",
                     shown(tag).c_str(), key.c_str(),
                     key == "RID" ? ", and its children are then read as top-level tags and "
                                    "skipped too"
                                  : "; the RID elements after it join the header before it"));
    return;
  }
  if (const char* meant = nearestWord(name, {"HEADER", "RID", "HDTXT", "TLTXT", "TEMPLATE"})) {
    error(entry.line, formatText("%s is skipped: %s is no element of a template; did you mean "
                                 "%s?",
                                 shown(tag).c_str(), shown(name).c_str(), meant));
    return;
  }
  warning(entry.line, formatText("%s is skipped: outside a RID element only TEMPLATE, HDTXT, "
                                 "TLTXT, HEADER and RID are read",
                                 shown(tag).c_str()));
}

// Pieces of a logical line run together without a separator: the continuation's comma goes.
void TemplateChecker::checkContinuations(const EntryNote& entry) {
  // Asks for the line of every character; where the answer changes, two physical lines were
  // joined. A comma on either side of that seam keeps the pairs apart.
  const int first = entry.line;
  int previous = first;
  for (size_t i = 1; i < entry.text.size(); ++i) {
    const int line = lineOf(entry, i);
    if (line == previous) continue;
    if (entry.text[i] != ',' && entry.text[i - 1] != ',') {
      // Cuts out the piece that straddles the seam. When "X=F1," is continued by "Y=F2", the
      // continuation's comma is gone, the text holds X=F1Y=F2 and that is what joined shows.
      size_t from = entry.text.rfind(',', i - 1);
      from = from == std::string::npos ? 0 : from + 1;
      size_t to = entry.text.find_first_of(",\n", i);
      std::string joined =
          trimmed(entry.text.substr(from, to == std::string::npos ? to : to - from));
      warning(line, formatText("this line continues line %d without a comma of its own: the "
                               "comma that ends line %d only marks the continuation, so the two "
                               "run together as %s; begin this line with a comma",
                               previous, previous, shown(joined).c_str()));
    }
    // Moves on whether or not something was reported, so a third line is measured against the
    // second and not against the first.
    previous = line;
  }
}

// The helpers that judge texts return only severity and message; the file and the line are added
// here.
void TemplateChecker::add(int line, const TextFindings& found) {
  for (const TextFinding& f : found) {
    findings_.add(file_, line, f.severity, f.message);
  }
}

void TemplateChecker::checkQuotes(const EntryNote& entry) {
  // Quotes work in pairs, so an odd count proves that one has no partner. An even count proves
  // nothing, and run-away values are also looked for pair by pair in checkUnclosed.
  if (std::count(entry.text.begin(), entry.text.end(), '"') % 2 != 0) {
    error(entry.line, formatText("the tag %s holds an odd number of double quotes: a value is "
                                 "never closed, and the pairs after it are read into it",
                                 shown(entry.text).c_str()));
  }
}

// The delimiters of one header together: the same character for two of them, or the places
// of the standard service segments mixed up.
void TemplateChecker::checkDelimiterSet(const EntryNote& entry, int slot) {
  // A header that got no slot has no delimiters in the table. For the others the values come from
  // the table and not from the entry's text; the entry supplies only the line to report.
  if (slot < 0 || slot >= kHeaderSlots) return;
  const HeaderRule& header = table_.headerRules[static_cast<size_t>(slot)];
  struct Setting {
    const char* word;
    const DelimiterSpec* spec;
  };
  const Setting settings[] = {{"SUB", &header.componentSpec},
                              {"SEP", &header.separatorSpec},
                              {"TER", &header.terminatorSpec}};
  // The bounds visit each combination once: SUB with SEP, SUB with TER, and SEP with TER.
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) {
      const DelimiterSpec& a = *settings[i].spec;
      const DelimiterSpec& b = *settings[j].spec;
      if (a.kind == 0 || b.kind == 0) continue;
      const bool fixedA = a.kind == kKindChar || a.kind == kKindCode;
      const bool fixedB = b.kind == kKindChar || b.kind == kKindCode;
      // Two fixed settings clash when their codes are equal, even if one was written as a
      // character and the other as a number. Other settings clash only when the kind and the start
      // of the code are both equal, so SUB=P5 and SEP=P5 are caught, while SUB=P5 beside a fixed
      // character is not.
      const bool same = (fixedA && fixedB && a.code[0] == b.code[0]) ||
                        (a.kind == b.kind && !fixedA && std::memcmp(a.code, b.code, 2) == 0 &&
                         a.kind != kKindFixed);
      if (same) {
        error(entry.line,
              formatText("the %s and the %s are set alike (%s and %s): they come "
                         "out the same character, so elements or segments cannot be "
                         "told apart",
                         delimiterRole(settings[i].word), delimiterRole(settings[j].word),
                         settings[i].word, settings[j].word));
      }
    }
  }
  // The service segments say where their delimiters stand.
  const Compared match = comparedText(header.match);
  struct Expected {
    const char* segment;
    int sub, sep, ter;
  };
  // The positions wanted are listed as SUB, SEP and TER. A header takes part only if its match
  // text is exactly the segment name compared at offset 0.
  for (const Expected& expected : {Expected{"ISA", 105, 4, 106}, Expected{"UNA", 4, 5, 9}}) {
    if (match.offset != 0 || match.text != expected.segment) continue;
    const int want[3] = {expected.sub, expected.sep, expected.ter};
    bool allPositions = true;
    int got[3];
    for (size_t i = 0; i < 3; ++i) {
      allPositions = allPositions && settings[i].spec->kind == kKindAt;
      got[i] = settings[i].spec->code[0];
    }
    // A fixed character or another kind of setting has no position to compare, so a single one of
    // those ends the test for this segment.
    if (!allPositions) continue;
    // Sorting separates a mix-up from a different choice. For UNA, SUB=P5, SEP=P4 and TER=P9
    // differ from the expected 4, 5, 9 but sort to the same numbers, so they are swapped and an
    // error. With SUB=P4, SEP=P5 and TER=P8 the sorted lists differ too, which gives only the
    // warning.
    std::vector<int> a(got, got + 3);
    std::vector<int> b(want, want + 3);
    const bool differs = a != b;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (!differs) continue;
    const std::string where = formatText(
        "in %s the component separator stands at position %d, the element separator "
        "at %d and the segment terminator at %d (SUB=P%d, SEP=P%d, TER=P%d)",
        expected.segment, want[0], want[1], want[2], want[0], want[1], want[2]);
    if (a == b) {
      error(entry.line, "the delimiters are swapped: " + where);
    } else {
      warning(entry.line,
              formatText("SUB=P%d, SEP=P%d, TER=P%d: ", got[0], got[1], got[2]) + where);
    }
  }
}

// Tries the explanations one after the other and goes on to the next pair as soon as one has been
// reported, so that a single slip does not produce several findings about the same pair.
void TemplateChecker::checkPairs(const EntryNote& entry, const std::vector<RuleNote>& pairs,
                                 bool isHeader) {
  bool inRunawayGroup = false;  // every pair after a group that is never closed is inside it
  for (size_t i = 0; i < pairs.size(); ++i) {
    const RuleNote& pair = pairs[i];
    if (line_ && !isHeader && i == 0) continue;  // the RID pair
    if (inRunawayGroup) continue;
    // Set before the checks, so that the pair which opens the group is still reported while the
    // ones after it are skipped. Those are part of the group's text and would only give false
    // alarms.
    if (pair.end == ValueEnd::kUnclosedBracket) inRunawayGroup = true;
    if (checkTouchingPair(textOf(entry), pair, lineOf(entry, pair.offset))) continue;
    // Such a pair has no element or attribute value to judge by its form. How its value ends still
    // matters, because a value that runs on can hide the pairs behind it.
    if (pair.use == PairUse::kDirective || pair.use == PairUse::kPassedOver) {
      if (!checkUnclosed(textOf(entry), pair, lineOf(entry, pair.offset))) {
        checkUnquoted(textOf(entry), pair, lineOf(entry, pair.offset));
      }
      continue;
    }
    if (line_ && isHeader && pair.use == PairUse::kRule && !pair.value.empty() &&
        pair.value[0] == '[') {
      warning(lineOf(entry, pair.offset),
              formatText("groups are read on record lines only: the attribute %s is the literal "
                         "text %s",
                         shown(pair.name).c_str(), shown(pair.value).c_str()));
      continue;
    }
    if (isHeader && pair.use == PairUse::kRule && checkMisspeltDirective(entry, pair)) continue;
    checkPair(textOf(entry), pair, lineOf(entry, pair.offset));
  }
}

// A header attribute that was probably meant as a directive: a misspelt SEP, or a trailer
// written on the header line. True when it was reported.
bool TemplateChecker::checkMisspeltDirective(const EntryNote& entry, const RuleNote& pair) {
  // A wrong guess here would turn a good attribute into an error, so a likeness alone is not
  // enough: the name's length has to fit, and for the delimiter words the value has to fit as
  // well.
  const int line = lineOf(entry, pair.offset);
  if (line_ && beginsWithUpper(pair.name, "TRA")) {
    error(line, formatText("%s on a header line is written as an attribute: the trailer match "
                           "is a line of its own (TRA=%s) after the header's record lines",
                           shown(pair.name).c_str(), pair.value.c_str()));
    return true;
  }
  static const std::initializer_list<const char*> kLineWords = {"SUB", "SEP", "TER", "RLS", "TRA"};
  static const std::initializer_list<const char*> kMarkupWords = {
      "SUB", "SEP", "TER", "RLS", "TLR", "MATCH", "ALTTAG", "GRPTAG"};
  const char* meant = nearestWord(pair.name, line_ ? kLineWords : kMarkupWords);
  // A name may be at most one letter longer than the word it resembles, which makes four letters
  // the limit for SEP.
  if (meant == nullptr || upper(pair.name).size() > std::strlen(meant) + 1) return false;
  const std::string word = meant;
  // Three letters are near many a real attribute name: only a value that reads as a
  // delimiter setting makes SUB, SEP, TER or RLS likely.
  if (word == "SUB" || word == "SEP" || word == "TER" || word == "RLS") {
    std::string text = pair.value;
    // Removes the quotes before the position test. For "P5" in quotes the closing one is at index
    // 3, so two characters are taken from index 1. Without a closing quote the count becomes huge
    // and substr takes the rest.
    if (line_ && text.size() >= 2 && text[0] == '"') text = text.substr(1, text.find('"', 1) - 1);
    // P or X in either case with a digit right after it reads as a position: P7 does, Party does
    // not.
    const bool position =
        text.size() > 1 && std::strchr("PpXx", text[0]) != nullptr && isAsciiDigit(text[1]);
    // On a header line the quotes are still part of the value, so one quoted character makes three
    // characters in all. In markup the value has to be a single character that is neither letter
    // nor digit.
    const bool character = (line_ && (pair.value.size() == 3 || pair.value.size() == 2) &&
                            (pair.value[0] == '"' || pair.value[0] == '\'')) ||
                           (!line_ && text.size() == 1 && !isAsciiAlnum(text[0]));
    if (!position && !character) return false;
  }
  if (word == "TRA") {
    error(line,
          formatText("the attribute %s is written with the value %s; did you mean TRA? The "
                     "trailer match is a line of its own (TRA=%s)",
                     shown(pair.name).c_str(), shown(pair.value).c_str(), pair.value.c_str()));
  } else {
    error(line, formatText("the attribute %s is written with the value %s; did you mean the %s "
                           "directive?",
                           shown(pair.name).c_str(), shown(pair.value).c_str(), meant));
  }
  return true;
}

// A pair written right after a closing quote or bracket: the scanner overwrites the byte
// after the closer, which is the new pair's first letter. True when it was reported.
bool TemplateChecker::checkTouchingPair(const PairText& text, const RuleNote& pair, int line) {
  const size_t at = pair.offset;
  // Two characters must stand before the pair, the lost one and the closer. In A="x"BC=F2 the
  // closing quote is at 4 and B at 5, so the pair begins at 6 and is named C. Putting the lost
  // letter back gives BC for the message.
  if (at < 2 || at > text.text.size()) return false;
  const char lost = text.text[at - 1];
  const char closer = text.text[at - 2];
  if (!isAsciiAlnum(lost) || (closer != '"' && closer != ')' && closer != ']')) return false;
  std::string written = lost + pair.name;
  std::string message = formatText(
      "the pair %s follows the closing %s before it without a separator: velmora overwrites the "
      "character after a closing %s, so %s loses its first letter and is read as %s",
      shown(written).c_str(), closer == '"' ? "quote" : "bracket",
      closer == '"' ? "quote" : "bracket", shown(written).c_str(), shown(pair.name).c_str());
  if (!line_) {
    message +=
        " (the lines of a tag are joined with nothing between them: end the line before "
        "with a blank)";
  } else {
    message += "; put a comma between the pairs";
  }
  error(line, message);
  return true;
}

// The order goes from damage to form: a value with no proper end, a refused value, a markup value
// without quotes, and only then the value itself. Each step assumes that the ones before it found
// nothing.
void TemplateChecker::checkPair(const PairText& text, const RuleNote& pair, int line) {
  // A run-away value is reported as such; what it then reads as says nothing more.
  if (checkUnclosed(text, pair, line)) return;
  if (pair.use == PairUse::kRefused) {
    error(line, formatText("the value %s of %s is no value: velmora prints \"Fail to process "
                           "'%s' and it is ignored\" and leaves %s out; a position needs a "
                           "length, as in (3,2)",
                           shown(pair.value).c_str(), shown(pair.name).c_str(), pair.name.c_str(),
                           shown(pair.name).c_str()));
    return;
  }
  // An unquoted markup value contains whatever followed it in the tag, so its form is not tested
  // any further.
  if (checkUnquoted(text, pair, line)) return;
  if (pair.use == PairUse::kRule) checkValue(line, pair.name, pair.value);
}

// A markup attribute value without its double quotes runs to the next comma or the end of
// the tag. True when it was reported.
bool TemplateChecker::checkUnquoted(const PairText& text, const RuleNote& pair, int line) {
  if (line_ || pair.end != ValueEnd::kPlain) return false;
  const size_t at = pair.valueOffset;
  // A value offset at or past the end of the text means that nothing follows the '=', so there is
  // nothing that could run on.
  if (at >= text.text.size() || text.text[at] == '"') return false;
  std::vector<std::string> names;
  // Names found inside the value are attributes that will be missing. Looked-up ones are found
  // anyway and are not counted: a RID attribute X=F1 followed by Y="F2" is an error because Y is
  // lost, but followed only by MATCH="A" it is a warning.
  for (const std::string& name : swallowedNames(pair.value)) {
    if (!text.isLookedUp(name)) names.push_back(name);
  }
  // A looked-up MATCH, ALTTAG or GROUP still reads to the blank: only what it hides from
  // the attribute scan matters.
  if (text.isLookedUp(pair.name) && names.empty()) return false;
  std::string message = formatText(
      "the value of %s is not in double quotes: it runs to the next comma or the "
      "end of the tag, %s",
      shown(pair.name).c_str(), shown(pair.value).c_str());
  if (names.empty()) {
    warning(line, message);
  } else {
    error(line, message + formatText(", and takes %s with it", joinNames(names).c_str()));
  }
  return true;
}

// A quote, parenthesis or bracket that is never closed: the value runs to the end of the
// line (or tag). True when it was reported.
bool TemplateChecker::checkUnclosed(const PairText& text, const RuleNote& pair, int line) {
  const char* end = line_ ? "line" : "tag";
  // The text behind the opening character. The test guards the case where the opener is the last
  // character and nothing is left to look through.
  const std::string rest =
      pair.valueOffset + 1 < text.text.size() ? text.text.substr(pair.valueOffset + 1) : "";
  if (pair.end == ValueEnd::kUnclosedBracket) {
    error(line, formatText("the bracket that opens the group %s is never closed: the group runs "
                           "to the end of the line, takes every pair after it as its own, and "
                           "loses the line's last character",
                           shown(pair.name).c_str()));
    return true;
  }
  const char* what = pair.end == ValueEnd::kUnclosedQuote         ? "quote"
                     : pair.end == ValueEnd::kUnclosedParenthesis ? "parenthesis"
                                                                  : nullptr;
  // False means that the value has an ordinary end. A looked-up directive that hides nothing
  // returns true further down without a finding, which still keeps the callers from judging its
  // value.
  if (what == nullptr) return false;
  std::string message = formatText(
      "the %s that opens the value of %s is never closed: the value runs to the end "
      "of the %s",
      what, shown(pair.name).c_str(), end);
  std::vector<std::string> names;
  // The names come from the rest of the text and not from the pair's value, and looked-up
  // directives are taken out again because a run-away value cannot hide them.
  for (const std::string& name : swallowedNames(rest)) {
    if (!text.isLookedUp(name)) names.push_back(name);
  }
  // A looked-up directive reads its own value whatever the scan does; it only matters when
  // the scan loses attributes behind it.
  if (text.isLookedUp(pair.name) && names.empty()) return true;
  if (!names.empty()) {
    error(line, message + formatText(" and swallows %s", joinNames(names).c_str()));
  } else {
    warning(line, message);
  }
  return true;
}

// Treats the two texts as the outer shell of one document: the elements that the header text
// leaves open have to be the ones that the trailer text closes.
void TemplateChecker::checkTexts() {
  int headerLine = 0;
  int trailerLine = 0;
  for (const EntryNote& entry : notes_.entries) {
    // Assigned for each entry, so with a repeated text the line of the last one remains, which is
    // the text that takes effect.
    if (entry.kind == EntryKind::kHeaderText) headerLine = entry.line;
    if (entry.kind == EntryKind::kTrailerText) trailerLine = entry.line;
  }
  // With no header definition in play there are no levels to put a root around; checkSlots reports
  // a template that is empty altogether.
  if (slotsInPlay(table_) == 0) return;
  for (const EntryNote& entry : notes_.entries) {
    // A text that was never closed is not set in the table, so comparing the two would report the
    // same slip a second time.
    if (entry.unclosed) return;  // reported where it was left open
  }
  TagBalance header = balanceOf(table_.headerText);
  TagBalance trailer = balanceOf(table_.trailerText);
  if (!header.strayClose.empty()) {
    error(headerLine, formatText("the header text closes </%s>, which it never opened",
                                 header.strayClose[0].c_str()));
  }
  if (header.open.empty()) {
    warning(headerLine > 0 ? headerLine : 0,
            "no root element around the levels: the header text opens no element, so an input "
            "with more than one interchange gives more than one top-level element, which is no "
            "well-formed XML; open one in HDTXT and close it in TLTXT (HDTXT=<?xml "
            "version=\"1.0\"?><Interchanges>, TLTXT=</Interchanges>)");
    return;
  }
  // The trailer text must close what the header text opened, innermost first.
  std::vector<std::string> open = header.open;
  // open works as a stack with the innermost element at the back. After <Doc><Body>, closing Body
  // and then Doc empties it; closing Doc first finds Body on top and is reported. The first
  // mismatch ends the check, since later ones would mostly follow from it.
  for (const std::string& name : trailer.strayClose) {
    if (open.empty()) {
      error(trailerLine, formatText("the trailer text closes </%s>, which the header text never "
                                    "opened",
                                    name.c_str()));
      return;
    }
    if (open.back() != name) {
      error(trailerLine, formatText("the trailer text closes </%s> where the header text's <%s> "
                                    "is still open",
                                    name.c_str(), open.back().c_str()));
      return;
    }
    open.pop_back();
  }
  if (!open.empty()) {
    // A template without a trailer text has no line for it, so the finding then points at the
    // header text.
    error(trailerLine > 0 ? trailerLine : headerLine,
          formatText("the header text opens <%s>, which the trailer text never closes",
                     open.back().c_str()));
  }
}

void TemplateChecker::checkSlots() {
  const int slots = slotsInPlay(table_);
  bool anyRule = slots > 0;
  // Record rules count in every slot, even one that no header began, so the error below is kept
  // for a template that has neither headers nor records.
  for (const HeaderRule& header : table_.headerRules) {
    if (!header.recordRules.empty()) anyRule = true;
  }
  if (!anyRule && notes_.stopStatus == 0) {
    error(0,
          "the template defines no header and no record: velmora would take nothing from "
          "any input");
  }
  if (table_.templateKind == TemplateKind::kMarkup && !table_.templateSeen && anyRule) {
    warning(0,
            "no TEMPLATE element: velmora prints \"Invalid XML template file [...] "
            "specified\" before it converts, and converts all the same");
  }
  // Markup: a HEADER left open is replaced by the next one, or never listed.
  if (table_.templateKind == TemplateKind::kMarkup) {
    // Follows the latest HEADER that has not ended yet. A second HEADER in the same slot shows
    // that the first one was never finished, and a pointer still set after the loop means that the
    // last one was left open.
    const EntryNote* open = nullptr;
    for (const EntryNote& entry : notes_.entries) {
      if (entry.kind == EntryKind::kHeader) {
        if (open != nullptr && open->slot == entry.slot) {
          error(open->line, formatText("this HEADER is not closed by </HEADER> before the "
                                       "HEADER of line %d, which begins in the same slot and "
                                       "replaces it",
                                       entry.line));
        }
        open = &entry;
      } else if (entry.kind == EntryKind::kHeaderEnd) {
        open = nullptr;
      }
    }
    if (open != nullptr && notes_.stopStatus == 0) {
      warning(open->line,
              "this HEADER has no </HEADER>: it still converts, but -M does not "
              "list it");
    }
  }
  for (int slot = 0; slot < slots; ++slot) {
    const HeaderRule& header = table_.headerRules[static_cast<size_t>(slot)];
    const int line = lines_.header[static_cast<size_t>(slot)];
    if (!header.begun) continue;  // reported where the empty slot was finished
    const Compared match = comparedText(header.match);
    // For the line syntax alone, as checkMarkupHeader already reports a HEADER that has no MATCH.
    if (header.match.empty() && table_.templateKind == TemplateKind::kLine) {
      warning(line,
              "the header's match text is empty: it takes every segment until a header "
              "with a match text is entered, then only a zero byte");
    }
    // A match text can begin with '@', an offset and a '!'. Without the '!' the offset still
    // applies, but the prefix stays part of the text that is compared, so the rule is unlikely to
    // match what was meant.
    if (match.offsetWithoutBang) {
      warning(line, formatText("the match text %s has no '!' after its offset: all of it, '@' "
                               "and number included, is compared at offset %ld",
                               shown(header.match).c_str(), match.offset));
    }
    for (size_t r = 0; r < header.recordRules.size(); ++r) {
      const RecordRule& record = header.recordRules[r];
      const int recordLine = lines_.recordLine(slot, r);
      const Compared compared = comparedText(record.match);
      if (compared.offsetWithoutBang) {
        warning(recordLine, formatText("the match text %s has no '!' after its offset: all of "
                                       "it, '@' and number included, is compared at offset %ld",
                                       shown(record.match).c_str(), compared.offset));
      }
      // Both syntaxes can get here, because the match text is taken from the table and not from
      // the way the record was written.
      if (record.match.empty()) {
        warning(recordLine,
                "the record's match text is empty: it takes every segment until a "
                "header with a match text is entered, then only a zero byte");
      }
      const std::string wrapper = recordName(record);
      if (wrapper.size() > 99) {
        warning(recordLine, formatText("the record's tag %s is cut to its first 99 characters",
                                       shown(wrapper).c_str()));
      }
    }
  }
}

// Gives one finding at most. The empty name and the split value are tested first because their
// messages say what went wrong; the last message is for names that fit neither.
void TemplateChecker::checkName(int line, const std::string& name, const char* what) {
  if (isXmlName(name)) return;
  if (name.empty()) {
    error(line, formatText("the %s has an empty name: velmora writes '<>', which is no XML", what));
    return;
  }
  // "2, B": the rest of a value such as F5,2 read as the start of the next pair's name.
  size_t comma = name.find(',');
  // For the name "2, B" the comma is at 1, so the part before it is "2" and the message can name
  // F5,2 as the likely source and (5,2S) as the way to write it.
  if (comma != std::string::npos && comma > 0 && isAsciiDigit(name[0])) {
    error(line, formatText("the %s name %s is no XML name: a comma inside a value (F5,%s) ends "
                           "the value, and %s begins the next pair's name; F takes one element "
                           "number, and a component is written (5,%sS)",
                           what, shown(name).c_str(), name.substr(0, comma).c_str(),
                           shown(name.substr(0, comma)).c_str(), name.substr(0, comma).c_str()));
    return;
  }
  error(line, formatText("the %s name %s is no XML name: the output will not be well-formed XML",
                         what, shown(name).c_str()));
}

void TemplateChecker::checkAttribute(int line, const std::string& name, std::set<std::string>& seen,
                                     const char* owner) {
  checkName(line, name, "attribute");
  // insert tells in one step whether the name was there before. Names are compared exactly, so Id
  // and ID are two attributes, just as they are in XML.
  if (!seen.insert(name).second) {
    error(line, formatText("the attribute %s is given twice on the %s: the XML is not "
                           "well-formed when both have a value",
                           shown(name).c_str(), owner));
  }
}

// Takes the names from the table, since those are the ones that get written, and goes back to the
// notes just to find the line for a finding.
void TemplateChecker::checkNames() {
  const int slots = slotsInPlay(table_);
  for (int slot = 0; slot < slots; ++slot) {
    const HeaderRule& header = table_.headerRules[static_cast<size_t>(slot)];
    if (!header.begun) continue;
    const int line = lines_.header[static_cast<size_t>(slot)];
    // headerName falls back to the match text, so a header without a tag of its own is reported
    // here if its match text cannot serve as an element name.
    checkName(line, headerName(table_, slot), "header tag");
    if (header.groupTag) checkName(line, *header.groupTag, "group tag");
    std::set<std::string> names;
    const EntryNote* entry = lines_.headerEntry[static_cast<size_t>(slot)];
    for (size_t a = 0; a < header.attributeRules.size(); ++a) {
      const FieldRule& rule = header.attributeRules[a];
      int at = line;
      if (entry != nullptr) {
        // ruleIndex ties a pair to the attribute rule it produced. If no pair carries this index,
        // the header's own line is used.
        for (const RuleNote& pair : entry->pairs) {
          if (pair.ruleIndex == static_cast<int>(a)) at = lineOf(*entry, pair.offset);
        }
      }
      checkAttribute(at, rule.name, names, "header");
    }
    for (size_t r = 0; r < header.recordRules.size(); ++r) {
      const RecordRule& record = header.recordRules[r];
      const int recordLine = lines_.recordLine(slot, r);
      // If fewer entries than rules were mapped, the pointer is null and elementLine falls back to
      // the line of the record.
      const EntryNote* recordEntry = lines_.recordEntry[static_cast<size_t>(slot)].size() > r
                                         ? lines_.recordEntry[static_cast<size_t>(slot)][r]
                                         : nullptr;
      const std::string wrapper = recordName(record);
      // An empty record name is passed over here, while an empty header name is reported above; a
      // record without match text already has its warning from checkSlots.
      if (!wrapper.empty()) checkName(recordLine, wrapper, "record tag");
      // Element rules come from the record line's pairs, or from the RID's children.
      auto elementLine = [&](size_t index) {
        if (recordEntry == nullptr) return recordLine;
        const std::vector<RuleNote>& notes = line_ ? recordEntry->pairs : recordEntry->children;
        for (const RuleNote& note : notes) {
          if (note.ruleIndex == static_cast<int>(index) && note.use != PairUse::kDirective) {
            return pairLine(*recordEntry, note);
          }
        }
        return recordLine;
      };
      std::set<std::string> recordAttributes;
      // Attributes of the record tag are reported at the line of the record, without a search for
      // the pair they came from.
      for (const FieldRule& rule : record.attributeRules) {
        checkAttribute(recordLine, rule.name, recordAttributes, "record");
      }
      for (size_t e = 0; e < record.elementRules.size(); ++e) {
        const FieldRule& rule = record.elementRules[e];
        // A group's closing marker carries the name its opening one was checked with.
        if (rule.kind == kKindGroup && rule.bytes == "gg") continue;
        const int at = elementLine(e);
        checkName(at, rule.name, rule.kind == kKindGroup ? "group" : "element");
        // Begun afresh for each element: the same attribute name on two elements is fine, and
        // element names themselves may repeat within a record.
        std::set<std::string> elementAttributes;
        for (const FieldRule& attribute : rule.attributeRules) {
          checkName(at, attribute.name, "attribute");
          if (!elementAttributes.insert(attribute.name).second) {
            error(at, formatText("the attribute %s is given twice on %s: the XML is not "
                                 "well-formed when both have a value",
                                 shown(attribute.name).c_str(), shown(rule.name).c_str()));
          }
        }
      }
    }
  }
}

// Depends on the order in which rules are tried: headers by slot, records by their place in the
// list and before the trailer. takesFirst asks whether its first argument matches every segment
// that the second one matches, in which case the second is hidden behind it.
void TemplateChecker::checkReachability() {
  const int slots = slotsInPlay(table_);
  // Every slot gets an element, begun or not, so that the index in this list stays the slot
  // number.
  std::vector<Compared> headers;
  for (int slot = 0; slot < slots; ++slot) {
    headers.push_back(comparedText(table_.headerRules[static_cast<size_t>(slot)].match));
  }
  for (int later = 0; later < slots; ++later) {
    if (!table_.headerRules[static_cast<size_t>(later)].begun) continue;
    for (int earlier = 0; earlier < later; ++earlier) {
      if (!table_.headerRules[static_cast<size_t>(earlier)].begun) continue;
      if (takesFirst(headers[static_cast<size_t>(earlier)], headers[static_cast<size_t>(later)])) {
        warning(lines_.header[static_cast<size_t>(later)],
                formatText("this header can never be entered: the header %s of line %d is "
                           "tried first and matches every segment this one matches",
                           shown(headerName(table_, earlier)).c_str(),
                           lines_.header[static_cast<size_t>(earlier)]));
        // One earlier header is enough to make this one unreachable, so the first one found is the
        // one named.
        break;
      }
    }
  }
  for (int slot = 0; slot < slots; ++slot) {
    const HeaderRule& header = table_.headerRules[static_cast<size_t>(slot)];
    const std::vector<RecordRule>& records = header.recordRules;
    const Compared trailer = comparedText(header.trailerMatch);
    for (size_t j = 0; j < records.size(); ++j) {
      const Compared compared = comparedText(records[j].match);
      const int line = lines_.recordLine(slot, j);
      bool unreachable = false;
      for (size_t i = 0; i < j && !unreachable; ++i) {
        if (takesFirst(comparedText(records[i].match), compared)) {
          warning(line, formatText("this record rule can never be reached: the rule %s of line "
                                   "%d of the same header is tried first and matches every "
                                   "segment this one matches",
                                   shown(records[i].match).c_str(), lines_.recordLine(slot, i)));
          unreachable = true;
        }
      }
      // A hidden rule takes no segment, so its overlaps do not matter. An empty match text is left
      // out as well: checkSlots reports it, and it would overlap with everything below.
      if (unreachable || compared.text.empty()) continue;
      // Without a trailer match there is nothing that the record could take away. A rule that does
      // take the trailer gets this error and is not compared with the headers as well.
      if (!header.trailerMatch.empty() && takesFirst(compared, trailer)) {
        error(line, formatText("this record rule takes the trailer segments %s of its header "
                               "(line %d): records are tried before the trailer, so the level "
                               "is never closed",
                               shown(header.trailerMatch).c_str(),
                               lines_.trailer[static_cast<size_t>(slot)]));
        continue;
      }
      // A segment that a record rule takes right after another record never opens the
      // header it also matches; the first rule hands a recurring kind back to the headers.
      if (j == 0 || beginsWith(records[j].match, records[0].match)) continue;
      // What is left are the later records whose match text does not begin with that of the first
      // one. If the first rule matches LIN, a rule for LIN+1 has been passed over and one for NAD
      // gets here.
      for (int other = 0; other < slots; ++other) {
        const Compared& h = headers[static_cast<size_t>(other)];
        if (!table_.headerRules[static_cast<size_t>(other)].begun || h.text.empty()) continue;
        // Tested both ways, because the record may be the wider or the narrower of the two; in
        // either case some segments fit both rules.
        if (takesFirst(compared, h) || takesFirst(h, compared)) {
          warning(line, formatText("this record rule also matches the header %s of line %d: "
                                   "such a segment right after a record of this header is "
                                   "written as this record and opens no level",
                                   shown(headerName(table_, other)).c_str(),
                                   lines_.header[static_cast<size_t>(other)]));
          break;
        }
      }
    }
  }
}

}  // namespace

// Returns 0, which a finding shows as the file as a whole, for a slot or an index that was not
// mapped. The negative test has to come before the cast, which would turn -1 into a huge number.
int RuleLines::recordLine(int slot, size_t rule) const {
  if (slot < 0 || static_cast<size_t>(slot) >= record.size()) return 0;
  const std::vector<int>& lines = record[static_cast<size_t>(slot)];
  return rule < lines.size() ? lines[rule] : 0;
}

// The result points into notes.entries, so the notes must outlive it and must not gain or lose
// entries afterwards. The lists are sized for all slots beforehand, which lets the checks use an
// entry's slot directly as an index.
RuleLines mapRuleLines(const TemplateTable& table, const TemplateDiagnostics& notes) {
  RuleLines lines;
  lines.header.assign(kHeaderSlots, 0);
  lines.trailer.assign(kHeaderSlots, 0);
  lines.headerEntry.assign(kHeaderSlots, nullptr);
  lines.record.resize(kHeaderSlots);
  lines.recordEntry.resize(kHeaderSlots);
  for (size_t slot = 0; slot < static_cast<size_t>(kHeaderSlots); ++slot) {
    size_t count = table.headerRules[slot].recordRules.size();
    lines.record[slot].assign(count, 0);
    lines.recordEntry[slot].assign(count, nullptr);
  }
  // The last entry to touch a rule is the one it came from: a later header in the same slot
  // begins it afresh.
  for (const EntryNote& entry : notes.entries) {
    if (entry.slot < 0 || entry.slot >= kHeaderSlots) continue;
    const size_t slot = static_cast<size_t>(entry.slot);
    switch (entry.kind) {
      case EntryKind::kHeader:
        lines.header[slot] = entry.line;
        lines.headerEntry[slot] = &entry;
        // Forgets the trailer of an earlier header in the same slot. A markup HEADER names its
        // trailer in the TLR attribute, so the line of that attribute takes the place of a trailer
        // line.
        lines.trailer[slot] = 0;
        for (const RuleNote& pair : entry.pairs) {
          if (pair.use == PairUse::kDirective && pair.directive == "TLR") {
            lines.trailer[slot] = notes.lineAt(entry, pair.offset);
          }
        }
        break;
      case EntryKind::kTrailer:
        lines.trailer[slot] = entry.line;
        break;
      case EntryKind::kRecord:
        // The index dates from when the record was read. If a later header emptied the slot, it
        // can lie beyond the rules that are left, and the test keeps it out of the lists.
        if (entry.recordIndex >= 0 &&
            static_cast<size_t>(entry.recordIndex) < lines.record[slot].size()) {
          lines.record[slot][static_cast<size_t>(entry.recordIndex)] = entry.line;
          lines.recordEntry[slot][static_cast<size_t>(entry.recordIndex)] = &entry;
        }
        break;
      default:
        break;
    }
  }
  return lines;
}

// currentSlot counts the finished definitions, and one that has begun without being finished is
// added. If currentSlot is 2 and slot 2 has begun, the answer is 3. When all slots are finished,
// the first test prevents a lookup past the last one.
int slotsInPlay(const TemplateTable& table) {
  int slots = table.currentSlot;
  if (slots < kHeaderSlots && table.headerRules[static_cast<size_t>(slots)].begun) ++slots;
  return slots;
}

// The name of the element written for a header: its tag, or the match text when the tag is empty.
// The slot has to be a valid index, as it is not tested here.
std::string headerName(const TemplateTable& table, int slot) {
  const HeaderRule& header = table.headerRules[static_cast<size_t>(slot)];
  return header.tag.empty() ? header.match : header.tag;
}

// A record without match text has no name. An altTag that is set but empty gives an empty name
// too, whereas an empty header tag falls back to the match text.
std::string recordName(const RecordRule& record) {
  if (record.match.empty()) return "";
  return record.altTag ? *record.altTag : record.match;
}

// lines must come from mapRuleLines for this same table and these same notes, because the checks
// use its entries, slots and rule indexes together with both. Findings are added to those already
// there.
void checkTemplate(const TemplateTable& table, const TemplateDiagnostics& notes,
                   const RuleLines& lines, const std::string& file, Findings& findings) {
  TemplateChecker(table, notes, lines, file, findings).run();
}

}  // namespace velmora
