/*
 * Checks which addresses the desktop classifies as web or mail and which it refuses, using one
 * table of addresses and expected kinds.
 */
#include "bridge/desktop/DDDesktopAddress.h"

#include <gtest/gtest.h>

namespace {

using Kind = DDDesktopAddress::Kind;

TEST(DDDesktopAddress, OnlyWebAndMailAddressesAreOpened) {
    // The upper-case scheme must be recognised, and shell characters do not disqualify a web
    // address. Leading dashes, local paths, other schemes, missing hosts or recipients, spaces and
    // line breaks must be refused.
    const std::pair<const char*, Kind> cases[] = {
        {"http://gravelurk.test/download", Kind::Web},
        {"HTTPS://gravelurk.test/?a=1&b=$(reboot);`id`", Kind::Web},
        {"mailto:support@gravelurk.test?subject=hi", Kind::Mail},
        {"file:///etc/passwd", Kind::Refused},
        {"javascript:alert(1)", Kind::Refused},
        {"-h", Kind::Refused},
        {"--help=http://x.test", Kind::Refused},
        {"/usr/bin/xterm", Kind::Refused},
        {"ftp://files.test/", Kind::Refused},
        {"http://", Kind::Refused},
        {"https:///path-without-host", Kind::Refused},
        {"mailto:", Kind::Refused},
        {"http://x.test/a b", Kind::Refused},
        {"http://x.test/\n--new-window", Kind::Refused},
        {"", Kind::Refused},
    };
    for (const auto& [address, kind] : cases) {
        // Declared inside the loop so that a reason left by one address cannot satisfy the check
        // for the next.
        std::string reason;
        EXPECT_EQ(DDDesktopAddress::classify(address, reason), kind) << address;
        EXPECT_EQ(reason.empty(), kind != Kind::Refused) << address << ": " << reason;
    }
}

}  // namespace
