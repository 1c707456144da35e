#pragma once
// The scene-graph node: geometry, children ordered by z then arrival, actions and schedules.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TargetSlots.h"

namespace engine {

class Scheduler;
class ActionManager;

// What a node hands its children while the tree is visited.
struct VisitState {
    AffineTransform transform;   // parent space to world
    uint8_t opacity = 255;       // the parent's displayed opacity when it cascades, else 255
    Color3B color;               // likewise for colour
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create() { return engine::create<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Geometry, in the parent's space.
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Point{m_position.x, y}); }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const { return {m_contentSize.width * m_anchorPoint.x, m_contentSize.height * m_anchorPoint.y}; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s) { setScaleX(s); setScaleY(s); }
    float getScale() const { return m_scaleX; }  // scale x; meaningful when both are equal
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    // Layers and scenes place their origin, not their anchor, at the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }

    // Colour and opacity; drawable nodes use them, plain nodes only pass them on when cascading.
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // Values as last drawn, after cascading.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // A mark a family of subclasses sets while it is constructed (0: none), so that a walk over
    // many children picks out that family without a dynamic_cast at each one.
    uint8_t getFamilyMark() const { return m_familyMark; }
    int getZOrder() const { return m_zOrder; }
    // Same as reorderChild on the parent; sets the z of a node without a parent.
    void setZOrder(int z);
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object);

    // Children, ordered by z, then by arrival. reorderChild gives the child a new arrival stamp.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void reorderChild(Node* child, int zOrder);
    // setZOrder on each node in turn, with the same z orders, arrival stamps and child order;
    // this node's own children among them are merged into place once at the end instead of
    // moved one by one.
    void setZOrders(const std::vector<std::pair<Node*, int>>& zOrders);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    Node* getChildByTag(int tag) const;
    const RefArray<Node>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Stops every action and schedule of this node and of its children.
    virtual void cleanup();
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }

    // Actions: run while the node is in the running scene, paused outside it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Schedules: paused while the node is outside the running scene.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }
    void schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.0f); }
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    virtual void update(float dt) { (void)dt; }

    // Transforms and space conversions.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToNodeSpace(const Point& world) const;
    // Grows with every change of any node's transform or parent (and every new node): a value
    // worked out from transforms holds while this stays the same.
    static uint64_t transformEpoch() { return s_transformEpoch; }
    Point convertToWorldSpace(const Point& local) const;
    // Relative to the anchor point instead of the node's origin.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    // The node's rectangle in its parent's space.
    Rect boundingBox() const;

    // Drawing.
    virtual void visit(Renderer& renderer, const VisitState& parent);
    virtual void draw(Renderer& renderer, const AffineTransform& world) { (void)renderer; (void)world; }
    // A command carrying what every drawable shares: this node, the transform, the content size,
    // the displayed colour and opacity, and the z. Drawables fill in the rest.
    DrawCommand drawCommand(DrawCommand::Kind kind, const AffineTransform& transform) const;

    // For the scene dump: the kind, and what else a viewer should see of this node.
    virtual std::string_view kindName() const { return "Node"; }
    virtual void describe(std::string& out) const { (void)out; }

    SchedulerSlot* schedulerSlot() const override { return &m_schedulerSlot; }
    // Unique to this node for the run: unlike its address, never given to a later node.
    uint64_t serial() const { return m_serial; }

protected:
    void markTransformDirty()
    {
        m_transformDirty = true;
        ++s_transformEpoch;
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color;
    Color3B m_displayedColor;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    int m_tag = kInvalidTag;
    uint8_t m_familyMark = 0;
    int m_zOrder = 0;
    uint64_t m_orderOfArrival = 0;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
    Node* m_parent = nullptr;
    RefArray<Node> m_children;
    bool m_running = false;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
    static inline uint64_t s_transformEpoch = 0;

private:
    friend class ActionManager;
    mutable SchedulerSlot m_schedulerSlot;
    ActionSlot m_actionSlot;
    uint64_t m_serial;
    static inline uint64_t s_lastSerial = 0;
};

} // namespace engine
