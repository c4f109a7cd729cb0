#include "console/report.h"

#include <algorithm>

namespace console {
namespace {

bool is_blank(char c) { return c == ' '; }

std::string trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string without_parentheses(std::string text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = trimmed(text.substr(1, text.size() - 2));
  return text;
}

// "estribos..(ver)...." reads "estribos (ver)", "SF // b=" reads "SF // b":
// a run of leader dots stands for a blank, a run of blanks for one, none at
// either end, and a last '=' goes. One pass: every report print that marks
// a failing value names its labels.
std::string name_of_label(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto blank = [&] {
    if (!out.empty() && !is_blank(out.back())) out += ' ';
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      while (i + 1 < text.size() && text[i + 1] == '.') ++i;
      blank();
    } else if (is_blank(text[i])) {
      blank();
    } else {
      out += text[i];
    }
  }
  if (!out.empty() && is_blank(out.back())) out.pop_back();
  if (!out.empty() && out.back() == '=') out.pop_back();
  if (!out.empty() && is_blank(out.back())) out.pop_back();
  return without_parentheses(std::move(out));
}

std::string name_of_unit(const std::string& text) { return without_parentheses(trimmed(text)); }

// A quantity, the first name of its line or group, and the pieces that
// print its value: the last of them and how many.
struct Found {
  Quantity quantity;
  std::string first_of_line;
  const Printed* value_piece = nullptr;
  int value_pieces = 0;

  void add_value_piece(const Printed& piece) {
    value_piece = &piece;
    ++value_pieces;
  }
};

// Visits the parts of a line in the order they print: `visit(piece, offset,
// part, labels)` with the index of the part's piece, where the part's text
// starts in the piece's text, and the number of labels on the line up to it,
// its own included. A number is a value of its own: its part is none (its
// text is the piece's).
template <typename Visit>
void for_each_part(const Line& line, Visit&& visit) {
  int labels = 0;
  for (std::size_t p = 0; p < line.pieces.size(); ++p) {
    const Printed& piece = line.pieces[p];
    if (piece.is_number()) {
      visit(p, std::size_t{0}, static_cast<const Part*>(nullptr), labels);
      continue;
    }
    std::size_t offset = 0;
    for (const Part& part : piece.parts()) {
      if (part.role == Role::label) ++labels;
      visit(p, offset, &part, labels);
      offset += part.text.size();
    }
  }
}

// The quantities of a line, with their values unless asked not to (a reader
// of the names alone).
void add_line(std::vector<Found>& found, const Line& line, bool with_values) {
  const std::size_t first = found.size();
  for_each_part(line, [&](std::size_t piece, std::size_t, const Part* part, int) {
    if (part == nullptr) {
      if (found.size() == first) return;
      if (with_values) found.back().quantity.value += line.pieces[piece].text();
      found.back().add_value_piece(line.pieces[piece]);
      return;
    }
    switch (part->role) {
      case Role::label:
        found.push_back({{part->name.empty() ? name_of_label(part->text) : part->name, "", ""}, ""});
        break;
      case Role::value:
        if (found.size() == first) break;
        if (with_values) found.back().quantity.value += part->text;
        found.back().add_value_piece(line.pieces[piece]);
        break;
      case Role::unit:
        if (found.size() > first) found.back().quantity.unit = name_of_unit(part->text);
        break;
      case Role::common_unit:
        for (std::size_t i = first; i < found.size(); ++i) {
          if (found[i].quantity.unit.empty()) found[i].quantity.unit = name_of_unit(part->text);
        }
        break;
      case Role::text:
        break;
    }
  });
  for (std::size_t i = first; i < found.size(); ++i) {
    found[i].quantity.value = trimmed(found[i].quantity.value);
    found[i].first_of_line = found[first].quantity.name;
  }
}

void add_group(std::vector<Found>& found, const ZonedGroup& group, bool with_values) {
  std::string first;
  for (std::size_t i = 0; i < group.labels.size(); ++i) {
    Quantity q{name_of_label(group.labels[i].text()), i < group.units.size() ? name_of_unit(group.units[i].text()) : "",
               with_values && i < group.values.size() ? trimmed(group.values[i].text()) : ""};
    if (i == 0) first = q.name;
    found.push_back({std::move(q), first});
    if (i < group.values.size()) found.back().add_value_piece(group.values[i]);
  }
}

// Where a piece prints the value of a failing quantity: from the first to
// the last character of its marked parts, blanks at either end left out.
struct Marked {
  std::size_t from = 0, to = 0;

  void add(std::size_t begin, std::size_t end) {
    if (from >= to) {
      from = begin, to = end;
    } else {
      from = std::min(from, begin), to = std::max(to, end);
    }
  }
  void trim(const std::string& text) {
    while (from < to && is_blank(text[from])) ++from;
    while (to > from && is_blank(text[to - 1])) --to;
  }
};

// A line with the values of the failing quantities marked; `first` is the
// index of the line's first quantity in the report.
void print_marked(Console& c, const Line& line, std::size_t first, const std::vector<bool>& failing) {
  std::vector<Marked> marked(line.pieces.size());
  for_each_part(line, [&](std::size_t piece, std::size_t offset, const Part* part, int labels) {
    if (labels == 0 || !failing[first + static_cast<std::size_t>(labels) - 1]) return;
    if (part == nullptr) {
      marked[piece].add(0, line.pieces[piece].text().size());
    } else if (part->role == Role::value) {
      marked[piece].add(offset, offset + part->text.size());
    }
  });
  if (line.row != 0) c.locate(line.row, line.column);
  for (std::size_t p = 0; p < line.pieces.size(); ++p) {
    if (marked[p].from < marked[p].to) marked[p].trim(line.pieces[p].text());
    line.pieces[p].print(c, marked[p].from, marked[p].to);
  }
  c.line_end();
}

std::size_t labels_of(const Line& line) {
  std::size_t labels = 0;
  for_each_part(line, [&](std::size_t, std::size_t, const Part* part, int) {
    labels += part != nullptr && part->role == Role::label;
  });
  return labels;
}

// The quantities of a report as quantities_of tells them, with their values
// or without.
std::vector<PrintedQuantity> quantities(const Report& report, bool with_values) {
  std::vector<Found> found;
  for (const auto& item : report) {
    if (const auto* line = std::get_if<Line>(&item)) {
      add_line(found, *line, with_values);
    } else {
      add_group(found, std::get<ZonedGroup>(item), with_values);
    }
  }
  // A name met more than once is qualified by the first name of its line or
  // group; a report holds a few dozen names.
  std::vector<bool> repeated;
  for (const Found& f : found) {
    const auto same_name = [&](const Found& other) { return other.quantity.name == f.quantity.name; };
    repeated.push_back(std::count_if(found.begin(), found.end(), same_name) > 1);
  }
  std::vector<PrintedQuantity> quantities;
  quantities.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (repeated[i]) found[i].quantity.name += " (" + found[i].first_of_line + ")";
    quantities.push_back({std::move(found[i].quantity), found[i].value_pieces == 1 ? found[i].value_piece : nullptr});
  }
  return quantities;
}

}  // namespace

void print(Console& c, const Line& line) {
  if (line.row != 0) c.locate(line.row, line.column);
  for (const Printed& piece : line.pieces) piece.print(c);
  c.line_end();
}

void print_zoned(Console& c, const std::vector<Printed>& items) { print_zoned(c, items, {}); }

void print_zoned(Console& c, const std::vector<Printed>& items, const std::vector<bool>& failing) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) c.next_zone();
    Marked marked;
    if (i < failing.size() && failing[i]) {
      const std::string text = items[i].text();
      marked.add(0, text.size());
      marked.trim(text);
    }
    items[i].print(c, marked.from, marked.to);
  }
  c.line_end();
}

void print(Console& c, const Report& report) {
  for (const auto& item : report) {
    if (const auto* line = std::get_if<Line>(&item)) {
      print(c, *line);
    } else {
      const auto& group = std::get<ZonedGroup>(item);
      print_zoned(c, group.labels);
      print_zoned(c, group.units);
      print_zoned(c, group.values);
    }
  }
}

void print(Console& c, const Report& report, const std::vector<std::string>& failing) {
  if (failing.empty()) {
    print(c, report);
    return;
  }
  std::vector<bool> failing_quantity;
  for (const auto& [q, piece] : quantities(report, false)) {
    const bool fails = std::find(failing.begin(), failing.end(), q.name) != failing.end();
    failing_quantity.push_back(fails);
    auto& noted = c.screen().failed_checks;
    if (fails && std::find(noted.begin(), noted.end(), q.name) == noted.end()) noted.push_back(q.name);
  }
  std::size_t first = 0;
  for (const auto& item : report) {
    if (const auto* line = std::get_if<Line>(&item)) {
      print_marked(c, *line, first, failing_quantity);
      first += labels_of(*line);
      continue;
    }
    const auto& group = std::get<ZonedGroup>(item);
    print_zoned(c, group.labels);
    print_zoned(c, group.units);
    const std::size_t zones = std::min(group.labels.size(), group.values.size());
    print_zoned(c, group.values,
                std::vector<bool>(failing_quantity.begin() + first, failing_quantity.begin() + first + zones));
    first += group.labels.size();
  }
}

std::vector<std::string> values_of(const Report& report) {
  std::vector<std::string> values;
  const auto trim = [](std::string& text) {
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    text.erase(text.find_last_not_of(' ') + 1);
  };
  for (const auto& item : report) {
    if (const auto* line = std::get_if<Line>(&item)) {
      const std::size_t first = values.size();
      for (const Printed& piece : line->pieces) {
        if (piece.is_number()) {
          if (values.size() > first) values.back() += piece.text();
          continue;
        }
        for (const Part& part : piece.parts()) {
          if (part.role == Role::label) values.emplace_back();
          if (part.role == Role::value && values.size() > first) values.back() += part.text;
        }
      }
      for (std::size_t i = first; i < values.size(); ++i) trim(values[i]);
      continue;
    }
    const auto& group = std::get<ZonedGroup>(item);
    for (std::size_t i = 0; i < group.labels.size(); ++i) {
      values.push_back(i < group.values.size() ? trimmed(group.values[i].text()) : "");
    }
  }
  return values;
}

std::vector<Quantity> quantities_of(const Report& report) {
  std::vector<Quantity> out;
  for (PrintedQuantity& q : quantities(report, true)) out.push_back(std::move(q.quantity));
  return out;
}

std::vector<PrintedQuantity> printed_quantities(const Report& report) { return quantities(report, true); }

}  // namespace console
