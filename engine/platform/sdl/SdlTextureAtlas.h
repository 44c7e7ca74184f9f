#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

// Device pages that many small and middling textures share. A GPU renderer pays for every change
// of texture between draws (Mesa's llvmpipe about 50 µs, several times a frame's logic), and a
// frame of the game draws a few dozen pictures in turn; on shared pages consecutive draws batch
// into one call. Each texture is placed with a border of its own edge texels around it, so that
// a sampler clamped at its edge sees what it would see on a texture of its own.
class SdlTextureAtlas {
public:
    // Where a texture lies on its page, in texels from the page's top left.
    struct Placement {
        SDL_Texture* page = nullptr;
        int pageIndex = -1;
        int x = 0;
        int y = 0;
    };

    explicit SdlTextureAtlas(SDL_Renderer* renderer);
    ~SdlTextureAtlas();
    SdlTextureAtlas(const SdlTextureAtlas&) = delete;
    SdlTextureAtlas& operator=(const SdlTextureAtlas&) = delete;

    // False for textures too large to share a page, or when the device cannot take one.
    bool place(const Texture2D& texture, Placement& placement);
    // The texture placed there is gone; a page holding none is packed again from empty.
    void release(int pageIndex);
    int getPageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        int residents = 0;
    };
    bool findRoom(Page& page, int wide, int high, int& x, int& y);
    bool upload(SDL_Texture* page, const Texture2D& texture, int x, int y);

    SDL_Renderer* renderer_;
    int pageSize_;
    int largestSide_;
    std::vector<Page> pages_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
