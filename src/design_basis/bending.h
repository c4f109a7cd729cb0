// The bending design of a rectangular section for a design moment: singly
// reinforced up to the limit moment factor kmd,lim, with a minimum of 0.15 %
// of the gross section; doubly reinforced beyond it, the moment above the
// limit moment taken by a steel couple over d − c.
#pragma once

#include "design_basis/materials.h"

namespace design_basis {

struct SectionBending {
  Real kmd;                 // reduced moment Md/(w·fcd·d²)
  bool doubly_reinforced;   // kmd > kmd,lim
  Real sigma_s;             // design stress of the tension steel, t/cm²
  Real As;                  // tension steel, cm²
  Real As_compression;      // compression steel, cm² (0 when singly reinforced)
};

// Width w and total height h in cm, cover c in cm to both layers of steel
// (effective depth d = h − c), design moment Md in t·cm.
SectionBending design_section_for_bending(const Materials& m, Real w, Real h, Real c, Real Md);

}  // namespace design_basis
