// Output files replaced whole or not at all: the path holds its old bytes
// until the new file is complete, a file given up leaves nothing, and a
// failure names its reason and leaves no temporary file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/replacing_file.h"
#include "files/system_file.h"
#include "test_support.h"

using testing_support::names_in;
using testing_support::read_file;
using testing_support::ScratchDirectory;

namespace {

// Bytes a text-mode stream would change (line ends, a NUL, a Ctrl-Z), over
// several of the blocks the file is written in.
std::string binary_bytes(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < size; ++i) bytes += std::string("\r\n\n\x1A") + '\0' + std::to_string(i);
  bytes.resize(size);
  return bytes;
}

void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReplacingFile, ThePathKeepsItsOldBytesUntilTheNewFileIsCommitted) {
  ScratchDirectory scratch;
  const std::filesystem::path path = scratch.path / "tabela.csv";
  write_text(path, "antes");
  const std::string bytes = binary_bytes(200'000);
  files::ReplacingFile file;
  ASSERT_FALSE(file.open(path));
  ASSERT_FALSE(file.write(bytes.substr(0, 150'000)));
  ASSERT_FALSE(file.flush());
  ASSERT_FALSE(file.write(bytes.substr(150'000)));
  EXPECT_EQ(read_file(path), "antes");
  const std::vector<std::string> names = names_in(scratch.path);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1].substr(0, names[1].size() - 6), "tabela.csv.incompleto-") << names[1];
  EXPECT_EQ(read_file(scratch.path / names[1]), bytes.substr(0, 150'000)) << "what was written out";

  ASSERT_FALSE(file.commit());
  EXPECT_EQ(read_file(path), bytes);
  EXPECT_EQ(names_in(scratch.path), std::vector<std::string>{"tabela.csv"});
  EXPECT_TRUE(file.write("x")) << "a committed file takes no more bytes";
  EXPECT_EQ(read_file(path), bytes);

  ASSERT_FALSE(files::replace_file(path, "depois"));
  EXPECT_EQ(read_file(path), "depois");
  EXPECT_EQ(names_in(scratch.path), std::vector<std::string>{"tabela.csv"});
}

TEST(ReplacingFile, AFileGivenUpLeavesThePathAsItWas) {
  struct Case {
    const char* what;
    bool file_before;
    bool discarded;  // else destroyed without a commit
  };
  const Case cases[] = {
      {"discarded over a file", true, true},
      {"destroyed over a file", true, false},
      {"discarded where there was none", false, true},
      {"destroyed where there was none", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    const std::filesystem::path path = scratch.path / "esboco.png";
    if (c.file_before) write_text(path, "antes");
    {
      files::ReplacingFile file;
      ASSERT_FALSE(file.open(path));
      ASSERT_FALSE(file.write(binary_bytes(100'000)));
      if (c.discarded) {
        file.discard();
        EXPECT_TRUE(file.commit()) << "nothing to commit";
      }
    }
    EXPECT_EQ(names_in(scratch.path), c.file_before ? std::vector<std::string>{"esboco.png"} : std::vector<std::string>{});
    if (c.file_before) {
      EXPECT_EQ(read_file(path), "antes");
    }
  }
}

TEST(ReplacingFile, AFailureNamesItsReasonAndLeavesNoTemporaryFile) {
  ScratchDirectory scratch;
  // A folder that is not there: the file cannot be begun.
  files::ReplacingFile file;
  EXPECT_EQ(file.open(scratch.path / "falta" / "m.pdf").value(), ENOENT);
  EXPECT_TRUE(file.write("x"));
  EXPECT_EQ(files::replace_file(scratch.path / "falta" / "m.pdf", "x").value(), ENOENT);

  // A directory in the way: the file is written and cannot take its place.
  const std::filesystem::path taken = scratch.path / "KEP2.csv";
  std::filesystem::create_directory(taken);
  ASSERT_FALSE(file.open(taken));
  ASSERT_FALSE(file.write(binary_bytes(70'000)));
  EXPECT_EQ(file.commit().value(), testing_support::kDirectoryInTheWay);
  EXPECT_EQ(file.write("x").value(), testing_support::kDirectoryInTheWay) << "the failure stays";
  EXPECT_EQ(files::replace_file(taken, "x").value(), testing_support::kDirectoryInTheWay);
  EXPECT_EQ(names_in(scratch.path), std::vector<std::string>{"KEP2.csv"});
  EXPECT_TRUE(std::filesystem::is_directory(taken));
}

// The temporary file is made new, never opened through a name that stands:
// another's file, a directory or a link there is left as it is.
TEST(ReplacingFile, ItsTemporaryFileIsMadeOnlyWhereNoFileOfItsNameStands) {
  ScratchDirectory scratch;
  const std::filesystem::path standing = scratch.path / "esboco.png.incompleto-abcdef";
  write_text(standing, "de outro");
  std::filesystem::create_directory(scratch.path / "pasta");
  for (const std::filesystem::path& path : {standing, scratch.path / "pasta"}) {
    SCOPED_TRACE(path.string());
    errno = 0;
    EXPECT_EQ(files::system_file::create_new(path.string()), -1);
    EXPECT_EQ(errno, EEXIST);
  }
  EXPECT_EQ(read_file(standing), "de outro");
  const int made = files::system_file::create_new((scratch.path / "novo").string());
  ASSERT_GE(made, 0);
  EXPECT_EQ(files::system_file::write_all(made, "\r\n", 2), 0);
  EXPECT_EQ(files::system_file::sync(made), 0);
  EXPECT_EQ(files::system_file::close(made), 0);
  EXPECT_EQ(read_file(scratch.path / "novo"), "\r\n") << "its bytes as written";
}

}  // namespace
