// Eccentric boundary footing on bored piles (TIVOS): a wall on the property
// boundary stands on a stiffening beam at the edge of a slab that runs to one
// side only; short bored piles on the slab's centre line take the moment of
// the eccentric load by bending against the soil.
#pragma once

#include <string>
#include <string_view>

#include "design_basis/bars.h"
#include "design_basis/materials.h"

namespace footings {

using num::Real;

// A predominant soil: friction angle, unit weight and cohesion.
struct Soil {
  std::string_view choice;  // the answer that selects it
  const char* name;
  int phi_degrees;
  double gamma;  // t/m³
  double Cs;     // t/m²
};

inline constexpr Soil kSoils[] = {
    {"1", "argiloso", 15, 1.8, 2.0},
    {"2", "siltoso", 22, 1.8, 1.0},
    {"3", "arenoso", 35, 1.8, 0.5},
};

// What the dialogue reads; lengths are held in m.
struct TivosAnswers {
  std::string name;
  design_basis::Materials materials;
  Real q;    // wall load, t/m
  Real a;    // wall thickness, m
  Real dia;  // pile diameter, m
  Real CF;   // foundation level, m (only reported)
  const Soil* soil = nullptr;
};

// A length entered in cm, as the answers hold it.
inline Real metres_of(Real entered_cm) { return entered_cm / 100; }

// x to two decimals, as the report prints several values: rounded(100·x)/100.
inline num::Ext to_2_decimals(num::Ext x) { return num::rounded(100 * x) / 100; }

// How the dialogue takes the materials (the working values left for the
// module to set).
inline constexpr design_basis::MaterialRules kTivosMaterials{design_basis::OnInvalidType::repeat,
                                                          design_basis::WorkingValues::later};

// The admissible shear stress of the slab the report prints, kg/cm².
inline constexpr int kSlabShearLimit = 6;

// Where a design cannot go on, the line it shows before the menu.
inline constexpr char kPileTooLong[] = "broca muito longa: aumente o diametro da broca";
inline constexpr char kSlabBendingExcessive[] = "flexao excessiva na laje: aumente fck";
inline constexpr char kBeamTorsionExcessive[] = "torcao excessiva na viga: aumente fck";

enum class TivosOutcome {
  designed,
  wall_wider_than_footing,  // a ≥ b
  pile_too_long,            // even a spacing of 5 cm needs a pile of 4 m or more
  slab_bending_excessive,   // the slab depth no longer grows in single precision
  beam_torsion_excessive,   // the beam height no longer grows in single precision
};


struct TivosDesign {
  TivosOutcome outcome = TivosOutcome::designed;
  // Soil and footing.
  Real phi;          // friction angle, rad
  Real Kp;           // lateral resistance coefficient
  Real sigma;        // admissible pressure, t/m²
  Real b;            // footing width, m
  Real d0, d, e, c;  // useful slab depth, slab height, edge allowance and edge height, m
  Real M;            // eccentric moment, t·m/m
  // Piles.
  Real E;   // spacing, m
  Real Mp;  // moment per pile, t·m
  Real L;   // length, m
  // Slab.
  Real H;        // beam height, cm
  Real ds;       // slab effective depth, cm (raised by the slab's bending only)
  Real Md, V, T;  // slab moment t·cm/m, slab shear t/m, beam torque t·cm
  Real kmd, xi, z, eps_s, sigma_s;
  Real As_slab;  // cm²/m
  Real tau;      // slab shear stress, kg/cm²
  // Beam torsion.
  Real bo, be, he, t, Ae;
  Real tau_t;  // kg/cm²
  Real Ast;    // stirrups, cm²/m
  Real Asl;    // longitudinal steel, cm²
  // Pile section.
  Real D, Mdp, Ap, mu, omega, rho;
  Real Asp;  // cm²
  // Lateral beam over each pile.
  Real bl, dl, Mdl, zlim, kmd_l;
  Real Asup, Ainf;  // cm²
  // Final slab steel and the bars.
  Real A_slab;  // cm²/m
  design_basis::CountSelection beam_bars, pile_bars, top_bars, bottom_bars;
  design_basis::SpacingSelection slab_bars;
};

// The design from the answers, steps in the order of the computation; it
// stops at the first outcome other than designed.
TivosDesign design_tivos(const TivosAnswers& answers);

}  // namespace footings
