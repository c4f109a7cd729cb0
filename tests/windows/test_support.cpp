// The parts of the test support that use the Windows system: what it does
// differently, running a command with its standard handles on pipes, files
// or none, scratch directories in the temporary directory, and reading PNG
// files through the system's decoder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>

#include "devices/windows/com.h"
#include "test_support.h"

namespace testing_support {

const char* const kNullDevice = "NUL";
const std::string kFullDevice;  // Windows has no device that is always full
const std::string kUnwritableDirectory = "esbocos<1";  // a name the system refuses

// A Windows pipe has no non-blocking flag: a wait on it is on an empty pipe,
// which tells how much it holds.
void open_pipe(int fds[2]) { ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0); }

namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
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

// The name of a NAME=value setting. Those of the drives' current
// directories ("=C:=C:\...") begin with '='.
std::wstring_view name_of(std::wstring_view setting) { return setting.substr(0, setting.find(L'=', 1)); }

bool same_name(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// This process's environment with the command's changes, as the block
// CreateProcessW takes: each setting ended by a NUL, sorted by name without
// regard to case as the system keeps it, one more NUL at the end.
std::wstring environment_block(const std::vector<std::string>& changes) {
  std::vector<std::wstring> changed;
  for (const std::string& change : changes) changed.push_back(wide(change));
  std::vector<std::wstring> settings;
  wchar_t* inherited = GetEnvironmentStringsW();
  for (const wchar_t* setting = inherited; *setting != L'\0'; setting += wcslen(setting) + 1) {
    const bool replaced = std::any_of(changed.begin(), changed.end(), [&](const std::wstring& change) {
      return same_name(name_of(change), name_of(setting));
    });
    if (!replaced) settings.emplace_back(setting);
  }
  FreeEnvironmentStringsW(inherited);
  for (const std::wstring& change : changed) {
    if (change.find(L'=', 1) != std::wstring::npos) settings.push_back(change);
  }
  std::stable_sort(settings.begin(), settings.end(), [](const std::wstring& a, const std::wstring& b) {
    const std::wstring_view x = name_of(a), y = name_of(b);
    return CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()), TRUE) ==
           CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const std::wstring& setting : settings) block += setting + L'\0';
  return block + L'\0';
}

// The text as a file that no program inherits.
bool write_file(const std::filesystem::path& path, const std::string& text) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  return CloseHandle(file) && whole;
}

// The handles a started program is to inherit exist only while it starts,
// one program at a time (tests start them from several threads): another
// program started meanwhile would inherit them too, and keep a pipe open or
// a file from being opened.
std::mutex starting;

// What the test keeps of a pipe the program writes on: the bytes read so
// far, up to `limit`, after which the reader goes.
struct PipeReading {
  HANDLE pipe = nullptr;
  std::string* text;
  std::size_t limit = std::string::npos;

  void close() {
    if (pipe != nullptr) CloseHandle(pipe);
    pipe = nullptr;
  }
  // Reads what the pipe holds now; false when nothing.
  bool read_some() {
    if (pipe == nullptr) return false;
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
      close();  // every writer has gone and all they wrote is read
      return false;
    }
    char buffer[65536];
    const std::size_t room = std::min({sizeof buffer, std::size_t{available}, limit - text->size()});
    DWORD n = 0;
    if (room > 0 && ReadFile(pipe, buffer, static_cast<DWORD>(room), &n, nullptr)) text->append(buffer, n);
    if (text->size() == limit) close();
    return n > 0;
  }
};

}  // namespace

// The pipes are read by looking at what they hold rather than by waiting for
// their end: Wine now and then keeps a pipe open after the program that
// wrote on it has ended, and once the program has ended, all it wrote is in
// the pipe.
Finished run_command(const Command& command) {
  Finished finished;
  if (command.arguments.empty()) {
    ADD_FAILURE() << "no program to run";
    return finished;
  }
  std::optional<ScratchDirectory> scratch;  // for the input given as text
  std::filesystem::path input_path = wide(command.input_file);
  if (command.input_file.empty() && !command.input_closed) {
    input_path = scratch.emplace().path / "input";
    if (!write_file(input_path, command.input)) {
      ADD_FAILURE() << "the input cannot be written (error " << GetLastError() << ")";
      return finished;
    }
  }
  std::string command_line;
  for (const std::string& argument : command.arguments) {
    command_line += (command_line.empty() ? "" : " ") + command_line_word(argument);
  }
  std::wstring wide_command_line = wide(command_line);
  const std::wstring environment = command.environment.empty() ? L"" : environment_block(command.environment);
  const std::wstring directory = command.directory.wstring();

  PipeReading output{nullptr, &finished.output, command.output_kept};
  PipeReading errors{nullptr, &finished.errors};
  PROCESS_INFORMATION process{};
  {
    const std::lock_guard<std::mutex> lock(starting);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    std::vector<HANDLE> inherited;  // closed here once the program has them
    const auto keep = [&](HANDLE handle) {
      if (handle == INVALID_HANDLE_VALUE) handle = nullptr;
      if (handle != nullptr) inherited.push_back(handle);
      return handle;
    };
    const auto pipe = [&](PipeReading& reading) {
      HANDLE write_end = nullptr;
      if (!CreatePipe(&reading.pipe, &write_end, &inheritable, 65536)) return keep(nullptr);
      SetHandleInformation(reading.pipe, HANDLE_FLAG_INHERIT, 0);
      return keep(write_end);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    bool ready = true;
    if (!input_path.empty()) {
      startup.hStdInput = keep(CreateFileW(input_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      ready = startup.hStdInput != nullptr;
    }
    const bool output_in_pipe = command.output_file.empty() && !command.output_closed;
    const HANDLE output_pipe = output_in_pipe || command.errors_with_output ? pipe(output) : nullptr;
    startup.hStdError = command.errors_with_output ? output_pipe : pipe(errors);
    ready = ready && startup.hStdError != nullptr;
    if (output_in_pipe) {
      startup.hStdOutput = output_pipe;
      ready = ready && output_pipe != nullptr;
    } else if (!command.output_file.empty()) {
      startup.hStdOutput =
          keep(CreateFileW(wide(command.output_file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
      ready = ready && startup.hStdOutput != nullptr;
    }
    // A reader that keeps nothing has gone before the program starts.
    if (command.output_kept == 0) output.close();
    if (!ready) {
      ADD_FAILURE() << "the standard handles of " << command.arguments[0] << " cannot be made (error "
                    << GetLastError() << ")";
    } else {
      // Wine under load now and then fails to start a program with an
      // internal error: that start is tried again, up to three times.
      DWORD error = 0;
      for (int attempt = 1; attempt <= 3; ++attempt) {
        if (CreateProcessW(nullptr, wide_command_line.data(), nullptr, nullptr, TRUE,
                           environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                           environment.empty() ? nullptr : const_cast<wchar_t*>(environment.data()),
                           directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
          break;
        }
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR) break;
        std::fprintf(stderr, "%s not started (internal error, try %d)\n", command.arguments[0].c_str(), attempt);
        Sleep(100);
      }
      if (process.hProcess == nullptr) {
        ADD_FAILURE() << command.arguments[0] << " cannot be started (error " << error << ")";
      }
    }
    for (HANDLE handle : inherited) CloseHandle(handle);
  }
  if (process.hProcess == nullptr) {
    output.close();
    errors.close();
    return finished;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(command.seconds);
  bool ended = false, killed = false;
  for (;;) {
    const bool output_read = output.read_some();
    const bool errors_read = errors.read_some();
    if (output_read || errors_read) continue;
    if (ended) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
      killed = true;
      break;
    }
    // The program's end is seen at once; what it writes meanwhile, within
    // a few milliseconds.
    ended = WaitForSingleObject(process.hProcess, static_cast<DWORD>(std::min<long long>(left, 5))) == WAIT_OBJECT_0;
  }
  output.close();
  errors.close();
  DWORD code = 0;
  if (killed) {
    ADD_FAILURE() << "killed after " << command.seconds << " s: " << command.arguments[0];
  } else if (GetExitCodeProcess(process.hProcess, &code)) {
    finished.exit_status = static_cast<int>(code);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return finished;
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
  read.bitmap = bitmap_of_grey(width, height, grey);
  return read;
}

}  // namespace testing_support
