/*
 * Turns property-list files into checked game data in two stages: readDictionary fetches and
 * parses the file, then a reader class builds the result from its root. A file that cannot be read
 * still goes to the reader as a null root, and withReason then replaces the reader's failure with
 * the real cause.
 */
#include "Classes/GameContent.h"

#include "Classes/LevelFileReader.h"
#include "engine/base/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlistReader.h"

namespace {

// The readers name the file in their own messages; a file that could not be read at all is
// explained here, with the reader's reason.
template <typename T>
LoadResult<T> withReason(LoadResult<T> result, const std::string& fileName,
                         const std::string& problem) {
    // An empty problem means the file itself was read, so the reader's own message stands.
    // Otherwise the message becomes, for example, the file name followed by ": the file is
    // missing".
    if (!result.ok() && !problem.empty()) {
        return LoadResult<T>::failure(fileName + ": " + problem);
    }
    return result;
}

}  // namespace

engine::Dictionary* GameContent::readDictionary(const std::string& fileName, std::string& problem) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(fileName)) {
        problem = "the file is missing";
        return nullptr;
    }
    const std::string document = files->getStringFromFile(files->fullPathForFilename(fileName));
    std::string reason;
    engine::Ref* root = engine::PlistReader::parse(document, reason);
    // The cast gives null both for a failed parse and for a root of another type; root tells the
    // two apart below.
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(root)) {
        return dictionary;
    }
    problem = root ? "the root of the property list is not a dictionary"
                   : "not a property list (" + reason + ")";
    return nullptr;
}

LoadResult<_GlobleInfo> GameContent::readLevel(int scene, int stage) {
    const std::string fileName = LevelFileReader::fileName(scene, stage);
    std::string problem;
    const engine::Dictionary* root = readDictionary(fileName, problem);
    return withReason(LevelFileReader::ReadData_Plist(root, fileName), fileName, problem);
}

LoadResult<WeaponCatalog> GameContent::readWeaponCatalog() {
    std::string problem;
    const engine::Dictionary* root = readDictionary(WeaponCatalog::kFileName, problem);
    return withReason(WeaponCatalog::read(root, WeaponCatalog::kFileName), WeaponCatalog::kFileName,
                      problem);
}
