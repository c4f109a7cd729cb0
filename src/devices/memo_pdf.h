// The calculation memo as a PDF file, drawn through cairo: each design's page
// (console/design_page.h) laid out on its A4 sheets (memo_layout.h), its
// texts selectable in the embedded monospaced font, its sketch an image of
// whole canvas pixels black on white; each sheet numbered at its foot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/design_page.h"
#include "devices/memo_layout.h"

namespace devices {

// The memo cannot be written, or the font it needs is missing: the caller
// stops, with the message on standard error.
struct MemoFailure {
  std::string message;
};

class Memo {
 public:
  enum class Writing {
    // The file is a complete memo from the start on: the pages are kept and
    // each new page rewrites the whole file under a temporary name beside it,
    // then renames it into place, so a run cut short at any moment (Ctrl-C,
    // a kill, the program's end after a message) leaves the pages before
    // (and, when cut within a rewrite, its temporary file). A page costs
    // some milliseconds for each page before it: for the designs of an
    // interactive run.
    after_every_page,
    // Each page is written out as it is added, into the temporary file, which
    // `finish` completes and renames: memory stays flat however many pages.
    // A run cut short leaves the file as it was before. For batches.
    streaming,
  };

  // The reason a memo cannot be written to `path` (its folder missing or not
  // writable, a folder by that name, the monospaced font not installed), or
  // empty. Nothing is left behind.
  static std::string check_file(const std::string& path);

  // Throws MemoFailure. In after_every_page writing the file is written at
  // once, as a memo that says no design is complete yet. `heading` heads
  // every sheet. A streaming memo is a batch's, whose summary gives its totals.
  Memo(std::string path, Writing writing, MemoHeading heading);
  // A streaming memo never finished is given up: the temporary file goes and
  // the file keeps what it held.
  ~Memo();
  Memo(const Memo&) = delete;
  Memo& operator=(const Memo&) = delete;

  // Throws MemoFailure. A streaming memo that failed once stays failed.
  void add_page(const console::DesignPage& page);
  // Streaming: writes the end of the file and renames it into place (a memo
  // of no design says so on its one page); once done, the memo takes no more
  // pages. After every page the file is complete already. Throws MemoFailure.
  void finish();

  // The pages added so far.
  int page_count() const { return page_count_; }

 private:
  class Output;
  // Runs a step of the streaming output; a failure ends the output.
  template <typename Step, typename... Arguments>
  void streaming(Step step, const Arguments&... arguments);

  std::string path_;
  Writing writing_;
  MemoHeading heading_;
  std::vector<console::DesignPage> kept_pages_;  // after_every_page
  std::unique_ptr<Output> streaming_output_;
  std::string failure_;  // why the streaming output ended, or that it is finished
  int page_count_ = 0;
  bool finished_ = false;
};

// The monospaced font as the memo's sheets are laid out and drawn in, as
// measured where check_file found it usable.
const MemoFont& memo_font();

}  // namespace devices
