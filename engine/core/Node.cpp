#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {
namespace {

uint64_t nextArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

} // namespace

Node::Node() : m_serial(++s_lastSerial)
{
    ++s_transformEpoch;  // a node made where a gone one lived is not the same node
}

Node::~Node()
{
    for (Node* child : m_children)
        child->m_parent = nullptr;
    ++s_transformEpoch;
    if (m_userObject)
        m_userObject->release();
}

Scheduler& Node::scheduler() const { return Director::instance().getScheduler(); }
ActionManager& Node::actionManager() const { return Director::instance().getActionManager(); }

void Node::setPosition(const Point& p) { m_position = p; markTransformDirty(); }
void Node::setAnchorPoint(const Point& p) { m_anchorPoint = p; markTransformDirty(); }
void Node::setContentSize(const Size& s) { m_contentSize = s; markTransformDirty(); }
void Node::setScaleX(float s) { m_scaleX = s; markTransformDirty(); }
void Node::setScaleY(float s) { m_scaleY = s; markTransformDirty(); }
void Node::setRotation(float d) { m_rotation = d; markTransformDirty(); }
void Node::setSkewX(float d) { m_skewX = d; markTransformDirty(); }
void Node::setSkewY(float d) { m_skewY = d; markTransformDirty(); }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; markTransformDirty(); }

void Node::setUserObject(Ref* object)
{
    if (object)
        object->retain();
    if (m_userObject)
        m_userObject->release();
    m_userObject = object;
}

void Node::setZOrder(int z)
{
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_zOrder = z;
}

// Keeps the children sorted by (z, arrival); a new stamp is always the largest, so the child
// goes after every sibling of equal z.
void Node::insertChild(Node* child, int zOrder)
{
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = nextArrival();
    auto& items = m_children.raw();
    auto pos = std::upper_bound(items.begin(), items.end(), zOrder, [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(static_cast<std::size_t>(pos - items.begin()), child);
}

void Node::addChild(Node* child) { addChild(child, child->m_zOrder, child->m_tag); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child->m_tag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child || child->m_parent || child == this)
        return;
    insertChild(child, zOrder);
    child->m_tag = tag;
    child->m_parent = this;
    ++s_transformEpoch;
    if (m_running)
        child->onEnter();
}

// The last child reordered, and where it went: a depth sort reorders the children one after
// another in the order they stand, so the next one is usually right after it.
static thread_local const Node* t_lastReorderParent = nullptr;
static thread_local std::size_t t_lastReorderIndex = 0;

// The children stay sorted by (z, arrival), so the child is found by halving (or beside the
// last one reordered) and moved by one rotation to where erasing and inserting it would put
// it: a depth sort restamps every node.
void Node::reorderChild(Node* child, int zOrder)
{
    auto& items = m_children.raw();
    const std::size_t n = items.size();
    std::size_t f = n;
    if (t_lastReorderParent == this) {
        for (std::size_t k : {t_lastReorderIndex + 1, t_lastReorderIndex})
            if (k < n && items[k] == child) {
                f = k;
                break;
            }
    }
    if (f == n) {
        auto at = std::lower_bound(items.begin(), items.end(), child, [](const Node* a, const Node* c) {
            return a->m_zOrder != c->m_zOrder ? a->m_zOrder < c->m_zOrder : a->m_orderOfArrival < c->m_orderOfArrival;
        });
        if (at == items.end() || *at != child)
            at = std::find(items.begin(), items.end(), child);
        if (at == items.end())
            return;
        f = static_cast<std::size_t>(at - items.begin());
    }
    const auto above = [&](std::size_t k) { return items[k]->m_zOrder > zOrder; };
    const auto after = [](int z, const Node* c) { return z < c->m_zOrder; };
    // The slot among the other children, after every sibling of equal z, searched outward
    // from where the child stands.
    std::size_t to = f;
    if (f > 0 && above(f - 1)) {
        std::size_t hi = f - 1;  // above
        std::size_t step = 1;
        while (hi >= step && above(hi - step)) {
            hi -= step;
            step *= 2;
        }
        const std::size_t lo = hi >= step ? hi - step + 1 : 0;
        to = static_cast<std::size_t>(std::upper_bound(items.begin() + static_cast<std::ptrdiff_t>(lo),
                                                       items.begin() + static_cast<std::ptrdiff_t>(hi), zOrder, after) -
                                      items.begin());
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(to), items.begin() + static_cast<std::ptrdiff_t>(f),
                    items.begin() + static_cast<std::ptrdiff_t>(f + 1));
    } else if (f + 1 < n && !above(f + 1)) {
        std::size_t lo = f + 1;  // not above
        std::size_t step = 1;
        while (lo + step < n && !above(lo + step)) {
            lo += step;
            step *= 2;
        }
        const std::size_t hi = std::min(n, lo + step);
        const std::size_t u = static_cast<std::size_t>(
            std::upper_bound(items.begin() + static_cast<std::ptrdiff_t>(lo + 1), items.begin() + static_cast<std::ptrdiff_t>(hi),
                             zOrder, after) -
            items.begin());
        to = u - 1;
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(f), items.begin() + static_cast<std::ptrdiff_t>(f + 1),
                    items.begin() + static_cast<std::ptrdiff_t>(u));
    }
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = nextArrival();
    t_lastReorderParent = this;
    t_lastReorderIndex = to;
}

void Node::setZOrders(const std::vector<std::pair<Node*, int>>& zOrders)
{
    // Reordering one child at a time keeps the children sorted by (z, arrival); so does
    // restamping them all and merging. The restamped ones carry the newest stamps, in the order
    // given, so among them only z decides; the others keep their sorted order.
    struct Moved {
        int z;
        uint64_t arrival;
        Node* node;
    };
    struct Buffers {
        std::vector<Moved> moved;
        std::vector<Node*> merged;
    };
    // Kept from batch to batch; taken out while in use, so a batch reached from a child's
    // reorder would only start empty ones.
    static thread_local Buffers kept;
    Buffers local = std::move(kept);
    std::vector<Moved>& moved = local.moved;
    std::vector<Node*>& merged = local.merged;
    moved.clear();
    uint64_t firstStamp = 0;
    for (const auto& [node, z] : zOrders) {
        if (node->m_parent == this) {
            node->m_zOrder = z;
            node->m_orderOfArrival = nextArrival();
            if (moved.empty())
                firstStamp = node->m_orderOfArrival;
            moved.push_back({z, node->m_orderOfArrival, node});
        } else {
            node->setZOrder(z);
        }
    }
    if (moved.empty()) {
        kept = std::move(local);
        return;
    }
    // A child given twice stands where its last stamp puts it.
    std::size_t last = 0;
    for (const Moved& m : moved)
        if (m.node->m_orderOfArrival == m.arrival)
            moved[last++] = m;
    moved.resize(last);
    const auto byZ = [](const Moved& a, const Moved& b) { return a.z < b.z; };
    if (!std::is_sorted(moved.begin(), moved.end(), byZ)) {
        // Stable: equal z keep the order of their stamps.
        std::stable_sort(moved.begin(), moved.end(), byZ);
    }
    auto& items = m_children.raw();
    merged.clear();
    merged.reserve(items.size());
    std::size_t k = 0;
    for (Node* c : items) {
        if (c->m_orderOfArrival >= firstStamp)
            continue;  // restamped: comes from `moved`
        // The rest are older than every restamped child, so they go first among equal z.
        while (k < moved.size() && moved[k].z < c->m_zOrder)
            merged.push_back(moved[k++].node);
        merged.push_back(c);
    }
    while (k < moved.size())
        merged.push_back(moved[k++].node);
    std::copy(merged.begin(), merged.end(), items.begin());
    kept = std::move(local);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    if (m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    child->m_parent = nullptr;
    ++s_transformEpoch;
    // The array holds the child's reference, so the child may go here.
    m_children.erase(index);
}

void Node::removeChild(Node* child, bool cleanup)
{
    std::ptrdiff_t index = m_children.indexOf(child);
    if (index >= 0)
        detachChild(child, static_cast<std::size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!m_children.empty())
        detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* child : m_children)
        child->cleanup();
}

void Node::onEnter()
{
    m_running = true;
    // A child may leave its parent from its own onEnter; walk a copy.
    RefArray<Node> children(m_children);
    for (Node* child : children)
        if (child->m_parent == this)
            child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    m_running = false;
    RefArray<Node> children(m_children);
    for (Node* child : children)
        if (child->m_parent == this)
            child->onExit();
}

Action* Node::runAction(Action* action)
{
    actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler().scheduleUpdate(this, schedule_selector(&Node::update), priority, !m_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay)
{
    scheduler().schedule(selector, this, interval, repeat, delay, !m_running);
}

void Node::unschedule(SEL_SCHEDULE selector) { scheduler().unschedule(selector, this); }
bool Node::isScheduled(SEL_SCHEDULE selector) const { return scheduler().isScheduled(selector, const_cast<Node*>(this)); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// position · rotation · skew · scale · (−anchor), anchor moved to the origin first.
const AffineTransform& Node::nodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_transform;
    const Point anchor = getAnchorPointInPoints();
    Point pos = m_position;
    // The origin sits at the position; scaling and rotation still turn about the anchor.
    if (m_ignoreAnchor)
        pos += anchor;

    AffineTransform t;
    t.tx = pos.x;
    t.ty = pos.y;
    if (m_rotation != 0) {
        const float r = radians(m_rotation);
        const float c = std::cos(r), s = std::sin(r);
        t = t.concat(AffineTransform{c, -s, s, c, 0, 0});
    }
    if (m_skewX != 0 || m_skewY != 0)
        t = t.concat(AffineTransform{1, std::tan(radians(m_skewY)), std::tan(radians(m_skewX)), 1, 0, 0});
    t = t.concat(AffineTransform{m_scaleX, 0, 0, m_scaleY, 0, 0});
    t = t.concat(AffineTransform{1, 0, 0, 1, -anchor.x, -anchor.y});
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }
Point Node::convertToNodeSpaceAR(const Point& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Point Node::convertToWorldSpaceAR(const Point& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect{0, 0, m_contentSize.width, m_contentSize.height});
}

DrawCommand Node::drawCommand(DrawCommand::Kind kind, const AffineTransform& transform) const
{
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.node = this;
    cmd.transform = transform;
    cmd.size = m_contentSize;
    cmd.color = m_displayedColor;
    cmd.opacity = m_displayedOpacity;
    cmd.globalZ = m_zOrder;
    return cmd;
}

void Node::visit(Renderer& renderer, const VisitState& parent)
{
    if (!m_visible)
        return;
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parent.opacity / 255);
    m_displayedColor = {static_cast<uint8_t>(m_color.r * parent.color.r / 255),
                        static_cast<uint8_t>(m_color.g * parent.color.g / 255),
                        static_cast<uint8_t>(m_color.b * parent.color.b / 255)};
    VisitState mine;
    mine.transform = parent.transform.concat(nodeToParentTransform());
    if (m_cascadeOpacity)
        mine.opacity = m_displayedOpacity;
    if (m_cascadeColor)
        mine.color = m_displayedColor;

    std::size_t i = 0;
    const auto& children = m_children.raw();
    for (; i < children.size() && children[i]->m_zOrder < 0; ++i)
        children[i]->visit(renderer, mine);
    draw(renderer, mine.transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, mine);
}

} // namespace engine
