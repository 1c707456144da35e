// Guidance marks: the pointers, the centring step and the control highlights.
#include "quests/CSNGIndicatorMgr.h"

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Set by getInstance alone. existing() returns it without creating anything, so its result may be
// null.
CSNGIndicatorMgr* s_instance = nullptr;

// A pointed point rests this far below the screen's middle, clear of the HUD's top row.
constexpr float kBelowMiddle = 130;
constexpr float kCentringSeconds = 1.0f;
// Controls above this height get their pointer flipped at their right, pointing down at them.
constexpr float kUpperHalf = 240;
// Two HUD controls whose flipped pointer sits a little higher or lower to clear their neighbours.
constexpr int kRaisedControl = 100;
constexpr int kLoweredControl = 69;
// The highlight's pulse: from full size and opacity to 1.4 and faded over half a second.
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 0.5f;

// The top-level windows of the controller, in order.
std::vector<CZQBaseSpriteWnd*> topWindows()
{
    std::vector<CZQBaseSpriteWnd*> out;
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (!ctrl)
        return out;
    for (engine::Node* child : ctrl->getChildren()) {
        // A null child ends the walk, and the windows found so far are returned.
        if (!child)
            break;
        if (auto* wnd = dynamic_cast<CZQBaseSpriteWnd*>(child))
            out.push_back(wnd);
    }
    return out;
}

// Callers use this as the z of a new mark before adding it: a node with three children gives 3,
// which puts the mark above siblings at z 0 to 2. A sibling with a higher z still covers it.
int childZ(engine::Node* node) { return static_cast<int>(node->getChildrenCount()); }

} // namespace

CSNGIndicatorMgr::CSNGIndicatorMgr() = default;

CSNGIndicatorMgr::~CSNGIndicatorMgr()
{
    if (s_instance == this)
        s_instance = nullptr;
}

CSNGIndicatorMgr* CSNGIndicatorMgr::getInstance()
{
    if (!s_instance) {
        s_instance = new CSNGIndicatorMgr();
        // Runs after s_instance is set, so a getInstance call made during the reading gets this
        // object and doesn't create a second one.
        s_instance->readBookmarks();
    }
    return s_instance;
}

CSNGIndicatorMgr* CSNGIndicatorMgr::existing() { return s_instance; }

void CSNGIndicatorMgr::destroyInstance()
{
    if (CSNGIndicatorMgr* m = s_instance) {
        m->Clear_Indicator();
        m->m_highlights.clear();
        // Emptied before release, so code that runs during destruction finds no manager through
        // existing(). The destructor's own check then has nothing left to do.
        s_instance = nullptr;
        m->release();
    }
}

CZQBaseSprite* CSNGIndicatorMgr::loadSprite(const char* file) const { return CZQBaseSprite::create(file); }

// --- pointers ---------------------------------------------------------------------------------

CZQBaseSprite* CSNGIndicatorMgr::Add_Indicator(engine::Node* node, engine::Point point)
{
    if (!node)
        return nullptr;
    CZQBaseSprite* pointer = loadSprite(kPointerSprite);
    if (!pointer)
        return nullptr;
    // The point is in node's own space, and the pointer moves with node as its child. It is also
    // recorded in m_pointers, which is how Clear_Indicator finds it.
    node->addChild(pointer, childZ(node), kTag);
    pointer->setAnchorPoint({0.5f, 0.5f});
    pointer->setPosition(point);
    pointer->StartAnimation();
    m_pointers.emplace_back(pointer);
    return pointer;
}

void CSNGIndicatorMgr::Clear_Indicator()
{
    // Moved out first: hiding a node may run code that adds a pointer again.
    auto pointers = std::move(m_pointers);
    // A moved-from container is valid but its content is unspecified, so clear makes it surely
    // empty before removal starts.
    m_pointers.clear();
    for (const auto& p : pointers) {
        p->setVisible(false);
        p->removeFromParentAndCleanup(true);
    }
}

void CSNGIndicatorMgr::moveToCentre(engine::Point point)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return;
    const engine::Point at = view->convertToWorldSpace(point);
    const engine::Size screen = engine::Director::instance().getWinSize();
    // On an 800 by 480 screen, a point at world (500,300) gives the offset (-100,-190). Shifted by
    // that, it lands at (400,110), centred across and 130 below the middle.
    view->MoveMap(kCentringSeconds, {screen.width * 0.5f - at.x, screen.height * 0.5f - (at.y + kBelowMiddle)});
}

void CSNGIndicatorMgr::moveToNode(engine::Node* node)
{
    // getPosition is in the space of the node's parent, while moveToCentre reads it in the view's
    // space, so the node should sit directly on the view.
    if (node)
        moveToCentre(node->getPosition());
}

void CSNGIndicatorMgr::Serch_UI_Indicator(const std::string& file, int index, float rotation)
{
    for (CZQBaseSpriteWnd* wnd : topWindows()) {
        if (wnd->getUILoadingFileName() != file)
            continue;
        // A window with the right file but without this control doesn't end the search; a later
        // window of the same file may have it. The first control found gets the only pointer.
        CZQBaseSpriteWnd* control = wnd->WndAtIndex(index);
        if (!control)
            continue;
        CZQBaseSprite* pointer = loadSprite(kPointerSprite);
        if (!pointer)
            return;
        const bool upper = control->getPosition().y > kUpperHalf;
        // Negating the vertical scale turns the picture upside down and keeps its size. A control
        // at y 240 exactly is not flipped.
        if (upper)
            pointer->setScaleY(-pointer->getScaleY());
        control->addChild(pointer, childZ(control), kTag);
        pointer->setAnchorPoint({0.5f, 0.5f});
        const engine::Size c = control->getContentSize();
        const engine::Size own = pointer->getContentSize();
        if (upper) {
            // For a control 60 by 40 the flipped pointer sits at (70,-20); control 100 raises that
            // to y -10 and control 69 lowers it to y -30.
            const float lift = index == kRaisedControl ? 10.0f : index == kLoweredControl ? -10.0f : 0.0f;
            pointer->setPosition({c.width + 10, -c.height * 0.5f + lift});
        } else {
            // Depends on the pointer's size and not the control's: a pointer 50 by 70 goes to
            // (15,60).
            pointer->setPosition({own.width * 0.5f - 10, own.height - 10});
        }
        pointer->setRotation(rotation, true);
        pointer->StartAnimation();
        m_pointers.emplace_back(pointer);
        return;
    }
}

// --- highlights -------------------------------------------------------------------------------

void CSNGIndicatorMgr::setting_UI_OpenEffect(const std::string& file, const std::vector<int>& indices)
{
    // Only stores the request, replacing an earlier one. Nothing is drawn until
    // Check_UI_IndicatorEffect is called with the same file name.
    m_pendingFile = file;
    m_pendingIndices = indices;
}

void CSNGIndicatorMgr::Check_UI_IndicatorEffect(const std::string& file)
{
    // The request stays stored after drawing, since Clear_IndicatorEffect compares its file with
    // it. The index list is copied so that a new request made during the call can't change the
    // list being walked.
    if (!m_pendingFile.empty() && m_pendingFile == file)
        Serch_UI_Effect(m_pendingFile, std::vector<int>(m_pendingIndices));
}

void CSNGIndicatorMgr::Serch_UI_Effect(const std::string& file, const std::vector<int>& indices)
{
    CZQBaseSpriteWnd* wnd = nullptr;
    // The first window with this file is the one used, even if it lacks some of the controls;
    // missing indices are passed over one by one.
    for (CZQBaseSpriteWnd* w : topWindows())
        if (w->getUILoadingFileName() == file) {
            wnd = w;
            break;
        }
    if (!wnd)
        return;
    for (int index : indices) {
        CZQBaseSpriteWnd* control = wnd->WndAtIndex(index);
        if (!control)
            continue;
        CZQBaseSprite* circle = loadSprite(kHighlightSprite);
        if (!circle)
            continue;
        control->addChild(circle, childZ(control), kTag);
        circle->setAnchorPoint({0.5f, 0.5f});
        const engine::Size c = control->getContentSize();
        circle->setPosition({c.width * 0.5f, c.height * 0.5f});
        // The two steps of zero duration reset scale and opacity at the start of each round.
        // Without them the second round would begin at scale 1.4 and faded out, and no pulse would
        // be seen.
        circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0, 1.0f), engine::FadeIn::create(0),
            engine::Spawn::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                  engine::FadeOut::create(kPulseSeconds)))));
        m_highlights.emplace_back(circle);
    }
}

void CSNGIndicatorMgr::Clear_IndicatorEffect(const std::string& file)
{
    // Works only for the file of the stored request, but then removes every recorded highlight.
    // Forgetting the request afterwards keeps a later check of that file from drawing them again.
    if (m_pendingFile.empty() || m_pendingFile != file)
        return;
    auto highlights = std::move(m_highlights);
    m_highlights.clear();
    for (const auto& h : highlights) {
        h->setVisible(false);
        h->removeFromParentAndCleanup(true);
    }
    m_pendingFile.clear();
    m_pendingIndices.clear();
}
