#pragma once

#include <string>

namespace gameserver {

// Session ids: 128 bits from the system's random source, as 32 hexadecimal digits. The database
// keeps only their SHA-256 digest, so a copy of it logs nobody in.
class SessionTokens {
public:
    // Empty when the random source fails (the login is then refused, never given a weak id).
    static std::string newSessionId();
    static std::string digest(const std::string& sessionId);
};

}  // namespace gameserver
