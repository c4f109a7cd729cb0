// Pile cap on two piles (KEP2): one column centred between two piles, sized by
// a strut-and-tie model and, for the same section, by bending.
#pragma once

#include <string>

#include "design_basis/bars.h"
#include "pile_caps/cap_design.h"

namespace pile_caps {

struct Kep2Design {
  Outcome outcome = Outcome::designed;
  Real q;      // load per pile, t
  Real phi;    // pile diameter, cm
  Real spacing;  // L: pile spacing axis to axis, cm (rounded once the length is known)
  Real theta;  // strut inclination, rad
  Real sigma_c, sigma_p;  // strut stresses at the column and at the pile, t/cm²
  Real h, B;              // cap height and width, cm
  Real length;            // C: cap length, cm
  Real sigma_t, tau;      // tensile and punching stresses, t/cm²
  Real As_tie, As_flex, As_flex_top;  // cm²
  design_basis::SpacingSelection stirrups;
  std::string spacing_text;
  std::string top_text, main_text;
  design_basis::CountSelection top_bars, main_bars;
};

// What the dialogue offers and how it takes the materials.
inline constexpr OfferedPile kKep2Piles[] = {
    {&design_basis::kPreMoulded, "...carga excessiva para 2 estacas...", true, "pre moldada"},
    {&design_basis::kStrauss, "...carga excessiva para 2 estacas...", true, "tipo strauss"},
};
inline constexpr design_basis::MaterialRules kKep2Materials{};

// The design from the answers, the strut inclination searched from θ0 (0.8
// rad at first, the kept inclination after the column was found too small).
inline constexpr double kKep2FirstInclination = 0.8;
Kep2Design design_kep2(const CapAnswers& answers, Real theta0);

}  // namespace pile_caps
