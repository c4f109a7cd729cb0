#include "program/csv_file.h"
#include "numeric/blanks.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace program {
namespace {

constexpr std::size_t kReadBlock = 1 << 16;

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
  if (mantissa == 0) return false;
  if (at < text.size() && text[at] == 'E') {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  return at == text.size();
}

}  // namespace

CsvReader::CsvReader(std::FILE* in) : in_(in) {}

bool CsvReader::fill() {
  if (ended_) return false;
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
  if (n < kReadBlock) {
    ended_ = true;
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
    if (utf8_pending_ > 0) {
      if (b < utf8_low_ || b > utf8_high_) {
        utf8_invalid_ = true;
        return;
      }
      --utf8_pending_;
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
  while (at_ + ahead >= buffer_.size()) {
    if (!fill()) return -1;
  }
  return static_cast<unsigned char>(buffer_[at_ + ahead]);
}

Dialect CsvReader::dialect() {
  int semicolons = 0, commas = 0;
  bool quoted = false, content = false;
  for (std::size_t i = 0;; ++i) {
    const int c = peek(i);
    if (c < 0) break;
    if (quoted) {
      if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') {
      quoted = content = true;
    } else if (c == ';') {
      ++semicolons;
    } else if (c == ',') {
      ++commas;
    } else if (c == '\n' || c == '\r') {
      if (content) break;
      semicolons = commas = 0;
    } else if (!blanks::is_blank(static_cast<char>(c), blanks::kField)) {
      content = true;
    }
  }
  const Dialect found = semicolons > commas ? kSemicolonDialect : kCommaDialect;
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
  if (c == '\r' && peek() == '\n') ++at_;
  ++line_;
}

bool CsvReader::next(CsvRow& row, std::vector<CsvFault>& faults) {
  const auto at_field_end = [&] { return at_row_end() || peek() == separator_; };
  while (peek() >= 0) {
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
            if (peek() == '"') {
              field += '"';
              ++at_;
              continue;
            }
            closed = true;
            break;
          }
          if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
          field += static_cast<char>(c);
        }
        if (!closed) {
          faults.push_back({opened_at, "aspas sem fechamento"});
          return false;
        }
        if (!at_field_end()) {
          faults.push_back({line_, "texto depois das aspas que fecham um campo"});
          while (!at_field_end()) ++at_;
        }
      } else {
        // The bytes up to the field's end, taken from the buffer a run at a time.
        while (!at_field_end()) {
          std::size_t end = at_;
          while (end < buffer_.size() && buffer_[end] != separator_ && buffer_[end] != '\n' && buffer_[end] != '\r') {
            ++end;
          }
          field.append(buffer_, at_, end - at_);
          at_ = end;
        }
      }
      row.fields.push_back(std::move(field));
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

std::string value_in(Dialect dialect, std::string value) {
  if (!dialect.decimal_comma || value.find('.') == std::string::npos || !is_number_text(value)) return value;
  for (char& c : value) {
    if (c == '.') c = ',';
  }
  return value;
}

}  // namespace program
