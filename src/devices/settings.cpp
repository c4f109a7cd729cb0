/*
 * Turns two named variables, read through the caller's lookup function, into device settings; a
 * value that matches no known word exactly, case included, leaves its setting at the default.
 */
#include "devices/settings.h"

#include <string_view>

namespace devices {

DeviceSettings device_settings(const std::function<const char*(const char* name)>& variable) {
  const auto value_of = [&](const char* name) -> std::string_view {
    const char* value = variable(name);
    // Building a string_view from a null pointer is undefined, so null is caught first.
    return value == nullptr ? "" : value;
  };
  DeviceSettings settings;
  const std::string_view graphics = value_of("FUNDACOES_GRAPHICS");
  if (graphics == "braille") settings.graphics = DeviceSettings::Graphics::braille;
  if (graphics == "sixel") settings.graphics = DeviceSettings::Graphics::sixel;
  if (graphics == "kitty") settings.graphics = DeviceSettings::Graphics::kitty;
  // Views don't own their text: graphics is fully compared before this lookup, so a reused buffer
  // does no harm.
  const std::string_view console = value_of("FUNDACOES_CONSOLE");
  if (console == "classic") settings.console_writing = DeviceSettings::ConsoleWriting::classic;
  if (console == "vt") settings.console_writing = DeviceSettings::ConsoleWriting::escape_sequences;
  return settings;
}

}  // namespace devices
