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

const PileType* pile_type_of(std::string_view answer, std::span<const PileType* const> offered) {
  for (const PileType* type : offered) {
    if (answer == type->letter) return type;
  }
  return nullptr;
}

const PileType& ask_pile_type(console::Console& c, std::string_view prompt, std::span<const PileType* const> offered,
                              AfterPileAnswer after) {
  for (;;) {
    c.print_text(prompt);
    const std::string letter = console::input_text(c, console::Marker::shown);
    if (after == AfterPileAnswer::clear_screen) c.clear_screen();
    if (const PileType* type = pile_type_of(letter, offered)) return *type;
  }
}

}  // namespace design_basis
