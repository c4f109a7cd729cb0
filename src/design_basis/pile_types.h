// The pile types of the pile caps: the diameter by load per pile, the spacing
// factor and the report's pile line, and the prompt that asks for the type.
#pragma once

#include <span>
#include <string_view>

#include "numeric/numeric.h"

namespace console {
class Console;
}

namespace design_basis {

// Each row carries the loads above the previous row's bound up to and
// including its own; a load above the last row is excessive for the type.
struct PileRow {
  int q_max;  // t per pile
  int phi;    // cm
};

struct PileType {
  std::string_view letter;  // the answer that selects it
  std::span<const PileRow> rows;
  double spacing_factor;  // spacing axis to axis = factor·φ
  const char* report_kind;  // the report's pile line is kPileLineLabel, then this
};

inline constexpr char kPileLineLabel[] = "estaca ";

inline constexpr PileRow kPreMouldedRows[] = {{20, 20}, {30, 25}, {45, 30}, {55, 35}, {70, 40}};
inline constexpr PileRow kStraussRows[] = {{20, 25}, {30, 32}, {40, 40}, {60, 45}, {80, 55}};
inline constexpr PileRow kFrankiRows[] = {{55, 35}, {70, 40}, {130, 52}, {170, 60}};

inline constexpr PileType kPreMoulded = {"p", kPreMouldedRows, 2.5, "pre moldada"};
inline constexpr PileType kStrauss = {"s", kStraussRows, 3, "tipo strauss "};
inline constexpr PileType kFranki = {"f", kFrankiRows, 3, "tipo franki "};

// The diameter (cm) for the load per pile q (t), 0 when q is excessive.
int pile_diameter(const PileType& type, num::Ext q);

// The offered type an answer selects (exact, case-sensitive), or none.
const PileType* pile_type_of(std::string_view answer, std::span<const PileType* const> offered);

enum class AfterPileAnswer { keep_screen, clear_screen };

// Prints the prompt and reads the answer with the "? " marker until it is the
// letter of one of the offered types (exact, case-sensitive); the prompt is
// shown again on the next line, or at the top of the cleared screen.
const PileType& ask_pile_type(console::Console& c, std::string_view prompt, std::span<const PileType* const> offered,
                              AfterPileAnswer after = AfterPileAnswer::keep_screen);

}  // namespace design_basis
