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

// Draws the page's sheets, numbering them on from `sheet_number`.
void draw_page(cairo_t* cr, const Fonts& fonts, const console::DesignPage& page, std::string_view date,
               int& sheet_number) {
  for (const MemoSheet& sheet : memo_sheets(page, date, font_check().font)) {
    ++sheet_number;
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

    const std::string footer = memo_footer(sheet_number);
    cairo_set_font_face(cr, fonts.regular());
    cairo_set_font_size(cr, kFooterSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, footer.c_str(), &extents);
    cairo_move_to(cr, (kSheetWidth - extents.x_advance) / 2, kFooterBaseline);
    cairo_show_text(cr, footer.c_str());
    cairo_show_page(cr);
  }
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
    if (const std::error_code failure = file_.open(path)) throw MemoFailure{failure_message(path_, files::reason_of(failure, path_))};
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
    if (const std::error_code failure = file_.flush()) throw MemoFailure{failure_message(path_, files::reason_of(failure, path_))};
  }

  void commit() {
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
  if (stat(folder.c_str(), &status) != 0) return folder + ": " + files::reason_of(errno, folder);
  if (!S_ISDIR(status.st_mode)) return folder + " nao e um diretorio";
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return "e um diretorio";
  // Only writing tells for sure: the file that would replace it, made and given up.
  files::ReplacingFile probe;
  if (const std::error_code failure = probe.open(path)) return files::reason_of(failure, path);
  return font_check().problem;
}

Memo::Memo(std::string path, Writing writing, std::string date)
    : path_(std::move(path)), writing_(writing), date_(std::move(date)) {
  if (const std::string& problem = font_check().problem; !problem.empty()) {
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

const MemoFont& memo_font() { return font_check().font; }

}  // namespace devices
