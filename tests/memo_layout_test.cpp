// The memo's sheets as plain data, with a font of made-up measures: where
// each line stands and in which ink, how long lines break, where the sketch
// goes and what it holds, and how a page too long for a sheet goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/design_page.h"
#include "devices/memo_layout.h"
#include "text_screen.h"

namespace {

using console::DesignPage;
using testing_support::text_screen;
using devices::MemoSheet;
using devices::MemoText;

constexpr devices::MemoFont kFont{0.6, 0.75, 0.25};
constexpr double kColumnWidth = 0.6 * devices::kMemoFontSize;
constexpr double kLeft = (devices::kSheetWidth - 80 * kColumnWidth) / 2;
constexpr double kBottom = devices::kSheetHeight - 56.7;

// A designed two-pile cap: its answers, report, sketch (a diagonal of lit
// pixels) and checks, one of which fails.
DesignPage designed_page() {
  DesignPage page;
  page.code = "KEP2";
  page.title = "bloco s/2 estacas";
  page.element = "B1";
  page.answers = {{"nome", "B1"}, {"fck", "150"}, {"P", "50"}};
  page.report = text_screen({"carga............................ 50  t", "", "   as= 1.79 cm2   5  \xED 5/16"});
  console::Screen sketch;
  sketch.mode = console::Mode::graphics;
  for (int x = 0; x < console::kCanvasWidth; x += 2) sketch.pixels[x * 200 / 640][x / 8] |= 0x80 >> (x % 8);
  page.sketch = sketch;
  page.checks = {{"tensao tracao no bloco", "17 kg/cm2", "\xF3", "15 kg/cm2", "113%", "tensao tracao no bloco: 17 excede 15", true},
                 {"puncao no bloco", "11 kg/cm2", "\xF3", "15 kg/cm2", "73%", "", false},
                 {"nenhum valor calculado negativo", "", "", "", "", "", false}};
  return page;
}

const MemoText* text_reading(const MemoSheet& sheet, const std::string& text) {
  for (const MemoText& t : sheet.texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

TEST(MemoLayout, EachLineInItsWeightAndInkTheFailingChecksRed) {
  const devices::MemoHeading heading{"Edif\xC3\xAD" "cio Cedro", "Eng. Ana", "14/03/2025"};
  std::vector<MemoSheet> sheets = devices::memo_sheets(designed_page(), heading, kFont);
  ASSERT_EQ(sheets.size(), 1u);
  struct Line {
    std::string text;
    bool bold;
    devices::Ink ink;
  };
  const Line lines[] = {
      // As many on a line as fit, the last leaving room for the number.
      {"obra: Edif\xC3\xAD" "cio Cedro   responsavel: Eng. Ana", false, devices::kBlackInk},
      {"data: 14/03/2025", false, devices::kBlackInk},
      {"KEP2 - bloco s/2 estacas", true, devices::kBlackInk},
      {"elemento: B1", false, devices::kBlackInk},
      {"dados", true, devices::kBlackInk},
      {"nome = B1   fck = 150   P = 50", false, devices::kBlackInk},
      {"resultados", true, devices::kBlackInk},
      {"carga............................ 50  t", false, devices::kBlackInk},
      {"", false, devices::kBlackInk},
      {"   as= 1.79 cm2   5  \u03C6 5/16", false, devices::kBlackInk},
      {"esboco", true, devices::kBlackInk},
      {"verificacoes", true, devices::kBlackInk},
      {"grandeza                valor       referencia  util.  resultado", true, devices::kBlackInk},
      {"tensao tracao no bloco  17 kg/cm2 \u2264 15 kg/cm2    113%  nao atendida", false, devices::kFailedCheckInk},
      {"puncao no bloco         11 kg/cm2 \u2264 15 kg/cm2     73%  ok", false, devices::kBlackInk},
      {"nenhum valor calculado negativo" + std::string(24, ' ') + "ok", false, devices::kBlackInk},
      {"aviso: tensao tracao no bloco: 17 excede 15", false, devices::kFailedCheckInk},
  };
  const std::vector<MemoText>& texts = sheets[0].texts;
  ASSERT_EQ(texts.size(), std::size(lines));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, lines[i].text);
    EXPECT_EQ(texts[i].bold, lines[i].bold) << lines[i].text;
    EXPECT_EQ(texts[i].ink, lines[i].ink) << lines[i].text;
    EXPECT_DOUBLE_EQ(texts[i].x, kLeft) << lines[i].text;
    if (i > 0) {
      EXPECT_GT(texts[i].baseline, texts[i - 1].baseline) << lines[i].text;
    }
  }
  // The first line's font stands centred in its line, 1.25 times the size
  // high, under the sheet's top margin of 42.5 points.
  const double line_top = 42.5, line_height = 1.25 * devices::kMemoFontSize;
  const double above = texts[0].baseline - kFont.ascent * devices::kMemoFontSize - line_top;
  const double below = line_top + line_height - (texts[0].baseline + kFont.descent * devices::kMemoFontSize);
  EXPECT_DOUBLE_EQ(above, below);
  EXPECT_GT(above, 0);
  ASSERT_EQ(sheets[0].rules.size(), 2u) << "under the sheet's heading and the page's";
  EXPECT_GT(sheets[0].rules[0].y, text_reading(sheets[0], "data: 14/03/2025")->baseline);
  EXPECT_LT(sheets[0].rules[0].y, text_reading(sheets[0], "KEP2 - bloco s/2 estacas")->baseline);
  EXPECT_GT(sheets[0].rules[1].y, text_reading(sheets[0], "elemento: B1")->baseline);
  EXPECT_LT(sheets[0].rules[1].y, text_reading(sheets[0], "dados")->baseline);

  // The sheet's number ends at the grid's right on the date's line.
  devices::number_sheet(sheets[0], 3, 12, kFont);
  const MemoText* number = text_reading(sheets[0], "pagina 3 de 12");
  ASSERT_NE(number, nullptr);
  EXPECT_DOUBLE_EQ(number->x + 14 * kColumnWidth, kLeft + 80 * kColumnWidth);
  EXPECT_DOUBLE_EQ(number->baseline, text_reading(sheets[0], "data: 14/03/2025")->baseline);
}

TEST(MemoLayout, TheSketchIsTheCanvasAsWideAsTheGridBetweenItsTitleAndTheChecks) {
  const DesignPage page = designed_page();
  const std::vector<MemoSheet> sheets = devices::memo_sheets(page, devices::MemoHeading{}, kFont);
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_TRUE(sheets[0].sketch);
  const devices::MemoSketch& sketch = *sheets[0].sketch;
  EXPECT_DOUBLE_EQ(sketch.x, kLeft);
  EXPECT_DOUBLE_EQ(sketch.width, 80 * kColumnWidth);
  EXPECT_DOUBLE_EQ(sketch.width * 3, sketch.height * 4);
  EXPECT_EQ(sketch.canvas.pixels, page.sketch->pixels);
  EXPECT_GT(sketch.y, text_reading(sheets[0], "esboco")->baseline);
  EXPECT_LT(sketch.y + sketch.height, text_reading(sheets[0], "verificacoes")->baseline - devices::kMemoFontSize);
  EXPECT_EQ(text_reading(sheets[0], "data: "), nullptr) << "no date, no line of it";

  // A page of no design has no sketch, nor any of a design's sections.
  const std::vector<MemoSheet> none = devices::memo_sheets(devices::no_design_page(), devices::MemoHeading{}, kFont);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].sketch);
  std::vector<std::string> texts;
  for (const MemoText& t : none[0].texts) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"memorial de calculo", "mensagem: nenhum projeto foi concluido"}));
}

// The checks' table keeps to the grid: a table that two blanks between its
// columns would take past the 80th column has one.
TEST(MemoLayout, TheChecksTableClosesUpToFitTheGrid) {
  DesignPage page;
  page.checks = {{"estribos (vert.de 2 tramos)", "3/8 c/ 14 cm", "\xF2", "\xED+2 = 2.9525 cm", "21%", "", false},
                 {"armacao", "\xED 3/16 c/  20 cm", "\xF2", "\xED+2 = 2.47625 cm", "1000%", "", false}};
  std::vector<std::string> lines;
  const std::vector<MemoSheet> sheets = devices::memo_sheets(page, devices::MemoHeading{}, kFont);
  for (const MemoText& t : sheets.at(0).texts) lines.push_back(t.text);
  const std::vector<std::string> expected = {
      "",  // the heading of a page of no code nor title
      "verificacoes",
      "grandeza                    valor              referencia       util. resultado",
      "estribos (vert.de 2 tramos) 3/8 c/ 14 cm     \u2265 \u03C6+2 = 2.9525 cm    21% ok",
      "armacao                     \u03C6 3/16 c/  20 cm \u2265 \u03C6+2 = 2.47625 cm 1000% ok",
  };
  EXPECT_EQ(lines, expected);
}

// A line longer than the grid's 80 columns breaks at its last blank that
// fits, or at the 80th column where it has none (or only a first one).
TEST(MemoLayout, ALongLineBreaksAtItsLastBlankThatFits) {
  struct Case {
    std::string line;  // the heading: the code of a page without a title
    std::vector<std::string> lines;
  };
  const std::string forty(40, 'x');
  const Case cases[] = {
      {std::string(80, 'x'), {std::string(80, 'x')}},
      {forty + " " + forty, {forty, forty}},
      {forty + " " + forty + "y", {forty, forty + "y"}},
      {std::string(100, 'z'), {std::string(80, 'z'), std::string(20, 'z')}},
      {" " + std::string(100, 'z'), {" " + std::string(79, 'z'), std::string(21, 'z')}},
      {"a " + std::string(200, 'w'), {"a", std::string(80, 'w'), std::string(80, 'w'), std::string(40, 'w')}},
  };
  for (const Case& c : cases) {
    DesignPage page;
    page.code = c.line;
    const std::vector<MemoSheet> sheets = devices::memo_sheets(page, devices::MemoHeading{}, kFont);
    ASSERT_EQ(sheets.size(), 1u);
    std::vector<std::string> lines;
    for (const MemoText& t : sheets[0].texts) lines.push_back(t.text);
    EXPECT_EQ(lines, c.lines) << c.line;
  }
}

// The sketch gives way to the texts down to half its width; a page longer
// still goes on over further sheets, each headed as its continuation, and no
// line stands in the bottom margin.
TEST(MemoLayout, APageLongerThanItsSheetGoesOnOverMoreSheets) {
  struct Case {
    int report_rows;
    std::size_t answers;  // each too wide for more than two in a row of the grid
    std::size_t sheets;
    std::size_t sketch_sheet;
    bool full_width;
  };
  const Case cases[] = {
      {3, 3, 1, 0, true},
      {25, 10, 1, 0, false},  // narrower, at least half as wide
      {25, 40, 2, 1, true},   // too narrow: whole, on the next sheet
      {25, 400, 8, 7, true},
  };
  for (const Case& c : cases) {
    DesignPage page = designed_page();
    std::vector<std::string> rows;
    for (int r = 0; r < c.report_rows; ++r) rows.push_back("linha " + std::to_string(r + 1));
    page.report = text_screen(rows);
    page.answers.clear();
    for (std::size_t a = 0; a < c.answers; ++a) page.answers.emplace_back("obs" + std::to_string(a), std::string(30, 'o'));
    const std::vector<MemoSheet> sheets = devices::memo_sheets(page, devices::MemoHeading{}, kFont);
    SCOPED_TRACE(std::to_string(c.report_rows) + " rows, " + std::to_string(c.answers) + " answers");
    ASSERT_EQ(sheets.size(), c.sheets);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
      EXPECT_EQ(sheets[s].sketch.has_value(), s == c.sketch_sheet) << "sheet " << s;
      if (s > 0) {
        EXPECT_EQ(sheets[s].texts.front().text, "KEP2 B1 (continuacao)");
        EXPECT_TRUE(sheets[s].texts.front().bold);
      }
      for (const MemoText& t : sheets[s].texts) EXPECT_LT(t.baseline, kBottom) << t.text;
    }
    const devices::MemoSketch& sketch = *sheets[c.sketch_sheet].sketch;
    EXPECT_LE(sketch.y + sketch.height, kBottom + 1e-9);
    const double grid = 80 * kColumnWidth;
    EXPECT_DOUBLE_EQ(sketch.x + sketch.width / 2, devices::kSheetWidth / 2) << "centred on the sheet";
    if (c.full_width) {
      EXPECT_DOUBLE_EQ(sketch.width, grid);
    } else {
      EXPECT_LT(sketch.width, grid);
      EXPECT_GE(sketch.width, grid / 2);
    }
  }
}

// The summary: its totals for a batch, a row for each element in the grid's
// columns with its sheet, the failing ones red; a long name cut so that every
// row keeps to 80 columns.
TEST(MemoLayout, TheSummaryListsEveryElementInTheGridTheFailingOnesRed) {
  const std::string long_name = "Pilar P12 do eixo norte, junto ao reservatorio";
  const std::vector<devices::SummaryRow> rows = {
      {2, "KEP2", "B1", "ok", "nao atendida", "tensao tracao no bloco", "113%", 2},
      {3, "TIVNEL", "S\xC3\xA7", "recusado", "", "", "", 3},
      {14, "TIVOS", long_name, "ok", "ok", "armacao superior (flexao)", "100%", 12},
      {15, "KEP2", "B9", "erro", "", "", "", 14},
  };
  const std::vector<MemoSheet> sheets = devices::summary_sheets(rows, true, devices::MemoHeading{}, kFont);
  ASSERT_EQ(sheets.size(), 1u);
  std::vector<std::string> texts;
  for (const MemoText& t : sheets[0].texts) {
    texts.push_back(t.text);
    EXPECT_EQ(t.ink, t.text.starts_with("    2 KEP2") ? devices::kFailedCheckInk : devices::kBlackInk) << t.text;
    const auto characters = std::count_if(t.text.begin(), t.text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(characters, 80) << t.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "memorial de calculo - resumo",
                       "linhas: 4   projetadas: 2   com verificacao nao atendida: 1   recusado: 1",
                       "erro: 1",
                       "linha item   nome    estado   verificacao  determinante               uso pagina",
                       "    2 KEP2   B1      ok       nao atendida tensao tracao no bloco    113%      2",
                       "    3 TIVNEL S\xC3\xA7      recusado                                                  3",
                       "   14 TIVOS  Pilar P ok       ok           armacao superior (flexao) 100%     12",
                       "   15 KEP2   B9      erro                                                     14",
                   }));
}

}  // namespace

namespace {

// The work and the engineer are the command line's bytes: a byte that
// begins no whole UTF-8 character is one replacement character.
TEST(MemoLayout, BytesOfNoWholeCharacterInTheHeadingEachShowAsAReplacement) {
  const struct {
    const char* obra;
    const char* shown;
  } cases[] = {
      {"A\x80" "B", "obra: A\xEF\xBF\xBD" "B"},       // a continuation byte alone
      {"A\xF8" "B", "obra: A\xEF\xBF\xBD" "B"},       // no lead byte of any length
      {"A\xC3", "obra: A\xEF\xBF\xBD"},               // cut short at the end
      {"A\xE2\x89", "obra: A\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short at the end, two bytes
  };
  for (const auto& c : cases) {
    const std::vector<MemoSheet> sheets =
        devices::memo_sheets(devices::no_design_page(), devices::MemoHeading{c.obra, "", ""}, kFont);
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(sheets[0].texts.at(0).text, c.shown) << c.obra;
  }
}

}  // namespace
