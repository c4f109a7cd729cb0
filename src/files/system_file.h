// What replacing a file needs of the system, each platform's own: a new file
// made only where no file of its name stands, its bytes written out, and
// sent to the disk before it takes the place of the old one.
#pragma once

#include <cstddef>
#include <string>

namespace files::system_file {

// Makes the file and opens it for writing; fails (EEXIST) where any file,
// directory or link of that name stands, so nothing is written through
// another's name. Its bytes reach it as written (no line-end translation),
// and no program started meanwhile inherits it. The descriptor, or -1 with
// errno set.
int create_new(const std::string& path);

// Writes all the bytes: 0, or the error number.
int write_all(int descriptor, const char* bytes, std::size_t size);

// Sends what was written to the disk, so that a file renamed after it holds
// its bytes even where the system stops at once: 0, or the error number.
int sync(int descriptor);

// 0, or the error number.
int close(int descriptor);

}  // namespace files::system_file
