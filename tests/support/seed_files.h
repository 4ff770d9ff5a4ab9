// The seed inputs of a fuzz target, and whole files read as bytes, for the tests that run
// every seed through the readers.
#pragma once

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {

// The files of fuzz/corpus/`folder` in the source tree, in directory order.
inline std::vector<std::string> seedFiles(const std::string& folder) {
  std::vector<std::string> files;
  const std::string path = std::string(VELMORA_SOURCE_DIR) + "/fuzz/corpus/" + folder;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* item = readdir(dir)) {
      if (item->d_name[0] != '.') files.push_back(path + "/" + item->d_name);
    }
    closedir(dir);
  }
  return files;
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace velmora
