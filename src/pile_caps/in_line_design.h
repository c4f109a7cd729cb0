// Pile caps on three and four piles in line (KEP3L, KEP4L): one column over
// equal piles at equal spacing, the column over the middle pile of three or
// at the centre between the inner two of four. The cap height is raised until
// the cap, taken as an elastic beam on pile springs, shares the load nearly
// equally; then the tie, the bending design of the cap section, the bars,
// the stirrups and the nominal shear stress. The two caps are one design; a
// small table holds what sets them apart.
#pragma once

#include <string>

#include "design_basis/bars.h"
#include "design_basis/bending.h"
#include "pile_caps/cap_design.h"

namespace pile_caps {

struct InLineDesign {
  Outcome outcome = Outcome::designed;
  Real q;       // load per pile, t
  Real phi;     // pile diameter, cm
  Real spacing;  // L: pile spacing axis to axis, cm
  Real bc;      // cap width, cm
  Real h;       // cap height, cm
  Real length;   // Lc: cap length, cm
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
  // Where the cap computes its horizontal stirrups (for an eighth of the main
  // steel, one bar section a spacing over 100 cm).
  Real Ash;
  design_basis::SpacingSelection horizontal_stirrups;
  std::string horizontal_spacing_text;
};

// What sets the two caps apart. Each formula keeps its cap's own order of
// operations, which the printed digits depend on.
struct InLineCap {
  int piles;
  double balance;  // an end pile must carry at least this share of an inner pile's reaction
  // The reactions of an end pile and an inner pile for the load P, the span
  // stiffness k and the pile spring ks.
  Real (*end_reaction)(Real P, Real k, int ks);
  Real (*inner_reaction)(Real P, Real k, int ks);
  Real (*tie)(Real P, Real h, Real L);
  Real (*moment)(Real r1, Real L);
  Real (*shear_stress)(Real r1, Real h, Real bc);
  int main_bar_count, top_bar_count;
  int vertical_stirrup_width;  // cm: the bar sections of a spacing times 100
  bool horizontal_stirrups;
};

extern const InLineCap kThreeInLine;
extern const InLineCap kFourInLine;

// What the dialogues offer and how they take the materials (KEP3L sets the
// working values once the column sides are read).
inline constexpr OfferedPile kKep3lPiles[] = {
    {&design_basis::kPreMoulded, "...carga excessiva para 3 estacas..."},
    {&design_basis::kStrauss, "carga excessiva para 3 estacas..."},
};
inline constexpr OfferedPile kKep4lPiles[] = {
    {&design_basis::kPreMoulded, "...usar estacas Franki..."},
    {&design_basis::kStrauss, "...usar estacas Franki..."},
};
inline constexpr design_basis::MaterialRules kKep3lMaterials{design_basis::OnInvalidType::repeat,
                                                          design_basis::WorkingValues::later};
inline constexpr design_basis::MaterialRules kKep4lMaterials{};

// The design from the answers; the materials' working steel stress is the
// one the tie uses (fyd).
InLineDesign design_in_line(const InLineCap& cap, const CapAnswers& answers);

}  // namespace pile_caps
