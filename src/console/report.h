// A report as data: the lines a module prints, each of pieces as print_line
// prints them, and the print-zone groups of a tabular report. The screen
// prints a report; a reader takes its quantities from the same lines, each
// with the name, unit and value the screen shows.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "console/console.h"

namespace console {

// One line: at the cursor, or located at a row and column first; then its
// pieces and a line end. A line without pieces is an empty line.
struct Line {
  std::vector<Printed> pieces;
  int row = 0;  // 0: where the cursor stands
  int column = 0;
};

inline Line line_at(int row, int column, std::vector<Printed> pieces) { return {std::move(pieces), row, column}; }

// Three lines in the print zones, one zone a quantity: the labels, their
// units and the values.
struct ZonedGroup {
  std::vector<Printed> labels, units, values;
};

using Report = std::vector<std::variant<Line, ZonedGroup>>;

void print(Console& c, const Line& line);
// The items in the print zones (next_zone between them), then a line end.
void print_zoned(Console& c, const std::vector<Printed>& items);
void print(Console& c, const Report& report);

// A quantity of a report as the screen shows it.
struct Quantity {
  std::string name;   // the label without its leader dots, '=' and blanks
  std::string unit;   // without blanks and parentheses; empty where there is none
  std::string value;  // as printed, without the blanks at either end
};

// The quantities of a report, line by line and left to right. A label
// begins a quantity; the values and units after it are its own, up to the
// next label; a common unit goes to every quantity of its line still
// without one; texts are only printed. In a zoned group each zone is one
// quantity. A name that occurs more than once in the report is followed by
// the first name of its own line or group in parentheses.
std::vector<Quantity> quantities_of(const Report& report);

}  // namespace console
