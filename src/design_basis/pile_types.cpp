/*
 * Looks up pile diameters and pile types by walking small tables in order, the first match
 * winning.
 */
#include "design_basis/pile_types.h"


namespace design_basis {

int pile_diameter(const PileType& type, num::Ext q) {
  for (const PileRow& row : type.rows) {
    // Relies on rows in ascending q_max: for kPreMoulded, 30 gives 25 and 30.5 gives 30.
    if (q <= row.q_max) return row.phi;
  }
  return 0;
}

const PileType* pile_type_of(std::string_view answer, std::span<const PileType* const> offered) {
  for (const PileType* type : offered) {
    if (answer == type->letter) return type;
  }
  return nullptr;
}

}  // namespace design_basis
