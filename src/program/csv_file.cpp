/*
 * Reads and writes the batch's delimited text. CsvReader takes the stream in blocks into buffer_,
 * where at_ marks the next unread byte; fill checks each block's UTF-8 as it arrives. peek looks
 * ahead without consuming, so dialect can study the opening lines and leave them for next to read
 * as rows. dialect comes before next, which splits at the separator chosen. On the way out
 * append_row quotes fields where needed, while number_as_typed and value_in turn numbers between
 * decimal comma and decimal point.
 */
#include "program/csv_file.h"
#include "numeric/blanks.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>

namespace program {
namespace {

// 65536 bytes, both the size of one read and the amount of consumed text that fill lets gather
// before moving the rest down.
constexpr std::size_t kReadBlock = 1 << 16;

// A row of separators alone, such as ";;", is blank too, since all its fields are empty.
bool is_blank_row(const CsvRow& row) {
  for (const std::string& field : row.fields) {
    for (char c : field) {
      if (!blanks::is_blank(c, blanks::kField)) return false;
    }
  }
  return true;
}

// A number as the number format writes it (" 12", "-.5", "1.25E-003"), blanks
// at either end aside.
bool is_number_text(std::string_view text) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at - from;
  };
  if (at < text.size() && text[at] == '-') ++at;
  std::size_t mantissa = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    mantissa += digits();
  }
  // One digit on either side of the point is enough: "5." and "-.5" pass, "." and "-" do not.
  if (mantissa == 0) return false;
  if (at < text.size() && text[at] == 'E') {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  // Anything left over, as in "12.5x", makes it text.
  return at == text.size();
}

// Whether a line split at the separator holds the field `item`, quotes and
// blanks around it aside.
bool holds_item(std::string_view line, char separator) {
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    // The extra step past the end acts as a closing separator, so the last field is compared like
    // the others.
    const char c = i < line.size() ? line[i] : separator;
    if (c == '"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      if (blanks::trimmed(field, blanks::kField) == "item") return true;
      field.clear();
    } else {
      field += c;
    }
  }
  return false;
}

}  // namespace

CsvReader::CsvReader(std::FILE* in) : in_(in) {}

bool CsvReader::fill() {
  if (ended_) return false;
  // Consumed bytes are dropped cheaply when nothing is left, otherwise only once they exceed a
  // block, so that short reads ahead do not shift the buffer each time. Both ways move at_, so an
  // index into buffer_ held across a call to peek or fill is no longer valid.
  if (at_ > 0 && at_ == buffer_.size()) {
    buffer_.clear();
    at_ = 0;
  } else if (at_ > kReadBlock) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
  const std::size_t before = buffer_.size();
  buffer_.resize(before + kReadBlock);
  const std::size_t n = std::fread(buffer_.data() + before, 1, kReadBlock, in_);
  buffer_.resize(before + n);
  // fread gives less than asked only at the end or on an error; either way the stream is not read
  // again.
  if (n < kReadBlock) {
    ended_ = true;
    // EIO stands in where errno is not set, so that read_error_ is nonzero after a failed read.
    if (std::ferror(in_)) read_error_ = errno != 0 ? errno : EIO;
  }
  std::size_t from = before;
  if (!started_) {
    started_ = true;
    if (std::string_view(buffer_).substr(0, 3) == kByteOrderMark) from = at_ = 3;
  }
  check_utf8(std::string_view(buffer_).substr(from));
  return n > 0;
}

// The bytes in turn: a lead byte sets how many continuation bytes follow and
// the range of the first (no overlong forms, no surrogates, nothing past
// U+10FFFF).
void CsvReader::check_utf8(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // The pending count and range live in the object, so a character split between two blocks is
    // still checked. In Windows-1252 "não" is 6E E3 6F: E3 asks for two continuation bytes, 6F is
    // below 0x80, and the text is not UTF-8.
    if (utf8_pending_ > 0) {
      if (b < utf8_low_ || b > utf8_high_) {
        utf8_invalid_ = true;
        return;
      }
      --utf8_pending_;
      // Only the first continuation byte has a narrowed range; the rest take the full one.
      utf8_low_ = 0x80, utf8_high_ = 0xBF;
      continue;
    }
    if (b < 0x80) continue;
    if (b >= 0xC2 && b <= 0xDF) {
      utf8_pending_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      utf8_pending_ = 2;
      if (b == 0xE0) utf8_low_ = 0xA0;
      if (b == 0xED) utf8_high_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      utf8_pending_ = 3;
      if (b == 0xF0) utf8_low_ = 0x90;
      if (b == 0xF4) utf8_high_ = 0x8F;
    } else {
      utf8_invalid_ = true;
      return;
    }
  }
}

int CsvReader::peek(std::size_t ahead) {
  // Loops because one block may not reach the place asked for. The result goes through unsigned
  // char, so a byte 0xFF is 255 and not the -1 that marks the end.
  while (at_ + ahead >= buffer_.size()) {
    if (!fill()) return -1;
  }
  return static_cast<unsigned char>(buffer_[at_ + ahead]);
}

std::optional<char> CsvReader::separator_line(std::size_t& length) {
  constexpr std::string_view kSep = "sep=";
  for (std::size_t i = 0; i < kSep.size(); ++i) {
    const int c = peek(i);
    // Letter case is ignored, so "SEP=;" counts as well.
    if (c < 0 || std::tolower(c) != kSep[i]) return std::nullopt;
  }
  const int separator = peek(kSep.size());
  if (separator != ';' && separator != ',') return std::nullopt;
  length = kSep.size() + 1;
  while (peek(length) >= 0 && blanks::is_blank(static_cast<char>(peek(length)), blanks::kField)) ++length;
  const int end = peek(length);
  // Other text after the separator makes this an ordinary line. On success length covers the
  // trailing blanks but not the line's end, which next passes itself.
  if (end >= 0 && end != '\n' && end != '\r') return std::nullopt;
  return static_cast<char>(separator);
}

Dialect CsvReader::dialect() {
  std::size_t length = 0;
  if (const std::optional<char> named = separator_line(length)) {
    const Dialect found = *named == ';' ? kSemicolonDialect : kCommaDialect;
    use(found);
    return found;
  }
  // Two candidates are kept: what the first line with content suggests, and what a line holding
  // the field item suggests, which wins. With a title "Obra 1, bloco A" above "item;nome", the
  // title suggests commas, but the second line settles on semicolons.
  std::optional<Dialect> first_content, of_item;
  std::string line;  // the line's bytes, quotes and all
  int semicolons = 0, commas = 0, lines_with_content = 0;
  bool quoted = false, content = false;
  for (std::size_t i = 0;; ++i) {
    const int c = peek(i);
    // Line ends within quotes belong to the field, and separators there are not counted.
    if (c >= 0 && (quoted || (c != '\n' && c != '\r'))) {
      line += static_cast<char>(c);
      if (quoted) {
        if (c == '"') quoted = false;
      } else if (c == '"') {
        quoted = content = true;
      } else if (c == ';') {
        ++semicolons;
      } else if (c == ',') {
        ++commas;
      } else if (!blanks::is_blank(static_cast<char>(c), blanks::kField)) {
        content = true;
      }
      continue;
    }
    // A line's end, or the file's.
    if (content) {
      // A tie, such as a line with neither separator, goes to the comma.
      const Dialect suggested = semicolons > commas ? kSemicolonDialect : kCommaDialect;
      if (!first_content) first_content = suggested;
      if (holds_item(line, suggested.separator)) of_item = suggested;
      if (of_item || ++lines_with_content == kHeaderSearch) break;
    }
    if (c < 0) break;
    line.clear();
    // With CR LF the LF closes an empty line of its own, which has no content and so changes
    // nothing.
    semicolons = commas = 0;
    content = false;
  }
  const Dialect found = of_item.value_or(first_content.value_or(kCommaDialect));
  use(found);
  return found;
}

bool CsvReader::at_row_end() {
  const int c = peek();
  return c < 0 || c == '\n' || c == '\r';
}

void CsvReader::pass_row_end() {
  const int c = peek();
  if (c < 0) return;
  ++at_;
  // CR LF, CR alone and LF alone each count as one line.
  if (c == '\r' && peek() == '\n') ++at_;
  ++line_;
}

bool CsvReader::next(CsvRow& row, std::vector<CsvFault>& faults) {
  const auto at_field_end = [&] { return at_row_end() || peek() == separator_; };
  // The separator line is passed once, at the first call, and counted, so that line numbers match
  // the file.
  if (!past_separator_line_) {
    past_separator_line_ = true;
    std::size_t length = 0;
    if (separator_line(length)) {
      at_ += length;
      pass_row_end();
    }
  }
  while (peek() >= 0) {
    // The line the row starts on; a quoted field may carry the row over several more.
    row.line = line_;
    row.fields.clear();
    for (;;) {
      std::string field;
      if (peek() == '"') {
        const int opened_at = line_;
        ++at_;
        bool closed = false;
        for (int c; (c = peek()) >= 0;) {
          ++at_;
          if (c == '"') {
            // A doubled quote stands for one: "a""b" in quotes reads as a"b.
            if (peek() == '"') {
              field += '"';
              ++at_;
              continue;
            }
            closed = true;
            break;
          }
          // The CR of a CR LF is not counted, as its LF will be.
          if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
          field += static_cast<char>(c);
        }
        if (!closed) {
          // The missing quote has swallowed the rest of the file, so the fault names the line
          // where it opened and reading stops.
          faults.push_back({opened_at, "aspas sem fechamento"});
          return false;
        }
        if (!at_field_end()) {
          // The stray text is dropped and the row goes on at the next separator, so faults further
          // down are found too.
          faults.push_back({line_, "texto depois das aspas que fecham um campo"});
          while (!at_field_end()) ++at_;
        }
      } else {
        // The bytes up to the field's end, taken from the buffer a run at a time.
        while (!at_field_end()) {
          // Taken after at_field_end has peeked, which may have moved the buffer. The run stops at
          // the buffered bytes, and the next peek brings in more if the field goes on.
          std::size_t end = at_;
          while (end < buffer_.size() && buffer_[end] != separator_ && buffer_[end] != '\n' && buffer_[end] != '\r') {
            ++end;
          }
          field.append(buffer_, at_, end - at_);
          at_ = end;
        }
      }
      row.fields.push_back(std::move(field));
      // A separator always opens another field, so "a;" gives two, the second empty.
      if (peek() == separator_) {
        ++at_;
        continue;
      }
      pass_row_end();
      break;
    }
    if (!is_blank_row(row)) return true;
  }
  return false;
}

void append_row(std::string& out, const std::vector<std::string>& fields, char separator) {
  const auto special = [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += separator;
    const std::string& field = fields[i];
    // Fields without a separator, quote or line break are written bare; the others are quoted,
    // with their own quotes doubled.
    if (std::none_of(field.begin(), field.end(), special)) {
      out += field;
      continue;
    }
    out += '"';
    for (char c : field) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += '\n';
}

std::string number_as_typed(Dialect dialect, std::string field) {
  if (!dialect.decimal_comma) return field;
  const auto digit_at = [&](std::size_t i) { return i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); };
  std::size_t from = 0;
  while (from < field.size() && blanks::is_blank(field[from], blanks::kAnswerLine)) ++from;
  if (from < field.size() && (field[from] == '+' || field[from] == '-')) ++from;
  std::size_t at = from;
  while (digit_at(at) && at - from < 4) ++at;
  const bool leading_group = at > from && at - from <= 3 && field[from] != '0';
  bool grouped = false;
  // Points count as thousands marks only before exactly three digits, after one to three that do
  // not begin with 0. "1.234,5" becomes "1234.5" and "1.234" becomes "1234", while "0.125" and
  // "1.2345" keep their point.
  while (leading_group && at < field.size() && field[at] == '.' && digit_at(at + 1) && digit_at(at + 2) &&
         digit_at(at + 3) && !digit_at(at + 4)) {
    at += 4;
    grouped = true;
  }
  // Another point straight after the groups, as in "1.234.5", means they were not thousands, and
  // the points stay.
  if (grouped && !(at < field.size() && field[at] == '.')) {
    field.erase(std::remove(field.begin() + static_cast<std::ptrdiff_t>(from), field.begin() + static_cast<std::ptrdiff_t>(at), '.'),
                field.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::replace(field.begin(), field.end(), ',', '.');
  return field;
}

std::string value_in(Dialect dialect, std::string value) {
  // Text that merely contains a point is left alone: "12.50" becomes "12,50" but "P1.2" stays.
  if (!dialect.decimal_comma || value.find('.') == std::string::npos || !is_number_text(value)) return value;
  for (char& c : value) {
    if (c == '.') c = ',';
  }
  return value;
}

}  // namespace program
