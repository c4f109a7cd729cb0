#include "devices/sketch_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "devices/canvas_image.h"
#include "devices/platform.h"
#include "devices/png_image.h"
#include "files/file_errors.h"
#include "files/replacing_file.h"

namespace devices {

std::string SketchFiles::check_directory(const std::string& directory) {
  if (directory.empty()) return "o nome do diretorio esta vazio";
  struct stat status {};
  if (stat(directory.c_str(), &status) != 0) {
    if (errno != ENOENT || make_directory(directory) != 0) return files::reason_of(errno, directory);
  } else if (!S_ISDIR(status.st_mode)) {
    return "nao e um diretorio";
  }
  // Only writing tells for sure: a file made and removed at once.
  std::string probe = path_in(directory, ".fundacoes-XXXXXX");
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return files::reason_of(errno);
  close(fd);
  unlink(name.data());
  return {};
}

std::string SketchFiles::path_of(int n) const {
  char name[32];
  std::snprintf(name, sizeof name, "sketch-%03d.png", n);
  return path_in(directory_, name);
}

// Away from the answer line the program reads keys only in the wait for the
// space bar, so a sketch screen is saved at the first key it asks for.
std::optional<console::Key> SketchFiles::next_key(const console::Screen& screen, bool wait) {
  if (screen.mode == console::Mode::graphics && !screen.typing &&
      (!saved_since_clearing_ || screen.pixels != saved_pixels_)) {
    save(screen);
  }
  return device_.next_key(screen, wait);
}

void SketchFiles::screen_clearing(const console::Screen& screen) {
  saved_since_clearing_ = false;
  device_.screen_clearing(screen);
}

void SketchFiles::save(const console::Screen& screen) {
  const std::string path = path_of(saved_count_ + 1);
  const std::string png = png_image(canvas_image(screen, kWidth, kHeight));
  const auto failure = [&](const std::string& why) {
    return SketchFileFailure{"fundacoes: o esboco " + path + " nao pode ser gravado (" + why + ")"};
  };
  if (png.empty()) throw failure("falta memoria");
  if (const std::error_code error = files::replace_file(path, png)) throw failure(files::reason_of(error, path));
  ++saved_count_;
  saved_since_clearing_ = true;
  saved_pixels_ = screen.pixels;
}

}  // namespace devices
