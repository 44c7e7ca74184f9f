#pragma once

#include <optional>
#include <string>
#include <string_view>

// The support library's one door to the file system: where the game's resources and its
// writable data live, and whole-file reads and writes. Misses are silent: a file that is not
// there is an ordinary answer here (cache misses, optional images), never a message.
class SHFiles {
public:
    // The folder resource names are resolved against, ending with "/" (empty: the working
    // directory).
    static const std::string& getResourceDirectory();
    static void setResourceDirectory(std::string directory);
    // The resource directory followed by name; a name that is already absolute stays as it is.
    static std::string fullPathForResource(std::string_view name);

    // The folder for the game's own files, ending with "/": set by the program at start, else
    // $XDG_DATA_HOME/gravelurk/ (or ~/.local/share/gravelurk/). Created on first use.
    static const std::string& getWritableDirectory();
    static void setWritableDirectory(std::string directory);

    // The whole file as bytes; none when it cannot be opened or read.
    static std::optional<std::string> readWholeFile(const std::string& path);
    // Creates or replaces the file; false when it cannot be opened or not every byte was written.
    static bool writeWholeFile(const std::string& path, std::string_view bytes);
};
