// A design as one page shows it whole: what the calculation memo prints for
// a design of a menu run or for a row of a batch. It holds the screens as
// the console left them and texts in console characters (code page 437), as
// the screens do, the element's name and the answers with the characters
// typed for them (whole where the screen shows a letter without its accent);
// a device shows them as it shows a screen.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace console {

// A check as a page lists it, one row of its table: its texts as the report
// prints them, with their units, and the warning a table writes for it
// where it fails. A row of a label alone states a finding ("nenhum valor
// calculado negativo").
struct PageCheck {
  std::string label;        // "tensao tracao no bloco"
  std::string value;        // "17 kg/cm2"
  std::string comparison;   // what the value must be to the reference: "\xF3" (at most), "<", "\xF2", ">"
  std::string reference;    // "15 kg/cm2"
  std::string utilisation;  // "113%"; empty where there is none
  std::string warning;      // where it fails: "tensao tracao no bloco: 17 excede 15"
  bool failed = false;
};

struct DesignPage {
  std::string code, title;                                   // "KEP2", "bloco s/2 estacas"
  TypedText element;                                               // the element's name
  std::vector<std::pair<std::string, TypedText>> answers;  // column, answer as given
  std::optional<Screen> report;  // a text screen, as the report prints on a cleared one
  std::optional<Screen> sketch;  // the canvas as it stands at its wait
  std::vector<PageCheck> checks;
  // How an element that was not designed ended (a message, a refusal, an
  // error).
  std::string estado, mensagem;
  // The batch's line, or the design's number in a run from the menu.
  int number = 0;
  // The check with the largest utilisation, and that utilisation in per cent
  // ("87%"); empty where no check has one.
  std::string governing_check, governing_utilisation;
};

}  // namespace console
