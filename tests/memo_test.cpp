// The calculation memo, read back with the PDF tools an engineer's machine
// has: its pages (pdfinfo), its fonts (pdffonts), its text (pdftotext) and
// how it prints (pdftoppm).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/canvas.h"
#include "console/console.h"
#include "console/design_page.h"
#include "devices/cp437.h"
#include "devices/memo_pdf.h"
#include "pdf_reading.h"
#include "text_screen.h"
#include "test_support.h"

using console::DesignPage;
using testing_support::text_screen;
using devices::Memo;
using devices::MemoFailure;
using testing_support::ConsoleFixture;
using testing_support::has_line;
using testing_support::is_dark;
using testing_support::is_red;
using testing_support::is_white;
using testing_support::page_count_of;
using testing_support::render;
using testing_support::Render;
using testing_support::sheet_text;
using testing_support::tool_output;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::run_command;
using testing_support::ScratchDirectory;

namespace {

constexpr Memo::Writing kWritings[] = {Memo::Writing::after_every_page, Memo::Writing::streaming};

std::string name_of(Memo::Writing writing) {
  return writing == Memo::Writing::streaming ? "streaming" : "after every page";
}

constexpr double kA4Width = 595.2756;
constexpr double kA4Height = 841.8898;

// A word of a sheet and its box in points, as pdftotext -bbox finds it.
struct Word {
  std::string text;
  double x_min, y_min, x_max, y_max;
};

std::vector<Word> words_of(const std::string& pdf, int sheet) {
  const std::string number = std::to_string(sheet);
  const std::string html = tool_output({"pdftotext", "-bbox", "-f", number, "-l", number, pdf, "-"});
  std::vector<Word> words;
  for (std::size_t at = 0; (at = html.find("<word ", at)) != std::string::npos;) {
    Word w;
    int end = 0;
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n", &w.x_min,
                    &w.y_min, &w.x_max, &w.y_max, &end) != 4) {
      ADD_FAILURE() << "unreadable word box: " << html.substr(at, 80);
      break;
    }
    at += static_cast<std::size_t>(end);
    const std::size_t close = html.find("</word>", at);
    w.text = html.substr(at, close - at);
    words.push_back(w);
    at = close;
  }
  return words;
}

// The words of the sheet's line that reads `line` (blanks between words
// taken as one), left to right, empty when there is none. The words of a
// line need not follow each other in the list: pdftotext may give them in
// the order they were drawn.
std::vector<Word> line_words(const std::vector<Word>& words, const std::string& line) {
  for (const Word& first : words) {
    std::vector<Word> found;
    for (const Word& w : words) {
      if (std::abs(w.y_min - first.y_min) < 0.5) found.push_back(w);
    }
    std::sort(found.begin(), found.end(), [](const Word& a, const Word& b) { return a.x_min < b.x_min; });
    std::string text;
    for (const Word& w : found) text += (text.empty() ? "" : " ") + w.text;
    if (text == line) return found;
  }
  return {};
}

// The pixels within a word's box that are red, and that are dark.
struct InkCount {
  long red = 0, dark = 0;
};

InkCount ink_in(const Render& r, const std::vector<Word>& words) {
  InkCount count;
  for (const Word& w : words) {
    for (double y = w.y_min; y < w.y_max; y += 72 / r.dpi) {
      for (double x = w.x_min; x < w.x_max; x += 72 / r.dpi) {
        const unsigned char* p = r.at_point(x, y);
        count.red += is_red(p);
        count.dark += is_dark(p);
      }
    }
  }
  return count;
}

// ---- The pages ------------------------------------------------------------

// The report of a two-pile cap as its screen prints it, with what a report
// line can hold: runs of blanks, a code page glyph (φ), leading blanks, a
// full row of 80 cells.
const std::vector<std::string> kReportLines = {
    "bloco............................ B1",
    "carga............................ 50  t",
    "tensao tracao no bloco........... 17  limite 15 kg/cm2",
    "puncao no bloco.................. 11  limite 15 kg/cm2",
    "estribos..........................1/2 c/  15 cm",
    "   as= 1.79 cm2   5  \xED 5/16",
    "fck= 150  kg/cm2   aco CA  50 a",
    std::string(38, '.') + "  " + std::string(40, '='),
};

const std::vector<console::PageCheck> kChecks = {
    {"tensao tracao no bloco", "17 kg/cm2", "\xF3", "15 kg/cm2", "113%", "tensao tracao no bloco: 17 excede 15", true},
    {"puncao no bloco", "11 kg/cm2", "\xF3", "15 kg/cm2", "73%", "", false},
                 {"nenhum valor calculado negativo", "", "", "", "", "", false},
};

const devices::MemoHeading kDate{"", "", "14/03/2025"};

// Every code page character but the blank ones (0, 32, 255), in rows of 64.
std::vector<std::string> code_page_rows() {
  std::vector<std::string> rows(4);
  for (int code = 1; code < 255; ++code) {
    if (code != 32) rows[static_cast<std::size_t>(code / 64)] += static_cast<char>(code);
  }
  return rows;
}

// A sketch canvas with lines, a box, a circle and a label with φ.
struct SketchFixture : ConsoleFixture {
  SketchFixture() {
    console::enter_graphics(console);
    console::draw_box(console, 10, 5, 630, 190);
    console::draw_circle(console, 140, 110, 10);
    console::draw_line(console, 20, 20, 600, 180);
    console::draw_line(console, 0, 44, 639, 44);
    console.locate(12, 40);
    console.print_text("B1 \xED 5/8");
  }
  const console::Screen& screen() const { return console.screen(); }
};

DesignPage designed_page(const std::string& element, const console::Screen& sketch,
                         const std::vector<std::string>& report = kReportLines) {
  DesignPage page;
  page.code = "KEP2";
  page.title = "bloco s/2 estacas";
  page.element = element;
  page.answers = {{"item", "1"}, {"nome", element}, {"fck", "150"}, {"aco", "50"},   {"tipo", "a"},
                  {"P", "50"},   {"a", "20"},       {"b", "40"},    {"estaca", "p"}, {"obs", "pilar P1"}};
  page.report = text_screen(report);
  page.sketch = sketch;
  page.checks = kChecks;
  return page;
}

DesignPage refused_page(const std::string& element) {
  DesignPage page;
  page.code = "TIVNEL";
  page.title = "sapata quadrada p/ fundacao direta";
  page.element = element;
  page.answers = {{"item", "8"}, {"nome", element}, {"fck", "0"}};
  page.estado = "recusada";
  page.mensagem = "fck: valor deve ser maior que zero";
  return page;
}

// The width of a column of the text grid, in points.
double column_width() { return devices::memo_font().advance * devices::kMemoFontSize; }

// Where the page's sketch stands: on which of its sheets, and its rectangle.
struct SketchPlace {
  int sheet = 0;
  devices::MemoSketch sketch;
};

std::optional<SketchPlace> sketch_place(const DesignPage& page) {
  const std::vector<devices::MemoSheet> sheets = devices::memo_sheets(page, kDate, devices::memo_font());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].sketch) return SketchPlace{static_cast<int>(i), *sheets[i].sketch};
  }
  return std::nullopt;
}

std::string memo_path(const ScratchDirectory& scratch) { return (scratch.path / "memorial.pdf").string(); }

void write_memo(const std::string& path, Memo::Writing writing, const std::vector<DesignPage>& pages) {
  Memo memo(path, writing, kDate);
  for (const DesignPage& page : pages) memo.add_page(page);
  memo.finish();
}

// ---- The tests --------------------------------------------------------------

TEST(Memo, HasAnA4PageForEachDesignInItsOrderInTheMonospacedFont) {
  SketchFixture sketch;
  for (Memo::Writing writing : kWritings) {
    SCOPED_TRACE(name_of(writing));
    ScratchDirectory scratch;
    const std::string path = memo_path(scratch);
    const std::vector<DesignPage> pages = {designed_page("B1", sketch.screen()), refused_page("S9"),
                                         designed_page("B2", sketch.screen())};
    write_memo(path, writing, pages);
    EXPECT_EQ(page_count_of(path), 4);
    EXPECT_NE(tool_output({"pdfinfo", path}).find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos);
    // The summary first, then each page on its sheet in the memo's order,
    // every sheet headed by the date and its number, which ends at the
    // grid's right.
    EXPECT_TRUE(has_line(sheet_text(path, 1), "memorial de calculo - resumo"));
    for (int sheet = 1; sheet <= 4; ++sheet) {
      if (sheet > 1) {
        EXPECT_TRUE(has_line(sheet_text(path, sheet), "elemento: " + pages[sheet - 2].element.codes)) << "page " << sheet;
      }
      const auto heading = line_words(words_of(path, sheet), "data: 14/03/2025 pagina " + std::to_string(sheet) + " de 4");
      ASSERT_FALSE(heading.empty()) << "page " << sheet;
      EXPECT_NEAR(heading.back().x_max, (kA4Width + 80 * column_width()) / 2, 1) << "page " << sheet;
      EXPECT_LT(heading.front().y_max, 56.7) << "at the sheet's top";
    }
    // Only the memo is left in its folder, readable by all as an ordinary file.
    EXPECT_EQ(testing_support::names_in(scratch.path), std::vector<std::string>{"memorial.pdf"});
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    // Every font embedded (so it prints the same everywhere), all of them the
    // monospaced family.
    const auto fonts = lines_of(tool_output({"pdffonts", path}));
    ASSERT_GT(fonts.size(), 2u);
    for (std::size_t i = 2; i < fonts.size(); ++i) {
      EXPECT_NE(fonts[i].find("+DejaVuSansMono"), std::string::npos) << fonts[i];
      EXPECT_NE(fonts[i].find(" yes yes yes "), std::string::npos) << "not embedded: " << fonts[i];
    }
  }
}

TEST(Memo, PrintsTheReportLineForLineAsTheScreenDoes) {
  SketchFixture sketch;
  ScratchDirectory scratch;
  const std::string path = memo_path(scratch);
  std::vector<std::string> report = kReportLines;
  for (const std::string& row : code_page_rows()) report.push_back(row);
  write_memo(path, Memo::Writing::streaming, {designed_page("B1", sketch.screen(), report), refused_page("S9")});

  const auto designed = sheet_text(path, 2);
  for (const std::string& line : report) {
    EXPECT_TRUE(has_line(designed, devices::utf8_of(line))) << devices::utf8_of(line);
  }
  const std::string heading = "data: 14/03/2025" + std::string(51, ' ') + "pagina 2 de 3";
  for (const std::string& line : {heading, std::string("KEP2 - bloco s/2 estacas"), std::string("elemento: B1")}) {
    EXPECT_TRUE(has_line(designed, line)) << line;
  }
  // The answers as given, in their order, in as many columns as fit.
  EXPECT_TRUE(has_line(designed, "item = 1   nome = B1    fck = 150        aco = 50   tipo = a   P = 50   a = 20"));
  EXPECT_TRUE(has_line(designed, "b = 40     estaca = p   obs = pilar P1"));
  // The checks, each with its value, sign, reference and utilisation, under
  // one header line, and the failing one's warning.
  for (const char* line :
       {"grandeza                valor       referencia  util.  resultado",
        "tensao tracao no bloco  17 kg/cm2 \u2264 15 kg/cm2    113%  nao atendida",
        "puncao no bloco         11 kg/cm2 \u2264 15 kg/cm2     73%  ok",
        "nenhum valor calculado negativo                        ok",
        "aviso: tensao tracao no bloco: 17 excede 15"}) {
    EXPECT_TRUE(has_line(designed, line)) << line;
  }

  const auto refused = sheet_text(path, 3);
  for (const char* line :
       {"TIVNEL - sapata quadrada p/ fundacao direta", "elemento: S9", "item = 8   nome = S9   fck = 0",
        "estado: recusada", "mensagem: fck: valor deve ser maior que zero"}) {
    EXPECT_TRUE(has_line(refused, line)) << line;
  }
  for (const char* section : {"resultados", "esboco", "verificacoes"}) {
    EXPECT_FALSE(has_line(refused, section)) << "a row not designed has no " << section;
  }
}

TEST(Memo, PrintsTheSketchBlackOnWhiteWhereTheCanvasHasItsPixels) {
  SketchFixture sketch;
  ScratchDirectory scratch;
  const std::string path = memo_path(scratch);
  const DesignPage page = designed_page("B1", sketch.screen());
  write_memo(path, Memo::Writing::after_every_page, {page});
  const auto placed = sketch_place(page);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->sheet, 0);
  const devices::MemoSketch* place = &placed->sketch;
  EXPECT_NEAR(place->width / place->height, 4.0 / 3.0, 1e-9);
  EXPECT_NEAR(place->width, 80 * column_width(), 1e-9) << "as wide as the report";

  // At 600 dpi a canvas pixel is some 5.6 × 13.5 printed pixels: its centre
  // is inked where the canvas pixel is lit, and paper where neither it nor
  // any pixel beside it is.
  const double margin = 2;
  const Render r =
      render(path, 2, 600, place->x - margin, place->y - margin, place->width + 2 * margin, place->height + 2 * margin);
  ASSERT_GT(r.width, 0);
  const auto screen_pixel = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < console::kCanvasWidth && y < console::kCanvasHeight && sketch.screen().pixel(x, y);
  };
  long lit = 0, wrong = 0;
  for (int y = 0; y < console::kCanvasHeight; ++y) {
    for (int x = 0; x < console::kCanvasWidth; ++x) {
      const unsigned char* p = r.at_point(place->x + (x + 0.5) * place->width / console::kCanvasWidth,
                                          place->y + (y + 0.5) * place->height / console::kCanvasHeight);
      bool alone = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) alone = alone && !screen_pixel(x + dx, y + dy);
      }
      if (screen_pixel(x, y)) {
        ++lit;
        if (!is_dark(p) && wrong++ < 5) ADD_FAILURE() << "canvas pixel " << x << "," << y << " not inked";
      } else if (alone && !is_white(p) && wrong++ < 5) {
        ADD_FAILURE() << "canvas pixel " << x << "," << y << " inked";
      }
    }
  }
  EXPECT_GT(lit, 2000) << "the fixture's strokes";
  EXPECT_EQ(wrong, 0);
  // Nothing of the sketch beyond its place.
  for (int y = 0; y < r.height; ++y) {
    EXPECT_TRUE(is_white(r.at(0, y)) && is_white(r.at(r.width - 1, y))) << "row " << y;
  }
}

TEST(Memo, PrintsTheFailingChecksInRedAndTheRestInBlack) {
  SketchFixture sketch;
  ScratchDirectory scratch;
  const std::string path = memo_path(scratch);
  write_memo(path, Memo::Writing::streaming, {designed_page("B1", sketch.screen())});
  const Render r = render(path, 2, 150, 0, 0, kA4Width, kA4Height);
  ASSERT_GT(r.width, 0);
  const auto words = words_of(path, 2);
  struct Case {
    std::string line;
    bool red;
  };
  const Case cases[] = {
      {"tensao tracao no bloco 17 kg/cm2 \u2264 15 kg/cm2 113% nao atendida", true},
      {"aviso: tensao tracao no bloco: 17 excede 15", true},
      {"puncao no bloco 11 kg/cm2 \u2264 15 kg/cm2 73% ok", false},
      // The report stays as the screen prints it.
      {"tensao tracao no bloco........... 17 limite 15 kg/cm2", false},
      {"grandeza valor referencia util. resultado", false},
      {"elemento: B1", false},
  };
  for (const Case& c : cases) {
    const auto found = line_words(words, c.line);
    ASSERT_FALSE(found.empty()) << "no line " << c.line;
    const InkCount ink = ink_in(r, found);
    if (c.red) {
      EXPECT_GT(ink.red, 20) << c.line;
      EXPECT_EQ(ink.dark, 0) << c.line;
    } else {
      EXPECT_EQ(ink.red, 0) << c.line;
      EXPECT_GT(ink.dark, 20) << c.line;
    }
  }
  // The paper is white beyond the text.
  for (const auto& [x, y] : {std::pair{0, 0}, {r.width - 1, 0}, {0, r.height - 1}, {r.width - 1, r.height - 1}}) {
    EXPECT_TRUE(is_white(r.at(x, y)));
  }
}

// A memo written in a child process that is killed after `pages` pages:
// what the file then holds.
struct CutShort {
  Memo::Writing writing;
  int pages;
  int expected_pages;  // -1: the file is as it was before
};

TEST(Memo, ARunCutShortLeavesTheMemoOfThePagesBefore) {
  SketchFixture sketch;
  const CutShort cases[] = {
      {Memo::Writing::after_every_page, 0, 1},  // the memo of no design
      {Memo::Writing::after_every_page, 1, 2},  // the summary and the page
      {Memo::Writing::after_every_page, 2, 3},
      {Memo::Writing::streaming, 2, -1},
  };
  for (const CutShort& c : cases) {
    SCOPED_TRACE(name_of(c.writing) + ", killed after " + std::to_string(c.pages) + " pages");
    ScratchDirectory scratch;
    const std::string path = memo_path(scratch);
    const std::string before = "a file that was there before";
    {
      std::FILE* f = std::fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs(before.c_str(), f);
      std::fclose(f);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        Memo memo(path, c.writing, kDate);
        for (int i = 0; i < c.pages; ++i) memo.add_page(designed_page("B" + std::to_string(i + 1), sketch.screen()));
      } catch (const MemoFailure&) {
        _exit(1);
      }
      raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write its pages";
    if (c.expected_pages < 0) {
      EXPECT_EQ(read_file(path), before);
    } else {
      EXPECT_EQ(page_count_of(path), c.expected_pages);
      const auto text = sheet_text(path, c.pages == 0 ? 1 : 2);
      EXPECT_TRUE(has_line(text, c.pages == 0 ? "mensagem: nenhum projeto foi concluido" : "elemento: B1"));
    }
  }
}

TEST(Memo, AMemoOfNoDesignSaysSo) {
  for (Memo::Writing writing : kWritings) {
    SCOPED_TRACE(name_of(writing));
    ScratchDirectory scratch;
    const std::string path = memo_path(scratch);
    Memo memo(path, writing, kDate);
    EXPECT_EQ(memo.page_count(), 0);
    memo.finish();
    EXPECT_EQ(page_count_of(path), 1);
    EXPECT_TRUE(has_line(sheet_text(path, 1), "mensagem: nenhum projeto foi concluido"));
  }
}

TEST(Memo, ChecksTheFileBeforeAnythingRuns) {
  ScratchDirectory scratch;
  const auto current_folder = testing_support::names_in(".");
  const std::string regular_file = (scratch.path / "arquivo").string();
  std::fclose(std::fopen(regular_file.c_str(), "w"));
  struct Case {
    std::string path;
    bool writable;
  };
  const Case cases[] = {
      {memo_path(scratch), true},
      {"memorial-no-diretorio-atual.pdf", true},
      {regular_file, true},  // replaced by the memo
      {"", false},
      {scratch.path.string(), false},                             // a folder
      {(scratch.path / "nao-existe" / "m.pdf").string(), false},  // no such folder
      {regular_file + "/m.pdf", false},                           // not a folder
      {"/proc/memorial.pdf", false},                              // a folder no file can be made in
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Memo::check_file(c.path).empty(), c.writable) << "'" << c.path << "': " << Memo::check_file(c.path);
  }
  // The check leaves nothing behind.
  EXPECT_EQ(testing_support::names_in(scratch.path), std::vector<std::string>{"arquivo"});
  EXPECT_EQ(testing_support::names_in("."), current_folder);
  EXPECT_TRUE(read_file(regular_file).empty());
}

// A memo whose writes fail part of the way, in a child process whose files
// may only grow to a few pages: each writing mode reports it, naming the
// file, and the file keeps what it held.
TEST(Memo, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
  SketchFixture sketch;
  for (Memo::Writing writing : kWritings) {
    SCOPED_TRACE(name_of(writing));
    ScratchDirectory scratch;
    const std::string path = memo_path(scratch);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{40'000, 40'000};
      setrlimit(RLIMIT_FSIZE, &limit);
      std::string message;
      int pages = 0;
      try {
        Memo memo(path, writing, kDate);
        for (; pages < 50; ++pages) memo.add_page(designed_page("B" + std::to_string(pages + 1), sketch.screen()));
        memo.finish();
      } catch (const MemoFailure& failure) {
        message = failure.message;
      }
      const bool told = message == "fundacoes: o memorial " + path + " nao pode ser gravado (arquivo grande demais)";
      _exit(told ? (writing == Memo::Writing::streaming ? 10 : 10 + pages) : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_GE(WEXITSTATUS(status), 10) << "the failure was not reported as it should";
    if (writing == Memo::Writing::streaming) {
      EXPECT_FALSE(std::filesystem::exists(path));
    } else {
      // The summary and the pages added before the one that could not be
      // written.
      const int written = WEXITSTATUS(status) - 10;
      EXPECT_GT(written, 0);
      EXPECT_EQ(page_count_of(path), written + 1);
    }
    EXPECT_EQ(testing_support::names_in(scratch.path).size(), writing == Memo::Writing::streaming ? 0u : 1u)
        << "no temporary file is left";
  }
}

TEST(Memo, AStreamingMemoThatFailedStaysFailed) {
  SketchFixture sketch;
  ScratchDirectory scratch;
  const std::filesystem::path folder = scratch.path / "sai";
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "memorial.pdf").string();
  Memo memo(path, Memo::Writing::streaming, kDate);
  memo.add_page(designed_page("B1", sketch.screen()));
  std::filesystem::remove_all(folder);
  EXPECT_THROW(memo.finish(), MemoFailure);
  EXPECT_THROW(memo.add_page(designed_page("B2", sketch.screen())), MemoFailure);
  EXPECT_THROW(memo.finish(), MemoFailure);
}

TEST(Memo, APageKeepsToOneSheetTheSketchGivingWayUntilItCannot) {
  SketchFixture sketch;
  struct Case {
    std::string what;
    int report_lines;
    std::size_t remark_length;
    bool one_sheet;
    bool full_sketch;
  };
  const Case cases[] = {
      {"the report of a cap", 8, 10, true, true},
      {"a report of a whole screen", 24, 10, true, false},
      {"a remark of pages", 8, 12000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> report;
    for (int i = 0; i < c.report_lines; ++i) report.push_back("linha " + std::to_string(i + 1));
    DesignPage page = designed_page("B1", sketch.screen(), report);
    std::string remark;
    for (std::size_t i = 0; remark.size() < c.remark_length; ++i) remark += "palavra" + std::to_string(i) + " ";
    page.answers.back().second = remark;
    ScratchDirectory scratch;
    const std::string path = memo_path(scratch);
    write_memo(path, Memo::Writing::streaming, {page});
    const int sheets = page_count_of(path);  // the summary's and the page's
    if (c.one_sheet) {
      EXPECT_EQ(sheets, 2);
    } else {
      EXPECT_GT(sheets, 2);
      EXPECT_TRUE(has_line(sheet_text(path, 3), "KEP2 B1 (continuacao)"));
    }
    const auto placed = sketch_place(page);
    ASSERT_TRUE(placed);
    const devices::MemoSketch* place = &placed->sketch;
    const double full_width = 80 * column_width();
    if (c.full_sketch) {
      EXPECT_NEAR(place->width, full_width, 1e-9);
    } else {
      EXPECT_LT(place->width, full_width);
      EXPECT_GE(place->width, full_width / 2);
    }
    // Every word of the remark and every report line is printed, over
    // however many sheets.
    std::string text = "\n";
    for (int sheet = 2; sheet <= sheets; ++sheet) {
      for (const std::string& line : sheet_text(path, sheet)) text += line + "\n";
    }
    for (std::size_t i = 0, at = 0; at < remark.size(); ++i) {
      const std::string word = "palavra" + std::to_string(i);
      EXPECT_TRUE(text.find(word + ' ') != std::string::npos || text.find(word + '\n') != std::string::npos) << word;
      at += word.size() + 1;
    }
    for (const std::string& line : report) EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos);
  }
}

// Every text of a page is console characters, each printed as the glyph the
// screen shows for it: controls as their pictures (a line break of a batch
// field is typed as Enter, code 13), the accented letters and φ as they are.
TEST(Memo, EveryConsoleCharacterPrintsAsItsGlyph) {
  ScratchDirectory scratch;
  const std::string path = memo_path(scratch);
  DesignPage page = refused_page("S\x87\x01");
  page.answers.push_back({"obs", "a\rb\x08\x1B\x7F\xED"});
  page.mensagem = "nome: \x82\x13";
  write_memo(path, Memo::Writing::streaming, {page});
  const auto text = sheet_text(path, 2);
  EXPECT_TRUE(has_line(text, "elemento: S\u00E7\u263A"));
  EXPECT_TRUE(has_line(text, "item = 8   nome = S\u00E7\u263A   fck = 0   obs = a\u266Ab\u25D8\u2190\u2302\u03C6"));
  EXPECT_TRUE(has_line(text, "mensagem: nome: \u00E9\u203C"));
}

}  // namespace
