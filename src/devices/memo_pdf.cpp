#include "devices/memo_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "devices/cp437.h"
#include "devices/screen_text.h"
#include "files/replacing_file.h"

#if defined(__SANITIZE_ADDRESS__)  // g++
#define FUNDACOES_ADDRESS_SANITIZER
#elif defined(__has_feature)  // clang++
#if __has_feature(address_sanitizer)
#define FUNDACOES_ADDRESS_SANITIZER
#endif
#endif

#ifdef FUNDACOES_ADDRESS_SANITIZER
// fontconfig keeps its configuration and the fonts it matched for the life
// of the process, behind offsets LeakSanitizer cannot follow: no leak to
// report at the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace devices {
namespace {

// A4 in points.
constexpr double kSheetWidth = 595.2756;
constexpr double kSheetHeight = 841.8898;
constexpr double kTopMargin = 42.5;
constexpr double kBottomMargin = 56.7;  // the page number stands in it
constexpr double kPageNumberBaseline = kSheetHeight - 28.3;
constexpr double kPageNumberSize = 7;

// The text is one grid of 80 columns, as on the screen, of one size on
// every page, so that a text extraction at the grid's pitch gives back every
// line as it stands.
constexpr int kColumns = console::kColumns;
constexpr double kLineHeight = 1.25 * kMemoFontSize;

constexpr const char* kFontFamily = "DejaVu Sans Mono";

// The sketch image: each canvas pixel a block of 5 × 12 image pixels, which
// is the 4:3 display's pixel shape (12/5 times as high as wide), so the
// image's pixels stay whole and print crisp at any scale.
constexpr int kBlockWidth = 5;
constexpr int kBlockHeight = 12;
constexpr int kSketchImageWidth = console::kCanvasWidth * kBlockWidth;
constexpr int kSketchImageHeight = console::kCanvasHeight * kBlockHeight;
static_assert(kSketchImageWidth * 3 == kSketchImageHeight * 4);

// Console characters as the glyphs they show.
std::u32string glyphs_of(std::string_view codes) {
  std::u32string out;
  for (const char code : codes) out += unicode_of(static_cast<std::uint8_t>(code));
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

std::string utf8_of(const std::u32string& characters) {
  std::string out;
  for (char32_t c : characters) append_utf8(out, c);
  return out;
}

// A line longer than the grid breaks at its last blank that fits, or, with
// none, at the grid's width.
void append_wrapped(std::vector<std::u32string>& lines, std::u32string line) {
  constexpr std::size_t width = kColumns;
  while (line.size() > width) {
    const std::size_t blank = line.rfind(U' ', width);
    if (blank == std::u32string::npos || blank == 0) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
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

// ---- The font ----------------------------------------------------------

struct FontMetrics {
  double advance = 0;   // of a cell, per point of font size
  double ascent = 0;    // per point
  double descent = 0;   // per point
  std::string problem;  // why the font cannot serve, or empty
};

// The monospaced font as fontconfig finds it, checked once: it must have a
// glyph for every character of the code page, all as wide as the digit 0,
// or the screen's text cannot be printed as the screen shows it.
const FontMetrics& font_metrics() {
  static const FontMetrics metrics = [] {
    FontMetrics m;
    cairo_font_face_t* face =
        cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // The metrics as a PDF page uses them, not rounded to a screen's pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &identity, &identity, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    const auto missing = [](char32_t c) {
      std::string named;
      append_utf8(named, c);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      return "a fonte " + std::string(kFontFamily) + " nao esta instalada ou nao tem o caractere " + named + " (" +
             code + ")";
    };
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
      m.problem = "a fonte " + std::string(kFontFamily) + " nao pode ser usada";
    } else {
      cairo_font_extents_t extents;
      cairo_scaled_font_extents(font, &extents);
      m.ascent = extents.ascent;
      m.descent = extents.descent;
      std::u32string wanted = U"0";
      for (int code = 0; code < 256; ++code) wanted += unicode_of(static_cast<std::uint8_t>(code));
      for (char32_t c : wanted) {
        std::string utf8;
        append_utf8(utf8, c);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
            font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count, nullptr, nullptr, nullptr);
        bool drawable = status == CAIRO_STATUS_SUCCESS && count == 1 && glyphs[0].index != 0;
        if (drawable) {
          cairo_text_extents_t glyph_extents;
          cairo_scaled_font_glyph_extents(font, glyphs, 1, &glyph_extents);
          if (c == U'0') m.advance = glyph_extents.x_advance;
          drawable = glyph_extents.x_advance == m.advance;
        }
        cairo_glyph_free(glyphs);
        if (!drawable) {
          m.problem = missing(c);
          break;
        }
      }
    }
    cairo_scaled_font_destroy(font);
    return m;
  }();
  return metrics;
}

// ---- The layout --------------------------------------------------------

// What a page shows, top to bottom.
struct Block {
  enum class Kind { text, gap, rule, sketch } kind;
  std::u32string text;
  bool bold = false;
  bool red = false;
  double lines = 0;  // a gap's height in lines

  static Block line(std::u32string text, bool bold, bool red) { return {Kind::text, std::move(text), bold, red, 0}; }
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
  const auto text = [&](const std::u32string& line, bool bold = false, bool red = false) {
    std::vector<std::u32string> lines;
    append_wrapped(lines, line);
    for (auto& l : lines) blocks.push_back(Block::line(std::move(l), bold, red));
  };
  const auto title = [&](const char32_t* name) {
    blocks.push_back(Block::gap(0.6));
    text(name, true);
  };

  std::u32string heading = glyphs_of(page.code);
  if (!page.code.empty() && !page.title.empty()) heading += U" - ";
  heading += glyphs_of(page.title);
  text(heading, true);
  if (!page.element.empty()) text(U"elemento: " + glyphs_of(page.element));
  if (!date.empty()) text(U"data: " + glyphs_of(date));
  blocks.push_back(Block::rule());

  if (!page.answers.empty()) {
    title(U"dados");
    std::vector<std::u32string> entries;
    for (const auto& [name, value] : page.answers)
      entries.push_back(glyphs_of(name) + U" = " + glyphs_of(value));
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
    std::vector<std::array<std::u32string, 4>> rows = {{U"verificacao", U"valor", U"referencia", U"resultado"}};
    for (const console::PageCheck& check : page.checks) {
      rows.push_back({glyphs_of(check.label), glyphs_of(check.value), glyphs_of(check.reference),
                      check.failed ? U"nao atendida" : U"ok"});
    }
    std::array<std::size_t, 3> widths{};
    for (const auto& row : rows) {
      for (std::size_t k = 0; k < widths.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::u32string line;
      for (std::size_t k = 0; k < widths.size(); ++k) line += padded(rows[r][k], widths[k]) + U"  ";
      line += rows[r][3];
      text(line, r == 0, r > 0 && page.checks[r - 1].failed);
    }
    for (const console::PageCheck& check : page.checks) {
      if (check.failed && !check.warning.empty()) text(U"aviso: " + glyphs_of(check.warning), false, true);
    }
  }
  return blocks;
}

struct PlacedText {
  std::u32string text;
  double x, baseline;
  bool bold, red;
};

struct PlacedRule {
  double x1, x2, y;
};

struct Sheet {
  std::vector<PlacedText> texts;
  std::vector<PlacedRule> rules;
  std::optional<MemoSketchPlace> sketch;
};

// The sheets of a page. The sketch is as wide as the grid, or smaller where
// the texts leave less room on the sheet, down to half as wide; a page that
// does not fit one sheet even so goes on over further sheets.
std::vector<Sheet> layout_of(const console::DesignPage& page, std::string_view date) {
  const FontMetrics& font = font_metrics();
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
  for (const std::string* part : {&page.code, &page.element}) {
    if (part->empty()) continue;
    continuation += glyphs_of(*part);
    continuation += U' ';
  }
  continuation += U"(continuacao)";

  std::vector<Sheet> sheets(1);
  double y = kTopMargin;
  for (const Block& block : blocks) {
    const double height = block.kind == Block::Kind::sketch ? sketch_height : height_of(block);
    if (y + height > bottom && block.kind != Block::Kind::gap) {
      sheets.emplace_back();
      sheets.back().texts.push_back({continuation, left, kTopMargin + baseline_offset, true, false});
      y = kTopMargin + 1.5 * kLineHeight;
    }
    Sheet& sheet = sheets.back();
    switch (block.kind) {
      case Block::Kind::text:
        sheet.texts.push_back({block.text, left, y + baseline_offset, block.bold, block.red});
        break;
      case Block::Kind::rule: sheet.rules.push_back({left, right, y + height / 2}); break;
      case Block::Kind::sketch: {
        const double width = height * 4 / 3;
        sheet.sketch =
            MemoSketchPlace{static_cast<int>(sheets.size()) - 1, left + (grid_width - width) / 2, y, width, height};
        break;
      }
      case Block::Kind::gap: break;
    }
    y += height;
  }
  return sheets;
}

// ---- Drawing -----------------------------------------------------------

// The canvas as a stencil: an alpha bit per image pixel, set where the
// screen shows a pixel lit, so that it prints in ink on the white paper.
cairo_surface_t* sketch_stencil(const console::Screen& screen) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A1, kSketchImageWidth, kSketchImageHeight);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // An A1 row is 32-bit words, the leftmost pixel in the word's lowest bit on
  // a little-endian machine and in its highest on a big-endian one.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(stride) / 4);
  for (int cy = 0; cy < console::kCanvasHeight; ++cy) {
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < kSketchImageWidth; ++x) {
      if (!screen.pixel(x / kBlockWidth, cy)) continue;
      const std::uint32_t bit = std::endian::native == std::endian::little ? 1u << (x % 32) : 0x80000000u >> (x % 32);
      row[static_cast<std::size_t>(x / 32)] |= bit;
    }
    for (int k = 0; k < kBlockHeight; ++k) {
      std::memcpy(data + static_cast<std::ptrdiff_t>(cy * kBlockHeight + k) * stride, row.data(),
                  static_cast<std::size_t>(stride));
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

void draw_sketch(cairo_t* cr, const console::Screen& screen, const MemoSketchPlace& place) {
  cairo_surface_t* stencil = sketch_stencil(screen);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(stencil);
  // Each image pixel as a sharp square: no smoothing between them.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_save(cr);
  cairo_translate(cr, place.x, place.y);
  cairo_scale(cr, place.width / kSketchImageWidth, place.height / kSketchImageHeight);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_mask(cr, pattern);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(stencil);
}

constexpr double kRed[] = {0.8, 0, 0};

class Fonts {
 public:
  Fonts()
      : regular_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
        bold_(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)) {}
  ~Fonts() {
    cairo_font_face_destroy(regular_);
    cairo_font_face_destroy(bold_);
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  cairo_font_face_t* regular() const { return regular_; }
  cairo_font_face_t* bold() const { return bold_; }

 private:
  cairo_font_face_t* regular_;
  cairo_font_face_t* bold_;
};

// Draws the page's sheets, numbering them on from `sheet_number`.
void draw_page(cairo_t* cr, const Fonts& fonts, const console::DesignPage& page, std::string_view date,
               int& sheet_number) {
  for (const Sheet& sheet : layout_of(page, date)) {
    ++sheet_number;
    cairo_set_font_size(cr, kMemoFontSize);
    for (const PlacedText& t : sheet.texts) {
      cairo_set_font_face(cr, t.bold ? fonts.bold() : fonts.regular());
      if (t.red) {
        cairo_set_source_rgb(cr, kRed[0], kRed[1], kRed[2]);
      } else {
        cairo_set_source_rgb(cr, 0, 0, 0);
      }
      cairo_move_to(cr, t.x, t.baseline);
      cairo_show_text(cr, utf8_of(t.text).c_str());
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.5);
    for (const PlacedRule& r : sheet.rules) {
      cairo_move_to(cr, r.x1, r.y);
      cairo_line_to(cr, r.x2, r.y);
      cairo_stroke(cr);
    }
    if (sheet.sketch) draw_sketch(cr, *page.sketch, *sheet.sketch);

    const std::string number = "memorial de calculo - pagina " + std::to_string(sheet_number);
    cairo_set_font_face(cr, fonts.regular());
    cairo_set_font_size(cr, kPageNumberSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, number.c_str(), &extents);
    cairo_move_to(cr, (kSheetWidth - extents.x_advance) / 2, kPageNumberBaseline);
    cairo_show_text(cr, number.c_str());
    cairo_show_page(cr);
  }
}

console::DesignPage no_design_page() {
  console::DesignPage page;
  page.title = "memorial de calculo";
  page.mensagem = "nenhum projeto foi concluido";
  return page;
}

std::string failure_message(const std::string& path, const std::string& why) {
  return "fundacoes: o memorial " + path + " nao pode ser gravado (" + why + ")";
}

// The folder a file is in, as a path to it.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// ---- The file ----------------------------------------------------------

// A PDF document written into a file that replaces the memo's path once
// `commit` completes it; given up (its temporary file removed) when destroyed
// without it.
class Memo::Output {
 public:
  explicit Output(const std::string& path) : path_(path) {
    if (const std::error_code failure = file_.open(path)) throw MemoFailure{failure_message(path_, failure.message())};
    surface_ = cairo_pdf_surface_create_for_stream(write_out, this, kSheetWidth, kSheetHeight);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, "memorial de calculo");
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "fundacoes");
    cr_ = cairo_create(surface_);
  }

  ~Output() {
    // Whatever cairo writes while it is destroyed has no file to go to (after
    // a commit there is nothing left to destroy).
    abandoned_ = true;
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void add(const console::DesignPage& page, std::string_view date) {
    draw_page(cr_, fonts_, page, date, sheet_number_);
    check();
    // Each page reaches the file as it is added.
    if (const std::error_code failure = file_.flush()) throw MemoFailure{failure_message(path_, failure.message())};
  }

  void commit() {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (status != CAIRO_STATUS_SUCCESS) fail(status);
    if (const std::error_code failure = file_.commit()) throw MemoFailure{failure_message(path_, failure.message())};
  }

 private:
  static cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<Output*>(closure);
    if (self->abandoned_) return CAIRO_STATUS_SUCCESS;
    const bool written = !self->file_.write(std::string_view(reinterpret_cast<const char*>(data), length));
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  void check() {
    const cairo_status_t status = cairo_status(cr_);
    if (status != CAIRO_STATUS_SUCCESS) fail(status);
  }

  // A write error is the file's own failure, which names the reason.
  [[noreturn]] void fail(cairo_status_t status) {
    const std::error_code failure = status == CAIRO_STATUS_WRITE_ERROR ? file_.flush() : std::error_code();
    throw MemoFailure{failure_message(path_, failure ? failure.message() : cairo_status_to_string(status))};
  }

  std::string path_;
  files::ReplacingFile file_;
  bool abandoned_ = false;
  Fonts fonts_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int sheet_number_ = 0;
};

std::string Memo::check_file(const std::string& path) {
  if (path.empty()) return "o nome do arquivo esta vazio";
  struct stat status {};
  const std::string folder = folder_of(path);
  if (stat(folder.c_str(), &status) != 0) return folder + ": " + std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return folder + " nao e um diretorio";
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return "e um diretorio";
  // Only writing tells for sure: the file that would replace it, made and given up.
  files::ReplacingFile probe;
  if (const std::error_code failure = probe.open(path)) return failure.message();
  return font_metrics().problem;
}

Memo::Memo(std::string path, Writing writing, std::string date)
    : path_(std::move(path)), writing_(writing), date_(std::move(date)) {
  if (const std::string& problem = font_metrics().problem; !problem.empty()) {
    throw MemoFailure{failure_message(path_, problem)};
  }
  if (writing_ == Writing::streaming) {
    streaming_output_ = std::make_unique<Output>(path_);
  } else {
    Output output(path_);
    output.add(no_design_page(), "");
    output.commit();
  }
}

Memo::~Memo() = default;

void Memo::add_page(const console::DesignPage& page) {
  if (writing_ == Writing::streaming) {
    streaming(&Output::add, page, std::string_view(date_));
  } else {
    kept_pages_.push_back(page);
    try {
      Output output(path_);
      for (const console::DesignPage& kept : kept_pages_) output.add(kept, date_);
      output.commit();
    } catch (const MemoFailure&) {
      kept_pages_.pop_back();  // the file still holds the pages before
      throw;
    }
  }
  ++page_count_;
}

void Memo::finish() {
  if (writing_ != Writing::streaming || finished_) return;
  if (page_count_ == 0) streaming(&Output::add, no_design_page(), std::string_view());
  streaming(&Output::commit);
  streaming_output_.reset();
  finished_ = true;
  failure_ = failure_message(path_, "o memorial ja foi concluido");
}

template <typename Step, typename... Arguments>
void Memo::streaming(Step step, const Arguments&... arguments) {
  if (!streaming_output_) throw MemoFailure{failure_};
  try {
    ((*streaming_output_).*step)(arguments...);
  } catch (const MemoFailure& failure) {
    // The file cannot be completed any more: the temporary file goes.
    failure_ = failure.message;
    streaming_output_.reset();
    throw;
  }
}

std::optional<MemoSketchPlace> memo_sketch_place(const console::DesignPage& page, std::string_view date) {
  for (const Sheet& sheet : layout_of(page, date)) {
    if (sheet.sketch) return sheet.sketch;
  }
  return std::nullopt;
}

double memo_character_width() { return font_metrics().advance * kMemoFontSize; }

}  // namespace devices
