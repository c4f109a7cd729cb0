// Saving the sketches: a display that passes everything on to the device it
// wraps and writes each sketch screen, as it stands when the program waits
// for the space bar on it, as a PNG file (the canvas at 640×480, the
// proportions of its 4:3 display, in two colours).
#pragma once

#include <string>
#include <utility>

#include "console/screen.h"

namespace devices {

// A sketch file cannot be written: the program stops at once, saying why on
// standard error.
struct SketchFileFailure {
  std::string message;
};

class SketchFiles : public console::Display {
 public:
  inline static constexpr int kWidth = 640;
  inline static constexpr int kHeight = 480;

  // Makes sure the directory can take the files (creating it if it does not
  // exist); the reason it cannot, or empty.
  static std::string check_directory(const std::string& directory);

  SketchFiles(console::Display& device, std::string directory) : device_(device), directory_(std::move(directory)) {}

  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override;
  void row_scrolling_off(const console::Screen& screen) override { device_.row_scrolling_off(screen); }
  void screen_clearing(const console::Screen& screen) override;
  void program_ending(const console::Screen& screen) override { device_.program_ending(screen); }

  // The path of the n-th sketch file: sketch-001.png, sketch-002.png, ...
  std::string path_of(int n) const;

 private:
  void save(const console::Screen& screen);

  console::Display& device_;
  std::string directory_;
  int saved_count_ = 0;
  bool saved_since_clearing_ = false;
  decltype(console::Screen::pixels) saved_pixels_{};
};

}  // namespace devices
