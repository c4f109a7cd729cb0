/*
 * Puts the shared questions to the user and writes the replies into CapAnswers, and closes the
 * program for an overloaded cap. end_after_overload reads its message through ans.pile, so the
 * pile question has to come first. For a column that is too small, larger_column_message builds
 * the text and ask_for_larger_column overwrites a and b.
 */
#include "pile_caps/cap_dialogue.h"

#include "module_services/module_frame.h"

namespace pile_caps {

void ask_column_sides(services::Dialogue& ask, CapAnswers& ans, console::Marker marker) {
  ask.two_numbers("a", "b", {"dimensoes do pilar a,b (cm)"}, marker, services::Entry::positive, ans.a, ans.b);
}

const OfferedPile& ask_pile(services::Dialogue& ask, std::string_view prompt, std::span<const OfferedPile> offered,
                            services::AfterChoice after) {
  // The letters keep the order of the offered piles, because the number ask.choice returns indexes
  // that span.
  std::vector<std::string_view> letters;
  for (const OfferedPile& pile : offered) letters.push_back(pile.type->letter);
  return offered[ask.choice("estaca", prompt, "tipo de estaca", letters, after)];
}

std::vector<console::Printed> larger_column_message(num::Ext N, num::Real fck, num::Real theta) {
  // With N = 30000 kg, fck = 150 and sin²θ = 0.5 this gives 30000 / 150 / 0.5 = 400 cm².
  const num::Ext area = N / fck / (num::sin(theta) * num::sin(theta));
  return {"secao pilar insuficiente min =", area, " cm2  "};
}

void ask_for_larger_column(services::Dialogue& ask, console::Console& con,
                           const std::vector<console::Printed>& message, CapAnswers& ans) {
  std::vector<console::Printed> prompt = message;
  prompt.emplace_back("entre com dimensoes a,b");
  con.clear_screen();
  ask.two_numbers("a", "b", prompt, console::Marker::shown, services::Entry::positive, ans.a, ans.b);
}

void end_after_overload(console::Console& con, const CapAnswers& ans) {
  services::end_program_after(con, ans.pile->overload_message, ans.pile->line_before_overload);
}

}  // namespace pile_caps
