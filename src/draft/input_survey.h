// The survey of an input interchange for a draft: one forward pass through the same window
// velmora reads by, entering and closing header levels as the drafted template will, and
// noting every segment identifier each level holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "draft/draft_plan.h"
#include "engine/byte_io.h"

namespace velmora {

// The longest identifier the draft gives a record line: EDI identifiers have two or three
// characters, and a longer run of letters is a line of text rather than a segment.
constexpr size_t kLongestIdentifier = 12;
// How much of a segment's first occurrence the survey keeps for the draft's comment.
constexpr size_t kOccurrenceLimit = 300;

// Where a segment was first met and what it looked like there.
struct Occurrence {
  bool seen = false;
  long line = 0;          // counted from 1
  std::string text;       // its first bytes, terminator included, cut to kOccurrenceLimit
  uint8_t separator = 0;  // the element separator in force there
};

// The segments of one identifier within one level.
struct SegmentKind {
  std::string id;
  size_t positions = 0;  // the most elements after the identifier in any of its segments
  Occurrence first;
};

struct LevelSurvey {
  bool entered = false;
  SegmentKind header;                // the header segment, the level's first record
  std::vector<SegmentKind> records;  // in order of first appearance
  Occurrence trailer;                // the first trailer that closed such a level
};

// The delimiters an interchange was read by, for the draft's opening comment.
struct DelimiterSet {
  uint8_t separator = 0, component = 0, terminator = 0, release = 0;
  bool operator<(const DelimiterSet& other) const {
    if (separator != other.separator) return separator < other.separator;
    if (component != other.component) return component < other.component;
    if (terminator != other.terminator) return terminator < other.terminator;
    return release < other.release;
  }
};

// Segments the draft gives no record line, counted with the first of them.
struct Unused {
  size_t count = 0;
  Occurrence first;
};

struct Survey {
  std::vector<LevelSurvey> levels;  // parallel to the plan's levels
  size_t interchanges = 0;          // levels of the outermost kind entered
  std::set<DelimiterSet> delimiterSets;
  // Every identifier met at a segment start and followed by a delimiter, with the element
  // separator in force where it was first met: a match text that is the beginning of
  // another identifier needs the separator after it.
  std::map<std::string, uint8_t> identifiers;
  Unused outside;    // before the first header, between and after the interchanges
  Unused irregular;  // no identifier, or one not followed by a delimiter (wrapped lines)
  // EDIFACT: UNB headers entered right after a UNA, and without one; whether a UNA names a
  // segment terminator or release character other than the defaults.
  size_t unbAfterUna = 0;
  size_t unbWithoutUna = 0;
  bool unaDeclaresOthers = false;
};

// Walks `input` from its start by `plan`. The source is read to its end.
Survey surveyInput(ByteSource& input, const DraftPlan& plan);

// The format of `input`, read as velmora reads a file before any header has been entered (a
// line feed ends each segment): X12 when the first segment that begins with ISA, UNA or UNB
// begins with ISA, EDIFACT when it begins with UNA or UNB, none when there is no such
// segment.
DraftFormat recogniseFormat(ByteSource& input);

}  // namespace velmora
