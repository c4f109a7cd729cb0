// What the devices need of the system they run on, one declaration for
// every platform: each platform's folder (posix/, windows/) defines all of
// it. The standard streams, the interactive device on them, and the files
// the devices write.
#pragma once

#include <memory>
#include <string>

#include "console/screen.h"
#include "devices/settings.h"

namespace devices {

// A standard stream the program was started without is held open on the null
// device the wrong way round, so that using it fails as a closed stream does,
// and no file the program opens can take its place. Where the system
// translates line ends, the standard streams are put in binary mode: the log,
// the tables and the messages are the bytes the program writes. A reader
// that has gone makes a write fail, as any other refused write, instead of
// ending the program.
void prepare_standard_streams();

// Whether standard input and standard output are both the user's terminal.
bool standard_streams_interactive();

// Whether standard error is the user's terminal.
bool standard_error_interactive();

// The interactive device on the standard streams, as the settings ask: the
// terminal, or the Windows console. Throws `TerminalUnusable`.
std::unique_ptr<console::Display> open_interactive_device(const DeviceSettings& settings);

// Whether a read from `fd` would not block: bytes, its end or an error are
// waiting. With `wait`, returns only when one is, using no CPU meanwhile.
bool input_waiting(int fd, bool wait);

// The error number of a write that failed, as the system means it: errno,
// or what the system reports in its stead (a pipe whose reader has gone is
// EPIPE everywhere).
int write_failure();

// Makes a directory; 0, or -1 with errno set.
int make_directory(const std::string& path);

// The path of the file `name` in `directory`, with the system's separator.
std::string path_in(const std::string& directory, const std::string& name);

}  // namespace devices
