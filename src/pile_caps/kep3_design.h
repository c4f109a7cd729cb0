// Cap on three piles (KEP3) at the corners of an equilateral triangle, the
// column at its centre, by a strut-and-tie model.
#pragma once

#include <string>

#include "design_basis/bars.h"
#include "pile_caps/cap_design.h"

namespace pile_caps {

struct Kep3Design {
  Outcome outcome = Outcome::designed;
  Real phi;  // pile diameter, cm
  Real spacing;  // E: pile spacing axis to axis, cm (rounded for the report and sketch)
  Real N;    // column load, kg
  Real theta;             // strut inclination, rad
  Real sigma_c, sigma_p;  // strut stresses, kg/cm²
  Real H;                 // cap height, cm, rounded
  Real length;            // L: cap length, cm, rounded
  Real As_l, As_m;        // ties over the sides and over the medians, cm²
  design_basis::CountSelection side_bars, median_bars;
  std::string side_count_text, median_count_text;
  Real Ast;  // stirrup area, cm²
  design_basis::SpacingSelection stirrups;
  std::string stirrup_spacing_text;
  std::string fck_text, steel_class_text;  // the report's material texts
};

// What the dialogue offers and how it takes the materials.
inline constexpr OfferedPile kKep3Piles[] = {
    {&design_basis::kPreMoulded, "....carga excessiva para 3 estacas...", true, "estaca pre-mold "},
    {&design_basis::kStrauss, "...carga excessiva para 3 estacas...", true, "estaca strauss "},
    {&design_basis::kFranki, "...carga excessiva para 3 estacas..."},
};
inline constexpr design_basis::MaterialRules kKep3Materials{};

// The design from the answers, the strut inclination searched from θ0 (0.785
// rad at first, the kept inclination after the column was found too small).
inline constexpr double kKep3FirstInclination = 0.785;
Kep3Design design_kep3(const CapAnswers& answers, Real theta0);

}  // namespace pile_caps
