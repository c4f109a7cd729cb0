// Eccentric boundary footing on bored piles (TIVOS): the dialogue, the report
// in the print zones.
#include "footings/tivos.h"

#include "console/canvas.h"
#include "footings/footings.h"
#include "module_services/report_pieces.h"

namespace footings {
namespace {

using console::Marker;
using services::Entry;

// A length entered in cm, held in m.
Real ask_length(services::Dialogue& ask, const char* column, const char* prompt, Entry entry) {
  // The entry rule is applied to the number as typed, in centimetres, before the conversion.
  return metres_of(ask.number(column, prompt, Marker::shown, entry));
}

}  // namespace

// Fills the answers in the order of the questions; the design reads the soil through a pointer
// without testing it, so the whole dialogue must run before design_tivos.
void tivos_dialogue(services::Dialogue& ask, TivosAnswers& ans) {
  ask.show({"....sapata corrida e excentrica com brocas de flexao....(tivos)"});
  ask.line_end();
  ask.contact_lines();
  ask.line_end();
  ask.show_text("dados de concreto e aco");
  ask.line_end();
  ask.line_end();
  ans.materials = ask.materials(kTivosMaterials);
  ask.line_end();
  ask.show({"forneca os parametros solicitados para dimensionamento"});
  ask.line_end();
  ans.name = ask.text("nome", " nome ou numero da sapata", Marker::shown);
  // A zero load would give a zero moment and so a zero depth ratio xi, by which the design
  // divides.
  ans.q = ask.number("q", "carga distribuida em (t/m) sobre a parede", Marker::shown, Entry::positive);
  ans.a = ask_length(ask, "esp", "esp.parede (cm)", Entry::positive);
  // The design divides by the diameter when it finds the pile length, so zero cannot be accepted.
  ans.dia = ask_length(ask, "dia", "diam.broca (cm)", Entry::positive);
  // Either sign is allowed because this is a level; the report prints it negated, so an entered
  // 100 appears as -100.
  ans.CF = ask_length(ask, "CF", "cota da fundacao (cm)", Entry::any);
  std::vector<std::string_view> soils;
  for (const Soil& soil : kSoils) soils.push_back(soil.choice);
  // The choice is used directly as an index, so the list offered must keep the order of kSoils.
  // The answer points into that table and holds no copy.
  ans.soil = &kSoils[ask.choice("solo", "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso", "solo", soils,
                                services::AfterChoice::keep_screen)];
}

// Meant for a designed footing: an early return from the design leaves the later values
// uncomputed. Widths and depths held in metres are multiplied by 100 here, while H is already in
// centimetres.
console::Report tivos_report(const TivosAnswers& ans, const TivosDesign& d) {
  using console::label;
  using console::Line;
  using console::Role;
  using console::answer;
  using console::at_most;
  using console::limit;
  using console::ZonedGroup;
  // The same 180·fcd that ends the design's torsion loop. Stress and limit are both cut to whole
  // numbers, so a stress within the limit cannot print above it: 19.2 against 19.3 shows 19 and
  // 19.
  const num::Ext torsion_limit = num::floor(180 * ans.materials.fcd);
  return {
      ZonedGroup{{"base(b)", "alt.vig(H)", "alt.laj(d)", "dente laj(c)", "esp.par (a)"},
                 {" cm", "cm", "cm", "cm", "cm"},
                 {num::rounded(100 * d.b), num::rounded(d.H), num::floor(100 * d.d), num::floor(100 * d.c),
                  answer(num::rounded(100 * ans.a))}},
      Line{},
      // The piles must stand apart: their spacing exceeds their diameter.
      ZonedGroup{{"comp.broc(L)", "broca(dia)", "esp.broca(E)", "arm.broca"},
                 {"    (m)     ", "   (cm)   ", "     (m)    ", "   (cm2) "},
                 {to_2_decimals(d.L), answer(num::floor(100 * ans.dia)),
                  console::longer_than(to_2_decimals(d.E), num::rounded(100 * d.E), "broca(dia)",
                                       num::floor(100 * ans.dia), "cm"),
                  to_2_decimals(d.Asp)}},
      Line{},
      ZonedGroup{{"ciz.lag", "adm.", "arm.laj"},
                 {"kg/cm2 ", "kg/cm2", "  cm2 "},
                 {at_most(to_2_decimals(d.tau), kSlabShearLimit), limit("  6   "), num::truncated2(d.As_slab)}},
      Line{},
      ZonedGroup{{"tor.vig", "adm.", "arm.lon", "arm.tra"},
                 {"kg/cm2", "kg/cm2", "  cm2 ", "  cm2"},
                 {at_most(num::floor(d.tau_t), torsion_limit), limit(torsion_limit), to_2_decimals(d.Asl),
                  to_2_decimals(d.Ast)}},
      Line{},
      ZonedGroup{{"fle.vig.lat", "arm.sup", "arm.inf"},
                 {" tm", "cm2", "cm2"},
                 {num::truncated2(d.Mp), num::truncated2(d.Asup), num::truncated2(d.Ainf)}},
      Line{},
      // A level, not a dimension: above or below the ground.
      Line{{console::joined({{Role::label, "cota da fundacao "}, {Role::unit, "(cm)"}, {Role::text, "  CF = "}}),
            console::any_sign(-num::floor(100 * ans.CF)), label(" (solo predominante) "), console::value(ans.soil->name)}},
      Line{},
  };
}

std::vector<console::Printed> message_of(const TivosAnswers&, const TivosDesign& d) {
  // An outcome without its own case would fall through to the empty list and pass for a designed
  // footing.
  switch (d.outcome) {
    case TivosOutcome::designed:
      break;
    // The width is first raised to at least 0.6 m, so a 70 cm wall fails when that minimum
    // governs.
    case TivosOutcome::wall_wider_than_footing:
      return {kWallWiderThanFooting};
    // Even piles about 5 cm apart, the last spacing tried, would still be 4 m long or more.
    case TivosOutcome::pile_too_long:
      return {kPileTooLong};
    case TivosOutcome::slab_bending_excessive:
      return {kSlabBendingExcessive};
    case TivosOutcome::beam_torsion_excessive:
      return {kBeamTorsionExcessive};
  }
  return {};
}

}  // namespace footings
