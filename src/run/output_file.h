// The XML output file of a run. A regular file (or a name that is not there yet) is written
// under a temporary name in its folder and moved into place only once it is whole, so a run
// that fails leaves an existing file as it was and no partial file behind. Anything else (a
// FIFO, a terminal, /dev/null) is written directly, as there is nothing to replace.
#pragma once

#include <memory>
#include <string>

#include "engine/byte_io.h"
#include "run/background_sink.h"

namespace velmora {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // A file not committed is discarded: its temporary file is removed.
  ~OutputFile();

  // Prepares `path` for writing; false (errno set) when it cannot be. While the temporary
  // file exists, SIGINT, SIGTERM and SIGHUP remove it before they end the process.
  bool open(const std::string& path);

  // Where the XML goes; its error() tells a failed write. It is written from a thread of its
  // own, unless it is standard output, where it is written at once, in its place among the
  // messages.
  ByteSink& sink() { return background_ ? static_cast<ByteSink&>(*background_) : sink_; }

  // Makes the written file the output: for a temporary file, its data to the disk, the
  // close and the rename over `path` (keeping the permission bits of the file it replaces).
  // False with the errno of the step that failed; the temporary file is then gone.
  bool commit();

  // The errno of the write or commit step that failed; 0 while none has.
  int error() const {
    if (background_ && background_->error() != 0) return background_->error();
    return sink_.error() != 0 ? sink_.error() : commitError_;
  }

 private:
  void discard();

  int descriptor_ = -1;
  FileSink sink_{-1};
  std::unique_ptr<BackgroundSink> background_;
  std::string target_;     // the file the temporary one replaces
  std::string temporary_;  // empty when writing directly
  int commitError_ = 0;
};

}  // namespace velmora
