// The parts of the test support that use the POSIX system: running the
// program through the shell, scratch directories under /tmp, and reading PNG
// files through libpng.
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace testing_support {

// The input goes through a temporary file that the shell redirects to standard input, and the
// output comes back through output_of. `arguments` is pasted unquoted into the shell line, so the
// shell splits and expands it. An exit status of -1 means that the input file could not be
// prepared or that the shell did not exit normally.
RunResult run_program(const std::string& input, const std::string& arguments, std::string* error_output,
                      const std::filesystem::path& directory) {
  char input_path[] = "/tmp/fundacoes_input_XXXXXX";
  const int fd = mkstemp(input_path);
  if (fd < 0) return {"", -1};
  if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {"", -1};
  close(fd);
  char error_path[] = "/tmp/fundacoes_errors_XXXXXX";
  const int error_fd = error_output != nullptr ? mkstemp(error_path) : -1;
  // Only the unique name is needed here; the shell opens the file again for "2>".
  if (error_fd >= 0) close(error_fd);
  const std::string exit_status = std::to_string(kSanitizerExitStatus);
  std::string command = directory.empty() ? "" : "cd '" + directory.string() + "' && ";
  // Both settings pass through `timeout` to the program, so a sanitizer report ends it with 86.
  // The temporary paths are absolute and still hold after the `cd`.
  command += "ASAN_OPTIONS=exitcode=" + exit_status + " UBSAN_OPTIONS=exitcode=" + exit_status + " timeout 20 " +
             FUNDACOES_BINARY + " " + arguments + " < " + input_path;
  if (error_fd >= 0) command += std::string(" 2> ") + error_path;
  int status = 0;
  std::string output = output_of(command, &status);
  unlink(input_path);
  if (error_fd >= 0) {
    std::ifstream errors(error_path);
    std::stringstream text;
    text << errors.rdbuf();
    *error_output = text.str();
    unlink(error_path);
  }
  // `status` is in the encoded form pclose gives, so the exit code has to be unpacked first.
  return {std::move(output), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

ScratchDirectory::ScratchDirectory() {
  char name[] = "/tmp/fundacoes_test_XXXXXX";
  // mkdtemp fills in the X's within `name` itself, which therefore must be a writable array.
  path = mkdtemp(name);
}

// Reads to the end of the output before pclose waits for the shell, so a long output cannot block
// the child on a full pipe.
std::string output_of(const std::string& command, int* status) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int end = pclose(pipe);
  if (status != nullptr) *status = end;
  return output;
}

namespace {

// The reading position in a borrowed string, which must outlive the read.
struct PngSource {
  const std::string* bytes;
  std::size_t at;
};

extern "C" void read_from_source(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // png_error does not return but jumps to the setjmp in read_png_rows, so the copy is never
  // reached: at 30 of 33 bytes, a request for 8 stops here.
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
  // Palettes become RGB and shallow greys widen to 8 bits, so a 1-bit white reads as 255. The
  // header values were taken beforehand and stay those of the file.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  if (*colour_type & PNG_COLOR_MASK_COLOR) png_set_rgb_to_gray_fixed(png, 1, -1, -1);
  png_read_update_info(png, info);
  // The buffer below has one byte a pixel, so a longer row would overrun it.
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
  read.bitmap = devices::Bitmap(width, height);
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // For example, grey 128 becomes kOtherColour.
    read.bitmap.pixels[i] = grey[i] == 0 ? 0 : grey[i] == 255 ? 1 : kOtherColour;
  }
  return read;
}

}  // namespace testing_support
