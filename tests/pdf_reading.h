// Reading back the calculation memo as its readers do: pdfinfo's page count,
// pdftotext's text at the memo's column pitch, pdftoppm's pixels.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace testing_support {

Finished run_tool(const std::vector<std::string>& arguments);

// What a tool prints; the test fails, naming it, when it cannot run or fails.
std::string tool_output(const std::vector<std::string>& arguments);

// The page count pdfinfo reads, or -1 when it cannot read the file as a PDF.
int page_count_of(const std::string& pdf);

// A sheet's text extracted at the memo's column pitch, so that every run of
// blanks comes back as it was; the sheet's left margin removed.
std::vector<std::string> sheet_text(const std::string& pdf, int sheet);

bool has_line(const std::vector<std::string>& lines, const std::string& line);

// A sheet rendered as pdftoppm prints it: RGB pixels, row after row.
struct Render {
  int width = 0, height = 0;
  std::string rgb;
  double dpi = 0;
  double left = 0, top = 0;  // the points of the sheet at the render's top left corner
  const unsigned char* at(int x, int y) const {
    return reinterpret_cast<const unsigned char*>(rgb.data()) + (static_cast<std::size_t>(y) * width + x) * 3;
  }
  // The pixel under a point of the sheet.
  const unsigned char* at_point(double x, double y) const;
};

bool is_white(const unsigned char* p);
bool is_dark(const unsigned char* p);
bool is_red(const unsigned char* p);

// Renders the part of a sheet from point (x, y) on, `width` × `height` points.
Render render(const std::string& pdf, int sheet, double dpi, double x, double y, double width, double height);

}  // namespace testing_support
