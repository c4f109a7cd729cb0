#include "design_basis/steel.h"

namespace design_basis {

Real steel_stress(const Materials& m, Real eps_s) {
  const bool cold_worked = m.steel_type == "b";
  Real base;
  Real factor;
  if (eps_s <= 0.7 * m.eps_yd) {
    base = m.Es * eps_s;
    factor = 1;
  } else if (eps_s <= m.eps_yd) {
    // Cold-worked steel leaves the straight line here: factor 1 at 0.7·εyd,
    // 0.85 at εyd.
    base = m.Es * eps_s;
    factor = cold_worked ? 1.35 - (eps_s / 2) / m.eps_yd : Ext(1);
  } else if (eps_s <= m.eps_yd + 2) {
    // Cold-worked steel hardens from 0.85·fyd at εyd to fyd at εyd + 2.
    base = m.fyd;
    factor = cold_worked ? 0.85 + (1 - 0.85) * (eps_s - m.eps_yd) / 2 : Ext(1);
  } else {
    base = m.fyd;
    factor = 1;
  }
  return factor * base;
}

}  // namespace design_basis
