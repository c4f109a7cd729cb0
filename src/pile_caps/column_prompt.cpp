#include "pile_caps/column_prompt.h"

#include "console/console.h"

namespace pile_caps {

void ask_for_larger_column(num::Ext N, num::Real fck, num::Real theta, num::Real& a, num::Real& b) {
  const num::Ext area = N / fck / (num::sin(theta) * num::sin(theta));
  console::clear_screen();
  console::ask_two_numbers({"secao pilar insuficiente min =", area, " cm2  ", "entre com dimensoes a,b"},
                           console::Marker::shown, console::Entry::positive, a, b);
}

}  // namespace pile_caps
