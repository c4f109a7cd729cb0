// Pile cap on two piles (KEP2): one column centred between two piles, sized by
// a strut-and-tie model and, for the same section, by bending.
#pragma once

#include <string>
#include <vector>

#include "console/report.h"
#include "design_basis/bars.h"
#include "pile_caps/pile_caps.h"

namespace pile_caps {

struct Kep2Design {
  Outcome outcome = Outcome::designed;
  Real q;      // load per pile, t
  Real phi;    // pile diameter, cm
  Real L;      // pile spacing axis to axis, cm (rounded once the length is known)
  Real theta;  // strut inclination, rad
  Real sigma_c, sigma_p;  // strut stresses at the column and at the pile, t/cm²
  Real h, B, C;           // cap height, width and length, cm
  Real sigma_t, tau;      // tensile and punching stresses, t/cm²
  Real As_tie, As_flex, As_flex_top;  // cm²
  design_basis::SpacingSelection stirrups;
  std::string spacing_text;
  std::string top_text, main_text;
  design_basis::CountSelection top_bars, main_bars;
};

// What the dialogue offers and how it takes the materials.
inline constexpr const design_basis::PileType* kKep2PileTypes[] = {&design_basis::kPreMoulded,
                                                                   &design_basis::kStrauss};
inline constexpr design_basis::MaterialRules kKep2Materials{};

// The design from the answers, the strut inclination searched from θ0 (0.8
// rad at first, the kept inclination after the column was found too small).
inline constexpr double kKep2FirstInclination = 0.8;
Kep2Design design_kep2(const CapAnswers& answers, Real theta0);

// The report, line by line.
console::Report kep2_report(const CapAnswers& answers, const Kep2Design& design);

// The sketch screen as it stands at its wait.
void draw_kep2_sketch(console::Console& con, const CapAnswers& answers, const Kep2Design& design);

// The line shown instead of the report (the overload's message, the column
// too small without the request for new sides); none for a designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep2Design& design);

// Menu item 1: dialogue, design, report and sketch.
void kep2(console::Console& con);

}  // namespace pile_caps
