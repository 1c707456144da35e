// Touch routing, z-order and the close stack of the window controller.
#include <algorithm>

#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "ui/CZQWndControler.h"
#include "app/AppApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"

namespace {

constexpr const char* kTodoListLayout = "Data/UI/popup_todolist.UI";

} // namespace

void CZQWndControler::registerWithTouchDispatcher()
{
    // Same priority as the game layer and no swallowing: registered later, the controller sees
    // a touch first and the game layer still gets it.
    engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
}

// Walks the child list from its end, so the nodes drawn last come first. The result is a copy of
// the pointers, so a caller can reorder children while looping over it.
std::vector<engine::Node*> CZQWndControler::childrenTopDown() const
{
    std::vector<engine::Node*> out;
    const auto& children = getChildren();
    out.reserve(children.size());
    // The test runs before the decrement, so three children give indexes 2, 1, 0 and an empty list
    // gives none, without the unsigned index wrapping.
    for (std::size_t i = children.size(); i-- > 0;) {
        engine::Node* n = children[i];
        if (!n)
            break;
        out.push_back(n);
    }
    return out;
}

int CZQWndControler::overlayCount() const
{
    int n = 0;
    for (engine::Node* child : childrenTopDown())
        if (child->getTag() == kOverlayTag)
            ++n;
    return n;
}

bool CZQWndControler::touchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    if (m_npcReward) {
        // The touch only ends the NPC level-up effect.
        m_npcReward = false;
        guestsApi().CSNGAvataWnd.EndEffectAction();
        return true;
    }
    // m_uiTouch keeps the outcome of the routing apart from the return value: this method returns
    // true even when no window took the touch.
    m_uiTouch = TouchEventMsg(WND_MSG_BEGAN, touch->getLocation());
    m_touchActive = true;
    return true;
}

void CZQWndControler::touchMoved(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    if (m_npcReward)
        return;
    TouchEventMoveMsg(WND_MSG_MOVED, touch->getLocation());
}

void CZQWndControler::touchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    if (m_npcReward)
        return;
    m_touchActive = false;
    m_uiTouch = TouchEventMsg(WND_MSG_ENDED, touch->getLocation());
    // This sweep comes after the ENDED offer, so a handler still finds its began mark while it
    // deals with the release. It covers every window because the offer stops at the first taker.
    for (engine::Node* n : childrenTopDown())
        if (auto* w = dynamic_cast<CZQBaseSpriteWnd*>(n))
            w->setIsBegan(false);
    // The item detail lives only while a finger is down.
    if (CZQBaseSpriteWnd* detail = getWnd(WndSlot::PopupDetail); detail && detail->isVisible())
        hudApi().CSNGPopUp_Detail.setShow(nullptr, false, {}, {}, 0, 0, 0);
}

void CZQWndControler::touchCancelled(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)touch;
    (void)event;
}

bool CZQWndControler::anyPopupOpen() const
{
    static constexpr WndSlot kNotPopups[] = {WndSlot::HudInfoLayer, WndSlot::Friendvisit, WndSlot::StorageGageWnd,
                                             WndSlot::RedsignIconsWnd, WndSlot::PutObjectWnd};
    for (CZQBaseSpriteWnd* w : m_loadedWnds) {
        const bool excluded = std::any_of(std::begin(kNotPopups), std::end(kNotPopups),
                                          [&](WndSlot s) { return getWnd(s) == w; });
        // A popup opening with a scale animation counts from 0.6 on.
        if (!excluded && w->isVisible() && w->getScaleX() >= 0.6f)
            return true;
    }
    return false;
}

void CZQWndControler::closeClearingPopupFor(CZQBaseSpriteWnd* taker)
{
    // The clearing popup sits over the map: a touch on any other window closes it.
    CZQBaseSpriteWnd* clearing = getWnd(WndSlot::DummyObjectWnd);
    // With no taker, as on a touch of the bare map, the clearing popup stays open. It also stays
    // while it is animating.
    if (clearing && taker && taker != clearing && clearing->isVisible() && !clearing->isAnimating())
        outsideApi().CSNGDummyObjectWnd.setShow(false, nullptr);
}

// Offers a touch to the windows from front to back until one takes it, then settles the to-do
// list, the truck drag and the close stack. Returns true if a window took the touch and is still a
// child, or if a popup is open.
bool CZQWndControler::TouchEventMsg(WND_MSG_TYPE msg, const engine::Point& point)
{
    // The offer can reorder the children; walk a snapshot, holding each node while it is offered.
    CZQBaseSpriteWnd* taker = nullptr;
    for (engine::Node* n : childrenTopDown()) {
        if (n->getTag() == kOverlayTag)
            continue;
        auto* w = dynamic_cast<CZQBaseSpriteWnd*>(n);
        if (!w)
            continue;
        // An animating window is offered the touch without the visibility, hit and enabled tests,
        // so it can take a touch that lands outside it.
        const bool offered = w->isAnimating() || (w->isVisible() && w->IsTouch(point) && w->getIsEnable());
        if (!offered)
            continue;
        w->retain();
        const bool took = w->MessageProc(msg, point);
        // MessageProc may detach the window, so the parent is read before release, which may drop
        // the last reference.
        const bool stillHere = w->getParent() == this;
        w->release();
        if (took) {
            // A window that took the touch but left the controller ends the walk yet counts as no
            // taker, so it is not reordered and a began touch closes the to-do list.
            taker = stillHere ? w : nullptr;
            if (msg == WND_MSG_BEGAN)
                closeClearingPopupFor(taker);
            // While m_messageOn is set by isMessageType_Visible, the touched window keeps its
            // z-order and is not brought forward.
            if (msg == WND_MSG_BEGAN && !m_messageOn && taker)
                reorderChildUI(taker);
            break;
        }
    }
    bool result = taker != nullptr;

    // A touch that begins anywhere but on the open to-do list closes it.
    if (msg == WND_MSG_BEGAN && (!taker || taker->getUILoadingFileName() != kTodoListLayout) &&
        questsApi().CSNGTodoMgr.isTodoListVisible())
        questsApi().CSNGTodoMgr.closeTodoList(point);

    if (m_truckDrag) {
        // The market window would unlock its truck here; the reference is dropped either way.
        if (msg == WND_MSG_BEGAN && !m_truckDrag->IsBegan())
            m_truckDrag = nullptr;
        else if (msg == WND_MSG_ENDED) {
            CZQBaseSpriteWnd* top = m_truckDrag->getMostParentWnd();
            if (top && !top->isVisible())
                m_truckDrag = nullptr;
        }
    }

    // The handlers above may have hidden windows. Dropping their records now keeps the back key
    // from acting on a window that is already gone from view.
    fnDeleteCloseUiInfo_VisibleFalse();
    // An open popup claims the touch even when it lands beside every window.
    if (anyPopupOpen())
        result = true;
    return result;
}

int CZQWndControler::TouchEventMoveMsg(WND_MSG_TYPE msg, const engine::Point& point)
{
    (void)msg;
    // Moves have no single taker and no hit test: each visible, enabled window gets the point, so
    // a drag goes on reaching its window after leaving its bounds.
    for (engine::Node* n : childrenTopDown()) {
        if (n->getTag() == kOverlayTag)
            continue;
        auto* w = dynamic_cast<CZQBaseSpriteWnd*>(n);
        if (w && w->isVisible() && w->getIsEnable())
            w->TouchMove(point);
    }
    return 0;
}

// Brings a window to the front but leaves room for the overlays. With 12 children, 2 of them
// overlays, an ordinary window gets z 10 and one of type 4 or 5 gets 11. A window with the HUD's
// index is not moved.
void CZQWndControler::reorderChildUI(CZQBaseSpriteWnd* wnd)
{
    const int n = overlayCount();
    CZQBaseSpriteWnd* hud = getWnd(WndSlot::HudInfoLayer);
    // Without the HUD (not made yet) a window still comes to the front when shown.
    if (wnd && wnd->getParent() == this && wnd->isVisible() && (!hud || wnd->getIndex() != hud->getIndex())) {
        const int count = static_cast<int>(getChildrenCount());
        const uint8_t type = wnd->getType();
        if (type == 4 || type == 5) {
            CZQBaseSpriteWnd* bg = getMessageBG();
            // The background is raised only if it is level with or below the HUD, so a higher
            // position is kept.
            if (bg && hud && bg->getParent() == this && bg->getZOrder() <= hud->getZOrder())
                reorderChild(bg, hud->getZOrder() + 1);
            reorderChild(wnd, count - n + 1);
        } else {
            reorderChild(wnd, count - n);
        }
    }
    // This step and the next run even if wnd is null or was not moved. They come last so that
    // their fixed z replaces the computed one when wnd is one of these two windows.
    if (CZQBaseSpriteWnd* levelUp = getWnd(WndSlot::CongratulationWnd_LevelUp))
        if (levelUp->isVisible() && levelUp->getParent() == this)
            reorderChild(levelUp, 11111);
    if (CZQBaseSpriteWnd* village = getWnd(WndSlot::VillageQuestWnd))
        if (village->isVisible() && village->getParent() == this)
            reorderChild(village, 10);
}

// Recomputes m_messageOn as well as returning it, so TouchEventMsg depends on the latest call. The
// frontmost visible window of type 4 or 6 decides.
bool CZQWndControler::isMessageType_Visible()
{
    m_messageOn = false;
    const int n = overlayCount();
    for (engine::Node* node : childrenTopDown()) {
        const int tag = node->getTag();
        if (!node->isVisible() || tag == 0 || tag == 1 || tag == 3 || tag == kOverlayTag)
            continue;
        auto* w = dynamic_cast<CZQBaseSpriteWnd*>(node);
        if (!w || (w->getType() != 4 && w->getType() != 6))
            continue;
        m_messageOn = true;
        CZQBaseSpriteWnd* bg = getMessageBG();
        // With the window at z 11 and 2 overlays, the background goes to z 8.
        if (bg && bg->getParent() == this)
            reorderChild(bg, w->getZOrder() - 1 - n);
        break;
    }
    return m_messageOn;
}

// --- close stack ---------------------------------------------------------------------------

void CZQWndControler::fnADDCLoseUIInfo(CZQBaseSpriteWnd* wnd, int index, WND_MSG_TYPE msg)
{
    if (!wnd)
        return;
    // A window has at most one record, so a repeated call changes only the index; the stored
    // message type and the lock stay as they were.
    for (auto& rec : m_closeStack) {
        if (rec->wnd == wnd) {
            // Re-registering keeps the record's place: a lower popup does not become the top.
            rec->index = index;
            return;
        }
    }
    // The end of the list is the top of the stack, the record the back key closes first.
    m_closeStack.push_back(std::make_unique<tagCLOSEUIINFO>(tagCLOSEUIINFO{msg, wnd, index}));
    // A newly registered window lifts the lock, so the back key can close it.
    m_closeUILock = false;
}

// Both window and index must match, otherwise nothing changes. Hidden windows registered after the
// removed one go too, while records below it are left alone: from A, B, C, D with C hidden,
// removing B leaves A, D.
void CZQWndControler::fnDeleteCloseUIInfo(CZQBaseSpriteWnd* wnd, int index)
{
    auto it = std::find_if(m_closeStack.begin(), m_closeStack.end(),
                           [&](const auto& rec) { return rec->wnd == wnd && rec->index == index; });
    if (it == m_closeStack.end())
        return;
    it = m_closeStack.erase(it);
    while (it != m_closeStack.end()) {
        if (!(*it)->wnd->isVisible())
            it = m_closeStack.erase(it);
        else
            ++it;
    }
}

void CZQWndControler::fnDeleteCloseUiInfo_VisibleFalse()
{
    m_closeStack.remove_if([](const auto& rec) { return !rec->wnd->isVisible(); });
}

void CZQWndControler::fnDeleteCloseUIInfo_ForBackSpace()
{
    // An empty stack means there is nothing to close, so the key leads to the exit path, which the
    // lock does not block.
    if (m_closeStack.empty()) {
        const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
        if (shopApi().ZQAd.isAdMobFullscreenView(m_lastExitAdTime) && !friendMap) {
            fnAppExit(1);
            // The time is stored only on the ad path, and the next ad check is made against it.
            m_lastExitAdTime = CZQTimer::getShareLocalizaion()->ServerTime;
        } else {
            fnAppExit(0);
        }
        return;
    }
    if (m_closeUILock)
        return;
    // The record is copied because pop_back destroys the stored one. It is popped before closing,
    // so a handler that edits the stack no longer finds it there.
    const tagCLOSEUIINFO top = *m_closeStack.back();
    if (top.wnd->isAnimating())
        return;  // still opening: the user presses again once it has opened
    if (appApi().CZQGameLayer.getSleepModeTimeCal())
        return;
    m_closeStack.pop_back();
    fnUIClose(&top);
}

void CZQWndControler::fnUIClose(const tagCLOSEUIINFO* info)
{
    if (!info || !info->wnd)
        return;
    // Index -1 hides the window directly. Any other index is sent to the window as an event with
    // the registered message type, so its own handler does the closing.
    if (info->index == -1) {
        info->wnd->setVisible(false);
        return;
    }
    stWndEventPrc event;
    event.kind = 0;
    event.message = info->msgType;
    event.index = info->index;
    event.point = {0, 0};
    info->wnd->EventPro(event);
}

// Returns copies from bottom to top, so the last element is the next to close and edits do not
// reach the real stack.
std::vector<tagCLOSEUIINFO> CZQWndControler::getCloseStack() const
{
    std::vector<tagCLOSEUIINFO> out;
    for (const auto& rec : m_closeStack)
        out.push_back(*rec);
    return out;
}
