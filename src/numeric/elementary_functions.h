// The elementary functions of the designs, correctly rounded to the extended
// format: each result is the extended value nearest the exact one (ties to
// even), whatever processor or C library computes it.
//
// Each function approximates its result in a wider working precision with a
// proven bound on the error, and keeps the rounding only when the whole
// interval the bound allows rounds to the same extended value; otherwise it
// computes again in a wider precision (128, then 256, then 1024 bits). The
// exact value of these functions is never a midpoint between two extended
// values, except for powers, where those cases are found beforehand and
// computed exactly.
//
// The special values follow the C library's: NaN operands give a NaN, sin,
// cos and tan of an infinity and the logarithm of a negative number give the
// default NaN, log(±0) = −∞, and the powers of zero, one and infinities are
// those of the C standard's annex F.
#pragma once

#include "numeric/extended_format.h"

namespace num::elementary {

extended::Bits sin(extended::Bits x);
extended::Bits cos(extended::Bits x);
extended::Bits tan(extended::Bits x);
extended::Bits atan(extended::Bits x);
extended::Bits log(extended::Bits x);
extended::Bits log10(extended::Bits x);
extended::Bits exp(extended::Bits x);
extended::Bits pow(extended::Bits base, extended::Bits exponent);

}  // namespace num::elementary
