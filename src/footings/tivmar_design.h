// Strip footing under a wall (TIVMAR): a tapered slab under a stiffening beam
// as wide as the wall. Width from the soil pressure, slab height from a shear
// check near the beam face, slab steel by ties and by bending, beam bars and
// stirrups for a 2 m span.
#pragma once

#include <string>

#include "design_basis/bars.h"
#include "design_basis/materials.h"

namespace footings {

using num::Real;

// What the dialogue reads, in its order.
struct TivmarAnswers {
  design_basis::Materials materials;
  std::string name;
  Real sigma_adm;  // admissible soil pressure, t/m²
  Real q;          // load along the wall, t/m
  Real wall;       // beam (wall) thickness as entered, cm
};

enum class TivmarOutcome {
  designed,
  wall_wider_than_footing,  // B − bw ≤ 0: no slab is left beside the beam
  shear_too_high,           // the slab height no longer grows in single precision
};

// The message of the slab height that cannot grow any more.
inline constexpr char kShearTooHigh[] = "cisalhamento excessivo na sapata: aumente fck";

struct TivmarDesign {
  TivmarOutcome outcome = TivmarOutcome::designed;
  std::string LV_text;  // the entered thickness
  Real bw;              // beam width, m
  Real B, sigma;        // footing width (m) and working soil pressure (t/m²)
  std::string LS_text;
  Real HV;  // beam height, m
  std::string HV_text;
  Real useful_height;  // of the ties, m
  Real HS, HD;  // slab height at the beam face and at the edge, m
  std::string HS_text, HD_text;
  Real d1, V1, tau1;  // the shear section at HS/2 from the beam face: m, t/m, t/m²
  Real T, As1;        // tie force (t/m) and its steel (cm²/m)
  Real As2;           // slab steel by bending, cm²/m
  Real tau2;          // shear stress at the beam face, t/m²
  Real As, Asd, tau;  // governing slab steel, distribution steel, governing shear stress
  design_basis::SpacingSelection slab_bars, distribution_bars;
  std::string slab_spacing_text, distribution_spacing_text;
  Real beam_As;  // the governing beam steel, cm²
  design_basis::CountSelection beam_bars;
  std::string beam_count_text;
  Real V, sigma_w, Asw;  // stirrups: shear (t), steel stress (t/cm²), demand (cm²/m, both legs)
  design_basis::SpacingSelection stirrups;
  std::string stirrup_spacing_text;
  Real Ws;  // scale basis of the sketch, cm
};

// How the dialogue takes the materials.
inline constexpr design_basis::MaterialRules kTivmarMaterials{};

TivmarDesign design_tivmar(const TivmarAnswers& answers);

}  // namespace footings
