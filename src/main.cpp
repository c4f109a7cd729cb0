// Program entry: reads the command line and the settings of the environment,
// then picks the display device and runs the menu, or designs a batch file.
//
// Exit status: 0 at a normal end (and after --help or --version, and when a
// batch's tables are written), 1 after the arithmetic fault stop, 2 when the
// program cannot start (a command line it does not take, a sketch directory
// that cannot be written, a terminal that cannot be driven, a batch file that
// cannot be read or is malformed, a table directory that cannot be made), 3
// when the screen log, the help, the version, a sketch file or a table cannot
// be written or the answers cannot be read. The signals that end it are
// given back to the shell as they came (the terminal restored first).
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/canvas_image.h"
#include "devices/cp437.h"
#include "devices/device_io.h"
#include "devices/headless_log.h"
#if FUNDACOES_MEMO
#include "devices/memo_pdf.h"
#endif
#include "devices/platform.h"
#include "devices/png_image.h"
#include "devices/settings.h"
#include "devices/sketch_files.h"
#include "files/file_errors.h"
#include "numeric/numeric.h"
#include "numeric/x87_precision.h"
#include "program/batch.h"
#include "program/design_pages.h"
#include "program/menu.h"

namespace {

constexpr int kCannotStartStatus = 2;
constexpr int kStreamFailureStatus = 3;

constexpr char kUsage[] =
    "uso: fundacoes [--sketches DIR] [--memorial PDF [--obra TEXTO] [--responsavel TEXTO]]\n"
    "     fundacoes --batch ARQUIVO --out DIR [--sketches DIR]\n"
    "               [--memorial PDF [--obra TEXTO] [--responsavel TEXTO]]\n"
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
    "  --memorial PDF  grava o memorial de calculo em PDF: uma pagina A4 por\n"
    "                  projeto (as respostas, o relatorio, o esboco e as\n"
    "                  verificacoes, as nao atendidas em vermelho); com --batch,\n"
    "                  uma pagina por linha do arquivo; a primeira pagina resume\n"
    "                  todos os elementos e suas verificacoes\n"
    "  --obra TEXTO    a obra, no cabecalho de cada pagina do memorial e no seu\n"
    "                  titulo (com --batch, sem ela, o nome do arquivo)\n"
    "  --responsavel TEXTO\n"
    "                  o responsavel, no cabecalho de cada pagina do memorial e\n"
    "                  como seu autor\n"
    "  --help          mostra esta ajuda e termina\n"
    "  --version       mostra a versao e termina\n"
    "\n"
    "FUNDACOES_GRAPHICS=braille, sixel ou kitty escolhe como o terminal mostra os\n"
    "esbocos; sem ela o programa pergunta ao terminal se mostra imagens.\n"
    "\n"
    "Num modulo, F10 abandona o projeto e volta ao menu.\n"
    "\n"
    "Saida: 0 fim normal, 1 erro aritmetico, 2 quando o programa nao pode comecar\n"
    "(argumentos, DIR ou terminal que nao servem, ARQUIVO que nao pode ser lido ou\n"
    "mal formado, PDF que nao pode ser gravado), 3 quando as telas, um esboco, uma\n"
    "tabela ou o memorial nao podem ser gravados ou as respostas nao podem ser lidas.\n";

// What the command line asks for.
struct Options {
  enum class Action { run, help, version } action = Action::run;
  std::optional<std::string> sketches;
  std::optional<std::string> batch;     // the batch file, "-" for standard input
  std::optional<std::string> out;       // the directory of the batch tables
  std::optional<std::string> memorial;  // the calculation memo, a PDF file
  std::optional<std::string> obra;         // the work the memo is for, UTF-8
  std::optional<std::string> responsavel;  // the engineer in charge, UTF-8
};

// The options that take a value, as "--name VALUE" or "--name=VALUE", and
// what a missing one says.
struct ValueOption {
  std::string_view name;
  std::optional<std::string> Options::*value;
  const char* missing;
};
constexpr ValueOption kValueOptions[] = {
    {"--sketches", &Options::sketches, "--sketches precisa de um diretorio"},
    {"--batch", &Options::batch, "--batch precisa de um arquivo"},
    {"--out", &Options::out, "--out precisa de um diretorio"},
    {"--memorial", &Options::memorial, "--memorial precisa de um arquivo"},
    {"--obra", &Options::obra, "--obra precisa de um texto"},
    {"--responsavel", &Options::responsavel, "--responsavel precisa de um texto"},
};

// The options, or the reason the command line cannot be taken.
struct Parsed {
  Options options;
  std::string error;
};

// An empty value ("--sketches=", "--out ''") is no value.
Parsed parse_arguments(int argc, char** argv) {
  Parsed parsed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      parsed.options.action = Options::Action::help;
      continue;
    }
    if (argument == "--version") {
      if (parsed.options.action == Options::Action::run) parsed.options.action = Options::Action::version;
      continue;
    }
    const ValueOption* option = nullptr;
    std::string_view value;
    for (const ValueOption& o : kValueOptions) {
      if (argument == o.name) {
        option = &o;
        if (i + 1 < argc) value = argv[++i];
      } else if (argument.starts_with(o.name) && argument.substr(o.name.size()).starts_with("=")) {
        option = &o;
        value = argument.substr(o.name.size() + 1);
      }
      if (option != nullptr) break;
    }
    if (option == nullptr) return {{}, "argumento desconhecido: " + std::string(argument)};
    if (value.empty()) return {{}, option->missing};
    parsed.options.*(option->value) = std::string(value);
  }
  if (parsed.options.action == Options::Action::run) {
    if (parsed.options.batch && !parsed.options.out) return {{}, "--batch precisa de --out DIR"};
    if (parsed.options.out && !parsed.options.batch) return {{}, "--out so vale com --batch"};
    if (parsed.options.obra && !parsed.options.memorial) return {{}, "--obra so vale com --memorial"};
    if (parsed.options.responsavel && !parsed.options.memorial) return {{}, "--responsavel so vale com --memorial"};
  }
  return parsed;
}

// The batch's sketches in the size and form of the sketch files.
std::string sketch_png(const console::Screen& screen) {
  return devices::png_image(devices::canvas_image(screen, devices::SketchFiles::kWidth, devices::SketchFiles::kHeight));
}

constexpr program::BatchDevices kBatchDevices{devices::keys_typed_by,       devices::utf8_of,
                                              devices::unaccented_of,       devices::utf8_of_windows_1252,
                                              sketch_png,                   devices::standard_error_interactive};

#if FUNDACOES_MEMO
// What heads the memo's sheets: the work and the engineer as given, a batch
// without the work named by its file's name, and the date of the run.
devices::MemoHeading memo_heading(const Options& options) {
  devices::MemoHeading heading;
  if (options.obra) {
    heading.obra = *options.obra;
  } else if (options.batch && *options.batch != "-") {
    heading.obra = std::filesystem::path(*options.batch).filename().string();
  }
  if (options.responsavel) heading.responsavel = *options.responsavel;
  const std::time_t now = std::time(nullptr);
  char date[16];
  std::strftime(date, sizeof date, "%d/%m/%Y", std::localtime(&now));
  heading.date = date;
  return heading;
}
#endif

// The batch, with its memo where asked for: a page for every row of the
// file, streamed, the file complete once the batch is.
int run_batch(const Options& options) {
  if (!options.memorial) return program::run_batch(*options.batch, *options.out, options.sketches, kBatchDevices);
#if FUNDACOES_MEMO
  devices::Memo memo(*options.memorial, devices::Memo::Writing::streaming, memo_heading(options));
  const program::DesignPages pages = [&](const console::DesignPage& page) { memo.add_page(page); };
  const int status = program::run_batch(*options.batch, *options.out, options.sketches, kBatchDevices, &pages);
  if (status == 0) memo.finish();
  return status;
#else
  return kCannotStartStatus;  // refused before anything runs
#endif
}

int run_menu_on(console::Display& device, const Options& options) {
  std::optional<devices::SketchFiles> saving;
  if (options.sketches) saving.emplace(device, *options.sketches);
  console::Console program_console(saving ? static_cast<console::Display&>(*saving) : device);
  if (!options.memorial) return program::run_menu(program_console);
#if FUNDACOES_MEMO
  // A page for each design as its sketch is left; the file is a whole memo
  // after each, so a run cut short keeps the designs before.
  devices::Memo memo(*options.memorial, devices::Memo::Writing::after_every_page, memo_heading(options));
  program::PageLog pages([&](const console::DesignPage& page) { memo.add_page(page); });
  return program::run_menu(program_console, &pages);
#else
  return kCannotStartStatus;  // refused before anything runs
#endif
}

int run(const Options& options, const devices::DeviceSettings& settings) {
  // Interactive in a terminal; the headless screen log when scripted.
  if (devices::standard_streams_interactive()) {
    std::unique_ptr<console::Display> terminal;
    try {
      terminal = devices::open_interactive_device(settings);
    } catch (const devices::TerminalUnusable& unusable) {
      std::fprintf(stderr, "%s\n", unusable.message.c_str());
      return kCannotStartStatus;
    }
    return run_menu_on(*terminal, options);
  }
  devices::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
  return run_menu_on(device, options);
}

// Writes the text --help or --version asks for. One that cannot be written
// is an output error, said on standard error as the screen log's are
// (nothing for a reader that has gone).
int write_answer(std::string_view text, const char* what) {
  const int error = devices::write_all(STDOUT_FILENO, text.data(), text.size());
  if (error == 0) return 0;
  if (error != EPIPE) {
    std::fprintf(stderr, "fundacoes: nao foi possivel escrever %s na saida padrao (%s)\n", what,
                 files::reason_of(error).c_str());
  }
  return kStreamFailureStatus;
}

}  // namespace

int main(int argc, char** argv) {
  num::use_extended_precision();
  devices::prepare_standard_streams();
  const Parsed parsed = parse_arguments(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fundacoes: %s\n%sajuda: fundacoes --help\n", parsed.error.c_str(), kUsage);
    return kCannotStartStatus;
  }
  const Options& options = parsed.options;
  const devices::DeviceSettings settings =
      devices::device_settings([](const char* name) -> const char* { return std::getenv(name); });
  if (options.action == Options::Action::help) return write_answer(std::string(kUsage) + kHelp, "a ajuda");
  if (options.action == Options::Action::version) {
    return write_answer(std::string("fundacoes " FUNDACOES_VERSION "\naritmetica: ") + num::arithmetic_name() + "\n",
                        "a versao");
  }
  if (options.sketches && !options.batch) {
    const std::string why = devices::SketchFiles::check_directory(*options.sketches);
    if (!why.empty()) {
      std::fprintf(stderr, "fundacoes: o diretorio de esbocos %s nao pode ser gravado (%s)\n",
                   options.sketches->c_str(), why.c_str());
      return kCannotStartStatus;
    }
  }
  if (options.memorial) {
#if FUNDACOES_MEMO
    const std::string why = devices::Memo::check_file(*options.memorial);
    if (!why.empty()) {
      std::fprintf(stderr, "fundacoes: o memorial %s nao pode ser gravado (%s)\n", options.memorial->c_str(),
                   why.c_str());
      return kCannotStartStatus;
    }
#else
    std::fputs("fundacoes: esta versao nao grava o memorial em PDF (foi construida sem a biblioteca cairo)\n",
               stderr);
    return kCannotStartStatus;
#endif
  }

  try {
    if (options.batch) return run_batch(options);
    return run(options, settings);
  } catch (const devices::StreamFailure& failure) {
    if (!failure.message.empty()) std::fprintf(stderr, "%s\n", failure.message.c_str());
    return kStreamFailureStatus;
  } catch (const devices::SketchFileFailure& failure) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
    return kStreamFailureStatus;
#if FUNDACOES_MEMO
  } catch (const devices::MemoFailure& failure) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
    return kStreamFailureStatus;
#endif
  }
}
