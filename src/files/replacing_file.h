// Output files written whole or not at all. The bytes go into a temporary
// file made new beside the file's path ("<path>.incompleto-XXXXXX"), which is
// sent to the disk and renamed to the path once complete: at every moment the
// path names the file it named before or the whole new one, even after the
// system stops at once. A file given up leaves nothing behind; a run cut
// short while writing leaves at most the temporary file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace files {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // One not committed is given up.
  ~ReplacingFile() { discard(); }

  // Makes the temporary file that is to replace `path`.
  std::error_code open(const std::filesystem::path& path);
  // Takes bytes, written out in large blocks. Once a write has failed, the
  // file cannot be completed and every later step gives that failure.
  std::error_code write(std::string_view bytes);
  // Writes out the bytes taken so far.
  std::error_code flush();
  // Writes out the rest, closes the temporary file and renames it to the
  // path. A file that cannot be committed is given up.
  std::error_code commit();
  // Closes and removes the temporary file; the path keeps what it held.
  void discard();

  bool is_open() const { return descriptor_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  std::string pending_;
  // Why no more bytes can be taken: a failed step, or no file open.
  std::error_code failure_ = std::make_error_code(std::errc::bad_file_descriptor);
};

// A whole file written so at once: the error that kept it from replacing
// the path, or none.
std::error_code replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files
