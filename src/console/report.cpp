#include "console/report.h"

#include <algorithm>

#include "numeric/blanks.h"

namespace console {
namespace {

bool is_blank(char c) { return blanks::is_blank(c, blanks::kPrinted); }

std::string_view trimmed_view(std::string_view text) { return blanks::trimmed(text, blanks::kPrinted); }

std::string trimmed(std::string_view text) { return std::string(trimmed_view(text)); }

std::string_view without_parentheses(std::string_view text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') return trimmed_view(text.substr(1, text.size() - 2));
  return text;
}

// A unit's text without blanks and parentheses, as a view of it.
std::string_view unit_view(std::string_view text) { return without_parentheses(trimmed_view(text)); }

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
  return std::string(without_parentheses(out));
}

std::string name_of_unit(const std::string& text) { return std::string(unit_view(text)); }

// A quantity, and where the first quantity of its line or group is found.
struct Found {
  Quantity quantity;
  std::size_t first_of_line;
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
      if (with_values && found.size() > first) found.back().quantity.value += line.pieces[piece].text();
      return;
    }
    switch (part->role) {
      case Role::label:
        found.push_back({{part->name.empty() ? name_of_label(part->text) : part->name, "", ""}, first});
        break;
      case Role::value:
        if (with_values && found.size() > first) found.back().quantity.value += part->text;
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
  for (std::size_t i = first; i < found.size(); ++i) found[i].quantity.value = trimmed(found[i].quantity.value);
}

void add_group(std::vector<Found>& found, const ZonedGroup& group, bool with_values) {
  const std::size_t first = found.size();
  for (std::size_t i = 0; i < group.labels.size(); ++i) {
    Quantity q{name_of_label(group.labels[i].text()), i < group.units.size() ? name_of_unit(group.units[i].text()) : "",
               with_values && i < group.values.size() ? trimmed(group.values[i].text()) : ""};
    found.push_back({std::move(q), first});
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

std::size_t labels_of(const Line& line) {
  std::size_t labels = 0;
  for_each_part(line, [&](std::size_t, std::size_t, const Part* part, int) {
    labels += part != nullptr && part->role == Role::label;
  });
  return labels;
}

// A line with the values of the failing quantities marked; `first` is the
// index of the line's first quantity in the report. A value printed in
// several pieces is marked whole, from its first to its last character.
void print_marked(Console& c, const Line& line, std::size_t first, const std::vector<bool>& failing) {
  std::string text;  // the line's characters, and where each piece starts in them
  std::vector<std::size_t> starts;
  for (const Printed& piece : line.pieces) {
    starts.push_back(text.size());
    text += piece.text();
  }
  std::vector<Marked> values(labels_of(line));
  for_each_part(line, [&](std::size_t piece, std::size_t offset, const Part* part, int labels) {
    if (labels == 0 || !failing[first + static_cast<std::size_t>(labels) - 1]) return;
    Marked& value = values[static_cast<std::size_t>(labels) - 1];
    if (part == nullptr) {
      value.add(starts[piece], starts[piece] + line.pieces[piece].text().size());
    } else if (part->role == Role::value) {
      value.add(starts[piece] + offset, starts[piece] + offset + part->text.size());
    }
  });
  std::vector<Marked> marked(line.pieces.size());
  for (Marked& value : values) {
    if (value.from >= value.to) continue;
    value.trim(text);
    for (std::size_t p = 0; p < line.pieces.size(); ++p) {
      const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : text.size();
      const std::size_t from = std::max(value.from, starts[p]), to = std::min(value.to, end);
      if (from < to) marked[p].add(from - starts[p], to - starts[p]);
    }
  }
  if (line.row != 0) c.locate(line.row, line.column);
  for (std::size_t p = 0; p < line.pieces.size(); ++p) line.pieces[p].print(c, marked[p].from, marked[p].to);
  c.line_end();
}

// The quantities of a report as quantities_of tells them, with their values
// or without.
std::vector<Quantity> quantities(const Report& report, bool with_values) {
  std::vector<Found> found;
  found.reserve(32);
  for (const auto& item : report) {
    if (const auto* line = std::get_if<Line>(&item)) {
      add_line(found, *line, with_values);
    } else {
      add_group(found, std::get<ZonedGroup>(item), with_values);
    }
  }
  // A name met more than once is qualified by the first name of its line or
  // group; a report holds a few dozen names.
  std::vector<bool> repeated(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      if (found[i].quantity.name == found[j].quantity.name) repeated[i] = repeated[j] = true;
    }
  }
  // Last to first, so that the first name of a line is read before it is
  // qualified itself.
  for (std::size_t i = found.size(); i-- > 0;) {
    if (repeated[i]) found[i].quantity.name += " (" + found[found[i].first_of_line].quantity.name + ")";
  }
  std::vector<Quantity> quantities;
  quantities.reserve(found.size());
  for (Found& f : found) quantities.push_back(std::move(f.quantity));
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
  for (const Quantity& q : quantities(report, false)) {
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
      for (std::size_t i = first; i < values.size(); ++i) values[i] = trimmed(values[i]);
      continue;
    }
    const auto& group = std::get<ZonedGroup>(item);
    for (std::size_t i = 0; i < group.labels.size(); ++i) {
      values.push_back(i < group.values.size() ? trimmed(group.values[i].text()) : "");
    }
  }
  return values;
}

std::vector<Quantity> quantities_of(const Report& report) { return quantities(report, true); }

std::vector<std::string> names_of(const Report& report) {
  std::vector<std::string> names;
  for (Quantity& q : quantities(report, false)) names.push_back(std::move(q.name));
  return names;
}

std::vector<ValueView> value_views(const Report& report) {
  std::vector<ValueView> views;
  views.reserve(32);
  const auto add_value = [&](const Printed& piece, const Part* part) {
    views.back().piece = &piece, views.back().part = part;
    ++views.back().pieces;
    if (piece.check().kind != ValueCheck::Kind::dimension) views.back().ruled = &piece, views.back().ruled_part = part;
  };
  for (const auto& item : report) {
    const std::size_t first = views.size();
    if (const auto* line = std::get_if<Line>(&item)) {
      for (const Printed& piece : line->pieces) {
        if (piece.is_number()) {
          if (views.size() > first) add_value(piece, nullptr);
          continue;
        }
        for (const Part& part : piece.parts()) {
          switch (part.role) {
            case Role::label:
              views.emplace_back();
              break;
            case Role::value:
              if (views.size() > first) add_value(piece, &part);
              break;
            case Role::unit:
              if (views.size() > first) views.back().unit = unit_view(part.text);
              break;
            case Role::common_unit:
              for (std::size_t i = first; i < views.size(); ++i) {
                if (views[i].unit.empty()) views[i].unit = unit_view(part.text);
              }
              break;
            case Role::text:
              break;
          }
        }
      }
      continue;
    }
    const auto& group = std::get<ZonedGroup>(item);
    for (std::size_t i = 0; i < group.labels.size(); ++i) {
      views.emplace_back();
      if (i < group.units.size()) views.back().unit = unit_view(group.units[i].parts()[0].text);
      if (i < group.values.size()) add_value(group.values[i], nullptr);
    }
  }
  for (ValueView& view : views) {
    if (view.pieces != 1) view.piece = nullptr, view.part = nullptr;
  }
  return views;
}

namespace {

std::string value_of(const Printed& piece, const Part* part) {
  if (part != nullptr) return trimmed(part->text);
  return trimmed(piece.text());
}

}  // namespace

std::string ValueView::value() const { return value_of(*piece, part); }

std::string ValueView::ruled_value() const { return value_of(*ruled, ruled_part); }

}  // namespace console
