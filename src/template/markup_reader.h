// The markup syntax of templates: TEMPLATE, HDTXT, TLTXT, HEADER and RID elements with
// attributes, record children as leaf and group elements.
//
// The reader does not build a tree: it matches tag names by their first characters and counts
// angle brackets. Lines are joined without a separator once their outer blanks are cut, but
// for a blank where a line break falls inside a tag.
#pragma once

#include <string>
#include <vector>

#include "template/field_rules.h"
#include "template/template_source.h"

namespace velmora {

constexpr size_t kPendingTextLimit = 4500;   // text read but not yet handed out
constexpr size_t kMarkupLineSize = 1000;     // lines arrive in pieces of 999 characters
constexpr size_t kTopLevelTagLimit = 2499;   // a top-level tag is cut to this length
constexpr size_t kRidAttributeLimit = 4500;  // longest MATCH or ALTTAG value of a RID
constexpr size_t kGroupFlagLimit = 100;      // longest GROUP value looked at

// Reads the whole template into context.table, setting templateSeen when a TEMPLATE element
// appears. Ends the run (RunStop) with status 94 for a 401st header and 99 for the malformed
// templates it reports.
void readMarkupTemplate(TemplateContext& context, TemplateSource& source);

// The markup reader's tokenizer and tag handlers over one source; readMarkupTemplate drives
// it, tests use its parts. Messages go to context.console.
class MarkupReader {
 public:
  MarkupReader(TemplateContext& context, TemplateSource& source);

  // The next whole tag, from its '<' to the '>' that brings the bracket depth back to 0; text
  // before it is dropped. False when there is none: the source is at its end, or the pending
  // text overflowed ("Input buffer exausted\n"), after which no call delivers anything again.
  bool nextTemplateToken(std::string& out);
  // With an empty name: the text before the next '<'. With a name: the text before the
  // closing tag `</name>`, matched exactly; the closing tag is consumed.
  bool nextTemplateToken(std::string& out, const std::string& name);

  // Handles one top-level tag as nextTemplateToken delivers it; reads on by itself for HDTXT,
  // TLTXT and RID.
  void readMarkupTag(std::string tag);

  // The element rules of a RID element whose start tag has been read, up to and including
  // its </RID>; the end of the template ends the list quietly. With `notes`, each child is
  // noted there.
  FieldRules readRecordChildren(std::vector<RuleNote>* notes = nullptr);

  const std::string& pendingText() const { return pendingText_; }

 private:
  enum class Mode { kTag, kText, kContent };

  bool nextToken(std::string& out, Mode mode, const std::string& name);
  bool cutToken(std::string& out, Mode mode, const std::string& name);
  bool appendNextLine();
  void readCommentText(const char* closingName, size_t limit, std::string& target);
  [[noreturn]] void fail(const std::string& message);

  // With notes asked for: the stream offset of the last token's first byte, and the bytes
  // joined to the pending text so far.
  int tokenLine() const;
  EntryNote* beginEntry(const std::string& tag);

  TemplateContext& context_;
  TemplateSource& source_;
  std::string pendingText_;
  bool exhausted_ = false;
  bool startsLine_ = true;  // the next piece read begins a line of the template
  size_t tokenOffset_ = 0;
  size_t joined_ = 0;
};

}  // namespace velmora
