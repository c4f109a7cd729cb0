// The model of what the user sees: 80×25 character cells (code page 437), the
// cursor, and, in graphics mode, the 640×200 two-colour canvas under the same
// grid of 8×8 cells. A display device (devices/) only shows this model and
// delivers keys; it never changes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kTextRows = 24;  // rows 1..24 scroll; row 25 is the hidden key legend
inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 200;

enum class Mode { text, graphics };

// A key from the keyboard queue: one character, or character 0 plus a scan code.
struct Key {
  std::uint8_t character = 0;
  std::uint8_t scan_code = 0;
  // The character typed where its code shows another in its place (a letter
  // the code page lacks, shown without its accent); 0 where the code shows
  // what was typed.
  char32_t typed = 0;
};

// A text as typed: its console characters, and for each the character typed
// where the code shows another in its place, as a key holds it (0, or no
// entry past the end of `typed`, where the code shows what was typed). The
// element's name is kept so, whole for the tables and the memo.
struct TypedText {
  std::string codes;
  std::u32string typed;

  TypedText() = default;
  TypedText(std::string codes_, std::u32string typed_ = {}) : codes(std::move(codes_)), typed(std::move(typed_)) {}
  TypedText(const char* codes_) : codes(codes_) {}
  char32_t typed_at(std::size_t i) const { return i < typed.size() ? typed[i] : 0; }
  // Appends a character, and the character typed for it unless 0.
  void push_back(char code, char32_t typed_for_it) {
    if (typed_for_it != 0) {
      typed.resize(codes.size(), U'\0');
      typed.push_back(typed_for_it);
    }
    codes.push_back(code);
  }
  // The characters from `from`, `count` of them.
  TypedText part(std::size_t from, std::size_t count) const {
    return {codes.substr(from, count), from < typed.size() ? typed.substr(from, count) : std::u32string()};
  }
  bool operator==(const TypedText&) const = default;
};

inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanF10 = 68;

struct Screen {
  Mode mode = Mode::text;
  // Character codes of the cells, [row-1][column-1]. In graphics mode a cell
  // holds the character last written into it.
  std::array<std::array<std::uint8_t, kColumns>, kRows> cells{};
  // Graphics mode: a character was written into the cell and no drawing
  // primitive has set a pixel in it since.
  std::array<std::array<bool, kColumns>, kRows> shows_character{};
  // Graphics mode: one byte per 8 pixels of a cell row, bit 7 = leftmost.
  std::array<std::array<std::uint8_t, kColumns>, kCanvasHeight> pixels{};
  // The cells holding the printed value of a check the design fails: a
  // device may show their characters in a highlight of their own (the
  // characters are what they would be without it).
  std::array<std::array<bool, kColumns>, kRows> failing{};
  // The labels of the failing checks whose values the screen shows, in the
  // order they were printed.
  std::vector<std::string> failed_checks;

  int row = 1;
  int column = 1;
  // Row 24 after column 80: the move to the next row (and its scroll) waits
  // for the next character or line end.
  bool wrap_pending = false;
  // An answer is being typed: a device shows the cursor.
  bool typing = false;
  // F10 gives up what is being asked (a module's question or its wait for
  // the space bar) for the menu: a device may say so.
  bool f10_back_to_menu = false;
  // The wait for the space bar ends the program once it is pressed (the
  // excessive-load end): a device may say so.
  bool space_ends_program = false;
  // Graphics mode: the pen's last point, in pixels.
  int pen_x = 320;
  int pen_y = 100;

  Screen() { blank(); }
  // Blanks the cells (and their highlight) and puts the cursor and the pen
  // home; the canvas too unless asked not to (in text mode it is neither
  // shown nor drawn on).
  void blank(bool with_canvas = true);
  bool pixel(int x, int y) const { return pixels[y][x / 8] & (0x80 >> (x % 8)); }
  // The 8×8 pixels of a cell, one byte per pixel row.
  std::array<std::uint8_t, 8> cell_pixels(int row, int column) const;
};

// The device side of the console: shows the screen and delivers keys.
class Display {
 public:
  virtual ~Display() = default;
  // The next key. With `wait`, blocks until one is typed (using no CPU);
  // without, returns nothing if none is waiting. Throws `InputEnded` when a key
  // is needed and no more can ever come.
  virtual std::optional<Key> next_key(const Screen& screen, bool wait) = 0;
  // Row 1 of the text area is about to scroll off the top.
  virtual void row_scrolling_off(const Screen&) {}
  // The whole screen is about to be cleared (also at a mode switch).
  virtual void screen_clearing(const Screen&) {}
  // The program ends; the screen keeps its contents.
  virtual void program_ending(const Screen&) {}
};

struct InputEnded {};

}  // namespace console
