#include "support/layout/SHUtilities.h"

std::string SHUtilities::convertIntToString(int n) {
    return std::to_string(n);
}
