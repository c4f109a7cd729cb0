// The material dialogue shared by every module and the design constants
// derived from its answers: design strengths with the partial factors 1.4
// (concrete) and 1.15 (steel), the yield strain with Es = 2100 t/cm², the
// concrete limit strain 3.5 per mille and the limit values of the
// rectangular-section bending design.
#pragma once

#include <string>
#include <string_view>

#include "numeric/numeric.h"

namespace design_basis {

using num::Ext;
using num::Real;

struct Materials {
  // Entered.
  Real fck;          // kg/cm²
  Real steel_class;  // kgf/mm²
  std::string steel_type;  // "a" hot-rolled, "b" cold-worked
  // Derived, each stored in single precision, later ones from stored earlier ones.
  Real fcd;      // t/cm²
  Real fyd;      // t/cm²
  Real eps_yd;   // per mille
  Real eps_cu;   // per mille
  Real Es;       // t/cm² per per mille
  Real eps_y;    // per mille
  Real xi_lim;
  Real kz_lim;
  Real kmd_lim;
  // Working values: the concrete strength of the bending designs (fcd) and the
  // steel stress that turns forces into areas (fyd until a bending design
  // replaces it with a stress of the stress-strain relation).
  Real working_concrete_strength;
  Real working_steel_stress;

  void set_working_values() {
    working_concrete_strength = fcd;
    working_steel_stress = fyd;
  }
};

// The type letters, hot-rolled and cold-worked, as the dialogue takes them.
inline constexpr std::string_view kSteelTypes[] = {"a", "b"};

// How a module runs the dialogue.
enum class OnInvalidType {
  repeat,  // the dialogue runs again from its fck prompt until the letter is "a" or "b"
  accept,  // an invalid letter is kept (eps_y, xi_lim, kz_lim, kmd_lim stay 0)
};
enum class WorkingValues {
  set_now,  // set right after the design strengths (the reference order)
  later,    // the module calls set_working_values() itself
};

// How a module's dialogue takes the materials.
struct MaterialRules {
  OnInvalidType on_invalid = OnInvalidType::repeat;
  WorkingValues working = WorkingValues::set_now;
};

// The derivation in the reference order. Returns false (and derives no
// limit values) when the type letter is neither "a" nor "b".
bool derive_constants(Materials& m, WorkingValues working);

// What becomes of the three answers: taken (and the constants derived), or
// refused for the type letter, which sends the dialogue back to its first
// prompt.
enum class MaterialEntry { taken, type_refused };

// The constants derived from answers the dialogue's entry rule has taken
// (an fck and a steel class above zero), an invalid type letter refused
// unless the rules accept it.
MaterialEntry take_materials(Materials& m, MaterialRules rules);

}  // namespace design_basis
