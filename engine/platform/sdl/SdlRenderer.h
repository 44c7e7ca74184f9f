#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/sdl/SdlTextureAtlas.h"
#include "engine/platform/sdl/SoftwareBlender.h"
#include "engine/platform/sdl/SoftwareQuadRasterizer.h"

namespace engine {

// The renderer over SDL_Renderer. Consecutive draws that share texture and blend mode become one
// SDL_RenderGeometry call; an axis-aligned quad of one colour becomes a plain copy or fill, which
// SDL's software renderer turns into a blit. Device textures are made on first use from the
// pixels a Texture2D keeps, so a render reset only has to forget them. A frame is bound by the
// pixels it fills, so quads that cannot change a pixel are dropped, a textured quad is cut to its
// texture's visible box, and opaque pictures drawn at full opacity are copied without blending.
// On GPU renderers small and middling textures share atlas pages, so that a frame of many
// pictures goes out in a few calls; on SDL's software renderer, upright copies are drawn by
// SoftwareBlender, to the bit as SDL would draw them, and turned ones by
// SoftwareQuadRasterizer.
class SdlRenderer : public Renderer {
public:
    // Takes ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setViewport(const Size& designSize, const Rect& targetPixels) override;
    void beginFrame(const Color4B& clearColor) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t count,
                       BlendMode blend) override;
    void drawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t quadCount,
                   BlendMode blend) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;

    // Sends what is batched to SDL without presenting, so that the target can be read back.
    void flush();
    // After SDL reports lost render targets or device: every texture is uploaded again when it is
    // next drawn.
    void invalidateTextures();
    // Whether endFrame presents; an off-screen target has nothing to present to.
    void setPresentsFrames(bool presents) { presentsFrames_ = presents; }
    // Whether upright quads of one colour go out as copies and fills rather than triangles. On by
    // default for SDL's software renderer, where a copy is a blit; GPU renderers draw triangles
    // of one batch in one call and gain nothing.
    void setPlainCopies(bool enabled) { plainCopies_ = enabled; }
    // Whether the pixel savings above apply (on by default). Off, every quad is drawn whole and
    // blended: the reference the savings are checked against, picture by picture.
    void setSkipsUnseenPixels(bool enabled) { skipsUnseenPixels_ = enabled; }
    // Whether small and middling textures share atlas pages, so that draws of different pictures
    // batch together. On by default for GPU renderers, which pay for every change of texture;
    // takes effect for textures uploaded afterwards.
    void setSharesPages(bool enabled) { sharesPages_ = enabled; }
    // The pixel format of the surface the software renderer draws into: opaque pictures are
    // uploaded in it, so that SDL copies their rows (scaled or not) instead of converting every
    // pixel, which costs several times as much. Found by itself for a window; an off-screen
    // target tells it. Takes effect for textures uploaded afterwards.
    void setOpaqueFormat(Uint32 format) { opaqueFormat_ = format; }
    // The surface SDL's software renderer draws into, where upright copies are then drawn by
    // SoftwareBlender, which gives SDL's pixels several times faster. Found by itself
    // for a window; an off-screen target tells it.
    void setSoftwareSurface(SDL_Surface* surface) { softwareSurface_ = surface; }

    SDL_Renderer* getSdlRenderer() const { return renderer_; }

    struct Statistics {
        std::uint64_t geometryCalls = 0;
        std::uint64_t copyCalls = 0;
        std::uint64_t textureUploads = 0;
        // Quads and triangles sent on, and those dropped for showing nothing.
        std::uint64_t quads = 0;
        std::uint64_t triangles = 0;
        std::uint64_t skippedShapes = 0;
        // The area of everything drawn, in target pixels.
        double pixelsFilled = 0.0;
    };
    const Statistics& getStatistics() const { return statistics_; }

    // Device copies outlive neither their renderer nor a reset; the state is shared with them so
    // that a copy held by a texture that outlives this renderer is never freed twice.
    struct DeviceState {
        SDL_Renderer* renderer = nullptr;
        std::uint64_t generation = 0;
        bool alive = true;
        SdlTextureAtlas* atlas = nullptr;
    };
    // A texture's pixels on the device: its top-left texel on the device texture, and its
    // coordinates in the device texture's (u' = left + u × wide).
    struct DeviceView {
        SDL_Texture* texture = nullptr;
        int x = 0;
        int y = 0;
        float left = 0.0f;
        float top = 0.0f;
        float wide = 1.0f;
        float high = 1.0f;
    };

private:
    const DeviceView* deviceTexture(const Texture2D* texture);
    // A device texture of the picture's own; null when the device cannot take it.
    SDL_Texture* uploadOwnTexture(const Texture2D& texture);
    // Makes the batch one of this texture and blend, flushing a different one; false when the
    // texture cannot be uploaded.
    bool startBatch(const Texture2D* texture, SDL_BlendMode blend);
    void addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    SDL_FPoint toPixels(float x, float y) const;
    SDL_Vertex toSdlVertex(const Vertex& vertex) const;
    bool drawQuadAsCopy(const Texture2D* texture, const Vertex* quad, SDL_BlendMode blend);
    // Draws a textured quad that is not upright (a sprite turned or sheared) with
    // SoftwareQuadRasterizer; false when it is SDL's to draw.
    bool drawTurnedQuad(const Texture2D* texture, const Vertex* quad, SDL_BlendMode blend);
    // Draws a copy with SoftwareBlender; false when it is SDL's to draw.
    bool copyIntoSurface(const Texture2D& texture, const SDL_Rect& source, const SDL_FRect& target,
                         SDL_BlendMode blend, const Color4B& modulation);
    // Sends SDL's queue into the software surface before something is drawn straight into it;
    // the clip rectangle there.
    SDL_Rect readySoftwareSurface();
    // Forgets the frame's clear when an opaque copy to this rectangle hides it all.
    void dropClearUnder(const SDL_FRect& target, SDL_BlendMode blend);
    // SDL's blend for a shape: none where every pixel it draws is opaque.
    SDL_BlendMode blendFor(const Texture2D* texture, const Vertex* corners, std::size_t count,
                           BlendMode blend) const;
    // True when the shape lies wholly beyond one edge of the target, where it cannot reach the
    // centre of any pixel (a banner moved off the screen and left there).
    bool isOutsideTarget(const Vertex* corners, std::size_t count) const;
    // True when a copy to this rectangle of target pixels reaches every pixel.
    bool coversTarget(const SDL_FRect& target) const;
    // The frame's clear, put off until something is drawn.
    void clearIfPending();
    void addQuad(const Vertex* quad);
    // Sets blend mode and colour modulation on a device texture, skipping what is set already:
    // copies and batches alternate on one atlas every sprite or two.
    void applyTextureState(SDL_Texture* texture, SDL_BlendMode blend, const Color4B& modulation);
    void applyClip();

    SDL_Renderer* renderer_;
    std::shared_ptr<DeviceState> state_;
    bool presentsFrames_ = true;
    bool plainCopies_ = false;
    bool skipsUnseenPixels_ = true;
    bool sharesPages_ = false;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_RGBA32;
    std::vector<std::uint8_t> conversionScratch_;
    // The window whose surface a software renderer draws into, asked for it every frame as a
    // resize replaces it; or the off-screen surface it was given.
    SDL_Window* softwareWindow_ = nullptr;
    SDL_Surface* softwareSurface_ = nullptr;
    SoftwareBlender blender_;
    SoftwareQuadRasterizer rasterizer_;
    std::unique_ptr<SdlTextureAtlas> atlas_;

    Size designSize_;
    Rect viewport_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    // The target's size in pixels as of the frame begun last; 0 before the first, when nothing
    // is taken to lie outside.
    int targetWide_ = 0;
    int targetHigh_ = 0;
    Color4B clearColor_;
    bool clearPending_ = false;

    // The batch being collected, on one device texture; plain colour is drawn with a white texel.
    DeviceView batchView_;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> clipScratch_;
    std::vector<Vertex> spanScratch_;

    // What applyTextureState set last, on which texture; forgotten whenever a texture is made,
    // as the new one may take the address of one that is gone.
    SDL_Texture* appliedTexture_ = nullptr;
    SDL_BlendMode appliedBlend_ = SDL_BLENDMODE_NONE;
    Color4B appliedModulation_;

    RefPtr<Texture2D> whitePicture_;
    std::vector<SDL_Rect> clips_;
    Statistics statistics_;
};

}  // namespace engine
