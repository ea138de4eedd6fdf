#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A folder of its own for one test, under the system's temporary folder,
// made by mkdtemp: its name is unique on the machine, so two tests of one
// run, and two whole test runs, never share it. Removed with everything in it
// when the object goes.
namespace zorv_testing {

class TempFolder {
 public:
  // `name` only makes the folder easy to recognise ("zorv-NAME-XXXXXX").
  explicit TempFolder(std::string_view name = "test") {
    std::string pattern = (std::filesystem::temp_directory_path() / ("zorv-" + std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

  // Writes `text` to `name` inside the folder (making folders on the way);
  // the file's full path.
  std::filesystem::path write(const std::filesystem::path& name, std::string_view text) const {
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  std::filesystem::path path;
};

}  // namespace zorv_testing
