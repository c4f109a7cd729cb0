/*
 * Checks the console from its number and line conversions up to its screen and keyboard. The
 * conversions are plain functions, tried on tables of input and expected result. The other tests
 * use a fixture that joins a console to a test display: keys are queued on the display first, the
 * console takes them, and the outcome is read from the rows, the cursor and the list of scrolled
 * rows. Keys must be queued before a line is read, because running out of them ends the reading
 * with InputEnded.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "test_support.h"

using console::Ext;
using console::ItemKind;
using console::Marker;
using console::Real;
using testing_support::ConsoleFixture;

namespace {

// The first character is a blank or a minus, and no zero is written before the point. A Real shows
// its single precision: 23.7 is held as 23.700000762939453 and comes out in 16 digits as
// 23.70000076293945, while 1/10 worked out in Ext gives .1. A zero with a minus prints as plain 0.
TEST(NumberText, PrintsEveryFormOfTheNumberFormat) {
  struct Case {
    Ext value;
    const char* text;
  };
  const Case cases[] = {
      {Real(23.7), " 23.70000076293945"},
      {Real(0.1), " .1000000014901161"},
      {Real(0.05), " 5.000000074505806E-002"},
      {Real(0.7), " .699999988079071"},
      {Ext(0.5), " .5"},
      {-Ext(0.25), "-.25"},
      {Ext(1400), " 1400"},
      {Ext(-5), "-5"},
      {Ext(125) / 100, " 1.25"},
      {Ext(5) / 100, " 5E-002"},
      {Ext(10000000000000000LL), " 1E+016"},
      {Ext(0), " 0"},
      {-Ext(0), " 0"},
      {Ext(9999999999999999LL), " 9999999999999999"},
      {Ext(1) / 3, " .3333333333333333"},
      {Ext(2) / 3, " .6666666666666667"},
      {Ext(1) / 10, " .1"},
      {Ext(123456789) / 1000, " 123456.789"},
      {Ext(1) / 1000000, " 1E-006"},
      {Ext(3) * 1e20, " 3E+020"},
      {Ext(99999999999999995LL) / 10, " 10000000000000000"},  // D rounds up to 17 digits
      {Ext(999999999999999995LL) / Ext::of(1e19L), " 1E-001"},
      // Just below a power of ten, where the logarithm rounds up to it.
      {Ext(10000000000000000LL) - 0.01, " 10000000000000000"},
      {Ext::of(9.99999999999999945e256L), " 9.999999999999999E+256"},
      // The smallest extended values, scaled up by more than the largest power of ten.
      {Ext::of(1e-4930L), " 1E-4930"},
  };
  for (const auto& c : cases) {
    // The double serves only the failure message. The smallest value of the table is below a
    // double's range and would be shown as 0.
    EXPECT_EQ(console::number_text(c.value), c.text) << "value " << static_cast<double>(c.value.value());
  }
}

TEST(NumberValue, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    long double value;
  };
  // Reading stops at the first character that does not fit, so 12abc gives 12, but an exponent
  // without digits makes the whole number 0. Hexadecimal values are signed 16-bit numbers: &HFFFF
  // is -1 and &H10000 gives 0. Eighteen digits are read and nineteen give 0, as do 1e400 and
  // 1e-307.
  const Case cases[] = {
      {"  -.5", -0.5L},   {"1.5e2", 150},   {"3d1", 30},        {"1.5e", 0},
      {"", 0},            {"&h1F", 31},     {"&HFFFF", -1},     {"&B101", 5},
      {"&o17", 15},       {"&q17", 15},     {"&17", 15},        {"&", 0},
      {"&H10000", 0},     {"&x1", 0},       {"5E", 0},          {"5 E3", 5},
      {"12abc", 12},      {"1,5", 1},       {"+7", 7},          {"abc", 0},
      {"\t\n 42", 42},    {"1.2.3", 1.2L},  {"2.5E-1", 0.25L},  {"1e400", 0},
      {"1e-307", 0},      {"1e306", 1e306L}, {"1E+2", 100},     {".", 0},
      {"1234567890123456789", 0},  {"123456789012345678", 123456789012345678.0L},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::number_value(c.text), Ext::of(c.value)) << '"' << c.text << '"';
  }
}

TEST(SplitItems, TakesNumberAndTextItemsLeftToRight) {
  using K = std::vector<ItemKind>;
  const K two_numbers{ItemKind::number, ItemKind::number};
  struct NumberCase {
    const char* line;
    float first, second;
  };
  // An item the line does not reach is 0. Blanks around a comma do not make an empty item between
  // them, and an x is no separator: 25x40 gives 25 and 0.
  const NumberCase number_cases[] = {
      {"25,40", 25, 40}, {"25 40", 25, 40}, {"25 , 40", 25, 40}, {"25x40", 25, 0},
      {"25", 25, 0},     {"", 0, 0},        {"abc", 0, 0},       {",7", 0, 7},
  };
  for (const auto& c : number_cases) {
    const auto items = console::split_items(c.line, two_numbers);
    EXPECT_EQ(items[0].number.stored(), c.first) << c.line;
    EXPECT_EQ(items[1].number.stored(), c.second) << c.line;
  }
  struct TextCase {
    const char* line;
    const char* text;
  };
  // A text item loses its leading blanks but keeps its trailing ones, and only a comma outside
  // quotes ends it. A quote left open runs to the end of the line.
  const TextCase text_cases[] = {
      {"abc", "abc"},     {" abc ", "abc "}, {"a,b", "a"},      {"\"a,b\"", "a,b"},
      {"\"a,b", "a,b"},   {"", ""},          {"  ", ""},        {" 10", "10"},
      {"10 ", "10 "},     {"4,5", "4"},
  };
  for (const auto& c : text_cases) {
    EXPECT_EQ(console::split_items(c.line, K{ItemKind::text})[0].text, c.text) << c.line;
  }
  const auto quoted = console::split_items("\"x\" , y", K{ItemKind::text, ItemKind::text});
  EXPECT_EQ(quoted[0].text, "x");
  EXPECT_EQ(quoted[1].text, "y");
  // What follows a closing quote begins the next item, up to its comma.
  const auto run_on = console::split_items("\"x\"y,z", K{ItemKind::text, ItemKind::text});
  EXPECT_EQ(run_on[1].text, "y");
  const auto plain = console::split_items("a,bc", K{ItemKind::text, ItemKind::text});
  EXPECT_EQ(plain[1].text, "bc");
}

TEST(Console, FitRuleMovesShortTextsThatWouldNotFit) {
  ConsoleFixture f;
  f.console.locate(1, 78);
  f.console.print_number(7);
  EXPECT_EQ(f.console.screen().row, 2);  // " 7 " fills columns 78..80
  // Rows are read without their trailing blanks, so the blank in column 80 shows only through the
  // cursor having gone on to row 2.
  EXPECT_EQ(f.row(1), std::string(77, ' ') + " 7");

  // The number with its two blanks takes 4 columns and only 78 to 80 are left, so all of it moves
  // to row 4.
  f.console.locate(3, 78);
  f.console.print_number(10);
  EXPECT_EQ(f.row(4), " 10");

  f.console.locate(6, 60);
  f.console.print_text(std::string(30, 'a'));
  EXPECT_EQ(f.row(6), "");
  EXPECT_EQ(f.row(7), std::string(30, 'a'));

  // Longer than a whole row, this text would not fit on the next one either, so it starts where
  // the cursor is: 21 characters in columns 60 to 80, the other 69 on row 10.
  f.console.locate(9, 60);
  f.console.print_text(std::string(90, 'b'));
  EXPECT_EQ(f.row(9), std::string(59, ' ') + std::string(21, 'b'));
  EXPECT_EQ(f.row(10), std::string(69, 'b'));

  f.console.print_text("");
  EXPECT_EQ(f.console.screen().column, 70);
}

TEST(Console, Row24WrapWaitsAndScrollsTheTextArea) {
  ConsoleFixture f;
  // Twenty-three lines leave the cursor on row 24 with nothing scrolled yet.
  for (int r = 1; r <= 23; ++r) {
    f.console.print_text("row" + std::to_string(r));
    f.console.line_end();
  }
  const std::string full(80, 'x');
  f.console.print_text(full);  // row 24: the move waits
  EXPECT_EQ(f.console.screen().row, 24);
  EXPECT_TRUE(f.display.scrolled_rows.empty());
  f.console.line_end();  // only completes the move
  ASSERT_EQ(f.display.scrolled_rows, std::vector<std::string>{"row1"});
  EXPECT_EQ(f.row(23), full);
  EXPECT_EQ(f.row(24), "");
  EXPECT_EQ(f.console.screen().column, 1);
  f.console.print_text("y");
  EXPECT_EQ(f.row(24), "y");
  // Row 25 lies outside the area that scrolls and must stay empty.
  EXPECT_EQ(f.row(25), "");

  // On rows 1 to 23 an 80-character line followed by a line end leaves an empty row.
  ConsoleFixture g;
  g.console.print_text(full);
  g.console.line_end();
  EXPECT_EQ(g.console.screen().row, 3);
}

TEST(Console, NextZoneWritesBlanksOrEndsTheLine) {
  struct Case {
    int column;
    int row_after, column_after;
  };
  // Zones are 14 columns wide and begin at 1, 15, 29, 43 and 57. Column 56 still moves to 57; from
  // 57 on there is no further zone and the line ends.
  const Case cases[] = {{1, 1, 15}, {14, 1, 15}, {15, 1, 29}, {43, 1, 57}, {56, 1, 57}, {57, 2, 1}, {80, 2, 1}};
  for (const auto& c : cases) {
    ConsoleFixture f;
    f.console.locate(1, c.column);
    f.console.next_zone();
    EXPECT_EQ(f.console.screen().row, c.row_after) << "from column " << c.column;
    EXPECT_EQ(f.console.screen().column, c.column_after) << "from column " << c.column;
  }
}

TEST(LineEditor, EditsTheAnswerAsItIsTyped) {
  struct Case {
    std::vector<console::Key> keys;
    const char* answer;
    const char* row;
  };
  // A key is a character and a scan code, with character 0 for keys that have none. Left erases
  // like backspace, so 123 with two lefts leaves 1, while right changes nothing.
  const console::Key backspace{console::kBackspace, 0}, escape{console::kEscape, 0}, left{0, console::kScanLeft},
      right{0, 77}, enter{console::kEnter, 0};
  auto keys = [](std::string_view s) {
    std::vector<console::Key> k;
    for (char c : s) k.push_back({static_cast<std::uint8_t>(c), 0});
    return k;
  };
  auto join = [](std::vector<console::Key> a, const std::vector<console::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {{backspace, enter}, "", "?"},
      {join(keys("12"), {backspace, enter}), "1", "? 1"},
      {join(keys("123"), {left, left, enter}), "1", "? 1"},
      {join(keys("123"), {escape, enter}), "", "?"},
      {join(join(keys("12"), {escape}), join(keys("7"), {enter})), "7", "? 7"},
      {join(keys("4"), {right, enter}), "4", "? 4"},
  };
  for (const auto& c : cases) {
    ConsoleFixture f;
    for (auto k : c.keys) f.display.press(k);
    const auto items = f.console.input_line(Marker::shown, {ItemKind::text});
    EXPECT_EQ(items[0].text, c.answer);
    EXPECT_EQ(f.row(1), c.row);
    EXPECT_EQ(f.console.screen().row, 2);
  }
}

TEST(LineEditor, EscapeLeavesTheCursorWhereTheAnswerBegan) {
  ConsoleFixture f;
  f.console.print_text("prompt");
  f.display.type("123");
  f.display.press({console::kEscape, 0});
  // With no Enter queued the reading ends by exception, before a line end could move the cursor
  // away from the place being checked: column 7, just after the six letters of the prompt.
  EXPECT_THROW(f.console.input_line(Marker::none, {ItemKind::number}), console::InputEnded);
  EXPECT_EQ(f.console.screen().column, 7);
  EXPECT_EQ(f.row(1), "prompt");
}

// The letters fall in columns 79 and 80 of row 1 and column 1 of row 2. The second backspace has
// to go back over the row's edge to erase the b.
TEST(LineEditor, ErasingAcrossARowStepsBackToColumn80) {
  ConsoleFixture f;
  f.console.locate(1, 79);
  f.display.type("abc");
  f.display.press({console::kBackspace, 0});
  f.display.press({console::kBackspace, 0});
  f.display.type("\n");
  EXPECT_EQ(f.console.input_line(Marker::none, {ItemKind::text})[0].text, "a");
  EXPECT_EQ(f.row(1), std::string(78, ' ') + "a");
  EXPECT_EQ(f.row(2), "");
}

// F10 gives the answer up only where the line is read so: the line is
// dropped as it stands on the screen. Elsewhere it is ignored like any key
// without a character.
TEST(LineEditor, F10GivesTheAnswerUpOnlyWhereAsked) {
  const console::Key f10{0, console::kScanF10};
  ConsoleFixture ignoring;
  ignoring.display.type("12");
  ignoring.display.press(f10);
  ignoring.display.type("3\n");
  EXPECT_EQ(ignoring.console.input_line(Marker::shown, {ItemKind::text})[0].text, "123");

  ConsoleFixture giving_up;
  giving_up.console.print_text("carga");
  giving_up.display.type("12");
  giving_up.display.press(f10);
  EXPECT_THROW(giving_up.console.input_line(Marker::shown, {ItemKind::number}, console::OnF10::back_to_menu),
               console::BackToMenu);
  EXPECT_EQ(giving_up.text(), "carga? 12\n");
  // The cursor stays right after the 9 characters shown, as no line end is written when the answer
  // is given up.
  EXPECT_EQ(giving_up.console.screen().column, 10);
}

// The 255 characters kept fill three rows of 80 and 15 columns of row 4. Enter is still taken
// after the limit and moves the cursor to row 5.
TEST(LineEditor, DropsKeysBeyond255Characters) {
  ConsoleFixture f;
  f.display.type(std::string(300, '9') + "\n");
  const auto items = f.console.input_line(Marker::none, {ItemKind::text});
  EXPECT_EQ(items[0].text, std::string(255, '9'));
  EXPECT_EQ(f.row(4), std::string(15, '9'));
  EXPECT_EQ(f.row(5), "");
  EXPECT_EQ(f.console.screen().row, 5);
}

TEST(PollKey, GivesCharactersAndScanCodesWithoutWaiting) {
  ConsoleFixture f;
  EXPECT_EQ(f.console.poll_key(), "");
  f.display.type("a");
  f.display.press({0, 59});
  EXPECT_EQ(f.console.poll_key(), "a");
  // A key without a character comes as two characters, a zero and its scan code. The expected
  // string is built from a list, since a literal would be cut at its zero.
  EXPECT_EQ(f.console.poll_key(), std::string({'\0', char(59)}));
  EXPECT_EQ(f.console.poll_key(), "");
  EXPECT_EQ(f.text(), "");  // nothing echoed
}

}  // namespace
