/*
 * Fills and runs the window for one guest's order. ShowCustomerOrder passes a chain of guards,
 * copies the order into m_order and calls the fill methods in a fixed order: goods or ad order,
 * special good, rewards, portrait, badges, pet part, and last the level locks, which override what
 * was shown before. The fill methods share m_allHeld and m_spiceable, which decide the spice
 * button. A sealed order also has a tape: tick wiggles it until tearTape marks it torn, then plays
 * the tear and hands over to EndEffect.
 */
#include "trade/CSNGCustomerOrderWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "net/SettingsKeys.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "trade/CSNGPetSpecialItemWnd.h"
#include "trade/OrderWindowParts.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;

// Goods of these subtypes cannot be spiced.
constexpr int kUnspiceable[] = {5, 6, 16, 22};
// Tutorial quests that let the window open at all.
constexpr int kOpenTutorials[] = {33, 34, 50, 54};
// Tutorial quests during which only the delete button is grey.
constexpr int kDeleteGreyTutorials[] = {14, 15, 19, 34, 35, 36, 37, 38, 39, 54, 59};
// The normal and special experience are shown below this only.
constexpr int kShownExpLimit = 100000;
// Medals of an order before the event multiplier.
constexpr int kOrderMedals = 5;
// The special order opens from this level; the pet part from the one after 13.
constexpr int kSpecialLevel = 7;
constexpr int kPanelBLevel = 11;
constexpr int kPetPartLevel = 14;
// A guest index above this is a VIP.
constexpr int kLastOrdinaryGuest = 16;
// Event types of the cafe events read here.
constexpr int kEventGold = 2;
constexpr int kEventMedals = 10;
constexpr int kEventCards = 11;
// Landmark buff components: the gold bonus percent and the VIP card bonus in hundredths.
constexpr int kBuffGold = 12;
constexpr int kBuffCards = 13;
// The spice button needs this record, from its level on.
constexpr int kSpiceType = 42, kSpiceSubtype = 2, kSpiceFrame = 0;
// Moved left of the layout once a good is shown.
constexpr float kDeleteShift = 53, kCompleteShift = 98;
// Child tags: a tutorial pointer, the swipe hint.
constexpr int kPointerTag = 1;
constexpr int kHintTag = 3;
constexpr uint8_t kRed[] = {255, 0, 0};
constexpr uint8_t kBonusPink[] = {255, 0, 125};
constexpr uint8_t kNoticeCyan[] = {0, 255, 255};
constexpr int kNoticeSize = 20;

// Takes the lists written in braces at the call; the template below takes the named arrays.
bool listed(int value, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), value) != list.end(); }
template <std::size_t N>
bool listed(int value, const int (&list)[N])
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Without a player record the level is 0, which is below each unlock level used here.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

// The callers take a value above 0 as a tutorial in progress.
int tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// An id of 0 or less is an empty slot and gives null, just like an id without a record. Callers
// that must tell the two apart look at the id as well.
ObjData* goodsRecord(int id)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return id > 0 && table ? table->FindObjData(CSNGCustomerOrderWnd::kGoodsType, id) : nullptr;
}

int heldOf(const ObjData* item)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && item ? storage->getStorage_Obj_Count(item) : 0;
}

// The value of a current cafe event of `type`: the first event's when it is of that type, else the
// second's; none when neither is.
std::optional<float> eventValue(int type, bool secondOnly)
{
    auto& events = eventsApi().CSNGEventMgr;
    // With secondOnly the loop starts at 1 and the first event is never looked at, even when it is
    // of the right type.
    for (int which = secondOnly ? 1 : 0; which < 2; ++which)
        if (const auto record = events.getCafeEvent(which); record && record->type == type)
            return record->value;
    return std::nullopt;
}

// A missing table or player gives 0, and callers apply a buff only when it is above 0.
int landmarkBuff(int component)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const UserData* record = cafereq::playerRecord();
    return buffs && record ? buffs->fnCheckBuffAndRetunValue(record->getLMI(), component) : 0;
}

} // namespace

CSNGCustomerOrderWnd::CSNGCustomerOrderWnd() = default;
CSNGCustomerOrderWnd::~CSNGCustomerOrderWnd() = default;

CSNGCustomerOrderWnd* CSNGCustomerOrderWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCustomerOrderWnd>(WndSlot::CustomerOrderWnd) : nullptr;
}

// Rows 0 to 3 are the four goods; the row after them stands for the special good.
int CSNGCustomerOrderWnd::itemId(const ODER_INFO& order, int row)
{
    return row < ODER_INFO::kItems ? order.items[row] : order.specialItem;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGCustomerOrderWnd::getReadChildWnd(int kind, int index)
{
    // Scroll items are settled first: only the pet row is built, and other ones give null.
    if (kind == WND_KIND_SCROLLITEM)
        return index == kPetRow ? new CSNGPetSpecialItemWnd() : nullptr;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS,
                                               WND_KIND_SCROLL_OPT});
    if (!w)
        return nullptr;
    // Null when the control is not a label. The assignments below then keep the pointer they had,
    // so a control of the wrong kind cannot wipe a good one.
    auto* label = dynamic_cast<CZQLabelTTFWnd*>(w);
    // One column for each row of m_items. The fifth belongs to the special good, which fillSpecial
    // reaches as m_items[ODER_INFO::kItems].
    static constexpr int kIcons[kItems] = {kIconA, kIconB, kIconC, kIconD, kIconE};
    static constexpr int kChecks[kItems] = {kCheckA, kCheckB, kCheckC, kCheckD, kCheckE};
    static constexpr int kHelds[kItems] = {kHeldA, kHeldB, kHeldC, kHeldD, kHeldE};
    static constexpr int kNeeds[kItems] = {kNeedA, kNeedB, kNeedC, kNeedD, kNeedE};
    for (int r = 0; r < kItems; ++r) {
        if (index == kIcons[r] && kind == WND_KIND_IMAGE)
            m_items[r].icon = w;
        if (index == kChecks[r] && kind == WND_KIND_IMAGE)
            m_items[r].check = w;
        if (index == kHelds[r] && label)
            m_items[r].held = label;
        if (index == kNeeds[r] && label)
            m_items[r].need = label;
    }
    switch (index) {
    case kTitle: m_titleLB = label ? label : m_titleLB; break;
    case kCompleteCaption: m_closeLB = label ? label : m_closeLB; break;
    case kDeleteCaption: m_cancelLB = label ? label : m_cancelLB; break;
    case kPortrait: m_npcImg = kind == WND_KIND_IMAGE ? w : m_npcImg; break;
    case kTape: m_tapeImg = kind == WND_KIND_IMAGE ? w : m_tapeImg; break;
    case kExp: m_rewardExpLB = label ? label : m_rewardExpLB; break;
    case kGold: m_rewardGoldLB = label ? label : m_rewardGoldLB; break;
    case kSpecialExp: m_rewardSpecialExpLB = label ? label : m_rewardSpecialExpLB; break;
    case kSpecialGold: m_rewardSpecialGoldLB = label ? label : m_rewardSpecialGoldLB; break;
    case kNoSpecial: m_notSpecialLB = label ? label : m_notSpecialLB; break;
    case kPetList:
        if (auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w))
            m_petScroll = list;
        break;
    default: break;
    }
    return w;
}

bool CSNGCustomerOrderWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // Both effects are children of this control, so they are hidden and shown with it and belong
    // to it; the members are only borrowed pointers. Their middle lies 10 above the control's own:
    // in one of 100 by 80 that is (50, 50).
    if (CZQBaseSpriteWnd* holder = WndAtIndex(kSpecial2)) {
        const engine::Size size = holder->getContentSize();
        const engine::Point middle(size.width * 0.5f, size.height * 0.5f + 10);
        if (CZQBaseSprite* light = CZQBaseSprite::create("light_circle_orange_a.spr")) {
            light->setAnchorPoint({0.5f, 0.5f});
            light->setScale(1.8f);
            light->setPosition(middle);
            holder->addChild(light, 1, 0);
            m_lightCircle = light;
        }
        if (CZQBaseSprite* favour = CZQBaseSprite::create("favor_eff.spr")) {
            favour->setAnchorPoint({0.5f, 0.5f});
            favour->setAniScale(0.8f);
            favour->setPosition(middle);
            // Order 100 against 1 for the light puts this effect in front of it.
            holder->addChild(favour, 100, 0);
            m_favorEffect = favour;
        }
    }
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGCustomerOrderWnd::placeButtons(float completeShift, float deleteShift)
{
    for (auto [index, shift] : {std::pair{int{kDelete}, deleteShift}, std::pair{int{kComplete}, completeShift}}) {
        CZQBaseSpriteWnd* button = WndAtIndex(index);
        const stWndInfo* info = button ? button->getWindInfo() : nullptr;
        if (!info)
            continue;
        // A pressed button scales about its middle: its anchor is then (0.5, 0.5) and its place
        // is the middle of the laid-out rectangle.
        engine::Point at(info->PosX - shift, info->PosY);
        const engine::Point anchor = button->getAnchorPoint();
        if (anchor.x == 0.5f && anchor.y == 0.5f) {
            // A button 120 wide at scale 1 moves its point 60 to the right, and half its height
            // down from the layout's edge, so it covers the same rectangle as with its usual
            // anchor.
            const engine::Size size = button->getContentSize();
            at.x += size.width * button->getScaleX() * 0.5f;
            at.y -= size.height * button->getScaleY() * 0.5f;
        }
        button->setPosition(at);
        // Touches find a control by its kept rectangle, which does not follow the node by itself.
        button->ReRectAllChildWnd();
    }
}

// Goes through ShowCustomerOrder and not setVisible alone, so that the timer is stopped and the
// two buttons return to their laid-out places.
void CSNGCustomerOrderWnd::closeWindow() { ShowCustomerOrder(false, m_order.guestIndex, false, false); }

void CSNGCustomerOrderWnd::ShowCustomerOrder(bool show, int guestIndex, bool sealed, bool openPetList)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (appApi().CZQGameLayer.getisFriendMap() || guestIndex == 0)
        return;
    // This gate is for openings only; a hide passes it during any tutorial.
    const int quest = tutorialQuest();
    if (show && quest > 0 && !listed(quest, kOpenTutorials)) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->setActionLabel_Fade(kNoticeSize, langText(kTextTutorialFirst).c_str(),
                                   engine::Color3B{kNoticeCyan[0], kNoticeCyan[1], kNoticeCyan[2]});
        return;
    }
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // Read into a local first. m_order is replaced only after the guards have passed, so a refused
    // opening leaves the previous order as it was.
    ODER_INFO order;
    if (!guests || !guests->findOrderInfo_AtIndex(guestIndex, order))
        return;
    // The main tutorial chain lets guests 3, 4 and 20 open only at some of its steps.
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (quests.getCurrentQuest(0) && quests.getCurrentQuestType(0) == 0) {
        const int q = quest;
        // Other guests are not held back. As an example, of the quests in kOpenTutorials guest 3
        // opens at 50 (listed) and at 54 (the lower bound), but not at 33 or 34.
        bool opens = true;
        if (guestIndex == 3)
            opens = listed(q, {0, 10, 17, 18, 19, 21, 22, 23, 25, 27, 28, 29, 30, 31, 35, 36, 37, 38, 39, 41, 42, 43,
                               44, 48, 49, 50}) ||
                    q >= 54;
        else if (guestIndex == 4)
            opens = listed(q, {0, 10, 17, 18, 21, 22, 23, 25, 27, 38, 39, 41, 42, 49, 55, 59}) || q >= 61;
        else if (guestIndex == 20)
            opens = listed(q, {0, 10, 12, 14, 15, 17, 18, 21, 22, 23, 25, 27, 38, 39, 41, 42, 49}) || q >= 61;
        if (!opens)
            return;
    }
    // The first item tells the kind of order: below 0 nothing opens, 0 is an ad order and above 0
    // an order of goods.
    if (order.items[0] < 0)
        return;
    setVisible(show);
    m_tapeTimer = 0;
    // Back to the layout's places; fillGoods shifts the buttons again once a first good is shown.
    placeButtons(0, 0);
    setShown(kWatchAdMarker, false);
    setShown(kWatchAd, true);
    if (!show) {
        unschedule(engine::schedule_selector(&CSNGCustomerOrderWnd::tick));
        m_ticking = false;
        return;
    }
    schedule(engine::schedule_selector(&CSNGCustomerOrderWnd::tick), kTickSeconds);
    m_ticking = true;
    setShown(kPetOffMark, true);
    // Start values for the fill methods, which only ever turn m_allHeld to false and add to
    // m_spiceable. Without this reset the last guest's result would carry over to the spice
    // button.
    m_allHeld = true;
    m_spiceable = 0;
    // The fill methods show just the controls they have a good for, and turn a short count red.
    // Rows are therefore hidden and their colour put back first.
    for (CUSTOM_ORDERINFO& row : m_items) {
        showWnd(row.icon, false);
        showWnd(row.check, false);
        showWnd(row.held, false);
        showWnd(row.need, false);
        layoutColour(row.held);
    }
    if (m_tapeImg) {
        m_tapeImg->setVisible(sealed);
        // Without a tape there is nothing to tear, so a tutorial pointer that hangs on it moves on
        // right away; with a tape this waits for EndEffect.
        if (!sealed)
            if (engine::Node* pointer = m_tapeImg->getChildByTag(kPointerTag))
                quests.setNextScenario(pointer);
    }
    if (m_npcImg)
        m_npcImg->setIsEnable(false);
    // Hidden in advance: fillSpecial shows them again only when the order has a special good with
    // a record.
    for (int i : {kSpecial1, kSpecial2, kSpecial3, kSpecial4, kSpecial5, kSpecial6, kSpecial7, kSpecial8, kCard,
                  kCardCount})
        setShown(i, false);
    // Set before the fill methods run, since they read m_order and not the local copy.
    m_order = order;
    m_petOrderPass = order.petOrderPass != 0;

    // 0 for an ordinary guest. The methods below choose names, pictures and texts by this number.
    const int vip = guests->getGuestFrame_AtIndex(guestIndex);
    if (order.items[0] > 0)
        fillGoods();
    else
        fillAdOrder();
    fillSpecial(vip);
    fillRewards(vip);
    fillPortrait(vip);
    tapeHint();
    Event_Icon_Controll();
    CZQPetMgr* pets = CZQPetMgr::shown();
    fnPetOrderRendering(pets && order.petIndex > 0 ? pets->fnFindPetForDBIndex(static_cast<unsigned>(order.petIndex), true)
                                                   : nullptr);
    // Comes after the goods and the special good, because it reads the m_allHeld and m_spiceable
    // they leave behind.
    showSpiceButton();
    setShown(kInfoBubble, false);

    CZQBaseSpriteWnd* remove = WndAtIndex(kDelete);
    CZQBaseSpriteWnd* complete = WndAtIndex(kComplete);
    const bool deleteGrey = quest > 0;
    // Of the tutorials that can open the window, 34 and 54 are on the list and leave the complete
    // button live; at 33 and 50 both buttons are grey.
    const bool completeGrey = quest > 0 && !listed(quest, kDeleteGreyTutorials);
    if (remove)
        remove->setGray(deleteGrey, true);
    if (complete)
        complete->setGray(completeGrey, true);

    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // Runs after the fill methods because it overrides their panels and texts, and before the pet
    // list below because its cases hide m_petScroll.
    setLevel_UnLock_controll();

    // Null when the guest has an order but is not seated. A pet list asked for then ends in a
    // message.
    CZQGuest* seated = guests->SerchGuest_atGuestIndex(guestIndex);
    if (openPetList) {
        if (seated) {
            setShown(kSpecialBtn, false);
            setPetSpecial_ScrollItem();
        } else {
            CZQWndControler::messageBox(kTextNotSeatedTitle, kTextNotSeated);
        }
    }
    // A seated VIP whose order has no special good yet gets the pet list even when the caller did
    // not ask for it.
    if (seated && seated->getVipNumber() != 0 && order.specialItem < 1) {
        setShown(kSpecialBtn, false);
        setPetSpecial_ScrollItem();
    }
}

void CSNGCustomerOrderWnd::fillGoods()
{
    setShown(kAdPanel, false);
    for (int i : {kOrderPanel, kLevelPanelB, kLevelPanelA})
        setShown(i, true);
    static constexpr int kPanels[ODER_INFO::kItems] = {kPanelA, kPanelB, kPanelC, kPanelD};
    for (int r = 0; r < ODER_INFO::kItems; ++r) {
        // Id 0 is an unused slot: its panel is hidden and m_allHeld is not touched. An id that has
        // no record also hides the panel but makes the order impossible to complete.
        const int id = m_order.items[r];
        ObjData* item = goodsRecord(id);
        // A good without a record is not shown and cannot be held.
        if (id != 0 && !item)
            m_allHeld = false;
        setShown(kPanels[r], item != nullptr);
        if (!item)
            continue;
        CUSTOM_ORDERINFO& row = m_items[r];
        if (row.icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
            if (!file.empty())
                row.icon->setWndImage(file.c_str(), item->getSpriteframe(), true);
        }
        showWnd(row.icon, true);
        const int held = heldOf(item);
        if (row.need) {
            // One count applies to each of the four goods; the special good has its own.
            row.need->setInt(m_order.count);
            row.need->setVisible(true);
        }
        if (row.held) {
            row.held->setInt(held);
            row.held->setVisible(true);
        }
        // With 3 held and 5 needed the count turns red and one such row is enough to clear
        // m_allHeld; with 5 held the check mark is shown.
        if (held < m_order.count) {
            colour(row.held, kRed);
            m_allHeld = false;
        } else {
            showWnd(row.check, true);
        }
        // Counted whether or not enough is held, since showSpiceButton tests m_allHeld separately.
        if (!listed(item->getSubtype(), kUnspiceable))
            ++m_spiceable;
        // Done once, on the first good: the buttons make room and the watch-ad controls are set.
        // An ad order never gets here and keeps the buttons in their laid-out places.
        if (r == 0) {
            placeButtons(kCompleteShift, kDeleteShift);
            fnBtnControll();
        }
    }
}

void CSNGCustomerOrderWnd::fillSpecial(int vip)
{
    if (vip != 0)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(9, vip, 0, 0, 0, 0, 0, 0);
    CUSTOM_ORDERINFO& row = m_items[ODER_INFO::kItems];
    ObjData* item = goodsRecord(m_order.specialItem);
    if (m_order.specialItem > 0 && !item)
        m_allHeld = false;
    // No special good, or one without a record: the effect stops and a text takes the place of the
    // panel.
    if (!item) {
        setShown(kSpecial2, false);
        if (m_favorEffect)
            m_favorEffect->StopAnimation();
        if (m_notSpecialLB) {
            m_notSpecialLB->setVisible(true);
            m_notSpecialLB->setString(text(vip >= 1 && vip <= 8 ? kTextNoSpecialVip : kTextNoSpecial).c_str());
        }
        return;
    }
    if (row.icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
        if (!file.empty())
            row.icon->setWndImage(file.c_str(), item->getSpriteframe(), true);
    }
    showWnd(row.icon, true);
    int held = heldOf(item);
    // The four goods take their count first out of the same stock.
    if (std::find(std::begin(m_order.items), std::end(m_order.items), m_order.specialItem) != std::end(m_order.items))
        held = std::max(0, held - m_order.count);
    if (row.need) {
        row.need->setInt(m_order.specialCount);
        row.need->setVisible(true);
    }
    if (row.held) {
        row.held->setInt(held);
        row.held->setVisible(true);
    }
    if (held < m_order.specialCount) {
        colour(row.held, kRed);
        m_allHeld = false;
    } else {
        showWnd(row.check, true);
    }
    for (int i : {kSpecial1, kSpecial2, kSpecial3, kSpecial4, kSpecial5, kSpecial6, kSpecial7, kSpecial8})
        setShown(i, true);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    const int vipIndex = guests ? guests->getVipIndex_At_GuestIndex(m_order.guestIndex) : 0;
    if (CZQBaseSpriteWnd* card = WndAtIndex(kCard)) {
        const std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(5, vipIndex - 1, 0, 0);
        if (!file.empty())
            card->setWndImage(file.c_str(), 3, false);
        card->setVisible(true);
    }
    if (CZQLabelTTFWnd* count = label(kCardCount)) {
        // Only the whole part is shown: an event value of 1.5 gives 1 here, and 1 stands when
        // there is no such event. The multiplier itself appears on the badge from
        // Event_Icon_Controll.
        count->setInt(static_cast<int>(eventValue(kEventCards, true).value_or(1.0f)));
        count->setVisible(true);
    }
    if (m_favorEffect)
        m_favorEffect->StartAnimation();
    if (m_notSpecialLB)
        m_notSpecialLB->setVisible(false);
}

void CSNGCustomerOrderWnd::fillAdOrder()
{
    setShown(kAdPanel, true);
    // Includes the watch-ad button, which ShowCustomerOrder has just shown. Having no goods, an ad
    // order also leaves m_spiceable at 0, so a visible spice button stays grey.
    for (int i : {kOrderPanel, kLevelPanelB, kLevelPanelA, kWatchAd, kWatchAdMarker})
        setShown(i, false);
    auto& ad = shopApi().ZQAd;
    const bool video = ad.fnADCheck(false);
    // Fills one reward slot: the count comes from the reward kind, and the frame picks the
    // picture.
    const auto reward = [&](int icon, int count, int kind, int frame) {
        if (CZQLabelTTFWnd* l = label(count))
            l->setInt(ad.fnUnityAdsCafeOrderRewardCount(kind));
        if (CZQBaseSpriteWnd* i = WndAtIndex(icon))
            i->ChangeFrame(static_cast<unsigned>(frame));
    };
    if (!video) {
        for (int i : {kAdReward1, kAdReward2, kAdReward3, kAdThreeA, kAdThreeB})
            setShown(i, true);
        reward(kAdIcon1, kAdCount1, 1, 0);
        reward(kAdIcon2, kAdCount2, 2, 2);
        reward(kAdIcon3, kAdCount3, 3, 1);
    } else {
        // With a video the single reward uses the second slot; the first and third slots are
        // hidden.
        setShown(kAdReward1, false);
        setShown(kAdReward2, true);
        for (int i : {kAdReward3, kAdThreeA, kAdThreeB})
            setShown(i, false);
        reward(kAdIcon2, kAdCount2, 1, 0);
    }
}

void CSNGCustomerOrderWnd::fillRewards(int vip)
{
    // A watched ad doubles the gold and not the experience: 300 gold shows as 600 while 40
    // experience stays 40.
    const int m = m_order.adWatched ? 2 : 1;
    // Written always: a label kept from the last guest would show that guest's numbers.
    if (m_rewardExpLB)
        m_rewardExpLB->setInt(m_order.exp);
    if (m_rewardGoldLB)
        m_rewardGoldLB->setInt(m * m_order.gold);
    if (m_rewardSpecialExpLB)
        m_rewardSpecialExpLB->setInt(m_order.specialExp);
    if (m_rewardSpecialGoldLB)
        m_rewardSpecialGoldLB->setInt(m * m_order.specialGold);
    const float e = eventValue(kEventMedals, true).value_or(1.0f);
    // Fractions are dropped: an event value of 1.5 gives 7.5 and shows 7; without an event it is
    // 5. Only the second cafe event counts here.
    const int medals = static_cast<int>(e * kOrderMedals);
    if (CZQLabelTTFWnd* l = label(kMedals))
        l->setInt(medals);
    if (vip != 0)
        if (CZQLabelTTFWnd* l = label(kVipMedals))
            l->setInt(medals);
}

void CSNGCustomerOrderWnd::fillPortrait(int vip)
{
    if (m_cancelLB)
        m_cancelLB->setString(langText(kTextDelete).c_str());
    if (m_closeLB)
        m_closeLB->setString(langText(kTextComplete).c_str());
    setLabel(kWatchAdCaption, kTextWatchAd);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (m_titleLB)
        m_titleLB->setString(vip != 0 && guests ? guests->getNpcName_At_GuestIndex(vip).c_str() : langText(kTextGuest).c_str());
    char file[32];
    // VIP 3 gives "NPC003.spr"; an ordinary guest uses the second pattern with 0, which gives
    // "NPC050.spr". The buffer has room for the longest int.
    std::snprintf(file, sizeof file, vip != 0 ? "NPC00%d.spr" : "NPC05%d.spr", vip != 0 ? vip : 0);
    setShown(kVipPanelA, vip != 0);
    setShown(kVipPanelB, vip != 0);
    if (m_npcImg)
        m_npcImg->setWndImage(file, 0, false);
}

void CSNGCustomerOrderWnd::showSpiceButton()
{
    CZQBaseSpriteWnd* spice = WndAtIndex(kSpice);
    if (!spice)
        return;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* record = table ? table->FindObjData(kSpiceType, kSpiceSubtype, kSpiceFrame) : nullptr;
    // Below the record's level the button is hidden altogether. Without a record there is no level
    // to test and the button is shown.
    if (record && record->getReqLevel() > playerLevel()) {
        spice->setVisible(false);
        return;
    }
    spice->setVisible(true);
    // Grey, but visible, when something is short or when none of the goods can be spiced.
    spice->setGray(!m_allHeld || m_spiceable == 0, true);
}

// --- the watch-ad controls and badges ---------------------------------------------------------

void CSNGCustomerOrderWnd::fnBtnControll()
{
    setShown(kWatchAd, true);
    CZQBaseSpriteWnd* watch = WndAtIndex(kWatchAd);
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // The button starts out grey and is freed in one case only: no tutorial, no ad watched for
    // this order, and the guest manager allows a view.
    bool grey = true;
    bool marker = false;
    if (tutorialQuest() > 0) {
    } else if (m_order.adWatched) {
        // Doubled from the order's own gold and not from the label, so calling this again, or
        // after fillRewards, still gives twice and never four times the amount.
        if (m_rewardGoldLB)
            m_rewardGoldLB->setInt(2 * m_order.gold);
        if (m_rewardSpecialGoldLB && m_order.specialGold > 0)
            m_rewardSpecialGoldLB->setInt(2 * m_order.specialGold);
    } else if (guests && guests->fnADViewCheckAtCafeOrder()) {
        grey = false;
        marker = true;
    }
    setShown(kWatchAdMarker, marker);
    if (watch)
        watch->setGray(grey, true);
    // Each gold label goes with its backdrop. A watched ad sets frame 1 and pink; otherwise both
    // are put back, as the controls are shared by the guests shown one after another.
    for (auto [labelWnd, back] : {std::pair{m_rewardGoldLB, int{kGoldBack}}, std::pair{m_rewardSpecialGoldLB, int{kSpecial6}}}) {
        if (!labelWnd)
            continue;
        CZQBaseSpriteWnd* backdrop = WndAtIndex(back);
        if (backdrop)
            backdrop->ChangeFrame(m_order.adWatched ? 1 : 0);
        if (m_order.adWatched)
            colour(labelWnd, kBonusPink);
        else
            layoutColour(labelWnd);
    }
}

void CSNGCustomerOrderWnd::fnADWatched()
{
    ODER_INFO order;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // m_order is a copy made on opening, so the mark is read again from the guest manager. If it
    // is not set there, the controls are simply redrawn as they were.
    if (guests && guests->findOrderInfo_AtIndex(m_order.guestIndex, order) && order.adWatched)
        m_order.adWatched = 1;
    fnBtnControll();
}

// Draws a mark with a text on `holder`, making both at the first call and reusing them later. The
// two pointers are references to the caller's members, so what is made here is remembered there,
// while the nodes belong to the holder and are hidden with it. A null holder, or a mark that
// cannot be made, leaves everything as it is.
void CSNGCustomerOrderWnd::badge(engine::Node*& sprite, engine::LabelTTF*& label, CZQBaseSpriteWnd* holder,
                                 engine::Point spriteAt, engine::Point textAt, float rotation, bool flip, int size,
                                 const std::string& shown)
{
    if (!holder)
        return;
    if (!sprite) {
        CZQBaseSprite* mark = CZQBaseSprite::create("event_marka.spr");
        if (!mark)
            return;
        mark->setRotation(rotation);
        mark->setFlipX(flip);
        holder->addChild(mark, 10, 0);
        sprite = mark;
    }
    sprite->setPosition(spriteAt);
    sprite->setVisible(true);
    // For this language setting the text is used as it comes and without the named font; for
    // others the digits are changed first.
    const bool plain = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
    const std::string written = plain ? shown : appApi().CZQGameLayer.fnPersianNumberChange(shown);
    if (!label) {
        label = engine::LabelTTF::create(written, plain ? std::string() : std::string(kFont), static_cast<float>(size),
                                         sprite->getContentSize(), engine::TextHAlignment::Center);
        label->setAnchorPoint({0.5f, 0});
        // One step above the mark's 10, so that the text is not covered by it.
        holder->addChild(label, 11, 0);
    }
    label->setString(written);
    label->setPosition(textAt);
    label->setVisible(true);
}

void CSNGCustomerOrderWnd::Event_Icon_Controll()
{
    int p = 0;
    if (const auto gold = eventValue(kEventGold, false))
        p = *gold == 0 ? 0 : static_cast<int>(*gold * 100);
    if (const int buff = landmarkBuff(kBuffGold); buff > 0)
        p += buff;
    CZQLabelTTFWnd* golds[2] = {m_rewardGoldLB, m_rewardSpecialGoldLB};
    for (int k = 0; k < 2; ++k) {
        if (p >= 1) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "+%d%%", p);
            const engine::Size s = golds[k] ? golds[k]->getContentSize() : engine::Size();
            badge(m_goldBadge[k], m_goldBadgeText[k], golds[k], {s.width * 0.9f, s.height * 0.7f},
                  {s.width * 0.88f, s.height * 0.7f}, -20, false, 12, shown);
        } else {
            // Below 1 percent the badges are hidden and not removed, ready for a later call.
            if (m_goldBadge[k])
                m_goldBadge[k]->setVisible(false);
            if (m_goldBadgeText[k])
                m_goldBadgeText[k]->setVisible(false);
        }
    }
    // Unlike the count label, the badge takes either cafe event. No event, or a value of 0, counts
    // as a multiplier of 1.
    float c = eventValue(kEventCards, false).value_or(1.0f);
    if (c == 0)
        c = 1.0f;
    if (const int buff = landmarkBuff(kBuffCards); buff > 0)
        c += static_cast<float>(buff) / 100.0f;
    CZQLabelTTFWnd* count = label(kCardCount);
    if (c > 1 && count) {
        const std::string shown = multiplierText(c);
        const engine::Size s = count->getContentSize();
        badge(m_cardBadge, m_cardBadgeText, count, {-s.width * 0.3f, -s.height * 0.4f},
              {-s.width * 0.33f, -s.height * 0.2f - 3}, 0, true, 12, shown);
    } else {
        if (m_cardBadge)
            m_cardBadge->setVisible(false);
        if (m_cardBadgeText)
            m_cardBadgeText->setVisible(false);
    }
}

// --- level panels -----------------------------------------------------------------------------

void CSNGCustomerOrderWnd::setLevel_UnLock_controll()
{
    const int level = playerLevel();
    // Decided by the guest index here, not by the frame number the fill methods use: 16 is
    // ordinary, 17 is a VIP.
    const bool vip = m_order.guestIndex > kLastOrdinaryGuest;
    const bool goods = m_order.items[0] > 0;
    CZQBaseSpriteWnd* lock = WndAtIndex(kLock);
    CZQLabelTTFWnd* lockText = label(kLockText);
    CZQBaseSpriteWnd* special = WndAtIndex(kSpecialBtn);
    CZQBaseSpriteWnd* caption = WndAtIndex(kPetListCaption);
    // The four controls share one place and are switched together; if one is missing from the
    // layout, none of them is touched.
    const bool group = special && caption && m_petScroll && m_notSpecialLB;
    // Level 1 to 6 with goods: the special part is closed, and a VIP also gets the lock with the
    // needed level in red.
    if (level < kSpecialLevel && goods) {
        setShown(kVipPanel, false);
        if (vip) {
            showWnd(lock, true);
            if (lockText) {
                // The translated text serves as a format, so it is checked before the level is put
                // in. If it does not pass, the label is left empty.
                const auto shown = formatChecked(langText(kTextLockLevel), 64, "lock level", kSpecialLevel);
                lockText->setString(shown ? shown->c_str() : "");
                colour(lockText, kRed);
                lockText->setVisible(true);
            }
        }
        if (group) {
            special->setVisible(false);
            caption->setVisible(false);
            m_petScroll->setVisible(false);
            m_notSpecialLB->setVisible(false);
        }
        setShown(kLevelPanelA, false);
        setShown(kLevelPanelB, false);
    } else if (level >= kSpecialLevel && m_order.specialItem < 1 && vip) {
        setShown(kVipPanel, false);
        showWnd(lock, false);
        showWnd(lockText, false);
        if (group) {
            special->setVisible(true);
            setLabel(kSpecialBtnCaption, kTextSpecialOrder);
            caption->setVisible(false);
            m_petScroll->setVisible(false);
            m_notSpecialLB->setVisible(false);
        }
    } else if (level >= kSpecialLevel) {
        setShown(kVipPanel, vip);
        showWnd(lock, false);
        showWnd(lockText, false);
        if (group) {
            special->setVisible(false);
            caption->setVisible(false);
            m_petScroll->setVisible(false);
            m_notSpecialLB->setVisible(!vip);
            if (!vip)
                m_notSpecialLB->setString(langText(kTextNoSpecial).c_str());
        }
    }
    // An ad order has no level panels; fillAdOrder hid them and they must stay hidden.
    if (!goods)
        return;
    // Levels 7 to 10 see panel A alone, 11 to 13 both panels with the pet part marked as off, and
    // from 14 on both panels with the pet marks left as they were set before.
    if (level >= kSpecialLevel && level < kPanelBLevel) {
        setShown(kLevelPanelA, true);
        setShown(kLevelPanelB, false);
    }
    if (level >= kPanelBLevel)
        setShown(kLevelPanelA, true);
    if (level >= kPanelBLevel && level < kPetPartLevel) {
        setShown(kLevelPanelB, true);
        setShown(kPetOnMark, false);
        setShown(kPetOffMark, true);
    }
    if (level >= kPetPartLevel)
        setShown(kLevelPanelB, true);
}

// --- the tape -------------------------------------------------------------------------------

void CSNGCustomerOrderWnd::tapeHint()
{
    // The tag marks a hint that is already there, so opening a sealed order again does not stack a
    // second one. EndEffect finds the hint by the same tag.
    if (!m_tapeImg || !m_tapeImg->isVisible() || m_tapeImg->getChildByTag(kHintTag))
        return;
    CZQBaseSprite* hint = CZQBaseSprite::create("Indicator_b.spr");
    if (!hint)
        return;
    hint->setAnchorPoint({0, 0.5f});
    hint->setPosition({50, m_tapeImg->getContentSize().height * 0.5f});
    hint->StartAnimation();
    m_tapeImg->addChild(hint, 100, kHintTag);
}

void CSNGCustomerOrderWnd::tearTape()
{
    // Just sets a mark; the next tick plays the animation. That tick is still due, because the
    // timer keeps running while the tape is visible. A second tear before it comes is ignored.
    if (!m_tapeImg || !m_tapeImg->isVisible() || m_tapeTorn)
        return;
    m_tapeTorn = true;
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->setSpecialEff_Visible_AtIndex(m_order.guestIndex, false);
}

void CSNGCustomerOrderWnd::wiggleTape()
{
    CZQBaseSprite* tape = m_tapeImg ? m_tapeImg->getWndSprite() : nullptr;
    if (!tape)
        return;
    // One round lasts 0.6 seconds: frame 0 at the start, then 1, 2 and 1 from 0.3 on. Between 0.1
    // and 0.3 the value stays -1 and the tape keeps its frame, which makes the pause.
    int frame = -1;
    if (m_tapeTimer >= 0 && m_tapeTimer < 0.1f)
        frame = 0;
    else if (m_tapeTimer >= 0.3f && m_tapeTimer < 0.4f)
        frame = 1;
    else if (m_tapeTimer >= 0.4f && m_tapeTimer < 0.5f)
        frame = 2;
    else if (m_tapeTimer >= 0.5f && m_tapeTimer < 0.6f)
        frame = 1;
    // Skipped when the frame is already up, since several ticks can fall into one step.
    if (frame >= 0 && tape->getCurFrame() != frame)
        tape->ChangeFrame(static_cast<unsigned>(frame));
}

void CSNGCustomerOrderWnd::tick(float dt)
{
    // Keeps m_ticking in step with the timer; the two must change together.
    const auto stop = [this] {
        unschedule(engine::schedule_selector(&CSNGCustomerOrderWnd::tick));
        m_ticking = false;
    };
    // The order was completed: the window hides itself here without going through
    // ShowCustomerOrder.
    if (appApi().CZQGameLayer.getCompleteCafeOrder()) {
        setVisible(false);
        stop();
        return;
    }
    // Looked at before the wiggle, which would otherwise change the frame while the tear is being
    // played.
    if (m_tapeTorn) {
        CZQBaseSprite* tape = m_tapeImg ? m_tapeImg->getWndSprite() : nullptr;
        float seconds = 0;
        if (tape) {
            tape->ChangeFrame(0);
            tape->StartAnimation();
            // The length comes in milliseconds: 800 gives 0.8 seconds. Without a sprite it stays 0
            // and the end follows without a wait.
            seconds = static_cast<float>(tape->getAniTime()) * 0.001f;
        }
        // A timer of its own, so the stop below ends the ticks but not this call.
        scheduleOnce(engine::schedule_selector(&CSNGCustomerOrderWnd::onTearEnd), seconds);
        m_tapeTimer = 0;
        // Cleared so that the tape of a later order can be torn as well.
        m_tapeTorn = false;
        stop();
        return;
    }
    // With no tape on show there is nothing to move, so the timer ends with its first tick.
    if (!m_tapeImg || !m_tapeImg->isVisible()) {
        stop();
        return;
    }
    m_tapeTimer += dt;
    // A timer past 0.6 starts the wiggle again; exactly 0.6 waits for the next tick.
    if (m_tapeTimer > 0.6f)
        m_tapeTimer = 0;
    wiggleTape();
}

// Gives the scheduler the float parameter it needs; the work is in EndEffect.
void CSNGCustomerOrderWnd::onTearEnd(float) { EndEffect(); }

void CSNGCustomerOrderWnd::EndEffect()
{
    if (!m_tapeImg)
        return;
    // From here on tearTape and tapeHint do nothing until a sealed order shows the tape again.
    m_tapeImg->setVisible(false);
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        if (CZQGuest* guest = guests->SerchGuest_atGuestIndex(m_order.guestIndex))
            if (CZQBaseSprite* effect = guest->getSpecialOrderEff())
                effect->setVisible(false);
    if (engine::Node* hint = m_tapeImg->getChildByTag(kHintTag)) {
        hint->stopAllActions();
        // Removed and not just hidden: tapeHint looks for the tag and makes a new hint for the
        // next sealed order.
        hint->removeFromParentAndCleanup(true);
    }
    // The tutorial moves on only now, after the tear has been played to its end.
    if (engine::Node* pointer = m_tapeImg->getChildByTag(kPointerTag))
        questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);
}
