#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where the game's files are: the read-only resources found through ordered search paths, and
// the writable directory for preferences and caches. Main thread only.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets every setting; the next getInstance() starts from the defaults again.
    static void destroyInstance();

    // The built resources folder, the first search path unless the caller replaces them.
    static std::string getDefaultResourceRoot();

    // Folders searched in order; each is kept with a trailing '/'. Relative names resolve
    // against them, absolute ones are used as they are.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The absolute path of an existing file, or "" when none is found; a miss is logged and,
    // while popups are on, told to the player in a message box. A relative name may not climb
    // out of the search paths with "..".
    std::string fullPathForFilename(const std::string& name);
    // The same for a name taken from the network: only relative names that stay inside the
    // search paths are looked up; anything else is refused with a logged reason.
    std::string fullPathForUntrustedName(const std::string& name);
    // Whether fullPathForFilename would find the file; reports nothing.
    bool isFileExist(const std::string& name);
    // The whole file, or empty when it is missing or unreadable (with a logged reason). Text
    // and binary mode are the same bytes on the desktops we run on.
    std::string getStringFromFile(const std::string& name);
    std::vector<std::uint8_t> getDataFromFile(const std::string& name);

    // The player's private directory, ending with '/': $XDG_DATA_HOME/gravelurk/ or
    // ~/.local/share/gravelurk/, created when first asked for.
    std::string getWritablePath();
    // Replaces the writable directory (tests use a fresh temporary folder); "" restores the
    // desktop default. A relative folder is made absolute against the working directory.
    void setWritablePath(const std::string& path);

    // The "tell the player when a file is missing" switch; on by default.
    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // Relative, with no ".." part and no NUL: a name that cannot leave the folder it is looked
    // up in.
    static bool isContainedName(const std::string& name);
    // The one rule for a file name read from a data file (a sheet's texture, a particle's
    // image): a contained name is used as it is; any other, absolute as an artist's own machine
    // writes it or climbing out with "..", is never opened as given: only its base name is
    // looked for, and the log says so (origin names the data file). Empty, with a logged
    // reason, when not even a base name is left.
    static std::string nameFromDataFile(const std::string& name, const std::string& origin);

private:
    FileUtils();
    std::string resolve(const std::string& name) const;
    void reportMissing(const std::string& name, const std::string& reason);
    bool readWhole(const std::string& name, std::string& out);

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
};

}  // namespace engine
