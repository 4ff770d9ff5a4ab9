#include "template/template_source.h"

#include <cerrno>

namespace velmora {

TemplateSource TemplateSource::fromFile(std::FILE* file) {
  TemplateSource source;
  source.file_ = file;
  return source;
}

TemplateSource TemplateSource::fromText(std::string text) {
  TemplateSource source;
  source.text_ = std::move(text);
  return source;
}

int TemplateSource::rawByte() {
  if (file_ != nullptr) {
    errno = 0;
    int c = std::getc(file_);
    if (c == EOF && std::ferror(file_) && error_ == 0) error_ = errno != 0 ? errno : EIO;
    return c;
  }
  if (position_ >= text_.size()) return EOF;
  return static_cast<unsigned char>(text_[position_++]);
}

// Templates are text files, and many are written where a line ends in a carriage return and
// a line feed: such a pair reads as one line feed. A carriage return anywhere else stays.
int TemplateSource::nextByte() {
  int c;
  if (lookahead_ != kNoByte) {
    c = lookahead_;
    lookahead_ = kNoByte;
  } else {
    c = rawByte();
  }
  if (c != '\r') return c;
  int after = rawByte();
  if (after == '\n') return '\n';
  lookahead_ = after;
  return c;
}

bool TemplateSource::readLine(char* buffer, size_t size) {
  if (size == 0) return false;
  lineOfLastRead_ = linesEnded_ + 1;
  size_t used = 0;
  while (used + 1 < size) {
    int c = nextByte();
    if (c == EOF) {
      atEnd_ = true;
      break;
    }
    buffer[used++] = static_cast<char>(c);
    if (c == '\n') {
      ++linesEnded_;
      break;
    }
  }
  buffer[used] = '\0';
  return used > 0;
}

}  // namespace velmora
