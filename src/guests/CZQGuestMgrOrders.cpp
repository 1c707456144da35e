// The twelve order slots: reading the order answers, the store of orders whose guest is still on
// the way to its seat, the lookups of the windows and states, satisfaction, the pet and
// advertisement checks, and the analytics text of an order. Every slot number and count that comes
// from an answer is checked before it touches a slot.
#include "guests/CZQGuestMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "app/AppApi.h"
#include "net/ServerTime.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "guests/CZQGuest.h"
#include "net/AnswerDocument.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "world/WorldApi.h"

namespace {

using XmlNode = AnswerDocument::Node;

constexpr int kGoodsType = 9;
constexpr int kPetOrderParts = 4;
// An advertisement slot waits this long after its last use.
constexpr int64_t kAdSlotWait = 50;
// Satisfaction drops a step this long after the full-satisfaction time.
constexpr int64_t kSatisfactionGrace = 600;
// Compared with <= in fnADCheckView, so level 4 is still refused and level 5 is the first that may
// get an advertisement.
constexpr int kAdMinLevel = 4;

// Slots count from 1 to kSlots while the vector counts from 0, so slot n sits at n - 1. Refusing 0
// and negative numbers here keeps that subtraction, and the cast to an unsigned size after it,
// from wrapping to a huge index.
bool validSlot(int slot) { return slot >= 1 && slot <= CZQGuestMgr::kSlots; }

// The player's record; null before login.
const UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Gives 0 when no record exists, which fails the level test in fnADCheckView, so no advertisement
// is offered before login.
int playerLevel()
{
    const UserData* record = playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

// Ids of 0 or less stand for an empty item place and give null, as does a table that is not there
// yet. Callers must test the result.
const ObjData* goods(int id)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return id > 0 && table ? table->FindObjData(kGoodsType, id) : nullptr;
}

// Null when no pet manager is shown, when the order names no pet (index 0 or less) or when the
// lookup finds none. fnPetOrderCheck and fnOrderLog both treat null as "no pet to look at".
CZQPet* orderPet(int petIndex)
{
    CZQPetMgr* pets = CZQPetMgr::shown();
    return pets && petIndex > 0 ? pets->fnFindPetForDBIndex(static_cast<unsigned>(petIndex), false) : nullptr;
}

// "idx#kind#need#hp": at most four decimal numbers split at "#". A part that is no number, or
// does not fit, drops the whole pet order rather than asking for a wrong pet or HP.
void readPetOrder(ODER_INFO& order, const char* text)
{
    // An order without pet text keeps the pet fields it was built with.
    if (!text || !*text)
        return;
    // The parts are gathered here and copied to the order only after the loop, so a bad later part
    // cannot leave half a pet order behind. "12#2#5#30" gives pet 12, kind 2, need 5 and HP 30;
    // the shorter "12#2" is accepted too, with need and HP at 0.
    int32_t parts[kPetOrderParts] = {};
    std::string_view rest(text);
    for (int i = 0; i < kPetOrderParts; ++i) {
        const std::size_t cut = rest.find('#');
        const std::string_view part = rest.substr(0, cut);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end test refuses trailing characters such as "5x", which from_chars alone would read
        // as 5. An empty part is refused as well, so "12#" drops the pet order because its second
        // part is empty.
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            return;
        parts[i] = value;
        // The last part has no "#" after it. Stopping here matters because npos + 1 wraps to 0:
        // nothing would be cut off, and the same part would be read again into the remaining
        // fields.
        if (cut == std::string_view::npos)
            break;
        // After the fourth part the loop ends, so any text behind a fourth "#" is ignored.
        rest.remove_prefix(cut + 1);
    }
    order.petIndex = parts[0];
    order.petStatKind = parts[1];
    order.petStatNeed = parts[2];
    order.petHpNeed = parts[3];
}

// Opens an answer: its RSLT when it parsed and its Result is not -1.
XmlNode* openAnswer(AnswerDocument& doc, const char* text)
{
    // The node returned is reached through doc, so the caller owns doc and keeps it alive for as
    // long as it reads attributes. All readers below declare it as their first local for this.
    doc.parseFromFirstTag(text);
    XmlNode* root = doc.top();
    if (!root || doc.result(0) == -1)
        return nullptr;
    return root;
}

// An attribute name of slot n: the prefix, n, and an optional "_k".
std::string attrName(const char* prefix, int n) { return prefix + std::to_string(n); }
// For example prefix "idx_" with n 3 and k 2 gives "idx_3_2", the second item of slot 3.
std::string attrName(const char* prefix, int n, int k) { return attrName(prefix, n) + "_" + std::to_string(k); }

void refreshMenu() { worldApi().CSNGBaseMapMgr.setMenu(); }

} // namespace

// --- reading ---------------------------------------------------------------------------------

bool CZQGuestMgr::readOrderList(const char* text, bool keepPass)
{
    AnswerDocument doc;
    XmlNode* root = openAnswer(doc, text);
    if (!root)
        return false;
    XmlNode* node = root->first_node("CafeOrder");
    if (!node)
        return true;
    // The pass flags are not read from the answer, so they must be copied out before the clear
    // below. Slots that did not exist yet keep 0.
    uint8_t passes[kSlots] = {};
    for (std::size_t i = 0; keepPass && i < m_orderSlots.size() && i < kSlots; ++i)
        passes[i] = m_orderSlots[i].petOrderPass;
    m_orderSlots.clear();
    // Runs over all the slot numbers and pushes in rising order, which is what puts slot n at n -
    // 1 and leaves exactly kSlots records.
    for (int n = 1; n <= kSlots; ++n) {
        ODER_INFO order;
        order.guestIndex = attributeAs<int32_t>(node, attrName("npc_idx_", n).c_str());
        for (int k = 0; k < ODER_INFO::kItems; ++k)
            order.items[k] = attributeAs<int16_t>(node, attrName("idx_", n, k + 1).c_str());
        // The special item shares the "idx_n_k" naming and sits at k = 5, apart from the ordinary
        // items read in the loop above.
        order.specialItem = attributeAs<int32_t>(node, attrName("idx_", n, 5).c_str());
        order.exp = attributeAs<int32_t>(node, attrName("exp_n_", n).c_str());
        order.specialExp = attributeAs<int32_t>(node, attrName("exp_s_", n).c_str());
        order.gold = attributeAs<int32_t>(node, attrName("gold_n_", n).c_str());
        order.specialGold = attributeAs<int32_t>(node, attrName("gold_s_", n).c_str());
        order.count = attributeAs<uint8_t>(node, attrName("cnt_n_", n).c_str());
        // A negative count from the answer becomes 0.
        order.specialCount = std::max(0, attributeAs<int32_t>(node, attrName("cnt_s_", n).c_str()));
        order.time = attributeAs<int32_t>(node, attrName("utime_", n).c_str());
        // Only the exact value 1 counts as watched; any other number is stored as 0.
        const int watched = attributeAs<int>(node, attrName("ad_", n).c_str());
        order.adWatched = watched == 1 ? 1 : 0;
        order.petOrderPass = keepPass ? passes[n - 1] : 0;
        readPetOrder(order, first_attributeChar(node, attrName("pord_", n).c_str()));
        m_orderSlots.push_back(order);
    }
    shopApi().ZQAd.fnApplyCafeOrder(node);
    return true;
}

bool CZQGuestMgr::readserverscript_get_cafe_order_for_login(const char* text) { return readOrderList(text, false); }

// Loads the order answer the game layer has kept from login. With nothing kept, the slots and the
// menu are left untouched.
void CZQGuestMgr::get_cafe_order_for_login()
{
    const std::string kept = appApi().CZQGameLayer.getget_cafe_order_for_login();
    if (kept.empty())
        return;
    // readOrderList leaves the slots alone when it refuses an answer, so they are cleared first: a
    // bad kept answer then leaves no slots instead of old ones. SerchOrderList_enAble treats such
    // unfilled slots as free.
    m_orderSlots.clear();
    readserverscript_get_cafe_order_for_login(kept.c_str());
    refreshMenu();
}

bool CZQGuestMgr::readserverscript_get_cafe_order(const char* text) { return readOrderList(text, true); }

// Reads the answer for one new order and puts it both in its slot and in the temporary store.
// Every check comes before the first write, so returning false means nothing has changed.
bool CZQGuestMgr::readserverscript_create_cafe_order(const char* text)
{
    AnswerDocument doc;
    XmlNode* root = openAnswer(doc, text);
    XmlNode* node = root ? root->first_node("CafeOrder") : nullptr;
    if (!node)
        return false;
    // Here the answer chooses the slot, and the attribute names carry no slot number, unlike in
    // the whole list.
    const int slot = attributeAs<int>(node, "slot_idx");
    if (!validSlot(slot))
        return false;
    ODER_INFO order;
    order.guestIndex = attributeAs<int32_t>(node, "npc_idx");
    for (int k = 0; k < ODER_INFO::kItems; ++k)
        order.items[k] = attributeAs<int16_t>(node, attrName("idx_", k + 1).c_str());
    order.specialItem = attributeAs<int32_t>(node, "idx_5");
    order.exp = attributeAs<int32_t>(node, "order_exp_n");
    order.specialExp = attributeAs<int32_t>(node, "order_exp_s");
    order.gold = attributeAs<int32_t>(node, "order_gold_n");
    order.specialGold = attributeAs<int32_t>(node, "order_gold_s");
    order.count = attributeAs<uint8_t>(node, "order_cnt_n");
    // The start time is the answer's own timestamp on the root node, not an attribute of the
    // order. fnCalculSatisfaction measures the guest's wait from it.
    order.time = attributeAs<int32_t>(root, "timestamp");
    order.petOrderPass = 0;
    readPetOrder(order, first_attributeChar(node, "pord"));
    insertOrder(order, slot);
    fnCreateOrderTemporaryStorage(order, slot);
    return true;
}

// The answer names only the slot and the time. The guest comes from adGuest, so that property must
// still hold the asking guest when this runs. No items are filled in: fnOrderADCount and
// fnFindOrderProductLongtime know an advertisement order by a guest above 0 whose first item is 0.
bool CZQGuestMgr::create_cafe_ad_XML(const char* text)
{
    AnswerDocument doc;
    XmlNode* root = openAnswer(doc, text);
    XmlNode* node = root ? root->first_node("CAD") : nullptr;
    if (!node)
        return false;
    const int slot = attributeAs<int>(node, "S");
    if (!validSlot(slot))
        return false;
    ODER_INFO order;
    order.guestIndex = getadGuest();
    order.time = attributeAs<int32_t>(root, "timestamp");
    insertOrder(order, slot);
    fnCreateOrderTemporaryStorage(order, slot);
    return true;
}

void CZQGuestMgr::insertOrder(const ODER_INFO& order, int slot)
{
    if (!validSlot(slot))
        return;
    // The first order may arrive before any list has been read. Growing to the full count, never
    // just to this slot, keeps the other positions valid; they hold default records until an
    // answer fills them.
    if (m_orderSlots.size() < static_cast<std::size_t>(kSlots))
        m_orderSlots.resize(kSlots);
    m_orderSlots[static_cast<std::size_t>(slot - 1)] = order;
}

// Changes only the four special fields and keeps the guest, items, time and pet order of the slot.
// Unlike insertOrder it does not grow the list, so a slot that no record exists for is ignored.
void CZQGuestMgr::insertSpecialOrder(const ODER_INFO& order, int slot)
{
    if (!validSlot(slot) || static_cast<std::size_t>(slot) > m_orderSlots.size())
        return;
    ODER_INFO& target = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    target.specialItem = order.specialItem;
    target.specialCount = order.specialCount;
    target.specialGold = order.specialGold;
    target.specialExp = order.specialExp;
}

// --- temporary store -------------------------------------------------------------------------

void CZQGuestMgr::fnCreateOrderTemporaryStorage(const ODER_INFO& order, int slot)
{
    // Slot markers of 0 or below have no guest on the way and are not stored. The store holds its
    // own copy, so later changes to the slot do not reach it, and it does not look for an earlier
    // entry of the same guest.
    if (order.guestIndex > 0)
        m_orderStore.emplace_back(order, slot);
}

// True means the guest has no entry in the store, not that it has one. An empty store therefore
// gives true for every guest.
bool CZQGuestMgr::fnTemporaryStorageCheck(int guestIndex) const
{
    return std::none_of(m_orderStore.begin(), m_orderStore.end(),
                        [guestIndex](const auto& entry) { return entry.first.guestIndex == guestIndex; });
}

// Removes the oldest entry of the guest only; if the guest was stored twice, the second entry
// stays and needs another call. A guest without an entry is ignored.
void CZQGuestMgr::fnTemporaryStorageDeleteOrder(int guestIndex)
{
    const auto found = std::find_if(m_orderStore.begin(), m_orderStore.end(),
                                    [guestIndex](const auto& entry) { return entry.first.guestIndex == guestIndex; });
    if (found != m_orderStore.end())
        m_orderStore.erase(found);
}

// Empties the store for all guests. With quiet set the windows are not touched, so the caller must
// refresh them if they show the change; otherwise the menu is redrawn, and the order board only
// while it is visible.
void CZQGuestMgr::fnTeporaryStorageAllDelete(bool quiet)
{
    m_orderStore.clear();
    if (quiet)
        return;
    refreshMenu();
    if (tradeApi().CSNGOrderBoardWnd.isVisible())
        tradeApi().CSNGOrderBoardWnd.settingMenuPage(true);
}

// --- lookups ---------------------------------------------------------------------------------

bool CZQGuestMgr::findOrderInfo_AtIndex(int guestIndex, ODER_INFO& order) const
{
    const int slot = getSlotIndex_At_GuestIndex(guestIndex);
    if (slot == 0)
        return false;
    order = m_orderSlots[static_cast<std::size_t>(slot - 1)];
    return true;
}

// Returns the slot number from 1, or 0 for none. A result above 0 always lies inside m_orderSlots,
// and the callers here rely on that: they index with slot - 1 after testing only for 0.
int CZQGuestMgr::getSlotIndex_At_GuestIndex(int guestIndex) const
{
    // 0, -1 and -2 mark slots without a guest; no guest holds them.
    if (guestIndex <= 0)
        return 0;
    int slot = 0;
    // The search does not stop at the first match, so if a guest held two slots the higher one
    // would be returned.
    for (std::size_t i = 0; i < m_orderSlots.size() && i < kSlots; ++i)
        if (m_orderSlots[i].guestIndex == guestIndex)
            slot = static_cast<int>(i) + 1;
    return slot;
}

// The first item may be 0, so an advertisement order counts as an order here too; only a negative
// first item is refused.
bool CZQGuestMgr::isOrder_At_GuestIndex(int guestIndex) const
{
    ODER_INFO order;
    return findOrderInfo_AtIndex(guestIndex, order) && order.items[0] >= 0;
}

int CZQGuestMgr::getGoCutePetOrderNumber(int guestIndex, int petIndex) const
{
    const int slot = getSlotIndex_At_GuestIndex(guestIndex);
    if (slot == 0 || m_orderSlots[static_cast<std::size_t>(slot - 1)].petIndex != petIndex)
        return 0;
    return slot - 1;
}

void CZQGuestMgr::fnPetOrderPassSave(int guestIndex, bool flag)
{
    if (const int slot = getSlotIndex_At_GuestIndex(guestIndex))
        m_orderSlots[static_cast<std::size_t>(slot - 1)].petOrderPass = flag ? 1 : 0;
}

// The slot's flag and the effect sprite are updated independently: the flag is kept even when the
// guest has no actor, and the sprite changes even when the guest has no slot.
void CZQGuestMgr::setSpecialEff_Visible_AtIndex(int guestIndex, bool show)
{
    if (const int slot = getSlotIndex_At_GuestIndex(guestIndex))
        m_orderSlots[static_cast<std::size_t>(slot - 1)].specialEffect = show ? 1 : 0;
    if (CZQGuest* guest = SerchGuest_atGuestIndex(guestIndex))
        if (CZQBaseSprite* effect = guest->getSpecialOrderEff())
            effect->setVisible(show);
}

// False only while an actor of this guest is on the map with its order still open. A guest that is
// not on the map, or an index of 0 or less, counts as complete.
bool CZQGuestMgr::isCompletOrder(int guestIndex) const
{
    if (guestIndex <= 0)
        return true;
    for (const CZQGuest* guest : m_cafeGuests)
        if (guest->getGuestIndex() == guestIndex && !guest->getCompletOrder())
            return false;
    return true;
}

// Tells whether one more order could be placed. Only the first slots up to the number of chairs
// are looked at, capped at kSlots: with 5 chairs a free slot 6 does not count.
bool CZQGuestMgr::SerchOrderList_enAble(int chairs) const
{
    if (chairs <= 0)
        return false;
    const uint32_t now = server_time::serverNow();
    const uint32_t adUsed = shopApi().ZQAd.getLastOrderAdTime();
    const std::size_t looked = static_cast<std::size_t>(std::min(chairs, kSlots));
    // A slot no answer has filled yet is empty.
    if (m_orderSlots.size() < looked)
        return true;
    for (std::size_t i = 0; i < looked; ++i) {
        const ODER_INFO& order = m_orderSlots[i];
        if (order.guestIndex == 0 && order.items[0] == 0)
            return true;
        // A timed slot opens at the very moment its stored time is reached. Serch_Cancel_Count
        // counts the same kind of slot while time still remains, so a slot is never both open and
        // waiting.
        if (order.guestIndex == ODER_INFO::kTimedEntry &&
            server_time::elapsed(now, static_cast<uint32_t>(order.time)) >= 0)
            return true;
        // Advertisement slots share one last-use time kept by ZQAd instead of a time of their own,
        // so they all open together.
        if (order.guestIndex == ODER_INFO::kAdGuest && server_time::elapsed(now, adUsed) >= kAdSlotWait)
            return true;
    }
    return false;
}

int CZQGuestMgr::Serch_Cancel_Count() const
{
    const uint32_t now = server_time::serverNow();
    return static_cast<int>(std::count_if(m_orderSlots.begin(), m_orderSlots.end(), [now](const ODER_INFO& order) {
        return order.guestIndex == ODER_INFO::kTimedEntry &&
               server_time::remaining(now, static_cast<uint32_t>(order.time)) > 0;
    }));
}

// Counts running advertisement orders, recognised by a real guest whose first item is 0. Slot
// markers do not count, since their guest index is not above 0.
int CZQGuestMgr::fnOrderADCount() const
{
    return static_cast<int>(std::count_if(m_orderSlots.begin(), m_orderSlots.end(), [](const ODER_INFO& order) {
        return order.guestIndex > 0 && order.items[0] == 0;
    }));
}

// Always gives kSlots entries, whatever the number of slots filled. The records are copies, so
// changing the list does not change the orders.
std::vector<std::optional<ODER_INFO>> CZQGuestMgr::getOrderList() const
{
    // The board reads every slot's record itself (empty, timed and ad slots included); only a
    // slot the last answer did not fill has no record.
    std::vector<std::optional<ODER_INFO>> list(kSlots);
    for (std::size_t i = 0; i < m_orderSlots.size() && i < kSlots; ++i)
        list[i] = m_orderSlots[i];
    return list;
}

// --- rating and checks -----------------------------------------------------------------------

int CZQGuestMgr::fnFindOrderProductLongtime(int guestIndex) const
{
    const int slot = getSlotIndex_At_GuestIndex(guestIndex);
    if (m_orderSlots.empty())
        return 0;
    const ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot > 0 ? slot - 1 : 0)];
    if (order.guestIndex > 0 && order.items[0] == 0)
        return 0;
    int longest = 0;
    for (int16_t item : order.items)
        if (const ObjData* row = goods(item))
            longest = std::max(longest, std::max(0, static_cast<int>(row->getBuildTime())));
    // With a longest build time of 60 and a count of 3 this gives 60 * 3 * 1.5 = 270. A kindness
    // of 10 then adds floor(27.0), for 297. Each step is rounded down on its own, so small orders
    // may gain nothing from kindness.
    const double whole = std::floor(static_cast<double>(longest) * order.count * 1.5);
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const int kindness = user ? user->getUser_KindnessStat() : 0;
    const double result = whole + std::floor(whole * kindness / 100.0);
    // The clamp comes before the cast because converting a double beyond the int range is
    // undefined behaviour.
    return static_cast<int>(std::clamp(result, 0.0, 2147483647.0));
}

// Rates the wait as 2, 1 or 0. With a full-satisfaction time of 297, waits up to 297 give 2, 298
// to 897 give 1, and 898 or more give 0.
int CZQGuestMgr::fnCalculSatisfaction(int guestIndex) const
{
    const int slot = getSlotIndex_At_GuestIndex(guestIndex);
    if (m_orderSlots.empty())
        return 0;
    const ODER_INFO& order = m_orderSlots[static_cast<std::size_t>(slot > 0 ? slot - 1 : 0)];
    const int64_t waited = server_time::elapsed(server_time::serverNow(), static_cast<uint32_t>(order.time));
    const int64_t full = fnFindOrderProductLongtime(guestIndex);
    if (waited <= full)
        return 2;
    return waited <= full + kSatisfactionGrace ? 1 : 0;
}

// The pet is examined only when the order's pass flag is set; without the flag, or when the pet or
// its info cannot be found, the check succeeds.
bool CZQGuestMgr::fnPetOrderCheck(const ODER_INFO& order) const
{
    if (order.petOrderPass == 0)
        return true;
    CZQPet* pet = orderPet(order.petIndex);
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return true;
    // An unknown stat kind leaves this at 0, so such an order succeeds only if it needs a stat of
    // 0 or less, and the HP test still applies.
    int stat = 0;
    switch (order.petStatKind) {
    case 1: stat = info->getSkill_Level(); break;
    case 2: stat = info->getGrace_Level(); break;
    case 3: stat = info->getCharming_Level(); break;
    default: break;
    }
    return info->getHP_Current() >= order.petHpNeed && stat >= order.petStatNeed;
}

// Two waits must both be over: the slot wait, which applies only while an advertisement slot
// exists, and the cool time of ZQAd. With such a slot, 50 is still refused and 51 is the first
// value to get past the loop.
bool CZQGuestMgr::fnADCoolTimeCheck() const
{
    const uint32_t now = server_time::serverNow();
    const uint32_t adUsed = shopApi().ZQAd.getLastOrderAdTime();
    for (const ODER_INFO& order : m_orderSlots)
        if (order.guestIndex == ODER_INFO::kAdGuest && server_time::elapsed(now, adUsed) <= kAdSlotWait)
            return false;
    const int64_t since = server_time::elapsed(now, adUsed);
    return since > 0 && since > shopApi().ZQAd.getCoolTime();
}

bool CZQGuestMgr::fnADCheckView(const CZQGuest* guest) const
{
    // The cheap refusals run first and fnADCheck last. VIP guests, a friend's map and a low level
    // all refuse, and one running advertisement order blocks a second.
    if (!guest || guest->getVipNumber() != 0 || appApi().CZQGameLayer.getisFriendMap() ||
        playerLevel() <= kAdMinLevel || fnOrderADCount() >= 1 || !shopApi().ZQAd.fnADCheck(false))
        return false;
    auto& ad = shopApi().ZQAd;
    if (ad.getViewCount() + ad.getSecretGardenCount() < ad.getDailyLimit())
        return fnADCoolTimeCheck();
    return false;
}

bool CZQGuestMgr::fnADViewCheckAtCafeOrder() const
{
    auto& ad = shopApi().ZQAd;
    // Stops one view earlier than fnADCheckView. With a daily limit of 10, a total of 8 passes
    // here and 9 does not, while 9 still passes there.
    return !appApi().CZQGameLayer.getisFriendMap() && ad.fnADCheck(false) &&
           ad.getViewCount() + ad.getSecretGardenCount() < ad.getDailyLimit() - 1;
}

std::string CZQGuestMgr::fnOrderLog(const ODER_INFO& order, int satisfaction, bool withPass) const
{
    // Builds the text in a fixed order: guest, items, amounts, special order, pet order, spicy. A
    // negative satisfaction leaves its field out. Items of 0 or less are skipped but keep the
    // comma rule, so items 0, 12 and 7 are written as ",12,7".
    std::string log = "npc:" + std::to_string(order.guestIndex);
    if (satisfaction >= 0)
        log += "; nSatisfaction:" + std::to_string(satisfaction);
    log += "/order:";
    // Only the first slot goes bare: a later item keeps its comma even after an empty first one.
    for (std::size_t i = 0; i < std::size(order.items); ++i)
        if (order.items[i] > 0)
            log += (i == 0 ? "" : ",") + std::to_string(order.items[i]);
    log += "; count:" + std::to_string(order.count) + "; exp:" + std::to_string(order.exp) +
           "; gold:" + std::to_string(order.gold) + "/";
    if (order.specialItem >= 1)
        log += " sorder:" + std::to_string(order.specialItem) + "; scount:" + std::to_string(order.specialCount) +
               "; sexp:" + std::to_string(order.specialExp) + "; sgold:" + std::to_string(order.specialGold) + "/";
    else
        log += "nope special/";
    CZQPet* pet = orderPet(order.petIndex);
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    // The pet part needs the live pet, not just the index in the order; if the pet cannot be
    // found, the text says there is no pet order.
    if (info) {
        const PetData* row = pet->getPetData();
        log += " petorder:" + std::to_string(row ? row->getSubSpecies() : 0) +
               "; petindex:" + std::to_string(info->getIndex()) + "; pethp:" + std::to_string(order.petHpNeed) +
               "; petstate:" + std::to_string(order.petStatKind) +
               "; petstatevalue:" + std::to_string(order.petStatNeed);
        if (withPass)
            log += "; petOrderpass:" + std::to_string(order.petOrderPass);
    } else {
        log += "nope pet order";
    }
    log += "/ spicy:" + std::to_string(order.spicy);
    return log;
}
