// Square footing (TIVNEL): a square, sloped footing under one rectangular
// column. Side from the soil pressure, height from the larger overhang, ties
// in both directions with a minimum of 0.15 % of the trapezoidal section, and
// a one-way shear stress near the column face.
#pragma once

#include <string>

#include "design_basis/bars.h"
#include "design_basis/materials.h"

namespace footings {

using num::Real;

// What the dialogue reads for one footing; the materials are asked once and
// kept for the footings that follow.
struct TivnelAnswers {
  design_basis::Materials materials;
  std::string name;
  Real sigma_adm;  // admissible soil pressure, t/m²
  Real N;          // column load, t
  Real a, b;       // column sides, cm
};

enum class TivnelOutcome {
  designed,
  footing_smaller_than_column,  // a useful height of zero or less
};

// The message of a footing side at or below the smaller column side.
inline constexpr char kFootingSmallerThanColumn[] = "sapata menor que o pilar: verifique os dados";

struct TivnelDesign {
  TivnelOutcome outcome = TivnelOutcome::designed;
  std::string a_text, b_text;  // the entered sides
  Real am, bm;                 // column sides, m
  Real N1;                     // N' = 1.05·N, with the footing's own weight, t
  Real A;                      // footing area, m²
  Real l;                      // side, m, cut down to whole centimetres
  num::Ext side_cm;            // the same in cm, as computed (its text prints it unrounded)
  std::string l_text;          // the side with two decimals
  Real d1, d2, d;              // useful heights over both overhangs and the governing one, m
  Real hm, em;                 // total and edge height, m
  Real h, e;                   // the same in whole cm, the edge at least 10
  Real T1, T2, As1, As2;       // tie forces (t) and their steel (cm²)
  Real S1, S2, As1_min, As2_min;  // trapezoidal sections (m²) and their minimum steel (cm²)
  Real As_b, As_a;             // governing steel over the overhangs beyond a and beyond b, cm²
  Real c;                      // the smaller column side, m
  Real d0, de, x, dx;          // shear section: depths at the column face and the edge, its place and depth, m
  Real V, tau;                 // shear per metre (t) and its stress (t/m²)
  design_basis::SpacingSelection bars_b, bars_a;
  std::string spacing_text_b, spacing_text_a;
};

// How the dialogue takes the materials: an invalid steel type letter is kept.
inline constexpr design_basis::MaterialRules kTivnelMaterials{design_basis::OnInvalidType::accept};

TivnelDesign design_tivnel(const TivnelAnswers& answers);

}  // namespace footings
