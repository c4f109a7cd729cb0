// The reasons a file error is said with: Portuguese for the errors met most,
// the system's error number for the rest, and a folder where a file was
// meant named as one whichever error the system gives for it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "files/file_errors.h"
#include "test_support.h"

namespace {

TEST(FileErrors, TheReasonsMetMostAreSaidInPortuguese) {
  struct Case {
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {ENOENT, "arquivo nao encontrado"}, {EACCES, "permissao negada"}, {EPERM, "permissao negada"},
      {EISDIR, "e uma pasta"},            {ENOSPC, "disco cheio"},      {EFBIG, "arquivo grande demais"},
      {EBADF, "descritor de arquivo invalido"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::reason_of(c.error), c.reason) << c.error;
    EXPECT_EQ(files::reason_of(std::error_code(c.error, std::generic_category())), c.reason) << c.error;
  }
  EXPECT_EQ(files::reason_of(EDOM), "erro do sistema " + std::to_string(EDOM));
}

TEST(FileErrors, AnAccessRefusedToAFolderIsThatItIsAFolder) {
  testing_support::ScratchDirectory scratch;
  const std::filesystem::path folder = scratch.path / "pasta.csv";
  const std::filesystem::path file = scratch.path / "arquivo.csv";
  std::filesystem::create_directory(folder);
  std::ofstream(file) << "x";
  EXPECT_EQ(files::reason_of(EACCES, folder), "e uma pasta");
  EXPECT_EQ(files::reason_of(EACCES, file), "permissao negada");
  EXPECT_EQ(files::reason_of(EACCES, scratch.path / "falta.csv"), "permissao negada");
  EXPECT_EQ(files::reason_of(ENOSPC, folder), "disco cheio") << "only a refused access is the folder's";
}

}  // namespace
