#include "files/replacing_file.h"

#include <cerrno>
#include <random>

#include "files/system_file.h"

namespace files {
namespace {

constexpr std::size_t kBlock = 1 << 16;
// Temporary names tried before giving up. A name drawn at random is taken
// only by a file a run cut short left, or by another run writing beside the
// same path at that moment; a name taken is never written through.
constexpr int kNameAttempts = 100;

std::error_code error_of(int error) {
  return error == 0 ? std::error_code() : std::error_code(error, std::generic_category());
}

std::error_code last_error() { return error_of(errno != 0 ? errno : EIO); }

std::error_code not_open() { return std::make_error_code(std::errc::bad_file_descriptor); }

// Six letters or digits drawn at random.
std::string random_suffix() {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::minstd_rand generator(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[pick(generator)];
  return suffix;
}

}  // namespace

std::error_code ReplacingFile::open(const std::filesystem::path& path) {
  discard();
  path_ = path;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::filesystem::path temporary = path;
    temporary += ".incompleto-" + random_suffix();
    errno = 0;
    descriptor_ = system_file::create_new(temporary.string());
    if (descriptor_ < 0 && errno == EEXIST) continue;
    if (descriptor_ < 0) return failure_ = last_error();
    temporary_ = std::move(temporary);
    failure_.clear();
    return {};
  }
  return failure_ = std::make_error_code(std::errc::file_exists);
}

std::error_code ReplacingFile::write(std::string_view bytes) {
  if (failure_) return failure_;
  pending_ += bytes;
  return pending_.size() < kBlock ? std::error_code() : flush();
}

std::error_code ReplacingFile::flush() {
  if (!failure_ && !pending_.empty()) {
    if (const int error = system_file::write_all(descriptor_, pending_.data(), pending_.size())) {
      failure_ = error_of(error);
    }
    pending_.clear();
  }
  return failure_;
}

std::error_code ReplacingFile::commit() {
  std::error_code failure = flush();
  if (!failure) failure = error_of(system_file::sync(descriptor_));
  if (!failure) {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    failure = error_of(system_file::close(descriptor));
  }
  if (!failure) std::filesystem::rename(temporary_, path_, failure);
  if (!failure) temporary_.clear();
  discard();
  if (failure) failure_ = failure;
  return failure;
}

void ReplacingFile::discard() {
  if (descriptor_ >= 0) system_file::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) {
    std::error_code ignored;  // nothing more can be done about a file that will not go
    std::filesystem::remove(temporary_, ignored);
  }
  temporary_.clear();
  pending_.clear();
  if (!failure_) failure_ = not_open();
}

std::error_code replace_file(const std::filesystem::path& path, std::string_view bytes) {
  ReplacingFile file;
  if (const std::error_code failure = file.open(path)) return failure;
  if (const std::error_code failure = file.write(bytes)) return failure;
  return file.commit();
}

}  // namespace files
