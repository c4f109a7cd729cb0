/*
 * Wraps a bitmap's PNG bytes, encoded as base64 text, in terminal escape commands. The first
 * command carries the image id and placement, later ones only the continuation flag; the removal
 * command names the same id.
 */
#include "devices/kitty_image.h"

#include <algorithm>

#include "devices/png_image.h"

namespace devices {
namespace {

// The terminal takes the payload in chunks of at most 4096 bytes.
constexpr std::size_t kChunkLength = 4096;

}  // namespace

std::string base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    // n input bytes give n + 1 letters, and padding fills the rest: the single byte 0x41 makes the
    // group 0x410000, hence "QQ==".
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string kitty_image(const Bitmap& bitmap, int id, int width_in_cells, int height_in_cells) {
  const std::string payload = base64(png_image(bitmap));
  if (payload.empty()) return {};
  std::string out;
  for (std::size_t at = 0; at < payload.size(); at += kChunkLength) {
    // A payload of 5000 characters goes out as 4096 with m=1, then 904 with m=0; one of exactly
    // 4096 is already the last chunk. Since 4096 is a multiple of 4, no base64 group is split.
    const bool last = at + kChunkLength >= payload.size();
    out += "\x1b_G";
    if (at == 0) {
      // a=T: transmit and show; f=100: PNG; C=1: the cursor stays; q=2: no answers.
      out += "a=T,f=100,i=" + std::to_string(id) + ",c=" + std::to_string(width_in_cells) +
             ",r=" + std::to_string(height_in_cells) +
             ",C=1,q=2,";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(payload, at, kChunkLength);
    out += "\x1b\\";
  }
  return out;
}

std::string kitty_removal(int id) { return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\"; }

}  // namespace devices
