/*
 * Measures SFML drawing the bunnies from one vertex array. The window and its GL context come
 * first, then the atlas texture, the field and the array, since each needs what precedes it. Every
 * frame works out all poses again from the frame's number, rewrites the array in place and draws
 * it in one call. The timed callback adds the present; the snapshot leaves it out.
 */
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <array>

#include "bench/bunnymark/BunnyAtlas.h"
#include "bench/bunnymark/BunnyCorners.h"
#include "bench/bunnymark/BunnyField.h"
#include "bench/bunnymark/FrameLoop.h"
#include "bench/bunnymark/Runners.h"
#include "bench/common/FrameTimer.h"

namespace bunnymark {
namespace {

// The four corners of a bunny in SFML's quad order (top-left, top-right, bottom-right,
// bottom-left on screen), window pixels y down, texture coordinates in texels.
void placeBunny(const Bunny& bunny, const BunnyPose& pose, int windowHeight, sf::Vertex* corners) {
    const float u0 = static_cast<float>(BunnyAtlas::cellX(bunny.frame));
    const float v0 = static_cast<float>(BunnyAtlas::cellY(bunny.frame));
    const float u1 = u0 + BunnyAtlas::kCell;
    const float v1 = v0 + BunnyAtlas::kCell;
    const sf::Color color(bunny.red, bunny.green, bunny.blue);
    // The corner signs run in the same order as the texels below: (-1, -1) takes (u0, v0) and (1,
    // 1) takes (u1, v1). Changing one order alone would twist or mirror the picture.
    const std::array<CornerPoint, 4> positions = turnedCorners(
        pose, windowHeight, {{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}});
    const float texels[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = {positions[i].x, positions[i].y};
        corners[i].color = color;
        corners[i].texCoords = {texels[i][0], texels[i][1]};
    }
}

}  // namespace

RunResult runSfml(const RunSettings& settings) {
    // RunSettings starts out as Software, so the caller has to set OpenGl before the call.
    if (settings.backend != Backend::OpenGl) {
        return RunResult::failure("SFML draws through OpenGL only");
    }
    sf::RenderWindow window(sf::VideoMode(static_cast<unsigned>(settings.width),
                                          static_cast<unsigned>(settings.height)),
                            "bunnymark: SFML", sf::Style::Titlebar | sf::Style::Close);
    // glGetString below needs a current context, which setActive gives.
    if (!window.isOpen() || !window.setActive(true)) {
        return RunResult::failure("SFML cannot open the window");
    }
    window.setVerticalSyncEnabled(false);
    window.setFramerateLimit(0);
    const auto* glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = glName ? glName : "unknown OpenGL";

    const BunnyAtlas atlas;
    sf::Texture texture;
    if (!texture.create(BunnyAtlas::kSize, BunnyAtlas::kSize)) {
        return RunResult::failure("SFML cannot make the atlas texture");
    }
    // update takes no size: it reads kSize x kSize pixels of four bytes each from the pointer.
    texture.update(atlas.getPixels().data());

    // At 800 x 600 and scale 2 the field is 400 x 300 points, which the view stretches over the
    // whole window.
    const BunnyField field(settings.sprites, settings.fieldWidth(), settings.fieldHeight());
    // The view scales the field's points to window pixels.
    window.setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(settings.fieldWidth()),
                                          static_cast<float>(settings.fieldHeight()))));
    const std::vector<Bunny>& bunnies = field.getBunnies();
    sf::VertexArray quads(sf::Quads, bunnies.size() * 4);
    auto drawFrame = [&](int frame) {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        // Time comes from the frame's number and not from a clock, so a slow run draws the same
        // pictures as a fast one.
        const float seconds = static_cast<float>(frame) * kFrameSeconds;
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            // Bunny i owns vertices 4i to 4i + 3, so bunny 3 fills 12 to 15. The height is the
            // field's, since the view does the scaling.
            placeBunny(bunnies[i], BunnyField::poseAt(bunnies[i], seconds), settings.fieldHeight(),
                       &quads[i * 4]);
        }
        window.clear(sf::Color(40, 44, 52));
        window.draw(quads, &texture);
    };
    RunResult result = benchdriver::timeFrames(settings, [&](int frame) {
        drawFrame(frame);
        window.display();
    });
    result.info = renderer;
    if (!settings.snapshotPath.empty()) {
        // With 30 warm-up and 240 measured frames this is frame 271. It is not displayed, so that
        // update below still finds it in the window's back buffer.
        drawFrame(settings.warmupFrames + settings.measuredFrames + 1);
        sf::Texture shot;
        if (!shot.create(window.getSize().x, window.getSize().y)) {
            return RunResult::failure("SFML cannot make the snapshot texture");
        }
        shot.update(window);
        if (!shot.copyToImage().saveToFile(settings.snapshotPath)) {
            return RunResult::failure("SFML cannot write the snapshot");
        }
    }
    return result;
}

}  // namespace bunnymark
