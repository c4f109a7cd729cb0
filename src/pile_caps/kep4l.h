// Pile cap on four piles in line (KEP4L): one column at the centre between the
// two inner piles of four equal piles at equal spacing. Designed as the
// three-pile cap in line, with its own reaction formulas, balance ratio, bar
// counts, and vertical and horizontal stirrups both computed.
#pragma once

#include <string>
#include <vector>

#include "console/report.h"
#include "design_basis/bars.h"
#include "design_basis/bending.h"
#include "pile_caps/pile_caps.h"

namespace pile_caps {

struct Kep4lDesign {
  Outcome outcome = Outcome::designed;
  Real q;       // load per pile, t
  Real phi;     // pile diameter, cm
  Real L;       // pile spacing axis to axis, cm
  Real bc;      // cap width, cm
  Real h;       // cap height, cm
  Real Lc;      // cap length, cm
  Real I, EI;   // second moment of area (cm⁴) and bending stiffness (t·cm²) at the final height
  Real k;       // span stiffness, t/cm
  Real r1, r2;  // reactions of each end pile and of each inner pile, t
  Real T;       // tie force, t
  Real As_tie;  // tie area, cm²
  Real Md;      // design moment, t·cm
  design_basis::SectionBending bending;
  Real sigma_w;  // working steel stress of the stirrup demand, t/cm²
  Real As;       // governing main area, cm²
  Real As_top;   // area of the top bars, cm² (the area a selection walks is a stored value)
  design_basis::CountSelection main_bars, top_bars;
  std::string main_count_text, top_count_text;
  Real tau;  // nominal shear stress, kg/cm²
  Real Vd;   // design shear, t
  Real Asw;  // vertical stirrup demand, cm² per metre
  design_basis::SpacingSelection vertical_stirrups;
  std::string vertical_spacing_text;
  Real Ash;  // horizontal stirrup area, cm² over a width of 100 cm
  design_basis::SpacingSelection horizontal_stirrups;
  std::string horizontal_spacing_text;
};

// The design from the answers; the materials' working steel stress is the
// one the tie uses (fyd).
// What the dialogue offers and how it takes the materials.
inline constexpr const design_basis::PileType* kKep4lPileTypes[] = {&design_basis::kPreMoulded,
                                                                    &design_basis::kStrauss};
inline constexpr design_basis::MaterialRules kKep4lMaterials{};

Kep4lDesign design_kep4l(const CapAnswers& answers);

// The report, line by line.
console::Report kep4l_report(const CapAnswers& answers, const Kep4lDesign& design);

// The sketch screen as it stands at its wait.
void draw_kep4l_sketch(console::Console& con, const CapAnswers& answers, const Kep4lDesign& design);

// The line shown instead of the report (the overload's message); none for a
// designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep4lDesign& design);

// Menu item 6: dialogue, design, report and sketch.
void kep4l(console::Console& con);

}  // namespace pile_caps
