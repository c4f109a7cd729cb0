#include "devices/png_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace devices {
namespace {

extern "C" void append_to_string(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void nothing_to_flush(png_structp) {}

// libpng leaves an error by longjmp: this frame holds nothing that needs
// destroying, and the rows it writes come packed from the caller: one bit
// of grey a pixel, or with `red` two bits of the palette black, white, red.
bool write_png(std::string* out, const Bitmap& bitmap, png_bytep* rows, bool red) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, append_to_string, nothing_to_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height),
               red ? 2 : 1, red ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (red) {
    png_color palette[] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}};
    png_set_PLTE(png, info, palette, 3);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string png_image(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  const bool red = std::find(bitmap.pixels.begin(), bitmap.pixels.end(), kFailingInk) != bitmap.pixels.end();
  // Eight pixels a byte (four with red), the leftmost in the high bits.
  const int bits = red ? 2 : 1;
  const std::size_t row_bytes = (static_cast<std::size_t>(bitmap.width) * bits + 7) / 8;
  std::string packed(row_bytes * static_cast<std::size_t>(bitmap.height), '\0');
  std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    auto* row = reinterpret_cast<png_bytep>(packed.data() + row_bytes * static_cast<std::size_t>(y));
    rows[static_cast<std::size_t>(y)] = row;
    for (int x = 0; x < bitmap.width; ++x) {
      const int at = x * bits;
      const int shift = 8 - bits - at % 8;
      row[at / 8] = static_cast<png_byte>(row[at / 8] | (bitmap.at(x, y) << shift));
    }
  }
  std::string out;
  if (!write_png(&out, bitmap, rows.data(), red)) return {};
  return out;
}

}  // namespace devices
