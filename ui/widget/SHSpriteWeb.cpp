#include "ui/widget/SHSpriteWeb.h"

#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"
#include "support/cache/SHCacheManager.h"
#include "support/http/SHDownloadManager.h"
#include "support/http/SHHttpRequest.h"
#include "ui/widget/PictureFit.h"
#include "ui/widget/SHSpriteFile.h"

namespace SHUI {
namespace {

using SHSupports::SHHttpRequest;

constexpr const char* kShowKey = "show";
constexpr const char* kFailKey = "fail";

SHSupports::SHDownloadManager& downloads() {
    return *SHSupports::SHDownloadManager::shareManager();
}

}  // namespace

SHSpriteWeb* SHSpriteWeb::create(const char* url, const char* placeholder, const char* failImage,
                                 SHSpriteWebDelegate* delegate, bool autoResize) {
    auto* sprite = new SHSpriteWeb();
    if (!sprite->initWithUrl(url, placeholder, failImage, delegate, autoResize)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool SHSpriteWeb::initWithUrl(const char* url, const char* placeholder, const char* failImage,
                              SHSpriteWebDelegate* delegate, bool autoResize) {
    // The placeholder is required: when it is null or cannot be loaded, creation fails.
    engine::Texture2D* texture = placeholder ? SHSpriteFile::texture(placeholder) : nullptr;
    if (!texture || !initWithTexture(
                        texture, engine::Rect(engine::Point(), texture->getContentSize()), false)) {
        return false;
    }
    placeholder_ = placeholder;
    failImage_ = failImage ? failImage : "";
    delegate_ = delegate;
    autoResize_ = autoResize;
    setRequestUrl(url ? url : "");
    return true;
}

SHSpriteWeb::~SHSpriteWeb() {
    // Keeps the download manager from calling a sprite that no longer exists.
    if (state_ == State::Downloading) {
        downloads().cancelDelegate(this);
    }
}

void SHSpriteWeb::setRequestUrl(const std::string& url) {
    // Repeating an address while it is loading or shown does nothing; after a failure or a cancel
    // it passes on to be tried again.
    if (state_ != State::Failed && state_ != State::Cancelled && url == requestUrl_) {
        return;
    }
    if (SHHttpRequest::isLocalNetworkUrl(url)) {
        // A resource address that failed is not tried again until a different address has been
        // set.
        if (url != requestUrl_) {
            stopWaiting();
            requestUrl_ = url;
            show();
        }
        return;
    }
    // Must come before requestUrl_ changes, because the download is cancelled by the old address.
    stopWaiting();
    requestUrl_ = url;
    if (url.empty()) {
        fail();
        return;
    }
    if (SHSupports::SHCacheManager::shareManager()->texture2DForURL(url)) {
        show();
        return;
    }
    state_ = State::Downloading;
    downloads().addDownloadURL(this, url, "", 0);
}

// An answer for the address that was left is dropped with it: a show still due for the old
// picture would otherwise look for the new one before it has arrived.
void SHSpriteWeb::stopWaiting() {
    unschedule(kShowKey);
    unschedule(kFailKey);
    if (state_ == State::Downloading) {
        downloads().cancelDelegateForURL(this, requestUrl_);
    }
}

void SHSpriteWeb::downloadDidFinish(const std::string& /*url*/, const std::string& /*savedPath*/,
                                    int /*tag*/) {
    // Run by the scheduler and not inside the download manager's call, under a key that lets
    // stopWaiting withdraw it. state_ stays Downloading until then.
    scheduleOnce([this](float) { show(); }, kShowKey, 0.0f);
}

void SHSpriteWeb::downloadDidFail(const std::string& /*url*/, int /*tag*/) {
    scheduleOnce([this](float) { fail(); }, kFailKey, 0.0f);
}

engine::Texture2D* SHSpriteWeb::pictureTexture() const {
    if (!SHHttpRequest::isLocalNetworkUrl(requestUrl_)) {
        return SHSupports::SHCacheManager::shareManager()->texture2DForURL(requestUrl_);
    }
    // A resource address names only files inside the resources.
    const std::string name = SHHttpRequest::localNetworkFile(requestUrl_);
    if (!engine::FileUtils::isContainedName(name)) {
        return nullptr;
    }
    return engine::TextureCache::getInstance()->addImage(name);
}

void SHSpriteWeb::show() {
    state_ = State::Done;
    engine::Texture2D* texture = pictureTexture();
    if (!texture) {
        fail();
        return;
    }
    if (!autoResize_) {
        // The picture takes the place of what was shown, whole: pictures come in the size their
        // server chooses, and one larger than the placeholder would show only its corner.
        const engine::Size box = getTextureRect().size;
        const float pixelsPerPoint = texture->getPixelsPerPoint();
        if (engine::Texture2D* fitted = PictureFit::fitted(
                texture, static_cast<int>(std::lround(box.width * pixelsPerPoint)),
                static_cast<int>(std::lround(box.height * pixelsPerPoint)))) {
            texture = fitted;
        }
    }
    setTexture(texture);
    if (delegate_) {
        delegate_->spriteWebDidShow(this);
    }
}

// Without a fail image the placeholder comes back: a reused row must not go on showing the
// picture of whoever it showed before.
void SHSpriteWeb::fail() {
    state_ = State::Failed;
    // If this picture cannot be loaded either, the present one stays, and the delegate still hears
    // of the failure.
    if (engine::Texture2D* texture =
            SHSpriteFile::texture(failImage_.empty() ? placeholder_ : failImage_)) {
        setTexture(texture);
    }
    if (delegate_) {
        delegate_->spriteWebDidFail(this);
    }
}

void SHSpriteWeb::setImage(const char* url, const char* placeholder) {
    // The name is taken over only once its texture has loaded, so fail does not fall back on a
    // picture that could not be loaded here.
    if (placeholder && placeholder_ != placeholder) {
        if (engine::Texture2D* texture = SHSpriteFile::texture(placeholder)) {
            placeholder_ = placeholder;
            setTexture(texture);
        }
    }
    if (url) {
        setRequestUrl(url);
    }
}

void SHSpriteWeb::onEnter() {
    Sprite::onEnter();
    // Covers a download cancelled by onExit and also one that failed; one still running is ignored
    // by setRequestUrl.
    if (state_ != State::Done && !requestUrl_.empty()) {
        setRequestUrl(requestUrl_);
    }
}

void SHSpriteWeb::onExit() {
    if (state_ == State::Downloading) {
        downloads().cancelDelegateForURL(this, requestUrl_);
        // Without this state setRequestUrl would take the address for one still loading, and
        // onEnter could not start it again.
        state_ = State::Cancelled;
    }
    Sprite::onExit();
}

}  // namespace SHUI
