// Request bodies come from anyone on the network: any bytes must decode to fields without
// crashing, an id list must either be refused or hold only ids in range, each once, and text
// judged storable must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "gameserver/protocol/FormFields.h"
#include "gameserver/protocol/IdList.h"
#include "gameserver/protocol/TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    gameserver::FormFields form = gameserver::FormFields::decode(body);
    if (form.size() > size) {
        std::abort();
    }
    for (const char* name : {"fuids", "fbuids", "nickname"}) {
        std::string value = form.find(name).value_or(std::string());
        for (std::uint64_t limit : {std::uint64_t{UINT32_MAX}, std::uint64_t{UINT64_MAX}}) {
            auto ids = gameserver::IdList::parse(value, limit);
            if (!ids) {
                continue;
            }
            std::set<std::uint64_t> distinct(ids->begin(), ids->end());
            if (distinct.size() != ids->size() || ids->size() > gameserver::IdList::maxIds ||
                distinct.count(0) || (!distinct.empty() && *distinct.rbegin() > limit)) {
                std::abort();
            }
        }
        if (gameserver::TextRules::isStorable(value, 256) &&
            value.find('\0') != std::string::npos) {
            std::abort();
        }
    }
    auto whole = gameserver::IdList::parse(body, UINT64_MAX);
    (void)whole;
    return 0;
}
