// Any bytes given to the property-list reader end in a value or a reason, and every value it
// gives is written back to a document that reads to the same text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/PlistReader.h"
#include "engine/core/PlistWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    {
        const std::string_view document(reinterpret_cast<const char*>(data), size);
        std::string reason;
        engine::Ref* root = engine::PlistReader::parse(document, reason);
        if (!root) {
            if (reason.empty()) {
                std::abort();
            }
        } else {
            const std::string written = engine::PlistWriter::toXml(root);
            engine::Ref* again = engine::PlistReader::parse(written, reason);
            if (written.empty() || !again || engine::PlistWriter::toXml(again) != written) {
                std::abort();
            }
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
