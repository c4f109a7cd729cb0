#include "design_basis/materials.h"

#include "console/console.h"

namespace design_basis {

using console::Marker;

void ask_materials(console::Console& c, Materials& m) {
  c.print_text("forneca a resistencia caracteristica do concreto fck em (kg/cm2)");
  c.line_end();
  c.print_text("(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou qquer xxx)");
  m.fck = console::input_number(c, Marker::shown);
  c.line_end();
  c.print_text("forneca a resistencia do aco de construcao");
  c.line_end();
  c.print_text("(24 , 32 , 40 , 50 , 60)");
  m.steel_class = console::input_number(c, Marker::shown);
  c.line_end();
  c.print_text("forneca o tipo de aco");
  c.line_end();
  c.print_text("aco mole (A) ou aco duro (B)");
  m.steel_type = console::input_text(c, Marker::shown);
}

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
  m.xi_lim = 3.5 / (m.eps_y + 3.5);
  m.kz_lim = 1 - 0.4 * m.xi_lim;
  m.kmd_lim = 0.68 * m.xi_lim - 0.272 * m.xi_lim * m.xi_lim;
  return true;
}

MaterialEntry take_materials(Materials& m, MaterialRules rules) {
  if (!(m.fck > 0)) return MaterialEntry::fck_refused;
  if (!(m.steel_class > 0)) return MaterialEntry::steel_class_refused;
  if (derive_constants(m, rules.working) || rules.on_invalid == OnInvalidType::accept) return MaterialEntry::taken;
  return MaterialEntry::type_refused;
}

Materials material_dialogue(console::Console& c, MaterialRules rules) {
  Materials m;
  for (;;) {
    ask_materials(c, m);
    switch (take_materials(m, rules)) {
      case MaterialEntry::taken:
        return m;
      case MaterialEntry::fck_refused:
      case MaterialEntry::steel_class_refused:
        // Refused after the last answer; the whole dialogue is asked again.
        console::print_line(c, {console::kNotPositive});
        break;
      case MaterialEntry::type_refused:
        break;
    }
  }
}

Materials material_dialogue_with_heading(console::Console& c) {
  c.print_text("dados de concreto e aco");
  c.line_end();
  c.line_end();
  Materials m = material_dialogue(c, kHeadedMaterialRules);
  c.line_end();
  return m;
}

}  // namespace design_basis
