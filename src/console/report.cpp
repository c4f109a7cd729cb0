#include "console/report.h"

#include <map>

namespace console {
namespace {

bool is_blank(char c) { return c == ' '; }

std::string trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Runs of blanks as one blank, none at either end.
std::string single_spaced(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (is_blank(c) && (out.empty() || is_blank(out.back()))) continue;
    out += c;
  }
  if (!out.empty() && is_blank(out.back())) out.pop_back();
  return out;
}

std::string without_parentheses(std::string text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = trimmed(text.substr(1, text.size() - 2));
  return text;
}

// "estribos..(ver)...." reads "estribos (ver)", "SF // b=" reads "SF // b".
std::string name_of_label(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      while (i + 1 < text.size() && text[i + 1] == '.') ++i;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  out = single_spaced(out);
  if (!out.empty() && out.back() == '=') out = single_spaced(out.substr(0, out.size() - 1));
  return without_parentheses(out);
}

std::string name_of_unit(const std::string& text) { return without_parentheses(trimmed(text)); }

// A quantity and the first name of its line or group.
struct Found {
  Quantity quantity;
  std::string first_of_line;
};

void add_line(std::vector<Found>& found, const Line& line) {
  const std::size_t first = found.size();
  auto take = [&](const Part& part) {
    switch (part.role) {
      case Role::label:
        found.push_back({{part.name.empty() ? name_of_label(part.text) : part.name, "", ""}, ""});
        break;
      case Role::value:
        if (found.size() > first) found.back().quantity.value += part.text;
        break;
      case Role::unit:
        if (found.size() > first) found.back().quantity.unit = name_of_unit(part.text);
        break;
      case Role::common_unit:
        for (std::size_t i = first; i < found.size(); ++i) {
          if (found[i].quantity.unit.empty()) found[i].quantity.unit = name_of_unit(part.text);
        }
        break;
      case Role::text:
        break;
    }
  };
  for (const Printed& piece : line.pieces) {
    if (piece.is_number()) {
      take({Role::value, piece.text()});
    } else {
      for (const Part& part : piece.parts()) take(part);
    }
  }
  for (std::size_t i = first; i < found.size(); ++i) {
    found[i].quantity.value = trimmed(found[i].quantity.value);
    found[i].first_of_line = found[first].quantity.name;
  }
}

void add_group(std::vector<Found>& found, const ZonedGroup& group) {
  std::string first;
  for (std::size_t i = 0; i < group.labels.size(); ++i) {
    Quantity q{name_of_label(group.labels[i].text()), i < group.units.size() ? name_of_unit(group.units[i].text()) : "",
               i < group.values.size() ? trimmed(group.values[i].text()) : ""};
    if (i == 0) first = q.name;
    found.push_back({std::move(q), first});
  }
}

}  // namespace

void print(Console& c, const Line& line) {
  if (line.row != 0) c.locate(line.row, line.column);
  for (const Printed& piece : line.pieces) piece.print(c);
  c.line_end();
}

void print_zoned(Console& c, const std::vector<Printed>& items) {
  bool first = true;
  for (const Printed& item : items) {
    if (!first) c.next_zone();
    item.print(c);
    first = false;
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

std::vector<Quantity> quantities_of(const Report& report) {
  std::vector<Found> found;
  for (const auto& item : report) {
    if (const auto* line = std::get_if<Line>(&item)) {
      add_line(found, *line);
    } else {
      add_group(found, std::get<ZonedGroup>(item));
    }
  }
  std::map<std::string, int> occurrences;
  for (const Found& f : found) ++occurrences[f.quantity.name];
  std::vector<Quantity> quantities;
  quantities.reserve(found.size());
  for (Found& f : found) {
    if (occurrences[f.quantity.name] > 1) f.quantity.name += " (" + f.first_of_line + ")";
    quantities.push_back(std::move(f.quantity));
  }
  return quantities;
}

}  // namespace console
