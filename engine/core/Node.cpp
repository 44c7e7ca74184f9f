/*
 * Keeps a tree of reference-counted nodes and draws it back to front. Geometry setters only store
 * values and mark the local transform dirty; visit() rebuilds it when needed, combines it with the
 * parent's world transform and hands the result down. Children are sorted lazily, by z order and
 * then by arrival. Callbacks may change the tree, so visits and stage events work from the child
 * list as it stood at their start and skip children that have since left. Timers and actions live
 * in the director's scheduler and action manager, with the node as their target, and are paused
 * while it is off the stage.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/ActionManager.h"
#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/TreeWalk.h"

namespace engine {
namespace {

// Shared by all nodes and raised before each use, so no two stamps are equal. That gives children
// of equal z order a definite sequence without needing a stable sort.
std::uint64_t nextOrderOfArrival = 0;

// Children of the nodes being visited again from inside their own visit, one slice per level,
// reused from frame to frame.
std::vector<Node*>& visitBuffer() {
    static std::vector<Node*> buffer;
    return buffer;
}

// The children as they were when a visit started, of the nodes whose children changed during
// their visit.
std::vector<std::pair<const Node*, std::vector<Node*>>>& childrenKeptForWalks() {
    static std::vector<std::pair<const Node*, std::vector<Node*>>> kept;
    return kept;
}

// Linear search by address, giving end() when the node has no entry. Callers dereference the
// result unchecked, so they must first see childrenKeptForWalk_ set, which is the sign that an
// entry exists.
auto findKeptChildren(const Node* node) {
    auto& kept = childrenKeptForWalks();
    return std::find_if(kept.begin(), kept.end(),
                        [node](const auto& entry) { return entry.first == node; });
}

// Scales one channel by another, with 255 as the neutral factor, and rounds down: 200 by 128 is
// 25600 / 255, giving 100, while 200 by 255 stays exactly 200.
std::uint8_t modulate(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}

ActionManager& actionManager() {
    return Director::getInstance().getActionManager();
}

// A layer of many children waits on memory more than it computes: ask for the node a few
// places ahead while this one is drawn (both cache lines a frame reads).
inline void prefetchChild(const std::vector<Node*>& children, std::size_t index, std::size_t end) {
    constexpr std::size_t kAhead = 6;
    // The bound keeps the read of the pointer inside the list. It only holds if the list still has
    // at least end entries, so a list that may have shrunk must not be passed.
    if (index + kAhead < end) {
        const auto* ahead = reinterpret_cast<const char*>(children[index + kAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
    }
}

// AffineTransform::concat, inlined here: the walk runs it once per node and frame, and the call
// across translation units costs as much as the arithmetic.
inline AffineTransform placeIn(const AffineTransform& parent, const AffineTransform& local) {
    // The local transform applies first, then the parent's. With a parent that scales by 2 and
    // moves by 10 in x, a local tx of 3 becomes 2 × 3 + 10 = 16.
    AffineTransform t;
    t.a = parent.a * local.a + parent.c * local.b;
    t.b = parent.b * local.a + parent.d * local.b;
    t.c = parent.a * local.c + parent.c * local.d;
    t.d = parent.b * local.c + parent.d * local.d;
    t.tx = parent.a * local.tx + parent.c * local.ty + parent.tx;
    t.ty = parent.b * local.tx + parent.d * local.ty + parent.ty;
    return t;
}

// Handed down by a parent whose world transform is the identity (a scene, a layer at the
// origin: the parents of most nodes in a game), so that its children take their own transform
// as their world one without multiplying by it. Known by its address.
constexpr AffineTransform kIdentityWorld{};

bool isIdentity(const AffineTransform& t) {
    return t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f && t.tx == 0.0f && t.ty == 0.0f;
}

struct Turn {
    float cosine;
    float sine;
};

// The rotation of a node as cosine and sine, in a y-up frame.
Turn turnOf(float degrees) {
    // Quarter turns are exact, so a sprite turned by 90° keeps integral corners.
    const float quarters = degrees / 90.0f;
    // The range test comes first because converting a float too large for int is undefined; NaN
    // and infinity fail it as well and fall through to the general formula.
    if (std::fabs(quarters) < 1e6f && quarters == static_cast<float>(static_cast<int>(quarters))) {
        static constexpr float kCos[4] = {1.0f, 0.0f, -1.0f, 0.0f};
        static constexpr float kSin[4] = {0.0f, -1.0f, 0.0f, 1.0f};
        // Two's complement: the low two bits are the turn modulo 4, negative turns included.
        const int index = static_cast<int>(quarters) & 3;
        // For 90° the index is 1, giving cosine 0 and sine −1. For −90°, −1 & 3 is 3, giving
        // cosine 0 and sine 1; 450° is five quarters and lands on 1 again.
        return {kCos[index], kSin[index]};
    }
    // Clockwise in a y-up frame is a negative angle.
    const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::~Node() {
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node, so its back pointer is cleared before the
        // reference taken in addChild() is given up.
        child->parent_ = nullptr;
        TreeWalk::release(child);
    }
    // The callback made by scheduleUpdate() captures this as a raw pointer, so nothing may stay
    // scheduled once the node is gone.
    scheduler().unscheduleAllForTarget(this);
}

// --- geometry -------------------------------------------------------------------------------

void Node::setPosition(const Point& position) {
    position_ = position;
    // Adds the bit instead of assigning it, so that a reshape still pending from an earlier setter
    // is not lost.
    transformDirty_ |= kMoved;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    // The anchor is a fraction of the content size, kept in points as well: (0.5, 0.5) on a 100 ×
    // 50 node is (50, 25). Both setAnchorPoint() and setContentSize() must refresh this product,
    // since the transform reads only the points.
    anchorInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    transformDirty_ = kMoved | kReshaped;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    anchorInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
    transformDirty_ = kMoved | kReshaped;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = kMoved | kReshaped;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = kMoved | kReshaped;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = kMoved | kReshaped;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = kMoved | kReshaped;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = kMoved | kReshaped;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

// --- transforms -----------------------------------------------------------------------------

const AffineTransform& Node::updateTransform() const {
    return rebuildTransform();
}

// Inline in visit(), which rebuilds most of the transforms a frame needs.
[[gnu::always_inline]] inline const AffineTransform& Node::rebuildTransform() const {
    // A move, the commonest change, keeps the rotation and scale part.
    if (transformDirty_ & kReshaped) {
        reshapeTransform();
    }
    transformDirty_ = 0;
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchorForPosition_) {
        // Cancels the anchor offset subtracted below, as far as scale and rotation leave it
        // unchanged. At scale 1 with no rotation, the node's origin then lands on the position.
        x += anchorInPoints_.x;
        y += anchorInPoints_.y;
    }
    AffineTransform& t = transform_;
    // Places the anchor point, not the origin, at the position.
    t.tx = x - (t.a * anchorInPoints_.x + t.c * anchorInPoints_.y);
    // For example, position (100, 100), anchor (50, 25) in points and scale 2 without rotation
    // give tx = 100 − 100 = 0 and ty = 100 − 50 = 50, so the anchor itself maps back to (100,
    // 100).
    t.ty = y - (t.b * anchorInPoints_.x + t.d * anchorInPoints_.y);
    return t;
}

void Node::reshapeTransform() const {
    float cosine = cachedCos_;
    float sine = cachedSin_;
    // Sine and cosine are recomputed only when the angle differs from the cached one, so a change
    // of scale, size or anchor costs no trigonometry. The three cached fields must be updated
    // together.
    if (rotation_ != cachedRotation_) {
        const Turn turn = turnOf(rotation_);
        cosine = turn.cosine;
        sine = turn.sine;
        cachedRotation_ = rotation_;
        cachedCos_ = cosine;
        cachedSin_ = sine;
    }
    AffineTransform& t = transform_;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverse();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform goes on the left, so a point passes through the node's own
    // transform first and the root's last. The chain is recomputed on each call, and works off the
    // stage too.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

// Given in the parent's coordinates, not the world's, and covers this node's content size only,
// without its children.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(Point(), contentSize_));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // Measures from the anchor point instead of the origin: on a 100 × 50 node anchored at its
    // centre, node point (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - anchorInPoints_;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorInPoints_);
}

// --- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Passes on the z order and tag the child already carries. Null gets through with placeholder
    // values, so that the three-argument overload is the one place that rejects it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!ENGINE_ASSERT(child && !child->parent_ && child != this)) {
        return;
    }
    // The parent's own reference, given back in detachChild() or the destructor.
    child->retain();
    insertChild(child, zOrder);
    child->tag_ = tag;
    child->parent_ = this;
    // The parent's displayed values, not its own settings, are handed down, so the effect of
    // cascading ancestors further up is included. This happens before the child enters the stage,
    // so its onEnter() already sees them.
    if (cascadeOpacity_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
    if (cascadeColor_) {
        child->updateDisplayedColor(displayedColor_);
    }
    // Under a parent that is off the stage the child waits: the parent's own onEnter() will reach
    // it. Everything else about the child is set by now, as onEnter() may look at its parent or
    // even remove it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    // Must precede the push, so that a visit in progress keeps its old list; the new child is
    // first drawn by a later visit.
    keepChildrenForWalk();
    children_.push_back(child);
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    TreeWalk walk;
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // The child's onExit may already have taken it away.
    if (child->parent_ != this) {
        return;
    }
    // Runs while parent_ is still set. Without cleanup, actions and timers stay attached, paused
    // by onExit(), and continue when the node enters a stage again.
    if (cleanup) {
        child->cleanup();
    }
    // Walks in progress still hold this child in their copies; they compare parent_ with
    // themselves and so skip it from here on.
    child->parent_ = nullptr;
    keepChildrenForWalk();
    std::erase(children_, child);
    TreeWalk::release(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Goes through a snapshot because detachChild() erases from children_ while the loop runs.
    forEachChildSnapshot([&](Node* child) { detachChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->zOrder_ = zOrder;
    // A fresh stamp puts the child after siblings of the same z order, even when its z order does
    // not change. The list itself is left alone until the next sort, so many reorders cost one
    // sort.
    child->orderOfArrival_ = ++nextOrderOfArrival;
    reorderDirty_ = true;
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in list order wins, and that order can change when the
    // children are sorted.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) {
        return;
    }
    reorderDirty_ = false;
    // Reached when the node is visited again from inside its own visit: the outer walk must keep
    // the old order, or its index would skip or repeat children.
    keepChildrenForWalk();
    // Insertion sort: the list is nearly sorted after a change and this never allocates.
    const auto before = [](const Node* x, const Node* y) {
        return x->zOrder_ < y->zOrder_ ||
               (x->zOrder_ == y->zOrder_ && x->orderOfArrival_ < y->orderOfArrival_);
    };
    for (std::size_t i = 1; i < children_.size(); ++i) {
        Node* moving = children_[i];
        std::size_t j = i;
        // Shifts later-drawn siblings up one place until the child fits. For z orders 0, 0, −1 the
        // last child makes two shifts and ends in front of the list, while children already in
        // place cost one comparison.
        while (j > 0 && before(moving, children_[j - 1])) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = moving;
    }
}

void Node::forEachChildSnapshot(const std::function<void(Node*)>& fn) {
    // The loop reads parent_ even of a child that an earlier callback removed, so that object must
    // still exist; this is why removal gives up the reference through TreeWalk::release() and not
    // directly.
    TreeWalk walk;
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this) {
            fn(child);
        }
    }
}

// --- stage ----------------------------------------------------------------------------------

void Node::onEnter() {
    // Children enter before this node counts as running and before its own timers and actions
    // resume; onExit() goes the other way, pausing this node first. Overrides that skip the base
    // call leave the whole branch below out.
    forEachChildSnapshot([](Node* child) { child->onEnter(); });
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSnapshot([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSnapshot([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    forEachChildSnapshot([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
}

// --- colour and opacity ---------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // Without a cascading parent the factor is white, which leaves the colour unchanged. The same
    // holds for setOpacity() with 255.
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                           : Color3B::white());
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_
                                                               : std::uint8_t{255});
}

// Recursive through the cascade: a node of opacity 200 under a parent displayed at 128 shows 100,
// and passes 100, not 200, to its children if it cascades. updateColor() runs once the new value
// is stored.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = modulate(realOpacity_, parentOpacity);
    updateColor();
    if (cascadeOpacity_) {
        cascadeOpacityToChildren();
    }
}

[[gnu::noinline]] void Node::cascadeOpacityToChildren() {
    for (Node* child : children_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {modulate(realColor_.r, parentColor.r), modulate(realColor_.g, parentColor.g),
                       modulate(realColor_.b, parentColor.b)};
    updateColor();
    if (cascadeColor_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (Node* child : children_) {
        // Switching the cascade off hands down the neutral 255, so children return to their own
        // opacity at once.
        child->updateDisplayedOpacity(enabled ? displayedOpacity_ : std::uint8_t{255});
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) {
        child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::white());
    }
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!ENGINE_ASSERT(action)) {
        return nullptr;
    }
    // An action given to a node off the stage is added paused; onEnter() resumes it with the rest
    // of the node's actions. The schedule functions pass !running_ for the same reason.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

// --- schedules ------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay) {
    // A repeat of 0 means no further calls after the first, so the interval plays no part and only
    // the delay sets the time.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

void Node::update(float /*dt*/) {}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Hides the whole branch, and leaves a dirty transform dirty until something needs it.
    if (!visible_) {
        return;
    }
    AffineTransform world = transformDirty_ ? rebuildTransform() : transform_;
    // Compares addresses, not values: only visitChildren() hands down this constant, so one
    // pointer test replaces a multiplication per child. An equal matrix at another address is
    // simply multiplied as usual.
    if (&parentTransform != &kIdentityWorld) {
        world = placeIn(parentTransform, world);
    }
    if (children_.empty()) {
        draw(renderer, world);
        return;
    }
    visitChildren(renderer, world);
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& world) {
    TreeWalk walk;
    sortAllChildren();
    const AffineTransform& childrenParent = isIdentity(world) ? kIdentityWorld : world;
    // The flag and the kept list serve one walk per node. A second visit from inside the first
    // therefore works on its own copy and leaves both untouched.
    if (walkingChildren_) {
        visitChildrenCopied(renderer, world, childrenParent);
        return;
    }
    walkingChildren_ = true;
    // Fixed at the start, so children added during the walk are not visited in it.
    const std::size_t end = children_.size();
    std::size_t i = 0;
    // Children with negative z order are drawn behind the node. The loop stops without advancing,
    // so the second loop starts at the first child of z order 0 or more: −1, 0, 2 draws −1, the
    // node, 0, 2.
    for (; i < end; ++i) {
        Node* child = childInWalk(i);
        if (child->zOrder_ >= 0) {
            break;
        }
        if (child->parent_ == this) {
            child->visit(renderer, childrenParent);
        }
    }
    draw(renderer, world);
    for (; i < end; ++i) {
        // Once the children have changed, children_ may be shorter than end and no longer matches
        // the index, so looking ahead in it would be out of bounds or pointless.
        if (!childrenKeptForWalk_) {
            prefetchChild(children_, i, end);
        }
        Node* child = childInWalk(i);
        if (child->parent_ == this) {
            child->visit(renderer, childrenParent);
        }
    }
    walkingChildren_ = false;
    if (childrenKeptForWalk_) {
        childrenKeptForWalk_ = false;
        // The entry must go together with the flag, or a later walk would find this stale list
        // first.
        childrenKeptForWalks().erase(findKeptChildren(this));
    }
}

Node* Node::childInWalk(std::size_t index) const {
    if (!childrenKeptForWalk_) [[likely]] {
        return children_[index];
    }
    // Looked up anew for each child, because nested visits can add or erase entries and so move
    // the stored lists.
    return findKeptChildren(this)->second[index];
}

void Node::keepChildrenForWalk() {
    // Copy on first change: a visit that changes nothing copies nothing, and later changes in the
    // same walk leave the first copy alone. Code that alters children_ has to call this
    // beforehand, as afterwards the old list is lost.
    if (walkingChildren_ && !childrenKeptForWalk_) {
        childrenKeptForWalk_ = true;
        childrenKeptForWalks().emplace_back(this, children_);
    }
}

void Node::visitChildrenCopied(Renderer& renderer, const AffineTransform& world,
                               const AffineTransform& childrenParent) {
    auto& buffer = visitBuffer();
    // Appends this level's slice to the shared buffer. If an outer level holds places 0 to 2, this
    // one begins at 3, and deeper levels go after it.
    const std::size_t begin = buffer.size();
    buffer.insert(buffer.end(), children_.begin(), children_.end());
    const std::size_t end = buffer.size();
    std::size_t i = begin;
    for (; i < end; ++i) {
        // Read by index each time, since a deeper visit may grow the buffer and reallocate it,
        // which would invalidate iterators.
        Node* child = buffer[i];
        if (child->zOrder_ >= 0) {
            break;
        }
        if (child->parent_ == this) {
            child->visit(renderer, childrenParent);
        }
    }
    draw(renderer, world);
    for (; i < end; ++i) {
        prefetchChild(buffer, i, end);
        Node* child = buffer[i];
        if (child->parent_ == this) {
            child->visit(renderer, childrenParent);
        }
    }
    // Drops this level's slice and restores the size the outer level expects; the capacity stays
    // for later frames.
    buffer.resize(begin);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*transform*/) {}

}  // namespace engine
