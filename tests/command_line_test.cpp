// The command line: --sketches DIR, --help, --version and the usage errors
// (the batch's own tests are in batch_test.cpp), and the settings of the
// environment.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "devices/canvas_image.h"
#include "devices/settings.h"
#include "dialogue_runs.h"
#include "numeric/numeric.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::names_in;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::ScratchDirectory;
using testing_support::sketch_screens;

namespace {

// kTwoDesigns below is built from this reference while the namespace's constants are set up.
// Within one file they are set up in the order they are written, so this one has to stay above it.
// The lookup gives a pointer that is dereferenced unchecked, so the name must be one the program
// has.
const program::Module& kKep2 = *program::module_named("KEP2");

// Two designs: the two-pile cap B1, whose sketch wait also reads an Enter and
// two letters before its space, and a three-pile cap; then the end.
const std::string kTwoDesigns = testing_support::keys_to_last_answer(kKep2) + " \nxy \n" +
                                testing_support::keys_of_design(*program::module_named("KEP3"));

// Plays the same keys with and without the option, then takes the expected screens from
// sketch_screens and compares each saved PNG with the canvas image of its screen. The order
// matters as well as the pictures: the first file must hold the first sketch.
TEST(Sketches, EachSketchIsSavedAsItStandsAtItsWaitWithTheLogUnchanged) {
  ScratchDirectory scratch;
  const auto run = run_program(kTwoDesigns, {"--sketches", scratch.path.string()});
  EXPECT_EQ(run.exit_status, 0);
  // The run without the option is the reference, so saving sketches may add nothing to standard
  // output and change nothing in it.
  EXPECT_EQ(run.output, run_program(kTwoDesigns).output);

  const auto screens = sketch_screens(kTwoDesigns);
  // These two checks stop the test instead of letting it go on, because the loop below uses one
  // index for both the screens and the file names. A missing file would otherwise be read past the
  // end of the list.
  ASSERT_EQ(screens.size(), 2u);
  ASSERT_EQ(names_in(scratch.path), (std::vector<std::string>{"sketch-001.png", "sketch-002.png"}));
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const auto png = testing_support::png_read(read_file(scratch.path / names_in(scratch.path)[i]));
    // A PNG that could not be read has no size or picture worth comparing, so the test stops here
    // and shows the index.
    ASSERT_EQ(png.error, "") << i;
    EXPECT_EQ(png.bit_depth, 1);
    EXPECT_EQ(png.colour_type, testing_support::kPngGreyscale);
    EXPECT_EQ(png.bitmap.width, 640);
    EXPECT_EQ(png.bitmap.height, 480);
    // The bitmaps are compared inside EXPECT_TRUE so that a failure gives the sketch's number and
    // not the contents of two pictures. The number counts from 1 like the file names: index 0 is
    // sketch-001.png.
    EXPECT_TRUE(png.bitmap == devices::canvas_image(screens[i], 640, 480)) << "sketch " << i + 1;
  }
}

// Both inputs write to the same scratch directory, which must still be empty after each, so a file
// left by the first would fail the second too. Input that ends at a wait is still a normal end,
// with status 0.
TEST(Sketches, TextScreensAreNotSaved) {
  ScratchDirectory scratch;
  // The five-pile advice, and a design whose report wait gets the end of the input.
  for (const std::string& input :
       {testing_support::keys_to_last_answer(*program::module_named("KEP5")) + " \n" + program::end_keys(),
        testing_support::keys_to_last_answer(kKep2)}) {
    EXPECT_EQ(run_program(input, {"--sketches=" + scratch.path.string()}).exit_status, 0) << input;
    EXPECT_TRUE(names_in(scratch.path).empty()) << input;
  }
}

// Only the last level of the path is missing here. A path whose parent is missing as well is
// refused, as the sem/pai case of the next test shows.
TEST(Sketches, AMissingDirectoryIsMade) {
  ScratchDirectory scratch;
  const auto made = scratch.path / "esbocos";
  EXPECT_EQ(run_program(kTwoDesigns, {"--sketches", made.string()}).exit_status, 0);
  EXPECT_EQ(names_in(made), (std::vector<std::string>{"sketch-001.png", "sketch-002.png"}));
}

// The keys would carry the program through two whole designs, so an empty standard output together
// with status 2 shows that the directory is checked before the first screen is written.
TEST(Sketches, ADirectoryThatCannotBeWrittenIsRefusedBeforeAnythingRuns) {
  ScratchDirectory scratch;
  // The stream is a temporary, destroyed at the end of this statement. The file is therefore
  // closed, with its one byte written, before any program is started on it.
  std::ofstream(scratch.path / "arquivo") << "x";
  struct Case {
    std::string directory;
    std::string why;  // empty: the system's reason
  };
  // The three ways to fail: a directory that refuses writing, a plain file where the directory
  // should be, and a directory whose parent does not exist. The wording of the first reason is
  // left open and only the text around it is checked.
  const Case cases[] = {
      {testing_support::kUnwritableDirectory, ""},
      {(scratch.path / "arquivo").string(), "nao e um diretorio"},
      {(scratch.path / "sem/pai").string(), "arquivo nao encontrado"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const auto run = run_program(kTwoDesigns, {"--sketches=" + c.directory}, &errors);
    EXPECT_EQ(run.exit_status, 2) << c.directory;
    EXPECT_EQ(run.output, "") << c.directory;
    const std::string said = "fundacoes: o diretorio de esbocos " + c.directory + " nao pode ser gravado (";
    // The message must be exactly one line: the first line break found has to be the last
    // character, so a second line or a break inside the reason fails.
    EXPECT_TRUE(errors.starts_with(said) && errors.ends_with(")\n") && errors.find('\n') == errors.size() - 1)
        << errors;
    if (!c.why.empty()) {
      EXPECT_EQ(errors, said + c.why + ")\n");
    }
  }
}

// A directory that already has the second sketch's name lets the first sketch through and blocks
// the second. The failure comes in the middle of a run, so the status is 3 and not the 2 of a
// refused command line.
TEST(Sketches, ASketchFileThatCannotBeWrittenStopsTheProgram) {
  ScratchDirectory scratch;
  std::filesystem::create_directory(scratch.path / "sketch-002.png");
  std::string errors;
  const auto run = run_program(kTwoDesigns, {"--sketches", scratch.path.string()}, &errors);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(errors, "fundacoes: o esboco " + (scratch.path / "sketch-002.png").string() +
                        " nao pode ser gravado (e uma pasta)\n");
  // The sketch saved before the failure must remain a whole, readable PNG.
  EXPECT_EQ(testing_support::png_read(read_file(scratch.path / "sketch-001.png")).error, "");
}

// The help must begin with this text and every usage error must repeat it in full, so a new option
// in the program's usage has to be added here letter for letter.
const char kUsage[] =
    "uso: fundacoes [--sketches DIR] [--memorial PDF [--obra TEXTO] [--responsavel TEXTO]]\n"
    "     fundacoes --batch ARQUIVO --out DIR [--sketches DIR]\n"
    "               [--memorial PDF [--obra TEXTO] [--responsavel TEXTO]]\n"
    "     fundacoes --help | --version\n";

TEST(CommandLine, HelpAndVersionAnswerWithoutRunning) {
  std::string errors;
  auto run = run_program(program::end_keys(), {"--help"}, &errors);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output.starts_with(kUsage)) << run.output;
  for (const char* part :
       {"--sketches DIR", "--batch ARQUIVO", "--out DIR", "--obra TEXTO", "--responsavel TEXTO", "--help", "--version", "FUNDACOES_GRAPHICS", "Saida: 0"}) {
    EXPECT_NE(run.output.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(errors, "");
  run = run_program(program::end_keys(), {"--version"}, &errors);
  EXPECT_EQ(run.exit_status, 0);
  // The version macro stands between two literals and is joined to them by the compiler, so it has
  // to be defined as a quoted string. The output is compared whole, which leaves no room for a
  // screen after it.
  EXPECT_EQ(run.output, "fundacoes " FUNDACOES_VERSION "\naritmetica: " + std::string(num::arithmetic_name()) + "\n");
  EXPECT_EQ(errors, "");
}

// The help or the version that cannot be written is an output error: status
// 3, with a line on standard error saying why, but for a reader that has
// gone, as with the screen log.
TEST(CommandLine, HelpAndVersionThatCannotBeWrittenEndWithStatusThree) {
  struct Case {
    const char* argument;
    std::string output_file;  // empty: standard output closed
    std::string errors;
  };
  const std::string cannot = "fundacoes: nao foi possivel escrever ";
  std::vector<Case> cases = {
      {"--help", "", cannot + "a ajuda na saida padrao (descritor de arquivo invalido)\n"},
  };
  // Where the system offers no device that is full, its name is empty and only the closed output
  // is tested.
  if (!testing_support::kFullDevice.empty()) {
    for (const char* what : {"--help", "--version"}) {
      // Only the noun differs between the two messages. Making one side of the comparison a
      // std::string compares the texts; two plain literals would be compared by address.
      cases.push_back({what, testing_support::kFullDevice,
                       cannot + (what == std::string("--help") ? "a ajuda" : "a versao") +
                           " na saida padrao (disco cheio)\n"});
    }
  }
  // A sanitizer report ends the program with this status, so a memory error is not taken for the
  // expected 3 as long as the two numbers differ.
  const std::string exit_status = std::to_string(testing_support::kSanitizerExitStatus);
  const auto command_of = [&](const char* argument) {
    testing_support::Command command;
    command.arguments = {FUNDACOES_BINARY, argument};
    command.environment = {"ASAN_OPTIONS=exitcode=" + exit_status, "UBSAN_OPTIONS=exitcode=" + exit_status};
    return command;
  };
  for (const Case& c : cases) {
    testing_support::Command command = command_of(c.argument);
    if (!c.output_file.empty()) {
      command.output_file = c.output_file;
    } else {
      command.output_closed = true;
    }
    const auto run = testing_support::run_command(command);
    EXPECT_EQ(run.exit_status, 3) << c.argument;
    EXPECT_EQ(run.errors, c.errors) << c.argument;
  }

  // A pipe whose reader has gone before anything is written: quietly.
  testing_support::Command command = command_of("--help");
  command.output_kept = 0;
  const auto run = testing_support::run_command(command);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.errors, "");
}

// Some cases hold more than one argument to fix which fault is named. With --version before a bare
// --sketches the version is not printed, so the whole line is read before anything is answered;
// with --batch=quadro.csv and --outros the unknown argument is named ahead of the missing --out.
TEST(CommandLine, AnythingElseIsAUsageErrorWithStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Names are matched whole: --outros begins with --out and --memorials with --memorial, yet both
  // are unknown.
  const Case cases[] = {
      {{"--bogus"}, "argumento desconhecido: --bogus"},
      {{"-x"}, "argumento desconhecido: -x"},
      {{"respostas.txt"}, "argumento desconhecido: respostas.txt"},
      {{"--help=1"}, "argumento desconhecido: --help=1"},
      {{"--sketches"}, "--sketches precisa de um diretorio"},
      {{"--version", "--sketches"}, "--sketches precisa de um diretorio"},
      {{"--batch"}, "--batch precisa de um arquivo"},
      {{"--batch", "quadro.csv", "--out"}, "--out precisa de um diretorio"},
      {{"--batch", "quadro.csv"}, "--batch precisa de --out DIR"},
      {{"--out", "tabelas"}, "--out so vale com --batch"},
      {{"--batch=quadro.csv", "--outros"}, "argumento desconhecido: --outros"},
      // An argument as it was given, blanks, quotes and backslashes and all.
      {{"duas palavras"}, "argumento desconhecido: duas palavras"},
      {{"\"entre aspas\" \\\"x\\ \\"}, "argumento desconhecido: \"entre aspas\" \\\"x\\ \\"},
      // An empty value is none.
      {{"--sketches="}, "--sketches precisa de um diretorio"},
      {{"--sketches", ""}, "--sketches precisa de um diretorio"},
      {{"--batch=", "--out=tabelas"}, "--batch precisa de um arquivo"},
      {{"--batch", "", "--out=tabelas"}, "--batch precisa de um arquivo"},
      {{"--batch=quadro.csv", "--out="}, "--out precisa de um diretorio"},
      {{"--batch=quadro.csv", "--out", ""}, "--out precisa de um diretorio"},
      {{"--memorial"}, "--memorial precisa de um arquivo"},
      {{"--memorial="}, "--memorial precisa de um arquivo"},
      {{"--memorials=x.pdf"}, "argumento desconhecido: --memorials=x.pdf"},
      // The memo's identification needs the memo, and a text.
      {{"--obra", "Edificio Cedro"}, "--obra so vale com --memorial"},
      {{"--batch=quadro.csv", "--out=t", "--responsavel=Ana"}, "--responsavel so vale com --memorial"},
      {{"--memorial=m.pdf", "--obra"}, "--obra precisa de um texto"},
      {{"--memorial=m.pdf", "--responsavel="}, "--responsavel precisa de um texto"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const auto run = run_program(program::end_keys(), c.arguments, &errors);
    EXPECT_EQ(run.exit_status, 2) << c.error;
    EXPECT_EQ(run.output, "") << c.error;
    EXPECT_EQ(errors, "fundacoes: " + c.error + "\n" + kUsage + "ajuda: fundacoes --help\n");
  }
}

// A setting is its exact value; any other value, an empty one or none leaves
// the device to choose.
TEST(Settings, EachVariableIsReadByItsExactValues) {
  using Graphics = devices::DeviceSettings::Graphics;
  using Writing = devices::DeviceSettings::ConsoleWriting;
  struct Case {
    std::map<std::string, std::string> environment;
    Graphics graphics;
    Writing writing;
  };
  // Besides the accepted values, the cases try another letter case, a trailing blank, an empty
  // value and each variable holding a value that belongs to the other. The last case sets both,
  // and neither changes the other's result.
  const Case cases[] = {
      {{}, Graphics::ask_the_terminal, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "braille"}}, Graphics::braille, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "sixel"}}, Graphics::sixel, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "kitty"}}, Graphics::kitty, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "Sixel"}}, Graphics::ask_the_terminal, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "kitty "}}, Graphics::ask_the_terminal, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", ""}}, Graphics::ask_the_terminal, Writing::as_the_console_takes},
      {{{"FUNDACOES_CONSOLE", "classic"}}, Graphics::ask_the_terminal, Writing::classic},
      {{{"FUNDACOES_CONSOLE", "vt"}}, Graphics::ask_the_terminal, Writing::escape_sequences},
      {{{"FUNDACOES_CONSOLE", "VT"}}, Graphics::ask_the_terminal, Writing::as_the_console_takes},
      {{{"FUNDACOES_CONSOLE", "kitty"}}, Graphics::ask_the_terminal, Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "vt"}, {"FUNDACOES_CONSOLE", "braille"}}, Graphics::ask_the_terminal,
       Writing::as_the_console_takes},
      {{{"FUNDACOES_GRAPHICS", "sixel"}, {"FUNDACOES_CONSOLE", "classic"}}, Graphics::sixel, Writing::classic},
  };
  for (const Case& c : cases) {
    // The quotes make an empty value or a trailing blank visible in a failure message, as in
    // FUNDACOES_GRAPHICS="kitty ".
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=\"" + value + "\" ";
    // The lookup answers as getenv does, with a null pointer for a variable that is not set, so
    // the cases do not depend on the environment the tests run in. An empty value gives a pointer
    // to an empty text, which is a different input from null. The pointers lead into the case's
    // own map, which outlives the call.
    const devices::DeviceSettings settings = devices::device_settings([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(settings.graphics, c.graphics) << shown;
    EXPECT_EQ(settings.console_writing, c.writing) << shown;
  }
}

}  // namespace
