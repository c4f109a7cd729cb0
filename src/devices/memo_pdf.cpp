#include "devices/memo_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "devices/cp437.h"
#include "files/file_errors.h"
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

// The sketch image: each canvas pixel a block of 5 × 12 image pixels, which
// is the 4:3 display's pixel shape (12/5 times as high as wide), so the
// image's pixels stay whole and print crisp at any scale.
constexpr int kBlockWidth = 5;
constexpr int kBlockHeight = 12;
constexpr int kSketchImageWidth = console::kCanvasWidth * kBlockWidth;
constexpr int kSketchImageHeight = console::kCanvasHeight * kBlockHeight;
static_assert(kSketchImageWidth * 3 == kSketchImageHeight * 4);

// ---- The font ----------------------------------------------------------

struct FontCheck {
  MemoFont font;
  std::string problem;  // why the font cannot serve, or empty
};

// The monospaced font as fontconfig finds it, checked once: it must have a
// glyph for every character of the code page, all as wide as the digit 0,
// or the screen's text cannot be printed as the screen shows it.
const FontCheck& font_check() {
  static const FontCheck checked = [] {
    FontCheck m;
    cairo_font_face_t* face =
        cairo_toy_font_face_create(kMemoFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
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
      return "a fonte " + std::string(kMemoFontFamily) + " nao esta instalada ou nao tem o caractere " + named + " (" +
             code + ")";
    };
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
      m.problem = "a fonte " + std::string(kMemoFontFamily) + " nao pode ser usada";
    } else {
      cairo_font_extents_t extents;
      cairo_scaled_font_extents(font, &extents);
      m.font.ascent = extents.ascent;
      m.font.descent = extents.descent;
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
          if (c == U'0') m.font.advance = glyph_extents.x_advance;
          drawable = glyph_extents.x_advance == m.font.advance;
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
  return checked;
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

void draw_sketch(cairo_t* cr, const MemoSketch& place) {
  cairo_surface_t* stencil = sketch_stencil(place.canvas);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(stencil);
  // Each image pixel as a sharp square: no smoothing between them.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_save(cr);
  cairo_translate(cr, place.x, place.y);
  cairo_scale(cr, place.width / kSketchImageWidth, place.height / kSketchImageHeight);
  cairo_set_source_rgb(cr, kBlackInk.red, kBlackInk.green, kBlackInk.blue);
  cairo_mask(cr, pattern);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(stencil);
}

class Fonts {
 public:
  Fonts()
      : regular_(cairo_toy_font_face_create(kMemoFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
        bold_(cairo_toy_font_face_create(kMemoFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)) {}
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

void set_ink(cairo_t* cr, const Ink& ink) { cairo_set_source_rgb(cr, ink.red, ink.green, ink.blue); }

void draw_sheet(cairo_t* cr, const Fonts& fonts, const MemoSheet& sheet) {
  cairo_set_font_size(cr, kMemoFontSize);
  for (const MemoText& t : sheet.texts) {
    cairo_set_font_face(cr, t.bold ? fonts.bold() : fonts.regular());
    set_ink(cr, t.ink);
    cairo_move_to(cr, t.x, t.baseline);
    cairo_show_text(cr, t.text.c_str());
  }
  set_ink(cr, kBlackInk);
  cairo_set_line_width(cr, kRuleWidth);
  for (const MemoRule& r : sheet.rules) {
    cairo_move_to(cr, r.x1, r.y);
    cairo_line_to(cr, r.x2, r.y);
    cairo_stroke(cr);
  }
  if (sheet.sketch) draw_sketch(cr, *sheet.sketch);
  cairo_show_page(cr);
}

// The laid-out sheets kept in a temporary file until the memo's count is
// known, so that a batch of any length keeps only its summary in memory.
// Each write or read that fails gives its error; the file goes when closed.
class SheetSpill {
 public:
  SheetSpill() : file_(std::tmpfile()) {
    if (file_ == nullptr) error_ = errno;
  }
  ~SheetSpill() {
    if (file_ != nullptr) std::fclose(file_);
  }
  SheetSpill(const SheetSpill&) = delete;
  SheetSpill& operator=(const SheetSpill&) = delete;

  int error() const { return error_; }

  void write(const MemoSheet& sheet) {
    put(sheet.texts.size());
    for (const MemoText& t : sheet.texts) {
      put(t.text.size());
      bytes(t.text.data(), t.text.size());
      put(t.x), put(t.baseline), put(t.bold), put(t.ink);
    }
    put(sheet.rules.size());
    for (const MemoRule& r : sheet.rules) put(r);
    put(sheet.sketch.has_value());
    if (sheet.sketch) {
      put(sheet.sketch->x), put(sheet.sketch->y), put(sheet.sketch->width), put(sheet.sketch->height);
      put(sheet.sketch->canvas.pixels);
    }
    put(sheet.number_baseline), put(sheet.number_right);
  }

  void rewind() {
    if (error_ == 0 && std::fseek(file_, 0, SEEK_SET) != 0) error_ = errno;
  }

  // The next sheet as written; after an error, an empty one.
  MemoSheet read() {
    MemoSheet sheet;
    sheet.texts.resize(get<std::size_t>());
    for (MemoText& t : sheet.texts) {
      t.text.resize(get<std::size_t>());
      take(t.text.data(), t.text.size());
      t.x = get<double>(), t.baseline = get<double>(), t.bold = get<bool>(), t.ink = get<Ink>();
    }
    sheet.rules.resize(get<std::size_t>());
    for (MemoRule& r : sheet.rules) r = get<MemoRule>();
    if (get<bool>()) {
      MemoSketch& sketch = sheet.sketch.emplace();
      sketch.x = get<double>(), sketch.y = get<double>(), sketch.width = get<double>(), sketch.height = get<double>();
      sketch.canvas.pixels = get<decltype(sketch.canvas.pixels)>();
    }
    sheet.number_baseline = get<double>(), sheet.number_right = get<double>();
    return sheet;
  }

 private:
  template <typename Value>
  void put(const Value& value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    bytes(&value, sizeof value);
  }
  void bytes(const void* data, std::size_t size) {
    if (error_ == 0 && size > 0 && std::fwrite(data, size, 1, file_) != 1) error_ = errno != 0 ? errno : EIO;
  }
  template <typename Value>
  Value get() {
    Value value{};
    take(&value, sizeof value);
    return value;
  }
  void take(void* data, std::size_t size) {
    if (error_ == 0 && size > 0 && std::fread(data, size, 1, file_) != 1) error_ = errno != 0 ? errno : EIO;
  }

  std::FILE* file_;
  int error_ = 0;
};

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
  Output(const std::string& path, const MemoHeading& heading, bool batch)
      : path_(path), heading_(heading), batch_(batch) {
    if (const std::error_code failure = file_.open(path)) throw MemoFailure{failure_message(path_, files::reason_of(failure, path_))};
    if (spill_.error() != 0) throw MemoFailure{failure_message(path_, files::reason_of(spill_.error()))};
    surface_ = cairo_pdf_surface_create_for_stream(write_out, this, kSheetWidth, kSheetHeight);
    const std::string title = heading.obra.empty() ? "memorial de calculo" : "memorial de calculo - " + heading.obra;
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    if (!heading.responsavel.empty()) {
      cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, heading.responsavel.c_str());
    }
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

  // A page laid out and kept for the commit, which numbers its sheets; an
  // element's page (not the page of no design) listed in the summary.
  void add(const console::DesignPage& page, bool element) {
    const std::vector<MemoSheet> sheets = memo_sheets(page, heading_, font_check().font);
    Entry& entry = entries_.emplace_back();
    entry.row = summary_row_of(page);
    entry.element = element;
    entry.sheets = static_cast<int>(sheets.size());
    for (const MemoSheet& sheet : sheets) spill_.write(sheet);
    if (spill_.error() != 0) throw MemoFailure{failure_message(path_, files::reason_of(spill_.error()))};
  }

  void commit() {
    draw();
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (status != CAIRO_STATUS_SUCCESS) fail(status);
    if (const std::error_code failure = file_.commit()) throw MemoFailure{failure_message(path_, files::reason_of(failure, path_))};
  }

 private:
  struct Entry {
    SummaryRow row;
    bool element = false;
    int sheets = 0;
  };

  // The summary first where the memo has elements, then the pages, every
  // sheet numbered of the whole count, each page an entry of the outline.
  void draw() {
    const MemoFont& font = font_check().font;
    std::vector<SummaryRow> rows;
    for (const Entry& entry : entries_) {
      if (entry.element) rows.push_back(entry.row);
    }
    std::vector<MemoSheet> summary;
    if (!rows.empty()) {
      // The pages' numbers follow the summary's sheets, whose count may grow
      // as the numbers widen their column: laid out again until it stands
      // (it grows at most by a sheet a pass, and the numbers' width with it
      // only as their digits, so a few passes settle it).
      std::size_t count = 1;
      for (int pass = 0; pass < 8; ++pass) {
        int sheet = static_cast<int>(count);
        for (std::size_t e = 0, r = 0; e < entries_.size(); sheet += entries_[e].sheets, ++e) {
          if (entries_[e].element) rows[r++].sheet = sheet + 1;
        }
        summary = summary_sheets(rows, batch_, heading_, font);
        if (summary.size() == count) break;
        count = summary.size();
      }
    }
    int total = static_cast<int>(summary.size());
    for (const Entry& entry : entries_) total += entry.sheets;

    int number = 0;
    if (!summary.empty()) add_outline("resumo", 1);
    for (MemoSheet& sheet : summary) {
      number_sheet(sheet, ++number, total, font);
      draw_sheet(cr_, fonts_, sheet);
    }
    spill_.rewind();
    for (const Entry& entry : entries_) {
      if (entry.element) {
        std::string name = entry.row.code;
        if (!name.empty() && !entry.row.name.empty()) name += ' ';
        name += entry.row.name;
        add_outline(name, number + 1);
      }
      for (int k = 0; k < entry.sheets; ++k) {
        MemoSheet sheet = spill_.read();
        number_sheet(sheet, ++number, total, font);
        draw_sheet(cr_, fonts_, sheet);
      }
      if (spill_.error() != 0) throw MemoFailure{failure_message(path_, files::reason_of(spill_.error()))};
      check();
    }
  }

  void add_outline(const std::string& name, int sheet) {
    const std::string link = "page=" + std::to_string(sheet);
    cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, name.c_str(), link.c_str(),
                                  static_cast<cairo_pdf_outline_flags_t>(0));
  }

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
    throw MemoFailure{failure_message(path_, failure ? files::reason_of(failure, path_) : cairo_status_to_string(status))};
  }

  std::string path_;
  MemoHeading heading_;
  bool batch_;
  files::ReplacingFile file_;
  bool abandoned_ = false;
  Fonts fonts_;
  SheetSpill spill_;
  std::vector<Entry> entries_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

std::string Memo::check_file(const std::string& path) {
  if (path.empty()) return "o nome do arquivo esta vazio";
  struct stat status {};
  const std::string folder = folder_of(path);
  if (stat(folder.c_str(), &status) != 0) return folder + ": " + files::reason_of(errno, folder);
  if (!S_ISDIR(status.st_mode)) return folder + " nao e um diretorio";
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return "e um diretorio";
  // Only writing tells for sure: the file that would replace it, made and given up.
  files::ReplacingFile probe;
  if (const std::error_code failure = probe.open(path)) return files::reason_of(failure, path);
  return font_check().problem;
}

Memo::Memo(std::string path, Writing writing, MemoHeading heading)
    : path_(std::move(path)), writing_(writing), heading_(std::move(heading)) {
  if (const std::string& problem = font_check().problem; !problem.empty()) {
    throw MemoFailure{failure_message(path_, problem)};
  }
  if (writing_ == Writing::streaming) {
    streaming_output_ = std::make_unique<Output>(path_, heading_, true);
  } else {
    Output output(path_, heading_, false);
    output.add(no_design_page(), false);
    output.commit();
  }
}

Memo::~Memo() = default;

void Memo::add_page(const console::DesignPage& page) {
  if (writing_ == Writing::streaming) {
    streaming(&Output::add, page, true);
  } else {
    kept_pages_.push_back(page);
    try {
      Output output(path_, heading_, false);
      for (const console::DesignPage& kept : kept_pages_) output.add(kept, true);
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
  if (page_count_ == 0) streaming(&Output::add, no_design_page(), false);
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

const MemoFont& memo_font() { return font_check().font; }

}  // namespace devices
