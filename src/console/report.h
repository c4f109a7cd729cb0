// A report as data: the lines a module prints, each of pieces as print_line
// prints them, and the print-zone groups of a tabular report. The screen
// prints a report; a reader takes its quantities from the same lines, each
// with the name, unit and value the screen shows.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "console/console.h"

namespace console {

// A list that builds its items in place from those written in braces, where
// a list in braces would copy each item: a report is made for every design,
// and its pieces are most of the work.
template <typename Item>
class BuiltInPlace : public std::vector<Item> {
 public:
  BuiltInPlace() = default;
  BuiltInPlace(std::vector<Item> items) : std::vector<Item>(std::move(items)) {}
  template <typename... Items>
    requires(sizeof...(Items) > 0 && (std::constructible_from<Item, Items &&> && ...) &&
             !(sizeof...(Items) == 1 && (std::same_as<std::remove_cvref_t<Items>, BuiltInPlace> && ...)))
  BuiltInPlace(Items&&... items) {
    this->reserve(sizeof...(items));
    (this->emplace_back(std::forward<Items>(items)), ...);
  }
};

using Pieces = BuiltInPlace<Printed>;

// One line: at the cursor, or located at a row and column first; then its
// pieces and a line end. A line without pieces is an empty line.
struct Line {
  Pieces pieces;
  int row = 0;  // 0: where the cursor stands
  int column = 0;
};

inline Line line_at(int row, int column, Pieces pieces) { return {std::move(pieces), row, column}; }

// Three lines in the print zones, one zone a quantity: the labels, their
// units and the values.
struct ZonedGroup {
  Pieces labels, units, values;
};

using Report = BuiltInPlace<std::variant<Line, ZonedGroup>>;

void print(Console& c, const Line& line);
// The items in the print zones (next_zone between them), then a line end.
void print_zoned(Console& c, const std::vector<Printed>& items);
// The same, the items marked `failing` marked on the screen as the printed
// values of failing checks, without the blanks at either end.
void print_zoned(Console& c, const std::vector<Printed>& items, const std::vector<bool>& failing);
void print(Console& c, const Report& report);
// The same, with the values of the quantities named in `failing` (the labels
// of the checks the design fails, as quantities_of names them) marked on the
// screen, without the blanks at either end, and those names noted in the
// screen's failed checks.
void print(Console& c, const Report& report, const std::vector<std::string>& failing);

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

// The names of quantities_of(report) alone.
std::vector<std::string> names_of(const Report& report);

// A quantity of quantities_of as the report holds it: its unit, and the
// piece that prints its value where one piece prints it whole (a number, a
// value text or a zone; none where several pieces do), with the part of the
// piece that is the value where the piece has parts. What a report's checks
// are read from.
struct ValueView {
  std::string_view unit;
  const Printed* piece = nullptr;
  const Part* part = nullptr;
  int pieces = 0;  // how many pieces print the value
  // The last of the value's pieces with a rule of its own (a limit, a bar
  // spacing), and its part, whether it prints the value whole or a piece of
  // it; none where no piece has one.
  const Printed* ruled = nullptr;
  const Part* ruled_part = nullptr;

  // The value as quantities_of gives it (a piece prints it).
  std::string value() const;
  // What the ruled piece prints of the value, without the blanks at either end.
  std::string ruled_value() const;
};

// The quantities of a report in the order of quantities_of.
std::vector<ValueView> value_views(const Report& report);

// The values of quantities_of(report) alone, in the same order: for a reader
// that knows the names, which a module's every report shares.
std::vector<std::string> values_of(const Report& report);

}  // namespace console
