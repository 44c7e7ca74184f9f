/*
 * Turns design-space triangles and quads (y up) into SDL draws in target pixels (y down). Vertices
 * gather in one batch until the device texture, blend mode or clip changes, and flush sends them
 * on. With plain copies on, a quad is first tried as a copy or fill, then as a turned quad drawn
 * straight into the surface, and last as two triangles. Whatever bypasses the batch flushes it
 * first, which keeps the order of drawing. A frame runs from beginFrame, which only notes the
 * clear, to endFrame. Uploaded copies live in each texture's back-end slot and are matched to this
 * renderer by shared state and a generation number.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/QuadCrop.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/sdl/SdlTextureAtlas.h"

namespace engine {
namespace {

// What a texture's back-end slot holds for this renderer: a device texture of its own, or its
// place on a shared atlas page.
struct DeviceCopy {
    // Keeps the state readable after the renderer is gone, so the release callback can still ask
    // whether it is alive.
    std::shared_ptr<SdlRenderer::DeviceState> owner;
    // The state's generation at upload; a lower one than the state's marks a copy made before
    // invalidateTextures.
    std::uint64_t generation = 0;
    SdlRenderer::DeviceView view;
    // -1 marks a texture of its own, to be destroyed on release; otherwise the page whose place is
    // given back.
    int atlasPage = -1;
};

SDL_BlendMode toSdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL_BLENDMODE_NONE also comes out as Normal, so a caller that treats opaque drawing apart must
// test for it before converting, as copyIntoSurface does.
BlendMode fromSdlBlend(SDL_BlendMode blend) {
    return blend == SDL_BLENDMODE_ADD ? BlendMode::Additive : BlendMode::Normal;
}

// Twice the signed area of a triangle, in whatever unit its corners are.
float doubleArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Texture coordinates that land on whole texels, so that a copy samples what the triangles would.
bool toWholeTexels(float value, int& texels) {
    const float rounded = std::round(value);
    if (std::fabs(value - rounded) > 0.01f) {
        return false;
    }
    texels = static_cast<int>(rounded);
    return true;
}

// Colour and texture coordinates move along with the position, so a cut edge keeps the shading it
// had. With t between 0 and 1 a mixed byte stays within 0 to 255: 0 and 255 at 0.5 give 127.5,
// rounded to 128.
SDL_Vertex interpolate(const SDL_Vertex& from, const SDL_Vertex& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    auto mixByte = [&](Uint8 a, Uint8 b) {
        return static_cast<Uint8>(std::lround(mix(static_cast<float>(a), static_cast<float>(b))));
    };
    SDL_Vertex out;
    out.position =
        SDL_FPoint{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)};
    out.color = SDL_Color{mixByte(from.color.r, to.color.r), mixByte(from.color.g, to.color.g),
                          mixByte(from.color.b, to.color.b), mixByte(from.color.a, to.color.a)};
    out.tex_coord =
        SDL_FPoint{mix(from.tex_coord.x, to.tex_coord.x), mix(from.tex_coord.y, to.tex_coord.y)};
    return out;
}

// Cuts a convex polygon to a rectangle, one edge at a time (Sutherland-Hodgman).
void clipToRect(std::initializer_list<SDL_Vertex> triangle, const SDL_Rect& clip,
                std::vector<SDL_Vertex>& polygon) {
    polygon.assign(triangle.begin(), triangle.end());
    std::vector<SDL_Vertex> next;
    const float left = static_cast<float>(clip.x);
    const float top = static_cast<float>(clip.y);
    const float right = static_cast<float>(clip.x + clip.w);
    const float bottom = static_cast<float>(clip.y + clip.h);
    // Signed distance inside each edge: positive is kept.
    const std::function<float(const SDL_Vertex&)> edges[] = {
        [left](const SDL_Vertex& v) { return v.position.x - left; },
        [right](const SDL_Vertex& v) { return right - v.position.x; },
        [top](const SDL_Vertex& v) { return v.position.y - top; },
        [bottom](const SDL_Vertex& v) { return bottom - v.position.y; },
    };
    for (const auto& inside : edges) {
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SDL_Vertex& current = polygon[i];
            const SDL_Vertex& following = polygon[(i + 1) % polygon.size()];
            const float d0 = inside(current);
            const float d1 = inside(following);
            // A corner exactly on the edge counts as inside, so a shape that just touches the clip
            // is not cut there.
            if (d0 >= 0.0f) {
                next.push_back(current);
            }
            // The edge is crossed between the two corners. One distance is negative and the other
            // is not, so the divisor cannot be zero: 3 inside and 1 outside give t = 3 / (3 + 1) =
            // 0.75.
            if ((d0 >= 0.0f) != (d1 >= 0.0f)) {
                next.push_back(interpolate(current, following, d0 / (d0 - d1)));
            }
        }
        // What survives this edge is the input for the next one; swapping reuses both buffers.
        polygon.swap(next);
        if (polygon.empty()) {
            return;
        }
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), state_(std::make_shared<DeviceState>()) {
    state_->renderer = renderer;
    int width = 0;
    int height = 0;
    // Until setViewport is called by the owner, one design unit is one target pixel.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
        const Size size(static_cast<float>(width), static_cast<float>(height));
        setViewport(size, Rect(Point(), size));
    }
    SDL_RendererInfo info;
    // Copies pay off on the software renderer and shared pages on the others, so exactly one of
    // the two is switched on. If the query fails, both stay off.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        plainCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        sharesPages_ = !plainCopies_;
    }
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (plainCopies_ && window) {
        // The software renderer draws into the window's own surface.
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            opaqueFormat_ = surface->format->format;
            softwareWindow_ = window;
        }
    }
    if (renderer_) {
        atlas_ = std::make_unique<SdlTextureAtlas>(renderer_);
        state_->atlas = atlas_.get();
    }
    // A single opaque white texel stands in for the texture of plain-coloured shapes; it is
    // uploaded when startBatch first needs it.
    const std::uint8_t white[] = {255, 255, 255, 255};
    whitePicture_ = Texture2D::createWithPixels(std::vector<std::uint8_t>(white, white + 4), 1, 1);
}

SdlRenderer::~SdlRenderer() {
    // Set before anything is destroyed: textures can outlive the renderer, and their release
    // callbacks must then leave SDL alone, since destroying the renderer frees its textures too.
    state_->alive = false;
    // Pages belong to the SDL renderer and go before it.
    state_->atlas = nullptr;
    atlas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
}

void SdlRenderer::setViewport(const Size& designSize, const Rect& targetPixels) {
    flush();
    designSize_ = designSize;
    viewport_ = targetPixels;
    // Pixels per design unit: a target 1280 pixels wide for a design width of 640 gives 2. An
    // empty design size falls back to 1 instead of dividing by zero. Clips already pushed are held
    // in pixels and do not move.
    scaleX_ = designSize.width > 0.0f ? targetPixels.size.width / designSize.width : 1.0f;
    scaleY_ = designSize.height > 0.0f ? targetPixels.size.height / designSize.height : 1.0f;
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    // Draws left over from before this frame go out first, under the clip they were made for.
    flush();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Asked again each frame because the output can change size. On failure the zeros make
    // isOutsideTarget and coversTarget answer false, so no shape is dropped for its position and
    // the clear is kept.
    if (SDL_GetRendererOutputSize(renderer_, &targetWide_, &targetHigh_) != 0) {
        targetWide_ = targetHigh_ = 0;
    }
    // Cleared before whatever is drawn first, unless that covers every pixel anyway.
    clearColor_ = clearColor;
    // The clear is carried out by the next flush, or cancelled by dropClearUnder.
    clearPending_ = true;
    if (softwareWindow_) {
        softwareSurface_ = SDL_GetWindowSurface(softwareWindow_);
    }
}

void SdlRenderer::endFrame() {
    // Runs even when nothing was drawn, so an empty frame still shows the clear colour. It also
    // precedes the reset of the clips, as the batch belongs to the clip in force.
    flush();
    if (!clips_.empty()) {
        logWarning("SdlRenderer: a frame ended with clips still pushed");
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (presentsFrames_) {
        SDL_RenderPresent(renderer_);
    }
}

// Design y grows upwards and SDL's downwards, hence the flip. With a design height of 100, scale 2
// and viewport origin (10, 10), the point (5, 30) lands at x = 10 + 5 × 2 = 20 and y = 10 + 70 × 2
// = 150.
SDL_FPoint SdlRenderer::toPixels(float x, float y) const {
    return SDL_FPoint{viewport_.origin.x + x * scaleX_,
                      viewport_.origin.y + (designSize_.height - y) * scaleY_};
}

// Reads batchView_, so startBatch must have run for this vertex's texture. For a 64-texel-wide
// picture at x = 128 on a 1024-texel page, left is 0.125 and wide 0.0625, so u = 0.5 becomes
// 0.15625, which is texel 160.
SDL_Vertex SdlRenderer::toSdlVertex(const Vertex& vertex) const {
    SDL_Vertex out;
    out.position = toPixels(vertex.x, vertex.y);
    out.color = SDL_Color{vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
    out.tex_coord = SDL_FPoint{batchView_.left + vertex.u * batchView_.wide,
                               batchView_.top + vertex.v * batchView_.high};
    return out;
}

// Gives the texture's place on the device, uploading it if needed, or null when the upload fails.
// The view lives in the texture's slot, so startBatch keeps a copy of it instead of the pointer.
const SdlRenderer::DeviceView* SdlRenderer::deviceTexture(const Texture2D* texture) {
    auto* copy = static_cast<DeviceCopy*>(texture->getBackendHandle());
    // A copy made by another renderer, or before the last invalidateTextures, fails this test and
    // the picture is uploaded afresh.
    if (copy && copy->owner == state_ && copy->generation == state_->generation) {
        return &copy->view;
    }
    auto* fresh = new DeviceCopy{state_, state_->generation, {}, -1};
    SdlTextureAtlas::Placement placement;
    // A shared page is tried first; when the atlas does not take the picture, it gets a texture of
    // its own.
    if (sharesPages_ && atlas_ && atlas_->place(*texture, placement)) {
        const auto page = static_cast<float>(atlas_->getPageSize());
        fresh->view = DeviceView{placement.page,
                                 placement.x,
                                 placement.y,
                                 static_cast<float>(placement.x) / page,
                                 static_cast<float>(placement.y) / page,
                                 static_cast<float>(texture->getPixelsWide()) / page,
                                 static_cast<float>(texture->getPixelsHigh()) / page};
        fresh->atlasPage = placement.pageIndex;
    } else {
        SDL_Texture* created = uploadOwnTexture(*texture);
        // The slot is left as it was, so the next draw of this texture tries the upload again.
        if (!created) {
            delete fresh;
            return nullptr;
        }
        fresh->view.texture = created;
    }
    ++statistics_.textureUploads;
    appliedTexture_ = nullptr;
    // The slot is a cache of the texture's pixels, not part of its value.
    const_cast<Texture2D*>(texture)->setBackendHandle(fresh, [](void* handle) {
        auto* old = static_cast<DeviceCopy*>(handle);
        const DeviceState& owner = *old->owner;
        if (owner.alive && old->atlasPage < 0) {
            SDL_DestroyTexture(old->view.texture);
        } else if (owner.alive && owner.atlas && old->generation == owner.generation) {
            owner.atlas->release(old->atlasPage);
        }
        delete old;
    });
    return &fresh->view;
}

SDL_Texture* SdlRenderer::uploadOwnTexture(const Texture2D& texture) {
    const int wide = texture.getPixelsWide();
    const int high = texture.getPixelsHigh();
    // Only an opaque picture may take the surface's format, which might have no alpha channel;
    // others keep RGBA bytes.
    const Uint32 format =
        texture.isOpaque() && plainCopies_ ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_RGBA32};
    SDL_Texture* created =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, wide, high);
    const void* pixels = texture.getPixels().data();
    int pitch = wide * 4;
    if (created && format != SDL_PIXELFORMAT_RGBA32) {
        // Rows are packed without padding: 100 pixels take 400 bytes in a 4-byte format and 200 in
        // a 2-byte one.
        pitch = wide * SDL_BYTESPERPIXEL(format);
        conversionScratch_.resize(static_cast<std::size_t>(pitch) * high);
        if (SDL_ConvertPixels(wide, high, SDL_PIXELFORMAT_RGBA32, pixels, wide * 4, format,
                              conversionScratch_.data(), pitch) != 0) {
            // No real row has a pitch of 0, so it marks a failed conversion and the check below
            // logs and cleans up for every kind of failure.
            pitch = 0;
        }
        pixels = conversionScratch_.data();
    }
    if (!created || pitch == 0 || SDL_UpdateTexture(created, nullptr, pixels, pitch) != 0) {
        logError(std::string("SdlRenderer: cannot upload a texture: ") + SDL_GetError());
        if (created) {
            SDL_DestroyTexture(created);
        }
        return nullptr;
    }
    return created;
}

void SdlRenderer::invalidateTextures() {
    flush();
    // Raising the number makes all earlier copies stale at once, with no list of textures to walk.
    // The flush comes before it because the batch still names an old device texture.
    ++state_->generation;
    // The pages went with the device; their places are forgotten with them.
    atlas_ = std::make_unique<SdlTextureAtlas>(renderer_);
    // Release callbacks reach the atlas through the shared state, so its pointer must follow the
    // replacement.
    state_->atlas = atlas_.get();
}

bool SdlRenderer::startBatch(const Texture2D* texture, SDL_BlendMode blend) {
    // Plain colour is drawn with a white texel: SDL's software renderer blends untextured
    // triangles only in the normal mode.
    const DeviceView* view = deviceTexture(texture ? texture : whitePicture_.get());
    if (!view) {
        return false;
    }
    // Device textures are compared, not Texture2D objects: two pictures on one atlas page stay in
    // the same batch.
    if (!vertices_.empty() && (view->texture != batchView_.texture || blend != batchBlend_)) {
        flush();
    }
    // The view may change in mid-batch, because vertices already collected hold final page
    // coordinates.
    batchView_ = *view;
    batchBlend_ = blend;
    return true;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

// The pending clear goes first; done after the batch, it would wipe it out. An empty batch still
// lets the clear through.
void SdlRenderer::flush() {
    clearIfPending();
    if (vertices_.empty()) {
        return;
    }
    // The tint is already in the vertex colours, so the texture's modulation goes back to white,
    // which changes nothing.
    applyTextureState(batchView_.texture, batchBlend_, Color4B(255, 255, 255, 255));
    SDL_RenderGeometry(renderer_, batchView_.texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++statistics_.geometryCalls;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t count,
                                BlendMode blend) {
    // An incomplete last triangle is ignored: 8 vertices draw as 6.
    count -= count % 3;
    // One blend mode serves the whole call, so a single corner that is not fully opaque makes all
    // its triangles blend. startBatch must come before the loop, as toSdlVertex uses the view it
    // sets.
    if (count == 0 || !startBatch(texture, blendFor(texture, vertices, count, blend))) {
        return;
    }
    for (std::size_t i = 0; i < count; i += 3) {
        if (skipsUnseenPixels_ &&
            (isInvisible(vertices + i, 3) || isOutsideTarget(vertices + i, 3))) {
            ++statistics_.skippedShapes;
            continue;
        }
        const SDL_Vertex a = toSdlVertex(vertices[i]);
        const SDL_Vertex b = toSdlVertex(vertices[i + 1]);
        const SDL_Vertex c = toSdlVertex(vertices[i + 2]);
        ++statistics_.triangles;
        // Counted before the cut to the clip, so a clipped triangle adds its full area.
        statistics_.pixelsFilled += 0.5 * std::fabs(doubleArea(a.position, b.position, c.position));
        addTriangle(a, b, c);
    }
}

// Takes corners already in target pixels and appends them to the current batch, cut to the clip if
// there is one.
void SdlRenderer::addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    if (clips_.empty()) {
        for (const SDL_Vertex* v : {&a, &b, &c}) {
            indices_.push_back(static_cast<int>(vertices_.size()));
            vertices_.push_back(*v);
        }
        return;
    }
    // SDL's software renderer loses textured triangles that reach far outside a small clip
    // rectangle, so triangles are cut to the clip here and SDL's clip only guards the edges.
    std::vector<SDL_Vertex>& polygon = clipScratch_;
    // The innermost clip is enough, since pushClip has already cut it to those around it.
    clipToRect({a, b, c}, clips_.back(), polygon);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
    // A convex polygon becomes a fan around its first corner: five corners give 0-1-2, 0-2-3 and
    // 0-3-4. With fewer than three corners nothing is added.
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(i) - 1);
        indices_.push_back(base + static_cast<int>(i));
    }
}

void SdlRenderer::drawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t quadCount,
                            BlendMode blend) {
    for (std::size_t q = 0; q < quadCount; ++q) {
        const Vertex* quad = vertices + q * 4;
        Vertex cropped[4];
        if (skipsUnseenPixels_) {
            // Cropping needs a texture to look at; a plain-coloured quad counts as whole. The
            // visibility tests after it use the uncropped corners.
            const QuadCrop crop =
                texture ? cropToVisibleBox(*texture, quad, cropped) : QuadCrop::Whole;
            if (crop == QuadCrop::Empty || isInvisible(quad, 4) || isOutsideTarget(quad, 4)) {
                ++statistics_.skippedShapes;
                continue;
            }
            if (crop == QuadCrop::Cropped) {
                quad = cropped;
            }
        }
        const SDL_BlendMode sdlBlend = blendFor(texture, quad, 4, blend);
        ++statistics_.quads;
        // The order matters: the upright copy is tried first, and drawTurnedQuad gets what it
        // refuses. When both refuse, the quad goes into the batch as triangles.
        if (plainCopies_ &&
            (drawQuadAsCopy(texture, quad, sdlBlend) || drawTurnedQuad(texture, quad, sdlBlend))) {
            continue;
        }
        if (!startBatch(texture, sdlBlend)) {
            // All quads of the call share the texture, so once it cannot be uploaded the rest
            // cannot be drawn either.
            return;
        }
        // Copies keep the whole quad: cut into parts, SDL's software copies round each part's
        // corners on their own and the picture moves by a pixel here and there.
        if (skipsUnseenPixels_ && !plainCopies_ && texture &&
            cutToVisibleSpans(*texture, vertices + q * 4, spanScratch_)) {
            for (std::size_t part = 0; part < spanScratch_.size(); part += 4) {
                addQuad(spanScratch_.data() + part);
            }
            continue;
        }
        addQuad(quad);
    }
}

SDL_BlendMode SdlRenderer::blendFor(const Texture2D* texture, const Vertex* corners,
                                    std::size_t count, BlendMode blend) const {
    // Additive drawing never qualifies, as it always needs the pixels beneath. A plain-coloured
    // shape counts as having an opaque texture, and a corner alpha of 254 is enough to require
    // blending.
    const bool opaque =
        skipsUnseenPixels_ && blend == BlendMode::Normal && (!texture || texture->isOpaque()) &&
        std::all_of(corners, corners + count, [](const Vertex& v) { return v.color.a == 255; });
    return opaque ? SDL_BLENDMODE_NONE : toSdlBlend(blend);
}

bool SdlRenderer::coversTarget(const SDL_FRect& target) const {
    // The pixels SDL's software renderer copies to: the whole-pixel parts of the rectangle.
    const int left = static_cast<int>(target.x);
    const int top = static_cast<int>(target.y);
    return targetWide_ > 0 && targetHigh_ > 0 && left <= 0 && top <= 0 &&
           left + static_cast<int>(target.w) >= targetWide_ &&
           top + static_cast<int>(target.h) >= targetHigh_;
}

bool SdlRenderer::isOutsideTarget(const Vertex* corners, std::size_t count) const {
    if (targetWide_ <= 0 || targetHigh_ <= 0) {
        return false;
    }
    const auto wide = static_cast<float>(targetWide_);
    const auto high = static_cast<float>(targetHigh_);
    // Each flag holds while all corners lie beyond that one edge. On a target 800 wide, corners at
    // 800 and 850 keep right set, and one at 799 clears it. A shape that passes a corner of the
    // target diagonally may clear all four and is then drawn, which costs time but no correctness.
    bool left = true, right = true, above = true, below = true;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint p = toPixels(corners[i].x, corners[i].y);
        left = left && p.x <= 0.0f;
        right = right && p.x >= wide;
        above = above && p.y <= 0.0f;
        below = below && p.y >= high;
    }
    return left || right || above || below;
}

void SdlRenderer::addQuad(const Vertex* quad) {
    // Bottom-left, bottom-right, top-left, top-right: two triangles sharing the diagonal.
    if (!clips_.empty()) {
        // Clipped quads go through addTriangle, which may return more or fewer corners than it was
        // given, so the fixed layout below does not fit them.
        const SDL_Vertex corners[4] = {toSdlVertex(quad[0]), toSdlVertex(quad[1]),
                                       toSdlVertex(quad[2]), toSdlVertex(quad[3])};
        // Twice the first triangle's area is the whole quad when it is a parallelogram, as turned
        // and sheared sprites are.
        statistics_.pixelsFilled +=
            std::fabs(doubleArea(corners[0].position, corners[1].position, corners[2].position));
        addTriangle(corners[0], corners[1], corners[2]);
        addTriangle(corners[2], corners[1], corners[3]);
        return;
    }
    // Written in place: this runs once for every sprite of every frame.
    const std::size_t base = vertices_.size();
    vertices_.resize(base + 4);
    // Taken after the resize, which may move the storage.
    SDL_Vertex* corners = vertices_.data() + base;
    for (int i = 0; i < 4; ++i) {
        corners[i] = toSdlVertex(quad[i]);
    }
    statistics_.pixelsFilled +=
        std::fabs(doubleArea(corners[0].position, corners[1].position, corners[2].position));
    // Four vertices serve six indices. The second quad of a batch starts at vertex 4 and gets 4,
    // 5, 6 and 6, 5, 7.
    const std::size_t at = indices_.size();
    indices_.resize(at + 6);
    int* index = indices_.data() + at;
    const int first = static_cast<int>(base);
    index[0] = first;
    index[1] = first + 1;
    index[2] = first + 2;
    index[3] = first + 2;
    index[4] = first + 1;
    index[5] = first + 3;
}

// True means the quad is dealt with, even if nothing could be drawn; false sends the caller on to
// the next way of drawing it.
bool SdlRenderer::drawQuadAsCopy(const Texture2D* texture, const Vertex* quad,
                                 SDL_BlendMode blend) {
    const Vertex& bottomLeft = quad[0];
    const Vertex& bottomRight = quad[1];
    const Vertex& topLeft = quad[2];
    const Vertex& topRight = quad[3];
    const Color4B color = bottomLeft.color;
    // A copy has a single modulation colour, so corners that differ need triangles.
    if (!(bottomRight.color == color && topLeft.color == color && topRight.color == color)) {
        return false;
    }
    // Exact comparison is meant to be strict: the slightest turn is refused. The last two
    // conditions refuse mirrored and empty quads.
    const bool upright = bottomLeft.y == bottomRight.y && topLeft.y == topRight.y &&
                         bottomLeft.x == topLeft.x && bottomRight.x == topRight.x &&
                         bottomRight.x > bottomLeft.x && topLeft.y > bottomLeft.y;
    if (!upright) {
        return false;
    }
    // The top-left corner in design space becomes the rectangle's origin, because toPixels turns y
    // over.
    const SDL_FPoint corner = toPixels(topLeft.x, topLeft.y);
    const SDL_FRect target{corner.x, corner.y, (bottomRight.x - bottomLeft.x) * scaleX_,
                           (topLeft.y - bottomLeft.y) * scaleY_};
    if (!texture) {
        // A fill does not pass through the batch, so what was batched earlier must go out before
        // it.
        flush();
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &target);
        ++statistics_.copyCalls;
        statistics_.pixelsFilled += static_cast<double>(target.w) * target.h;
        return true;
    }
    // v grows downwards, so the top has the smaller value. Flipped texture coordinates are
    // refused, as a source rectangle cannot express them.
    const bool texelsUpright = bottomLeft.u == topLeft.u && bottomRight.u == topRight.u &&
                               bottomLeft.v == bottomRight.v && topLeft.v == topRight.v &&
                               bottomRight.u > bottomLeft.u && topLeft.v < bottomLeft.v;
    if (!texelsUpright) {
        return false;
    }
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    int left = 0, top = 0, right = 0, bottom = 0;
    // A source rectangle has whole texels: on a 64-texel-wide picture, u from 0.25 to 0.75 gives
    // 16 to 48, a source 32 wide. Fractions are refused.
    if (!toWholeTexels(topLeft.u * wide, left) || !toWholeTexels(topLeft.v * high, top) ||
        !toWholeTexels(bottomRight.u * wide, right) ||
        !toWholeTexels(bottomRight.v * high, bottom)) {
        return false;
    }
    // This source is in the picture's own texels, since the blender reads the Texture2D's pixels.
    // The SDL copy further down adds the picture's place on its device texture.
    if (copyIntoSurface(*texture, SDL_Rect{left, top, right - left, bottom - top}, target, blend,
                        color)) {
        return true;
    }
    const DeviceView* view = deviceTexture(texture);
    if (!view) {
        // Reported as handled, or the same failing upload would be tried again for the batch.
        return true;
    }
    // Must precede the flush, which would otherwise carry out the clear that is about to be
    // hidden.
    dropClearUnder(target, blend);
    flush();
    const SDL_Rect source{view->x + left, view->y + top, right - left, bottom - top};
    applyTextureState(view->texture, blend, color);
    SDL_RenderCopyF(renderer_, view->texture, &source, &target);
    ++statistics_.copyCalls;
    statistics_.pixelsFilled += static_cast<double>(target.w) * target.h;
    return true;
}

// Besides turned quads it receives upright ones that drawQuadAsCopy refused, such as mirrored ones
// or those with fractional texel edges.
bool SdlRenderer::drawTurnedQuad(const Texture2D* texture, const Vertex* quad,
                                 SDL_BlendMode blend) {
    if (!softwareSurface_ || !texture || !SoftwareBlender::supports(*softwareSurface_)) {
        return false;
    }
    const Color4B color = quad[0].color;
    if (!(quad[1].color == color && quad[2].color == color && quad[3].color == color)) {
        return false;
    }
    const auto wide = static_cast<float>(texture->getPixelsWide());
    const auto high = static_cast<float>(texture->getPixelsHigh());
    SDL_FPoint at[4];
    SoftwareQuadRasterizer::Corner corners[4];
    for (int i = 0; i < 4; ++i) {
        at[i] = toPixels(quad[i].x, quad[i].y);
        // The rasterizer takes positions in target pixels and texture coordinates in texels, hence
        // the multiplication by the picture's size.
        corners[i] =
            SoftwareQuadRasterizer::Corner{at[i].x, at[i].y, quad[i].u * wide, quad[i].v * high};
    }
    // Needed before drawing, both for the clip and to put earlier draws into the surface. If the
    // rasterizer then declines, the batch has merely gone out early.
    const SDL_Rect clip = readySoftwareSurface();
    if (!rasterizer_.draw(texture->getPixels().data(), texture->getPixelsWide(),
                          texture->getPixelsHigh(), corners, fromSdlBlend(blend), color, clip,
                          *softwareSurface_)) {
        return false;
    }
    ++statistics_.copyCalls;
    statistics_.pixelsFilled += std::fabs(doubleArea(at[0], at[1], at[2]));
    return true;
}

// Callers check softwareSurface_ for null first, as its size is read here. Without a pushed clip
// the whole surface is the clip.
SDL_Rect SdlRenderer::readySoftwareSurface() {
    // What SDL has queued goes down first, so that what is drawn straight in lands on top of it.
    flush();
    SDL_RenderFlush(renderer_);
    return clips_.empty() ? SDL_Rect{0, 0, softwareSurface_->w, softwareSurface_->h}
                          : clips_.back();
}

void SdlRenderer::dropClearUnder(const SDL_FRect& target, SDL_BlendMode blend) {
    // The clear can go only if none of it would show: blending would let it through, and a clip
    // would leave it visible around the copy.
    if (blend == SDL_BLENDMODE_NONE && clips_.empty() && coversTarget(target)) {
        clearPending_ = false;
    }
}

bool SdlRenderer::copyIntoSurface(const Texture2D& texture, const SDL_Rect& source,
                                  const SDL_FRect& target, SDL_BlendMode blend,
                                  const Color4B& modulation) {
    const bool opaque = blend == SDL_BLENDMODE_NONE;
    // copyOpaque takes no modulation, so an opaque copy with a tint is left to SDL. Alpha cannot
    // be the reason here, because blendFor gives SDL_BLENDMODE_NONE only when every corner has
    // alpha 255.
    if (!softwareSurface_ || !skipsUnseenPixels_ || !SoftwareBlender::supports(*softwareSurface_) ||
        (opaque && !(modulation == Color4B(255, 255, 255, 255)))) {
        return false;
    }
    dropClearUnder(target, blend);
    const SDL_Rect clip = readySoftwareSurface();
    // Pixels come straight from the Texture2D, so a picture drawn this way needs no device
    // texture.
    const std::uint8_t* pixels = texture.getPixels().data();
    const bool drawn =
        opaque ? blender_.copyOpaque(pixels, texture.getPixelsWide(), source, target, clip,
                                     *softwareSurface_)
               : blender_.copy(pixels, texture.getPixelsWide(), source, target, fromSdlBlend(blend),
                               modulation, clip, *softwareSurface_);
    if (!drawn) {
        return false;
    }
    ++statistics_.copyCalls;
    statistics_.pixelsFilled += static_cast<double>(target.w) * target.h;
    return true;
}

void SdlRenderer::applyTextureState(SDL_Texture* texture, SDL_BlendMode sdlBlend,
                                    const Color4B& modulation) {
    // SDL keeps these settings with each texture. If another texture was set last, the remembered
    // values say nothing about this one and all of them are set.
    const bool known = texture == appliedTexture_;
    if (!known || sdlBlend != appliedBlend_) {
        SDL_SetTextureBlendMode(texture, sdlBlend);
    }
    const Color4B& was = appliedModulation_;
    if (!known || modulation.r != was.r || modulation.g != was.g || modulation.b != was.b) {
        SDL_SetTextureColorMod(texture, modulation.r, modulation.g, modulation.b);
    }
    if (!known || modulation.a != was.a) {
        SDL_SetTextureAlphaMod(texture, modulation.a);
    }
    appliedTexture_ = texture;
    appliedBlend_ = sdlBlend;
    appliedModulation_ = modulation;
}

void SdlRenderer::pushClip(const Rect& designRect) {
    // What is batched was cut to the previous clip and must be drawn while SDL still has that one.
    flush();
    // The rectangle's greatest design y is its top edge on the target.
    const SDL_FPoint topLeft = toPixels(designRect.getMinX(), designRect.getMaxY());
    const SDL_FPoint bottomRight = toPixels(designRect.getMaxX(), designRect.getMinY());
    int left = static_cast<int>(std::lround(topLeft.x));
    int top = static_cast<int>(std::lround(topLeft.y));
    int right = static_cast<int>(std::lround(bottomRight.x));
    int bottom = static_cast<int>(std::lround(bottomRight.y));
    if (!clips_.empty()) {
        // A clip can only narrow the one around it: 50 to 200 inside 10 to 110 becomes 50 to 110.
        const SDL_Rect& outer = clips_.back();
        left = std::max(left, outer.x);
        top = std::max(top, outer.y);
        right = std::min(right, outer.x + outer.w);
        bottom = std::min(bottom, outer.y + outer.h);
    }
    // Clips that do not meet give a negative extent, such as 110 - 150, which is held at 0. The
    // empty clip is still pushed, so that each popClip finds its match.
    clips_.push_back(SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        logWarning("SdlRenderer: popClip without a matching pushClip");
        return;
    }
    // Before the pop, so that the batch is drawn under the clip it was made for.
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    // A null rectangle switches SDL's clipping off.
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
