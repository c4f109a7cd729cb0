/*
 * Derives the design constants from the entered strengths and type letter, then turns the outcome
 * into taken or refused.
 */
#include "design_basis/materials.h"

namespace design_basis {

bool derive_constants(Materials& m, WorkingValues working) {
  m.fcd = m.fck / 1400;
  m.fyd = m.steel_class / 11.5;
  m.eps_yd = m.steel_class / 24.15;
  m.eps_cu = 3.5;
  m.Es = 2.1;
  if (working == WorkingValues::set_now) m.set_working_values();

  if (m.steel_type == "a") {
    m.eps_y = m.eps_yd;
  } else if (m.steel_type == "b") {
    m.eps_y = 2 + m.eps_yd;
  } else {
    return false;
  }
  // For class 50, type "a": eps_yd = eps_y = 2.07, xi_lim = 3.5 / 5.57 = 0.628 and kmd_lim = 0.32.
  m.xi_lim = 3.5 / (m.eps_y + 3.5);
  m.kz_lim = 1 - 0.4 * m.xi_lim;
  m.kmd_lim = 0.68 * m.xi_lim - 0.272 * m.xi_lim * m.xi_lim;
  return true;
}

MaterialEntry take_materials(Materials& m, MaterialRules rules) {
  if (derive_constants(m, rules.working) || rules.on_invalid == OnInvalidType::accept) return MaterialEntry::taken;
  return MaterialEntry::type_refused;
}

}  // namespace design_basis
