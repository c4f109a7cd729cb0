// The calculation memo of a run from the menu, end to end: a page for each
// design completed, added as its sketch is left, the report as its screen
// prints it, the failing checks in red; a run that ends early leaves a memo
// of the designs before; a memo that cannot be written stops the program
// before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pdf_reading.h"
#include "program/design_pages.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::has_line;
using testing_support::lines_of;
using testing_support::page_count_of;
using testing_support::run_program;
using testing_support::ScratchDirectory;
using testing_support::screens_of;
using testing_support::sheet_text;

namespace {

constexpr char kB1[] = "1\nB1\n150\n50\na\n50\n20,40\np\n \n ";
constexpr char kStrip[] = "7\n150\n50\na\nS1\n20\n15\n20\n ";
constexpr double kA4Width = 595.2756;
constexpr double kA4Height = 841.8898;

TEST(Memorial, APageForEachDesignWithItsReportAsTheScreenPrintsIt) {
  ScratchDirectory scratch;
  const std::string pdf = (scratch.path / "memorial.pdf").string();
  const auto run = run_program(std::string(kB1) + kStrip + "10\n", {"--memorial", pdf});
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(page_count_of(pdf), 3);  // the summary, then a page for each design
  EXPECT_EQ(run.output, run_program(std::string(kB1) + kStrip + "10\n").output);  // the log as without the memo

  // The report screen of the two-pile cap: every line on its page.
  const auto screens = screens_of(run.output);
  const auto report = std::find_if(screens.begin(), screens.end(), [](const std::string& s) {
    return s.starts_with("bloco............................ B1");
  });
  ASSERT_NE(report, screens.end());
  const auto page = sheet_text(pdf, 2);
  EXPECT_TRUE(has_line(page, "KEP2 - bloco s/2 estacas"));
  EXPECT_TRUE(has_line(page, "elemento: B1"));
  for (const std::string& line : lines_of(*report)) {
    if (!line.empty()) {
      EXPECT_TRUE(has_line(page, line)) << line;
    }
  }
  // The design's own checks, one row each; the values not below zero as one.
  for (const char* line : {
           "grandeza                valor           referencia     util.  resultado",
           "comprimento do bloco    118 cm        \u2265 40 cm            34%  ok",
           "largura do bloco        55 cm         \u2265 20 cm            36%  ok",
           "tensao tracao no bloco  17 kg/cm2     \u2264 15 kg/cm2       113%  nao atendida",
           "puncao no bloco         11 kg/cm2     \u2264 15 kg/cm2        73%  ok",
           "estribos                1/2 c/  15 cm \u2265 \u03C6+2 = 3.27 cm    22%  ok",
           "nenhum valor calculado negativo                               ok",
           "aviso: tensao tracao no bloco: 17 excede 15"}) {
    EXPECT_TRUE(has_line(page, line)) << line;
  }
  // The answers, each as its value prints.
  const auto holds = [&](const std::string& text) {
    return std::any_of(page.begin(), page.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  for (const char* answer : {"nome = B1 ", "fck = 150 ", "P = 50 ", "b = 40"}) {
    EXPECT_TRUE(holds(answer)) << answer;
  }
  // The strip footing's results, written over its sketch, on the next.
  const auto strip = sheet_text(pdf, 3);
  EXPECT_TRUE(has_line(strip, "TIVMAR - sapata corrida p/ fundacoes diretas"));
  EXPECT_NE(std::find_if(strip.begin(), strip.end(),
                         [](const std::string& l) { return l.find("taxa solo  20  t/m2") != std::string::npos; }),
            strip.end());
}

// The memo's pages are black on white, the failing tension of B1 in red.
TEST(Memorial, TheFailingCheckIsRedOnABlackAndWhitePage) {
  ScratchDirectory scratch;
  const std::string pdf = (scratch.path / "memorial.pdf").string();
  ASSERT_EQ(run_program(std::string(kB1) + "10\n", {"--memorial", pdf}).exit_status, 0);
  const auto page = testing_support::render(pdf, 2, 50, 0, 0, kA4Width, kA4Height);
  int red = 0, dark = 0, other = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const unsigned char* p = page.at(x, y);
      if (testing_support::is_red(p)) {
        ++red;
      } else if (testing_support::is_dark(p)) {
        ++dark;
      }
      // Any colour but grey is a shade of the red (its edges on the white).
      const bool grey = p[0] == p[1] && p[1] == p[2];
      const bool reddish = p[0] > p[1] && p[0] > p[2] && std::abs(p[1] - p[2]) < 40;
      if (!grey && !reddish) ++other;
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(dark, red);
  EXPECT_EQ(other, 0);
}

// A run that ends before its last design, at the excessive-load end or with
// the answers, keeps the pages of the designs before; a design given up or
// not designed has none.
TEST(Memorial, ARunThatEndsEarlyLeavesTheDesignsBefore) {
  struct Case {
    const char* what;
    std::string keys;
    int pages;
  };
  const Case cases[] = {
      {"the excessive-load end", std::string(kB1) + "1\nB6\n150\n50\na\n500\n20,40\np\n ", 1},
      {"the answers end in a dialogue", std::string(kB1) + kStrip + "1\nB2\n150\n", 2},
      {"F10 at a sketch gives the design up", std::string(kB1) + "1\nB3\n150\n50\na\n50\n20,40\np\n \x1b[21~10\n", 1},
      {"no design", "10\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    const std::string pdf = (scratch.path / "memorial.pdf").string();
    EXPECT_EQ(run_program(c.keys, {"--memorial", pdf}).exit_status, 0);
    // The summary and the pages; a memo of no design says so on its one page.
    EXPECT_EQ(page_count_of(pdf), c.pages == 0 ? 1 : 1 + c.pages);
    if (c.pages == 0) {
      EXPECT_TRUE(has_line(sheet_text(pdf, 1), "mensagem: nenhum projeto foi concluido"));
    }
  }
}

// The memo of a batch: a page for every row of the file, in its order; each
// designed row's page holds its report as the screen of the same answers
// prints it, its sketch black on white and its checks; a row that was not
// designed says how it ended.
TEST(Memorial, TheBatchMemoHasAPageForEveryRowOfTheFile) {
  ScratchDirectory scratch;
  const std::string pdf = (scratch.path / "memorial.pdf").string();
  const std::string schedule = FUNDACOES_EXAMPLES "/quadro.csv";
  ASSERT_EQ(run_program("", {"--batch", schedule, "--out", (scratch.path / "t").string(), "--memorial", pdf}).exit_status,
            0);
  const auto rows = testing_support::csv_rows(testing_support::read_file(schedule));
  ASSERT_EQ(page_count_of(pdf), static_cast<int>(rows.size()));  // the summary's sheet first
  const auto& header = rows[0];
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto texts = [&](std::string_view column) -> std::optional<std::string> {
      for (std::size_t c = 0; c < header.size(); ++c) {
        if (header[c] == column) return rows[r][c];
      }
      return std::nullopt;
    };
    const program::Module& module = *program::module_named(rows[r][0]);
    const std::string name = *texts("nome");
    SCOPED_TRACE(name);
    const auto page = sheet_text(pdf, static_cast<int>(r) + 1);
    EXPECT_TRUE(has_line(page, std::string(module.code) + " - " + program::title_of(module)));
    EXPECT_TRUE(has_line(page, "elemento: " + name));
    if (name == "B3") {  // beyond the pile table
      EXPECT_TRUE(has_line(page, "estado: mensagem"));
      continue;
    }
    // The report screen of the same answers typed at the menu: the caps' and
    // the eccentric footing's, which the screen prints on a screen of its own.
    if (std::string_view(module.code).starts_with("KEP") || std::string_view(module.code) == "TIVOS") {
      const auto screens = screens_of(run_program(program::design_keys(module, texts) + "10\n").output);
      const auto report = std::find_if(screens.begin(), screens.end(), [](const std::string& screen) {
        return screen.find("carga....") != std::string::npos || screen.starts_with("base(b)");
      });
      ASSERT_NE(report, screens.end());
      for (const std::string& line : lines_of(*report)) {
        if (!line.empty()) {
          EXPECT_TRUE(has_line(page, line)) << line;
        }
      }
    }
  }
  // The two-pile cap B1's sketch in black, its failing tension in red.
  const auto first = testing_support::render(pdf, 2, 50, 0, 0, kA4Width, kA4Height);
  int red = 0, dark = 0;
  for (int y = 0; y < first.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      red += testing_support::is_red(first.at(x, y));
      dark += testing_support::is_dark(first.at(x, y));
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(dark, 10 * red);
}

// A schedule of decimal commas: the memo's answers are written as the
// dialogue is typed, with a decimal point, as its report prints them.
TEST(Memorial, TheAnswersOfADecimalCommaScheduleAreTypedWithPoints) {
  ScratchDirectory scratch;
  const std::string pdf = (scratch.path / "memorial.pdf").string();
  const std::string schedule = (scratch.path / "quadro.csv").string();
  std::ofstream(schedule, std::ios::binary) << "item;nome;fck;aco;tipo;P;a;b;estaca;obs\n1;B1;150;50;a;62,5;20;40;p;nota 1,5\n";
  ASSERT_EQ(run_program("", {"--batch", schedule, "--out", (scratch.path / "t").string(), "--memorial", pdf}).exit_status,
            0);
  const auto page = sheet_text(pdf, 2);  // after the summary
  EXPECT_TRUE(has_line(page, "nome = B1    fck = 150   aco = 50   tipo = a   P = 62.5   a = 20   b = 40"));
  EXPECT_TRUE(has_line(page, "carga............................ 62.5  t"));
}

// A name typed with letters the screen's code page lacks: the screen shows
// them without their accents (ã as a, ç as it is), the memo keeps the name
// as typed in its heading and answers, and its report as the screen shows it.
TEST(Memorial, ANameTypedWithAccentsIsWholeInTheMemo) {
  ScratchDirectory scratch;
  const std::string pdf = (scratch.path / "memorial.pdf").string();
  const auto run = run_program("1\nB1 Funda\xC3\xA7\xC3\xA3o\n150\n50\na\n50\n20,40\np\n \n 10\n", {"--memorial", pdf});
  ASSERT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  EXPECT_NE(std::find_if(screens.begin(), screens.end(),
                         [](const std::string& s) { return s.starts_with("bloco............................ B1 Funda\xC3\xA7" "ao\n"); }),
            screens.end());
  EXPECT_EQ(run.output.find("\xC3\xA3"), std::string::npos) << "no ã on the screen";
  const auto page = sheet_text(pdf, 2);
  EXPECT_TRUE(has_line(page, "elemento: B1 Funda\xC3\xA7\xC3\xA3o"));
  EXPECT_TRUE(has_line(page, "bloco............................ B1 Funda\xC3\xA7" "ao"));
  EXPECT_NE(std::find_if(page.begin(), page.end(),
                         [](const std::string& l) { return l.find("nome = B1 Funda\xC3\xA7\xC3\xA3o") != std::string::npos; }),
            page.end());
}

// Names with accented letters in a schedule, in UTF-8 and in Windows-1252:
// whole in the summary, the module's table and the memo's headings; the
// sketch files named in ASCII without the accents, numbered in the rows'
// order where two names meet.
TEST(Memorial, ScheduleNamesWithAccentsAreWholeAndTheirSketchNamesASCII) {
  const std::string header = "item,nome,fck,aco,tipo,P,a,b,estaca\n";
  const std::string utf8 = header +
                           "1,B1 Pilar Funda\xC3\xA7\xC3\xA3o,150,50,a,50,20,40,p\n"
                           "1,B1 Pilar Fundacao,150,50,a,80,25,60,s\n"
                           "1,\"A\xC3\xA7\xC3\xA3o \xC3\x91u, norte\",150,50,a,50,20,40,p\n";
  const std::string windows_1252 = header +
                                   "1,B1 Pilar Funda\xE7\xE3o,150,50,a,50,20,40,p\n"
                                   "1,B1 Pilar Fundacao,150,50,a,80,25,60,s\n"
                                   "1,\"A\xE7\xE3o \xD1u, norte\",150,50,a,50,20,40,p\n";
  const std::vector<std::string> names = {"B1 Pilar Funda\xC3\xA7\xC3\xA3o", "B1 Pilar Fundacao",
                                          "A\xC3\xA7\xC3\xA3o \xC3\x91u"};
  for (const std::string& schedule : {utf8, windows_1252}) {
    SCOPED_TRACE(schedule == utf8 ? "UTF-8" : "Windows-1252");
    ScratchDirectory scratch;
    const std::string pdf = (scratch.path / "memorial.pdf").string();
    std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << schedule;
    ASSERT_EQ(run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "t").string(),
                               "--sketches", (scratch.path / "s").string(), "--memorial", pdf})
                  .exit_status,
              0);
    const auto summary = testing_support::csv_rows(testing_support::read_file(scratch.path / "t" / "resumo.csv"));
    const auto table = testing_support::csv_rows(testing_support::read_file(scratch.path / "t" / "KEP2.csv"));
    ASSERT_EQ(summary.size(), 1 + names.size());
    ASSERT_EQ(table.size(), 1 + names.size());
    for (std::size_t r = 0; r < names.size(); ++r) {
      EXPECT_EQ(summary[r + 1][2], names[r]);
      EXPECT_EQ(table[r + 1][0], names[r]);
      EXPECT_TRUE(has_line(sheet_text(pdf, static_cast<int>(r) + 2), "elemento: " + names[r])) << names[r];
    }
    EXPECT_EQ(testing_support::names_in(scratch.path / "s"),
              (std::vector<std::string>{"KEP2-Acao_Nu.png", "KEP2-B1_Pilar_Fundacao-2.png", "KEP2-B1_Pilar_Fundacao.png"}));
    // The first row's sketch takes the name, the second's the number.
    std::ofstream(scratch.path / "primeira.csv", std::ios::binary) << schedule.substr(0, schedule.find("\n1,B1 Pilar Fundacao") + 1);
    ASSERT_EQ(run_program("", {"--batch", (scratch.path / "primeira.csv").string(), "--out",
                               (scratch.path / "t1").string(), "--sketches", (scratch.path / "s1").string()})
                  .exit_status,
              0);
    EXPECT_EQ(testing_support::read_file(scratch.path / "s" / "KEP2-B1_Pilar_Fundacao.png"),
              testing_support::read_file(scratch.path / "s1" / "KEP2-B1_Pilar_Fundacao.png"));
  }
}

// The memo's outline as qpdf reads it: each entry's title and sheet.
std::vector<std::pair<std::string, int>> outline_of(const std::string& pdf) {
  const std::string json = testing_support::tool_output({"qpdf", "--json=2", "--json-key=outlines", pdf});
  std::vector<std::pair<std::string, int>> entries;
  const std::string sheet_key = "\"destpageposfrom1\": ", title_key = "\"title\": \"";
  for (std::size_t at = 0; (at = json.find(sheet_key, at)) != std::string::npos;) {
    const int sheet = std::atoi(json.c_str() + at + sheet_key.size());
    const std::size_t title = json.find(title_key, at) + title_key.size();
    at = json.find('"', title);
    entries.emplace_back(json.substr(title, at - title), sheet);
  }
  return entries;
}

// Every sheet headed by the work, the engineer and the date, numbered of the
// memo's count; the PDF titled and authored by them; an outline entry for
// the summary and for each element at its page, which the summary gives
// too. Without the options a batch's memo is named by its file's name and a
// menu run's heading holds the date alone.
TEST(Memorial, EverySheetIsHeadedAndNumberedAndTheOutlineFindsEachElement) {
  ScratchDirectory scratch;
  const std::string pdf = (scratch.path / "memorial.pdf").string();
  const std::string schedule = FUNDACOES_EXAMPLES "/quadro.csv";
  const std::string obra = "Edif\xC3\xAD" "cio Cedro";
  struct Case {
    std::vector<std::string> arguments;
    std::string keys;
    std::string first_line;   // the heading's line above the date's, "" for none
    std::string date_prefix;  // what the date's line holds before the date
    std::string title, author;
  };
  const std::vector<std::string> batch = {"--batch", schedule, "--out", (scratch.path / "t").string()};
  const auto with = [](std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  const Case cases[] = {
      {with(batch, {"--memorial", pdf, "--obra", obra, "--responsavel=Eng. Ana Souza"}), "",
       "obra: " + obra + "   responsavel: Eng. Ana Souza", "", "memorial de calculo - " + obra, "Eng. Ana Souza"},
      {with(batch, {"--memorial", pdf}), "", "", "obra: quadro.csv   ", "memorial de calculo - quadro.csv", ""},
      {{"--memorial", pdf}, std::string(kB1) + kStrip + "10\n", "", "", "memorial de calculo", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_EQ(run_program(c.keys, c.arguments).exit_status, 0);
    const std::string info = testing_support::tool_output({"pdfinfo", pdf});
    EXPECT_TRUE(info.starts_with("Title:           " + c.title + "\n")) << info;
    EXPECT_EQ(info.find("\nAuthor:"), c.author.empty() ? std::string::npos : info.find("\nAuthor:          " + c.author + "\n"))
        << info;
    const int count = page_count_of(pdf);
    const bool batch_run = c.keys.empty();
    for (int sheet = 1; sheet <= count; ++sheet) {
      const auto text = sheet_text(pdf, sheet);
      ASSERT_GE(text.size(), 2u);
      if (!c.first_line.empty()) {
        EXPECT_EQ(text[0], c.first_line) << "sheet " << sheet;
      }
      const std::string& date_line = c.first_line.empty() ? text[0] : text[1];
      // "data: dd/mm/aaaa", blanks, and the number at the line's end.
      const std::string number = "pagina " + std::to_string(sheet) + " de " + std::to_string(count);
      const std::size_t date_end = c.date_prefix.size() + 16;
      ASSERT_GT(date_line.size(), date_end + number.size()) << date_line;
      std::string date_digits = date_line.substr(date_end - 10, 10);
      EXPECT_TRUE(date_line.starts_with(c.date_prefix + "data: ") && date_digits[2] == '/' && date_digits[5] == '/')
          << date_line;
      date_digits.erase(5, 1).erase(2, 1);
      EXPECT_EQ(date_digits.find_first_not_of("0123456789"), std::string::npos) << date_line;
      EXPECT_TRUE(date_line.ends_with(number)) << date_line;
      EXPECT_EQ(date_line.substr(date_end, date_line.size() - date_end - number.size()).find_first_not_of(' '),
                std::string::npos)
          << date_line;
    }
    // The outline: the summary, then each element at its page, which the
    // summary's row ends with.
    const auto outline = outline_of(pdf);
    const auto summary = sheet_text(pdf, 1);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline[0], (std::pair<std::string, int>{"resumo", 1}));
    int previous = 1;
    for (std::size_t e = 1; e < outline.size(); ++e) {
      const auto& [title, sheet] = outline[e];
      EXPECT_GT(sheet, previous) << title;
      previous = sheet;
      const std::string name = title.substr(title.find(' ') + 1);
      EXPECT_TRUE(has_line(sheet_text(pdf, sheet), "elemento: " + name)) << title;
      const std::string code = title.substr(0, title.find(' '));
      EXPECT_TRUE(std::any_of(summary.begin(), summary.end(), [&](const std::string& l) {
        return l.find(" " + code + " ") != std::string::npos && l.find(" " + name + " ") != std::string::npos &&
               l.ends_with(" " + std::to_string(sheet));
      })) << title;
    }
    EXPECT_EQ(outline.size(), batch_run ? 13u : 3u);
    if (batch_run) {
      EXPECT_TRUE(has_line(summary, "linhas: 12   projetadas: 11   com verificacao nao atendida: 1   mensagem: 1"));
    }
  }
}

TEST(Memorial, AMemoThatCannotBeWrittenStopsTheProgramBeforeAnythingRuns) {
  ScratchDirectory scratch;
  for (const std::string& pdf : {(scratch.path / "falta" / "m.pdf").string(), scratch.path.string()}) {
    std::string errors;
    const auto run = run_program(std::string(kB1) + "10\n", {"--memorial", pdf}, &errors);
    EXPECT_EQ(run.exit_status, 2) << pdf;
    EXPECT_EQ(run.output, "") << pdf;
    EXPECT_TRUE(errors.starts_with("fundacoes: o memorial " + pdf + " nao pode ser gravado (")) << errors;
  }
}

}  // namespace
