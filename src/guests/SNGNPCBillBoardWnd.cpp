/*
 * Runs the popup of one billboard stand, where the player picks an NPC and a grade, mounts,
 * upgrades or sells billboards and calls the NPC. Opening sets m_stand, fills the tabs and picks
 * an NPC; setting_NpcStandPopItem then sets m_selectNpc and m_gradeCount, and
 * ControllSelectBox_Item sets m_selectItem, on which the buttons act. Touched rows come back
 * through the same methods. A tick counts down the call cool-down while the window is visible.
 * Upgrading and selling first ask the player, with the question kept in m_popupAsk for the
 * callbacks.
 */
#include "guests/SNGNPCBillBoardWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cafe/CSNGCatInnerObj.h"
#include "net/ServerTime.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuestMgr.h"
#include "guests/NpcInfo.h"
#include "guests/SNGNPCBillBoardItemWnd.h"
#include "guests/SNGNPCBillBoardTapWnd.h"
#include "guests/WndLayout.h"
#include "net/SettingsKeys.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr std::size_t kTextCapacity = 256;

// "npc_billboard000%d.spr", or its question-mark look for grades not owned.
std::string billboardSprite(int vip, bool owned)
{
    char name[48];
    if (owned)
        std::snprintf(name, sizeof name, "npc_billboard%04d.spr", vip);
    else
        std::snprintf(name, sizeof name, "npc_question_billboard%04d.spr", vip);
    return name;
}

CZQButtonWnd* button(CZQBaseSpriteWnd* w, int index) { return dynamic_cast<CZQButtonWnd*>(w->WndAtIndex(index)); }

// The frame a button shows; 0 without its sprite.
unsigned frameOf(const CZQButtonWnd* b) { return b && b->getWndSprite() ? b->getWndSprite()->getCurFrame() : 0; }

// The guest manager holds one reserved VIP for all stands; 0 means that no call is waiting, and is
// also the answer without a manager.
int pendingCall()
{
    const CZQGuestMgr* guests = CZQGuestMgr::shared();
    return guests ? guests->getReservationVipNpc() : 0;
}

void pulse(CZQBaseSpriteWnd* target, bool on)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (ctrl && target)
        ctrl->Action_ScaleBtn(target, on, on ? 3.0f : 0.0f, 0.2f);
}

} // namespace

SNGNPCBillBoardWnd::SNGNPCBillBoardWnd() = default;
SNGNPCBillBoardWnd::~SNGNPCBillBoardWnd() = default;

SNGNPCBillBoardWnd* SNGNPCBillBoardWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<SNGNPCBillBoardWnd>(WndSlot::NPCBillBoardWnd) : nullptr;
}

CZQBaseSpriteWnd* SNGNPCBillBoardWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_SCROLL_OPT: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // The two lists are caught by index while the layout is being read; the other methods use
        // these pointers and test them for null.
        if (index == kTapList)
            m_tapList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        else if (index == kItemList)
            m_itemList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    case WND_KIND_SCROLLITEM: {
        CZQBaseSpriteWnd* row = nullptr;
        // The index picks the row class. The selection loops cast the slots to these two classes,
        // so a plain row is passed over by them.
        if (index == kItemRow)
            row = new SNGNPCBillBoardItemWnd();
        else if (index == kTapRow)
            row = new SNGNPCBillBoardTapWnd();
        else
            row = new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    default: return makeControl(kind);
    }
}

bool SNGNPCBillBoardWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

void SNGNPCBillBoardWnd::setStand(CSNGCatInnerObj* stand) { m_stand = stand; }

// --- small queries ---------------------------------------------------------------------------

int SNGNPCBillBoardWnd::standVip() const { return m_stand ? m_stand->getNPCBillBoardVIPNum() : 0; }

int SNGNPCBillBoardWnd::standGrade() const { return m_stand ? m_stand->getNPCBillBoardFrame() : 0; }

bool SNGNPCBillBoardWnd::standShows(int vip, int grade) const
{
    // An empty stand answers VIP 0, so without the first test a VIP of 0 would match it.
    return vip > 0 && standVip() == vip && standGrade() == grade;
}

int SNGNPCBillBoardWnd::countOf(const NpcInfo* npc, int grade) const
{
    if (!npc || !npc->billboard || grade < 0 || grade >= tagNPCBILLBOARDINFO::kGrades)
        return 0;
    return npc->billboard->count[static_cast<std::size_t>(grade)];
}

int64_t SNGNPCBillBoardWnd::coolLeft() const
{
    // Seconds until the next call, with 0 or less meaning that the wait is over. m_lastCallTime
    // belongs to one NPC, so setting_NpcMainStandPopItem and call read it again before they ask.
    return m_lastCallTime + kCallCoolSeconds - static_cast<int64_t>(server_time::serverNow());
}

std::string SNGNPCBillBoardWnd::npcTitle(const NpcInfo* npc) const
{
    return npc ? npc->name + " " + text(kTextBillboard) : std::string();
}

int SNGNPCBillBoardWnd::gradeCountOf(int vip)
{
    // Each animation frame of the owned look is one grade, so the sprite decides how many rows the
    // list gets; without a usable sprite it is kFallbackGrades.
    const std::string name = billboardSprite(vip, true);
    const engine::RefPtr<CZQBaseSprite> sprite(CZQBaseSprite::create(name.c_str()));
    const int frames = sprite ? static_cast<int>(sprite->getAniFrames().size()) : 0;
    // The record keeps counts for ten grades; a longer sprite must not make rows past them.
    return frames <= 0 ? kFallbackGrades : std::min(frames, kMaxGrades);
}

// --- opening and closing ---------------------------------------------------------------------

void SNGNPCBillBoardWnd::setShow_StandPopWnd(bool show, CSNGCatInnerObj* stand)
{
    if (!show) {
        close();
        return;
    }
    readLayoutHidden(*this);
    setVisible(true);
    if (!stand) {
        setVisible(false);
        return;
    }
    CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    const int records = avata ? static_cast<int>(avata->getNpcList().size()) : 0;
    m_stand = stand;
    // Cleared before the tabs are filled, because a tab asks for the selected NPC as it binds and
    // could otherwise mark the one from the last opening.
    m_selectNpc = nullptr;
    if (m_tapList) {
        m_tapList->deleteAll();
        m_tapList->settotalItemCount(static_cast<unsigned>(records));
        m_tapList->updateScrollWnd(true, 0);
        m_tapList->setVisible(true);
    }
    NpcInfo* chosen = nullptr;
    if (avata) {
        // The NPC on the stand comes first, then the one in m_buyVip, then the first in the list.
        // An empty stand with m_buyVip 4 opens on VIP 4.
        if (standVip() > 0)
            chosen = avata->getVector_NpcInfo_AtVipIndex(standVip());
        else if (m_buyVip > 0)
            chosen = avata->getVector_NpcInfo_AtVipIndex(m_buyVip);
        else
            chosen = avata->getVector_NpcInfos_atIndex(0);
    }
    if (chosen) {
        ControllSelectBox_Tap(chosen->vipIndex);
        setting_NpcStandPopItem(chosen->vipIndex, 0);
        if (standVip() <= 0) {
            setting_NpcMainStandPopItem(0);
            ControllSelectBox_Item(0);
        }
    }
    if (m_isIndicator) {
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->showWndController_HelpWnd(true, kLayout);
        // Reset at once, so one request shows the help a single time.
        m_isIndicator = false;
    }
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    // Cleared last: the selection above still reads it to choose the NPC and to pulse the mount
    // button, and the next opening must not inherit it.
    m_buyVip = 0;
}

void SNGNPCBillBoardWnd::close()
{
    setVisible(false);
    stopTick();
    pulse(WndAtIndex(kMount), false);
    // From here standVip and standGrade answer 0, so work that needs the stand has to come before
    // close.
    m_stand.reset();
}

void SNGNPCBillBoardWnd::fnNPCBillBoardShow(bool show, CSNGCatInnerObj* stand)
{
    if (show) {
        setShow_StandPopWnd(true, stand);
        return;
    }
    close();
}

// --- the NPC and its grades ------------------------------------------------------------------

void SNGNPCBillBoardWnd::setting_NpcStandPopItem(int vip, int fromTab)
{
    NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(vip);
    if (!npc)
        return;
    // The NPC and its grade count are set before the list is filled: grade rows read the selected
    // NPC as they bind, and ControllSelectBox_Item refuses a grade outside m_gradeCount.
    m_selectNpc = npc;
    m_gradeCount = gradeCountOf(vip);
    if (m_itemList) {
        m_itemList->deleteAll();
        m_itemList->settotalItemCount(static_cast<unsigned>(m_gradeCount));
        m_itemList->updateScrollWnd(true, 0);
        m_itemList->setVisible(true);
    }
    setLabel(kNpcName, npcTitle(npc));
    setLabel(kStandCount, "X" + std::to_string(countOf(npc, standGrade())));
    // A tab starts at the first grade; an opening starts at the grade on the stand, so a stand
    // showing index 2 selects the third row.
    const int grade = fromTab ? 0 : standGrade();
    setting_NpcMainStandPopItem(grade);
    ControllSelectBox_Item(grade);
}

void SNGNPCBillBoardWnd::ControllSelectBox_Tap(int vip)
{
    if (!m_tapList)
        return;
    for (CZQBaseSpriteWnd* slot : m_tapList->getSlots())
        if (auto* row = dynamic_cast<SNGNPCBillBoardTapWnd*>(slot))
            row->setSelected(row->getCurrentIndex() >= 0 && row->getNpcIndex() == vip);
}

// Redraws the preview, the call button and the cool-down for a grade of the selected NPC. It does
// not change m_selectItem, so callers follow it with ControllSelectBox_Item, whose value the tick
// reads.
void SNGNPCBillBoardWnd::setting_NpcMainStandPopItem(int grade)
{
    NpcInfo* npc = m_selectNpc;
    if (!npc)
        return;
    const int vip = npc->vipIndex;
    const bool owns = countOf(npc, grade) > 0;
    const std::string file = billboardSprite(vip, owns);
    setShown(kCall, owns);

    // The last call is stored per NPC, so changing the NPC can start or end the countdown.
    m_lastCallTime = readSetting(settings_keys::NpcCallTime(vip));
    const int64_t left = coolLeft();
    if (left > 0) {
        setShown(kCoolPicture, true);
        setShown(kCoolLabel, true);
        showCoolLabel(left);
        startTick();
    } else {
        setShown(kCoolPicture, false);
        setShown(kCoolLabel, false);
        stopTick();
    }

    // The call button gets frame 0 only when the stand has an NPC and no call is waiting. With VIP
    // 3 selected, a waiting call for 3 gives kTextCallThis and one for 5 gives kTextCallOther. The
    // cool-down is not weighed here; the tick moves the button to frame 1 while time is left.
    const int pending = pendingCall();
    int caption = kTextCallOther;
    unsigned frame = 1;
    if (standVip() > 0) {
        if (pending != 0) {
            caption = pending == vip ? kTextCallThis : kTextCallOther;
        } else {
            caption = kTextCall;
            frame = 0;
        }
    }
    setLabel(kCallCaption, caption);
    setLabel(kCallCaption2, caption);
    if (CZQButtonWnd* call = button(this, kCall))
        call->ChangeBtnFrame(frame);

    // The grade index is also the frame of the sprite; a negative one is raised to 0, as the
    // unsigned cast would turn it into a huge frame number.
    if (CZQBaseSpriteWnd* preview = WndAtIndex(kPreview))
        preview->setWndImage(file.c_str(), static_cast<unsigned>(std::max(grade, 0)), false);
}

void SNGNPCBillBoardWnd::setting_LevelLb(int grade)
{
    // Levels are known for the first three grades only; the label stays empty above them.
    static constexpr int kLevels[] = {30, 50, 100};
    if (grade < 0 || grade >= static_cast<int>(std::size(kLevels))) {
        setLabel(kLevelLabel, std::string());
        return;
    }
    // A text without a number in it is shown as it is.
    const std::string pattern = text(kTextLevel);
    setLabel(kLevelLabel, formatMatches(pattern, "") ? pattern
                                                     : formatChecked(pattern, kTextCapacity, "text 723", kLevels[grade])
                                                           .value_or(std::string()));
}

// Shows how many of the selected grade are owned and sets the upgrade button. Frame 0 needs at
// least kMergeCount of them and a grade above to go to: with 10 grades, index 9 gets frame 1
// however many are owned.
void SNGNPCBillBoardWnd::showCountAndUpgrade()
{
    const int count = countOf(m_selectNpc, m_selectItem);
    setLabel(kCountLabel, std::to_string(count));
    CZQLabelTTFWnd* label13 = label(kCountLabel);
    CZQButtonWnd* upgrade = button(this, kUpgrade);
    const bool top = m_selectItem >= m_gradeCount - 1;
    unsigned frame = 1;
    if (count >= kMergeCount) {
        // The layout's own colour is put back here, since the label may still be red from a grade
        // with too few.
        if (label13 && label13->getWindInfo())
            label13->setLableColor(label13->getWindInfo()->ColorR, label13->getWindInfo()->ColorG,
                                   label13->getWindInfo()->ColorB, false);
        frame = top ? 1 : 0;
    } else if (label13) {
        label13->setLableColor(255, 0, 0, false);
    }
    if (upgrade)
        upgrade->ChangeBtnFrame(frame);
}

// Makes a grade the selected one and redraws what depends on it: the row marks, the mount, upgrade
// and sell buttons, the price and the buff text. A grade out of range, or no NPC, leaves the
// former selection as it was.
void SNGNPCBillBoardWnd::ControllSelectBox_Item(int grade)
{
    NpcInfo* npc = m_selectNpc;
    if (!npc || m_gradeCount <= 0 || grade < 0 || grade >= m_gradeCount)
        return;
    const int vip = npc->vipIndex;
    m_selectItem = grade;
    // The grade names are consecutive texts, so index 2 takes the third one after counting from
    // kTextGradeName.
    setLabel(kGradeName, kTextGradeName + grade);
    if (m_itemList)
        for (CZQBaseSpriteWnd* slot : m_itemList->getSlots())
            if (auto* row = dynamic_cast<SNGNPCBillBoardItemWnd*>(slot))
                row->setSelected(row->getCurrentIndex() >= 0 && row->getFrameIndex() == grade);
    setting_LevelLb(grade);

    CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    const int owned = countOf(npc, grade);
    if (CZQButtonWnd* mount = button(this, kMount)) {
        mount->setGray(false, true);
        const int state = avata ? avata->fnBillBoardMountCheck(vip) : NPC_NONE;
        // Minus 1 means that the button keeps the frame it has, which is the case for an NPC
        // without a record.
        int frame = -1;
        switch (state) {
        case NPC_NONE: break;
        case NPC_OPENED:
        case NPC_CAN_OPEN:
            // A stand that shows another NPC, or a grade with none owned, gives frame 1. With VIP
            // 2 on the stand and VIP 3 selected, the button is in frame 1 for all grades of 3.
            if ((standVip() > 0 && standVip() != vip) || owned <= 0)
                frame = 1;
            else if (npc->billboard && npc->billboard->state != 0)
                // The billboard hangs on another stand, or a favour for it is pending.
                frame = standVip() != vip ||
                                socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorNpc, vip, nullptr, nullptr, vip) != 0
                            ? 1
                            : 0;
            else
                frame = 0;
            break;
        default: frame = 1; break;
        }
        // A waiting call of this NPC overrides the choice above; EventPro likewise refuses to
        // mount or take down until it is over.
        if (pendingCall() == vip)
            frame = 1;
        if (frame >= 0)
            mount->ChangeBtnFrame(static_cast<unsigned>(frame));
        // The pulse points at the mount button only when the window was opened with m_buyVip set
        // and mounting is possible.
        if (m_buyVip > 0 && frame == 0)
            pulse(mount, true);
    }
    setLabel(kMountCaption, standShows(vip, grade) ? kTextTakeDown : kTextMount);

    showCountAndUpgrade();
    setLabel(kNeedLabel, std::string(" / 5"));
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    setLabel(kSellPrice, std::to_string(tables ? tables->getNpcFriendliness_Billboard_SellCost(vip, grade) : 0));

    // state holds the grade index plus 1. With state 3 and one billboard of index 2 owned, that
    // one is the mounted piece, so the sell button gets frame 1; with two owned it gets frame 0.
    const bool lastMounted = npc->billboard && npc->billboard->state == grade + 1 && owned == 1;
    if (CZQButtonWnd* sell = button(this, kSell))
        sell->ChangeBtnFrame(owned <= 0 || lastMounted ? 1 : 0);
    for (int control : {kMount, kUpgrade, kSell})
        if (CZQBaseSpriteWnd* w = WndAtIndex(control))
            w->setGray(false, true);

    // The buff lookup counts grades from 1, while the sell price above takes the index from 0.
    setLabel(kBuffText, standBuffText(vip, grade + 1));
}

std::string SNGNPCBillBoardWnd::standBuffText(int vip, int grade)
{
    const CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::getInstance();
    if (!buffs)
        return std::string();
    const int id = buffs->getBuffExplainIndex(vip, grade);
    int value = buffs->getBuffValue(vip, grade);
    const std::string pattern = text(id);
    // A value of 0 means there is no number to put in, so the text is shown unformatted.
    if (value == 0)
        return pattern;
    // This text speaks of minutes and the value is in seconds: 180 is shown as 3, and a remainder
    // is dropped.
    if (id == kTextMinuteBuff)
        value /= 60;
    return formatChecked(pattern, kTextCapacity, "stand buff", value).value_or(std::string());
}

void SNGNPCBillBoardWnd::refreshRows()
{
    if (!m_itemList)
        return;
    // Bound rows are redrawn in place, without filling the list again, so its slots keep their
    // grades.
    for (CZQBaseSpriteWnd* slot : m_itemList->getSlots())
        if (auto* row = dynamic_cast<SNGNPCBillBoardItemWnd*>(slot); row && row->getCurrentIndex() >= 0)
            row->UpdateInfo();
}

// --- the call cool-down ----------------------------------------------------------------------

std::string SNGNPCBillBoardWnd::coolText(int64_t left)
{
    // The longer form takes minutes and seconds: 125 seconds left gives 2 and 5, while 45 uses the
    // seconds text alone.
    const int r = static_cast<int>(left);
    const std::optional<std::string> shown =
        r <= 60 ? formatChecked(text(kTextSeconds), kTextCapacity, "call cool-down", r % 60)
                : formatChecked(text(kTextMinutes), kTextCapacity, "call cool-down", r / 60, r % 60);
    return shown.value_or(std::string());
}

void SNGNPCBillBoardWnd::showCoolLabel(int64_t left) { setLabel(kCoolLabel, coolText(left)); }

void SNGNPCBillBoardWnd::startTick()
{
    const auto tick = engine::schedule_selector(&SNGNPCBillBoardWnd::tick_for_npcBillBord);
    // The selection can change while the tick runs, so the old one is taken off before it is
    // scheduled again.
    unschedule(tick);
    schedule(tick, kTickSeconds);
}

void SNGNPCBillBoardWnd::stopTick() { unschedule(engine::schedule_selector(&SNGNPCBillBoardWnd::tick_for_npcBillBord)); }

void SNGNPCBillBoardWnd::tick_for_npcBillBord(float)
{
    if (!isVisible()) {
        stopTick();
        return;
    }
    // The call button is hidden for a grade with none owned, so there is no countdown to show for
    // it.
    if (countOf(m_selectNpc, m_selectItem) <= 0) {
        setShown(kCoolPicture, false);
        stopTick();
        return;
    }
    CZQButtonWnd* call = button(this, kCall);
    const int64_t left = coolLeft();
    if (left > 0) {
        setShown(kCoolPicture, true);
        showCoolLabel(left);
        // The frame is compared first, so the button is changed once and not again on each tick.
        if (call && frameOf(call) == 0)
            call->ChangeBtnFrame(1);
        return;
    }
    stopTick();
    setShown(kCoolPicture, false);
    // The button comes back when the time is up, unless a call is still waiting in the guest
    // manager.
    if (call && frameOf(call) == 1 && pendingCall() == 0)
        call->ChangeBtnFrame(0);
}

// --- touches ---------------------------------------------------------------------------------

void SNGNPCBillBoardWnd::call()
{
    if (!m_stand || standVip() <= 0) {
        CZQWndControler::messageBox(kTextCall, kTextNoStandNpc);
        return;
    }
    if (!m_selectNpc)
        return;
    const int vip = m_selectNpc->vipIndex;
    // Read again at the touch instead of relying on the value from the last selection. A touch
    // during the cool-down does nothing, as the countdown already shows the wait.
    m_lastCallTime = readSetting(settings_keys::NpcCallTime(vip));
    if (coolLeft() > 0)
        return;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests)
        return;
    // There is one reservation for all NPCs, so a waiting call for another NPC also refuses this
    // one.
    if (guests->getReservationVipNpc() != 0) {
        CZQWndControler::messageBox(kTextCall, kTextCallBusy);
        return;
    }
    // From here pendingCall reports this NPC. The effect is set on the stand before close, which
    // lets m_stand go. The time of the call is not written here.
    guests->setReservationVipNpc(vip);
    m_stand->SetObjEffect(kCallEffect);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestCall, vip, 0, 0, 0, 0, 0, 0);
    close();
}

int SNGNPCBillBoardWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    NpcInfo* npc = m_selectNpc;
    // Stays 0 without a selected NPC; the cases that need one test npc first.
    const int vip = npc ? npc->vipIndex : 0;
    CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    switch (event.index) {
    case kMount: {
        if (!npc)
            break;
        if (pendingCall() == vip) {
            CZQWndControler::messageBox(kTextBillboard, kTextCallPending);
            break;
        }
        const int state = avata ? avata->fnBillBoardMountCheck(vip) : NPC_NONE;
        // The second argument is 0 to take the billboard down, else the grade counted from 1. With
        // index 2 selected, a touch sends 3, and once the stand shows that grade the next touch
        // sends 0.
        if (state == NPC_OPENED || state == NPC_CAN_OPEN)
            fnChange_npc_billboard(vip, standShows(vip, m_selectItem) ? 0 : m_selectItem + 1);
        else if (state != NPC_NONE)
            CZQWndControler::messageBox(kTextRefusedTitle, kTextNotOpen);
        break;
    }
    case kUpgrade:
        if (!npc)
            break;
        // The highest grade has nothing to become, so it gets a message instead of the question.
        if (m_selectItem < m_gradeCount - 1) {
            // The VIP and the grade, counted from 1, are kept before the popup opens, because the
            // answer arrives later through a callback.
            m_popupAsk = Asked{vip, m_selectItem + 1, {}, 0, nullptr};
            const std::string body =
                formatChecked(text(kTextUpgradeAsk), kTextCapacity, "text 361", npcTitle(npc).c_str())
                    .value_or(std::string());
            CZQWndControler::messageBoxText(text(kTextUpgradeTitle), body, this,
                                            engine::callfuncND_selector(&SNGNPCBillBoardWnd::fnBillBoardUpgradePopupResult),
                                            1);
        } else {
            CZQWndControler::messageBox(kTextUpgradeTitle, kTextTopGrade);
        }
        break;
    case kSell: {
        if (!npc)
            break;
        m_popupAsk = Asked{vip, m_selectItem + 1, {}, 0, nullptr};
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        const int price = tables ? tables->getNpcFriendliness_Billboard_SellCost(vip, m_selectItem) : 0;
        const std::string name = npcTitle(npc);
        // The Chinese text has the price before the name. The arguments must follow the order of
        // the pattern, since formatChecked gives no text for a mismatch and the question would be
        // empty.
        const bool priceFirst = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
        const std::optional<std::string> body =
            priceFirst ? formatChecked(text(kTextSellAsk), kTextCapacity, "text 12091", price, name.c_str())
                       : formatChecked(text(kTextSellAsk), kTextCapacity, "text 12091", name.c_str(), price);
        CZQWndControler::messageBoxText(text(kTextSellTitle), body.value_or(std::string()), this,
                                        engine::callfuncND_selector(&SNGNPCBillBoardWnd::fnBillBoardSellPopupResult),
                                        1);
        break;
    }
    case kHelp:
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->showWndController_HelpWnd(true, kLayout);
        break;
    case kPremiumShop: {
        // The shop is opened on its buff tab first, and its list is then moved to the page of the
        // selected NPC, found from its place in the NPC list.
        shopApi().VAZInAppUINew.fnShowInApp(true, kShopBuffTab, false);
        if (npc)
            if (auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(shopApi().VAZInAppUINew.getBuffScroll()))
                list->MoveToPage(npc->sortIndex + kShopPageOffset, false, nullptr, nullptr, true);
        break;
    }
    case kCall: call(); break;
    case kClose: close(); break;
    case kNpcPage:
        if (npc) {
            // This popup closes before the avatar window opens on the NPC's page; vip was read
            // above, so it does not depend on the closed window.
            close();
            if (avata)
                avata->setshow_AvataWnd(true, 1, vip);
        }
        break;
    default: break;
    }
    return 1;
}
