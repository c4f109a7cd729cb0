/*
 * Sizes the tension and compression steel of a rectangular section from its moment, with steel
 * stresses that steel_stress gives for strains found from the relative neutral-axis depth xi.
 */
#include "design_basis/bending.h"

#include "design_basis/steel.h"

namespace design_basis {

SectionBending design_section_for_bending(const Materials& m, Real w, Real h, Real c, Real Md) {
  const Real d = h - c;
  const Real z_lim = d * m.kz_lim;
  SectionBending out{};
  out.kmd = Md / (w * m.fcd * (d * d));
  out.doubly_reinforced = !(out.kmd <= m.kmd_lim);
  if (!out.doubly_reinforced) {
    // The smaller root of kmd = 0.68·xi − 0.272·xi², the relation that also gives kmd_lim; kmd 0.2
    // gives xi of about 0.34.
    const Real xi = 1.25 - num::sqrt(1.5625 - 3.6765 * out.kmd);
    const Real z = d * (1 - 0.4 * xi);
    const Real eps_s = 3.5 * (1 - xi) / xi;
    out.sigma_s = steel_stress(m, eps_s);
    out.As = Md / z / out.sigma_s;
    const Ext As_min = 0.15 * w * h / 100;  // 0.15 % of the gross section
    if (As_min > out.As) out.As = As_min;
    out.As_compression = 0;
  } else {
    const Real M_lim = w * m.kmd_lim * m.fcd * (d * d);
    const Real dM = Md - M_lim;
    const Real eps_s_compression = 3.5 * (m.xi_lim - c / d) / m.xi_lim;
    const Real sigma_s_compression = steel_stress(m, eps_s_compression);
    const Real eps_s = 3.5 * (1 - m.xi_lim) / m.xi_lim;
    out.sigma_s = steel_stress(m, eps_s);
    // The moment beyond M_lim adds tension steel too, since the couple needs equal forces in both
    // layers.
    out.As = M_lim / z_lim / out.sigma_s + dM / (d - c) / out.sigma_s;
    out.As_compression = dM / (d - c) / sigma_s_compression;
  }
  return out;
}

}  // namespace design_basis
