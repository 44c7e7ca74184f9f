/*
 * Packs textures into square pages by shelves: rows of slots filled from left to right and stacked
 * from the top down. A placement tries the pages in order, opens a new one when none has room, and
 * then uploads the texels with their border. Pages count their residents, and room comes back only
 * when a page's count falls to zero, so each successful placement needs exactly one release with
 * its page index. Pages stay in the list until the atlas is destroyed, which keeps those indices
 * valid.
 */
#include "engine/platform/sdl/SdlTextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Texture2D.h"

namespace engine {
namespace {

constexpr int kPreferredPageSize = 2048;
// One texel each side: the copies below write exactly one.
constexpr int kBorder = 1;
// A shelf takes a texture up to this much shorter than itself before a new shelf is opened.
constexpr float kShelfSlack = 1.25f;

}  // namespace

SdlTextureAtlas::SdlTextureAtlas(SDL_Renderer* renderer)
    : renderer_(renderer), pageSize_(kPreferredPageSize) {
    SDL_RendererInfo info;
    // A reported maximum of zero sets no limit here, and the preferred size stands.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        pageSize_ = std::min({pageSize_, info.max_texture_width, info.max_texture_height});
    }
    // A quarter of a page at most: larger pictures (backgrounds, full-screen overlays) are drawn
    // once or twice a frame and would crowd out the many small ones.
    largestSide_ = pageSize_ / 4 - 2 * kBorder;
}

SdlTextureAtlas::~SdlTextureAtlas() {
    // The pages belong to the renderer as well, which frees its textures when it is destroyed, so
    // the atlas has to go first.
    for (Page& page : pages_) {
        if (page.texture) {
            SDL_DestroyTexture(page.texture);
        }
    }
}

bool SdlTextureAtlas::findRoom(Page& page, int wide, int high, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        // With a slack of 1.25, a shelf 50 high takes slots 40 to 50 high; one of 39 would waste
        // too much and goes on to another shelf.
        if (high <= shelf.height && static_cast<float>(shelf.height) <= kShelfSlack * high &&
            shelf.usedWidth + wide <= pageSize_) {
            x = shelf.usedWidth;
            y = shelf.y;
            shelf.usedWidth += wide;
            return true;
        }
    }
    if (page.usedHeight + high > pageSize_) {
        return false;
    }
    page.shelves.push_back(Shelf{page.usedHeight, high, wide});
    x = 0;
    y = page.usedHeight;
    page.usedHeight += high;
    return true;
}

bool SdlTextureAtlas::place(const Texture2D& texture, Placement& placement) {
    const int wide = texture.getPixelsWide();
    const int high = texture.getPixelsHigh();
    if (wide > largestSide_ || high > largestSide_) {
        return false;
    }
    const int slotWide = wide + 2 * kBorder;
    const int slotHigh = high + 2 * kBorder;
    // The extra round past the last page opens a new one. A slot is at most a quarter of a page
    // each way, so an empty page has room for it and the loop ends there.
    for (std::size_t index = 0; index <= pages_.size(); ++index) {
        if (index == pages_.size()) {
            SDL_Texture* fresh = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                   SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
            if (!fresh) {
                logError(std::string("SdlTextureAtlas: no page: ") + SDL_GetError());
                return false;
            }
            pages_.push_back(Page{fresh, {}, 0, 0});
        }
        // Taken only after the push above, which may move the pages in memory.
        Page& page = pages_[index];
        int x = 0;
        int y = 0;
        if (!findRoom(page, slotWide, slotHigh, x, y)) {
            continue;
        }
        if (!upload(page.texture, texture, x, y)) {
            return false;
        }
        ++page.residents;
        // The border is skipped, so the position is that of the texture's own first texel.
        placement = Placement{page.texture, static_cast<int>(index), x + kBorder, y + kBorder};
        return true;
    }
    return false;
}

bool SdlTextureAtlas::upload(SDL_Texture* page, const Texture2D& texture, int x, int y) {
    const int wide = texture.getPixelsWide();
    const int high = texture.getPixelsHigh();
    const int slotWide = wide + 2 * kBorder;
    const int slotHigh = high + 2 * kBorder;
    const std::vector<std::uint8_t>& pixels = texture.getPixels();
    scratch_.resize(static_cast<std::size_t>(slotWide) * slotHigh * 4);
    for (int row = 0; row < slotHigh; ++row) {
        // Clamping repeats the edge rows: for a height of 3, slot rows 0 to 4 read source rows 0,
        // 0, 1, 2, 2.
        const int sourceRow = std::clamp(row - kBorder, 0, high - 1);
        const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(sourceRow) * wide * 4;
        std::uint8_t* target = scratch_.data() + static_cast<std::size_t>(row) * slotWide * 4;
        std::memcpy(target, source, 4);
        std::memcpy(target + kBorder * 4, source, static_cast<std::size_t>(wide) * 4);
        std::memcpy(target + (kBorder + wide) * 4, source + (wide - 1) * 4, 4);
    }
    const SDL_Rect slot{x, y, slotWide, slotHigh};
    if (SDL_UpdateTexture(page, &slot, scratch_.data(), slotWide * 4) != 0) {
        logError(std::string("SdlTextureAtlas: cannot upload a texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlTextureAtlas::release(int pageIndex) {
    if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) {
        return;
    }
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    // The page's texture is kept for reuse; old texels may remain, since each upload overwrites
    // its whole slot.
    if (page.residents > 0 && --page.residents == 0) {
        page.shelves.clear();
        page.usedHeight = 0;
    }
}

}  // namespace engine
