#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

namespace engine {
namespace {

// Hit checks count a touch on the border as a hit, so edges and corners belong to both shapes.
TEST(Rect, BordersBelongToTheRectangleForPointsAndOverlaps) {
    const Rect box(10.0f, 20.0f, 30.0f, 40.0f);
    struct PointCase {
        Point p;
        bool inside;
    };
    const PointCase points[] = {
        {{25.0f, 40.0f}, true},   {{10.0f, 20.0f}, true},   {{40.0f, 60.0f}, true},
        {{40.0f, 20.0f}, true},   {{9.99f, 40.0f}, false},  {{40.01f, 40.0f}, false},
        {{25.0f, 60.01f}, false}, {{25.0f, 19.99f}, false},
    };
    for (const PointCase& c : points) {
        EXPECT_EQ(box.containsPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }

    struct RectCase {
        Rect other;
        bool overlaps;
    };
    const RectCase rects[] = {
        {{20.0f, 30.0f, 5.0f, 5.0f}, true},      // inside
        {{0.0f, 0.0f, 100.0f, 100.0f}, true},    // around
        {{40.0f, 30.0f, 10.0f, 10.0f}, true},    // shares the right edge
        {{40.0f, 60.0f, 5.0f, 5.0f}, true},      // shares the top right corner
        {{25.0f, 30.0f, 0.0f, 0.0f}, true},      // a point inside
        {{40.5f, 30.0f, 10.0f, 10.0f}, false},   // just right of it
        {{10.0f, 60.5f, 30.0f, 1.0f}, false},    // just above it
        {{-20.0f, 20.0f, 29.0f, 40.0f}, false},  // just left of it
        {{10.0f, 0.0f, 30.0f, 19.5f}, false},    // just below it
    };
    for (const RectCase& c : rects) {
        EXPECT_EQ(box.intersectsRect(c.other), c.overlaps)
            << c.other.origin.x << ", " << c.other.origin.y;
        EXPECT_EQ(c.other.intersectsRect(box), c.overlaps) << "the test is symmetric";
    }
}

void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransform, ConcatAppliesTheRightHandSideFirstAndInverseUndoesIt) {
    const AffineTransform move = AffineTransform::translation(5.0f, -3.0f);
    const AffineTransform scale = AffineTransform::scaling(2.0f, 0.5f);
    const AffineTransform quarterTurn = AffineTransform::rotation(static_cast<float>(M_PI / 2));

    expectNear(quarterTurn.apply(Point(1.0f, 0.0f)), {0.0f, 1.0f});
    // Scale first, then move: (2, 4) -> (4, 2) -> (9, -1).
    expectNear(move.concat(scale).apply(Point(2.0f, 4.0f)), {9.0f, -1.0f});
    // Move first, then scale: (2, 4) -> (7, 1) -> (14, 0.5).
    expectNear(scale.concat(move).apply(Point(2.0f, 4.0f)), {14.0f, 0.5f});

    const AffineTransform all = move.concat(quarterTurn).concat(scale);
    for (const Point p : {Point(0.0f, 0.0f), Point(3.0f, -7.0f), Point(-120.0f, 44.5f)}) {
        expectNear(all.inverse().apply(all.apply(p)), p);
        expectNear(all.concat(all.inverse()).apply(p), p);
    }

    // A node scaled to nothing has no inverse; the identity keeps hit tests finite.
    const AffineTransform flat = AffineTransform::scaling(0.0f, 1.0f).inverse();
    EXPECT_EQ(flat.apply(Point(3.0f, 4.0f)), Point(3.0f, 4.0f));
}

TEST(AffineTransform, TransformedRectanglesAreBoundedByAllFourCorners) {
    const Rect unit(0.0f, 0.0f, 2.0f, 1.0f);
    const Rect turned = AffineTransform::rotation(static_cast<float>(M_PI / 2)).apply(unit);
    EXPECT_NEAR(turned.getMinX(), -1.0f, 1e-5f);
    EXPECT_NEAR(turned.getMaxX(), 0.0f, 1e-5f);
    EXPECT_NEAR(turned.getMinY(), 0.0f, 1e-5f);
    EXPECT_NEAR(turned.getMaxY(), 2.0f, 1e-5f);

    // A mirror (negative scale) still gives a rectangle of positive size.
    const Rect mirrored = AffineTransform::scaling(-3.0f, 1.0f).apply(unit);
    EXPECT_EQ(mirrored, Rect(-6.0f, 0.0f, 6.0f, 1.0f));
}

}  // namespace
}  // namespace engine
