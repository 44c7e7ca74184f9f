#pragma once

#include <string>

#include "app/CommandLine.h"

namespace gravelurk {

// Puts the command line's folders and language where the engine and the game read them: the
// resource folder becomes the only search path, the data folder (created if need be) the
// writable path, the server address the game server client's base address; the language code
// and the profile go to the desktop's platform back end, which the bridge answers from from then
// on. False with a message for the player when the data folder cannot be made or written to. A
// profile that cannot be read is not refused here: the back end logs why and its social
// services answer as failed.
bool applyStartupSettings(const CommandLine& options, const std::string& defaultResources,
                          std::string& error);

}  // namespace gravelurk
