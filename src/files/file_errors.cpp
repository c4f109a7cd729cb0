/*
 * Turns a system error into a short Portuguese reason by comparing it with a table of portable
 * conditions in order, the first match winning, and falls back to the bare number; errno values
 * are wrapped and take the same way.
 */
#include "files/file_errors.h"

#include <utility>

namespace files {
namespace {

constexpr std::pair<std::errc, const char*> kReasons[] = {
    {std::errc::no_such_file_or_directory, "arquivo nao encontrado"},
    {std::errc::permission_denied, "permissao negada"},
    {std::errc::operation_not_permitted, "permissao negada"},
    {std::errc::is_a_directory, "e uma pasta"},
    {std::errc::no_space_on_device, "disco cheio"},
    {std::errc::file_too_large, "arquivo grande demais"},
    {std::errc::read_only_file_system, "disco somente para leitura"},
    {std::errc::not_a_directory, "parte do caminho nao e uma pasta"},
    {std::errc::filename_too_long, "nome grande demais"},
    {std::errc::io_error, "erro de leitura ou gravacao no disco"},
    {std::errc::bad_file_descriptor, "descritor de arquivo invalido"},
};

}  // namespace

std::string reason_of(std::error_code error, const std::filesystem::path& path) {
  if (!path.empty() && error == std::errc::permission_denied) {
    std::error_code ignored;
    // The error_code overload does not throw: a path that cannot be examined counts as no folder,
    // and the reason stays "permissao negada".
    if (std::filesystem::is_directory(path, ignored)) error = std::make_error_code(std::errc::is_a_directory);
  }
  for (const auto& [condition, reason] : kReasons) {
    // Comparing with std::errc goes through the error's category, so a Windows system code matches
    // as an errno value does.
    if (error == condition) return reason;
  }
  return "erro do sistema " + std::to_string(error.value());
}

std::string reason_of(int error_number, const std::filesystem::path& path) {
  return reason_of(std::error_code(error_number, std::generic_category()), path);
}

}  // namespace files
