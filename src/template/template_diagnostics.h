// What the template readers can tell besides the table they fill: the source line of every
// rule and of every line or tag they pass over, and why each piece was read as it was.
//
// A loader fills one only when it is given one (velmora-check asks; velmora never does), so
// the readers pay a pointer test per line and the table and the conversion do not change.
//
// Offsets: every piece of text a reader takes in (a logical line's content, a markup line
// joined to the pending text) is numbered in one running stream of bytes; an entry knows the
// stream offset of its first byte and its notes know their offsets inside the entry's text,
// so lineAt() turns any of them into a source line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// What a reader made of one entry: a logical line of the line syntax or a top-level tag of
// the markup syntax.
enum class EntryKind : uint8_t {
  kIgnored,      // no kind of entry: passed over without a message
  kHeaderText,   // HDTXT
  kTrailerText,  // TLTXT
  kHeader,       // a header line, or a HEADER start tag
  kTrailer,      // a trailer line
  kRecord,       // a record line, or a RID element
  kHeaderEnd,    // </HEADER>
  kTemplate,     // a TEMPLATE tag
  kDropped,      // the line syntax's last line, still waiting for its continuation
};

// What became of one name=value pair (or one child element of a RID).
enum class PairUse : uint8_t {
  kRule,        // rule number `ruleIndex` of its list
  kGroupOpen,   // the group-open marker number `ruleIndex`
  kGroupClose,  // the group-close marker number `ruleIndex`
  kDirective,   // taken as the directive `directive`
  kPassedOver,  // its name begins with a directive word: never a rule
  kRefused,     // its value was refused ("Fail to process '%s' and it is ignored")
  kNone,        // read, but nothing was made of it (the first pair of an ignored line)
};

// How a scanned value ended.
enum class ValueEnd : uint8_t {
  kPlain,          // at a comma, a line end or the end of the text
  kClosed,         // a quote or bracket closed within the text
  kUnclosedQuote,  // no closing quote: the value runs to the end of the text
  kUnclosedParenthesis,
  kUnclosedBracket,
};

// One pair of an entry, or one child element of a markup RID.
struct RuleNote {
  std::string name;   // as written
  std::string value;  // as the scanner gave it (a markup leaf: its content)
  size_t offset = 0;  // of the name, in the entry's text (a markup child: of its tag)
  size_t valueOffset = 0;
  size_t valueEndOffset = 0;  // one past the value's last byte in the text, before trimming
  PairUse use = PairUse::kRule;
  ValueEnd end = ValueEnd::kPlain;
  int ruleIndex = -1;
  std::string directive;             // with kDirective: the word that took it (SUB, MATCH, ...)
  std::string tag;                   // a markup child: its whole tag
  int line = 0;                      // a markup child: the line of its tag
  std::vector<RuleNote> attributes;  // a markup child: the pairs of its tag
};

// A directive a reader looked up with findAttribute: which pair answered it.
struct DirectiveNote {
  std::string word;                 // HEA, SUB, MATCH, ...
  std::string name;                 // the name of the pair that was found, as written
  std::string value;                // the value the reader took
  size_t offset = 0;                // of the name, in the entry's text
  bool missingParenthesis = false;  // "Missing ')' on '%s'" was printed for it
};

struct EntryNote {
  EntryKind kind = EntryKind::kIgnored;
  size_t streamOffset = 0;  // of the entry's first byte
  int line = 0;             // where it begins
  std::string text;         // the logical line, or the tag, as the reader handled it
  int slot = -1;            // the header slot begun, finished or joined
  int recordIndex = -1;     // a record: its index in the slot's list; -1 when it was dropped
  bool unclosed = false;    // HDTXT or TLTXT whose closing tag never came
  std::vector<DirectiveNote> directives;
  std::vector<RuleNote> pairs;     // the pairs of the entry's own text, in text order
  std::vector<RuleNote> children;  // a markup RID: its child elements, in order
};

class TemplateDiagnostics {
 public:
  // Records that the text from stream offset `offset` on came from source line `line`.
  void notePiece(size_t offset, int line);
  // The source line of the byte at stream offset `offset`; 0 before any piece.
  int lineAt(size_t offset) const;
  // The source line of byte `offset` of the entry's text.
  int lineAt(const EntryNote& entry, size_t offset) const {
    return lineAt(entry.streamOffset + offset);
  }

  // Begins an entry at stream offset `offset`; the readers fill entries.back().
  EntryNote& beginEntry(size_t offset, std::string text);

  std::vector<EntryNote> entries;
  int lineCount = 0;  // the physical lines read
  // Where a reader stopped the run (status, message and line), when it did.
  int stopStatus = 0;
  int stopLine = 0;
  std::string stopMessage;
  int exhaustedLine = 0;  // markup: the line at which the pending text overflowed

 private:
  struct Piece {
    size_t offset;
    int line;
  };
  std::vector<Piece> pieces_;
};

}  // namespace velmora
