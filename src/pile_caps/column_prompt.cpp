#include "pile_caps/column_prompt.h"

#include "console/console.h"

namespace pile_caps {

void ask_for_larger_column(num::Ext N, num::Real fck, num::Real theta, num::Real& a, num::Real& b) {
  console::clear_screen();
  console::print_text("secao pilar insuficiente min =");
  console::print_number(N / fck / (num::sin(theta) * num::sin(theta)));
  console::print_text(" cm2  ");
  console::print_text("entre com dimensoes a,b");
  console::input_two_numbers(console::Marker::shown, a, b);
}

}  // namespace pile_caps
