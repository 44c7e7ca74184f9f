#pragma once

#include <cstdint>

#include "gameserver/protocol/FormFields.h"

namespace gameserver {

// One request as a handler sees it: its decoded fields and, past the session check, its player.
struct RequestContext {
    const FormFields& form;
    std::uint32_t uid;
    std::int64_t now;
};

}  // namespace gameserver
