#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "support/http/SHDownloadManagerDelegate.h"
#include "ui/widget/SHSpriteWebDelegate.h"

namespace SHUI {

// A sprite that shows a placeholder at once and then a picture from an address: a web
// address (downloaded once through the download manager and kept in the cache for every later
// run) or a "bundle://" resource. A picture that cannot be had shows the fail image, or keeps
// what is shown when there is none; the sprite tries again when it next enters the stage or
// is given an address.
class SHSpriteWeb : public engine::Sprite, public SHSupports::SHDownloadManagerDelegate {
public:
    enum class State { Downloading, Failed, Done, Cancelled };

    // Autoreleased, showing the placeholder, its picture asked for; null when the placeholder
    // cannot be loaded. failImage and delegate may be null.
    static SHSpriteWeb* create(const char* url, const char* placeholder, const char* failImage,
                               SHSpriteWebDelegate* delegate, bool autoResize);
    bool initWithUrl(const char* url, const char* placeholder, const char* failImage,
                     SHSpriteWebDelegate* delegate, bool autoResize);
    ~SHSpriteWeb() override;

    void downloadDidFail(const std::string& url, int tag) override;
    void downloadDidFinish(const std::string& url, const std::string& savedPath, int tag) override;
    // With auto-resize a picture is shown at its own size; without, scaled into the rectangle
    // shown before it.
    virtual bool getAutoResize() const { return autoResize_; }
    virtual void setAutoResize(bool autoResize) { autoResize_ = autoResize; }
    virtual const std::string& getRequestUrl() const { return requestUrl_; }
    virtual void setRequestUrl(const std::string& url);
    virtual SHSpriteWebDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(SHSpriteWebDelegate* delegate) { delegate_ = delegate; }

    // A new placeholder is shown at once; a URL is then asked for. Either may be null.
    void setImage(const char* url, const char* placeholder);
    State getState() const { return state_; }

    void onEnter() override;
    void onExit() override;

private:
    void show();
    void fail();
    void stopWaiting();
    engine::Texture2D* pictureTexture() const;

    std::string failImage_;
    std::string placeholder_;
    State state_ = State::Done;
    bool autoResize_ = false;
    std::string requestUrl_;
    SHSpriteWebDelegate* delegate_ = nullptr;
};

}  // namespace SHUI
