// Characters by the classes the reading rules tell apart, and each rule
// stated again apart from the program: the number a text begins with, the
// numbers of an answer line and whether a further number follows them, the
// line that refuses a number answer, a text item, a spreadsheet's field as it
// is typed at its prompt. The tests put each class at each position a rule
// distinguishes, from these tables, and hold the program to these statements.
#pragma once

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/numeric.h"
#include "program/modules.h"
#include "program/questions.h"

namespace classes {

// A class of characters and its members; a class without members is the
// end of the text, where nothing follows.
struct CharacterClass {
  const char* name;
  std::string_view members;
};

// The classes an answer line's reading tells apart.
inline const std::vector<CharacterClass> kAnswerClasses = {
    {"digit 0", "0"},
    {"digit 1", "1"},
    {"digit 2", "2"},
    {"digit 3", "3"},
    {"digit 4", "4"},
    {"digit 5", "5"},
    {"digit 6", "6"},
    {"digit 7", "7"},
    {"digit 8", "8"},
    {"digit 9", "9"},
    {"point", "."},
    {"comma", ","},
    {"plus", "+"},
    {"minus", "-"},
    {"blank", " \t\n"},
    {"exponent letter", "EeDd"},
    {"base letter", "HhBbOoQq"},
    {"other hexadecimal digit", "AaCcFf"},
    {"other letter", "xZ"},
    {"ampersand", "&"},
    {"quote", "\""},
    {"other character", ";/"},
    {"end of the line", ""},
};

// The classes a field of a spreadsheet's file tells apart, in either
// dialect, as its text and as the answer it is typed as.
inline const std::vector<CharacterClass> kFieldClasses = {
    {"digit 0", "0"},
    {"digit 1", "1"},
    {"digit 2", "2"},
    {"digit 3", "3"},
    {"digit 4", "4"},
    {"digit 5", "5"},
    {"digit 6", "6"},
    {"digit 7", "7"},
    {"digit 8", "8"},
    {"digit 9", "9"},
    {"point", "."},
    {"comma", ","},
    {"semicolon", ";"},
    {"quote", "\""},
    {"plus", "+"},
    {"minus", "-"},
    {"blank", " \t"},
    {"line feed", "\n"},
    {"carriage return", "\r"},
    {"erasing key", "\b\x7F"},
    {"exponent letter", "Ee"},
    {"other letter", "x"},
    {"ampersand", "&"},
    {"end of the field", ""},
};

// One character of a class, as a case puts it: empty at the end.
struct Character {
  const char* class_name;
  std::string text;
};

// Every member of every class; or the first member of each, those a user
// types at a terminal's prompt (no tab, no line feed).
inline std::vector<Character> characters_of(const std::vector<CharacterClass>& table, bool first_members = false) {
  std::vector<Character> out;
  for (const CharacterClass& c : table) {
    if (c.members.empty()) out.push_back({c.name, ""});
    for (char member : first_members ? c.members.substr(0, 1) : c.members) out.push_back({c.name, std::string(1, member)});
  }
  return out;
}

// Where a character stands: the text before it and the text after it, '#'
// in either standing for a sound answer. At the end nothing follows it.
struct Position {
  const char* name;
  std::string before, after;
};

inline std::string placed(const Position& position, const Character& character, const std::string& sound = "") {
  const auto filled = [&](std::string text) {
    for (std::size_t at; (at = text.find('#')) != std::string::npos;) text.replace(at, 1, sound);
    return text;
  };
  return filled(position.before) + character.text + (character.text.empty() ? "" : filled(position.after));
}

// The positions the number reading tells apart. Nothing follows a
// character put in the exponent, so every power of ten stays within 10^27,
// which the extended format holds exactly.
inline const std::vector<Position> kNumberPositions = {
    {"first", "", "1"},
    {"after blanks", " \t\n", "1"},
    {"after a plus", "+", "1"},
    {"after a minus", "-", "1"},
    {"after a digit", "7", "1"},
    {"after the point", "7.", "1"},
    {"after a point alone", ".", "1"},
    {"after a sign and a point", "-.", "1"},
    {"after a decimal", "7.5", "1"},
    {"after the exponent letter", "7E", ""},
    {"after the exponent's sign", "7e-", ""},
    {"after an exponent digit", "7D1", ""},
    {"after 17 digits", "12345678901234567", ""},
    {"after 18 digits, 8 of them decimals", "1234567890.12345678", ""},
    {"after the ampersand", "&", "1"},
    {"after &H", "&H", "1"},
    {"after &h and a digit", "&h7", "1"},
    {"after &B", "&B", "1"},
    {"after &o", "&o", "1"},
    {"after &Q", "&Q", "1"},
    {"after & and a digit", "&7", "1"},
    {"after 12 bits", "&HFFF", ""},
    {"after 16 bits", "&HFFFF", ""},
};

// The positions a number answer's rules tell apart, around the sound
// answer '#': the start, a zero, and what follows the last number.
inline const std::vector<Position> kAnswerPositions = {
    {"first", "", "#"},
    {"after a zero", "0", "5"},
    {"after the number", "#", "5"},
    {"after a blank", "# ", "5"},
    {"after the comma", "#,", "5"},
    {"after the comma and a blank", "#, ", "5"},
    {"after a blank and the comma", "# ,", "5"},
    {"after the comma and a sign", "#,-", "5"},
    {"after the comma and a point", "#,.", "5"},
    {"after the comma, a sign and a point", "#,+.", "5"},
};

// The answers a prompt is tried with: each class (its first member) at each
// of the positions around the sound answer.
inline std::vector<std::string> answers_around(const std::string& sound,
                                               const std::vector<Position>& positions = kAnswerPositions) {
  std::vector<std::string> out;
  for (const Position& p : positions) {
    for (const Character& c : characters_of(kAnswerClasses, true)) out.push_back(placed(p, c, sound));
  }
  return out;
}

// The positions a text tells apart: the text after a comma is no part of
// a text item.
inline const std::vector<Position> kTextPositions = {
    {"first", "", "B1"},
    {"inside", "B", "1"},
    {"last", "B1", ""},
    {"after a comma", "B1,", "2"},
};

// 10^n, exact for the powers the cases reach.
inline num::Ext power_of_ten(int n) {
  if (n > 27) throw std::logic_error("a power of ten the cases do not reach: " + std::to_string(n));
  num::Ext p = 1;
  for (int i = 0; i < n; ++i) p = p * 10;
  return p;
}

constexpr std::string_view kBlanks = " \t\n";

inline std::size_t past_blanks(const std::string& text, std::size_t at) {
  return std::min(text.find_first_not_of(kBlanks, at), text.size());
}

// The number a text holds from `from` on, and where its reading ends. After
// blanks (space, tab, line feed): '&', a base ("H" 16, "B" 2, "O" or "Q" 8;
// none, 8, only before a digit) and that base's digits, a 16-bit value taken
// as signed; or a sign, digits with at most one point among them, then an
// exponent: "E" or "D", a sign and digits. No digit, more than 18, more than
// 16 bits, an exponent without a digit or beyond 324, a power of ten
// beyond 306 either way: 0, and no well-formed number.
struct Reading {
  num::Ext value;
  std::size_t end;
  bool well_formed = false;
};

inline Reading number_reading(const std::string& text, std::size_t from) {
  constexpr std::string_view kDigits = "0123456789";
  std::size_t at = past_blanks(text, from);
  const auto next_is = [&](std::string_view set) { return at < text.size() && set.find(text[at]) != set.npos; };
  // The characters of the set from `at` on, passed.
  const auto run_of = [&](std::string_view set) {
    const std::size_t start = at;
    at = std::min(text.find_first_not_of(set, at), text.size());
    return text.substr(start, at - start);
  };
  if (next_is("&")) {
    ++at;
    const bool base_letter = next_is("HhBbOoQq");
    if (!base_letter && !next_is(kDigits)) return {0, at};
    const char base = base_letter ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++]))) : 'O';
    const std::string digits = run_of(base == 'H' ? "0123456789ABCDEFabcdef" : base == 'B' ? "01" : "01234567");
    if (digits.empty()) return {0, at};
    long value = 0;
    for (const char digit : digits) {
      value = value * (base == 'H' ? 16 : base == 'B' ? 2 : 8) + std::stoi(std::string(1, digit), nullptr, 16);
      if (value > 0xFFFF) return {0, at};
    }
    return {num::Ext(value >= 0x8000 ? value - 0x10000 : value), at, true};
  }
  const bool minus = next_is("-");
  if (next_is("+-")) ++at;
  const std::string whole = run_of(kDigits);
  std::string decimals;
  if (next_is(".")) {
    ++at;
    decimals = run_of(kDigits);
  }
  bool valid = !(whole + decimals).empty() && (whole + decimals).size() <= 18;
  int exponent = 0;
  if (next_is("EeDd")) {
    ++at;
    const bool negative = next_is("-");
    if (next_is("+-")) ++at;
    const std::string digits = run_of(kDigits);
    const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
    if (digits.empty() || digits.size() - significant > 3) {
      valid = false;
    } else if (significant < digits.size()) {
      exponent = std::stoi(digits.substr(significant));
    }
    if (exponent > 324) valid = false;
    if (negative) exponent = -exponent;
  }
  const int power = exponent - static_cast<int>(decimals.size());
  if (!valid || power < -306 || power > 306) return {0, at};
  const num::Ext mantissa(std::stoll(whole + decimals));
  const num::Ext value = power >= 0 ? mantissa * power_of_ten(power) : mantissa / power_of_ten(-power);
  return {minus ? -value : value, at, true};
}

// The numbers of an answer to a prompt that takes `count` of them, as
// stored, and whether a further number follows them. After each number,
// blanks and then one comma and the blanks after it are passed; a further
// number is what is left beginning with a digit, a point before a digit, a
// sign before either.
// What stands where each number is read: a number, only blanks (up to the
// end or a comma), or text no number is read from.
enum class Stands { number, nothing, no_number };
struct Answer {
  std::vector<float> numbers;
  std::vector<Stands> stands;
  bool further_number = false;
};

inline Answer number_answer(const std::string& line, std::size_t count) {
  Answer answer;
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Reading reading = number_reading(line, at);
    answer.numbers.push_back(num::Real(reading.value).stored());
    const std::size_t from = past_blanks(line, at);
    answer.stands.push_back(from == line.size() || line[from] == ',' ? Stands::nothing
                            : reading.well_formed                ? Stands::number
                                                                 : Stands::no_number);
    at = past_blanks(line, reading.end);
    if (at < line.size() && line[at] == ',') at = past_blanks(line, at + 1);
  }
  const std::string rest = line.substr(at);
  for (const std::string_view form : {"", ".", "+", "-", "+.", "-."}) {
    if (rest.starts_with(form) && rest.size() > form.size() && std::isdigit(static_cast<unsigned char>(rest[form.size()]))) {
      answer.further_number = true;
    }
  }
  return answer;
}

inline const std::string kFurtherNumberLine = "use ponto decimal (12.5): a virgula separa valores";
inline const std::string kNotPositiveLine = "valor deve ser maior que zero";
inline const std::string kMissingLine = "valor ausente";

// The line that refuses a number answer typed as `typed`, empty where it is
// taken: a further number, whatever the prompt takes; else, where the prompt
// takes only values above zero, the first value at or below zero, for what
// stands there: nothing, text that is no number (shown as typed), or a
// number, named where `names` names the values.
inline std::string refusal(const Answer& answer, bool above_zero_only, const std::string& typed = "",
                           const std::vector<std::string>& names = {}) {
  if (answer.further_number) return kFurtherNumberLine;
  if (!above_zero_only) return "";
  for (std::size_t i = 0; i < answer.numbers.size(); ++i) {
    if (answer.numbers[i] > 0) continue;
    if (answer.stands[i] == Stands::nothing) return kMissingLine;
    if (answer.stands[i] == Stands::no_number) return "nao e um numero: " + typed;
    return names.empty() ? kNotPositiveLine : names[i] + " deve ser maior que zero";
  }
  return "";
}

// A text item: after blanks, the text between double quotes (to the end
// where none closes it), or the text up to a comma.
inline std::string text_item(const std::string& line) {
  const std::size_t at = past_blanks(line, 0);
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    return line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
  }
  return line.substr(at, line.find(',', at) - at);
}

// A field of a file as it is typed at its prompt: its first line break
// ends the answer, a backspace or delete erases the character before it; a
// number's commas in a file of decimal commas are typed as points.
inline std::string typed_field(const std::string& field, bool number_with_decimal_comma) {
  std::string typed;
  for (const char c : field.substr(0, field.find_first_of("\r\n"))) {
    if (c != '\b' && c != '\x7F') {
      typed += c;
    } else if (!typed.empty()) {
      typed.pop_back();
    }
  }
  if (number_with_decimal_comma) std::replace(typed.begin(), typed.end(), ',', '.');
  return typed;
}

// A text with its control characters shown, for the name of a case.
inline std::string shown(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out + "\"";
}

// The keys of a design from the menu where the question `at` is first
// answered with each of `lines` in turn (each ended by Enter), then as the
// example answers it; then the end of the program.
inline std::string keys_trying(const program::Module& module, std::size_t at, const std::vector<std::string>& lines) {
  const program::AnswerTexts example = [&](std::string_view column) -> std::optional<std::string> {
    return program::example_answer(module, column);
  };
  std::string keys = std::string(module.choice) + "\n";
  const auto questions = program::questions_of(module);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (i == at) {
      for (const std::string& line : lines) keys += line + "\n";
    }
    keys += program::answer_keys(questions[i], example);
  }
  return keys + std::string(module.design->after_design) + program::end_keys();
}

}  // namespace classes
