// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/regular_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace wordkit {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  RegularFileTest() {
    std::string pattern = (fs::temp_directory_path() / "wordkit-files-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~RegularFileTest() override { fs::remove_all(folder_); }

  std::string Put(const std::string& bytes) const {
    const std::string path = (folder_ / "book.note").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path folder_;
};

// The file is changed after it was opened and before it is read, as another program may: it
// gives the bytes it then holds (never a signal, as a mapped file cut short would).
TEST_F(RegularFileTest, AFileChangedUnderneathGivesTheBytesItHolds) {
  struct Case {
    const char* name;
    std::size_t keptBytes;  // what is left of the first text
    std::string added;      // appended afterwards
  };
  const std::string first(200'000, 'a');
  const Case cases[] = {
      {"CutToNothing", 0, ""},
      {"CutShort", 1000, ""},
      {"CutThenGrown", 10, std::string(300'000, 'b')},
      {"Grown", first.size(), "tail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Put(first);
    auto opened = OpenRegularFile(path, 1);
    ASSERT_TRUE(std::holds_alternative<OpenedFile>(opened));
    fs::resize_file(path, c.keptBytes);
    std::ofstream(path, std::ios::binary | std::ios::app) << c.added;

    FileReadResult read = ReadOpenedFile(std::get<OpenedFile>(opened), 1);
    ASSERT_TRUE(std::holds_alternative<FileContent>(read));
    EXPECT_EQ(std::get<FileContent>(read).View(), first.substr(0, c.keptBytes) + c.added);
  }
}

}  // namespace
}  // namespace wordkit
