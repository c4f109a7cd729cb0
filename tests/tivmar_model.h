// A model of the strip footing under a wall written apart from the program,
// for the tests to hold every stored design value against: the footing's own
// steps on the model of the design basis (design_model.h), in the 80-bit
// extended format with each stored value rounded to float where the
// footing's formulas store it, in their order.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "design_model.h"
#include "footings/tivmar_design.h"
#include "numeric/number_format.h"

namespace tivmar_model {

using namespace design_model;

enum class Outcome { designed, wall_wider_than_footing, shear_too_high };

// Every value of a strip footing, as the design stores it, and the choices
// the design made on the way.
struct Design {
  Outcome outcome;
  std::string LV_text;
  float bw, B, sigma;
  bool minimum_width;  // q/σadm below 0.6 m: the load spread over 0.6 m
  std::string LS_text;
  float HV;  // 0.75·B, raised to HS when the slab is as high
  std::string HV_text;
  bool beam_as_high_as_slab;
  float d;     // useful height of the ties
  int raises;  // the 5 cm steps of the slab-height loop
  float HS, HD;
  bool edge_at_minimum;  // HS/3 below 10 cm
  std::string HS_text, HD_text;
  float d1, V1, tau1;
  float T, As1;
  Bending slab;
  float tau2;
  float As, Asd, tau;
  Pick slab_bars, distribution_bars;
  std::string slab_spacing_text, distribution_spacing_text;
  Bending beam;
  float beam_As;
  Pick beam_bars;
  std::string beam_count_text;
  float V, sigma_w, Asw;
  Pick stirrups;
  std::string stirrup_spacing_text;
  float Ws;
};

// A value converted to text as the reports write it, and a value rounded to
// a whole number (halves up) converted so.
inline std::string text_of(X value) { return num::number_text(value); }
inline std::string rounded_text_of(X value) { return text_of(num::floor(value + 0.5)); }

// The footing for the soil pressure σadm (t/m²), the load q (t/m) along the
// wall and the wall's thickness (cm). The slab-height loop gives up where
// adding 5 cm no longer changes the stored useful height, and no slab is
// designed beside a wall at least as wide as the footing.
inline Design strip_footing(const Materials& m, float sigma_adm, float q, float wall, StressRanges* ranges = nullptr) {
  Design f{};
  f.LV_text = text_of(wall);
  f.bw = stored(X(wall) / 100);

  // Width from the soil pressure, at least 0.6 m.
  f.B = stored(X(q) / sigma_adm);
  f.sigma = sigma_adm;
  f.minimum_width = f.B < 0.6;
  if (f.minimum_width) {
    f.B = stored(0.6);
    f.sigma = stored(X(q) / 0.6);
  }
  f.LS_text = rounded_text_of(100 * X(f.B));
  f.HV = stored(0.75 * X(f.B));
  f.HV_text = rounded_text_of(100 * X(f.HV));
  const X slab_width = X(f.B) - f.bw;  // both overhangs together
  if (slab_width <= 0) {
    f.outcome = Outcome::wall_wider_than_footing;
    return f;
  }

  // Slab height: the useful height grows by 5 cm while the shear stress at
  // HS/2 from the beam face, where the slab has tapered towards its edge
  // height, passes the concrete's limit.
  f.d = stored(0.3 * slab_width);
  for (;;) {
    f.HS = stored(0.05 + X(f.d));
    f.HD = stored(X(f.HS) / 3);
    f.HS_text = rounded_text_of(100 * X(f.HS));
    f.edge_at_minimum = f.HD < 0.1;
    if (f.edge_at_minimum) f.HD = stored(0.1);
    f.d1 = stored((slab_width - f.HS) * (X(f.HS) - f.HD) / slab_width + f.HD - 0.05);
    f.V1 = stored((slab_width - f.HS) * f.sigma / 2);
    f.tau1 = stored(X(f.V1) / f.d1);
    if (!(f.tau1 > X(m.fck) / 1.4)) break;
    // The design gives the slab up where its height would pass 100 m, so
    // the loop ends on every answer (below 100 m each 5 cm step raises the
    // stored height).
    const float raised = stored(X(f.d) + 0.05);
    if (0.05 + X(raised) > 100) {
      f.outcome = Outcome::shear_too_high;
      return f;
    }
    f.d = raised;
    ++f.raises;
  }
  f.HD_text = rounded_text_of(100 * X(f.HD));
  f.beam_as_high_as_slab = f.HS >= f.HV;
  if (f.beam_as_high_as_slab) {
    f.HV = f.HS;
    f.HV_text = f.HS_text;
  }

  // Slab steel by the ties and by the cantilever's bending; the larger governs.
  f.T = stored(X(q) / 8 * slab_width / f.d);
  f.As1 = stored(1.4 * X(f.T) / m.fyd);
  const X overhang = slab_width / 2;
  const float Md_slab = stored(overhang * overhang * f.sigma / 2 * 140);
  f.slab = section_bending(m, 100, stored(100 * X(f.HS)), 3, Md_slab, ranges);
  f.tau2 = stored(overhang * f.sigma * 1.4 / 0.87 / f.d);
  f.As = f.slab.As < f.As1 ? f.As1 : f.slab.As;
  f.Asd = stored(X(f.As) / 8);
  f.tau = f.tau2 < f.tau1 ? f.tau1 : f.tau2;
  f.slab_bars = by_spacing(f.As, 100, 15);
  f.slab_spacing_text = rounded_text_of(f.slab_bars.value);
  f.distribution_bars = by_spacing(f.Asd, 100, 15);
  f.distribution_spacing_text = rounded_text_of(f.distribution_bars.value);

  // The beam: a 2 m span under q·l²/12, two bars of the larger steel area.
  const float Md_beam = stored(X(q) * 140 * 4 / 12);
  f.beam = section_bending(m, stored(100 * X(f.bw)), stored(100 * X(f.HV)), 3, Md_beam, ranges);
  f.beam_As = f.beam.As_compression > f.beam.As ? f.beam.As_compression : f.beam.As;
  f.beam_bars = by_count(f.beam_As, 2);
  f.beam_count_text = text_of(f.beam_bars.value);

  // Two-legged stirrups for the span's end shear, steel stress at most 4 t/cm².
  f.V = stored(2 * X(q) / 2);
  f.sigma_w = m.fyd >= 4 ? 4.0f : m.fyd;
  f.Asw = stored(X(f.V) * 160 / f.sigma_w / (100 * X(f.HV)));
  f.stirrups = by_spacing(f.Asw, 200, 15);
  f.stirrup_spacing_text = rounded_text_of(f.stirrups.value);

  f.Ws = stored(f.B > f.HS ? 100 * X(f.B) : 100 * X(f.HS));
  return f;
}

inline footings::TivmarOutcome program_outcome(Outcome o) {
  switch (o) {
    case Outcome::wall_wider_than_footing: return footings::TivmarOutcome::wall_wider_than_footing;
    case Outcome::shear_too_high: return footings::TivmarOutcome::shear_too_high;
    case Outcome::designed: break;
  }
  return footings::TivmarOutcome::designed;
}

// The program's design, field by field, is the model's to the last bit, as
// far as the design went.
inline void expect_same_design(const footings::TivmarDesign& p, const Design& m) {
  ASSERT_EQ(p.outcome, program_outcome(m.outcome));
  EXPECT_EQ(p.LV_text, m.LV_text);
  EXPECT_SAME_FLOAT(p.bw.stored(), m.bw);
  EXPECT_SAME_FLOAT(p.B.stored(), m.B);
  EXPECT_SAME_FLOAT(p.sigma.stored(), m.sigma);
  EXPECT_EQ(p.LS_text, m.LS_text);
  EXPECT_SAME_FLOAT(p.HV.stored(), m.HV);
  EXPECT_EQ(p.HV_text, m.HV_text);
  // A slab that no height will do is not stored.
  if (m.outcome != Outcome::designed) return;
  EXPECT_SAME_FLOAT(p.useful_height.stored(), m.d);
  EXPECT_SAME_FLOAT(p.HS.stored(), m.HS);
  EXPECT_SAME_FLOAT(p.HD.stored(), m.HD);
  EXPECT_EQ(p.HS_text, m.HS_text);
  EXPECT_SAME_FLOAT(p.d1.stored(), m.d1);
  EXPECT_SAME_FLOAT(p.V1.stored(), m.V1);
  EXPECT_SAME_FLOAT(p.tau1.stored(), m.tau1);
  EXPECT_EQ(p.HD_text, m.HD_text);
  EXPECT_SAME_FLOAT(p.T.stored(), m.T);
  EXPECT_SAME_FLOAT(p.As1.stored(), m.As1);
  EXPECT_SAME_FLOAT(p.As2.stored(), m.slab.As);
  EXPECT_SAME_FLOAT(p.tau2.stored(), m.tau2);
  EXPECT_SAME_FLOAT(p.As.stored(), m.As);
  EXPECT_SAME_FLOAT(p.Asd.stored(), m.Asd);
  EXPECT_SAME_FLOAT(p.tau.stored(), m.tau);
  expect_same_pick("slab bars", p.slab_bars, m.slab_bars);
  EXPECT_EQ(p.slab_spacing_text, m.slab_spacing_text);
  expect_same_pick("distribution bars", p.distribution_bars, m.distribution_bars);
  EXPECT_EQ(p.distribution_spacing_text, m.distribution_spacing_text);
  EXPECT_SAME_FLOAT(p.beam_As.stored(), m.beam_As);
  expect_same_pick("beam bars", p.beam_bars, m.beam_bars);
  EXPECT_EQ(p.beam_count_text, m.beam_count_text);
  EXPECT_SAME_FLOAT(p.V.stored(), m.V);
  EXPECT_SAME_FLOAT(p.sigma_w.stored(), m.sigma_w);
  EXPECT_SAME_FLOAT(p.Asw.stored(), m.Asw);
  expect_same_pick("stirrups", p.stirrups, m.stirrups);
  EXPECT_EQ(p.stirrup_spacing_text, m.stirrup_spacing_text);
  EXPECT_SAME_FLOAT(p.Ws.stored(), m.Ws);
}

}  // namespace tivmar_model
