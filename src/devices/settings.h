// What the user's environment sets for the devices: read once, at the start,
// by the program entry, and passed to the device that uses it.
#pragma once

#include <functional>

namespace devices {

struct DeviceSettings {
  // FUNDACOES_GRAPHICS=braille, sixel or kitty: how a terminal shows the
  // sketch canvas; unset (or anything else), the terminal is asked whether
  // it shows images.
  enum class Graphics { ask_the_terminal, braille, sixel, kitty };
  Graphics graphics = Graphics::ask_the_terminal;
  // FUNDACOES_CONSOLE=classic or vt: how the Windows console is written,
  // through the classic console calls or as escape sequences; unset (or
  // anything else), as the console takes it.
  enum class ConsoleWriting { as_the_console_takes, classic, escape_sequences };
  ConsoleWriting console_writing = ConsoleWriting::as_the_console_takes;
};

// The settings of an environment, where `variable` gives the value of the
// variable it names, or nullptr where it is not set.
DeviceSettings device_settings(const std::function<const char*(const char* name)>& variable);

}  // namespace devices
