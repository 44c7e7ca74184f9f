#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class Renderer;

// A member of the scene graph: a transform relative to its parent, children drawn in z-order,
// colour and opacity, and a running state while it is part of the running scene. The tree owns
// its children. Changes to the tree made while it is being walked (entering, leaving, visiting)
// are safe: the walk goes over the children as they were when it reached the node, skips those
// removed meanwhile, and a child removed mid-walk is released only when the walk ends.
//
// Geometry: positions in the parent's points, y up; the anchor point is a fraction of the
// content size that sits at the position and around which the node scales and rotates;
// rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    // Sets the node up after construction; create() factories return null when it fails.
    virtual bool init() { return true; }

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in the node's own points (anchor × content size).
    Point getAnchorPointInPoints() const { return anchorInPoints_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Scenes and layers keep their lower-left corner at the position whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The x scale; meaningful as "the" scale only while both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- transforms -------------------------------------------------------------------------
    // Maps the node's points into its parent's points; cached until a geometry setter runs.
    const AffineTransform& nodeToParentTransform() const {
        return transformDirty_ ? updateTransform() : transform_;
    }
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    // The content rectangle in the parent's points.
    Rect boundingBox() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, with node points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;

    // --- tree -------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    // A child belongs to one parent; adding one that has a parent, itself, or null is reported
    // as a broken assertion and does nothing.
    virtual void addChild(Node* child, int zOrder, int tag);
    // Detaches the child (leaving the stage first when running); cleanup stops its actions
    // and schedules and those of its descendants.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // Virtual so that a node which takes companions away with it (a pop-up layer and its
    // background) does so whatever pointer it is removed through.
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Moves the child to the new depth, drawn over the children that already have that depth.
    virtual void reorderChild(Node* child, int zOrder);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // In drawing order once sortAllChildren has run (visit does it).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Orders the children by z-order, equal depths by the order they were added.
    void sortAllChildren();

    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Retained by the node.
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserObject(Ref* object) { userObject_ = object; }

    // --- stage ------------------------------------------------------------------------------
    // True from onEnter to onExit: the node belongs to the running scene. Children enter
    // before their parent counts as running, so a parent is still "entering" while its
    // children's onEnter runs.
    bool isRunning() const { return running_; }
    // Overrides must call the base: it enters the children and resumes schedules and actions.
    virtual void onEnter();
    // After a transition into the scene has finished (at once without a transition).
    virtual void onEnterTransitionDidFinish();
    // When a transition away from the scene starts (at once without a transition).
    virtual void onExitTransitionDidStart();
    // Overrides must call the base: it pauses schedules and actions and leaves the children.
    virtual void onExit();
    // Stops the actions and schedules of the node and all its descendants.
    virtual void cleanup();

    // --- colour and opacity -----------------------------------------------------------------
    // The node's own colour and opacity; what it shows is these modulated by the displayed
    // values of its parent when the parent cascades them.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

    // --- actions ----------------------------------------------------------------------------
    // Starts the action on this node (paused while the node is not running); returns it. Null
    // is reported as a broken assertion.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- schedules --------------------------------------------------------------------------
    // Runs update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Keyed timers on this node; see Scheduler::schedule. Paused while the node is not running.
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.0f);
    void scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every timer and the update of this node.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // Called every frame after scheduleUpdate.
    virtual void update(float dt);

    // --- drawing ----------------------------------------------------------------------------
    // Draws the node and its subtree: children below z 0 first, then the node, then the rest.
    // parentTransform maps the parent's points to design points.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws the node itself; transform maps its points to design points.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

protected:
    // Runs when the displayed colour or opacity changed, for nodes that cache vertex colours.
    virtual void updateColor() {}

private:
    // Bits of transformDirty_: the position changed; anything else in the transform changed.
    static constexpr std::uint8_t kMoved = 1;
    static constexpr std::uint8_t kReshaped = 2;

    const AffineTransform& updateTransform() const;
    // Its body, defined inline in Node.cpp so that a visit rebuilds a transform without a call.
    const AffineTransform& rebuildTransform() const;
    // The rotation and scale part of transform_, for updateTransform.
    void reshapeTransform() const;
    // The part of visit() for a node with children: kept apart so that visiting a leaf, the
    // common case, needs no stack frame for the walk.
    void visitChildren(Renderer& renderer, const AffineTransform& world);
    // The same over a copy of the children taken up front, for a node visited again from
    // inside its own visit.
    void visitChildrenCopied(Renderer& renderer, const AffineTransform& world,
                             const AffineTransform& childrenParent);
    // The child at the index as the children were when the visit started.
    Node* childInWalk(std::size_t index) const;
    // Called before the children change: a visit going over them keeps the list as it was.
    void keepChildrenForWalk();
    // Apart from updateDisplayedOpacity, which a fade calls every frame on nodes that mostly
    // do not cascade.
    void cascadeOpacityToChildren();
    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int zOrder);
    // Calls fn on each child as the children are now; children removed meanwhile are skipped.
    void forEachChildSnapshot(const std::function<void(Node*)>& fn);

    // What a frame reads and writes (visiting, actions) comes first and fits in two cache
    // lines; the rest after it.
    int zOrder_ = 0;
    Node* parent_ = nullptr;
    bool visible_ = true;
    // What changed since transform_ was built, as kMoved and kReshaped bits.
    mutable std::uint8_t transformDirty_ = kMoved | kReshaped;
    bool ignoreAnchorForPosition_ = false;
    bool reorderDirty_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    float rotation_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Point position_;
    Point anchorInPoints_;
    mutable AffineTransform transform_;
    mutable float cachedRotation_ = 0.0f;
    mutable float cachedCos_ = 1.0f;
    mutable float cachedSin_ = 0.0f;
    std::vector<Node*> children_;

    Point anchorPoint_;
    Size contentSize_;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    bool running_ = false;
    // A visit walks children_ in place and copies it only when it changes meanwhile.
    bool walkingChildren_ = false;
    bool childrenKeptForWalk_ = false;
    RefPtr<Ref> userObject_;
    Color3B realColor_;
    Color3B displayedColor_;
};

}  // namespace engine
