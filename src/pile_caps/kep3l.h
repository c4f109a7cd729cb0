// Pile cap on three piles in line (KEP3L): one column over the middle pile of
// three equal piles at equal spacing. The cap height is raised until the cap,
// taken as an elastic beam on three pile springs, shares the load nearly
// equally; then the tie, the bending design of the cap section, the bars,
// the vertical stirrups and the nominal shear stress.
#pragma once

#include <string>
#include <vector>

#include "console/report.h"
#include "design_basis/bars.h"
#include "design_basis/bending.h"
#include "pile_caps/pile_caps.h"

namespace pile_caps {

struct Kep3lDesign {
  Outcome outcome = Outcome::designed;
  Real q;       // load per pile, t
  Real phi;     // pile diameter, cm
  Real L;       // pile spacing axis to axis, cm
  Real bc;      // cap width, cm
  Real h;       // cap height, cm
  Real Lc;      // cap length, cm
  Real I, EI;   // second moment of area (cm⁴) and bending stiffness (t·cm²) at the final height
  Real k;       // span stiffness, t/cm
  Real r1, r2;  // reactions of each end pile and of the middle pile, t
  Real T;       // tie force, t
  Real As_tie;  // tie area, cm²
  Real Md;      // design moment, t·cm
  design_basis::SectionBending bending;
  Real sigma_w;  // working steel stress of the stirrup demand, t/cm²
  Real As;       // governing main area, cm²
  Real As_top;   // area of the top bars, cm² (the area a selection walks is a stored value)
  design_basis::CountSelection main_bars, top_bars;
  std::string main_count_text, top_count_text;
  Real Vd;   // design shear, t
  Real Asw;  // stirrup demand, cm² per metre
  design_basis::SpacingSelection stirrups;
  std::string spacing_text;
  Real tau;  // nominal shear stress, kg/cm²
  std::string fck_text, steel_class_text;  // the report's material texts
};

// The design from the answers; the materials' working steel stress is the
// one the tie uses (fyd).
// What the dialogue offers and how it takes the materials (the working
// values set once the column sides are read).
inline constexpr const design_basis::PileType* kKep3lPileTypes[] = {&design_basis::kPreMoulded,
                                                                    &design_basis::kStrauss};
inline constexpr design_basis::MaterialRules kKep3lMaterials{design_basis::OnInvalidType::repeat,
                                                          design_basis::WorkingValues::later};

Kep3lDesign design_kep3l(const CapAnswers& answers);

// The report, line by line.
console::Report kep3l_report(const CapAnswers& answers, const Kep3lDesign& design);

// The sketch screen as it stands at its wait.
void draw_kep3l_sketch(console::Console& con, const CapAnswers& answers, const Kep3lDesign& design);

// The line shown instead of the report (the overload's message); none for a
// designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep3lDesign& design);

// Menu item 5: dialogue, design, report and sketch.
void kep3l(console::Console& con);

}  // namespace pile_caps
