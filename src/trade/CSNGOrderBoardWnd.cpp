/*
 * Fills the order board: a grid of order pages, and a detail panel for the page the player
 * selects. setShow_OrderBoard resets both and calls settingMenuPage, which takes the order slots
 * from CZQGuestMgr and makes page copies from a template as needed. selectPage then branches by
 * guestIndex: a guest's order goes to setSelectOrder, a cool-down or ad wait to
 * setSelect_CancelOrder. m_selectPage is the shared state: the scheduled ticks, the ad answer and
 * the ribbon payment all read it and do nothing useful without it, so it must be set before the
 * panel is filled.
 */
#include "trade/CSNGOrderBoardWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/LabelTTF.h"
#include "net/SettingsKeys.h"
#include "player/ZQBuffData.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/VAZReceiptWnd.h"
#include "hud/CSNGPopUp_Lake.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/ServerTime.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/CSNGOrderPageWnd.h"
#include "trade/OrderWindowParts.h"
#include "trade/TradeApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

namespace {

constexpr int kGoodsType = 9;
constexpr int kChairType = 11;
// Both levels are compared with a strict "greater than": the special button needs level 7 or more,
// the satisfaction gauge level 11 or more.
constexpr int kVipQuestionLevel = 6;
constexpr int kSatisfactionLevel = 10;
// The wait after an ad order ends this long after the last ad order's time.
constexpr int64_t kAdWaitSeconds = 50;
// The satisfaction falls from 50 to 0 % over this long after the deadline.
constexpr int64_t kGraceSeconds = 600;
// Moved left of the layout for a goods order.
constexpr float kCancelShift = 30, kCompleteShift = 49;
// The cool-down countdown's pace.
constexpr float kCoolTick = 0.8f;
constexpr int kPageGap = 5, kRowGap = 1;
constexpr uint8_t kRed[] = {255, 0, 0};
constexpr uint8_t kBonusPink[] = {255, 0, 125};
constexpr int kRibbonCurrency = 72;
constexpr int kChargeRibbonKind = 7;
constexpr int kVillageBoardOpened = 75;
constexpr std::size_t kTextCapacity = 256;
// The pet part of an order counts from this level on.
constexpr int kPetPartLevel = 13;
// The complete button's pulse: up to this scale and back in these seconds each, then a pause.
constexpr float kPulseScale = 1.2f, kPulseStep = 0.2f, kPulseWait = 0.4f;
// The item icons' pop: scale of each step, this many seconds each.
constexpr float kPopScales[] = {1.2f, 1.0f, 1.1f, 1.0f};
constexpr float kPopStep = 0.07f;
// The VIP card shows the goods icon of this kind, its subtype the VIP number less one, at this frame.
constexpr int kCardGoodsKind = 5;
constexpr unsigned kCardFrame = 3;

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// Without a player record the level is 0, so every level-gated part of the panel stays hidden.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

// An id of 0 or less never reaches the table. The caller takes the null result as "no such row"
// and hides that slot, which is how orders with fewer goods shrink the panel.
ObjData* goodsRecord(int id)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return id > 0 && table ? table->FindObjData(kGoodsType, id) : nullptr;
}

int heldOf(const ObjData* item)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && item ? storage->getStorage_Obj_Count(item) : 0;
}

// Looks at event record 1 alone and answers nothing when its type differs, so the caller chooses
// the neutral value. eventOfType, further down, searches records 0 and 1.
std::optional<float> secondEventValue(int type)
{
    const auto record = eventsApi().CSNGEventMgr.getCafeEvent(1);
    return record && record->type == type ? std::optional<float>(record->value) : std::nullopt;
}

// The format comes from the language table, so it goes through formatChecked with the number of
// arguments given here; a text that does not pass gives an empty string.
std::string twoNumbers(int id, int a, int b)
{
    const auto shown = formatChecked(langText(id), kTextCapacity, "two numbers", a, b);
    return shown ? *shown : std::string();
}

std::string oneNumber(int id, int a)
{
    const auto shown = formatChecked(langText(id), kTextCapacity, "one number", a);
    return shown ? *shown : std::string();
}

} // namespace

CSNGOrderBoardWnd::CSNGOrderBoardWnd() = default;
CSNGOrderBoardWnd::~CSNGOrderBoardWnd() = default;

// Null while there is no window controller, or when its slot holds no order board, so the result
// needs a check.
CSNGOrderBoardWnd* CSNGOrderBoardWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGOrderBoardWnd>(WndSlot::OrderBoardWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGOrderBoardWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BASE) {
        auto* page = new CSNGOrderPageWnd();
        // The first page read under kTemplatePage becomes the template; a later one with that
        // index does not replace it. pageAt copies this page for every board slot.
        if (!m_template && index == kTemplatePage)
            m_template = page;
        return page;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
}

bool CSNGOrderBoardWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // The template is a pattern, not an order. settingMenuPage shows the copies made from it, so
    // it is hidden as soon as the layout is read.
    if (m_template)
        m_template->engine::Node::setVisible(false);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGOrderBoardWnd::setShow_OrderBoard(bool show)
{
    // The layout is read on the first call that finds no window info. This has to come before any
    // control is touched, because the controls are looked up by index below.
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (!show) {
        m_selectPage = nullptr;
        setVisible(false);
        // The cool-down and satisfaction ticks are taken off here. The event countdown is not: it
        // removes itself at its next call, when it finds the window hidden.
        unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::tick));
        unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::fnSatisfactionTick));
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        return;
    }
    VAZReceiptWnd* bill = VAZReceiptWnd::shared();
    // The board does not open over a visible receipt window or on a friend's map. The return comes
    // before the pages are refilled and before the quest check at the end.
    if ((bill && bill->isVisible()) || appApi().CZQGameLayer.getisFriendMap()) {
        setVisible(false);
        return;
    }
    setShown(kSatisfaction, false);
    if (m_reLoad) {
        RBoardVisible_Allcontrol_false();
        m_reLoad = false;
    }
    for (CSNGOrderPageWnd* page : m_pages)
        if (page) {
            // Stopping an action leaves a node wherever the action had brought it, so the rotation
            // is put back by hand; otherwise a page caught in mid-swing would stay tilted.
            page->stopAllActions();
            page->setRotation(0);
        }
    // The board always opens with nothing selected.
    m_selectPage = nullptr;
    for (int i : {kWatchAdMarker, kWatchAd})
        setShown(i, false);
    setShown(kPanelGroup, true);
    for (int i : {kCancel, kComplete, kName, kGroupB, kGroupC, kVipMark, kGuestB, kGuestA})
        setShown(i, false);
    setShown(kNothingSelected, true);
    settingMenuPage(false);
    setLabel(kTitle, kTextTitle);
    RBoardVisible_Allcontrol_false();
    const auto first = eventsApi().CSNGEventMgr.getCafeEvent(0);
    // The countdown needs event record 0 to be of type 2 and still running. Otherwise the gold
    // badge is hidden as well, since it may be left from an earlier opening.
    if (first && first->type == 2 && server_time::remaining(server_time::serverNow(), first->end) > 0) {
        setLabel(kEventText, kTextEvent);
        setShown(kEventText, true);
        setShown(kEventTime, true);
        if (CZQLabelTTFWnd* time = label(kEventTime))
            time->setString(eventTimeText(server_time::remaining(server_time::serverNow(), first->end)).c_str());
        schedule(engine::schedule_selector(&CSNGOrderBoardWnd::tick_for_EventTime));
    } else {
        setShown(kEventText, false);
        setShown(kEventTime, false);
        if (m_goldBadge)
            m_goldBadge->setVisible(false);
        if (m_goldBadgeText)
            m_goldBadgeText->setVisible(false);
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageBoardOpened, 0, 0, 0, 0, 0, 0, 0);
}

// Grows the list with nulls up to slot i and copies the template the first time that slot is
// needed; later calls reuse the page. The result is null when the template or the kPages holder is
// missing or the copy is not an order page.
CSNGOrderPageWnd* CSNGOrderBoardWnd::pageAt(std::size_t i)
{
    if (m_pages.size() <= i)
        m_pages.resize(i + 1, nullptr);
    if (!m_pages[i] && m_template)
        if (CZQBaseSpriteWnd* holder = WndAtIndex(kPages))
            m_pages[i] = dynamic_cast<CSNGOrderPageWnd*>(CopyWnd(this, holder, m_template));
    return m_pages[i];
}

// Rebuilds the grid from the current order slots. The vector index is the slot's place on the
// board, so a hidden slot leaves a gap and the pages after it do not move up. It changes neither
// m_selectPage nor the detail panel; callers reset those themselves.
void CSNGOrderBoardWnd::settingMenuPage(bool)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests || !m_template)
        return;
    for (CSNGOrderPageWnd* page : m_pages)
        if (page) {
            page->stopAllActions();
            page->setRotation(0);
        }
    const std::vector<ODER_INFO> orders = guests->getOrderSlots();
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const int chairs = map ? map->getObjectCount(kChairType, 0, -1) : 0;
    int shown = 0;
    const uint32_t now = server_time::serverNow();
    const stWndInfo* t = m_template->getWindInfo();
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const ODER_INFO& order = orders[i];
        bool show = false;
        if (order.guestIndex >= 1) {
            // The board never shows more guest orders than there are chairs.
            show = order.items[0] >= 0 && shown < chairs;
            // Counts every guest entry, shown or not. With 2 chairs and first goods of -1, 5 and
            // 7, the first entry is hidden but counted, the second is shown (1 < 2) and the third
            // is hidden (2 < 2 fails).
            ++shown;
        } else if (order.guestIndex == ODER_INFO::kTimedEntry) {
            // For a timed entry order.time is the moment the wait ends. An ad entry has no end of
            // its own here: it is measured forward from the last ad order's time.
            show = server_time::remaining(now, static_cast<uint32_t>(order.time)) > 0;
        } else if (order.guestIndex == ODER_INFO::kAdGuest) {
            show = server_time::elapsed(now, shopApi().ZQAd.getLastOrderAdTime()) < kAdWaitSeconds;
        }
        if (!show) {
            // A hidden slot keeps the page it already has for later use, and no page is made for a
            // slot that has never been shown.
            if (i < m_pages.size() && m_pages[i])
                m_pages[i]->setVisible(false);
            continue;
        }
        CSNGOrderPageWnd* page = pageAt(i);
        if (!page || !t)
            continue;
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        page->setAnchorPoint({0.5f, 0.75f});
        // The anchor is the middle of the width at three quarters of the height, so the half width
        // and quarter height bring the page's left and top edges onto the layout grid. With PosX
        // 20 and RectW 100, column 1 gets x = 20 + 50 + 105 = 175, a left edge at 125. With PosY
        // 300 and RectH 80, row 1 gets y = 300 - 20 - 81 = 199, a top edge at 219.
        page->setPosition({t->PosX + t->RectW / 2 + (t->RectW + kPageGap) * static_cast<float>(column),
                           t->PosY - t->RectH / 4 - (t->RectH + kRowGap) * static_cast<float>(row)});
        page->setVisible(true);
        page->ReRectAllChildWnd();
        page->InitPage(order);
        // Slot numbers count from 1 while the loop counts from 0. CBCompletedTime sends this
        // number when a cool-down is bought off.
        page->setSlotIndex(static_cast<int>(i) + 1);
    }
}

// Clears the parts of the detail panel that depend on the kind of order. It runs before each fill,
// so that a control the new order does not use cannot keep showing the last order's value.
void CSNGOrderBoardWnd::RBoardVisible_Allcontrol_false()
{
    for (int i : std::initializer_list<int>{kAdPanel, kSlotA, kSlotA + 1, kSlotA + 2, kSlotA + 3, kSlotA + 4, kSpecialBtn, kCoolPanel, kExp, kGold,
                  kName, kMedals, kCard, kCardCount})
        setShown(i, false);
}

// --- the detail panel -------------------------------------------------------------------------

void CSNGOrderBoardWnd::selectPage(CSNGOrderPageWnd* page)
{
    if (!page)
        return;
    page->Select_Action();
    RBoardVisible_Allcontrol_false();
    // Set before the panel is filled, because fnBtnControll and the ticks read the order through
    // it. The reference taken next is the page's own order, so changes made while filling, such as
    // specialEffect, stay with the page.
    m_selectPage = page;
    ODER_INFO& order = page->getOrder();
    if (order.guestIndex == ODER_INFO::kTimedEntry || order.guestIndex == ODER_INFO::kAdGuest)
        setSelect_CancelOrder(order);
    else
        setSelectOrder(order);
}

void CSNGOrderBoardWnd::setSelectOrder(ODER_INFO& order)
{
    setShown(kWatchAdMarker, false);
    setShown(kWatchAd, false);
    // This tick belongs to the cool-down panel, which may have been the previous selection.
    unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::tick));
    // A guest entry whose first good is 0 is an ad order: it asks for no goods and has its own
    // panel. settingMenuPage lets it through, since it requires only items[0] >= 0.
    if (order.guestIndex > 0 && order.items[0] == 0) {
        fillAdOrder();
        return;
    }
    setShown(kAdPanel, false);
    setShown(kSatisfaction, playerLevel() > kSatisfactionLevel);
    for (auto [index, shift] : {std::pair{int{kCancel}, kCancelShift}, std::pair{int{kComplete}, kCompleteShift}})
        if (CZQBaseSpriteWnd* button = WndAtIndex(index))
            if (const stWndInfo* info = button->getWindInfo()) {
                // The shift starts from the layout position, not from the button's present one, so
                // selecting several orders in a row does not push the buttons further left.
                // fillAdOrder puts them back with no shift.
                button->setPositionX(info->PosX - shift);
                button->ReRectAllChildWnd();
            }
    fnBtnControll();
    schedule(engine::schedule_selector(&CSNGOrderBoardWnd::fnSatisfactionTick));
    for (int i : {kSelectedA, kSelectedB, kSelectedC})
        setShown(i, true);
    if (order.guestIndex > 0) {
        for (int i : {kPanelGroup, kCancel, kComplete, kName, kGroupB, kGroupC, kGuestB, kGuestA})
            setShown(i, true);
        setShown(kNothingSelected, false);
    }
    // The icon, held and need controls of a row lie three indices from those of the next: row 2's
    // icon is kIconA + 6. The slot and check controls step by one instead.
    static constexpr int kStride = 3;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    CZQGuest* seated = guests && order.guestIndex > 0 ? guests->SerchGuest_atGuestIndex(order.guestIndex) : nullptr;
    bool ready = true;
    for (int r = 0; r < 5; ++r) {
        // Rows below ODER_INFO::kItems are the regular goods, which all need order.count pieces.
        // The row at kItems is the special good, with its own count.
        const int id = r < ODER_INFO::kItems ? order.items[r] : order.specialItem;
        ObjData* item = goodsRecord(id);
        // A good without a record is not shown.
        setShown(kSlotA + r, item != nullptr);
        if (!item)
            continue;
        int need = order.count;
        int held = heldOf(item);
        if (r == ODER_INFO::kItems) {
            need = order.specialCount;
            // When the special good is also a regular one, both rows draw on the same stock, so
            // the regular need is taken off first. With 4 held, count 3 and specialCount 2, the
            // regular row shows 4 of 3 and passes, while the special row shows 1 of 2 and fails.
            if (std::find(std::begin(order.items), std::end(order.items), order.specialItem) != std::end(order.items))
                held = std::max(0, held - order.count);
            setShown(kSpecialBtn, false);
            setShown(kVipMark, true);
            // A sealed special order: its good hides until the tape is torn in the order window.
            const CZQBaseSprite* effect = seated ? seated->getSpecialOrderEff() : nullptr;
            if (effect && effect->isVisible()) {
                setShown(kSlotA + r, false);
                order.specialEffect = 1;
                guests->setSpecialEff_Visible_AtIndex(order.guestIndex, true);
                // While the special good is hidden the order does not count as ready, so the
                // complete button does not pulse even if the stock would cover everything. The
                // rest of the row is skipped, which keeps its icon and counts unfilled.
                ready = false;
                continue;
            }
        }
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kIconA + kStride * r))
            if (CZQObjectInfo::_sm_SharedGameObjInfo) {
                const std::string file =
                    CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
                if (!file.empty())
                    icon->setWndImage(file.c_str(), item->getSpriteframe(), true);
            }
        CZQLabelTTFWnd* heldLB = label(kHeldA + kStride * r);
        if (CZQLabelTTFWnd* needLB = label(kNeedA + kStride * r))
            needLB->setInt(need);
        if (heldLB)
            heldLB->setInt(held);
        // One good short is enough to clear the readiness of the whole order. The labels are
        // reused for every order, so the other branch has to give the layout's colour back, or a
        // red from the previous order would remain.
        if (held < need) {
            colour(heldLB, kRed);
            ready = false;
        } else {
            layoutColour(heldLB);
        }
        setShown(kCheckA + r, held >= need);
    }
    // Without a special good, the special button is offered only for a guest found by
    // SerchGuest_atGuestIndex who has a VIP number. The mark hidden here can come back a few lines
    // below, when the guest manager reports a VIP index for this guest.
    if (order.specialItem < 1) {
        setShown(kVipMark, false);
        setShown(kSpecialBtn, seated && seated->getVipNumber() != 0 && playerLevel() > kVipQuestionLevel);
    }
    // The pulse promises a completion: the same readiness the completion asks, pet included.
    Action_ScaleBtn(WndAtIndex(kComplete), ready && CSNGOrderPageWnd::isReady(order));
    if (guests && guests->getVipIndex_At_GuestIndex(order.guestIndex) > 0)
        setShown(kVipMark, true);
    if (CZQLabelTTFWnd* exp = label(kExp)) {
        exp->setInt(order.exp + order.specialExp);
        exp->setVisible(true);
    }
    if (CZQLabelTTFWnd* gold = label(kGold)) {
        gold->setVisible(true);
        // The gold text is left to fnBtnControll, which knows whether the ad's doubling applies;
        // writing the plain sum here would lose it.
        fnBtnControll();
    }
    if (CZQLabelTTFWnd* name = label(kName)) {
        name->setString(guests ? guests->getGuestName_At_GuestIndex(order.guestIndex).c_str() : "");
        name->setVisible(true);
    }
    if (CZQLabelTTFWnd* medals = label(kMedals)) {
        const float m = secondEventValue(10).value_or(1.0f);
        // The base is 10 with a special good and 5 without, times the value of a type 10 event,
        // and the fraction is cut off: a value of 1.5 gives 15 or 7.
        medals->setInt(static_cast<int>(m * static_cast<float>(order.specialItem > 0 ? 10 : 5)));
        medals->setVisible(true);
    }
    if (CZQLabelTTFWnd* count = label(kCardCount)) {
        // The label takes whole numbers, so a type 11 value of 1.5 shows 1 here. The multiplier
        // with its fraction appears in the badge that Event_Icon_Controll puts on this label.
        count->setInt(static_cast<int>(secondEventValue(11).value_or(1.0f)));
        count->setVisible(order.specialItem > 0);
    }
    if (CZQBaseSpriteWnd* card = WndAtIndex(kCard)) {
        if (order.specialItem > 0) {
            const int vip = guests ? guests->getVipIndex_At_GuestIndex(order.guestIndex) : 0;
            const std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(kCardGoodsKind, vip - 1, 0, 0);
            if (!file.empty())
                card->setWndImage(file.c_str(), kCardFrame, false);
        }
        card->setVisible(order.specialItem > 0);
    }
    Select_Action();
    Event_Icon_Controll();
}

// The panel of an order that costs no goods. Nothing can be short, so the complete button always
// pulses, and the goods groups and the satisfaction gauge are hidden.
void CSNGOrderBoardWnd::fillAdOrder()
{
    for (auto index : {kCancel, kComplete})
        if (CZQBaseSpriteWnd* button = WndAtIndex(index))
            if (const stWndInfo* info = button->getWindInfo()) {
                button->setPositionX(info->PosX);
                button->ReRectAllChildWnd();
            }
    for (int i : {kGroupB, kGroupC, kVipMark})
        setShown(i, false);
    Action_ScaleBtn(WndAtIndex(kComplete), true);
    setShown(kAdPanel, true);
    setShown(kSatisfaction, false);
    setShown(kCancel, true);
    setShown(kComplete, true);
    auto& ad = shopApi().ZQAd;
    // Fills one reward place: the count comes from the ad manager by reward kind, the picture is a
    // frame of the icon already in the layout. Kind and frame do not run in step: kinds 1, 2 and 3
    // use frames 0, 2 and 1.
    const auto reward = [&](int icon, int count, int kind, unsigned frame) {
        if (CZQLabelTTFWnd* l = label(count))
            l->setInt(ad.fnUnityAdsCafeOrderRewardCount(kind));
        if (CZQBaseSpriteWnd* i = WndAtIndex(icon))
            i->ChangeFrame(frame);
    };
    setShown(kAdMarkA, true);
    // With a video only the first kind is offered; without one, all three.
    const bool video = ad.fnADCheck(false);
    for (int i : {kAdMarkB, kAdMarkC, kAdMarkD, kAdMarkE})
        setShown(i, !video);
    reward(kAdIconA, kAdCountA, 1, 0);
    if (!video) {
        reward(kAdIconB, kAdCountB, 2, 2);
        reward(kAdIconC, kAdCountC, 3, 1);
    }
    Select_Action();
    Event_Icon_Controll();
}

void CSNGOrderBoardWnd::Action_ScaleBtn(engine::Node* sprite, bool on)
{
    if (!sprite)
        return;
    // Stopping the old pulse can leave the button part-way enlarged, so the scale is reset before
    // anything else. This also keeps repeated calls from stacking pulses, and it is all that
    // switching off needs. One full cycle takes 0.2 + 0.2 + 0.4 = 0.8 seconds.
    sprite->stopAllActions();
    sprite->setScale(1.0f);
    if (!on)
        return;
    using namespace engine;
    sprite->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseStep, kPulseScale),
                                                             ScaleTo::create(kPulseStep, 1.0f),
                                                             DelayTime::create(kPulseWait))));
}

void CSNGOrderBoardWnd::Select_Action()
{
    static constexpr int kStride = 3;
    for (int r = 0; r < 5; ++r) {
        CZQBaseSpriteWnd* icon = WndAtIndex(kIconA + kStride * r);
        if (!icon)
            continue;
        icon->stopAllActions();
        std::vector<engine::FiniteTimeAction*> steps;
        for (float scale : kPopScales)
            steps.push_back(engine::ScaleTo::create(kPopStep, scale));
        icon->runAction(engine::Sequence::createWithList(steps));
    }
}

// Brings the ad button and the gold amount in line with the selected order. It is called while an
// order is filled and again after an ad was watched, so it must give the same result however often
// it runs.
void CSNGOrderBoardWnd::fnBtnControll()
{
    setShown(kWatchAd, true);
    const ODER_INFO* order = m_selectPage ? &m_selectPage->getOrder() : nullptr;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // The ad is offered once per order, and only while the guest manager allows it. Without an
    // offer the button stays visible but grey, and its marker is hidden.
    const bool offer = order && !order->adWatched && guests && guests->fnADViewCheckAtCafeOrder();
    setShown(kWatchAdMarker, offer);
    if (CZQBaseSpriteWnd* watch = WndAtIndex(kWatchAd))
        watch->setGray(!offer, true);
    CZQLabelTTFWnd* gold = label(kGold);
    if (!order || !gold)
        return;
    // A watched ad doubles regular and special gold together: 120 + 30 shows 150 before the ad and
    // 300 after it. The back image's frame and the pink colour change on the same flag, and both
    // are set back for an order without it.
    gold->setInt((order->gold + order->specialGold) * (order->adWatched ? 2 : 1));
    if (CZQBaseSpriteWnd* back = WndAtIndex(kGoldBack))
        back->ChangeFrame(order->adWatched ? 1 : 0);
    if (order->adWatched)
        colour(gold, kBonusPink);
    else
        layoutColour(gold);
}

void CSNGOrderBoardWnd::fnADWatched(int guestIndex, int)
{
    // The ad's answer may arrive after the player has selected another order or closed the board.
    // It is then dropped here, so that the doubling is not drawn on a different guest's order.
    if (!m_selectPage || m_selectPage->getOrder().guestIndex != guestIndex)
        return;
    m_selectPage->getOrder().adWatched = 1;
    fnBtnControll();
    m_selectPage->setGold();
}

// Two stretches joined at 50 %: from 100 down to 50 until the deadline, then from 50 to 0 over the
// grace time. With orderTime 1000 and longest 400: at 1100 there are 300 seconds left and 87.5 %,
// at 1400 the grace time starts at 50 %, at 1700 it is 25 %, and from 2000 on it is 0 with both
// flags set.
CSNGOrderBoardWnd::Satisfaction CSNGOrderBoardWnd::satisfactionAt(int64_t orderTime, int64_t longest, int64_t now)
{
    Satisfaction s;
    const int64_t deadline = orderTime + longest;
    if (now < deadline) {
        s.remaining = deadline - now;
        // An order of goods made at once has no countdown to fall over: it stays full until the deadline.
        s.percent = longest > 0 ? std::min(100.0f, 50.0f + 50.0f * static_cast<float>(s.remaining) /
                                                           static_cast<float>(longest))
                                : 100.0f;
    } else if (now < deadline + kGraceSeconds) {
        // From here the countdown shows the rest of the grace time, so the displayed time jumps up
        // to 600 seconds when the deadline passes.
        s.remaining = deadline + kGraceSeconds - now;
        s.firstPassed = true;
        s.percent = std::min(100.0f, 50.0f * static_cast<float>(s.remaining) / static_cast<float>(kGraceSeconds));
    } else {
        s.firstPassed = s.secondPassed = true;
    }
    return s;
}

void CSNGOrderBoardWnd::fnSatisfactionTick(float)
{
    // The tick takes itself off once the board is hidden or nothing is selected, so code that
    // clears m_selectPage need not know about it.
    if (!isVisible() || !m_selectPage) {
        unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::fnSatisfactionTick));
        return;
    }
    const ODER_INFO& order = m_selectPage->getOrder();
    // The pet marks need level 14 or more and an order that names a pet. The second mark stays
    // grey until petOrderPass is set.
    const bool petPart = playerLevel() > kPetPartLevel && order.petIndex > 0;
    setShown(kPetMarkA, petPart);
    setShown(kPetMarkB, petPart);
    if (CZQBaseSpriteWnd* mark = WndAtIndex(kPetMarkB))
        mark->setGray(petPart && order.petOrderPass == 0, true);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kSatisfactionGauge));
    CZQLabelTTFWnd* time = label(kSatisfactionTime);
    if (time)
        time->setVisible(true);
    if (gauge && guests) {
        const Satisfaction s = satisfactionAt(order.time, guests->fnFindOrderProductLongtime(order.guestIndex),
                                              server_time::serverNow());
        gauge->setPercent(s.percent);
        if (CZQBaseSpriteWnd* stage = WndAtIndex(kStageB))
            stage->setGray(s.firstPassed, true);
        if (CZQBaseSpriteWnd* stage = WndAtIndex(kStageA))
            stage->setGray(s.secondPassed, true);
        if (time) {
            // The time is split into units and the text shows the two largest: 93784 seconds are 1
            // day, 2 hours, 3 minutes and 4 seconds, shown as 1 and 2 in the days text. The label
            // is made visible before this block and hidden again when nothing is left.
            const int64_t r = s.remaining;
            const int d = static_cast<int>(r / 86400), h = static_cast<int>(r % 86400 / 3600),
                      m = static_cast<int>(r % 3600 / 60), sec = static_cast<int>(r % 60);
            if (r <= 0)
                time->setVisible(false);
            else if (d > 0)
                time->setString(twoNumbers(kTextSatDays, d, h).c_str());
            else if (h > 0)
                time->setString(twoNumbers(kTextSatHours, h, m).c_str());
            else if (m > 0)
                time->setString(twoNumbers(kTextSatMinutes, m, sec).c_str());
            else
                time->setString(oneNumber(kTextSatSeconds, sec).c_str());
        }
    }
}

// --- the event countdown and the badges -------------------------------------------------------

std::string CSNGOrderBoardWnd::eventTimeText(int64_t r)
{
    const int days = static_cast<int>(r / 86400), hours = static_cast<int>(r % 86400 / 3600),
              minutes = static_cast<int>(r % 3600 / 60), seconds = static_cast<int>(r % 60);
    // Persian reads the two numbers of a countdown the other way round.
    const bool swapped = readSetting(settings_keys::kInGameLanguage) == "Language_fa";
    // Only the order of the arguments changes, not the text id: 3725 seconds give hours 1 and
    // minutes 2, passed as 2, 1 for Persian. The last text has a single number and needs no swap.
    const auto two = [swapped](int id, int a, int b) { return swapped ? twoNumbers(id, b, a) : twoNumbers(id, a, b); };
    if (days > 0)
        return two(kTextDays, days, hours);
    if (hours > 0)
        return two(kTextHours, hours, minutes);
    if (minutes > 0)
        return two(kTextMinutes, minutes, seconds);
    return oneNumber(kTextSeconds, seconds);
}

void CSNGOrderBoardWnd::tick_for_EventTime(float)
{
    const auto first = eventsApi().CSNGEventMgr.getCafeEvent(0);
    // A record that has gone or changed its type counts as no time left, so the countdown also
    // ends when the event is replaced before its end time.
    const int64_t r = first && first->type == 2 ? server_time::remaining(server_time::serverNow(), first->end) : 0;
    if (!isVisible() || r <= 0) {
        setShown(kEventText, false);
        setShown(kEventTime, false);
        unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::tick_for_EventTime));
        return;
    }
    if (CZQLabelTTFWnd* time = label(kEventTime))
        time->setString(eventTimeText(r).c_str());
}

namespace {

// A badge sprite and its text on `holder`, made on first use; false when the sprite does not load.
bool badge(engine::Node*& sprite, engine::LabelTTF*& text, CZQBaseSpriteWnd* holder, engine::Point spriteAt,
           engine::Point textAt, int size, const std::string& shown)
{
    if (!holder)
        return false;
    // The sprite and text are made once and become children of the holder; the caller's pointers
    // only refer to them. Later calls move them, change the text and show them again, so one pair
    // of pointers must always be used with the same holder.
    if (!sprite) {
        CZQBaseSprite* mark = CZQBaseSprite::create("event_marka.spr");
        if (!mark)
            return false;
        mark->setRotation(-20);
        holder->addChild(mark, 10, 0);
        sprite = mark;
    }
    sprite->setPosition(spriteAt);
    sprite->setVisible(true);
    // Chinese keeps the digits as given and passes no font file; the other languages have the text
    // run through fnPersianNumberChange and use the bundled font. The font is chosen when the
    // label is made, and later calls replace the text alone.
    const bool plain = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
    const std::string written = plain ? shown : appApi().CZQGameLayer.fnPersianNumberChange(shown);
    if (!text) {
        // The text box takes the sprite's size with centred text, and its z order of 11 puts it
        // above the sprite at 10.
        text = engine::LabelTTF::create(written, plain ? std::string() : std::string("Data/Font/NotoSans-Bold.ttf"),
                                        static_cast<float>(size), sprite->getContentSize(),
                                        engine::TextHAlignment::Center);
        holder->addChild(text, 11, 0);
    }
    text->setString(written);
    text->setPosition(textAt);
    text->setVisible(true);
    return true;
}

void hideBadge(engine::Node* sprite, engine::LabelTTF* text)
{
    if (sprite)
        sprite->setVisible(false);
    if (text)
        text->setVisible(false);
}

// Gives 0 when the buff data or the player record is not there, which the callers treat like
// having no buff.
int landmarkBuff(int component)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const UserData* record = cafereq::playerRecord();
    return buffs && record ? buffs->fnCheckBuffAndRetunValue(record->getLMI(), component) : 0;
}

// Record 0 is tried before record 1, so if both have the wanted type the first one's value counts
// and the two are not added.
std::optional<float> eventOfType(int type)
{
    for (int which = 0; which < 2; ++which)
        if (const auto record = eventsApi().CSNGEventMgr.getCafeEvent(which); record && record->type == type)
            return record->value;
    return std::nullopt;
}

} // namespace

// Works out the two bonuses and shows each as a badge on its label. For gold the event value is a
// fraction and the buff a percentage: 0.25 and a buff of 10 give "+35%". For cards the event value
// is a multiplier and the buff is added in hundredths: 1.5 and a buff of 20 give 1.7.
void CSNGOrderBoardWnd::Event_Icon_Controll()
{
    int p = 0;
    if (const auto gold = eventOfType(2))
        p = static_cast<int>(*gold * 100);
    if (const int buff = landmarkBuff(12); buff > 0)
        p += buff;
    CZQLabelTTFWnd* gold = label(kGold);
    const engine::Size g = gold ? gold->getContentSize() : engine::Size();
    if (p > 0) {
        // Sixteen bytes hold the sign, any int, the percent mark and the end of the string.
        char shown[16];
        std::snprintf(shown, sizeof shown, "+%d%%", p);
        badge(m_goldBadge, m_goldBadgeText, gold, {g.width * 0.7f, g.height * 0.7f}, {g.width * 0.6f, g.height * 0.7f},
              11, shown);
    } else {
        hideBadge(m_goldBadge, m_goldBadgeText);
    }
    float c = eventOfType(11).value_or(1.0f);
    // An event value of 0 means no multiplier. Left as it is, a buff of 20 would give 0.2 and the
    // badge would never appear.
    if (c == 0)
        c = 1.0f;
    if (const int buff = landmarkBuff(13); buff > 0)
        c += static_cast<float>(buff) / 100.0f;
    CZQLabelTTFWnd* count = label(kCardCount);
    if (c > 1 && count) {
        const std::string shown = multiplierText(c);
        const engine::Size s = count->getContentSize();
        badge(m_cardBadge, m_cardBadgeText, count, {s.width * 0.8f, s.height * 0.7f}, {s.width * 0.7f, s.height * 0.7f},
              12, shown);
    } else {
        hideBadge(m_cardBadge, m_cardBadgeText);
    }
}

// --- cool-down ------------------------------------------------------------------------------

void CSNGOrderBoardWnd::setSelect_CancelOrder(ODER_INFO& order)
{
    setShown(kSatisfaction, false);
    setShown(kAdPanel, false);
    unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::fnSatisfactionTick));
    setShown(kCoolPanel, true);
    setShown(kCoolFinish, order.guestIndex != ODER_INFO::kAdGuest);
    setShown(kWatchAd, false);
    setShown(kPanelGroup, true);
    for (int i : {kCancel, kComplete, kName, kGroupB, kGroupC, kVipMark, kGuestA, kGuestB, kWatchAdMarker})
        setShown(i, false);
    setShown(kNothingSelected, true);
    // The schedule comes before the direct call, so that tick can take it off at once when the
    // wait is already over. The direct call fills in the time and price without waiting for the
    // first 0.8 seconds.
    schedule(engine::schedule_selector(&CSNGOrderBoardWnd::tick), kCoolTick);
    tick(0);
}

std::string CSNGOrderBoardWnd::remainingText(int64_t r) const
{
    const int minutes = static_cast<int>(r % 3600 / 60), seconds = static_cast<int>(r % 3600 % 60);
    return minutes > 0 ? twoNumbers(kTextMinutes, minutes, seconds) : oneNumber(kTextSeconds, seconds);
}

void CSNGOrderBoardWnd::tick(float)
{
    const auto stop = [this] { unschedule(engine::schedule_selector(&CSNGOrderBoardWnd::tick)); };
    VAZReceiptWnd* bill = VAZReceiptWnd::shared();
    // A receipt window that appears during the countdown closes the board, in line with
    // setShow_OrderBoard, which does not open it over one.
    if (bill && bill->isVisible()) {
        closeBoard();
        return;
    }
    if (!isVisible() || !m_selectPage) {
        stop();
        return;
    }
    ODER_INFO& order = m_selectPage->getOrder();
    const uint32_t now = server_time::serverNow();
    int64_t r = 0;
    // The two waits run on different clocks: a timed entry counts down to order.time, an ad wait
    // is 50 seconds less the time since the last ad order. Any other order has no cool-down, so
    // the tick ends.
    if (order.guestIndex == ODER_INFO::kTimedEntry)
        r = server_time::remaining(now, static_cast<uint32_t>(order.time));
    else if (order.guestIndex == ODER_INFO::kAdGuest)
        r = kAdWaitSeconds - server_time::elapsed(now, shopApi().ZQAd.getLastOrderAdTime());
    else {
        stop();
        return;
    }
    if (r > 0) {
        if (CZQLabelTTFWnd* time = label(kCoolTime))
            time->setString(remainingText(r).c_str());
        if (order.guestIndex == ODER_INFO::kTimedEntry) {
            CZQObjectTables* tables = CZQObjectTables::getObjTables();
            // The price is kept as a number: the label is only its picture.
            m_coolPrice = tables ? tables->getNeedRibbonAtOrderTime(static_cast<int>(r)) : 0;
            if (CZQLabelTTFWnd* price = label(kCoolPrice))
                price->setInt(m_coolPrice);
        }
        return;
    }
    // The wait is over. Clearing guestIndex stops this page's order from counting as a cool-down,
    // and a price of 0 makes onFinishCoolDown refuse. The grid is then rebuilt from the guest
    // manager's slots, which hides the finished entry.
    order.guestIndex = 0;
    m_coolPrice = 0;
    RBoardVisible_Allcontrol_false();
    settingMenuPage(false);
    worldApi().CSNGBaseMapMgr.setMenu();
    stop();
}

void CSNGOrderBoardWnd::onFinishCoolDown()
{
    // The price comes from the last tick, so the player is charged what the panel shows, give or
    // take one tick. It is 0 before the first tick and after the wait has ended, and then nothing
    // can be bought.
    if (m_coolPrice <= 0 || !m_selectPage)
        return;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (!c || !c->fnCheckCashGold(kRibbonCurrency, m_coolPrice))
        return;
    // The purchase goes through the charge window, and the order is removed only in the callback.
    // Until then the selection and its countdown go on as before.
    shopApi().VAZCharge.fnChargeShow(true, kChargeRibbonKind, m_coolPrice, this,
                                     engine::callfuncND_selector(&CSNGOrderBoardWnd::CBCompletedTime), nullptr);
}

void CSNGOrderBoardWnd::CBCompletedTime(engine::Node*, void*)
{
    // The selection may have been cleared while the charge window was open. Without it there is no
    // slot number to send, so the callback ends here.
    if (!m_selectPage)
        return;
    // Makes the next setShow_OrderBoard(true) clear the detail panel, which still shows the
    // cool-down that has just been bought off.
    m_reLoad = true;
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->delete_cafe_order_with_ribbon(m_selectPage->getSlotIndex());
    m_selectPage->setVisible(false);
}
