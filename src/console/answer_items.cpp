// The splitting of an answer line into its items.
#include <string>

#include "console/console.h"
#include "numeric/blanks.h"
#include "numeric/number_format.h"

namespace console {

// Splits a line with one cursor shared by all kinds, so each item starts where the one before
// stopped. Every kind yields one item even once the line has run out, and the caller can learn
// from end where the cursor came to rest, past the last item's comma. text_item and read_numbers
// both build on this.
std::vector<Item> split_items(std::string_view line, const std::vector<ItemKind>& kinds, std::size_t* end) {
  std::vector<Item> items;
  std::size_t pos = 0;
  auto skip_blanks = [&] {
    while (pos < line.size() && blanks::is_blank(line[pos], blanks::kAnswerLine)) ++pos;
  };
  for (ItemKind kind : kinds) {
    Item item;
    if (kind == ItemKind::number) {
      skip_blanks();
      bool well_formed = false;
      // Tested before the reader runs, since an empty place is missing rather than malformed: ",5"
      // asked for two numbers gives missing, then 5.
      if (pos == line.size() || line[pos] == ',') item.reading = NumberReading::missing;
      item.number = num::read_number(line, pos, well_formed);
      if (!well_formed && item.reading != NumberReading::missing) item.reading = NumberReading::not_a_number;
      skip_blanks();
      if (pos < line.size() && line[pos] == ',') {
        ++pos;
        skip_blanks();
      }
    } else {
      skip_blanks();
      if (pos < line.size() && line[pos] == '"') {
        const std::size_t close = line.find('"', pos + 1);
        // An unclosed quote takes the rest of the line. In "a,b",c the inner comma stays in the
        // text, and the cursor goes from 0 to 6, the c.
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        item.text_at = pos + 1;
        item.text = std::string(line.substr(pos + 1, end - pos - 1));
        pos = end == line.size() ? end : end + 1;
        skip_blanks();
        if (pos < line.size() && line[pos] == ',') ++pos;
      } else {
        // Without quotes only leading blanks are dropped; those before the comma stay in the text.
        const std::size_t comma = line.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        item.text_at = pos;
        item.text = std::string(line.substr(pos, end - pos));
        pos = end == line.size() ? end : end + 1;
      }
    }
    items.push_back(std::move(item));
  }
  if (end != nullptr) *end = pos;
  return items;
}

TypedText text_item(const TypedText& line) {
  // One kind always gives one item, so index 0 exists.
  const Item item = split_items(line.codes, {ItemKind::text})[0];
  return line.part(item.text_at, item.text.size());
}

NumberAnswer read_numbers(std::string_view line, std::size_t count) {
  std::size_t end = 0;
  const std::vector<Item> items = split_items(line, std::vector<ItemKind>(count, ItemKind::number), &end);
  NumberAnswer answer;
  for (const Item& item : items) {
    answer.numbers.push_back(item.number);
    answer.readings.push_back(item.reading);
  }
  while (end < line.size() && blanks::is_blank(line[end], blanks::kAnswerLine)) ++end;
  const auto digit_at = [&](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
  const auto char_at = [&](std::size_t i) { return i < line.size() ? line[i] : '\0'; };
  // For 10,20,-.5 with count 2, end is 6; the sign and point are passed and the 5 marks a further
  // number.
  std::size_t at = end;
  if (char_at(at) == '+' || char_at(at) == '-') ++at;
  if (char_at(at) == '.') ++at;
  // A sign or a point alone before other text is no number.
  answer.further_number = digit_at(at);
  return answer;
}

}  // namespace console
