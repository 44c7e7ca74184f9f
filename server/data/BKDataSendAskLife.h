#pragma once

#include <string>

#include "server/data/BKDataSend.h"

// A lives request about some friends. ids is a bracketed list as text: Facebook user ids as the
// platform reports a request's recipients ("[1,2]"), or game user ids as the JSON writer puts
// them ("[12,34]" and a line feed).
class BKDataSendAskLife : public BKDataSend {
public:
    std::string ids;
};
