// Cap on four piles (KEP4): one column at the centre of a square of four
// piles, by a strut-and-tie model.
#pragma once

#include <string>

#include "design_basis/bars.h"
#include "pile_caps/cap_design.h"

namespace pile_caps {

struct Kep4Design {
  Outcome outcome = Outcome::designed;
  Real phi;    // pile diameter, cm
  Real spacing;  // E: pile spacing axis to axis, cm
  Real theta;  // strut inclination, rad
  Real sigma_c, sigma_p;  // strut stresses, t/cm²
  Real H;                 // cap height, cm, unrounded
  Real length;            // L: cap length, cm, unrounded
  Real As_l, As_m;        // ties over the sides and over the diagonals, cm²
  design_basis::CountSelection diagonal_bars, side_bars;
  std::string diagonal_count_text, side_count_text;
  Real Ah;  // horizontal stirrup area, cm²
  design_basis::SpacingSelection stirrups;
  std::string stirrup_spacing_text;
};

// What the dialogue offers and how it takes the materials.
inline constexpr OfferedPile kKep4Piles[] = {
    {&design_basis::kPreMoulded, "..usar estacas Franki...", false},
    {&design_basis::kStrauss, "...usar estacas Franki..."},
};
inline constexpr design_basis::MaterialRules kKep4Materials{};

// The design from the answers, the strut inclination searched from θ0 (0.8
// rad at first, the kept inclination after the column was found too small).
inline constexpr double kKep4FirstInclination = 0.8;
Kep4Design design_kep4(const CapAnswers& answers, Real theta0);

}  // namespace pile_caps
