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

// UTF-8 text as its characters, a byte that begins no whole character as
// U+FFFD.
std::u32string characters_of_utf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3
                                                 : (byte & 0xF8) == 0xF0 ? 4 : 0;
    char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    bool whole = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      c = c << 6 | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    whole = whole && c >= kLeast[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out += whole ? c : U'\uFFFD';
    i += whole ? length : 1;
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

// Lines broken to the grid, as text blocks.
void append_text(std::vector<Block>& blocks, const std::u32string& line, bool bold = false, bool failed_check = false) {
  std::vector<std::u32string> lines;
  append_wrapped(lines, line);
  for (auto& l : lines) blocks.push_back(Block::line(std::move(l), bold, failed_check));
}

std::vector<Block> blocks_of(const console::DesignPage& page) {
  std::vector<Block> blocks;
  const auto text = [&](const std::u32string& line, bool bold = false, bool failed_check = false) {
    append_text(blocks, line, bold, failed_check);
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

// Adds the part to the last line, three blanks after what it holds, where
// the line stays within `width`; otherwise starts a line with it.
void pack(std::vector<std::u32string>& lines, const std::u32string& part, std::size_t width = kColumns) {
  if (!lines.empty() && lines.back().size() + 3 + part.size() <= width) {
    lines.back() += U"   " + part;
  } else {
    append_wrapped(lines, part);
  }
}

// The lines that head every sheet: the work, the engineer and the date where
// given, as many on a line as fit, so that the heading takes little of the
// sheet; the last line leaves room for the sheet's number, which ends at the
// grid's right.
std::vector<std::u32string> heading_lines(const MemoHeading& heading) {
  constexpr std::size_t kNumberRoom = 2 + std::char_traits<char>::length("pagina 9999 de 9999");
  std::vector<std::u32string> lines;
  if (!heading.obra.empty()) pack(lines, U"obra: " + characters_of_utf8(heading.obra));
  if (!heading.responsavel.empty()) pack(lines, U"responsavel: " + characters_of_utf8(heading.responsavel));
  if (!heading.date.empty()) pack(lines, U"data: " + glyphs_of(heading.date), kColumns - kNumberRoom);
  if (lines.empty() || lines.back().size() > kColumns - kNumberRoom) lines.emplace_back();
  return lines;
}

// The blocks placed on sheets, each headed and ruled under its heading, a
// sheet after the first going on under the continuation line. The sketch is
// as high as the room the texts leave, between half the grid's width and
// three quarters of it.
std::vector<MemoSheet> placed(const std::vector<Block>& blocks, const MemoHeading& heading,
                              const std::u32string& continuation, const console::Screen* sketch,
                              const MemoFont& font) {
  const double grid_width = kColumns * font.advance * kMemoFontSize;
  const double left = (kSheetWidth - grid_width) / 2;
  const double right = kSheetWidth - left;
  const double bottom = kSheetHeight - kBottomMargin;
  // The baseline centres the font's height in its line.
  const double baseline_offset =
      (kLineHeight - (font.ascent + font.descent) * kMemoFontSize) / 2 + font.ascent * kMemoFontSize;
  const std::vector<std::u32string> headed = heading_lines(heading);
  const double heading_height = static_cast<double>(headed.size()) * kLineHeight;

  double texts_height = heading_height;
  for (const Block& b : blocks) texts_height += height_of(b);
  const double full_sketch_height = grid_width * 3 / 4;
  const double room_left = bottom - kTopMargin - texts_height;
  const double sketch_height =
      room_left >= full_sketch_height / 2 ? std::min(room_left, full_sketch_height) : full_sketch_height;

  std::vector<MemoSheet> sheets;
  double y = 0;
  const auto new_sheet = [&] {
    MemoSheet& sheet = sheets.emplace_back();
    y = kTopMargin;
    for (const std::u32string& line : headed) {
      if (!line.empty()) sheet.texts.push_back({utf8_of(line), left, y + baseline_offset, false, kBlackInk});
      y += kLineHeight;
    }
    sheet.number_baseline = y - kLineHeight + baseline_offset;
    sheet.number_right = right;
    // The rule between the heading's last line and the page, in no room of
    // its own: the heading takes no more of a page than its date line did.
    sheet.rules.push_back({left, right, y});
  };
  new_sheet();
  for (const Block& block : blocks) {
    const double height = block.kind == Block::Kind::sketch ? sketch_height : height_of(block);
    if (y + height > bottom && block.kind != Block::Kind::gap) {
      new_sheet();
      sheets.back().texts.push_back({utf8_of(continuation), left, y + baseline_offset, true, kBlackInk});
      y += 1.5 * kLineHeight;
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
        sheet.sketch = MemoSketch{left + (grid_width - width) / 2, y, width, height, *sketch};
        break;
      }
      case Block::Kind::gap: break;
    }
    y += height;
  }
  return sheets;
}

}  // namespace

std::vector<MemoSheet> memo_sheets(const console::DesignPage& page, const MemoHeading& heading, const MemoFont& font) {
  std::u32string continuation;
  for (const std::u32string& part : {glyphs_of(page.code), typed_glyphs_of(page.element)}) {
    if (part.empty()) continue;
    continuation += part;
    continuation += U' ';
  }
  continuation += U"(continuacao)";
  return placed(blocks_of(page), heading, continuation, page.sketch ? &*page.sketch : nullptr, font);
}

SummaryRow summary_row_of(const console::DesignPage& page) {
  SummaryRow row;
  row.number = page.number;
  row.code = page.code;
  row.name = utf8_of(typed_glyphs_of(page.element));
  const bool designed = page.estado.empty() && page.mensagem.empty();
  row.estado = designed ? "ok" : page.estado;
  if (designed) {
    const bool failed = std::any_of(page.checks.begin(), page.checks.end(), [](const auto& c) { return c.failed; });
    row.verificacao = failed ? "nao atendida" : "ok";
  }
  row.governing_check = page.governing_check;
  row.governing_utilisation = page.governing_utilisation;
  return row;
}

std::vector<MemoSheet> summary_sheets(const std::vector<SummaryRow>& rows, bool batch, const MemoHeading& heading,
                                      const MemoFont& font) {
  std::vector<Block> blocks;
  append_text(blocks, U"memorial de calculo - resumo", true);
  blocks.push_back(Block::rule());
  if (batch) {
    int designed = 0, failing = 0;
    std::vector<std::pair<std::string, int>> not_designed;  // estado, rows, in the order first met
    for (const SummaryRow& row : rows) {
      if (row.estado == "ok") {
        ++designed;
        failing += row.verificacao == "nao atendida";
        continue;
      }
      auto counted = std::find_if(not_designed.begin(), not_designed.end(),
                                  [&](const auto& e) { return e.first == row.estado; });
      if (counted == not_designed.end()) counted = not_designed.insert(not_designed.end(), {row.estado, 0});
      ++counted->second;
    }
    std::vector<std::u32string> totals;
    pack(totals, glyphs_of("linhas: " + std::to_string(rows.size())));
    pack(totals, glyphs_of("projetadas: " + std::to_string(designed)));
    pack(totals, glyphs_of("com verificacao nao atendida: " + std::to_string(failing)));
    for (const auto& [estado, count] : not_designed) pack(totals, glyphs_of(estado + ": " + std::to_string(count)));
    for (std::u32string& line : totals) blocks.push_back(Block::line(std::move(line), false, false));
    blocks.push_back(Block::gap(0.6));
  }
  std::vector<std::array<std::u32string, 8>> table = {{batch ? U"linha" : U"projeto", U"item", U"nome", U"estado",
                                                       U"verificacao", U"determinante", U"uso", U"pagina"}};
  for (const SummaryRow& row : rows) {
    table.push_back({glyphs_of(std::to_string(row.number)), glyphs_of(row.code), characters_of_utf8(row.name),
                     glyphs_of(row.estado), glyphs_of(row.verificacao), glyphs_of(row.governing_check),
                     glyphs_of(row.governing_utilisation), row.sheet > 0 ? glyphs_of(std::to_string(row.sheet)) : U""});
  }
  std::array<std::size_t, 8> widths{};
  for (const auto& line : table) {
    for (std::size_t k = 0; k < widths.size(); ++k) widths[k] = std::max(widths[k], line[k].size());
  }
  // A row wider than the grid takes what it lacks from the name, then from
  // the governing check, each down to its heading's width; their texts are
  // cut to the column.
  constexpr std::size_t kName = 2, kGoverning = 5;
  std::size_t row_width = widths.size() - 1;
  for (std::size_t width : widths) row_width += width;
  for (std::size_t k : {kName, kGoverning}) {
    const std::size_t cut = std::min(row_width > kColumns ? row_width - kColumns : 0, widths[k] - table[0][k].size());
    widths[k] -= cut;
    row_width -= cut;
  }
  for (std::size_t r = 0; r < table.size(); ++r) {
    std::u32string line;
    for (std::size_t k = 0; k < widths.size(); ++k) {
      // The numbers at the right of their columns, the texts at the left.
      const bool number = k == 0 || k == 6 || k == 7;
      const std::u32string cell = table[r][k].substr(0, widths[k]);
      if (k > 0) line += U' ';
      line += number ? std::u32string(widths[k] - cell.size(), U' ') + cell : padded(cell, widths[k]);
    }
    line.erase(line.find_last_not_of(U' ') + 1);
    append_text(blocks, line, r == 0, r > 0 && rows[r - 1].verificacao == "nao atendida");
  }
  return placed(blocks, heading, U"resumo (continuacao)", nullptr, font);
}

void number_sheet(MemoSheet& sheet, int number, int count, const MemoFont& font) {
  const std::string text = "pagina " + std::to_string(number) + " de " + std::to_string(count);
  const double width = static_cast<double>(text.size()) * font.advance * kMemoFontSize;
  sheet.texts.push_back({text, sheet.number_right - width, sheet.number_baseline, false, kBlackInk});
}

console::DesignPage no_design_page() {
  console::DesignPage page;
  page.title = "memorial de calculo";
  page.mensagem = "nenhum projeto foi concluido";
  return page;
}

}  // namespace devices
