// Program entry: reads the command line, then picks the display device and
// runs the menu, or designs a batch file.
//
// Exit status: 0 at a normal end (and after --help or --version, and when a
// batch's tables are written), 1 after the arithmetic fault stop, 2 when the
// program cannot start (a command line it does not take, a sketch directory
// that cannot be written, a terminal that cannot be driven, a batch file that
// cannot be read or is malformed, a table directory that cannot be made), 3
// when the screen log, a sketch file or a table cannot be written or the
// answers cannot be read.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/canvas_image.h"
#include "devices/cp437.h"
#include "devices/device_io.h"
#include "devices/headless_log.h"
#include "devices/png_image.h"
#include "devices/sketch_files.h"
#include "devices/terminal.h"
#include "program/batch.h"
#include "program/menu.h"

namespace {

constexpr int kCannotStartStatus = 2;
constexpr int kStreamFailureStatus = 3;

constexpr char kUsage[] =
    "uso: fundacoes [--sketches DIR]\n"
    "     fundacoes --batch ARQUIVO --out DIR [--sketches DIR]\n"
    "     fundacoes --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Projeto de fundacoes de concreto armado: blocos sobre estacas e sapatas.\n"
    "Num terminal o programa e interativo. Com a entrada ou a saida redirecionada,\n"
    "le as respostas da entrada padrao e escreve as telas na saida padrao\n"
    "(o registro de telas sem terminal).\n"
    "\n"
    "  --sketches DIR  grava cada esboco, como esta quando o programa espera a\n"
    "                  barra de espaco, em DIR/sketch-001.png, sketch-002.png, ...\n"
    "                  (640 x 480, duas cores); DIR e criado se nao existir; com\n"
    "                  --batch, o de cada projeto em DIR/<codigo>-<nome>.png\n"
    "  --batch ARQUIVO projeta cada linha do arquivo CSV (- para a entrada padrao;\n"
    "                  separado por virgulas, ou por ponto e virgula com virgula\n"
    "                  decimal; UTF-8 ou Windows-1252) pelo seu modulo e grava uma\n"
    "                  tabela por modulo usado (KEP2.csv, ..., TIVOS.csv) e o\n"
    "                  resumo de todas as linhas (resumo.csv) no diretorio de --out,\n"
    "                  que e criado se nao existir; nada e perguntado nem mostrado\n"
    "  --out DIR       o diretorio das tabelas de --batch\n"
    "  --help          mostra esta ajuda e termina\n"
    "  --version       mostra a versao e termina\n"
    "\n"
    "FUNDACOES_GRAPHICS=braille, sixel ou kitty escolhe como o terminal mostra os\n"
    "esbocos; sem ela o programa pergunta ao terminal se mostra imagens.\n"
    "\n"
    "Saida: 0 fim normal, 1 erro aritmetico, 2 quando o programa nao pode comecar\n"
    "(argumentos, DIR ou terminal que nao servem, ARQUIVO que nao pode ser lido ou\n"
    "mal formado), 3 quando as telas, um esboco ou uma tabela nao podem ser\n"
    "gravados ou as respostas nao podem ser lidas.\n";

// What the command line asks for.
struct Options {
  enum class Action { run, help, version } action = Action::run;
  std::optional<std::string> sketches;
  std::optional<std::string> batch;  // the batch file, "-" for standard input
  std::optional<std::string> out;    // the directory of the batch tables
};

// The options, or the reason the command line cannot be taken.
struct Parsed {
  Options options;
  std::string error;
};

Parsed parse_arguments(int argc, char** argv) {
  Parsed parsed;
  constexpr std::string_view kSketchesEquals = "--sketches=";
  constexpr std::string_view kBatchEquals = "--batch=";
  constexpr std::string_view kOutEquals = "--out=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      parsed.options.action = Options::Action::help;
    } else if (argument == "--version") {
      if (parsed.options.action == Options::Action::run) parsed.options.action = Options::Action::version;
    } else if (argument == "--sketches") {
      if (i + 1 == argc) return {{}, "--sketches precisa de um diretorio"};
      parsed.options.sketches = argv[++i];
    } else if (argument.starts_with(kSketchesEquals)) {
      parsed.options.sketches = std::string(argument.substr(kSketchesEquals.size()));
    } else if (argument == "--batch") {
      if (i + 1 == argc) return {{}, "--batch precisa de um arquivo"};
      parsed.options.batch = argv[++i];
    } else if (argument.starts_with(kBatchEquals)) {
      parsed.options.batch = std::string(argument.substr(kBatchEquals.size()));
    } else if (argument == "--out") {
      if (i + 1 == argc) return {{}, "--out precisa de um diretorio"};
      parsed.options.out = argv[++i];
    } else if (argument.starts_with(kOutEquals)) {
      parsed.options.out = std::string(argument.substr(kOutEquals.size()));
    } else {
      return {{}, "argumento desconhecido: " + std::string(argument)};
    }
  }
  if (parsed.options.action == Options::Action::run) {
    if (parsed.options.batch && !parsed.options.out) return {{}, "--batch precisa de --out DIR"};
    if (parsed.options.out && !parsed.options.batch) return {{}, "--out so vale com --batch"};
  }
  return parsed;
}

// The batch's sketches in the size and form of the sketch files.
std::string sketch_png(const console::Screen& screen) {
  return devices::png_image(devices::canvas_image(screen, devices::SketchFiles::kWidth, devices::SketchFiles::kHeight));
}

constexpr program::BatchDevices kBatchDevices{devices::keys_typed_by, devices::utf8_of,
                                              devices::utf8_of_windows_1252, sketch_png};

int run_on(console::Display& device, const std::optional<std::string>& sketches) {
  std::optional<devices::SketchFiles> saving;
  if (sketches) saving.emplace(device, *sketches);
  console::Console program_console(saving ? static_cast<console::Display&>(*saving) : device);
  return program::run_menu(program_console);
}

int run(const Options& options) {
  // Interactive in a terminal; the headless screen log when scripted.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    std::unique_ptr<devices::Terminal> terminal;
    try {
      terminal = devices::Terminal::open();
    } catch (const devices::TerminalUnusable& unusable) {
      std::fprintf(stderr, "%s\n", unusable.message.c_str());
      return kCannotStartStatus;
    }
    return run_on(*terminal, options.sketches);
  }
  devices::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
  return run_on(device, options.sketches);
}

// A standard stream the program was started without is held open on
// /dev/null the wrong way round, so that using it fails as a closed stream
// does, and no file the program opens can take its place.
void hold_closed_standard_streams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held != -1 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  hold_closed_standard_streams();
  const Parsed parsed = parse_arguments(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fundacoes: %s\n%sajuda: fundacoes --help\n", parsed.error.c_str(), kUsage);
    return kCannotStartStatus;
  }
  const Options& options = parsed.options;
  if (options.action == Options::Action::help) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return std::fflush(stdout) == 0 ? 0 : kCannotStartStatus;
  }
  if (options.action == Options::Action::version) {
    std::puts("fundacoes " FUNDACOES_VERSION);
    return std::fflush(stdout) == 0 ? 0 : kCannotStartStatus;
  }
  if (options.sketches && !options.batch) {
    const std::string why = devices::SketchFiles::check_directory(*options.sketches);
    if (!why.empty()) {
      std::fprintf(stderr, "fundacoes: o diretorio de esbocos %s nao pode ser gravado (%s)\n",
                   options.sketches->c_str(), why.c_str());
      return kCannotStartStatus;
    }
  }

  std::signal(SIGPIPE, SIG_IGN);  // a reader that has gone is seen as a failed write
  if (options.batch) return program::run_batch(*options.batch, *options.out, options.sketches, kBatchDevices);
  try {
    return run(options);
  } catch (const devices::StreamFailure& failure) {
    if (!failure.message.empty()) std::fprintf(stderr, "%s\n", failure.message.c_str());
    return kStreamFailureStatus;
  } catch (const devices::SketchFileFailure& failure) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
    return kStreamFailureStatus;
  }
}
