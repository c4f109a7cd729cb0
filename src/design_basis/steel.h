// The design stress-strain relation of the reinforcing steel: type "a" linear
// up to the yield strain and then flat at fyd; type "b" leaving the straight
// line at 0.7·εyd, 0.85·fyd at εyd and fyd at εyd + 2 per mille.
#pragma once

#include "design_basis/materials.h"

namespace design_basis {

// The design stress σs (t/cm²) at the steel strain εs (per mille).
Real steel_stress(const Materials& m, Real eps_s);

}  // namespace design_basis
