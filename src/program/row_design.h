// A row of the batch through its module's own pieces: the answers read from
// its fields as its dialogue reads them, the design, its checks, and the
// quantities of its report as the screen prints them. Nothing is drawn but
// the sketch where a sketch file or a page of the memo asks for it, and
// nothing is asked. A refusal, a module's message and the fault stop end the
// row, never the batch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/design_page.h"
#include "console/screen.h"
#include "console/checks.h"
#include "program/batch_devices.h"
#include "program/field_dialogue.h"
#include "program/modules.h"

namespace program {

struct RowDesign {
  const char* estado;    // "ok", "mensagem", "recusado" or "erro"
  std::string mensagem;  // console characters
  // The values of the report's quantities, then the bar choices of the
  // sketch, as printed (console characters).
  std::vector<std::string> values;
  std::string sketch_png;  // when asked for
  console::Checks checks = {};
  // For the memo's page, where one is asked for: the report as its screen
  // prints it and the sketch screen. Held apart: a screen is large, and a
  // row made, moved and dropped for every line of the file keeps none.
  std::unique_ptr<console::Screen> report = {}, sketch = {};

  bool designed() const;
};

// What a row's design is asked to keep besides its values.
struct Keep {
  bool sketch_file = false;  // --sketches
  bool page = false;         // --memorial
};

// The row's design, or how it ended: for a module that designs nothing, its
// advice as the message.
RowDesign design_row(const Module& module, FieldDialogue& answers, const BatchDevices& io, Keep keep);

// The columns of a module's quantities, named as those of its example
// element: the report's, then the bar choices of its sketch.
std::vector<std::string> quantity_columns(const Module& module, const BatchDevices& io);

// The row's page of the memo: its answers as the row gives them (the
// columns its module's dialogue asks for, as typed at their prompts: a
// number's decimal comma its point in a file of decimal commas), and its
// design (kept for the page) or how it ended.
console::DesignPage row_page(const Module& module, const Fields& fields, const console::TypedText& element,
                             const RowDesign& design, const BatchDevices& io, bool decimal_comma);

}  // namespace program
