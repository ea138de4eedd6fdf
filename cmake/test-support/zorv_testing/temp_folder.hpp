#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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

// The names in a folder, hidden ones too, sorted: for tests that a program
// leaves nothing but what it should (no temporary file).
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zorv_testing
