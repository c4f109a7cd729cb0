/*
 * Runs a batch in two passes over one input stream. run_batch first surveys the whole stream and
 * tells on standard error its encoding, the lines skipped, its faults and the columns not read; a
 * fault ends the run before a directory is made. It then makes the directories, rewinds the stream
 * and has design_rows read it again, turning each row into a design, a memo page where pages are
 * wanted, and table lines. The counts and the progress bar belong to run_batch and are fed by
 * design_rows; the bar is wiped before the outcome is told, as both share standard error.
 */
#include "program/batch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "files/file_errors.h"
#include "program/batch_tables.h"
#include "program/field_dialogue.h"
#include "program/row_design.h"
#include "program/schedule.h"
#include "module_services/dialogue.h"

namespace program {
namespace {

// Given only before design_rows starts, so the tables and sketches of an earlier run are still as
// they were.
constexpr int kCannotStartStatus = 2;
// Given for whatever reason design_rows returns, which covers a read error in the second pass as
// well as a failed write.
constexpr int kWriteFailureStatus = 3;

// How the rows of a run ended, which standard error tells once the tables
// are written, with the commonest reasons of the refused rows. A reason is
// counted without the text a field held ("P: nao e um numero"), so that a
// file of any length has few of them.
class RunCounts {
 public:
  // Each row adds to exactly one of designed_, refused_, messages_ and faults_, so these four sum
  // to rows_. failing_ is a part of designed_, not a fifth outcome. An estado that matches none of
  // the tests counts as a fault.
  void add(const RowDesign& design, const BatchDevices& io) {
    ++rows_;
    const std::string_view estado = design.estado;
    if (design.designed()) {
      ++designed_;
      if (console::any_failed(design.checks)) ++failing_;
    } else if (estado == "recusado") {
      ++refused_;
      count_reason(io.utf8_of(design.mensagem, {}));
    } else if (estado == "mensagem") {
      ++messages_;
    } else {
      ++faults_;
    }
  }

  void tell(const std::string& shown) const {
    std::string line = counted(rows_, "linha", "linhas") + ", " + counted(designed_, "dimensionada", "dimensionadas") +
                       " (" + std::to_string(failing_) + " com verificacao nao atendida), " + counted(refused_, "recusada", "recusadas") + ", " +
                       std::to_string(messages_) + " com mensagem";
    // Told only when there are some, so without this part the other outcomes already add up to the
    // rows.
    if (faults_ > 0) line += ", " + std::to_string(faults_) + " com erro";
    std::fprintf(stderr, "fundacoes: %s: %s\n", shown.c_str(), line.c_str());
    if (reasons_.empty()) return;
    std::vector<std::pair<std::string, long long>> commonest = reasons_;
    // A stable sort leaves equal counts in the order first met: counts of 2, 5 and 2 come out as
    // 5, then the earlier 2, then the later one.
    std::stable_sort(commonest.begin(), commonest.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    // The minimum matters when there are fewer than three reasons: a plain resize to 3 would add
    // empty ones to the line.
    commonest.resize(std::min<std::size_t>(commonest.size(), 3));
    std::string reasons;
    for (const auto& [reason, count] : commonest) {
      reasons += (reasons.empty() ? "" : "; ") + reason + " (" + std::to_string(count) + ")";
    }
    std::fprintf(stderr, "fundacoes: %s: recusas mais comuns: %s\n", shown.c_str(), reasons.c_str());
  }

 private:
  static std::string counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  }

  void count_reason(std::string reason) {
    const std::size_t typed = reason.find(services::kNotANumber);
    // Cuts the reason two characters before the end of the phrase, which drops everything after
    // it. Rows that differ only in what was typed there then share one entry.
    if (typed != std::string::npos) reason.resize(typed + std::strlen(services::kNotANumber) - 2);
    const auto found = std::find_if(reasons_.begin(), reasons_.end(), [&](const auto& r) { return r.first == reason; });
    if (found != reasons_.end()) {
      ++found->second;
    } else {
      // The search above is linear, which holds up only while the distinct reasons are few; a
      // reason that carried a row's own text would add an entry per row.
      reasons_.emplace_back(std::move(reason), 1);
    }
  }

  long long rows_ = 0, designed_ = 0, failing_ = 0, refused_ = 0, messages_ = 0, faults_ = 0;
  std::vector<std::pair<std::string, long long>> reasons_;  // in the order first met
};

// A bar of the rows written on standard error, where it is the user's
// terminal, once the run has lasted a second: redrawn as rows are written,
// at most ten times a second, and wiped before anything else is told. It
// keeps no thread and waits for nothing.
class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // A total of zero turns the bar off, which also keeps row_written from dividing by zero.
  ProgressBar(bool shown, long long total) : shown_(shown && total > 0), total_(total), start_(Clock::now()) {}

  void row_written(long long written) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    // The first drawing waits a second from construction, later ones 100 ms from the one before.
    // drawn_ is tested before drawn_at_, which holds no drawing's time until then.
    if (now - start_ < std::chrono::seconds(1) || (drawn_ && now - drawn_at_ < std::chrono::milliseconds(100))) return;
    drawn_at_ = now;
    drawn_ = true;
    constexpr long long kWidth = 40;
    // Whole-number division: 25 rows of 200 fill 25 * 40 / 200 = 5 of the 40 places and show 12%.
    // written must not pass total_, or the count of dots below would turn negative before its cast
    // to an unsigned size.
    const long long filled = written * kWidth / total_;
    // The carriage return draws over the previous bar. As written only grows, a new bar is never
    // shorter than the old one and leaves no stray characters.
    std::fprintf(stderr, "\r[%s%s] %3lld%% %lld/%lld linhas", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), written * 100 / total_, written,
                 total_);
  }

  void wipe() {
    // Nothing is sent unless a bar is on the screen, so a standard error that goes to a file gets
    // no blanks.
    if (!drawn_) return;
    // 79 blanks cover the bar while its two counts have at most 23 digits together, and stay
    // within an 80-column line.
    std::fprintf(stderr, "\r%79s\r", "");
    drawn_ = false;
  }

 private:
  bool shown_;
  long long total_;
  Clock::time_point start_, drawn_at_;
  bool drawn_ = false;
};

// The second reading of the file: each row designed and written as it is
// read. The file is known to be sound. The reason the run failed, or empty.
std::string design_rows(std::FILE* in, const Survey& survey, const std::string& directory,
                        const std::optional<std::string>& sketches, const BatchDevices& io, const DesignPages* pages,
                        RunCounts& counts, ProgressBar& progress) {
  ScheduleRows rows(in, survey, io);
  // The tables keep a reference to this header, so rows is declared before them and outlives them.
  const Header& header = rows.header();
  BatchTables tables(directory, header, survey.dialect, sketches, io);
  if (!tables.start()) return tables.failure();
  FieldTyping typing;
  CsvRow row;
  long long written = 0;
  while (const Module* module = rows.next(row)) {
    // Reads through references to row and header, so it gives the current row's fields only until
    // rows.next fills row again.
    const Fields fields = [&](std::string_view column) { return header.field(row, column); };
    FieldDialogue answers(fields, io, typing, survey.dialect.decimal_comma);
    // Read ahead of the design because the page and the tables need the name however the design
    // ends.
    const console::TypedText name = answers.text_of("nome");
    const RowDesign design = design_row(*module, answers, io, {sketches.has_value(), pages != nullptr});
    if (pages != nullptr) {
      // The page is handed over before the tables are written, so a row whose write fails has
      // already given its page.
      console::DesignPage page = row_page(*module, fields, name, design, io, survey.dialect.decimal_comma);
      page.number = row.line;
      (*pages)(page);
    }
    if (!tables.write(*module, row, name, design)) return tables.failure();
    // Counted only after its lines are written, so the totals never include a row the tables
    // refused.
    counts.add(design, io);
    progress.row_written(++written);
  }
  // rows.next returns null at a read error as at the end of the file; this tells them apart.
  // Returning here skips finish, so a partial set of tables is not put in place.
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
  // Tested ahead of the creation so that a file standing under this name gets its own reason
  // instead of the system's.
  if (std::filesystem::exists(directory, error) && !std::filesystem::is_directory(directory, error)) {
    return "nao e um diretorio";
  }
  // Makes missing parents too, and reports no error for a directory that is already there.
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
  // Closes the stream at every return below.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closing(in, std::fclose);
  const Survey survey = survey_of(in);
  if (survey.read_error != 0) {
    const std::string why = files::reason_of(survey.read_error, file == "-" ? "" : file);
    std::fprintf(stderr, "fundacoes: nao foi possivel ler %s (%s)\n", shown.c_str(), why.c_str());
    return kCannotStartStatus;
  }
  if (survey.windows_1252) std::fprintf(stderr, "fundacoes: %s: arquivo lido como Windows-1252\n", shown.c_str());
  if (survey.last_row_above > 0) {
    if (survey.first_row_above == survey.last_row_above) {
      std::fprintf(stderr, "fundacoes: %s:%d: linha acima do cabecalho ignorada\n", shown.c_str(), survey.first_row_above);
    } else {
      std::fprintf(stderr, "fundacoes: %s:%d-%d: linhas acima do cabecalho ignoradas\n", shown.c_str(),
                   survey.first_row_above, survey.last_row_above);
    }
  }
  if (!survey.faults.empty()) {
    // All the faults are listed before the run stops, so one run shows every line the survey found
    // at fault.
    for (const CsvFault& fault : survey.faults) {
      const std::string message = survey.windows_1252 ? io.utf8_of_windows_1252(fault.message) : fault.message;
      std::fprintf(stderr, "fundacoes: %s:%d: %s\n", shown.c_str(), fault.line, message.c_str());
    }
    return kCannotStartStatus;
  }
  for (const std::string& column : survey.unread_columns) {
    const std::string name = survey.windows_1252 ? io.utf8_of_windows_1252(column) : column;
    std::fprintf(stderr, "fundacoes: %s: coluna %s nao e lida por nenhum modulo\n", shown.c_str(), name.c_str());
  }
  // The sketch directory takes the same path as the tables' one and is passed over when not given.
  // If it fails, the first directory stays made.
  for (const std::optional<std::string>& where : {std::optional<std::string>(directory), sketches}) {
    if (!where) continue;
    const std::string failure = made_directory(*where);
    if (!failure.empty()) {
      std::fprintf(stderr, "fundacoes: o diretorio %s nao pode ser criado (%s)\n", where->c_str(), failure.c_str());
      return kCannotStartStatus;
    }
  }
  // The survey has read to the end; rewinding also clears the stream's end-of-file mark, without
  // which the second pass could find no rows.
  std::rewind(in);
  RunCounts counts;
  ProgressBar progress(io.errors_interactive(), survey.rows);
  const std::string failure = design_rows(in, survey, directory, sketches, io, pages, counts, progress);
  progress.wipe();
  if (!failure.empty()) {
    std::fprintf(stderr, "fundacoes: %s\n", failure.c_str());
    return kWriteFailureStatus;
  }
  counts.tell(shown);
  return 0;
}

}  // namespace program
