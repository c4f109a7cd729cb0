#include "program/batch.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/file_errors.h"
#include "program/batch_tables.h"
#include "program/field_dialogue.h"
#include "program/row_design.h"
#include "program/schedule.h"

namespace program {
namespace {

constexpr int kCannotStartStatus = 2;
constexpr int kWriteFailureStatus = 3;

// The second reading of the file: each row designed and written as it is
// read. The file is known to be sound. The reason the run failed, or empty.
std::string design_rows(std::FILE* in, const Survey& survey, const std::string& directory,
                        const std::optional<std::string>& sketches, const BatchDevices& io, const DesignPages* pages) {
  ScheduleRows rows(in, survey, io);
  const Header& header = rows.header();
  BatchTables tables(directory, header, survey.dialect, sketches, io);
  if (!tables.start()) return tables.failure();
  FieldTyping typing;
  CsvRow row;
  while (const Module* module = rows.next(row)) {
    const Fields fields = [&](std::string_view column) { return header.field(row, column); };
    FieldDialogue answers(fields, io, typing, survey.dialect.decimal_comma);
    const console::TypedText name = answers.text_of("nome");
    const RowDesign design = design_row(*module, answers, io, {sketches.has_value(), pages != nullptr});
    if (pages != nullptr) (*pages)(row_page(*module, fields, name, design, io, survey.dialect.decimal_comma));
    if (!tables.write(*module, row, name, design)) return tables.failure();
  }
  if (rows.read_error() != 0) {
    return "nao foi possivel ler o arquivo (" + files::reason_of(rows.read_error()) + ")";
  }
  return tables.finish() ? "" : tables.failure();
}

// Makes the directory where it does not exist; the reason it cannot be used,
// or empty.
std::string made_directory(const std::string& directory) {
  if (directory.empty()) return "o nome do diretorio esta vazio";
  std::error_code error;
  if (std::filesystem::exists(directory, error) && !std::filesystem::is_directory(directory, error)) {
    return "nao e um diretorio";
  }
  std::filesystem::create_directories(directory, error);
  if (error) return files::reason_of(error, directory);
  if (!std::filesystem::is_directory(directory, error)) return "nao e um diretorio";
  return {};
}

}  // namespace

int run_batch(const std::string& file, const std::string& directory, const std::optional<std::string>& sketches,
              const BatchDevices& io, const DesignPages* pages) {
  const std::string shown = file == "-" ? "entrada padrao" : file;
  std::string why;
  std::FILE* in = opened_input(file, why);
  if (in == nullptr) {
    std::fprintf(stderr, "fundacoes: nao foi possivel ler %s (%s)\n", shown.c_str(), why.c_str());
    return kCannotStartStatus;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closing(in, std::fclose);
  const Survey survey = survey_of(in);
  if (survey.read_error != 0) {
    const std::string why = files::reason_of(survey.read_error, file == "-" ? "" : file);
    std::fprintf(stderr, "fundacoes: nao foi possivel ler %s (%s)\n", shown.c_str(), why.c_str());
    return kCannotStartStatus;
  }
  if (survey.windows_1252) std::fprintf(stderr, "fundacoes: %s: arquivo lido como Windows-1252\n", shown.c_str());
  if (!survey.faults.empty()) {
    for (const CsvFault& fault : survey.faults) {
      const std::string message = survey.windows_1252 ? io.utf8_of_windows_1252(fault.message) : fault.message;
      std::fprintf(stderr, "fundacoes: %s:%d: %s\n", shown.c_str(), fault.line, message.c_str());
    }
    return kCannotStartStatus;
  }
  for (const std::optional<std::string>& where : {std::optional<std::string>(directory), sketches}) {
    if (!where) continue;
    const std::string failure = made_directory(*where);
    if (!failure.empty()) {
      std::fprintf(stderr, "fundacoes: o diretorio %s nao pode ser criado (%s)\n", where->c_str(), failure.c_str());
      return kCannotStartStatus;
    }
  }
  std::rewind(in);
  const std::string failure = design_rows(in, survey, directory, sketches, io, pages);
  if (!failure.empty()) {
    std::fprintf(stderr, "fundacoes: %s\n", failure.c_str());
    return kWriteFailureStatus;
  }
  return 0;
}

}  // namespace program
