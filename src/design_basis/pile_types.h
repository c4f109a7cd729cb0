// The pile types of the pile caps: the diameter by load per pile, the spacing
// factor and the report's pile line.
#pragma once

#include <span>
#include <string_view>

#include "numeric/numeric.h"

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

}  // namespace design_basis
