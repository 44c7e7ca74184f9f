#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

class Dictionary;

// Named sprite frames, loaded from sprite-sheet property lists of the common layout: "frames"
// (one dictionary per frame name) and "metadata" ("format" 0 to 3, the texture's file name,
// "premultiplyAlpha"). Without a "format" each frame is read by the keys it carries.
// Rectangles stay in texture pixels; for a rotated frame the rectangle keeps the upright width
// and height, as sheets list it, and covers height × width pixels of the texture. Offsets and
// source sizes are turned into points. An entry that cannot be read, or that reaches outside
// its texture, is skipped with a logged reason. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the one the metadata names ("realTextureFileName", else "textureFileName",
    // under the rule of FileUtils::nameFromDataFile), looked for beside the sheet first, else
    // the sheet's own name with ".png"; the log names the file used when it is not the one
    // named. False (logged) when nothing could be added; a sheet already loaded is not read
    // again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame, or null (logged) when no frame or alias has that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops every frame nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool addFrames(const std::string& sheetPath, Dictionary* sheet, Texture2D* texture);
    void forgetNames(const std::vector<std::string>& names);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::string> aliases_;
    // The frame names each loaded sheet added, by the sheet's full path.
    std::map<std::string, std::vector<std::string>> sheets_;
};

}  // namespace engine
