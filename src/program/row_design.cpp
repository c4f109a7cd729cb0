/*
 * Turns one row's answers into a RowDesign by running the module's own dialogue on them, and turns
 * that result into a page. design_row decides whether a sketch console is needed and design_on
 * runs the design, catching a refusal or an arithmetic fault so that either becomes a state of the
 * row. quantity_columns runs the same dialogue on the module's example and names the quantities in
 * the order design_on lists their values, the report's before the bars'. row_page comes last and
 * needs a design made with keep.page, since it copies the screens kept there.
 */
#include "program/row_design.h"

#include <optional>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/report.h"
#include "numeric/blanks.h"
#include "program/csv_file.h"
#include "program/design_pages.h"
#include "program/menu.h"
#include "program/questions.h"

namespace program {
namespace {

constexpr char kDesigned[] = "ok";

// A message as its module prints it, without its trailing blanks.
std::string message_text(const std::vector<console::Printed>& message) {
  std::string text = console::text_of(message);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// With a sketch console, a designed element's sketch is drawn on it.
RowDesign design_on(const Module& module, FieldDialogue& answers, const BatchDevices& io, console::Console* sketch,
                    Keep keep) {
  try {
    Element element = module.design->element(answers, sketch);
    if (!element.designed) return {"mensagem", message_text(element.message), {}, {}};
    std::vector<std::string> values = console::values_of(element.report);
    for (std::string& value : console::values_of(element.bars)) values.push_back(std::move(value));
    // design_row passes a console whenever either flag of keep is set, so sketch is not null here
    // or in the page branch below.
    RowDesign design{kDesigned, "", std::move(values), keep.sketch_file ? io.sketch_png(sketch->screen()) : "",
                     std::move(element.checks)};
    // The console lives only as long as design_row's call, so its screen is copied into the
    // design.
    if (keep.page) {
      design.report = std::make_unique<console::Screen>(report_screen(element.report));
      design.sketch = std::make_unique<console::Screen>(sketch->screen());
    }
    return design;
  } catch (const Refused& refused) {
    return {"recusado", refused.message(), {}, {}};
  } catch (const num::ArithmeticFault& fault) {
    return {"erro", console::text_of(fault_line(fault.code, module.code)), {}, {}};
  }
}

// Whether a question's k-th column is a number: the materials' are fck and
// aco, then the type letter.
bool is_number(const Question& question, std::size_t k) {
  switch (question.kind) {
    case Question::Kind::number:
    case Question::Kind::two_numbers:
      return true;
    case Question::Kind::materials:
      // With the columns fck, aco and tipo, k = 1 gives 2 < 3, a number, and k = 2 gives 3 < 3,
      // text.
      return k + 1 < question.columns.size();
    case Question::Kind::text:
    case Question::Kind::choice:
      break;
  }
  return false;
}

std::string column_name(const console::Quantity& q) { return q.unit.empty() ? q.name : q.name + " [" + q.unit + "]"; }

}  // namespace

// Compares the characters, not the pointers, as estado is a plain const char*.
bool RowDesign::designed() const { return estado == std::string_view(kDesigned); }

RowDesign design_row(const Module& module, FieldDialogue& answers, const BatchDevices& io, Keep keep) {
  if (module.design == nullptr) return {"mensagem", module.message == nullptr ? "" : std::string(blanks::trimmed(module.message, blanks::kField)), {}, {}};
  if (!keep.sketch_file && !keep.page) return design_on(module, answers, io, nullptr, keep);
  // The console draws on this display, so the display is declared first and destroyed last.
  OffScreen display;
  console::Console sketch(display);
  return design_on(module, answers, io, &sketch, keep);
}

std::vector<std::string> quantity_columns(const Module& module, const BatchDevices& io) {
  const auto example = module.design->example;
  FieldTyping typing;
  FieldDialogue answers(
      [example](std::string_view column) -> std::optional<std::string> {
        for (const services::Answer& answer : example) {
          if (column == answer.column) return std::string(answer.text);
        }
        return std::nullopt;
      },
      io, typing, false);
  // A refusal or a fault thrown here is not caught, unlike in design_on, and reaches the caller;
  // module.design must not be null either.
  const Element element = module.design->element(answers, nullptr);
  std::vector<std::string> names;
  for (const console::Report* report : {&element.report, &element.bars}) {
    for (const console::Quantity& q : console::quantities_of(*report)) names.push_back(column_name(q));
  }
  return names;
}

console::DesignPage row_page(const Module& module, const Fields& fields, const console::TypedText& element,
                             const RowDesign& design, const BatchDevices& io, bool decimal_comma) {
  std::vector<std::pair<std::string, console::TypedText>> answers;
  if (module.design != nullptr) {
    for (const Question& question : questions_of(module)) {
      for (std::size_t k = 0; k < question.columns.size(); ++k) {
        const std::string& column = question.columns[k];
        // A column for which the row gives no field is left off the page rather than shown empty.
        if (std::optional<std::string> field = fields(column)) {
          answers.emplace_back(column, io.keys_typed_by(as_typed(std::move(*field), is_number(question, k), decimal_comma)));
        }
      }
    }
  }
  console::DesignPage page = page_of(module, element, std::move(answers));
  if (design.designed()) {
    page.report = *design.report;
    page.sketch = *design.sketch;
    page.checks = page_checks(design.checks);
    set_governing_check(page, design.checks);
  } else {
    page.estado = design.estado;
    page.mensagem = design.mensagem;
  }
  return page;
}

}  // namespace program
