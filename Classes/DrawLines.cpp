/*
 * Keeps a short list of swipe points and draws them as one ribbon of triangles. Touches add points
 * at the end, update takes them from the front, and draw only reads them, so the trail shortens at
 * the same pace however often it is drawn. Points are stored in pixels and turned back into layer
 * points in draw. The swipe's length is counted apart from the points and starts again when the
 * touch ends.
 */
#include "Classes/DrawLines.h"

#include <algorithm>

#include "Classes/DesignArea.h"
#include "Classes/KnifeTrailRibbon.h"
#include "engine/core/ContentScale.h"
#include "engine/core/Director.h"
#include "support/layout/SHUtilities.h"

DrawLines* DrawLines::create() {
    return engine::createAutoreleased<DrawLines>();
}

DrawLines::~DrawLines() = default;

bool DrawLines::init() {
    trailSize_ = engine::Size(static_cast<float>(DesignArea::W), static_cast<float>(DesignArea::H));
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), trailSize_.width, trailSize_.height)) {
        return false;
    }
    trailPoints_.fill(engine::Point());
    pointCount_ = 0;
    trailCurrent_ = trailPrevious_ = engine::Point();
    trailLength_ = 0.0f;
    // The game layer this trail lies on is already fitted to the window, so the trail keeps the
    // identity within it; fitting it again would scale it twice.
    setTouchMode(TouchMode::AllAtOnce);
    // Shortening runs with the frames rather than with drawing: a headless run draws only the
    // frame it shows, and a paused level keeps its trail as it was.
    scheduleUpdate();
    return true;
}

float DrawLines::GetTwoPointDistance(const engine::Point& a, const engine::Point& b) {
    return a.distance(b);
}

std::vector<engine::Point> DrawLines::getTrailPoints() const {
    // Only the first pointCount_ entries are live; the rest of the array holds stale points from
    // earlier swipes.
    return {trailPoints_.begin(), trailPoints_.begin() + pointCount_};
}

void DrawLines::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    engine::Point p = SHUtilities::getLocationByTouchesInNode(touches, this);
    // Touches left of the reach are moved onto its edge, not dropped: in a layer 1000 wide, x =
    // 200 becomes 600.
    p.x = std::max(p.x, reachX());
    trailCurrent_ = trailPrevious_ = p;
    trailPoints_[0] = p * engine::getContentScaleFactor();
    pointCount_ = 1;
}

void DrawLines::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) {
        return;
    }
    trailCurrent_ = SHUtilities::getLocationByTouchesInNode(touches, this);
    trailPrevious_ = convertToNodeSpace(
        engine::Director::getInstance().convertToGL(touches.front()->getPreviousLocationInView()));
    // Measured before the clamp below, so movement outside the reach uses up length too. Moves of
    // 60, 60 and 40 add up to 160, and the third stores no point.
    trailLength_ += GetTwoPointDistance(trailCurrent_, trailPrevious_);
    if (trailLength_ > kMaxSwipeLength) {
        return;
    }
    trailCurrent_.x = std::max(trailCurrent_.x, reachX());
    const engine::Point stored = trailCurrent_ * engine::getContentScaleFactor();
    // Both points are in pixels here, so at a scale factor of 2 the spacing of 5 is 2.5 layer
    // points. The count is tested first because an empty trail has no last point.
    if (pointCount_ > 0 &&
        GetTwoPointDistance(stored, trailPoints_[static_cast<std::size_t>(pointCount_ - 1)]) <
            kMinPointSpacing) {
        return;
    }
    // Makes room before the write: 16 points become 15, and the new one goes to index 15, the last
    // in the array.
    if (pointCount_ == kMaxPoints) {
        dropOldest();
    }
    trailPoints_[static_cast<std::size_t>(pointCount_)] = stored;
    ++pointCount_;
}

void DrawLines::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty() && touches.front()) {
        trailPrevious_ = SHUtilities::getLocationByTouchesInNode(touches, this);
    }
    trailLength_ = 0.0f;
}

void DrawLines::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    onTouchesEnded(touches);
}

void DrawLines::dropOldest() {
    // Needs at least one point. The forward copy may overlap because it moves towards the front.
    std::copy(trailPoints_.begin() + 1, trailPoints_.begin() + pointCount_, trailPoints_.begin());
    --pointCount_;
}

void DrawLines::update(float /*dt*/) {
    // The flag flips each frame and a point goes only when it turns false, hence every second
    // frame.
    fadeCounter_ = !fadeCounter_;
    if (!fadeCounter_ && pointCount_ >= KnifeTrailRibbon::kMinPoints) {
        dropOldest();
    }
}

void DrawLines::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    screenVertices_ =
        KnifeTrailRibbon::build(trailPoints_.data(), pointCount_, engine::getContentScaleFactor());
    if (screenVertices_.empty()) {
        return;
    }
    const float pixelsPerPoint = engine::getContentScaleFactor();
    for (engine::Vertex& v : screenVertices_) {
        // The ribbon comes back in pixels, while the node's transform expects layer points, so the
        // division has to come first.
        const engine::Point p = transform.apply(engine::Point(v.x, v.y) / pixelsPerPoint);
        v.x = p.x;
        v.y = p.y;
    }
    // One draw for the whole blade, untextured, its opaque colours blended across each triangle.
    renderer.drawTriangles(nullptr, screenVertices_.data(), screenVertices_.size(),
                           engine::BlendMode::Normal);
}
