// The template file as the readers see it: text read line by line, from a file or from
// memory (tests and fuzzers use the latter). It is read as text: a carriage return right
// before a line feed is dropped.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace velmora {

class TemplateSource {
 public:
  // Reads from an open file; the caller keeps it open while the source is used.
  static TemplateSource fromFile(std::FILE* file);
  // Reads from a copy of `text`.
  static TemplateSource fromText(std::string text);

  // Reads like fgets: at most size - 1 bytes, up to and including a line feed, and
  // terminates them. False when the end came before any byte.
  bool readLine(char* buffer, size_t size);

  // True once a read has met the end of the text (or a read error).
  bool atEnd() const { return atEnd_; }
  // The errno of a read that failed, or 0: a read error is no end of the template.
  int error() const { return error_; }

  // The source line, counted from 1, on which the last readLine began; a line read in
  // pieces keeps its number.
  int lineNumber() const { return lineOfLastRead_; }

 private:
  static constexpr int kNoByte = -2;
  int rawByte();
  int nextByte();

  std::FILE* file_ = nullptr;
  std::string text_;
  size_t position_ = 0;
  bool atEnd_ = false;
  int error_ = 0;
  int lookahead_ = kNoByte;  // a byte read after a carriage return that did not end a line
  int linesEnded_ = 0;       // line feeds read
  int lineOfLastRead_ = 0;
};

}  // namespace velmora
