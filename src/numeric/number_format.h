// The number format of every printed value and the reading of numbers from
// answer text: pure arithmetic on the extended format, used by the console
// and by the designs that keep a value's printed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "numeric/numeric.h"

namespace num {

// The number's text without the trailing blank (" 1.25", "-5", " 5E-002").
std::string number_text(Ext x);

// The number a text begins with, 0 if none.
Ext number_value(std::string_view text);

// The number that starts at `pos` (after blanks); `pos` ends past what was
// read. A malformed number reads as 0.
Ext read_number(std::string_view text, std::size_t& pos);
// The same, and whether a well-formed number stands there: false where only
// blanks are left, or what stands reads as 0 for being malformed ("abc",
// "5E", "&H", nineteen digits).
Ext read_number(std::string_view text, std::size_t& pos, bool& well_formed);

}  // namespace num
