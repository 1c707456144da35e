/*
 * Shows the bubble for one stand, keeping that stand in m_stand from opening to closing. Opening
 * reads the layout, positions the bubble, then fills in the favour state, cool-down, call button
 * and floating buff text; a stand whose VIP number is 0 or less is handed to the billboard window
 * instead. A scheduled tick refreshes the cool-down while the bubble is visible, and EventPro
 * turns finished touches into a favour request, a call, the billboard window or a close. The last
 * call time and the guest manager's reservation together decide whether a call can be made.
 */
#include "guests/VAZStandPopStatusWnd.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/LabelTTF.h"
#include "guests/CZQGuestMgr.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "guests/WndLayout.h"
#include "net/SettingsKeys.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kChineseLanguage = "Language_zh";

bool chinese() { return readSetting(settings_keys::kInGameLanguage) == kChineseLanguage; }

// A text for a label made in code: digits localised unless the language is Chinese.
std::string shownText(const std::string& s) { return chinese() ? s : appApi().CZQGameLayer.fnPersianNumberChange(s); }

} // namespace

VAZStandPopStatusWnd::VAZStandPopStatusWnd() = default;
VAZStandPopStatusWnd::~VAZStandPopStatusWnd() = default;

VAZStandPopStatusWnd* VAZStandPopStatusWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZStandPopStatusWnd>(WndSlot::StandPopStatusWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZStandPopStatusWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    // The help button is remembered while the layout creates its controls; the cast leaves null if
    // no button was made.
    if (kind == WND_KIND_BUTTON && index == kHelp)
        m_helpBtn = dynamic_cast<CZQButtonWnd*>(w);
    return w;
}

bool VAZStandPopStatusWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZStandPopStatusWnd::setSelectObject(CSNGCatInnerObj* stand) { m_stand = stand; }

int VAZStandPopStatusWnd::standVip() const { return m_stand ? m_stand->getNPCBillBoardVIPNum() : 0; }

int64_t VAZStandPopStatusWnd::coolLeft() const
{
    // With a last call at 1000 and server time 1100 this gives 200; from 1300 on it is 0 or
    // negative, which callers treat as free to call.
    return m_lastCallTime + kCallCoolSeconds - static_cast<int64_t>(server_time::serverNow());
}

void VAZStandPopStatusWnd::place(CSNGCatInnerObj* stand)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view || !stand->getObjInfo())
        return;
    // The tile position is turned into world space first because the bounds below are screen
    // bounds; the lift puts the bubble above the stand.
    engine::Point at = view->convertToWorldSpace(view->getLocationFromTilePos(stand->getObjInfo()->getMapPos(), true));
    at.y += kLift;
    engine::Point shift;
    // What the clamp takes off the bubble's position is also the distance the map is moved, so
    // bubble and stand stay together. A lifted y of 300 becomes 250 with a shift of -50; an x of
    // 200 becomes 250 with a shift of 50.
    if (at.y > kMaxY) {
        shift.y = -(at.y - kMaxY);
        at.y = kMaxY;
    } else if (at.y < kMinY) {
        shift.y = kMinY - at.y;
        at.y = kMinY;
    }
    if (at.x < kMinX) {
        shift.x = kMinX - at.x;
        at.x = kMinX;
    } else if (at.x > kMaxX) {
        shift.x = kMaxX - at.x;
        at.x = kMaxX;
    }
    // With a top-left anchor, half the size is taken off x and added to y, so that the bubble's
    // centre lands on the computed point.
    if (getAnchorPoint() == engine::Point{0, 1}) {
        const engine::Size size = getContentSize();
        at.x -= size.width / 2;
        at.y += size.height / 2;
    }
    setPosition(getParent() ? getParent()->convertToNodeSpace(at) : at);
    // The touch areas follow the bubble to its new place.
    ReRectAllChildWnd();
    view->MoveMap(kMoveSeconds, shift);
}

void VAZStandPopStatusWnd::setShow_StandPopStatusWnd(bool show, CSNGCatInnerObj* stand)
{
    if (!show) {
        setVisible(false);
        stopTick();
        m_stand.reset();
        return;
    }
    if (!stand)
        return;
    // The layout comes first: place() needs the content size and the steps below look up its
    // controls. The stand must be set before standVip(), which reads m_stand.
    readLayoutHidden(*this);
    setSelectObject(stand);
    place(stand);
    const int vip = standVip();
    if (vip <= 0) {
        setVisible(false);
        // The hold is dropped before handing over, so the billboard window is given the caller's
        // pointer.
        m_stand.reset();
        if (SNGNPCBillBoardWnd* billboards = SNGNPCBillBoardWnd::shared())
            billboards->setShow_StandPopWnd(true, stand);
        return;
    }
    setVisible(true);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    CheckFavor();

    // The call time is stored per VIP number, so it is reloaded on each opening, before coolLeft()
    // and showCallButton() calculate with it.
    m_lastCallTime = readSetting(settings_keys::NpcCallTime(vip));
    CZQBaseSpriteWnd* picture = WndAtIndex(kCoolPicture);
    CZQBaseSpriteWnd* label = WndAtIndex(kCoolLabel);
    if (picture && label) {
        const int64_t left = coolLeft();
        if (left > 0) {
            picture->setVisible(true);
            label->setVisible(true);
            showCoolLabel(left);
            startTick();
        } else {
            picture->setVisible(false);
            label->setVisible(false);
            // A tick may still be scheduled from an earlier opening with another stand.
            stopTick();
        }
    }
    showCallButton();
    floatBuffText();
}

void VAZStandPopStatusWnd::showCallButton()
{
    auto* button = dynamic_cast<CZQButtonWnd*>(WndAtIndex(kCall));
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    const int pending = guests ? guests->getReservationVipNpc() : 0;
    int caption = kTextCall;
    unsigned frame = 0;
    // The caption depends on the reservation alone, the frame on reservation or cool-down. With 7
    // reserved, stand 7 shows kTextCallThis and stand 5 kTextCallOther, both on frame 1; during a
    // mere cool-down the caption stays kTextCall.
    if (pending != 0) {
        caption = pending == standVip() ? kTextCallThis : kTextCallOther;
        frame = 1;
    }
    if (coolLeft() > 0)
        frame = 1;
    setLabel(kCallCaption, caption);
    setLabel(kCallCaption2, caption);
    if (button)
        button->ChangeBtnFrame(frame);
}

void VAZStandPopStatusWnd::showCoolLabel(int64_t left) { setLabel(kCoolLabel, SNGNPCBillBoardWnd::coolText(left)); }

std::string VAZStandPopStatusWnd::buffText() const
{
    if (!m_stand)
        return std::string();
    // The stand's frame counts from 0 and is passed on raised by one, so frame 0 asks for 1.
    return SNGNPCBillBoardWnd::standBuffText(standVip(), m_stand->getNPCBillBoardFrame() + 1);
}

void VAZStandPopStatusWnd::floatBuffText()
{
    const std::string shown = shownText(buffText());
    const engine::Size size = getContentSize();
    const engine::Point centre{size.width / 2, size.height / 2};
    auto* floating = dynamic_cast<engine::LabelTTF*>(getChildByTag(kBuffTextTag));
    if (floating) {
        // A label left from an earlier opening is reused; its running rise is stopped so that two
        // moves don't add up.
        floating->stopAllActions();
        floating->setString(shown);
        floating->setVisible(false);
    } else {
        floating = engine::LabelTTF::create(shown, chinese() ? std::string() : std::string(kFont), kBuffFontSize);
        if (!floating)
            return;
        floating->setColor(engine::Color3B{0, 255, 255});
        floating->setAnchorPoint({0.5f, 0.5f});
        floating->enableStroke(engine::Color3B{0, 0, 0}, 1);
        floating->enableShadow(engine::Size{1, -1}, 255, 0.3f);
        floating->setPosition(centre.x, centre.y + 3);
        floating->setVisible(false);
        addChild(floating, kBuffTextZ, kBuffTextTag);
    }
    if (floating->isVisible())
        return;
    // MoveBy is relative, so the label has to return to the centre before each run, or a reused
    // one would start where the last rise ended.
    floating->setPosition(centre);
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    floating->runAction(engine::Sequence::create(
        engine::Show::create(), engine::MoveBy::create(kBuffSeconds, {0, kBuffRise}), engine::Hide::create(),
        effects ? static_cast<engine::FiniteTimeAction*>(engine::CallFuncND::create(
                      effects, engine::callfuncND_selector(&CZQEffectAction::EndEffect), nullptr))
                : static_cast<engine::FiniteTimeAction*>(engine::RemoveSelf::create())));
}

void VAZStandPopStatusWnd::CheckFavor()
{
    const int vip = standVip();
    // Without a stand nothing counts as pending and both controls are ungrayed.
    const bool pending = m_stand && socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorNpc, vip, nullptr, nullptr, vip) != 0;
    for (int control : {kHelp, kHelpIcon})
        if (CZQBaseSpriteWnd* w = WndAtIndex(control))
            w->setGray(pending, true);
}

void VAZStandPopStatusWnd::startTick()
{
    const auto tick = engine::schedule_selector(&VAZStandPopStatusWnd::tick_for_npcBillBord);
    // Removing the old schedule first restarts the interval and leaves a single tick running.
    unschedule(tick);
    schedule(tick, kTickSeconds);
}

void VAZStandPopStatusWnd::stopTick() { unschedule(engine::schedule_selector(&VAZStandPopStatusWnd::tick_for_npcBillBord)); }

void VAZStandPopStatusWnd::tick_for_npcBillBord(float)
{
    // The window can be hidden without going through the closing call; the tick then ends itself.
    if (!isVisible()) {
        stopTick();
        return;
    }
    auto* button = dynamic_cast<CZQButtonWnd*>(WndAtIndex(kCall));
    CZQBaseSpriteWnd* picture = WndAtIndex(kCoolPicture);
    const int64_t left = coolLeft();
    if (left > 0) {
        if (picture)
            picture->setVisible(true);
        showCoolLabel(left);
        if (button)
            button->ChangeBtnFrame(1);
        return;
    }
    stopTick();
    if (picture)
        picture->setVisible(false);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // The end of the cool-down frees the button only if no reservation is pending; without a guest
    // manager none is assumed.
    if (button && !(guests && guests->getReservationVipNpc() != 0))
        button->ChangeBtnFrame(0);
}

void VAZStandPopStatusWnd::call()
{
    if (!m_stand || coolLeft() > 0)
        return;
    // A stand taken off the map while the bubble was open: nothing to call on.
    if (!m_stand->getParent()) {
        setShow_StandPopStatusWnd(false, nullptr);
        return;
    }
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests)
        return;
    // One reservation is held at a time, for whichever NPC, so a second call is refused with a
    // message and the bubble stays open.
    if (guests->getReservationVipNpc() != 0) {
        CZQWndControler::messageBox(kTextCall, kTextCallPending);
        return;
    }
    const int vip = standVip();
    guests->setReservationVipNpc(vip);
    m_stand->SetObjEffect(kCallEffect);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestCall, vip, 0, 0, 0, 0, 0, 0);
    // Closing comes last because it clears m_stand, which the effect above still needs.
    setShow_StandPopStatusWnd(false, nullptr);
}

int VAZStandPopStatusWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The stand is held for the bubble; every control ends up on it.
    const engine::RefPtr<CSNGCatInnerObj> stand = m_stand;
    switch (event.index) {
    case kHelp:
        if (stand)
            socialApi().CZQFavorInfoAdmin.fnReq_favor_sys_obj_ToServer(kFavorNpc, stand.get(), 1);
        break;
    case kCall: call(); break;
    case kBillBoard:
        if (SNGNPCBillBoardWnd* billboards = SNGNPCBillBoardWnd::shared(); billboards && stand)
            billboards->setShow_StandPopWnd(true, stand.get());
        setShow_StandPopStatusWnd(false, nullptr);
        break;
    // A finished touch on any other index closes the bubble.
    default: setShow_StandPopStatusWnd(false, nullptr); break;
    }
    return 1;
}
