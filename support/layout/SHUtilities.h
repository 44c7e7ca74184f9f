#pragma once

#include <string>

// Small game-side helpers.
class SHUtilities {
public:
    // The decimal text of n, as printf "%d" writes it.
    static std::string convertIntToString(int n);
};
