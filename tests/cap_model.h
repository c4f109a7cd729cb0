// What the models of the caps on two, three and four piles share, written
// apart from the program on the model of the design basis (design_model.h):
// the pile tables, the answers of a design and the program's design of them,
// and the tally of the paths a grid of answers takes. Each cap's formulas are
// in its own model header.
//
// The grids take every branch of the caps' designs and of the walks and the
// steel stress they call both ways, equal values on a bound among them, but
// these, which no answer reaches: θ equal to 0.96 rad, or stepped onto a
// right angle (π as the caps take it), for θ is a float and neither bound
// is; a strain equal to 0.7·εyd, a product of the double 0.7 that no float
// meets (none of the 2²³ significands does); a bar number outside the
// catalogue; a design unwound for want of memory.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "design_model.h"
#include "numeric/numeric.h"
#include "pile_caps/cap_design.h"

namespace cap_model {

using namespace design_model;
using pile_caps::Outcome;

// A pile type's table: each row carries the loads per pile above the
// previous row's bound up to and including its own.
struct PileRow {
  int q_max;  // t
  int phi;    // cm
};
inline constexpr std::array<PileRow, 5> kPreMouldedRows{{{20, 20}, {30, 25}, {45, 30}, {55, 35}, {70, 40}}};
inline constexpr std::array<PileRow, 5> kStraussRows{{{20, 25}, {30, 32}, {40, 40}, {60, 45}, {80, 55}}};
inline constexpr std::array<PileRow, 4> kFrankiRows{{{55, 35}, {70, 40}, {130, 52}, {170, 60}}};

inline std::span<const PileRow> pile_rows(char pile) {
  switch (pile) {
    case 'p':
      return kPreMouldedRows;
    case 's':
      return kStraussRows;
    default:
      return kFrankiRows;
  }
}

// The row (0 first) of the table that carries the load per pile q, or the
// table's size when q is beyond it (an overload).
inline std::size_t pile_row(float q, char pile) {
  const auto rows = pile_rows(pile);
  std::size_t row = 0;
  while (row < rows.size() && !(q <= rows[row].q_max)) ++row;
  return row;
}

// Pre-moulded piles 2.5 diameters apart, axis to axis; the others 3.
inline float pile_spacing(char pile, float phi) { return stored((pile == 'p' ? 2.5 : 3) * X(phi)); }

// The answers of one design and the inclination its strut search starts from
// (the first one, or the one kept when a larger column is asked for).
struct Input {
  float fck, steel_class;
  std::string type;
  char pile;
  float P, a, b;
  float theta0;

  std::string text() const {
    char line[200];
    std::snprintf(line, sizeof line, "fck %.9g, CA %.9g %s, pile %c, P %.9g, column %.9g x %.9g, from %.9g rad", fck,
                  steel_class, type.c_str(), pile, P, a, b, theta0);
    return line;
  }
};

inline design_basis::Materials program_materials(const Input& in) {
  design_basis::Materials m;
  m.fck = in.fck;
  m.steel_class = in.steel_class;
  m.steel_type = in.type;
  design_basis::derive_constants(m, design_basis::WorkingValues::set_now);
  return m;
}

// The answers as the cap's dialogue hands them to its design.
inline pile_caps::CapAnswers program_answers(const Input& in, std::span<const pile_caps::OfferedPile> offered) {
  const pile_caps::OfferedPile* pile = nullptr;
  for (const auto& o : offered) {
    if (o.type->letter == std::string_view(&in.pile, 1)) pile = &o;
  }
  EXPECT_NE(pile, nullptr) << in.pile;
  return {"B1", program_materials(in), in.P, in.a, in.b, pile};
}

// The first of the floats nearest x, a few thousand each way at most, at
// which `hit` holds: an answer that brings a value exactly onto a bound, the
// bound's own side of a comparison, found near an estimate of it.
template <class Hit>
std::optional<float> answer_where(float x, Hit hit) {
  float up = x, down = x;
  for (int i = 0; i < 4000; ++i) {
    if (hit(up)) return up;
    if (hit(down)) return down;
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, 0.0f);
  }
  return std::nullopt;
}

// The last float of [lo, hi] at which `below` holds, where it holds at lo
// and not at hi (by halving, sixty-four times at most): where a value
// crosses a bound, as an estimate for answer_where.
template <class Below>
float crossing(float lo, float hi, Below below) {
  for (int i = 0; i < 64 && std::nextafter(lo, hi) != hi; ++i) {
    const float middle = stored((X(lo) + hi) / 2);
    (below(middle) ? lo : hi) = middle;
  }
  return lo;
}

// A stress, computed from stored values, that is a float itself: an fck it
// can equal.
inline bool is_a_float(X value) { return X(stored(value)) == value; }

// A walk that kept its bar on a bound exactly: m bars of it cover the area
// A to the last bit, or it gives the spacing s over W (the least spacing, or
// the most reported).
inline bool exactly_m_bars(const Pick& pick, float A, int m) {
  return !pick.short_of_bars && stored(X(A) / kCatalogue[pick.number - 1].area) == m;
}
inline bool exact_spacing(const Pick& pick, float A, X W, X s) {
  return !pick.short_of_bars && X(stored(W / stored(X(A) / kCatalogue[pick.number - 1].area))) == s;
}

// Adds a path's name to the list of those not taken.
inline void need(std::string& names, bool taken, const std::string& name) {
  if (!taken) names += (names.empty() ? "" : ", ") + name;
}

// The answers checked, and while their column is too small, larger sides
// from the inclination kept, as the run asks for them: half as large again,
// twice, ten times. `check(input, kept)` gives the model's design.
template <class Check>
void check_with_larger_columns(Input in, Check check) {
  auto design = check(in, false);
  const float a = in.a;
  for (float larger : {1.5f, 2.0f, 10.0f}) {
    if (design.outcome != Outcome::column_too_small) break;
    in.theta0 = design.theta;
    in.a = stored(X(a) * larger);
    design = check(in, true);
  }
}

// How a bar selection ended: at the first bar, at a later one, or short even
// with the largest; a spacing reported as found or capped at 20.
struct SelectionEnds {
  bool first = false, later = false, short_of_bars = false;
  bool capped = false, uncapped = false;

  void add(const Pick& pick) { (pick.short_of_bars ? short_of_bars : pick.number == 1 ? first : later) = true; }
  // A spacing pick of the area A over the width W: capped when the kept
  // bar's own spacing is above 20.
  void add_spacing(const Pick& pick, float A, X W) {
    add(pick);
    if (pick.short_of_bars) return;
    const float n = stored(X(A) / kCatalogue[pick.number - 1].area);
    (stored(W / n) > 20 ? capped : uncapped) = true;
  }
  void missing(std::string& names, const std::string& what, bool spacing, bool can_be_short = true) const {
    need(names, first, what + " at the first bar");
    need(names, later, what + " at a later bar");
    if (can_be_short) need(names, short_of_bars, what + " past the largest bar");
    if (spacing) {
      need(names, capped, what + " capped at 20");
      need(names, uncapped, what + " below 20");
    }
  }
};

// The rows of the pile tables a grid reached, the overload past each.
struct PileRowsMet {
  std::array<std::array<bool, 6>, 3> met{};  // by pile type (p, s, f)

  static int type_index(char pile) { return pile == 'p' ? 0 : pile == 's' ? 1 : 2; }
  void add(char pile, float q) { met[type_index(pile)][pile_row(q, pile)] = true; }
  void missing(std::string& names, const std::string& piles) const {
    for (char pile : piles) {
      const std::size_t rows = pile_rows(pile).size();
      for (std::size_t row = 0; row <= rows; ++row) {
        need(names, met[type_index(pile)][row],
             std::string("pile ") + pile + " " + (row == rows ? "overload" : "row " + std::to_string(row + 1)));
      }
    }
  }
};

// The outcome the design ended with, stated before any field is compared.
inline testing::AssertionResult same_outcome(Outcome program, Outcome model) {
  if (program == model) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the program's outcome " << int(program) << " is not the model's "
                                     << int(model);
}

}  // namespace cap_model
