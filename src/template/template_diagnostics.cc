/*
 * Turns stream offsets back into source lines. Pieces must be noted in rising offset order,
 * because lineAt searches them by halves, and before beginEntry, which looks up its line at once.
 */
#include "template/template_diagnostics.h"

#include <algorithm>

namespace velmora {

void TemplateDiagnostics::notePiece(size_t offset, int line) {
  // A piece that brings no bytes must not hide the line of the piece after it.
  if (!pieces_.empty() && pieces_.back().offset == offset) {
    pieces_.back().line = line;
    return;
  }
  pieces_.push_back(Piece{offset, line});
  if (line > lineCount) lineCount = line;
}

int TemplateDiagnostics::lineAt(size_t offset) const {
  // With pieces starting at 0 and 80, offset 79 gives the first and 80 the second.
  auto after =
      std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                       [](size_t value, const Piece& piece) { return value < piece.offset; });
  if (after == pieces_.begin()) return pieces_.empty() ? 0 : pieces_.front().line;
  return std::prev(after)->line;
}

EntryNote& TemplateDiagnostics::beginEntry(size_t offset, std::string text) {
  entries.emplace_back();
  EntryNote& entry = entries.back();
  entry.streamOffset = offset;
  entry.line = lineAt(offset);
  entry.text = std::move(text);
  return entry;
}

}  // namespace velmora
