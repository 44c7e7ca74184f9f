#pragma once

#include <string>

#include "app/CommandLine.h"

namespace gravelurk {

// Puts the command line's folders and language where the engine and the game read them: the
// resource folder becomes the only search path, the data folder (created if need be) the
// writable path, the language code the override of the device language, the server address the
// game server client's base address. False with a message
// for the player when the data folder cannot be made or written to.
bool applyStartupSettings(const CommandLine& options, const std::string& defaultResources,
                          std::string& error);

}  // namespace gravelurk
