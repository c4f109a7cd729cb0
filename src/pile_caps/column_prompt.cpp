#include "pile_caps/column_prompt.h"

#include "shell/console.h"

namespace pile_caps {

void ask_for_larger_column(num::Ext N, num::Real fck, num::Real theta, num::Real& a, num::Real& b) {
  shell::clear_screen();
  shell::print_text("secao pilar insuficiente min =");
  shell::print_number(N / fck / (num::sin(theta) * num::sin(theta)));
  shell::print_text(" cm2  ");
  shell::print_text("entre com dimensoes a,b");
  shell::input_two_numbers(shell::Marker::shown, a, b);
}

}  // namespace pile_caps
