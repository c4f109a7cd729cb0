/*
 * Examines PDF files with the poppler command-line tools, giving tests the page count, the text of
 * a sheet or the pixels of a rectangle on it. The tools are started through run_tool, and most
 * problems are recorded as test failures that do not stop the caller, which then gets empty or
 * partial results. A Render keeps its resolution and origin so that at_point can turn page points
 * into pixels.
 */
#include "pdf_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "devices/memo_pdf.h"

namespace testing_support {

testing_support::Finished run_tool(const std::vector<std::string>& arguments) {
  testing_support::Command command;
  command.arguments = arguments;
  return run_command(command);
}

std::string tool_output(const std::vector<std::string>& arguments) {
  const auto run = run_tool(arguments);
  // 127 is the shell's status for a command that was not found.
  EXPECT_NE(run.exit_status, 127) << arguments[0] << " is not installed (it comes with poppler-utils)";
  EXPECT_EQ(run.exit_status, 0) << arguments[0] << " failed on " << arguments.back();
  return run.output;
}

int page_count_of(const std::string& pdf) {
  const auto run = run_tool({"pdfinfo", pdf});
  EXPECT_NE(run.exit_status, 127) << "pdfinfo is not installed (it comes with poppler-utils)";
  // A file pdfinfo cannot read gives -1 without a recorded failure, so the caller has to check the
  // count.
  if (run.exit_status != 0) return -1;
  for (const std::string& line : lines_of(run.output)) {
    if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
  }
  return -1;
}

std::vector<std::string> sheet_text(const std::string& pdf, int sheet) {
  char pitch[32];
  // The width of one character in points, which keeps pdftotext's columns on the memo's character
  // grid.
  std::snprintf(pitch, sizeof pitch, "%.6f", devices::memo_font().advance * devices::kMemoFontSize);
  const std::string number = std::to_string(sheet);
  std::vector<std::string> lines =
      lines_of(tool_output({"pdftotext", "-layout", "-fixed", pitch, "-f", number, "-l", number, pdf, "-"}));
  std::size_t margin = std::string::npos;
  for (const std::string& line : lines) {
    const std::size_t first = line.find_first_not_of(' ');
    // A form feed marks a page break, not text, and would pull the margin to 0.
    if (first != std::string::npos && line[first] != '\f') margin = std::min(margin, first);
  }
  for (std::string& line : lines) {
    // Indents of 3 and 5 become 0 and 2; with no text at all, margin is still npos and every line
    // is emptied.
    line.erase(0, std::min(margin, line.size()));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
  }
  return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const unsigned char* Render::at_point(double x, double y) const {
  // floor sends a point just left of or above the origin to -1, where a plain cast would give
  // pixel 0.
  return at(static_cast<int>(std::floor((x - left) * dpi / 72)), static_cast<int>(std::floor((y - top) * dpi / 72)));
}

bool is_white(const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool is_dark(const unsigned char* p) { return p[0] < 80 && p[1] < 80 && p[2] < 80; }
bool is_red(const unsigned char* p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }

Render render(const std::string& pdf, int sheet, double dpi, double x, double y, double width, double height) {
  ScratchDirectory scratch;
  const std::string prefix = (scratch.path / "sheet").string();
  const auto pixels = [&](double points) { return std::to_string(static_cast<int>(std::floor(points * dpi / 72))); };
  const std::string number = std::to_string(sheet);
  tool_output({"pdftoppm", "-r", std::to_string(dpi), "-f", number, "-l", number, "-x", pixels(x), "-y", pixels(y),
               "-W", pixels(width), "-H", pixels(height), "-singlefile", pdf, prefix});
  const std::string ppm = read_file(prefix + ".ppm");
  Render r;
  r.dpi = dpi;
  // The origin is the whole pixel pdftoppm started from: x = 10.3 at 100 dpi is pixel 14, so left
  // is 10.08.
  r.left = std::floor(x * dpi / 72) * 72 / dpi;
  r.top = std::floor(y * dpi / 72) * 72 / dpi;
  int max_value = 0;
  int header_length = 0;
  // %n is not counted in sscanf's result, so 3 means the full header was read.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &r.width, &r.height, &max_value, &header_length) != 3 ||
      max_value != 255) {
    ADD_FAILURE() << "pdftoppm wrote no PPM image";
    return {};
  }
  // One whitespace byte separates header and pixels: "P6\n20 10\n255\n" gives length 12, and the
  // pixels start at 13.
  r.rgb = ppm.substr(static_cast<std::size_t>(header_length) + 1);
  EXPECT_EQ(r.rgb.size(), static_cast<std::size_t>(r.width) * r.height * 3);
  return r;
}

}  // namespace testing_support
