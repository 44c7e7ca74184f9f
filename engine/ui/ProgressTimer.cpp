#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Where the ray from origin along direction leaves the unit square, and on which edge of the
// square's outline (walked clockwise from the top edge above the origin).
struct Exit {
    Point point;
    int edge = -1;
    float distance = -1.0f;
};

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite || sprite == sprite_.get()) {
        return;
    }
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    dirty_ = true;
}

void ProgressTimer::setType(Type type) {
    if (type != type_) {
        type_ = type;
        dirty_ = true;
    }
}

void ProgressTimer::setPercentage(float percentage) {
    const float clamped = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
    if (clamped != percentage_) {
        percentage_ = clamped;
        dirty_ = true;
    }
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
    dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)};
    dirty_ = true;
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    sprite_->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    sprite_->setOpacity(opacity);
}

Vertex ProgressTimer::vertexAt(const Point& f) const {
    // The sprite's quad: bottom-left, bottom-right, top-left, top-right.
    const Vertex* q = sprite_->getQuad();
    const auto mix = [&f](float bl, float br, float tl, float tr) {
        const float bottom = bl + (br - bl) * f.x;
        const float top = tl + (tr - tl) * f.x;
        return bottom + (top - bottom) * f.y;
    };
    Vertex v;
    v.x = mix(q[0].x, q[1].x, q[2].x, q[3].x);
    v.y = mix(q[0].y, q[1].y, q[2].y, q[3].y);
    v.u = mix(q[0].u, q[1].u, q[2].u, q[3].u);
    v.v = mix(q[0].v, q[1].v, q[2].v, q[3].v);
    return v;
}

const std::vector<Vertex>& ProgressTimer::getVertices() const {
    if (dirty_) {
        dirty_ = false;
        vertices_.clear();
        if (percentage_ > 0.0f) {
            if (type_ == Type::Bar) {
                updateBar();
            } else {
                updateRadial();
            }
        }
    }
    return vertices_;
}

void ProgressTimer::updateBar() const {
    const float alpha = percentage_ / 100.0f;
    // Along an axis that changes, the shown extent is alpha of the picture; along one that
    // does not, all of it. The extent is centred on the midpoint and pushed back inside.
    const auto span = [alpha](float midpoint, float rate, float& low, float& high) {
        const float extent = (1.0f - rate) + alpha * rate;
        low = midpoint - extent / 2.0f;
        high = midpoint + extent / 2.0f;
        if (low < 0.0f) {
            high -= low;
            low = 0.0f;
        }
        if (high > 1.0f) {
            low -= high - 1.0f;
            high = 1.0f;
        }
        low = clamp01(low);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, barChangeRate_.x, x0, x1);
    span(midpoint_.y, barChangeRate_.y, y0, y1);
    vertices_ = {vertexAt({x0, y0}), vertexAt({x1, y0}), vertexAt({x0, y1}), vertexAt({x1, y1})};
}

void ProgressTimer::updateRadial() const {
    const Point m = midpoint_;
    if (percentage_ >= 100.0f) {
        // The whole picture, as a fan round the midpoint so the shape keeps one kind.
        const Point outline[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back(vertexAt(m));
            vertices_.push_back(vertexAt(outline[i]));
            vertices_.push_back(vertexAt(outline[i + 1]));
        }
        return;
    }
    // The outline walked clockwise, starting on the top edge straight above the midpoint.
    const Point outline[] = {{m.x, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {m.x, 1}};
    constexpr int kEdges = 5;
    const float angle = percentage_ / 100.0f * 2.0f * std::numbers::pi_v<float>;
    // Clockwise from straight up.
    const Point direction{std::sin(angle), std::cos(angle)};
    Exit exit;
    for (int edge = 0; edge < kEdges; ++edge) {
        const Point a = outline[edge];
        const Point ab = outline[edge + 1] - a;
        // Solve m + t·direction = a + s·ab.
        const float denominator = direction.x * ab.y - direction.y * ab.x;
        if (std::fabs(denominator) < 1e-6f) {
            continue;  // parallel: the neighbouring edges catch the ray
        }
        const Point am = a - m;
        const float t = (am.x * ab.y - am.y * ab.x) / denominator;
        const float s = (am.x * direction.y - am.y * direction.x) / denominator;
        if (t < -1e-6f || s < -1e-6f || s > 1.0f + 1e-6f) {
            continue;
        }
        // The ray leaves the square at its farthest crossing (a midpoint on the outline
        // crosses it at distance 0 too).
        if (t > exit.distance + 1e-6f) {
            exit = {m + direction * std::max(t, 0.0f), edge, t};
        }
    }
    if (exit.edge < 0) {
        return;
    }
    std::vector<Point> fan{outline[0]};
    for (int edge = 0; edge < exit.edge; ++edge) {
        fan.push_back(outline[edge + 1]);
    }
    fan.push_back(exit.point);
    for (std::size_t i = 0; i + 1 < fan.size(); ++i) {
        vertices_.push_back(vertexAt(m));
        vertices_.push_back(vertexAt(fan[i]));
        vertices_.push_back(vertexAt(fan[i + 1]));
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    const std::vector<Vertex>& local = getVertices();
    if (local.empty() || !sprite_->getTexture()) {
        return;
    }
    drawn_ = local;
    // Read at drawing time: the sprite's colour may be changed directly.
    const Color4B color(sprite_->getDisplayedColor(), sprite_->getDisplayedOpacity());
    for (Vertex& vertex : drawn_) {
        const Point p = transform.apply(Point(vertex.x, vertex.y));
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.color = color;
    }
    if (type_ == Type::Bar) {
        renderer.drawQuads(sprite_->getTexture(), drawn_.data(), 1, sprite_->getBlendMode());
    } else {
        renderer.drawTriangles(sprite_->getTexture(), drawn_.data(), drawn_.size(),
                               sprite_->getBlendMode());
    }
}

}  // namespace engine
