// Cap on three piles (KEP3) at the corners of an equilateral triangle, the
// column at its centre, by a strut-and-tie model.
#pragma once

#include <string>
#include <vector>

#include "console/report.h"
#include "design_basis/bars.h"
#include "pile_caps/pile_caps.h"

namespace pile_caps {

struct Kep3Design {
  Outcome outcome = Outcome::designed;
  Real phi;  // pile diameter, cm
  Real E;    // pile spacing axis to axis, cm (rounded for the report and sketch)
  Real N;    // column load, kg
  Real theta;             // strut inclination, rad
  Real sigma_c, sigma_p;  // strut stresses, kg/cm²
  Real H, L;              // cap height and length, cm, rounded
  Real As_l, As_m;        // ties over the sides and over the medians, cm²
  design_basis::CountSelection side_bars, median_bars;
  std::string side_count_text, median_count_text;
  Real Ast;  // stirrup area, cm²
  design_basis::SpacingSelection stirrups;
  std::string stirrup_spacing_text;
  std::string fck_text, steel_class_text;  // the report's material texts
};

// What the dialogue offers and how it takes the materials.
inline constexpr const design_basis::PileType* kKep3PileTypes[] = {
    &design_basis::kPreMoulded, &design_basis::kStrauss, &design_basis::kFranki};
inline constexpr design_basis::MaterialRules kKep3Materials{};

// The design from the answers, the strut inclination searched from θ0 (0.785
// rad at first, the kept inclination after the column was found too small).
inline constexpr double kKep3FirstInclination = 0.785;
Kep3Design design_kep3(const CapAnswers& answers, Real theta0);

// The report, line by line.
console::Report kep3_report(const CapAnswers& answers, const Kep3Design& design);

// The sketch screen as it stands at its wait.
void draw_kep3_sketch(console::Console& con, const CapAnswers& answers, const Kep3Design& design);

// The line shown instead of the report (the overload's message, the column
// too small with the area it needs, without the request for new sides); none
// for a designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep3Design& design);

// Menu item 2: dialogue, design, report and sketch.
void kep3(console::Console& con);

}  // namespace pile_caps
