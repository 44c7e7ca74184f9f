/*
 * Formats the place of a broken precondition, logs it and shows it in a message box.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/MessageBox.h"

namespace engine {

void reportAssert(const char* file, const char* function, int line) {
    const char* format = "%s function:%s line:%d";
    file = file ? file : "";
    function = function ? function : "";
    // The first pass only measures; a negative result, meaning a formatting error, counts as
    // length 0.
    const int length = std::snprintf(nullptr, 0, format, file, function, line);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    // The extra byte is the string's own terminator.
    std::snprintf(text.data(), text.size() + 1, format, file, function, line);
    logError("assert failed: " + text);
    showMessageBox(text, "Assert error");
}

}  // namespace engine
