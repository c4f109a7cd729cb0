#include "devices/memo_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "devices/cp437.h"
#include "devices/screen_text.h"

namespace devices {
namespace {

constexpr double kTopMargin = 42.5;
constexpr double kBottomMargin = 56.7;  // the sheet's number stands in it
constexpr std::size_t kColumns = console::kColumns;
constexpr double kLineHeight = 1.25 * kMemoFontSize;

// Console characters as the glyphs they show.
std::u32string glyphs_of(std::string_view codes) {
  std::u32string out;
  for (const char code : codes) out += unicode_of(static_cast<std::uint8_t>(code));
  return out;
}

// A text as typed: the glyphs, each the character typed for it where given.
std::u32string typed_glyphs_of(const console::TypedText& text) {
  std::u32string out = glyphs_of(text.codes);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (const char32_t typed = text.typed_at(i)) out[i] = typed;
  }
  return out;
}

std::string utf8_of(const std::u32string& characters) {
  std::string out;
  for (char32_t c : characters) append_utf8(out, c);
  return out;
}

// The rows of a text screen as the screen log writes them: without the
// blanks at their ends, and without the blank rows at the bottom.
std::vector<std::u32string> rows_of(const console::Screen& screen) {
  std::vector<std::u32string> rows;
  for (int row = 1; row <= console::kRows; ++row) {
    std::u32string text;
    for (int column = 1; column <= console::kColumns; ++column) text += cell_character(screen, row, column);
    text.erase(text.find_last_not_of(U' ') + 1);
    rows.push_back(std::move(text));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// A line longer than the grid breaks at its last blank that fits, or, with
// none, at the grid's width.
void append_wrapped(std::vector<std::u32string>& lines, std::u32string line) {
  while (line.size() > kColumns) {
    const std::size_t blank = line.rfind(U' ', kColumns);
    if (blank == std::u32string::npos || blank == 0) {
      lines.push_back(line.substr(0, kColumns));
      line.erase(0, kColumns);
    } else {
      lines.push_back(line.substr(0, blank));
      line.erase(0, blank + 1);
    }
  }
  lines.push_back(std::move(line));
}

std::u32string padded(std::u32string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), U' ');
  return text;
}

// Entries in as many columns as fit the grid, row by row in their order,
// each column as wide as its widest entry.
std::vector<std::u32string> in_columns(const std::vector<std::u32string>& entries) {
  constexpr std::size_t kGap = 3;
  std::vector<std::size_t> widths;
  for (std::size_t columns = entries.size(); columns >= 1; --columns) {
    widths.assign(columns, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      widths[i % columns] = std::max(widths[i % columns], entries[i].size());
    }
    std::size_t total = kGap * (columns - 1);
    for (std::size_t w : widths) total += w;
    if (total <= kColumns) break;
  }
  std::vector<std::u32string> rows;
  const std::size_t columns = std::max<std::size_t>(widths.size(), 1);
  for (std::size_t first = 0; first < entries.size(); first += columns) {
    std::u32string row;
    for (std::size_t i = first; i < std::min(first + columns, entries.size()); ++i) {
      if (i > first) row.append(kGap, U' ');
      row += i + 1 < first + columns && i + 1 < entries.size() ? padded(entries[i], widths[i - first]) : entries[i];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The checks as a table under a header line: the label, the value, how it
// compares with the reference, the reference, the utilisation (aligned at
// its right) and the result; a row of a label alone (a finding) stands with
// its result in the result column. Each line with whether it fails.
std::vector<std::pair<std::u32string, bool>> check_table(const std::vector<console::PageCheck>& checks) {
  using Row = std::array<std::u32string, 6>;
  std::vector<Row> rows = {{U"grandeza", U"valor", U"", U"referencia", U"util.", U"resultado"}};
  std::vector<bool> findings = {false};
  for (const console::PageCheck& check : checks) {
    rows.push_back({glyphs_of(check.label), glyphs_of(check.value), glyphs_of(check.comparison),
                    glyphs_of(check.reference), glyphs_of(check.utilisation),
                    check.failed ? U"nao atendida" : U"ok"});
    findings.push_back(check.value.empty() && check.comparison.empty() && check.reference.empty());
  }
  std::array<std::size_t, 5> widths{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t k = findings[r] ? 5 : 0; k < widths.size(); ++k) widths[k] = std::max(widths[k], rows[r][k].size());
  }
  // The blanks after each column: fewer where the table would not fit the grid.
  std::array<std::size_t, 5> gaps = {2, 1, 1, 2, 2};
  const auto result_column_of = [&] {
    std::size_t column = 0;
    for (std::size_t k = 0; k < widths.size(); ++k) column += widths[k] + gaps[k];
    return column;
  };
  constexpr std::size_t kResultWidth = std::u32string_view(U"nao atendida").size();
  if (result_column_of() + kResultWidth > kColumns) gaps.fill(1);
  const std::size_t result_column = result_column_of();
  std::vector<std::pair<std::u32string, bool>> lines;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    std::u32string line;
    if (findings[r]) {
      line = row[0] + U"  ";
    } else {
      for (std::size_t k = 0; k < widths.size(); ++k) {
        const std::u32string cell = k == 4 ? std::u32string(widths[k] - row[k].size(), U' ') + row[k] : row[k];
        line += padded(cell, widths[k]) + std::u32string(gaps[k], U' ');
      }
    }
    line = padded(std::move(line), result_column) + row[5];
    lines.emplace_back(std::move(line), r > 0 && checks[r - 1].failed);
  }
  return lines;
}

// What a page shows, top to bottom.
struct Block {
  enum class Kind { text, gap, rule, sketch } kind;
  std::u32string text;
  bool bold = false;
  bool failed_check = false;
  double lines = 0;  // a gap's height in lines

  static Block line(std::u32string text, bool bold, bool failed_check) {
    return {Kind::text, std::move(text), bold, failed_check, 0};
  }
  static Block gap(double lines) { return {Kind::gap, {}, false, false, lines}; }
  static Block rule() { return {Kind::rule, {}, false, false, 0}; }
  static Block sketch() { return {Kind::sketch, {}, false, false, 0}; }
};

// The height of a block other than the sketch, in points.
double height_of(const Block& block) {
  switch (block.kind) {
    case Block::Kind::text: return kLineHeight;
    case Block::Kind::gap: return block.lines * kLineHeight;
    case Block::Kind::rule: return 0.5 * kLineHeight;
    case Block::Kind::sketch: return 0;
  }
  return 0;
}

std::vector<Block> blocks_of(const console::DesignPage& page, std::string_view date) {
  std::vector<Block> blocks;
  const auto text = [&](const std::u32string& line, bool bold = false, bool failed_check = false) {
    std::vector<std::u32string> lines;
    append_wrapped(lines, line);
    for (auto& l : lines) blocks.push_back(Block::line(std::move(l), bold, failed_check));
  };
  const auto title = [&](const char32_t* name) {
    blocks.push_back(Block::gap(0.6));
    text(name, true);
  };

  std::u32string heading = glyphs_of(page.code);
  if (!page.code.empty() && !page.title.empty()) heading += U" - ";
  heading += glyphs_of(page.title);
  text(heading, true);
  if (!page.element.codes.empty()) text(U"elemento: " + typed_glyphs_of(page.element));
  if (!date.empty()) text(U"data: " + glyphs_of(date));
  blocks.push_back(Block::rule());

  if (!page.answers.empty()) {
    title(U"dados");
    std::vector<std::u32string> entries;
    for (const auto& [name, value] : page.answers) entries.push_back(glyphs_of(name) + U" = " + typed_glyphs_of(value));
    for (const auto& row : in_columns(entries)) text(row);
  }
  if (!page.estado.empty() || !page.mensagem.empty()) {
    blocks.push_back(Block::gap(0.6));
    if (!page.estado.empty()) text(U"estado: " + glyphs_of(page.estado));
    if (!page.mensagem.empty()) text(U"mensagem: " + glyphs_of(page.mensagem));
  }
  if (const std::vector<std::u32string> report = page.report ? rows_of(*page.report) : std::vector<std::u32string>();
      !report.empty()) {
    title(U"resultados");
    for (const auto& line : report) text(line);
  }
  if (page.sketch) {
    title(U"esboco");
    blocks.push_back(Block::gap(0.2));
    blocks.push_back(Block::sketch());
  }
  if (!page.checks.empty()) {
    title(U"verificacoes");
    const auto table = check_table(page.checks);
    for (std::size_t r = 0; r < table.size(); ++r) text(table[r].first, r == 0, table[r].second);
    for (const console::PageCheck& check : page.checks) {
      if (check.failed && !check.warning.empty()) text(U"aviso: " + glyphs_of(check.warning), false, true);
    }
  }
  return blocks;
}

}  // namespace

std::vector<MemoSheet> memo_sheets(const console::DesignPage& page, std::string_view date, const MemoFont& font) {
  const std::vector<Block> blocks = blocks_of(page, date);
  const double grid_width = kColumns * font.advance * kMemoFontSize;
  const double left = (kSheetWidth - grid_width) / 2;
  const double right = kSheetWidth - left;
  const double bottom = kSheetHeight - kBottomMargin;
  // The baseline centres the font's height in its line.
  const double baseline_offset =
      (kLineHeight - (font.ascent + font.descent) * kMemoFontSize) / 2 + font.ascent * kMemoFontSize;

  double texts_height = 0;
  for (const Block& b : blocks) texts_height += height_of(b);
  const double full_sketch_height = grid_width * 3 / 4;
  const double room_left = bottom - kTopMargin - texts_height;
  const double sketch_height =
      room_left >= full_sketch_height / 2 ? std::min(room_left, full_sketch_height) : full_sketch_height;

  std::u32string continuation;
  for (const std::u32string& part : {glyphs_of(page.code), typed_glyphs_of(page.element)}) {
    if (part.empty()) continue;
    continuation += part;
    continuation += U' ';
  }
  continuation += U"(continuacao)";

  std::vector<MemoSheet> sheets(1);
  double y = kTopMargin;
  for (const Block& block : blocks) {
    const double height = block.kind == Block::Kind::sketch ? sketch_height : height_of(block);
    if (y + height > bottom && block.kind != Block::Kind::gap) {
      sheets.emplace_back();
      sheets.back().texts.push_back({utf8_of(continuation), left, kTopMargin + baseline_offset, true, kBlackInk});
      y = kTopMargin + 1.5 * kLineHeight;
    }
    MemoSheet& sheet = sheets.back();
    switch (block.kind) {
      case Block::Kind::text:
        sheet.texts.push_back({utf8_of(block.text), left, y + baseline_offset, block.bold,
                               block.failed_check ? kFailedCheckInk : kBlackInk});
        break;
      case Block::Kind::rule: sheet.rules.push_back({left, right, y + height / 2}); break;
      case Block::Kind::sketch: {
        const double width = height * 4 / 3;
        sheet.sketch = MemoSketch{left + (grid_width - width) / 2, y, width, height, *page.sketch};
        break;
      }
      case Block::Kind::gap: break;
    }
    y += height;
  }
  return sheets;
}

console::DesignPage no_design_page() {
  console::DesignPage page;
  page.title = "memorial de calculo";
  page.mensagem = "nenhum projeto foi concluido";
  return page;
}

std::string memo_footer(int sheet_number) { return "memorial de calculo - pagina " + std::to_string(sheet_number); }

}  // namespace devices
