/*
 * Steps the player through the hint rows of one hint type. setshow_CheckQuestWnd fetches the rows
 * and shows the window, setting_page draws the row at m_page, and pointAt aims the arrow at the
 * control that row names. A release reaches EventPro, which advances m_page and calls setting_page
 * again; once m_page runs past the end of m_pages, setting_page closes the window. The rows are
 * held as plain pointers that this class never deletes.
 */
#include "quests/CSNGCheckQuestWnd.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "player/PlayerServices.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kIndicator = "Indicator.spr";
constexpr int kArrowZ = 100;

// Compared with a row's IsIndicator. kAbove to kRight must stay consecutive, because pointAt
// accepts a side by a range check on those two ends.
enum Side { kNone = 0, kAbove = 1, kBelow = 2, kLeft = 3, kRight = 4 };

} // namespace

CSNGCheckQuestWnd::CSNGCheckQuestWnd() = default;
CSNGCheckQuestWnd::~CSNGCheckQuestWnd() = default;

CSNGCheckQuestWnd* CSNGCheckQuestWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCheckQuestWnd>(WndSlot::CheckQuestWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGCheckQuestWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGCheckQuestWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call bypasses any override of setVisible, so reading the layout hides the node
    // without running the window's own showing code.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGCheckQuestWnd::setshow_CheckQuestWnd(bool show, int type)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        // m_page and m_hintType keep their values here. With m_pages empty, a later setting_page
        // call simply comes back to this branch.
        m_pages.clear();
        if (m_arrow)
            m_arrow->setVisible(false);
        setVisible(false);
        return;
    }
    m_hintType = type;
    m_page = 0;
    m_pages = CSNGCheckQuestMgr::getInstance()->rowsOf(type);
    setVisible(true);
    // After showing: showing puts a window at the controller's own top order.
    if (engine::Node* parent = getParent())
        parent->reorderChild(this, kTopZ);
    // When the type has no rows, or none within the player's level, this closes the window that
    // was just shown.
    setting_page();
}

void CSNGCheckQuestWnd::setting_page()
{
    // A page above the player's level would hold this topmost window with nothing to close it.
    const int level = playersvc::playerLevel();
    // Skips forward only. At level 10 with ReqLv 5, 20 and 8, the release on page 0 moves m_page
    // to 1, 10 < 20 moves it on to 2, and that page is drawn.
    while (m_page < static_cast<int>(m_pages.size()) && level < m_pages[static_cast<std::size_t>(m_page)]->ReqLv)
        ++m_page;
    if (m_page >= static_cast<int>(m_pages.size())) {
        setshow_CheckQuestWnd(false, m_hintType);
        return;
    }
    const CheckQuestData& page = *m_pages[static_cast<std::size_t>(m_page)];
    CZQBaseSpriteWnd* panel = WndAtIndex(kPanel);
    if (page.IsText == 1) {
        // Shown explicitly because an earlier page without text may have hidden them.
        for (int index : {kPanel, kNpc, kText})
            if (CZQBaseSpriteWnd* w = WndAtIndex(index))
                w->setVisible(true);
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kText)))
            label->setString(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(page.NpcTextIndex).c_str());
        if (CZQBaseSpriteWnd* npc = WndAtIndex(kNpc))
            npc->ChangeFrame(static_cast<unsigned>(page.NpcKind));
        // The text and the NPC keep their places on the panel.
        if (panel) {
            // Taken before the loop moves the panel. With the panel at (100,200) and the page at
            // (150,180), delta is (50,-20), so an NPC at (120,230) goes to (170,210). The next
            // page measures from the new place, so shifts don't pile up.
            const engine::Point delta = engine::Point{page.PosX, page.PosY} - panel->getPosition();
            for (int index : {kPanel, kNpc, kText})
                if (CZQBaseSpriteWnd* w = WndAtIndex(index))
                    w->setPosition(w->getPosition() + delta);
        }
    } else {
        for (int index : {kPanel, kNpc, kText})
            if (CZQBaseSpriteWnd* w = WndAtIndex(index))
                w->setVisible(false);
    }
    pointAt(page);
    // An empty list or a leading 0 means no press. The press comes last, so nothing here reads the
    // row after it.
    if (!page.TouchIndex.empty() && page.TouchIndex.front() != 0)
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->TouchedUI_atIndex(page.UI_Name.c_str(), page.TouchIndex);
}

void CSNGCheckQuestWnd::pointAt(const CheckQuestData& page)
{
    if (page.IsIndicator < kAbove || page.IsIndicator > kRight) {
        if (m_arrow)
            m_arrow->setVisible(false);
        return;
    }
    if (!m_arrow) {
        // Created once and reused by later pages; if creation fails, m_arrow stays null and the
        // next page with an arrow tries again.
        m_arrow = CZQBaseSprite::create(kIndicator);
        if (!m_arrow)
            return;
        m_arrow->setAnchorPoint({0.5f, 0});
        addChild(m_arrow.get(), kArrowZ, kArrowTag);
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* control = ctrl ? ctrl->getUIPointer(page.UI_Name.c_str(), page.UI_Index, nullptr) : nullptr;
    if (!control || !control->getParent()) {
        m_arrow->setVisible(false);
        return;
    }
    // The control's position is in its parent's space, so it goes through world space into this
    // window's; that is why a control without a parent is refused above.
    const engine::Point at = convertToNodeSpace(control->getParent()->convertToWorldSpace(control->getPosition()));
    const engine::Size size = control->getContentSize();
    const float ax = control->getAnchorPoint().x;
    // For a control 80 wide, x is at.x + 40 with anchor x 0 and at.x + 60 with anchor x 0.5.
    const float x = at.x + size.width - size.width / 2 * (1 - ax);
    // at.y is taken as the top edge. For at (200,300) and size 80 by 40, below gives y 260, left
    // gives (200,280) and right gives (280,280). The range check above leaves only kRight for the
    // default.
    switch (page.IsIndicator) {
    case kAbove:
        m_arrow->setPosition({x, at.y});
        m_arrow->setRotation(0);
        break;
    case kBelow:
        m_arrow->setPosition({x, at.y - size.height});
        m_arrow->setRotation(180);
        break;
    case kLeft:
        m_arrow->setPosition({at.x, at.y - size.height / 2});
        m_arrow->setRotation(270);
        break;
    default:
        m_arrow->setPosition({at.x + size.width, at.y - size.height / 2});
        m_arrow->setRotation(90);
        break;
    }
    m_arrow->setVisible(true);
    m_arrow->StartAnimation();
}

int CSNGCheckQuestWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    ++m_page;
    setting_page();
    return 1;
}
