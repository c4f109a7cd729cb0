// What the program needs of the system around its standard streams, one
// declaration for every system: how they are set up at the start, whether the
// user is at a terminal (or console), and the interactive device there.
#pragma once

#include <memory>

#include "console/screen.h"

namespace devices {

// A standard stream the program was started without is held open on the null
// device the wrong way round, so that using it fails as a closed stream does,
// and no file the program opens can take its place. Where the system
// translates line ends, the standard streams are put in binary mode: the log,
// the tables and the messages are the bytes the program writes.
void prepare_standard_streams();

// Whether standard input and standard output are both the user's terminal.
bool standard_streams_interactive();

// The interactive device on the standard streams: the terminal, or the
// Windows console. Throws `TerminalUnusable`.
std::unique_ptr<console::Display> open_interactive_device();

// Whether a read from `fd` would not block: bytes, its end or an error are
// waiting. With `wait`, returns only when one is, using no CPU meanwhile.
bool input_waiting(int fd, bool wait);

}  // namespace devices
