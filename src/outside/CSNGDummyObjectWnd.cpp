/*
 * Runs the popup in which the player drags a tool onto an obstacle to clear it. setShow places the
 * popup, fades the surroundings and fills in the tool and counts; EventPro passes finger moves to
 * dragTo, which calls useTool once the picture is low enough. useTool checks level, allowance and
 * energy, then SendServer_update_clearing_obj checks the tools and posts the request, with the
 * obstacle itself receiving the answer. m_obstacle says what the popup works on, and m_sending
 * makes closing leave the surroundings faded while a request is under way.
 */
#include "outside/CSNGDummyObjectWnd.h"

#include <cmath>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Director.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "hud/HudApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideLayers.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kGate = "CSNGDummyObjectWnd:389";
constexpr const char* kCategory = "outcafe_objs";
constexpr const char* kCommand = "update_clearing_obj";
// Below this level a dragged tool does nothing.
constexpr int kClearingLevel = 10;
// The drag hint shows up to this level.
constexpr int kHintLevel = 21;
// The tutorial obstacle reads as three tools held.
constexpr int kTutorialTools = 3;
// Below this energy the avatar cannot clear.
constexpr int kLeastHp = 10;
// The popup's top sits this far below its height over the obstacle.
constexpr float kRaise = 30.0f;
// The drag: how far the picture may stray up, left or right before it goes home, and how far
// down it must go to be used.
constexpr float kUpLimit = 100.0f;
// Both side limits are measured from the middle of the picture's home to the left edge of the
// dragged picture, hence the uneven values.
constexpr float kLeftLimit = 100.0f;
constexpr float kRightLimit = 50.0f;
constexpr float kUseDepth = 50.0f;
constexpr float kScrollSeconds = 0.5f;
constexpr int kPointerTag = 201;
constexpr std::size_t kTextCapacity = 256;

UserData* record()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Without a user record the level is 0, which is below kClearingLevel, so dragging has no effect.
int playerLevel()
{
    const UserData* r = record();
    return r ? r->getLevel() : 0;
}

// The obstacle's own entry wins over the general object record; with neither, the tile is the
// origin.
engine::Point tileOf(const CSNGCatOut_DummyObj* o)
{
    if (const DummyObj_Info* e = o->getDummy_Info())
        return e->tile;
    const CSNGOutObjectInfo* info = o->getVazObjInfo();
    return info ? info->getMapPos() : engine::Point();
}

// 0 stands for no obstacle or no entry, so such a case never matches kTutorialObstacle.
int clearingIndex(const CSNGCatOut_DummyObj* o)
{
    const DummyObj_Info* e = o ? o->getDummy_Info() : nullptr;
    return e ? e->clearingIndex : 0;
}

CSNGCatOutObjMgr* managerOf(CSNGCatOut_DummyObj* o)
{
    // The shown layer's manager is preferred; the obstacle's parent is the fallback when there is
    // none.
    CSNGCatOutObjMgr* mgr = outside_layers::shown(0);
    return mgr ? mgr : outside_layers::of(o->getParent());
}

} // namespace

CSNGDummyObjectWnd::CSNGDummyObjectWnd() = default;
CSNGDummyObjectWnd::~CSNGDummyObjectWnd() = default;

CSNGDummyObjectWnd* CSNGDummyObjectWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGDummyObjectWnd>(WndSlot::DummyObjectWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGDummyObjectWnd::getReadChildWnd(int kind, int index)
{
    // Called for the controls of the layout. The pointers kept here are plain, not owning, and
    // stay null for a control the layout lacks, so users test them first. Controls with other
    // indices are still returned, just not remembered.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (kind == WND_KIND_IMAGE) {
        switch (index) {
        case kAxe: m_axe = w; break;
        case kPickaxe: m_pickaxe = w; break;
        case kSpade: m_spade = w; break;
        case kCountBG: m_countBG = w; break;
        case kYoungHint: m_youngHint = w; break;
        default: break;
        }
    } else if (kind == WND_KIND_LABELTTF) {
        if (index == kCount)
            m_countLB = dynamic_cast<CZQLabelTTFWnd*>(w);
        else if (index == kName)
            m_itemName = dynamic_cast<CZQLabelTTFWnd*>(w);
    }
    return w;
}

bool CSNGDummyObjectWnd::ReadScriptInfo(const char* path)
{
    // The base reads the layout first, since the tool pointers and their positions come from it.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    CZQBaseSpriteWnd* tools[3] = {m_axe, m_pickaxe, m_spade};
    // The slots of m_home follow this order: axe, pickaxe, spade. toolHome maps control indices 2,
    // 8 and 9 onto slots 0, 1 and 2, so both must change together.
    for (int k = 0; k < 3; ++k)
        m_home[k] = tools[k] ? tools[k]->getPosition() : engine::Point();
    // Hidden without the show steps: this may run inside the first setVisible.
    CZQBaseSpriteWnd::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* CSNGDummyObjectWnd::tool(int index) const
{
    switch (index) {
    case kAxe: return m_axe;
    case kPickaxe: return m_pickaxe;
    case kSpade: return m_spade;
    default: return nullptr;
    }
}

engine::Point CSNGDummyObjectWnd::toolHome(int index) const
{
    switch (index) {
    case kAxe: return m_home[0];
    case kPickaxe: return m_home[1];
    case kSpade: return m_home[2];
    default: return {};
    }
}

void CSNGDummyObjectWnd::restoreTools()
{
    for (int index : {kAxe, kPickaxe, kSpade})
        if (CZQBaseSpriteWnd* t = tool(index))
            t->setPosition(toolHome(index));
}

void CSNGDummyObjectWnd::fadeAround(bool on)
{
    // Needs m_obstacle, so callers must fade or restore before they let it go.
    if (!m_obstacle)
        return;
    if (CSNGCatOutObjMgr* mgr = managerOf(m_obstacle.get()))
        mgr->fnTouchOutObjAroundOutObjAlpha(m_obstacle.get(), on ? tileOf(m_obstacle.get()) : engine::Point(), on);
}

// --- opening --------------------------------------------------------------------------------

void CSNGDummyObjectWnd::place()
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view || !m_obstacle)
        return;
    // Map tile to world position, so the popup follows the map's current scroll and zoom.
    const engine::Point at = view->convertToWorldSpace(view->getLocationFromTilePos(tileOf(m_obstacle.get()), true));
    const engine::Size size = getContentSize();
    const engine::Size screen = engine::Director::instance().getWinSize();
    float x = at.x - size.width / 2;
    // y is the popup's top edge. Half the obstacle's height is scaled by the zoom because the
    // obstacle is drawn in the map, while the popup's own size is not.
    float y = at.y + view->getScale() * (m_obstacle->getContentSize().height / 2) + (size.height - kRaise);
    // What sticks out of the screen is cut from the popup's position and given to the map instead,
    // so the obstacle stays under the popup. With x at -40 the popup moves to 0 and the map
    // scrolls by +40.
    engine::Point overflow;
    if (x < 0) {
        overflow.x = x;
        x = 0;
    } else if (x + size.width > screen.width) {
        overflow.x = x + size.width - screen.width;
        x = screen.width - size.width;
    }
    // Truncating ignores an overshoot of less than one unit: a bottom edge at -0.5 counts as 0 and
    // moves nothing.
    if (std::trunc(y) > screen.height) {
        overflow.y = y - screen.height;
        y = screen.height;
    } else if (std::trunc(y - size.height) < 0) {
        overflow.y = y - size.height;
        y = size.height;
    }
    setPosition({x, y});
    if (overflow.x != 0 || overflow.y != 0)
        view->MoveMap(kScrollSeconds, {-overflow.x, -overflow.y});
}

void CSNGDummyObjectWnd::setShow(bool show, CSNGCatOut_DummyObj* obstacle)
{
    if (!show) {
        // A request on its way keeps the surroundings faded until its answer.
        if (!m_sending)
            fadeAround(false);
        m_obstacle.reset();
        restoreTools();
        m_dragging = false;
        setVisible(false);
        return;
    }
    if (!obstacle)
        return;
    // The layout is read at the first show: the controls exist only after it.
    if (!getPreLoad() && !getWindInfo()) {
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    m_obstacle.reset(obstacle);
    place();
    fadeAround(true);
    // Comes after the fade so that the obstacle itself stands out at full opacity.
    obstacle->setOpacity(255, false);
    m_sending = false;
    // An obstacle with a child under this tag moves the quest scenario on when its popup opens.
    if (engine::Node* pointer = obstacle->getChildByTag(kPointerTag))
        questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);

    // Type 0 takes the axe, 1 the pickaxe and any other the spade. All three are hidden first, as
    // an earlier opening may have left a different one showing.
    const int kind = obstacle->getDummyType();
    for (int index : {kAxe, kPickaxe, kSpade})
        if (CZQBaseSpriteWnd* t = tool(index))
            t->setVisible(false);
    if (CZQBaseSpriteWnd* t = tool(kind == 0 ? kAxe : kind == 1 ? kPickaxe : kSpade))
        t->setVisible(true);
    const bool tutorial = clearingIndex(obstacle) == kTutorialObstacle;
    ObjData* toolItem = obstacle->getNeedRemoveObj();
    // The tutorial obstacle shows a fixed count without asking the storage; an obstacle with no
    // tool item shows 0.
    const int owned = tutorial ? kTutorialTools
                               : (toolItem ? CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(toolItem) : 0);
    if (m_countLB)
        m_countLB->setInt(owned);
    if (m_itemName && toolItem)
        m_itemName->setString(toolItem->getName().c_str());
    const DummyObj_Info* entry = obstacle->getDummy_Info();
    setLabel(kNeed, formatChecked("/ %d", kTextCapacity, "tools needed", entry ? int{entry->needToolAmount} : 0)
                        .value_or(std::string()));
    if (m_youngHint)
        m_youngHint->setVisible(playerLevel() <= kHintLevel);
    // Registers the popup so that the back key arrives in EventPro as kBack with WND_MSG_ENDED.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kBack, WND_MSG_ENDED);
    setVisible(true);
}

// --- touches --------------------------------------------------------------------------------

int CSNGDummyObjectWnd::EventPro(stWndEventPrc event)
{
    if (event.index == kBack) {
        if (event.message == WND_MSG_ENDED)
            setShow(false, nullptr);
        return 1;
    }
    CZQBaseSpriteWnd* picture = tool(event.index);
    // Events from controls other than the tools are swallowed without effect.
    if (!picture)
        return 1;
    switch (event.message) {
    case WND_MSG_BEGAN: m_dragging = true; break;
    case WND_MSG_MOVED:
        // useTool clears m_dragging, so the moves that follow in the same drag cannot send a
        // second request.
        if (m_dragging)
            dragTo(picture, event.index, event.point);
        break;
    case WND_MSG_ENDED:
        // Lifting the finger closes the popup whether or not the tool was used. After a request
        // has gone out, m_sending keeps the surroundings faded here.
        setShow(false, nullptr);
        m_dragging = false;
        picture->setPosition(toolHome(event.index));
        break;
    }
    return 1;
}

void CSNGDummyObjectWnd::dragTo(CZQBaseSpriteWnd* picture, int index, engine::Point world)
{
    engine::Node* parent = picture->getParent();
    if (!parent)
        return;
    const engine::Size size = picture->getContentSize();
    const engine::Point local = parent->convertToNodeSpace(world);
    // Centres the picture under the finger, its position being the top left corner.
    const engine::Point p{local.x - size.width / 2, local.y + size.height / 2};
    picture->setPosition(p);
    const engine::Point home = toolHome(index);
    // For an 80 by 80 picture at home in (100, 200), it goes back when y exceeds 260 or x leaves
    // 40 to 190, and it is used when y drops below 110. Going back does not end the drag: the next
    // move picks the picture up again.
    if (p.y > home.y - size.height / 2 + kUpLimit || p.x < home.x + size.width / 2 - kLeftLimit ||
        p.x > home.x + size.width / 2 + kRightLimit) {
        picture->setPosition(home);
        return;
    }
    if (p.y < home.y - size.height / 2 - kUseDepth)
        useTool();
}

void CSNGDummyObjectWnd::useTool()
{
    if (!m_obstacle || playerLevel() < kClearingLevel)
        return;
    // Cleared only past the level check, so for a player below level 10 the picture simply keeps
    // following the finger.
    m_dragging = false;
    if (clearingIndex(m_obstacle.get()) == kTutorialObstacle) {
        // The tutorial obstacle skips allowance and energy. The popup stays open until the finger
        // lifts, so the flag has to be set by then.
        m_sending = true;
        if (!SendServer_update_clearing_obj(false))
            m_sending = false;
        return;
    }
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const int allowance = tables ? tables->getUserInfo_RemoveAllow(playerLevel()) : 0;
    const int cleared = user ? user->getClearingCount() : 0;
    // With an allowance of 5, the fifth clearing of the day passes and the sixth is refused.
    // Missing tables give an allowance of 0, which refuses every clearing.
    if (cleared >= allowance) {
        const int nextLevel = tables ? tables->getUserInfo_RemoveNextAllowLevel(allowance) : 0;
        CZQWndControler::messageBoxText(
            text(kTextAllowanceTitle),
            formatChecked(text(kTextAllowanceBody), kTextCapacity, "text 602", nextLevel, cleared, allowance)
                .value_or(std::string()));
        setShow(false, nullptr);
        return;
    }
    const UserData* r = record();
    // Exactly 10 energy is enough; a missing record is treated as too little.
    if (!r || r->getUserHp() < kLeastHp) {
        uiApi().CZQWndControler.fnLackAvataHP();
        setShow(false, nullptr);
        return;
    }
    // setShow(false) drops m_obstacle, yet the request still reads it. This reference keeps the
    // obstacle alive across the close, and it is put back just for the send.
    engine::RefPtr<CSNGCatOut_DummyObj> obstacle = m_obstacle;
    // Set before closing, or setShow would restore the surroundings at once. After a successful
    // send it stays set until the popup next opens.
    m_sending = true;
    setShow(false, nullptr);
    m_obstacle = obstacle;
    const bool sent = SendServer_update_clearing_obj(false);
    m_obstacle.reset();
    if (!sent) {
        // Nothing went out: no answer will bring the faded surroundings back.
        m_sending = false;
        // Done by hand because m_obstacle is already empty, and fadeAround would return without
        // doing anything.
        if (CSNGCatOutObjMgr* mgr = managerOf(obstacle.get()))
            mgr->fnTouchOutObjAroundOutObjAlpha(obstacle.get(), engine::Point(), false);
    }
}

// --- outcafe_objs/update_clearing_obj -------------------------------------------------------

bool CSNGDummyObjectWnd::SendServer_update_clearing_obj(bool)
{
    CSNGCatOut_DummyObj* obstacle = m_obstacle.get();
    if (!obstacle)
        return false;
    // Every obstacle but the tutorial one must pass the tool and energy checks here too, since
    // this method is public and can be called without useTool.
    if (clearingIndex(obstacle) != kTutorialObstacle) {
        ObjData* toolItem = obstacle->getNeedRemoveObj();
        const DummyObj_Info* entry = obstacle->getDummy_Info();
        const int owned = toolItem ? CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(toolItem) : 0;
        // Owning 2 of 3 needed tools opens the repair item popup for this obstacle and sends
        // nothing. With no tool item the owned count is 0.
        if (entry && owned < entry->needToolAmount) {
            hudApi().CSNGPopUp_Lake.fnDummyObjDeleteRepairitem(obstacle, toolItem);
            setShow(false, nullptr);
            return false;
        }
        const UserData* r = record();
        if (!r || r->getUserHp() < kLeastHp) {
            uiApi().CZQWndControler.fnLackAvataHP();
            setShow(false, nullptr);
            return false;
        }
    }
    RequestParams params(cafereq::playerCafeId());
    // The clearing index tells the server which obstacle is meant; the tool count is not sent.
    params.add(clearingIndex(obstacle));
    // The obstacle takes the answer: it leaves the map and closes this popup.
    return cafereq::post(kGate, kCategory, kCommand, params, obstacle,
                         httpresponse_selector(&CSNGCatOut_DummyObj::Recive_update_clearing_obj),
                         "CSNGCatOut_DummyObj::Recive_update_clearing_obj");
}
