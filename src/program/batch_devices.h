// What the batch takes from the devices: how its files meet the console's
// characters (code page 437), and the sketch as an image.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace program {

struct BatchDevices {
  // The keys a field types, one character each (Enter as 13, Backspace as 8),
  // with the characters typed that their codes show others for.
  console::TypedText (*keys_typed_by)(std::string_view utf8);
  // Console characters as UTF-8 text, each the character typed for it where
  // one is given.
  std::string (*utf8_of)(std::string_view characters, std::u32string_view typed);
  // The same in ASCII, for a file's name: each letter without its accent
  // (ç is c, ã is a), the other characters outside ASCII as '?'.
  std::string (*unaccented_of)(std::string_view characters, std::u32string_view typed);
  // A file's Windows-1252 text as UTF-8.
  std::string (*utf8_of_windows_1252)(std::string_view text);
  // A sketch screen as the bytes of a PNG file; empty when it cannot be made.
  std::string (*sketch_png)(const console::Screen& screen);
  // Whether standard error is the user's terminal, where the batch shows its
  // progress.
  bool (*errors_interactive)();
};

}  // namespace program
