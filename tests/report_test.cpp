// A report as data: printed as print_line prints its pieces, and read as
// quantities with the names, units and values the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/report.h"
#include "test_support.h"

using console::Ext;
using console::joined;
using console::label;
using console::Line;
using console::Quantity;
using console::Report;
using console::Role;
using console::unit;
using console::value;
using testing_support::ConsoleFixture;

namespace {

// Flattens each quantity into one string, so a mismatch shows readable text instead of a struct.
// An empty unit stays visible as two blanks between the bars, as in "aco CA |  | 50".
std::vector<std::string> texts_of(const std::vector<Quantity>& quantities) {
  std::vector<std::string> out;
  for (const Quantity& q : quantities) out.push_back(q.name + " | " + q.unit + " | " + q.value);
  return out;
}

TEST(ReportQuantities, EachLineGivesTheQuantitiesItsRolesName) {
  struct Case {
    const char* what;
    Report report;
    std::vector<std::string> quantities;  // name | unit | value
  };
  const Case cases[] = {
      {"label, number and unit; the leader dots and blanks are no part of the name",
       {Line{{label("carga............................"), Ext(50), unit(" t")}}},
       {"carga | t | 50"}},
      {"a value of several pieces keeps its inner blanks as printed",
       {Line{{label("estribos.........................."), value("1/2"), value(" c/ "), value(" 15"), unit(" cm")}}},
       {"estribos | cm | 1/2 c/  15"}},
      {"dots inside a label read as one blank, a trailing '=' goes",
       {Line{{label("estribos..(vert.de 2 tramos)....."), value("3/16")}},
        Line{{label("reacao r1=r2=r3=r4=.............."), Ext(12), unit(" (t)")}}},
       {"estribos (vert.de 2 tramos) |  | 3/16", "reacao r1=r2=r3=r4 | t | 12"}},
      {"one text of several parts: a unit, then the next quantity's label",
       {Line{{label("fck="), Ext(150), joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA "}}), Ext(50),
              console::named_value("tipo", "a")}}},
       {"fck | kg/cm2 | 150", "aco CA |  | 50", "tipo |  | a"}},
      {"a fixed note is only printed",
       {Line{{label("puncao no bloco.................."), Ext(11),
              joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}})}}},
       {"puncao no bloco | kg/cm2 | 11"}},
      {"a common unit goes to every quantity of its line without one",
       {Line{{label("a="), value(" 20"), label(" b="), value(" 40"), console::common_unit(" cm")}},
        Line{{label("ciz="), Ext(3), joined({{Role::label, " < ", "ciz limite"}}), Ext(6),
              console::common_unit(" kg/cm2")}}},
       {"a | cm | 20", "b | cm | 40", "ciz | kg/cm2 | 3", "ciz limite | kg/cm2 | 6"}},
      {"texts give no quantity; a label in parentheses loses them",
       {Line{{"bloco............................ ", "B1"}},
        Line{{joined({{Role::label, "cota da fundacao "}, {Role::unit, "(cm)"}, {Role::text, "  CF = "}}), -Ext(100),
              label(" (solo predominante) "), value("argiloso")}}},
       {"cota da fundacao | cm | -100", "solo predominante |  | argiloso"}},
      {"a zone is one quantity; a name met twice is qualified by its group's first name",
       {console::ZonedGroup{{"ciz.lag", "adm."}, {"kg/cm2 ", "kg/cm2"}, {Ext(125) / 100, "  6   "}}, Line{},
        console::ZonedGroup{{"comp.broc(L)", "adm."}, {"    (m)     ", "kg/cm2"}, {Ext(2), Ext(16)}}},
       {"ciz.lag | kg/cm2 | 1.25", "adm. (ciz.lag) | kg/cm2 | 6", "comp.broc(L) | m | 2",
        "adm. (comp.broc(L)) | kg/cm2 | 16"}},
      {"a name met twice in a row is qualified both times",
       {Line{{label("ciz="), Ext(3), label(" adm="), Ext(6)}}, Line{{label("adm="), Ext(7)}}},
       {"ciz |  | 3", "adm (ciz) |  | 6", "adm (adm) |  | 7"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts_of(console::quantities_of(c.report)), c.quantities) << c.what;
  }
}

TEST(ReportPrinting, ALineIsItsPiecesAndALineEndAtItsPlace) {
  ConsoleFixture f;
  // The middle line jumps to row 3, and the plain line after it must continue on row 4 from the
  // first column.
  console::print(f.console, Report{Line{{"first"}}, console::line_at(3, 45, {label("carga     "), Ext(20), unit(" t/m")}),
                        Line{{"then", Ext(-2)}}});
  EXPECT_EQ(f.row(1), "first");
  // Columns count from 1, so column 45 leaves 44 blanks. The number 20 brings a blank in its sign
  // place and one after it, which add to the blanks of the label and the unit.
  EXPECT_EQ(f.row(3), std::string(44, ' ') + "carga      20  t/m");
  // A minus takes the sign place, so no blank parts it from the text before.
  EXPECT_EQ(f.row(4), "then-2");
}

TEST(ReportPrinting, AZonedGroupIsThreeLinesInThePrintZones) {
  ConsoleFixture f;
  console::print(f.console, Report{console::ZonedGroup{{"base(b)", "alt.vig(H)"}, {" cm", "cm"}, {Ext(60), Ext(45)}}});
  EXPECT_EQ(f.row(1), "base(b)       alt.vig(H)");
  EXPECT_EQ(f.row(2), " cm           cm");
  // The second zone starts at column 15. Its first cell is the sign blank of 45, so the digits
  // stand one column right of the texts above.
  EXPECT_EQ(f.row(3), " 60            45");
}

// A text of several parts meets the fit rule whole, as one text would: it
// moves to the next line where its parts printed one by one would not.
TEST(ReportPrinting, ATextOfSeveralPartsIsFittedWhole) {
  ConsoleFixture whole;
  // From column 70 an 80-column row has 11 cells left, and the joined text needs 7 + 9 = 16, so
  // all of it moves down.
  console::print(whole.console, console::line_at(1, 70, {joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA"}})}));
  EXPECT_EQ(whole.row(1), "");
  EXPECT_EQ(whole.row(2), " kg/cm2   aco CA");

  ConsoleFixture parts;
  console::print(parts.console, console::line_at(1, 70, {unit(" kg/cm2"), label("   aco CA")}));
  // Printed alone, the unit's 7 cells fill columns 70 to 76 and stay on row 1; the label's 9 no
  // longer fit in the 4 left.
  EXPECT_EQ(parts.row(1), std::string(69, ' ') + " kg/cm2");
}

}  // namespace

// Row r of the screen with a '^' under every cell marked as the value of a
// failing check, without trailing blanks.
std::string marks(const console::Screen& screen, int r) {
  std::string out;
  for (int c = 0; c < console::kColumns; ++c) out += screen.failing[r - 1][c] ? '^' : ' ';
  return out.substr(0, out.find_last_not_of(' ') + 1);
}

// The values of the failing quantities are marked, from their first to their
// last character, and nothing else; the characters are those of the report
// printed without marks, and the names of the quantities marked are noted.
TEST(ReportPrinting, TheValuesOfFailingQuantitiesAreMarked) {
  const Report report = {
      Line{{label("tensao tracao no bloco..........."), Ext(17),
            joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}})}},
      Line{{label("puncao no bloco.................."), Ext(11),
            joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}})}},
      Line{{label("a="), value(" 20"), label(" b="), value(" 40"), console::common_unit(" cm")}},
      Line{{label("estribos.........................."), value("1/2"), value(" c/ "), value(" 15"), unit(" cm")}},
      Line{{joined({{Role::label, "estribos..(hor).... "}, {Role::value, "5/16 c/ 20"}, {Role::unit, " cm"}})}},
      console::ZonedGroup{{"ciz.lag", "adm."}, {"kg/cm2", "kg/cm2"}, {Ext(-125) / 100, "  6   "}},
      console::ZonedGroup{{"tor.vig", "adm."}, {"kg/cm2", "kg/cm2"}, {Ext(25), Ext(19)}},
      // The next label in the value's piece, the next value a piece of its own.
      Line{{joined({{Role::label, "p="}, {Role::value, " 1"}, {Role::label, " r="}}), value("2")}},
  };
  const std::vector<std::string> failing = {"tensao tracao no bloco", "b", "estribos", "estribos (hor)", "ciz.lag",
                                            "adm. (tor.vig)",         "p", "r",        "no such quantity"};
  ConsoleFixture plain, marked;
  console::print(plain.console, report);
  console::print(marked.console, report, failing);
  EXPECT_EQ(marked.text(), plain.text());
  const std::vector<std::string> expected = {
      "                                  ^^",
      "",
      "         ^^",
      "                                  ^^^^^^^^^^",  // a value of several pieces marked whole
      "                    ^^^^^^^^^^",
      "",
      "",
      "^^^^^",
      "",
      "",
      "               ^^",
      "   ^   ^",
  };
  for (int r = 1; r <= static_cast<int>(expected.size()); ++r) {
    EXPECT_EQ(marks(marked.console.screen(), r), expected[r - 1]) << "row " << r << ": " << marked.row(r);
  }
  EXPECT_EQ(marked.console.screen().failed_checks,
            (std::vector<std::string>{"tensao tracao no bloco", "b", "estribos", "estribos (hor)", "ciz.lag",
                                      "adm. (tor.vig)", "p", "r"}));
  for (int r = 1; r <= console::kRows; ++r) EXPECT_EQ(marks(plain.console.screen(), r), "") << "row " << r;
}

// The marks go with their characters: up when the text area scrolls, and
// away when the screen is cleared or a character is written over them.
TEST(ReportPrinting, MarksScrollWithTheirCellsAndGoWithTheScreen) {
  ConsoleFixture f;
  console::print(f.console, Report{console::line_at(24, 1, {label("ciz="), Ext(7)})}, {"ciz"});
  EXPECT_EQ(marks(f.console.screen(), 23), "     ^");  // the line end scrolled the row up
  f.console.locate(23, 1);
  f.console.print_text("xxxxxx");
  EXPECT_EQ(marks(f.console.screen(), 23), "");
  console::print(f.console, Report{console::line_at(10, 1, {label("ciz="), Ext(7)})}, {"ciz"});
  EXPECT_EQ(marks(f.console.screen(), 10), "     ^");
  f.console.clear_screen();
  EXPECT_EQ(marks(f.console.screen(), 10), "");
  EXPECT_TRUE(f.console.screen().failed_checks.empty());
}
