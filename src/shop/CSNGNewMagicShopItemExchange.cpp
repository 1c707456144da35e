/*
 * Fills one row of the mystery store's exchange list from the store's shared state and handles
 * taps on it. setItemWnd picks the entry for a row number and passes it through the object or
 * avatar, price and card steps, which read the entry, and the object's buff, from members that
 * step leaves behind. A tap on the buy buttons checks the card needs first, then either asks for
 * confirmation and hands the entry to the store window, or leads the player to where the lacking
 * cards can be got. The ad path runs on its own: gate, ad, request, answer, then new card counts
 * and a redraw of the rows.
 */
#include "shop/CSNGNewMagicShopItemExchange.h"

#include <algorithm>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "player/UserData.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr const char* kCategory = "mystery_store";
constexpr const char* kAdBuy = "buy_mystery_store_item_with_ad";
constexpr const char* kAdGate = "CSNGNewMagicShopWnd:5182";
constexpr const char* kAdTag = "CSNGNewMagicShopItemExchange::recive_buy_mystery_store_item_with_ad";
constexpr int kFirstNpc = 1;
constexpr int kLastNpc = 8;
// A zero-based kind index, as the card counts use; the needs in an entry number the same kinds
// from 1, so this one is 4 there.
constexpr int kCommonKind = 3;
// Entries of this type use their sprite file name as it is, show no score and no buff panel, and
// open no information popup.
constexpr int kGoodsType = 9;
constexpr int kPetMatchingType = 79;
// A buff total above this is at its limit: buying more of its source adds nothing.
constexpr int kBuffNearlyFull = 49;
// The premium shop's special tab, whose NPC card rows start after this many.
constexpr int kPremiumSpecialTab = 3;
constexpr int kPremiumNpcRowOffset = 4;
constexpr int kCashIconFrame = 0;
constexpr int kGoldIconFrame = 1;
constexpr int kDay = 86400, kHour = 3600, kMinute = 60;
// The time group hides from this many days on.
constexpr int kLongDays = 91;
// The NPC number is padded to three digits, so NPC 5 gives npc_card005.spr; the card kind picks
// the frame inside it.
constexpr const char* kCardFile = "npc_card%03d.spr";
constexpr const char* kQuestionMark = "mark_question_a.spr";
constexpr int kClosedFrame = 4;
constexpr float kCoverScale = 0.5f;
constexpr float kOpenScale = 0.75f;
constexpr engine::Color3B kShort{255, 0, 0};
// Progress hooks of an ad purchase.
constexpr int kType2AdCards = 14;
constexpr int kType2Ad = 18;

// Control index of one part of a need slot, five controls to a slot: slot 2, part 3 gives 60 + 10
// + 3 = 73, the need label of the third slot.
int slot(int k, int part) { return CSNGNewMagicShopItemExchange::kSlotFirst + k * 5 + part; }
bool realNpc(int npc) { return npc >= kFirstNpc && npc <= kLastNpc; }
// An NPC counts as closed when there is no NPC window to ask, so the row then shows covered cards
// and offers no ad.
bool npcOpen(int npc)
{
    const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
    return npcs && npcs->fnBillBoardMountCheck(npc) == 0;
}

// The entries of the store's shown page, in list order.
std::vector<MagicShopData*> pageEntries()
{
    // A row number is a position in this filtered list, not in the store's whole list: with
    // visible entries on tabs 1, 5, 1 and page 1 shown, row 1 is the third entry. The pointers
    // refer to the store's records and are not owned here.
    std::vector<MagicShopData*> out;
    const CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared();
    const int page = store ? store->getCurrentTap() : -1;
    for (MagicShopData* e : MagicStoreState::shared().visibleExchange())
        if (e->tab == page)
            out.push_back(e);
    return out;
}

const ObjData* objectOf(const MagicShopData& e)
{
    // Null when the object table is absent or has no such object, so callers must test the result
    // before using it.
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(e.type, e.subtype, e.frame) : nullptr;
}

// A missing record and a record of the NONE type mean the same thing here: no buff.
bool isBuff(const tagMAGICCAFEOBJBUFF* buff) { return buff && buff->nBuffType != MAGIC_CAFE_OBJ_BUFF_NONE; }

// A category sprite, or its icon form ("_icon" or `iconEnd` in place of ".spr") when it has none.
std::string iconFile(int type, int subtype, const char* iconEnd)
{
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    std::string file = info ? info->getFilename(type, subtype) : std::string();
    // A name that already holds "_icon" stays as it is, whatever iconEnd asks for. Otherwise the
    // part from the last ".spr" on is replaced, so "cake.spr" with "_sicon.spr" becomes
    // "cake_sicon.spr". An empty name stays empty, which callers take as a reason to hide the
    // picture.
    if (file.find("_icon") == std::string::npos)
        if (const std::size_t dot = file.rfind(".spr"); dot != std::string::npos)
            file = file.substr(0, dot) + iconEnd;
    return file;
}

std::string timeText(int64_t left)
{
    // Only the two largest units are shown. 93784 seconds split into 1 day, 2 hours, 3 minutes and
    // 4 seconds, and the day branch prints 1 and 2. Each remainder is taken from the full time, so
    // the four values do not depend on one another.
    const int d = static_cast<int>(left / kDay), h = static_cast<int>(left % kDay / kHour);
    const int m = static_cast<int>(left % kHour / kMinute), s = static_cast<int>(left % kMinute);
    // The Persian table reads each pair the other way round.
    const bool reversed = CZQLocalizaion::getShareLocalizaion()->getLanguageFileName() == "Language_fa";
    // Formats a two-value text; a pattern that cannot be formatted gives an empty string, so the
    // label is blank rather than wrong.
    auto pair = [&](int id, int a, int b) {
        const std::string pattern = text(id);
        return formatChecked(pattern, pattern.size() + 24, "exchange time", reversed ? b : a, reversed ? a : b)
            .value_or(std::string());
    };
    if (d > 0)
        return pair(CSNGNewMagicShopItemExchange::kTextDays, d, h);
    if (h > 0)
        return pair(CSNGNewMagicShopItemExchange::kTextHours, h, m);
    if (m > 0)
        return pair(CSNGNewMagicShopItemExchange::kTextMinutes, m, s);
    const std::string pattern = text(CSNGNewMagicShopItemExchange::kTextSeconds);
    return formatChecked(pattern, pattern.size() + 12, "exchange time", s).value_or(std::string());
}

} // namespace

CZQBaseSpriteWnd* CSNGNewMagicShopItemExchange::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The row's layout may use these four control kinds. The kind is also stored on the new
    // control, provided one was made.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGNewMagicShopItemExchange::setItemWnd(int row)
{
    // The slot positions are read once, before fnSettingCard has moved anything. Reading them
    // again on a reused row would take shifted positions as the starting point, and the slots
    // would drift further right with each fill.
    if (!m_placesKept) {
        for (int k = 0; k < kSlots; ++k)
            if (CZQBaseSpriteWnd* s = WndAtIndex(slot(k, 0)))
                m_slotPlaces[static_cast<std::size_t>(k)] = s->getPosition();
        m_placesKept = true;
    }
    const std::vector<MagicShopData*> entries = pageEntries();
    // Cleared before each fill because only the object path sets it again; otherwise an avatar
    // entry or an unknown object would keep the buff of the entry shown here before.
    m_buff = nullptr;
    // A row outside the page's list gets no entry. It is then hidden but still records its row
    // number, and EventPro ignores touches on it while the entry is null.
    m_entry = row >= 0 && static_cast<std::size_t>(row) < entries.size() ? entries[static_cast<std::size_t>(row)] : nullptr;
    if (!m_entry) {
        showWnd(WndAtIndex(kMaxCount), false);
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    // Only object entries fill these; a recycled row must not keep another entry's.
    for (int control : {kPetMatching, kBuffTarget, kBuffMark, kMatchingIcon, kMatchingText, kMatchingShade})
        showWnd(WndAtIndex(control), false);
    if (m_entry->gtype == MAGIC_GACHA_G_OBJECT)
        fnSettingObj();
    else if (m_entry->gtype == MAGIC_GACHA_G_AVATA)
        fnSettingAvata();
    // Price and cards come from the entry alone, so these two steps run for both kinds of goods,
    // and even when fnSettingObj finds no object and returns early.
    fnSettingGoldCash();
    fnSettingCard();
}

void CSNGNewMagicShopItemExchange::fnSettingObj()
{
    const MagicShopData& e = *m_entry;
    const ObjData* object = objectOf(e);
    if (!object) {
        showWnd(WndAtIndex(kMaxCount), false);
        return;
    }
    putText(WndAtIndex(kName), object->getName());
    // Signed: an entry whose end has passed has time below zero, not a wrapped large one.
    const int64_t left = e.endTime - static_cast<int64_t>(server_time::serverNow());
    putText(WndAtIndex(kTime), left > 0 ? timeText(left) : std::string());
    // The group is shown from 1 second up to just under 91 days, which is 7862400 seconds. The
    // time text is still filled in beyond that, inside the hidden group.
    showWnd(WndAtIndex(kTimeGroup), left > 0 && left < static_cast<int64_t>(kLongDays) * kDay);
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    const std::string file = e.type == kGoodsType ? (info ? info->getFilename(e.type, e.subtype) : std::string())
                                                  : iconFile(e.type, e.subtype, "_icon.spr");
    // The picture is hidden both when there is no file name and when the image cannot be set, so a
    // reused row does not show the previous entry's good.
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        showWnd(picture, !file.empty() && picture->setWndImage(file.c_str(), static_cast<unsigned>(e.frame), false));
    const std::string pattern = text(kTextMaxCount);
    putText(WndAtIndex(kMaxCount),
            formatChecked(pattern, pattern.size() + 12, "max count", static_cast<int>(object->getMaxObjCount()))
                .value_or(std::string()));
    showWnd(WndAtIndex(kMaxCount), true);
    CZQBaseSpriteWnd* buy = WndAtIndex(kBuy);
    // Gray is cleared first because a reused row may still carry it from a sold-out entry, and an
    // entry without a limit does not set it below.
    if (buy)
        buy->setGray(false, false);
    // A limit below 1 means unlimited. With a limit of 3 and 3 bought, the label reads "3/3" and
    // the buy button turns gray.
    if (e.buyLimit >= 1) {
        putText(WndAtIndex(kLimit), std::to_string(e.bought) + "/" + std::to_string(e.buyLimit));
        showWnd(WndAtIndex(kLimit), true);
        if (buy)
            buy->setGray(e.bought >= e.buyLimit, false);
    } else {
        showWnd(WndAtIndex(kLimit), false);
    }
    const int score = e.type == kGoodsType ? 0 : object->getQScore();
    putText(WndAtIndex(kScore), std::to_string(score));
    showWnd(WndAtIndex(kScore), score != 0);
    showWnd(WndAtIndex(kScoreMark), score != 0);
    fnSettingBuff(*object);
}

void CSNGNewMagicShopItemExchange::fnSettingBuff(const ObjData& object)
{
    const MagicShopData& e = *m_entry;
    const CZQMagicCafeBuffData* buffs = CZQMagicCafeBuffData::getShareGameMagicShopBuff();
    // Kept in a member because buffAtLimit and showInfo need the same record later, when the row
    // is tapped.
    m_buff = buffs ? buffs->fnGetMagicCafeBuffData(e.type, e.subtype, e.frame) : nullptr;
    const bool buffed = isBuff(m_buff);
    bool target = false;
    // The buffed object's picture is left out for entries with a purchase limit, though the panel
    // behind it can still appear for them through the last line of this method.
    if (buffed && e.buyLimit < 1)
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kBuffTarget)) {
            const std::string file = iconFile(m_buff->nTargetType, m_buff->nTargetSubType, "_sicon.spr");
            target = !file.empty() && picture->setWndImage(file.c_str(), static_cast<unsigned>(m_buff->nTargetFrame), false);
        }
    showWnd(WndAtIndex(kBuffTarget), target);
    showWnd(WndAtIndex(kBuffMark), target);

    const bool matching = e.type == kPetMatchingType;
    if (matching) {
        // Hours as the row rounds them: a charge a little short of the hour still shows it.
        const int hours = static_cast<int>(static_cast<double>(object.getChargeTime()) / 3600.0 + 0.05);
        const std::string reward = std::to_string(object.getRewardGold()) + " / " + std::to_string(hours) + "h";
        putText(WndAtIndex(kMatchingText), reward);
        putText(WndAtIndex(kMatchingShade), reward);
    }
    for (int control : {kMatchingIcon, kMatchingText, kMatchingShade})
        showWnd(WndAtIndex(control), matching);
    showWnd(WndAtIndex(kPetMatching), e.type != kGoodsType && (matching || buffed));
}

void CSNGNewMagicShopItemExchange::fnSettingAvata()
{
    const MagicShopData& e = *m_entry;
    // An avatar has no object record to take a name from, and its end time is not shown, so both
    // controls are hidden in case an object entry left them visible.
    showWnd(WndAtIndex(kName), false);
    showWnd(WndAtIndex(kTimeGroup), false);
    const std::string file = magic_goods::fnGachaObjImgFileName(e.gtype, e.type, 0, e.frame);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        showWnd(picture, !file.empty() && picture->setWndImage(file.c_str(), static_cast<unsigned>(e.frame), false));
    putText(WndAtIndex(kLimit), std::to_string(e.bought) + "/" + std::to_string(e.buyLimit));
    if (CZQBaseSpriteWnd* buy = WndAtIndex(kBuy))
        buy->setGray(e.bought >= e.buyLimit, false);
}

void CSNGNewMagicShopItemExchange::fnSettingGoldCash()
{
    const MagicShopData& e = *m_entry;
    showWnd(WndAtIndex(kFree), false);
    // Cash wins when an entry has both prices: only the cash amount and its icon are shown. With
    // neither, the free button replaces them, and EventPro handles it exactly like the buy button.
    const bool cash = e.cash >= 1, gold = !cash && e.gold >= 1;
    if (cash || gold) {
        putText(WndAtIndex(kPrice), std::to_string(cash ? e.cash : e.gold));
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kPriceIcon))
            icon->ChangeFrame(cash ? kCashIconFrame : kGoldIconFrame);
        showWnd(WndAtIndex(kPrice), true);
        showWnd(WndAtIndex(kPriceIcon), true);
        return;
    }
    showWnd(WndAtIndex(kFree), true);
    showWnd(WndAtIndex(kPrice), false);
    showWnd(WndAtIndex(kPriceIcon), false);
}

void CSNGNewMagicShopItemExchange::fnSettingCard()
{
    // Rebuilt on each fill, since the ad request later sends this list and it must match the entry
    // now shown.
    m_adNpcs.clear();
    int shown = 0;
    bool openShort = false;
    const MagicStoreState& store = MagicStoreState::shared();
    for (int k = 0; k < kSlots; ++k) {
        const tagMAGICCARDNEED& need = m_entry->needs[static_cast<std::size_t>(k)];
        CZQBaseSpriteWnd* box = WndAtIndex(slot(k, 0));
        // A need without a real NPC (1 to 8) or kind (1 to 4) marks an unused slot. This check
        // also keeps the zero-based indices used below within range.
        if (!realNpc(need.vip) || need.kind < 1 || need.kind > 4) {
            showWnd(box, false);
            continue;
        }
        ++shown;
        showWnd(box, true);
        const int kind = need.kind - 1;
        // Needs count NPCs and kinds from 1, the store's counts from 0: NPC 5 with kind 4 is
        // looked up as (4, 3).
        const int have = store.fnGetCardCount(need.vip - 1, kind);
        if (CZQBaseSpriteWnd* card = WndAtIndex(slot(k, 1))) {
            card->setWndImage(engine::formatString(kCardFile, need.vip).c_str(), static_cast<unsigned>(kind), false);
            if (!npcOpen(need.vip))
                card->fnBlindImg(kQuestionMark, kClosedFrame, kCoverScale);
            else
                card->fnBlindImg("", kind, kOpenScale);
        }
        // An open NPC joins the ad list even if its need is already met, but the ad is offered
        // only when at least one open NPC's cards are short.
        if (npcOpen(need.vip)) {
            m_adNpcs.push_back(need.vip);
            openShort = openShort || have < need.count;
        }
        putText(WndAtIndex(slot(k, 3)), "/ " + std::to_string(need.count) + " ");
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(slot(k, 4)))) {
            label->setString((std::to_string(have) + " ").c_str());
            // Short counts are red. The else branch restores the colour from the layout, because
            // the label may still be red from an earlier entry or from before cards were gained.
            if (have < need.count)
                label->setLableColor(kShort.r, kShort.g, kShort.b, false);
            else if (const stWndInfo* layout = label->getWindInfo())
                label->setLableColor(layout->ColorR, layout->ColorG, layout->ColorB, false);
        }
        showWnd(WndAtIndex(slot(k, 2)), have >= need.count);
    }
    // With 3 of 4 slots shown the shift is 41, with 2 it is 82. It is added to the kept places
    // rather than the current ones, so refilling the row gives the same result each time.
    const float shift = static_cast<float>(kSlots - shown) * kSlotShift;
    for (int k = 0; k < kSlots; ++k)
        if (CZQBaseSpriteWnd* box = WndAtIndex(slot(k, 0)))
            box->setPosition(m_slotPlaces[static_cast<std::size_t>(k)] + engine::Point{shift, 0});
    const bool adOffered = !m_adNpcs.empty() && openShort && shopApi().ZQAd.fnADCheck(false);
    showWnd(WndAtIndex(kAd), adOffered);
    showWnd(WndAtIndex(kAdMark), adOffered);
}

bool CSNGNewMagicShopItemExchange::allNeedsMet() const { return m_entry && MagicStoreState::shared().needsMet(*m_entry); }

bool CSNGNewMagicShopItemExchange::buffAtLimit() const
{
    // Needs a non-null m_entry; EventPro has checked that before it gets here. The total is asked
    // for the same buff type on the same target, and 50 counts as at the limit while 49 does not.
    const CZQMagicCafeBuffData* buffs = CZQMagicCafeBuffData::getShareGameMagicShopBuff();
    return m_entry->gtype == MAGIC_GACHA_G_OBJECT && isBuff(m_buff) && buffs &&
           buffs->fnGetTotalBuffValue(static_cast<eMAGIC_CAFE_OBJ_BUFF>(m_buff->nBuffType), m_buff->nTargetType,
                                      m_buff->nTargetSubType, m_buff->nTargetFrame) > kBuffNearlyFull;
}

void CSNGNewMagicShopItemExchange::cardPurchaseHelp()
{
    const MagicStoreState& store = MagicStoreState::shared();
    const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
    // The first short need whose NPC record is found decides the outcome. If that NPC is open, the
    // card purchase window opens for the whole entry, even when a later need belongs to a closed
    // NPC. If it is closed, the player is asked about the premium shop instead.
    for (const tagMAGICCARDNEED& need : m_entry->needs) {
        if (!realNpc(need.vip) || need.kind < 1 || need.kind > 4 ||
            store.fnGetCardCount(need.vip - 1, need.kind - 1) >= need.count)
            continue;
        const NpcInfo* npc = npcs ? npcs->getVector_NpcInfo_AtVipIndex(need.vip) : nullptr;
        if (!npc)
            continue;
        // Leaves the loop, not the method, so control reaches the card purchase window at the end.
        if (npcOpen(need.vip))
            break;
        // A closed NPC's cards are sold only in the premium shop.
        m_premiumNpc = need.vip;
        // The translated text may hold the name once or twice, so the pattern is checked first and
        // the size limit allows for as many copies as will be printed.
        const std::string pattern = text(kTextMeetNpc);
        const char* name = npc->name.c_str();
        const std::optional<std::string> body =
            formatMatches(pattern, "%s%s") ? formatChecked(pattern, pattern.size() + 2 * npc->name.size() + 1, "text 418", name, name)
                                           : formatChecked(pattern, pattern.size() + npc->name.size() + 1, "text 418", name);
        CZQWndControler::messageBoxText(text(kTextMeetNpcTitle), body.value_or(std::string()), this,
                                        callfuncND_selector(&CSNGNewMagicShopItemExchange::fnGoPremiumShop), MSGBOX_YESNO);
        return;
    }
    shopApi().VAZBuyMagicCardsWnd.fnBuyMagicCardShow(true, m_entry);
}

void CSNGNewMagicShopItemExchange::fnGoPremiumShop(engine::Node*, void*)
{
    const CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
    // The NPC number is taken and reset in one step, so one answer uses it once. It was set by
    // cardPurchaseHelp just before the question; a 0 left here names no real NPC.
    const NpcInfo* npc = npcs ? npcs->getVector_NpcInfo_AtVipIndex(std::exchange(m_premiumNpc, 0)) : nullptr;
    if (!npc)
        return;
    // The NPC's place in the sort order plus the rows that come before the card rows: sort index 2
    // gives row 6.
    const int row = npc->sortIndex + kPremiumNpcRowOffset;
    if (CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared())
        store->setshow_MagicShop(false);
    VAZInAppUINew* premium = VAZInAppUINew::shared();
    if (!premium)
        return;
    premium->fnShowInApp(true, kPremiumSpecialTab, false);
    // Scrolling waits until the tab has been opened, and is skipped if the premium shop did not
    // become visible.
    if (CZQScrollWnd_Optimization* list = premium->getBuffScroll(); list && premium->isVisible())
        list->MoveToPage(row, false, nullptr, nullptr, true);
}

void CSNGNewMagicShopItemExchange::showInfo()
{
    if (m_entry->gtype != MAGIC_GACHA_G_OBJECT || m_entry->type == kGoodsType)
        return;
    // The popups take a record they do not change.
    ObjData* object = const_cast<ObjData*>(objectOf(*m_entry));
    if (!object)
        return;
    // A percentage buff takes priority over the pet matching popup when an object has both. An
    // object with neither opens nothing.
    if (m_buff && m_buff->nBuffType == MAGIC_CAFE_OBJ_BUFF_PERCENT)
        hudApi().CSNGPettoyInfoWnd.setShow_MagicCafe(object, m_buff);
    else if (m_entry->type == kPetMatchingType)
        hudApi().CSNGPettoyInfoWnd.setShow_PetMatchingObj(object);
}

int CSNGNewMagicShopItemExchange::EventPro(stWndEventPrc event)
{
    CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared();
    if (!store || !m_entry)
        return 1;
    if (event.message == WND_MSG_BEGAN) {
        // A touch going down resets the store's own card display; the actions below wait for the
        // touch to end.
        store->fnMyCardUIReset();
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kBuy:
    case kFree:
        // Card needs are settled before any question is asked, so the player is not asked to
        // confirm a purchase the cards cannot cover.
        if (!allNeedsMet()) {
            cardPurchaseHelp();
            break;
        }
        // A full buff does not block the purchase. It only changes the question, and both
        // questions lead to fnBuyYes.
        if (buffAtLimit())
            CZQWndControler::messageBox(kTextBuffFullTitle, kTextBuffFull, this,
                                        callfuncND_selector(&CSNGNewMagicShopItemExchange::fnBuyYes), MSGBOX_YESNO);
        else
            CZQWndControler::messageBox(kTextBuyTitle, kTextBuy, this,
                                        callfuncND_selector(&CSNGNewMagicShopItemExchange::fnBuyYes), MSGBOX_YESNO);
        break;
    case kInfo: showInfo(); break;
    case kAd:
    case kAdMark:
        if (!cafereq::passGate(kAdGate)) {
            // When the gate does not pass, no ad starts; the cards and ad buttons are redrawn from
            // the present counts instead.
            fnSettingCard();
            break;
        }
        // The in-progress mark is only for an ad that shows: without one it would never clear.
        if (shopApi().ZQAd.fnADCheck(false)) {
            appApi().CZQGameLayer.setNetworkCheckAD(true);
            shopApi().ZQAd.fnADShow(this, callfunc_selector(&CSNGNewMagicShopItemExchange::buy_mystery_store_item_with_ad));
        }
        break;
    default: break;
    }
    return 1;
}

void CSNGNewMagicShopItemExchange::fnBuyYes(engine::Node*, void*)
{
    // The entry is tested again because the row may have been refilled with nothing while the
    // question was open.
    if (CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared(); store && m_entry)
        store->fnBuy_Mystery_store_item_with_card(m_entry);
}

// --- mystery_store/buy_mystery_store_item_with_ad ---------------------------------------------

void CSNGNewMagicShopItemExchange::buy_mystery_store_item_with_ad()
{
    if (!m_entry) {
        // No request follows from here, so no answer would come to clear the mark that was set
        // before the ad.
        appApi().CZQGameLayer.setNetworkCheckAD(false);
        return;
    }
    std::string npcs;
    // Joins the open NPCs with "^", so 5 and 3 are sent as "5^3" and a single NPC has no
    // separator.
    for (int npc : m_adNpcs)
        npcs += (npcs.empty() ? "" : "^") + std::to_string(npc);
    RequestParams params(cafereq::playerCafeId());
    params.add(m_entry->index).add(npcs);
    // Set before sending so that the answer handler can tell that a request is outstanding.
    m_adAsked = m_entry;
    cafereq::send(kCategory, kAdBuy, params, this,
                  httpresponse_selector(&CSNGNewMagicShopItemExchange::recive_buy_mystery_store_item_with_ad), kAdTag);
}

void CSNGNewMagicShopItemExchange::recive_buy_mystery_store_item_with_ad(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken and cleared ahead of every early return, so a failed answer does not leave a purchase
    // marked as in flight. The pointer serves only as a flag here; the entry behind it is not
    // read. The in-progress mark is cleared next for the same reason.
    const MagicShopData* asked = std::exchange(m_adAsked, nullptr);
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    const AnswerDocument doc(reply.text());
    AnswerDocument::Node* rslt = doc.top();
    AnswerDocument::Node* ms = rslt ? rslt->first_node("MS") : nullptr;
    if (!ms)
        return;
    // N is the NPC number from 1 and C the number of cards. N = 5 with C = 2 adds two to the count
    // at (4, 3). An NPC outside 1 to 8 is dropped before it can become an index.
    const int npc = attributeAs<int>(ms, "N"), count = attributeAs<int>(ms, "C");
    if (!realNpc(npc))
        return;
    const UserData* player = cafereq::playerRecord();
    CZQOrvaneLog::instance().SendLog(kCategory, kAdBuy,
                                     "VIP:" + std::to_string(player ? player->getLevel() : 0) +
                                         "; Count:" + std::to_string(count) + ";");
    // The ad brings common cards of the NPC the server names, whatever kind the entry needs.
    MagicStoreState::shared().fnCalculCardCount(npc - 1, kCommonKind, count);
    if (VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared())
        result->fnMagicShopResult(true, MAGIC_GACHA_G_NPC_CARD, npc - 1, kCommonKind, 0, count, nullptr, nullptr);
    // Comes after the count change because each row reads the held cards from the store's state
    // when it is redrawn.
    if (CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared())
        store->refreshExchangeRows();
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kType2AdCards, 1, 0);
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kType2Ad, 1, 0);
}
