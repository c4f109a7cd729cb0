#include "design_basis/pile_types.h"

#include <string>

#include "console/console.h"

namespace design_basis {

int pile_diameter(const PileType& type, num::Ext q) {
  for (const PileRow& row : type.rows) {
    if (q <= row.q_max) return row.phi;
  }
  return 0;
}

const PileType& ask_pile_type(std::string_view prompt, std::span<const PileType* const> offered,
                              AfterPileAnswer after) {
  for (;;) {
    console::print_text(prompt);
    const std::string letter = console::input_text(console::Marker::shown);
    if (after == AfterPileAnswer::clear_screen) console::clear_screen();
    for (const PileType* type : offered) {
      if (letter == type->letter) return *type;
    }
  }
}

}  // namespace design_basis
