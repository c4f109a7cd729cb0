// The blanks that stand around what the program reads and prints, and the
// text without them. Three kinds, each where it is read: the items of an
// answer line are parted by spaces, tabs and its line end; a field of a
// file and a menu answer are taken without the spaces and tabs around them;
// a printed value without the spaces the report prints around it.
#pragma once

#include <string_view>

namespace blanks {

inline constexpr std::string_view kAnswerLine = " \t\n";
inline constexpr std::string_view kField = " \t";
inline constexpr std::string_view kPrinted = " ";

constexpr bool is_blank(char c, std::string_view kind) { return kind.find(c) != std::string_view::npos; }

// The text without the blanks of that kind at either end.
constexpr std::string_view trimmed(std::string_view text, std::string_view kind) {
  while (!text.empty() && is_blank(text.front(), kind)) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back(), kind)) text.remove_suffix(1);
  return text;
}

}  // namespace blanks
