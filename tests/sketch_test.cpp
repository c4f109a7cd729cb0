// Every sketch, pixel for pixel: each case draws, from the sketch's own table
// of strokes and labels, the canvas the program must show at the sketch's
// wait, and compares the program's canvas with it pixel by pixel (and, in the
// cells a label is written in, character by character). The variants are the
// drawings whose strokes or labels change with the answers.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogue_runs.h"
#include "program/modules.h"
#include "test_support.h"

using testing_support::Answers;
using testing_support::ExpectedCanvas;
using testing_support::Label;

namespace {

const std::string phi = "\xCF\x86";  // the diameter sign, character 237

struct SketchCase {
  std::string module;  // its code
  const char* what;
  Answers answers;  // by column; the module's example for the others
  std::function<void(ExpectedCanvas&)> draw;
};

void labels(ExpectedCanvas& canvas, const std::vector<Label>& labels) {
  for (const Label& l : labels) canvas.label(l);
}

// The two-pile cap: elevation, cross-section and plan.
void kep2_strokes(ExpectedCanvas& c) {
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
           {90, 0, 130, 15}, {10, 15, 200, 50}, {30, 45, 50, 70}, {160, 45, 180, 70}, {230, 15, 230, 50},
           {250, 15, 350, 50}, {290, 0, 310, 15}, {260, 20, 340, 45}, {290, 45, 310, 70}, {10, 100, 200, 130},
           {30, 110, 50, 120}, {85, 110, 125, 120}, {160, 110, 180, 120}}) {
    c.box(x1, y1, x2, y2);
  }
  c.polyline({{20, 20}, {20, 45}, {190, 45}, {190, 20}});  // main bars
  c.polyline({{30, 25}, {30, 20}, {180, 20}, {180, 25}});  // top bars
  c.line(10, 85, 200, 85);
  c.line(250, 85, 350, 85);
  c.line(40, 140, 170, 140);
}

// The labels of the two-pile cap B1 under 50 t on a 20 × 40 column.
struct Kep2Labels {
  std::string C, h, B, L, phi, pile, top, top_bar, main, main_bar, stirrup_bar, spacing;
};
std::vector<Label> kep2_labels(const Kep2Labels& k) {
  return {
      {3, 12, "as"},
      {6, 12, "ai"},
      {11, 13, " " + k.C + " "},
      {4, 28, " " + k.h + " "},
      {11, 38, " " + k.B + " "},
      {18, 13, " " + k.L + " "},
      {4, 41, "est"},
      {1, 50, "bloco B1"},
      {2, 50, "pilar 20  x  40  carga  50  t"},
      {3, 50, "dia.estaca " + k.phi + "  cm"},
      {4, 50, k.pile},
      {10, 50, "B= " + k.B + " "},
      {11, 50, "H= " + k.h + " "},
      {12, 50, "L= " + k.C + " "},
      {13, 50, "E= " + k.L + " "},
      {14, 40, "as= " + k.top + " cm2   5  fo.de " + k.top_bar},
      {15, 40, "ai= " + k.main + " cm2   7  fo.de " + k.main_bar},
      {16, 40, "est " + k.stirrup_bar + " c/  " + k.spacing + " cm"},
  };
}

// The three-pile cap: two elevations and the plan.
void kep3_strokes(ExpectedCanvas& c) {
  c.box(120, 0, 160, 20);
  c.box(40, 20, 240, 65);
  c.box(50, 60, 70, 80);
  c.box(130, 60, 150, 80);
  c.box(210, 60, 230, 80);
  c.polyline({{50, 25}, {50, 60}, {230, 60}, {230, 25}});
  for (int y : {35, 45, 55}) c.line(50, y, 230, y);
  c.line(40, 90, 240, 90);
  c.line(270, 20, 270, 65);
  c.line(170, 105, 250, 170);
  c.box(358, 0, 388, 20);
  c.box(300, 20, 470, 65);
  c.box(310, 60, 330, 80);
  c.box(440, 60, 460, 80);
  c.polyline({{310, 25}, {310, 60}, {460, 60}, {460, 25}});
  for (int y : {35, 45, 55}) c.line(310, y, 460, y);
  c.polyline({{130, 100}, {40, 175}, {50, 185}, {230, 185}, {240, 175}, {150, 100}, {130, 100}});
  c.box(120, 145, 160, 158);
  c.circle(140, 110, 10);
  c.circle(60, 175, 10);
  c.circle(220, 175, 10);
  c.line(140, 110, 140, 175);
  c.line(220, 175, 100, 140);
  c.line(180, 140, 60, 175);
  c.line(140, 110, 60, 175);
  c.line(140, 110, 220, 175);
  c.line(60, 175, 220, 175);
}

// The labels of the three-pile cap B1 of fck 150 and CA 50 a.
struct Kep3Labels {
  std::string P, a, b, E, H, L, sides, medians, stirrups;
  std::string pile_line;  // row 18 from column 50; none for Franki piles
};
std::vector<Label> kep3_labels(const Kep3Labels& k) {
  std::vector<Label> l = {
      {6, 20, "estr"},
      {18, 26, " " + k.E + " "},
      {6, 50, "estr"},
      {6, 34, " " + k.H + " "},
      {12, 18, " " + k.L + " "},
      {12, 50, "bloco B1"},
      {13, 50, "pilar  " + k.a + "  x  " + k.b + "  carga  " + k.P + "  t"},
      {19, 50, "concreto  150kg/cm2  aco CA 50a"},
      {14, 50, "arm.lados  3 x  3 " + phi + " " + k.sides},
      {15, 50, "arm.medianas  3 x  3 " + phi + " " + k.medians},
      {16, 50, "estr = 3/16 c/  " + k.stirrups},
      {20, 50, "H= " + k.H + "  cm"},
      {21, 50, "E= " + k.E + "  cm"},
      {22, 50, "L= " + k.L + "  cm"},
  };
  if (!k.pile_line.empty()) l.insert(l.begin() + 7, {18, 50, k.pile_line});
  return l;
}

// The four-pile cap: two elevations and the plan.
void kep4_strokes(ExpectedCanvas& c) {
  c.box(130, 0, 170, 20);
  c.box(50, 20, 250, 65);
  c.box(60, 60, 80, 80);
  c.box(220, 60, 240, 80);
  c.polyline({{60, 25}, {60, 60}, {240, 60}, {240, 25}});
  for (int y : {30, 40, 50}) c.line(60, y, 240, y);
  c.line(50, 87, 250, 87);
  c.box(50, 95, 250, 195);
  c.box(130, 140, 170, 150);
  c.box(60, 105, 240, 105);
  c.line(60, 195, 240, 195);
  c.line(70, 100, 70, 190);
  c.line(230, 100, 230, 190);
  c.line(60, 190, 240, 100);
  c.line(60, 100, 240, 190);
  c.line(60, 185, 240, 185);
  c.line(280, 105, 280, 185);
  c.circle(70, 105, 10);
  c.circle(230, 105, 10);
  c.circle(230, 185, 10);
  c.circle(70, 185, 10);
  c.box(390, 0, 410, 20);
  c.box(300, 20, 500, 65);
  c.box(310, 60, 330, 80);
  c.box(470, 60, 490, 80);
  c.polyline({{310, 25}, {310, 60}, {490, 60}, {490, 25}});
  for (int y : {30, 40, 50}) c.line(310, y, 490, y);
  c.line(280, 20, 280, 65);
}

// The caps in line: elevation, plan and cross-section, with a pile at each x.
void in_line_strokes(ExpectedCanvas& c, const std::vector<int>& piles) {
  c.box(110, 0, 190, 25);
  c.box(20, 25, 280, 75);
  for (int x : piles) c.box(x - 10, 70, x + 10, 95);
  c.polyline({{30, 30}, {30, 70}, {270, 70}, {270, 30}});
  for (int y : {40, 50, 60}) c.line(30, y, 270, y);
  c.line(310, 25, 310, 75);
  c.line(40, 100, 260, 100);
  c.line(20, 115, 280, 115);
  c.line(310, 125, 310, 150);
  c.box(20, 125, 280, 150);
  for (int y : {132, 137, 142}) c.line(30, y, 270, y);
  c.box(380, 0, 420, 25);
  c.box(370, 25, 430, 75);
  c.box(390, 70, 410, 95);
  c.box(375, 30, 425, 70);
  if (piles.size() == 4) c.box(390, 30, 410, 70);
  for (int x : piles) c.circle(x, 137, 10);
}

// The strip footing's section at its rounded pixels (the base is at y = 150):
// x of the beam faces, the slab edges, the stirrup's sides, the main bar's
// legs, the beam's corner and side bars and the distribution bars; y of the
// beam top, the slab top at the beam and at the edges, the stirrup's top and
// bottom (the main bar's row), the top corner bars and the bottom bars, and
// the side bars.
struct StripSection {
  std::array<int, 2> beam, edges, stirrup, bar, corners;
  std::array<int, 4> distribution;
  int beam_top, slab_top, edge_top, stirrup_top, stirrup_bottom, corner_top, bottom_bars, side_bars;
};
void strip_section(ExpectedCanvas& c, const StripSection& s) {
  const auto [beam_left, beam_right] = s.beam;
  const auto [edge_left, edge_right] = s.edges;
  c.polyline({{beam_left, s.beam_top}, {beam_right, s.beam_top}, {beam_right, s.slab_top}, {edge_right, s.edge_top},
              {edge_right, 150}, {edge_left, 150}, {edge_left, s.edge_top}, {beam_left, s.slab_top},
              {beam_left, s.beam_top}});
  c.box(s.stirrup[0], s.stirrup_top, s.stirrup[1], s.stirrup_bottom);
  const auto [bar_left, bar_right] = s.bar;
  c.polyline(
      {{bar_left, s.edge_top}, {bar_left, s.stirrup_bottom}, {bar_right, s.stirrup_bottom}, {bar_right, s.edge_top}});
  for (int x : s.corners) {
    c.circle(x, s.corner_top, 2);
    c.circle(x, s.bottom_bars, 2);
    c.circle(x, s.side_bars, 1);
  }
  for (int x : s.distribution) c.circle(x, s.bottom_bars, 1);
}

// The strip footing's report over its sketch, steel CA 50 a.
struct StripReport {
  std::string name, soil, load, HS, HV, HD, LS, LV, slab_bar, slab_spacing, distribution_bar, distribution_spacing,
      beam_count, beam_bar, stirrup_bar, stirrup_spacing, shear, shear_limit, fck;
};
std::vector<Label> strip_labels(const StripReport& r) {
  return {
      {1, 45, "taxa solo  " + r.soil + "  t/m2"},
      {2, 45, "carga      " + r.load + "  t/m"},
      {4, 45, "alt.sap(HS)    " + r.HS + " cm"},
      {5, 45, "alt.vig(HV)    " + r.HV + " cm"},
      {6, 45, "alt.dente(HD)  " + r.HD + " cm"},
      {7, 45, "larg.sap(LS)   " + r.LS + " cm"},
      {8, 45, "larg.vig(LV)   " + r.LV + " cm"},
      {10, 45, "arm.sap  " + phi + " " + r.slab_bar + " c/  " + r.slab_spacing},
      {11, 45, "arm.dist " + phi + " " + r.distribution_bar + " c/  " + r.distribution_spacing},
      {12, 45, "arm.vig   2x  " + r.beam_count + " " + phi + " " + r.beam_bar},
      {13, 45, "estr.vig " + phi + " " + r.stirrup_bar + " c/  " + r.stirrup_spacing},
      {14, 45, "ciz= " + r.shear + "  <  " + r.shear_limit + "  kg/cm2"},
      {15, 45, "fck  " + r.fck + "  kg/cm2  aco CA  50 a"},
      {1, 1, r.name},
      {18, 45, "HD"},
      {20, 25, "LS"},
      {15, 3, "HS,HV"},
      {12, 25, "LV"},
  };
}

// The strip footing SC1 (fck 150, CA 50 a, 15 t/m², 20 t/m, wall 20 cm):
// B = 1.333 m gives Ws = 133.33 cm, 1.2 pixels a cm down and 2.016 across;
// the model point (u, v) is drawn at (200 + 2.016·u, 150 + 1.2·v), rounded:
// u = ∓10 (beam faces) at 180 and 220, ∓66.67 (slab edges) at 66 and 334,
// ∓7 and ∓63.67 (inside the cover) at 186, 214 and 72, 328, ∓5.5 at 189 and
// 211, ∓62.17 at 75 and 325, ∓33.33 at 133 and 267; v = -100 (beam top) at
// 30, -39 (slab at the beam) at 103, -13 (edge) at 134, -97 at 34, -95.5 at
// 35, -50 at 90, -4.5 at 145, -3 at 146.
void tivmar_sc1(ExpectedCanvas& c) {
  strip_section(c, {.beam = {180, 220},
                    .edges = {66, 334},
                    .stirrup = {186, 214},
                    .bar = {72, 328},
                    .corners = {189, 211},
                    .distribution = {75, 133, 267, 325},
                    .beam_top = 30,
                    .slab_top = 103,
                    .edge_top = 134,
                    .stirrup_top = 34,
                    .stirrup_bottom = 146,
                    .corner_top = 35,
                    .bottom_bars = 145,
                    .side_bars = 90});
  labels(c, strip_labels({"SC1", "15", "20", "39", "100", "13", "133", "20", "1/2", "20", "3/16", "20", "2", "5/8",
                          "3/8", "18", "4", "6", "150"}));
}

// The strip footing SC2 (fck 15, CA 50 a, 200 t/m², 140 t/m, wall 1 cm): the
// weak concrete raises the slab to HS = 70.7 cm, above B = 0.7 m, so the
// slab height sets the scale: Ws = 70.7 cm, 2.263 pixels a cm down and 3.802
// across, the model point (u, v) at (200 + 3.802·u, 150 + 2.263·v), rounded.
// The beam is as high as the slab (HV = HS), so its top, v = -70.7, lies
// off the canvas at y = -10 and the lines from it are clipped; u = ∓0.5 (beam
// faces) at 198 and 202, ∓35 (slab edges) at 67 and 333, ∓2.5 (the stirrup
// inside a beam thinner than two covers) at 190 and 210, ∓32 at 78 and 322,
// ∓4 (the corner and side bars, each past the beam's axis) at 185 and 215,
// ∓30.5 at 84 and 316, ∓17.5 at 133 and 267; v = -23.57 (edge) at 97, -67.7
// at -3, -66.2 at 0, -35.35 at 70, -4.5 at 140, -3 at 143.
void tivmar_sc2(ExpectedCanvas& c) {
  strip_section(c, {.beam = {198, 202},
                    .edges = {67, 333},
                    .stirrup = {210, 190},
                    .bar = {78, 322},
                    .corners = {215, 185},
                    .distribution = {84, 133, 267, 316},
                    .beam_top = -10,
                    .slab_top = -10,
                    .edge_top = 97,
                    .stirrup_top = -3,
                    .stirrup_bottom = 143,
                    .corner_top = 0,
                    .bottom_bars = 140,
                    .side_bars = 70});
  labels(c, strip_labels({"SC2", "200", "140", "71", "71", "24", "70", "1", "1/2", "17", "3/16", "19", "3", "1 1/4",
                          "1 1/8", "16", "17", ".6", "15"}));
}

// The square footing S1 (fck 150, CA 50 a, 15 t/m², 40 t, column 20 × 40):
// the fixed plan and section with their letters, then the results.
void tivnel_s1(ExpectedCanvas& c) {
  c.box(70, 25, 280, 125);
  c.box(150, 50, 200, 100);
  c.box(160, 55, 190, 95);
  c.line(70, 25, 150, 50);
  c.line(200, 50, 280, 25);
  c.line(70, 125, 150, 100);
  c.line(200, 100, 280, 125);
  c.polyline({{160, 150}, {170, 145}, {170, 150}, {190, 145}, {190, 160}, {200, 160}, {280, 185}, {280, 195},
              {70, 195}, {70, 185}, {150, 160}, {160, 160}, {160, 150}});
  c.polyline({{80, 185}, {80, 190}, {270, 190}, {270, 185}});
  for (int x = 90; x <= 260; x += 10) c.pixel(x, 187);
  c.line(70, 140, 280, 140);
  c.circle(70, 140, 3);
  c.circle(280, 140, 3);
  c.line(30, 25, 30, 125);
  c.circle(30, 25, 3);
  c.circle(30, 125, 3);
  c.label(9, 4, "l");
  c.label(18, 22, "l");
  c.line(30, 160, 30, 195);
  c.pixel(70, 185);
  c.circle(30, 160, 3);
  c.circle(30, 195, 3);
  c.line(320, 185, 320, 195);
  c.circle(320, 185, 3);
  c.circle(320, 195, 3);
  c.label(20, 8, "h");
  c.label(23, 45, "d");
  c.label(9, 14, "b");
  c.label(14, 22, "a");
  labels(c, {
                {1, 1, "aco CA 50 a  fck= 150  kg/cm2"},
                {1, 60, "sapata S1"},
                {2, 60, "l= 1.67 m"},
                {3, 60, "h= 49  cm"},
                {4, 60, "d= 10  cm"},
                {5, 60, "a= 20 b= 40 cm"},
                {10, 60, "SF // b= 7.15  cm2/m"},
                {12, 60, "SF // a= 6.18  cm2/m"},
                {15, 60, "arm // b 1/2c/ 18"},
                {17, 60, "arm // a 3/8c/ 11"},
                {20, 60, "puncao 33  t/m2"},
                {21, 60, "adm. 60  t/m2"},
                {22, 60, "taxa= 15  t/m2"},
                {23, 60, "carga= 40  t"},
            });
}

// The eccentric footing S1 (fck 150, CA 50 a, q 10 t/m, wall 20 cm, pile
// 20 cm, soil 1): the fixed section, elevation and pile detail; only the two
// header rows and the bar summary change with the design.
void tivos_s1(ExpectedCanvas& c) {
  const std::string title = "Sapata corrida c/ brocas armadasS1";
  const std::string steel = "aco CA  50 a   Concreto fck= 150  kg/cm2";
  const std::array<std::string, 5> bars = {"arm.vig.later.sup  2  ferros de 5/8", "arm.vig.later.inf  2  ferros de 3/16",
                                           "armacao da viga 6  ferros de 5/16", "armacao da sapata 5/16 c/ 11",
                                           "armacao da broca  6  ferros de 5/8"};
  c.label(1, 26, title);
  c.label(2, 26, steel);
  c.polyline({{90, 100}, {90, 75}, {50, 75}, {50, 35}, {80, 35}, {80, 60}, {110, 60}, {110, 65}, {150, 70},
              {150, 75}, {110, 75}, {110, 100}});
  c.box(52, 37, 78, 73);
  c.box(52, 62, 108, 73);
  c.polyline({{108, 73}, {148, 73}, {148, 70}});
  c.polyline({{92, 100}, {92, 62}, {108, 62}, {108, 100}});
  for (int y : {77, 83, 89, 95}) c.line(92, y, 108, y);
  c.line(20, 35, 20, 74);
  c.line(20, 76, 20, 100);
  c.line(50, 105, 98, 105);
  c.line(102, 105, 150, 105);
  c.line(170, 70, 170, 75);
  c.line(200, 60, 200, 75);
  c.polyline({{240, 70}, {245, 75}, {250, 70}, {240, 70}});
  c.box(280, 35, 560, 75);
  for (int y : {60, 70, 75}) c.line(280, y, 560, y);
  for (int x : {290, 390, 490}) {
    c.box(x, 60, x + 20, 65);
    c.box(x, 75, x + 20, 100);
  }
  c.line(302, 105, 398, 105);
  c.line(402, 105, 498, 105);
  c.label(8, 31, "CF");
  c.label(4, 8, "a");
  c.label(7, 2, "H");
  c.label(11, 2, "L");
  c.label(9, 21, "c");
  c.label(9, 25, "d");
  c.label(13, 8, "b/2");
  c.label(13, 16, "b/2");
  c.label(13, 43, "E");
  c.label(13, 56, "E");
  c.circle(100, 150, 30);
  c.circle(100, 150, 25);
  for (auto [x, y] : {std::array{100, 142}, {115, 145}, {115, 155}, {100, 158}, {85, 155}, {85, 145}}) {
    c.circle(x, y, 2);
  }
  c.line(70, 170, 130, 170);
  for (auto [x, y] : {std::array{54, 39}, {76, 39}, {54, 55}, {76, 55}, {52, 71}, {76, 71}}) c.circle(x, y, 2);
  c.label(22, 12, "dia");
  c.label(23, 10, "det.broca");
  for (int i = 0; i < 5; ++i) c.label(19 + i, 25, bars[i]);
}

std::vector<SketchCase> sketch_cases() {
  return {
      {"KEP2", "B1, pre-moulded piles", {},
       [](ExpectedCanvas& c) {
         kep2_strokes(c);
         labels(c, kep2_labels({"118", "42", "55", "63", "25", "pre moldada", "1.79", "5/16", "8.99", "5/8", "1/2",
                                "15"}));
       }},
      // Strauss piles: q = 25 t gives φ = 32 and L = 3·φ = 96, C = 158 and
      // B = 62; dS = 48·tan 0.8 = 49.42, so h = 59; the tie steel 8.99 cm²
      // governs the bending steel (7.56), a fifth of it (1.79) the top; the
      // stirrup demand 28·25/59 = 11.86 takes 3/8 at 11.97 cm.
      {"KEP2", "B1, Strauss piles", {{"estaca", "s"}},
       [](ExpectedCanvas& c) {
         kep2_strokes(c);
         labels(c, kep2_labels({"158", "59", "62", "96", "32", "tipo strauss", "1.79", "5/16", "8.99", "5/8", "3/8",
                                "12"}));
       }},
      {"KEP3", "60 t, pre-moulded piles", {},
       [](ExpectedCanvas& c) {
         kep3_strokes(c);
         labels(c, kep3_labels({"60", "30", "40", "50", "39", "108", "1/2", "3/8", "20",
                                "estaca pre-mold " + phi + "  20  cm"}));
       }},
      // Strauss piles: q = 20 t gives φ = 25 and E = 75; θ stays at 0.785
      // (σc 100, σp 82 kg/cm²), d = 25·√3·tan θ = 43.27 gives H = 53 and
      // L = 1.15·25 + 34.64 + 75 = 138.39 gives 138; As,l 2.60 cm² takes 1/2,
      // As,m 1.93 takes 3/8, and their eighth (0.57) 3/16 at 20 cm.
      {"KEP3", "60 t, Strauss piles", {{"estaca", "s"}},
       [](ExpectedCanvas& c) {
         kep3_strokes(c);
         labels(c, kep3_labels({"60", "30", "40", "75", "53", "138", "1/2", "3/8", "20",
                                "estaca strauss " + phi + "  25  cm"}));
       }},
      {"KEP3", "150 t, Franki piles: no pile line", {{"P", "150"}, {"a", "40"}, {"b", "60"}, {"estaca", "f"}},
       [](ExpectedCanvas& c) {
         kep3_strokes(c);
         labels(c, kep3_labels({"150", "40", "60", "105", "71", "180", "3/4", "5/8", "13", ""}));
       }},
      {"KEP4", "80 t, E = 50", {},
       [](ExpectedCanvas& c) {
         kep4_strokes(c);
         labels(c, {
                       {5, 21, "estr"},
                       {5, 52, "estr"},
                       {6, 34, " 46 "},
                       {18, 34, " 50 "},
                       {11, 18, " 100 "},
                       {14, 50, "arm.lados   4 x  3 " + phi + " 1/2"},
                       {15, 50, "arm.media.  2 x  3 " + phi + " 1/2"},
                       {16, 50, "estr.hor." + phi + "3/16 c/  20"},
                       {17, 50, "dia.estaca  20  cm"},
                       {20, 50, "H= 46  cm"},
                       {21, 50, "E= 50  cm"},
                       {22, 50, "L= 100  cm"},
                   });
       }},
      {"KEP4", "100 t, E = 62.5 unrounded after E=", {{"P", "100"}},
       [](ExpectedCanvas& c) {
         kep4_strokes(c);
         labels(c, {
                       {5, 21, "estr"},
                       {5, 52, "estr"},
                       {6, 34, " 60 "},
                       {18, 34, " 63 "},
                       {11, 18, " 118 "},
                       {14, 50, "arm.lados   4 x  3 " + phi + " 1/2"},
                       {15, 50, "arm.media.  2 x  3 " + phi + " 1/2"},
                       {16, 50, "estr.hor." + phi + "3/16 c/  20"},
                       {17, 50, "dia.estaca  25  cm"},
                       {20, 50, "H= 60  cm"},
                       {21, 50, "E= 62.5  cm"},
                       {22, 50, "L= 118  cm"},
                   });
       }},
      {"KEP3L", "100 t on 20 x 40", {{"P", "100"}, {"a", "20"}},
       [](ExpectedCanvas& c) {
         in_line_strokes(c, {40, 150, 260});
         labels(c, {
                       {13, 10, " 75 "},
                       {13, 24, " 75 "},
                       {15, 18, " 210 "},
                       {18, 39, " 60 "},
                       {7, 39, " 75 "},
                       {6, 20, "est.hor"},
                       {6, 50, "est"},
                       {7, 50, "ver"},
                       {14, 45, "arm positiva  5 ferros de 3/4"},
                       {15, 45, "arm negativa  3 ferros de 1/2"},
                       {17, 45, "estr.horiz. 5/16 c/20 cm"},
                       {18, 45, "estr.vert.  1/2 c/ 14 cm"},
                       {20, 45, "reacao r1=r2=r3= 33  t"},
                       {22, 45, "dia.est= 30  cm"},
                   });
       }},
      {"KEP4L", "160 t on 20 x 40", {{"P", "160"}, {"a", "20"}},
       [](ExpectedCanvas& c) {
         in_line_strokes(c, {40, 110, 190, 260});
         labels(c, {
                       {13, 8, " 75 "},
                       {13, 17, " 75 "},
                       {13, 27, " 75 "},
                       {15, 18, " 285 "},
                       {18, 39, " 60 "},
                       {7, 39, " 75 "},
                       {6, 20, "est.hor"},
                       {6, 50, "est"},
                       {7, 50, "ver"},
                       {14, 45, "arm positiva  6 ferros de 1 1/8"},
                       {15, 45, "arm negativa  4 ferros de 5/8"},
                       {17, 45, "estr.horiz. (1 tramo) 3/8 c/  17 cm"},
                       {18, 45, "estr.vert.(2 tramos)  3/8 c/ 14 cm"},
                       {20, 45, "reacao r1=r2=r3=r4= 39  t"},
                       {22, 45, "dia.est= 30  cm"},
                   });
       }},
      {"TIVMAR", "SC1, scaled by the width", {{"nome", "SC1"}, {"sadm", "15"}, {"q", "20"}}, tivmar_sc1},
      {"TIVMAR", "SC2, scaled by the slab height",
       {{"fck", "15"}, {"nome", "SC2"}, {"sadm", "200"}, {"q", "140"}, {"esp", "1"}},
       tivmar_sc2},
      {"TIVNEL", "S1", {{"sadm", "15"}, {"N", "40"}, {"b", "40"}}, tivnel_s1},
      {"TIVOS", "S1", {{"dia", "20"}, {"CF", "150"}}, tivos_s1},
  };
}

// Each case's sketch as the program shows it at its wait, after a design from
// the menu; every design module has a case.
TEST(Sketch, EverySketchPixelForPixel) {
  std::map<std::string, int> cases_of;
  for (const SketchCase& c : sketch_cases()) {
    SCOPED_TRACE(c.module + " " + c.what);
    const program::Module* module = program::module_named(c.module);
    ASSERT_TRUE(module != nullptr && module->design != nullptr);
    ++cases_of[module->code];
    const auto screens = testing_support::sketch_screens(testing_support::keys_of_design(*module, c.answers));
    ASSERT_EQ(screens.size(), 1u);
    ExpectedCanvas canvas;
    c.draw(canvas);
    EXPECT_EQ(canvas.differences(screens[0]), "");
  }
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    EXPECT_GT(cases_of[module.code], 0) << module.code << " has no sketch drawn here";
  }
}

}  // namespace
