/*
 * Takes the first row whose bound holds the load, so rows must ascend.
 */
#include "design_basis/pile_types.h"

namespace design_basis {

int pile_diameter(const PileType& type, num::Ext q) {
  for (const PileRow& row : type.rows) {
    if (q <= row.q_max) return row.phi;
  }
  return 0;
}

}  // namespace design_basis
