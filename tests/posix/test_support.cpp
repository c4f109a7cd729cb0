// The parts of the test support that use the POSIX system: what it does
// differently, running a command by fork and exec, scratch directories and
// files in the system's temporary directory, and reading PNG files through
// libpng.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <csignal>
#include <cstring>

#include "test_support.h"

namespace testing_support {

const char* const kNullDevice = "/dev/null";
const std::string kFullDevice = "/dev/full";
const std::string kUnwritableDirectory = "/proc";  // not even for the superuser

void open_pipe(int fds[2]) {
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
}

namespace {

// A file of the system's temporary directory, made for one use.
std::filesystem::path temporary_file(const std::string& text) {
  std::string name = (std::filesystem::temp_directory_path() / "fundacoes_XXXXXX").string();
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {};
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!written) ADD_FAILURE() << "cannot write " << name;
  return name;
}

// In the child: `fd` becomes the file opened with `flags`, or closed.
void redirect(int fd, const std::string& path, int flags, bool closed) {
  if (closed) {
    close(fd);
    return;
  }
  if (path.empty()) return;
  const int opened = open(path.c_str(), flags, 0644);
  if (opened < 0) _exit(126);
  dup2(opened, fd);
  close(opened);
}

}  // namespace

// Every file and pipe made here is closed on exec: a program that another
// thread of the test starts meanwhile inherits none of them, which would
// keep a pipe open after its writer has ended, or its reader after it has
// gone.
Finished run_command(const Command& command) {
  Finished finished;
  const std::filesystem::path input_path =
      command.input_file.empty() && !command.input_closed ? temporary_file(command.input) : "";
  const std::string input_name = command.input_file.empty() ? input_path.string() : command.input_file;
  int output_pipe[2], error_pipe[2];
  if (pipe2(output_pipe, O_CLOEXEC) != 0 || pipe2(error_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe: " << std::strerror(errno);
    return finished;
  }
  std::vector<char*> argv;
  for (const auto& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The names and the environment are made before the fork: the child of a
  // test with threads may call only what is safe after it, which allocating
  // memory is not (another thread may hold the allocator's lock).
  const auto name_of = [](std::string_view setting) { return setting.substr(0, setting.find('=')); };
  std::vector<std::string> settings;
  for (char** setting = environ; *setting != nullptr; ++setting) {
    const bool replaced = std::any_of(command.environment.begin(), command.environment.end(),
                                      [&](const std::string& s) { return name_of(s) == name_of(*setting); });
    if (!replaced) settings.emplace_back(*setting);
  }
  for (const auto& setting : command.environment) {
    if (setting.find('=') != std::string::npos) settings.push_back(setting);
  }
  std::vector<char*> envp;
  for (const auto& setting : settings) envp.push_back(const_cast<char*>(setting.c_str()));
  envp.push_back(nullptr);
  // A reader that keeps nothing has gone before the program starts.
  if (command.output_kept == 0) {
    close(output_pipe[0]);
    output_pipe[0] = -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(output_pipe[1], STDOUT_FILENO);
    dup2(command.errors_with_output ? output_pipe[1] : error_pipe[1], STDERR_FILENO);
    redirect(STDIN_FILENO, input_name, O_RDONLY, command.input_closed);
    redirect(STDOUT_FILENO, command.output_file, O_WRONLY | O_CREAT | O_TRUNC, command.output_closed);
    if (!command.directory.empty() && chdir(command.directory.c_str()) != 0) _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(output_pipe[1]);
  close(error_pipe[1]);
  // Both pipes are read as the child writes, so neither fills and blocks it.
  int output_fd = output_pipe[0], error_fd = error_pipe[0];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(command.seconds);
  bool killed = false;
  while (output_fd >= 0 || error_fd >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    pollfd fds[2] = {{output_fd, POLLIN, 0}, {error_fd, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      std::string& kept = i == 0 ? finished.output : finished.errors;
      std::size_t room = sizeof buffer;
      if (i == 0 && command.output_kept != std::string::npos) room = std::min(room, command.output_kept - kept.size());
      const ssize_t n = room == 0 ? 0 : read(fds[i].fd, buffer, room);
      if (n > 0) kept.append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) {
        close(fds[i].fd);
        (i == 0 ? output_fd : error_fd) = -1;
      }
    }
  }
  for (int fd : {output_fd, error_fd}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!input_path.empty()) std::filesystem::remove(input_path);
  if (killed) ADD_FAILURE() << "killed after " << command.seconds << " s: " << command.arguments[0];
  finished.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  finished.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return finished;
}

ScratchDirectory::ScratchDirectory() {
  std::string name = (std::filesystem::temp_directory_path() / "fundacoes_test_XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "cannot make " << name << ": " << std::strerror(errno);
  path = name;
}

namespace {

struct PngSource {
  const std::string* bytes;
  std::size_t at;
};

extern "C" void read_from_source(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->at + length > source->bytes->size()) png_error(png, "the PNG ends early");
  std::memcpy(data, source->bytes->data() + source->at, length);
  source->at += length;
}

// Reads into 8-bit grey rows; false after a libpng error. No object with a
// destructor lives in this frame, which libpng may leave by longjmp.
bool read_png_rows(PngSource* source, int* width, int* height, int* bit_depth, int* colour_type,
                   std::vector<std::uint8_t>* grey) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, source, read_from_source);
  png_read_info(png, info);
  *width = static_cast<int>(png_get_image_width(png, info));
  *height = static_cast<int>(png_get_image_height(png, info));
  *bit_depth = png_get_bit_depth(png, info);
  *colour_type = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  if (*colour_type & PNG_COLOR_MASK_COLOR) png_set_rgb_to_gray_fixed(png, 1, -1, -1);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(*width)) png_error(png, "unexpected row form");
  grey->assign(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height), 0);
  for (int y = 0; y < *height; ++y) png_read_row(png, grey->data() + static_cast<std::size_t>(y) * *width, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PngRead png_read(const std::string& bytes) {
  PngRead read;
  PngSource source{&bytes, 0};
  int width = 0, height = 0;
  std::vector<std::uint8_t> grey;
  if (!read_png_rows(&source, &width, &height, &read.bit_depth, &read.colour_type, &grey)) {
    read.error = "libpng cannot read it";
    return read;
  }
  read.bitmap = bitmap_of_grey(width, height, grey);
  return read;
}

}  // namespace testing_support
