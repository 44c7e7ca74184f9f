#pragma once

#include <string>
#include <string_view>

// Which addresses the desktop hands to its opener: web pages and mail only, so that a server's
// answer or a profile can never make the game open a local file, run a script or pass an
// option to the opener.
class DDDesktopAddress {
public:
    enum class Kind { Refused, Web, Mail };

    // Web for "http://HOST..." and "https://HOST..." (scheme in any case), Mail for
    // "mailto:SOMETHING"; Refused for every other scheme, for an address with spaces or control
    // characters, and for anything else. reason says why an address is refused.
    static Kind classify(std::string_view address, std::string& reason);
};
