#pragma once

#include <string>

// Fills the one "%s", "%u" or "%d" of a translated sentence with a value. Translations and
// nicknames come from files and servers, so neither is ever used as a printf format: a stray
// "%" in either shows as itself.
namespace KZTextFill {

std::string fillIn(const std::string& pattern, const std::string& value);

}  // namespace KZTextFill
