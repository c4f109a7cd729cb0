// The eccentric boundary footing on bored piles end to end through the
// headless screen log: dialogue, report, sketch, the module's own messages,
// and its design function where that shows a value more plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/cp437.h"
#include "footings/footings.h"
#include "footings/tivos.h"
#include "test_support.h"

using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

// The answers of one design, in the order they are asked.
struct Footing {
  std::string fck = "150";
  std::string steel_class = "50";
  std::string steel_type = "a";
  std::string name = "S1";
  std::string q = "10";
  std::string a = "20";
  std::string dia = "20";
  std::string CF = "150";
  std::string soil = "1";
};

std::string answers(const Footing& f) {
  return "9\n" + f.fck + "\n" + f.steel_class + "\n" + f.steel_type + "\n" + f.name + "\n" + f.q + "\n" + f.a +
         "\n" + f.dia + "\n" + f.CF + "\n" + f.soil + "\n";
}

struct DesignRun {
  std::string dialogue;
  std::vector<std::string> report;
  std::string sketch;
};

// Runs a design through report and sketch (a space ends each wait), back to
// the menu, and ends the program there.
DesignRun run_design(const Footing& f) {
  const auto run = run_program(answers(f) + "  10\n");
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  EXPECT_EQ(screens.size(), 5u) << run.output;
  if (screens.size() != 5) return {};
  EXPECT_EQ(lines_of(screens[4]).back(), "..............entre com o item desejado...........? 10");
  return {screens[1], lines_of(screens[2]), screens[3]};
}

// A line of the report: each item from the start of its print zone.
std::string zoned(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    line.resize(14 * i, ' ');
    line += items[i];
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The report's five groups from their value lines, and its last line.
std::vector<std::string> report(const std::array<std::vector<std::string>, 5>& values, const std::string& last) {
  const std::vector<std::string> labels[5] = {
      {"base(b)", "alt.vig(H)", "alt.laj(d)", "dente laj(c)", "esp.par (a)"},
      {"comp.broc(L)", "broca(dia)", "esp.broca(E)", "arm.broca"},
      {"ciz.lag", "adm.", "arm.laj"},
      {"tor.vig", "adm.", "arm.lon", "arm.tra"},
      {"fle.vig.lat", "arm.sup", "arm.inf"},
  };
  const std::vector<std::string> units[5] = {
      {" cm", "cm", "cm", "cm", "cm"},
      {"    (m)     ", "   (cm)   ", "     (m)    ", "   (cm2) "},
      {"kg/cm2 ", "kg/cm2", "  cm2 "},
      {"kg/cm2", "kg/cm2", "  cm2 ", "  cm2"},
      {" tm", "cm2", "cm2"},
  };
  std::vector<std::string> lines;
  for (int g = 0; g < 5; ++g) {
    lines.insert(lines.end(), {zoned(labels[g]), zoned(units[g]), zoned(values[g]), ""});
  }
  lines.push_back(last);
  return lines;
}

const std::string kDialogueS1 =
    "....sapata corrida e excentrica com brocas de flexao....(tivos)\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "dados de concreto e aco\n"
    "\n" +
    testing_support::material_dialogue_transcript("150", "50", "a") +
    "\n"
    "forneca os parametros solicitados para dimensionamento\n"
    "\n"
    " nome ou numero da sapata? S1\n"
    "carga distribuida em (t/m) sobre a parede? 10\n"
    "esp.parede (cm)? 20\n"
    "diam.broca (cm)? 20\n"
    "cota da fundacao (cm)? 150\n"
    "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? 1\n";

// q = 10 t/m on soil 1 (σ = 9.6776): b = 1.0333 m, d0 = 0.31 m, d = 0.36 m;
// the pile is shorter than 4 m from E = 0.60 m on (L = 3.97 m); the beam
// rises six times for torsion, from 36 to 66 cm.
const std::vector<std::string> kReportS1 = report(
    {{
        {" 103", " 66", " 35", " 15", " 20"},
        {" 3.97", " 20", " .6", " 9.1"},
        {" 3.77", "  6", " 4.48"},
        {" 17", " 19", " 2.67", " 1.65"},
        {" 2.49", " 2.92", " 0"},
    }},
    "cota da fundacao (cm)  CF = -150  (solo predominante) argiloso");

TEST(EccentricFooting, WorkedExampleDialogueAndReport) {
  const auto run = run_design({});
  EXPECT_EQ(run.dialogue, kDialogueS1);
  EXPECT_EQ(run.report, kReportS1);
}

// ---------------------------------------------------------------------------
// The sketch, rendered here from the drawing's own terms: lines by the
// midpoint rule (both ends, walked from the smaller x, the minor coordinate
// stepping at a zero error term, which is rounding the exact offset half up),
// ellipses by the midpoint method, text replacing its cells, every other cell
// its pixels as braille.

class Rendering {
 public:
  void pixel(int x, int y) {
    if (x < 0 || x >= 640 || y < 0 || y >= 200) return;
    lit_[y][x] = true;
    if (text_[y / 8][x / 8] != 0) ADD_FAILURE() << "a pixel over text at " << x << "," << y;
  }
  void line(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
    const int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y2 < y1 ? -1 : 1;
    const int n = std::max(dx, dy), m = std::min(dx, dy);
    for (int k = 0; k <= n; ++k) {
      const int minor = n == 0 ? 0 : (2 * k * m + n) / (2 * n);
      if (dx >= dy) {
        pixel(x1 + k, y1 + sy * minor);
      } else {
        pixel(x1 + minor, y1 + sy * k);
      }
    }
  }
  void polyline(const std::vector<std::array<int, 2>>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      line(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]);
    }
  }
  void box(int x1, int y1, int x2, int y2) { polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}); }
  // Radii in pixels: r across, r·5/12 (held as 0.4166666865) down, each
  // rounded half to even, at least 1.
  void circle(int cx, int cy, int rx, int ry) {
    auto plot4 = [&](long x, long y) {
      pixel(cx + x, cy + y), pixel(cx - x, cy + y), pixel(cx + x, cy - y), pixel(cx - x, cy - y);
    };
    const long a2 = long(rx) * rx, b2 = long(ry) * ry;
    long x = 0, y = ry;
    // Region 1, where the outline is flatter than 45°: step x, decide y.
    long p = 4 * b2 - 4 * a2 * ry + a2;  // 4 × (b² − a²·b + a²/4)
    while (b2 * x < a2 * y) {
      plot4(x, y);
      ++x;
      if (p < 0) {
        p += 4 * (2 * b2 * x + b2);
      } else {
        --y;
        p += 4 * (2 * b2 * x - 2 * a2 * y + b2);
      }
    }
    // Region 2: step y, decide x; the midpoint (x + 1/2, y − 1), scaled by 4.
    p = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
      plot4(x, y);
      --y;
      if (p > 0) {
        p += 4 * (a2 - 2 * a2 * y);
      } else {
        ++x;
        p += 4 * (2 * b2 * x - 2 * a2 * y + a2);
      }
    }
  }
  void text(int row, int column, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const int r = row - 1, c = column - 1 + static_cast<int>(i);
      text_[r][c] = static_cast<unsigned char>(s[i]);
      for (int y = 8 * r; y < 8 * r + 8; ++y) {
        for (int x = 8 * c; x < 8 * c + 8; ++x) lit_[y][x] = false;
      }
    }
  }
  // The screen as the headless log writes it.
  std::string screen() const {
    // Braille dots 1-2-3-7 on the left, 4-5-6-8 on the right, each a block of
    // 4 × 2 pixels.
    static constexpr int kDots[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    std::string out;
    for (int r = 0; r < 25; ++r) {
      std::u32string row(80, U' ');
      for (int c = 0; c < 80; ++c) {
        int dots = 0;
        for (int y = 8 * r; y < 8 * r + 8; ++y) {
          for (int x = 8 * c; x < 8 * c + 8; ++x) {
            if (lit_[y][x]) dots |= kDots[(x % 8) / 4][(y % 8) / 2];
          }
        }
        if (text_[r][c] != 0) row[c] = text_[r][c];
        else if (dots != 0) row[c] = 0x2800 + dots;
      }
      while (!row.empty() && row.back() == U' ') row.pop_back();
      for (char32_t ch : row) devices::append_utf8(out, ch);
      out += "\n";
    }
    while (out.ends_with("\n\n")) out.pop_back();
    return out;
  }

 private:
  std::vector<std::vector<bool>> lit_ = std::vector<std::vector<bool>>(200, std::vector<bool>(640));
  std::array<std::array<char32_t, 80>, 25> text_{};
};

// The screen of the sketch with these two header rows and bar summary rows
// 19 to 23 (each from column 25).
std::string expected_sketch(const std::string& title, const std::string& steel,
                            const std::array<std::string, 5>& bars) {
  Rendering r;
  r.text(1, 26, title);
  r.text(2, 26, steel);
  r.polyline({{90, 100}, {90, 75}, {50, 75}, {50, 35}, {80, 35}, {80, 60}, {110, 60}, {110, 65}, {150, 70},
              {150, 75}, {110, 75}, {110, 100}});
  r.box(52, 37, 78, 73);
  r.box(52, 62, 108, 73);
  r.polyline({{108, 73}, {148, 73}, {148, 70}});
  r.polyline({{92, 100}, {92, 62}, {108, 62}, {108, 100}});
  for (int y : {77, 83, 89, 95}) r.line(92, y, 108, y);
  r.line(20, 35, 20, 74);
  r.line(20, 76, 20, 100);
  r.line(50, 105, 98, 105);
  r.line(102, 105, 150, 105);
  r.line(170, 70, 170, 75);
  r.line(200, 60, 200, 75);
  r.polyline({{240, 70}, {245, 75}, {250, 70}, {240, 70}});
  r.box(280, 35, 560, 75);
  for (int y : {60, 70, 75}) r.line(280, y, 560, y);
  for (int x : {290, 390, 490}) {
    r.box(x, 60, x + 20, 65);
    r.box(x, 75, x + 20, 100);
  }
  r.line(302, 105, 398, 105);
  r.line(402, 105, 498, 105);
  r.text(8, 31, "CF");
  r.text(4, 8, "a");
  r.text(7, 2, "H");
  r.text(11, 2, "L");
  r.text(9, 21, "c");
  r.text(9, 25, "d");
  r.text(13, 8, "b/2");
  r.text(13, 16, "b/2");
  r.text(13, 43, "E");
  r.text(13, 56, "E");
  // Radius 30 is 30 × 13 pixels (12.5000006 rounds up), 25 is 25 × 10 and 2 is 2 × 1.
  r.circle(100, 150, 30, 13);
  r.circle(100, 150, 25, 10);
  for (auto [x, y] : {std::array{100, 142}, {115, 145}, {115, 155}, {100, 158}, {85, 155}, {85, 145}}) {
    r.circle(x, y, 2, 1);
  }
  r.line(70, 170, 130, 170);
  for (auto [x, y] : {std::array{54, 39}, {76, 39}, {54, 55}, {76, 55}, {52, 71}, {76, 71}}) r.circle(x, y, 2, 1);
  r.text(22, 12, "dia");
  r.text(23, 10, "det.broca");
  for (int i = 0; i < 5; ++i) r.text(19 + i, 25, bars[i]);
  return r.screen();
}

TEST(EccentricFooting, WorkedExampleSketchCellForCell) {
  EXPECT_EQ(run_design({}).sketch, expected_sketch("Sapata corrida c/ brocas armadasS1",
                                                   "aco CA  50 a   Concreto fck= 150  kg/cm2",
                                                   {"arm.vig.later.sup  2  ferros de 5/8",
                                                    "arm.vig.later.inf  2  ferros de 3/16",
                                                    "armacao da viga 6  ferros de 5/16",
                                                    "armacao da sapata 5/16 c/ 11",
                                                    "armacao da broca  6  ferros de 5/8"}));
}

// ---------------------------------------------------------------------------
// The design function.

footings::TivosAnswers answers_of(double q, double a, double dia, int soil, double fck = 150) {
  footings::TivosAnswers ans;
  ans.materials.fck = fck;
  ans.materials.steel_class = 50;
  ans.materials.steel_type = "a";
  design_basis::derive_constants(ans.materials, design_basis::WorkingValues::later);
  ans.q = q;
  ans.a = a;
  ans.dia = dia;
  ans.soil = &footings::kSoils[soil - 1];
  return ans;
}

double value(num::Real r) { return r.stored(); }

TEST(EccentricFooting, SoilsGiveTheirPressureAndLateralResistance) {
  struct Case {
    int soil;
    double sigma, Kp;
  };
  for (const Case& c : {Case{1, 9.6776, 1.1096}, Case{2, 6.0359, 1.7430}, Case{3, 4.7913, 3.4192}}) {
    const auto d = footings::design_tivos(answers_of(100, 0.2, 0.3, c.soil));
    EXPECT_NEAR(value(d.sigma), c.sigma, 5e-5) << c.soil;
    EXPECT_NEAR(value(d.Kp), c.Kp, 5e-5) << c.soil;
  }
}

TEST(EccentricFooting, LightLoadKeepsTheMinimumWidthAndRaisesNoPressure) {
  // 3 t/m over 0.6 m: σ = 5 t/m², below the soil's 9.68.
  const auto d = footings::design_tivos(answers_of(3, 0.2, 0.3, 1));
  EXPECT_FLOAT_EQ(value(d.b), 0.6f);
  EXPECT_FLOAT_EQ(value(d.sigma), 5);
}

TEST(EccentricFooting, TorsionSectionIsNarrowUpTo25CmAndThinWalledBeyond) {
  // bo = 30: (5/6)·30 = 25 is not below 25, so be = bo − 5 and he = H − 5.
  const auto narrow = footings::design_tivos(answers_of(20, 0.25, 0.3, 1));
  EXPECT_FLOAT_EQ(value(narrow.be), 25);
  EXPECT_FLOAT_EQ(value(narrow.he), value(narrow.H) - 5);
  // bo = 31: be = (5/6)·31 and he = H − 31/6.
  const auto wide = footings::design_tivos(answers_of(20, 0.26, 0.3, 1));
  EXPECT_FLOAT_EQ(value(wide.be), 31.0f * 5 / 6);
  EXPECT_FLOAT_EQ(value(wide.he), value(wide.H) - 31.0f / 6);
}

// ---------------------------------------------------------------------------
// End to end.

// The value line of report group g (1 to 5).
std::string values_of(const DesignRun& run, int g) {
  const std::size_t i = 4 * (g - 1) + 2;
  return i < run.report.size() ? run.report[i] : "";
}

// The item in print zone n (1 to 5) of a report line.
std::string zone(const std::string& line, int n) {
  std::string item = line.size() > 14u * (n - 1) ? line.substr(14 * (n - 1), 14) : "";
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

TEST(EccentricFooting, SoilChoiceSetsTheWidthAndNamesTheSoil) {
  struct Case {
    const char* soil;
    const char* width;  // 100·q/σ for q = 30 t/m
    const char* name;
  };
  for (const Case& c : {Case{"1", " 310", "argiloso"}, Case{"2", " 497", "siltoso"}, Case{"3", " 626", "arenoso"}}) {
    const auto run = run_design({.q = "30", .dia = "60", .soil = c.soil});
    EXPECT_EQ(zone(values_of(run, 1), 1), c.width);
    ASSERT_EQ(run.report.size(), 21u);
    EXPECT_EQ(run.report[20], std::string("cota da fundacao (cm)  CF = -150  (solo predominante) ") + c.name);
  }
}

TEST(EccentricFooting, WidthSlabHeightAndEdgeHeight) {
  struct Case {
    const char* what;
    const char* q;
    std::vector<std::string> group_1;  // b, H, d, c, a
  };
  const Case cases[] = {
      {"light load: b = 0.6 m, d0 = 0.3 m", "3", {" 60", " 50", " 35", " 15", " 20"}},
      {"b just below 1 m", "9.6", {" 99", " 180", " 35", " 15", " 20"}},
      {"b > 1 m: d = 0.05 + 0.3·b, the edge still 0.05 + 0.1", "20", {" 207", " 177", " 66", " 15", " 20"}},
      {"b > 1.5 m: the edge 0.05 + d/10", "50", {" 517", " 160", " 159", " 20", " 20"}},
  };
  for (const Case& c : cases) {
    const auto run = run_design({.q = c.q, .dia = "60"});
    EXPECT_EQ(values_of(run, 1), zoned(c.group_1)) << c.what;
  }
}

TEST(EccentricFooting, PileSpacingFallsFromThreeMetresInFiveCentimetreSteps) {
  struct Case {
    const char* what;
    Footing footing;
    std::vector<std::string> group_2;  // L, dia, E, Asp
  };
  const Case cases[] = {
      {"short pile at 3 m", {.q = "5", .dia = "60"}, {" 2.93", " 60", " 3", " 2.81"}},
      {"spacing shortened", {.q = "10", .dia = "20"}, {" 3.97", " 20", " .6", " 9.1"}},
      {"the last spacing, 5 cm", {.q = "50", .dia = "60"}, {" 3.73", " 60", " 5E-002", " 5.92"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(values_of(run_design(c.footing), 2), zoned(c.group_2)) << c.what;
  }
}

TEST(EccentricFooting, BeamHeightRisesThroughTheSlabAndTorsionLoops) {
  struct Case {
    const char* what;
    Footing footing;
    const char* H;
  };
  // H starts at 100·d: 35 cm at q = 5, 36 cm at q = 10 and 129 cm at q = 40.
  const Case cases[] = {
      {"neither loop", {.q = "5", .a = "40", .dia = "60"}, " 35"},
      {"torsion only, six passes", {}, " 66"},
      {"slab bending once, then torsion 78 times", {.fck = "20"}, " 431"},
      {"slab bending only, four passes", {.fck = "20", .q = "40", .a = "80", .dia = "60"}, " 149"},
  };
  for (const Case& c : cases) {
    const auto line = values_of(run_design(c.footing), 1);
    EXPECT_EQ(zone(line, 2), c.H) << c.what << ": " << line;
  }
}

TEST(EccentricFooting, FoundationLevelChangesOnlyTheLastLine) {
  const auto at_150 = run_design({});
  for (const auto& [CF, shown] : {std::pair{"-37.5", " 38"}, {"0", " 0"}, {"", " 0"}, {"1234.567", "-1234"}}) {
    const auto run = run_design({.CF = CF});
    ASSERT_EQ(run.report.size(), at_150.report.size()) << CF;
    EXPECT_EQ(std::vector(run.report.begin(), run.report.end() - 1),
              std::vector(at_150.report.begin(), at_150.report.end() - 1))
        << CF;
    EXPECT_EQ(run.report.back(), std::string("cota da fundacao (cm)  CF = ") + shown + "  (solo predominante) argiloso");
    EXPECT_EQ(run.sketch, at_150.sketch) << CF;
  }
}

TEST(EccentricFooting, NameUpTo23CharactersEndsOnTheTitleRow) {
  const std::string name23 = "ABCDEFGHIJKLMNOPQRSTUVW";
  const auto fits = run_design({.name = name23});
  EXPECT_EQ(lines_of(fits.sketch)[0], std::string(25, ' ') + "Sapata corrida c/ brocas armadas" + name23);
  EXPECT_EQ(lines_of(fits.sketch)[1], std::string(25, ' ') + "aco CA  50 a   Concreto fck= 150  kg/cm2");
  // One more character: the name moves whole to the start of row 2, where
  // the steel line follows it from column 26 on.
  const std::string name24 = name23 + "X";
  const auto moved = run_design({.name = name24});
  EXPECT_EQ(lines_of(moved.sketch)[0], std::string(25, ' ') + "Sapata corrida c/ brocas armadas");
  EXPECT_EQ(lines_of(moved.sketch)[1], "ABCDEFGHIJKLMNOPQRSTUVWX aco CA  50 a   Concreto fck= 150  kg/cm2");
}

TEST(EccentricFooting, SoilPromptIsShownAgainUntilOneTwoOrThree) {
  const auto run = run_design({.soil = "4\n\n1 \n0\n2"});
  const auto lines = lines_of(run.dialogue);
  const std::string prompt = "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? ";
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{prompt + "4", prompt.substr(0, prompt.size() - 1), prompt + "1", prompt + "0", prompt + "2"}));
  EXPECT_EQ(run.report.back(), "cota da fundacao (cm)  CF = -150  (solo predominante) siltoso");
}

TEST(EccentricFooting, SteelTypeRepeatsTheMaterialDialogueWithoutItsHeading) {
  const auto run = run_design({.steel_type = "A\n150\n50\na"});
  const auto lines = lines_of(run.dialogue);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "dados de concreto e aco"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "forneca o tipo de aco"), 2);
  EXPECT_EQ(run.report, kReportS1);
}

TEST(EccentricFooting, LoadWallAndPileDiameterMustBePositiveTheLevelNeedNot) {
  const std::string refused = "valor deve ser maior que zero\n";
  const auto run = run_design({.q = "0\n-10\n10", .a = "\n20", .dia = "-20\nx\n20", .CF = "-150"});
  EXPECT_NE(run.dialogue.find("carga distribuida em (t/m) sobre a parede? 0\n" + refused +
                              "carga distribuida em (t/m) sobre a parede? -10\n" + refused +
                              "carga distribuida em (t/m) sobre a parede? 10\n"
                              "esp.parede (cm)?\n" +
                              refused +
                              "esp.parede (cm)? 20\n"
                              "diam.broca (cm)? -20\n" +
                              refused + "diam.broca (cm)? x\n" + refused +
                              "diam.broca (cm)? 20\n"
                              "cota da fundacao (cm)? -150\n"
                              "solo predominante"),
            std::string::npos)
      << run.dialogue;
  std::vector<std::string> expected = kReportS1;
  expected.back() = "cota da fundacao (cm)  CF =  150  (solo predominante) argiloso";
  EXPECT_EQ(run.report, expected);
}

// A design that cannot go on shows its line right after the last answer,
// waits for the space bar and returns to the menu.
TEST(EccentricFooting, ModuleMessagesReturnToTheMenuAfterTheSpaceBar) {
  struct Case {
    const char* what;
    Footing footing;
    const char* message;
  };
  const Case cases[] = {
      {"wall as wide as the footing", {.q = "3", .a = "60"}, footings::kWallWiderThanFooting},
      {"wall wider than the footing", {.q = "20", .a = "300"}, footings::kWallWiderThanFooting},
      {"even 5 cm spacing gives a pile of 4 m", {.q = "50", .dia = "45"}, footings::kPileTooLong},
      {"slab depth beyond single precision", {.fck = "20", .q = "1e8", .dia = "1e20"},
       footings::kSlabBendingExcessive},
      {"beam height beyond single precision", {.q = "1e8", .dia = "1e20"}, footings::kBeamTorsionExcessive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys before the space are discarded.
    const auto run = run_program(answers(c.footing) + "x 10\n");
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << run.output;
    const auto lines = lines_of(screens[1]);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? " + c.footing.soil);
    EXPECT_EQ(lines.back(), c.message);
    EXPECT_EQ(lines_of(screens[2]).back(), "..............entre com o item desejado...........? 10");
  }
  // A wall just narrower than the minimum width is designed.
  EXPECT_EQ(values_of(run_design({.q = "3", .a = "59"}), 1), zoned({" 60", " 35", " 35", " 15", " 59"}));
}

TEST(EccentricFooting, AreasBeyondTheLargestBarKeepItWithTheCountItNeeds) {
  // Steel class 1: every area is fifty times that of class 50.
  const auto run = run_design({.steel_class = "1"});
  testing_support::expect_labels(run.sketch, {
                                                 {19, 25, "arm.vig.later.sup  19  ferros de 1 1/4 "},
                                                 {20, 25, "arm.vig.later.inf  2  ferros de 3/16 "},
                                                 {21, 25, "armacao da viga 17  ferros de 1 1/4 "},
                                                 {22, 25, "armacao da sapata 1 1/4 c/ 4 "},
                                                 {23, 25, "armacao da broca  58  ferros de 1 1/4 "},
                                             });
}

TEST(EccentricFooting, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  const auto run = run_program(answers({.q = "1e38"}));
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? 1");
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em TIVOS");
}

}  // namespace
