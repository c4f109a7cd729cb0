// The parts of the test support that use the Windows system: running the
// program with its standard streams on files and pipes, scratch directories
// in the temporary directory, and reading PNG files through the system's
// decoder.
#include <gtest/gtest.h>
#include <wincodec.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "devices/windows_com.h"
#include "test_support.h"

namespace testing_support {
namespace {

constexpr DWORD kTimeLimitMs = 20000;

// The words of a command line as a POSIX shell splits them: blanks between
// words, quotes (single or double) keeping what they hold as it is.
std::vector<std::string> shell_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (char ch : line) {
    if (quote != 0) {
      if (ch == quote) {
        quote = 0;
      } else {
        word += ch;
      }
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
      in_word = true;
    } else if (ch == ' ' || ch == '\t') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += ch;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// One word of a Windows command line, as the C runtime splits it again:
// quoted where it holds blanks or quotes or is empty, backslashes before a
// quote doubled.
std::string command_line_word(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char ch : word) {
    if (ch == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += ch;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// Reads a pipe to its end on a thread of its own.
class PipeReader {
 public:
  explicit PipeReader(HANDLE pipe) : pipe_(pipe), thread_([this] { read_all(); }) {}
  ~PipeReader() {
    if (thread_.joinable()) thread_.join();
    CloseHandle(pipe_);
  }
  std::string text() {
    thread_.join();
    return text_;
  }

 private:
  void read_all() {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(pipe_, buffer, sizeof buffer, &n, nullptr) && n > 0) text_.append(buffer, n);
  }
  HANDLE pipe_;
  std::string text_;
  std::thread thread_;
};

// The handles a started program is to inherit exist only while it starts,
// one program at a time (tests start them from several threads): another
// program started meanwhile would inherit them too, and keep a pipe open or
// a file from being opened.
std::mutex starting;

// The answers as a file no program inherits.
bool write_answers(const std::filesystem::path& path, const std::string& input) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole = WriteFile(file, input.data(), static_cast<DWORD>(input.size()), &written, nullptr) &&
                     written == input.size();
  return CloseHandle(file) && whole;
}

}  // namespace

RunResult run_program(const std::string& input, const std::string& arguments, std::string* error_output,
                      const std::filesystem::path& directory) {
  const ScratchDirectory scratch;
  const std::filesystem::path input_path = scratch.path / "input";
  if (!write_answers(input_path, input)) {
    ADD_FAILURE() << "the answers cannot be written (error " << GetLastError() << ")";
    return {"", -1};
  }
  std::string command_line = command_line_word(FUNDACOES_BINARY);
  for (const std::string& word : shell_words(arguments)) command_line += " " + command_line_word(word);
  const std::string in_directory = directory.string();

  HANDLE output_read = nullptr, errors_read = nullptr;
  PROCESS_INFORMATION process{};
  bool started = false;
  {
    const std::lock_guard<std::mutex> lock(starting);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE input_file = CreateFileW(input_path.c_str(), GENERIC_READ, FILE_SHARE_READ, &inheritable,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE output_write = nullptr, errors_write = nullptr;
    if (input_file != INVALID_HANDLE_VALUE && CreatePipe(&output_read, &output_write, &inheritable, 0) &&
        CreatePipe(&errors_read, &errors_write, &inheritable, 0)) {
      SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0);
      SetHandleInformation(errors_read, HANDLE_FLAG_INHERIT, 0);
      STARTUPINFOA startup{};
      startup.cb = sizeof startup;
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = input_file;
      startup.hStdOutput = output_write;
      startup.hStdError = errors_write;
      started = CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               directory.empty() ? nullptr : in_directory.c_str(), &startup, &process);
    }
    if (!started) ADD_FAILURE() << "the program cannot be started (error " << GetLastError() << ")";
    for (HANDLE handle : {input_file, output_write, errors_write}) {
      if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
  }
  if (output_read == nullptr || errors_read == nullptr) return {"", -1};
  PipeReader output(output_read), errors(errors_read);
  if (!started) return {"", -1};
  int status = -1;
  if (WaitForSingleObject(process.hProcess, kTimeLimitMs) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
  } else {
    ADD_FAILURE() << "the program did not end within " << kTimeLimitMs << " ms";
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  RunResult result{output.text(), status};
  const std::string error_text = errors.text();
  if (error_output != nullptr) *error_output = error_text;
  return result;
}

ScratchDirectory::ScratchDirectory() {
  static std::atomic<unsigned> made{0};
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (;;) {
    path = temporary / ("fundacoes_test_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(made++) +
                        "_" + std::to_string(GetTickCount64()));
    std::error_code error;
    if (std::filesystem::create_directory(path, error)) return;
  }
}

namespace {

using devices::Held;

// The image's pixels as 8-bit grey rows: a black-and-white image as it is,
// any other through the system's converter to 32-bit colour (grey where the
// three colours agree, else no grey at all).
bool decode_grey(const std::string& bytes, int* width, int* height, std::vector<std::uint8_t>* grey) {
  Held<IWICImagingFactory> factory;
  Held<IStream> stream;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.out_void())) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr))) {
    return false;
  }
  const LARGE_INTEGER start{};
  Held<IWICBitmapDecoder> decoder;
  Held<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;
  WICPixelFormatGUID format{};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), &GUID_ContainerFormatPng, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) || FAILED(frame->GetSize(&w, &h)) ||
      FAILED(frame->GetPixelFormat(&format))) {
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  grey->assign(static_cast<std::size_t>(w) * h, 0);
  if (IsEqualGUID(format, GUID_WICPixelFormatBlackWhite)) {
    const UINT stride = (w + 7) / 8;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(stride) * h);
    if (FAILED(frame->CopyPixels(nullptr, stride, static_cast<UINT>(packed.size()), packed.data()))) return false;
    for (UINT y = 0; y < h; ++y) {
      for (UINT x = 0; x < w; ++x) {
        const bool white = packed[y * stride + x / 8] & (0x80 >> (x % 8));
        (*grey)[static_cast<std::size_t>(y) * w + x] = white ? 255 : 0;
      }
    }
    return true;
  }
  Held<IWICFormatConverter> converter;
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(w) * h * 4);
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(colours.size()), colours.data()))) {
    return false;
  }
  for (std::size_t i = 0; i < grey->size(); ++i) {
    const std::uint8_t* bgr = &colours[4 * i];
    (*grey)[i] = bgr[0] == bgr[1] && bgr[1] == bgr[2] ? bgr[0] : 128;
  }
  return true;
}

}  // namespace

PngRead png_read(const std::string& bytes) {
  PngRead read;
  // The signature, then the header chunk: width, height, bit depth, colour type.
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 33 || bytes.compare(0, kSignature.size(), kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    read.error = "no PNG header";
    return read;
  }
  read.bit_depth = static_cast<unsigned char>(bytes[24]);
  read.colour_type = static_cast<unsigned char>(bytes[25]);
  const devices::ComUse com;
  int width = 0, height = 0;
  std::vector<std::uint8_t> grey;
  if (!decode_grey(bytes, &width, &height, &grey)) {
    read.error = "the system's decoder cannot read it";
    return read;
  }
  read.bitmap = devices::Bitmap(width, height);
  for (std::size_t i = 0; i < grey.size(); ++i) {
    read.bitmap.pixels[i] = grey[i] == 0 ? 0 : grey[i] == 255 ? 1 : kOtherColour;
  }
  return read;
}

}  // namespace testing_support
