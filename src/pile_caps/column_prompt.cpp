/*
 * Composes the question for a larger column and overwrites the caller's a and b with the answer;
 * the caller builds the message first, from the load and inclination that failed.
 */
#include "pile_caps/column_prompt.h"

namespace pile_caps {

std::vector<console::Printed> larger_column_message(num::Ext N, num::Real fck, num::Real theta) {
  const num::Ext area = N / fck / (num::sin(theta) * num::sin(theta));
  return {"secao pilar insuficiente min =", area, " cm2  "};
}

void ask_for_larger_column(console::Console& con, const std::vector<console::Printed>& message, num::Real& a, num::Real& b) {
  std::vector<console::Printed> prompt = message;
  prompt.emplace_back("entre com dimensoes a,b");
  con.clear_screen();
  console::ask_two_numbers(con, prompt, console::Marker::shown, console::Entry::positive, a, b);
}

}  // namespace pile_caps
