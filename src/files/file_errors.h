// Why a file (or a standard stream) could not be read, written or made, in
// the user's words: the reasons met most named in Portuguese, any other as an
// error of the system with its number, alike on every system.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace files {

// The reason of an error. Where the file's path is given, an access refused
// to a path that is a folder (the way some systems refuse to open one) is
// said to be that.
std::string reason_of(std::error_code error, const std::filesystem::path& path = {});
// The same for an errno value.
std::string reason_of(int error_number, const std::filesystem::path& path = {});

}  // namespace files
