/*
 * Keeps the state of the cafes in memory and turns a request, a key with its fields, into a reply.
 * The answer method finds the row for the key in the command table, parses the fields, takes
 * m_mutex, fetches the cafe and runs the row's handler on it. A cafe is seeded from the answer
 * files the first time a command needs it and is served from memory afterwards. Handlers such as
 * setCafe or sendSpeedyRun edit the cafe's content and set flags like playerChanged, which decide
 * whether a read comes from memory or is left to its file. The helpers cafe, table, row and
 * dataTable take no lock themselves and rely on their caller holding it.
 */
#include "server/CafeState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "server/AnswerTemplate.h"

namespace testserver {

namespace {

// The key serves twice: it is a row of the command table, and it is the name the file reader is
// asked for when a cafe is seeded. Changing it changes both the request that is answered and the
// file that is read.
constexpr const char* kObjectListKey = "incafe_objs/get_incafe_objs_with_compress";
constexpr const char* kLoginOrdersKey = "system_objs/get_sys_objs_order_for_login";
constexpr const char* kPlayerKey = "cafe/get_cafe";
constexpr const char* kPetCollectionKey = "collection/get_pet_cols";
constexpr const char* kPetListKey = "pet/get_pets";
constexpr const char* kInventoryListKey = "inven_objs/get_inven_objs";
// The most copies of one item a seed file may give.
constexpr std::int64_t kMaxSeededCopies = 999;
constexpr const char* kGuestOrderListKey = "order/get_cafe_order_for_login";
// Unlike the list keys above, this one has no row in the command table; here it only names a file
// handed to seedGuestOrders.
constexpr const char* kAdInfoKey = "order/get_cafe_ad_info";

// Tests four fixed characters and no locale, so bytes above 127 in a name are never taken for
// blanks.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Narrows a begin and end pair from both sides and copies what is left. Blanks inside the text
// stay, so " a b " gives "a b", and a text of blanks alone gives an empty string because both
// loops stop where begin meets end.
std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

// One row of the command table: how a request is recognised, how its fields are parsed and which
// handler runs. The rows are filled by position, so a new member belongs at the end with a default
// value; inserted earlier, it would shift the meaning of the values in the existing rows.
struct CafeState::Command {
    const char* key;
    // The exact number of fields the handler is written for. Handlers index their arguments
    // without checking the size, as buyGold does with a[1], so this count is what keeps those
    // reads in range.
    std::size_t fields;
    // Zero-based position of the id of the cafe acted for. It must be smaller than the field
    // count, because answer uses it as an index unchecked.
    std::size_t cafeField;
    std::vector<std::size_t> decimals; // tile coordinates, sent with "%f" and cut to whole tiles
    // Handlers run with the lock held and receive the cafe, the parsed fields and the request's
    // clock; the string they return is the whole reply.
    std::string (CafeState::*run)(Cafe&, const Args&, std::int64_t);
    bool trim = false;                // blanks around each field are dropped first
    // Positions of these fields still exist among the numbers, where they hold 0; the handler
    // reads the content from args.text at the same position.
    std::vector<std::size_t> texts = {}; // fields taken as text, not numbers
    // An answer file of the command's own (a test's pinned answer) is sent instead, and the
    // state is left alone.
    bool fileWins = false;
    // The last field is a text that may itself hold commas: the fields past it belong to it.
    bool textTakesRest = false;
    // When this field holds a cafe id above 1 the command acts on that cafe (a visitor's help),
    // the sender's own cafe in m_sender.
    std::size_t hostField = SIZE_MAX;
};

// Walks the list and returns the first record with this OID, or null when there is none. The
// pointer leads into the objects vector, so adding or removing objects can leave it dangling.
const XmlRecord* CafeSnapshot::object(std::int64_t id) const
{
    for (const XmlRecord& o : objects)
        if (o.number("OID") == id)
            return &o;
    return nullptr;
}

// Searches only the outside list; an object inside the cafe is not found here even when its OID
// matches.
const XmlRecord* CafeSnapshot::outsideObject(std::int64_t id) const
{
    for (const XmlRecord& o : outsideObjects)
        if (o.number("OID") == id)
            return &o;
    return nullptr;
}

// Matches on the PID attribute, not on the position in the vector, although the parameter is
// called index.
const XmlRecord* CafeSnapshot::pet(std::int64_t index) const
{
    for (const XmlRecord& p : pets)
        if (p.number("PID") == index)
            return &p;
    return nullptr;
}

// Reuses the const search and casts the result back, which is legal because this object is not
// const here. Without as_const the call would pick this same overload and recurse without end.
XmlRecord* CafeSnapshot::pet(std::int64_t index)
{
    return const_cast<XmlRecord*>(std::as_const(*this).pet(index));
}

const CafeOrder* CafeSnapshot::order(std::int64_t id) const
{
    for (const CafeOrder& o : orders)
        if (o.id() == id)
            return &o;
    return nullptr;
}

// Finds the first collection record whose SS matches, null when the collection holds none for it.
const XmlRecord* CafeSnapshot::collectionOf(std::int64_t subSpecies) const
{
    for (const XmlRecord& r : collection)
        if (r.number("SS") == subSpecies)
            return &r;
    return nullptr;
}

// Slots count from 1 while the vector counts from 0: with nine orders, slot 1 is element 0 and
// slot 9 is element 8, while slots 0 and 10 give null. The range is checked on the signed value,
// so a negative slot cannot turn into a huge index in the cast.
const CafeGuestOrder* CafeSnapshot::guestOrder(std::int64_t slot) const
{
    if (slot < 1 || slot > static_cast<std::int64_t>(guestOrders.size()))
        return nullptr;
    return &guestOrders[static_cast<std::size_t>(slot - 1)];
}

// A pair that is not in the map counts as 0. The lookup uses find because the indexing operator
// would insert an entry and is not available on a const map.
int CafeSnapshot::costume(int part, int look) const
{
    const auto it = costumes.find({part, look});
    return it == costumes.end() ? 0 : it->second;
}

// Looks through the materials first and the products second, and the first map that has the item
// decides, even if its count there is 0. The two counts are never added together.
int CafeSnapshot::stored(const CafeItem& item) const
{
    for (const auto* kind : {&materials, &products}) {
        const auto it = kind->find(item);
        if (it != kind->end())
            return it->second;
    }
    return 0;
}

// Counts copies in the inventory only; goods kept as materials or products are reported by stored
// instead.
int CafeSnapshot::count(const CafeItem& item) const
{
    const auto it = inventory.find(item);
    return it == inventory.end() ? 0 : it->second;
}

// The argument has already been moved from when the folder is taken, so the folder is read from
// m_objectData. This works only while m_objectData is declared before m_defaultData in the class,
// since members are initialised in declaration order.
CafeState::CafeState(std::filesystem::path objectData)
    : m_objectData(std::move(objectData)), m_defaultData(m_objectData.parent_path())
{
}

CafeState::~CafeState() = default;

// Only drops the loaded object table; the new file is read when table is next called. The default
// folder for the other data tables stays the one derived in the constructor. Row pointers taken
// earlier die with the old table, which is why the swap waits for the lock.
void CafeState::setObjectData(std::filesystem::path csv)
{
    std::lock_guard lock(m_mutex);
    m_objectData = std::move(csv);
    m_table.reset();
}

// Built once, on the first call, and never changed afterwards, so pointers to its rows stay valid
// for the rest of the program. The lookup index in findCommand depends on that.
const std::vector<CafeState::Command>& CafeState::commands()
{
    // The values of a row are key, field count, cafe position, decimal positions, handler, trim,
    // text positions, fileWins, textTakesRest and hostField, with the later ones left out when the
    // defaults fit. For example, pet/update_pet_name ends in false, {4}, false, true: no trimming,
    // field 4 is a text, no file takes precedence, and that text may hold commas. A key may appear
    // twice if the field counts differ, as with the box and hat draws.
    static const std::vector<Command> list = {
        {"system_objs/create_sys_objs_order", 7, 0, {}, &CafeState::createOrder},
        {"system_objs/create_sys_objs_order_with_ribbon", 7, 0, {}, &CafeState::createOrder},
        {"system_objs/stock_sys_obj_order_with_ribbon", 4, 0, {}, &CafeState::finishOrderNow},
        {"system_objs/cancel_sys_obj_order", 3, 0, {}, &CafeState::cancelOrder},
        {"system_objs/get_sys_objs_order", 2, 0, {}, &CafeState::machineOrders},
        {"system_objs/get_sys_objs_order_for_login", 1, 0, {}, &CafeState::loginOrders},
        {"system_objs/add_system_obj_slot", 3, 0, {}, &CafeState::addSlot},
        {"order/get_truck_order", 1, 0, {}, &CafeState::truckOrders},
        // The goods are a text ("4^4^5"), the moved goods too ("9#1#0#3^9#1#1#2").
        {"order/create_truck_order", 3, 0, {}, &CafeState::createTruckOrder, false, {2}},
        {"order/go_delievery_truck_order_with_ribbon", 2, 0, {}, &CafeState::finishTruckWithRibbon},
        {"order/delievery_truck_order", 1, 0, {}, &CafeState::collectTrucks},
        {"order/stock_truck_order", 2, 0, {}, &CafeState::stockTruckGoods, false, {1}},
        {"incafe_objs/create_incafe_obj", 8, 0, {1, 2}, &CafeState::createObject},
        {"incafe_objs/create_incafe_tile_wall", 8, 0, {1, 2}, &CafeState::createTileOrWall},
        {"incafe_objs/delete_incafe_obj", 2, 0, {}, &CafeState::sellObject},
        {"incafe_objs/update_incafe_obj", 13, 0, {2, 3}, &CafeState::moveObject},
        {"incafe_objs/rotate_tile_incafe_obj", 7, 0, {1, 2}, &CafeState::rotatePiece},
        {"incafe_objs/change_all_incafe_tiles", 4, 0, {}, &CafeState::changeAllTiles},
        {"incafe_objs/change_all_incafe_objs", 4, 0, {}, &CafeState::changeAllObjects},
        // [bulk store or sale, look changes of chairs, tables and landmarks: added with them]
        // The id list is a text ("7001^7002").
        {"inven_objs/insert_incafe_objs_to_inven", 2, 0, {}, &CafeState::storeSelection, false, {1}},
        {"incafe_objs/sell_incafe_objs", 2, 0, {}, &CafeState::sellSelection, false, {1}},
        {"incafe_objs/change_incafe_chair_table", 5, 0, {}, &CafeState::changeChairOrTable},
        {"incafe_objs/change_landmark_objs", 6, 0, {}, &CafeState::changeLandmark},
        {"incafe_objs/get_landmark_objs", 1, 0, {}, &CafeState::landmarkList},
        // The object id comes first here, the cafe id second.
        {"incafe_objs/clear_incafe_obj_seed", 6, 1, {}, &CafeState::clearSeed},
        {"incafe_objs/update_incafe_obj_favor", 5, 0, {}, &CafeState::clearFavor},
        {"incafe_objs/update_incafe_obj_seed_with_favor", 6, 0, {}, &CafeState::clearFavorWithSeed},
        {kObjectListKey, 1, 0, {}, &CafeState::objectList},
        // A visit reads another cafe's objects by this name: the same held list.
        {"incafe_objs/get_incafe_objs", 1, 0, {}, &CafeState::objectList},
        {"inven_objs/delete_inven_obj", 9, 0, {6, 7}, &CafeState::takeOutObject},
        {"inven_objs/delete_inven_tiles", 4, 0, {}, &CafeState::takeOutTiles},
        {"inven_objs/delete_inven_tile_wall", 8, 0, {}, &CafeState::takeOutWall},
        {"inven_objs/create_inven_obj", 5, 0, {}, &CafeState::storeFromShop},
        {"inven_objs/insert_incafe_obj_to_inven", 6, 0, {}, &CafeState::storeFromCafe},
        {"inven_objs/get_inven_objs", 1, 0, {}, &CafeState::inventoryList},
        {"inven_objs/sell_inven_obj", 3, 0, {}, &CafeState::sellInventoryObject},
        {"incafe_objs/clear_incafe_obj_litter", 5, 0, {}, &CafeState::clearLitter},
        {"friend/go_friend_pettoy_favor", 4, 0, {}, &CafeState::friendFavor},
        {"incafe_objs/go_attraction_objs", 4, 0, {}, &CafeState::attraction},
        {"pet/go_sleeping_pet", 4, 0, {}, &CafeState::sleepingPet},
        {"pet/go_cute_pet", 5, 0, {}, &CafeState::cutePet},
        {kPetCollectionKey, 1, 0, {}, &CafeState::petCollection},
        {"collection/set_reward_pet_col", 3, 0, {}, &CafeState::petCollectionReward},
        {"collection/set_reward_pet_cols", 2, 0, {}, &CafeState::petCollectionTotalReward},
        {"pettoy/go_pettoy_objs_with_ribbon", 2, 0, {}, &CafeState::petToyWithRibbon},
        // [outside objects read: outcafe_objs/get_outcafe_objs -> outsideList, added with it]
        {"outcafe_objs/get_outcafe_objs", 1, 0, {}, &CafeState::outsideList},
        {"outcafe_objs/create_outcafe_obj", 8, 0, {1, 2}, &CafeState::createOutsideObject},
        {"outcafe_objs/update_outcafe_obj", 8, 0, {2, 3}, &CafeState::moveOutsideObject},
        {"outcafe_objs/delete_outcafe_obj", 2, 0, {}, &CafeState::sellOutsideObject},
        {"outcafe_objs/complete_system_obj", 2, 0, {}, &CafeState::completeOutsideBuilding},
        {"outcafe_objs/complete_system_obj_with_ribbon", 2, 0, {}, &CafeState::completeOutsideBuildingWithRibbon},
        {"outcafe_objs/get_clearing_objs", 1, 0, {}, &CafeState::clearingList},
        {"outcafe_objs/update_clearing_obj", 2, 0, {}, &CafeState::clearObstacle},
        {"outcafe_objs/update_clearing_obj_with_ribbon", 2, 0, {}, &CafeState::clearObstacleWithRibbon},
        {"system_objs/stock_sys_obj_order", 6, 0, {}, &CafeState::stockBuildingOrders, false, {2}},
        {"pet_order/create_pet_order", 2, 0, {}, &CafeState::createPetOrder},
        {"pet_order/create_pet_order_with_coupon", 2, 0, {}, &CafeState::createPetOrderWithCoupon},
        {"pet_order/reward_pet_order", 2, 0, {}, &CafeState::rewardPetOrder},
        {"pet_order/create_pet_house_outcafe_obj", 5, 0, {}, &CafeState::buyPetHouseSkin},
        {"pet_order/delete_pet_house_inven_obj", 3, 0, {}, &CafeState::wearPetHouseSkin},
        // [upgrade levels read: system_objs/get_sys_objs_info -> sysInfoList, added with it]
        {"system_objs/get_sys_objs_info", 1, 0, {}, &CafeState::sysInfoList},
        {"system_objs/upgrade_sys_obj", 3, 0, {}, &CafeState::upgradeSystemObject, false, {1}},
        {"system_objs/upgrade_sys_obj_with_ribbon", 3, 0, {}, &CafeState::buyUpgradeMaterials},
        {"mystery_store/reset_lab_buff_coupon", 2, 0, {}, &CafeState::resetLabBuffWithCoupon},
        {"mystery_store/reset_lab_buff_card", 2, 0, {}, &CafeState::resetLabBuffWithCards},
        // [laboratory read: mystery_store/get_mystery_store_info_for_login -> mysteryStoreInfo, added with it]
        // The login read sends the cafe id and 1.
        {"mystery_store/get_mystery_store_info_for_login", 2, 0, {}, &CafeState::mysteryStoreInfo},
        // The store's own read (cafe id, refresh flag) answers from the same held element.
        {"mystery_store/get_mystery_store_info", 2, 0, {}, &CafeState::mysteryStoreInfo},
        {"incafe_objs/complete_system_obj", 2, 0, {}, &CafeState::completeSystemObject},
        {"incafe_objs/complete_system_obj_with_ribbon", 2, 0, {}, &CafeState::completeSystemObjectWithRibbon},
        {"cafe/unlock_cafe_system", 7, 0, {}, &CafeState::unlockSystem},
        {"cafe/unlock_cafe_system_with_ribbon", 5, 0, {}, &CafeState::unlockSystemWithRibbon},
        {"cafe/complete_expand_cafe_map", 1, 0, {}, &CafeState::completeExpansion},
        {"cafe/complete_expand_cafe_map_with_ribbon", 1, 0, {}, &CafeState::completeExpansionWithRibbon},
        {"cafe/expand_cafe_map", 2, 0, {}, &CafeState::expandMap, false, {}, true},
        {"cafe/expand_cafe_map_with_cash", 2, 0, {}, &CafeState::expandMapWithCash, false, {}, true},
        {"cafe/expand_cafe_map_with_ribbon", 4, 0, {}, &CafeState::expandMapWithRibbon, false, {}, true},
        {"cafe/set_cafe", 4, 0, {}, &CafeState::setCafe},
        {"cafe/complete_quest", 3, 0, {}, &CafeState::completeQuest},
        {"cafe/complete_quest_with_ribbon", 4, 0, {}, &CafeState::completeQuestWithRibbon},
        {"cafe/get_experts", 1, 0, {}, &CafeState::expertList},
        {"cafe/reward_cafe_expert", 5, 0, {}, &CafeState::rewardExpert},
        {"event/get_event_login_info", 1, 0, {}, &CafeState::dailyEventLogin, false, {}, true},
        {"cafe/get_cafe_daily_event", 1, 0, {}, &CafeState::dailyEvent, false, {}, true},
        {"cafe/reward_cafe_daily_event", 2, 0, {}, &CafeState::rewardDailyEvent, false, {}, true},
        // The attendance file seeds the state (seedAttendance) and answers no request itself.
        {"cafe/set_attention", 1, 0, {}, &CafeState::setAttention},
        {"cafe/get_attention", 1, 0, {}, &CafeState::getAttention},
        {"cafe/set_story", 3, 0, {}, &CafeState::setStory},
        {"bill/buy_gold", 2, 0, {}, &CafeState::buyGold},
        // The store's values are texts; the gift target is the last field.
        {"bill/regist_bill", 11, 0, {}, &CafeState::registBill, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"bill/verify_bill", 7, 0, {}, &CafeState::verifyBill, false, {1, 2, 3, 4, 5, 6}},
        {"bill/consume_bill", 4, 0, {}, &CafeState::consumeBill, false, {1, 2, 3}},
        {"bill/cancel_bill", 4, 0, {}, &CafeState::cancelBill, false, {1, 2, 3}},
        {"bill/buy_gold_with_cash", 4, 0, {}, &CafeState::buyGoldWithCash},
        {"bill/check_cash_package", 2, 0, {}, &CafeState::checkCashPackage},
        // The history file seeds the state (seedPayment).
        {"bill/get_payment_history", 1, 0, {}, &CafeState::paymentHistory},
        {"bill/reward_gift_for_payment", 2, 0, {}, &CafeState::claimPaymentGift},
        // The monthly state file seeds the state (seedMonthlyEvent).
        {"event/get_cafe_monthly_event", 1, 0, {}, &CafeState::monthlyEventState},
        {"event/reward_cafe_monthly_event", 2, 0, {}, &CafeState::rewardMonthlyMission},
        {"event/reward_cafe_monthly_event2", 2, 0, {}, &CafeState::rewardMonthlyPoints},
        {"event/reward_cafe_monthly_normal_event", 2, 0, {}, &CafeState::rewardMonthlySlot},
        {"event/reset_monthly_normal_event_with_gold", 2, 0, {}, &CafeState::resetMonthlySlotWithGold},
        {"event/reset_time_cafe_monthly_normal_event", 2, 0, {}, &CafeState::skipMonthlySlotWait},
        {"ranking/get_rank_for_monthly_event", 4, 0, {}, &CafeState::monthlyRanking},
        // The events file seeds the state (seedCafeEvents).
        {"cafe/get_cafe_event", 1, 0, {}, &CafeState::cafeEvents},
        {"cafe/reward_cafe_event", 5, 0, {}, &CafeState::rewardCafeEvent},
        {"cafe/reward_cafe_event2", 5, 0, {}, &CafeState::rewardCafeEvent2},
        {"ranking/get_rank_for_event", 4, 0, {}, &CafeState::cafeEventRanking},
        {"ranking/get_rank_special_order_event", 4, 0, {}, &CafeState::cafeEventRanking},
        {"bill/buy_landmark_with_maileage", 2, 0, {}, &CafeState::buyWithMileage},
        {"mystery_store/buy_mystery_store_item", 7, 0, {}, &CafeState::buyMysteryStoreItem},
        // The box form; the hat form sends the cafe id alone.
        {"mystery_store/gacha_mystery_store_item", 6, 0, {}, &CafeState::drawMysteryStoreBox},
        {"mystery_store/gacha_mystery_store_item", 1, 0, {}, &CafeState::drawHat},
        {"mystery_store/finished_gacha_mystery_store", 1, 0, {}, &CafeState::finishHat},
        {"mystery_store/charge_materials", 3, 0, {}, &CafeState::chargeHatMaterial},
        {"mystery_store/buy_mystery_store_item_with_card", 2, 0, {}, &CafeState::buyStoreEntryWithCards},
        // The NPC numbers an ad may bring cards of, joined with "^".
        {"mystery_store/buy_mystery_store_item_with_ad", 3, 0, {}, &CafeState::buyStoreEntryWithAd, false, {2}},
        {"mystery_store/exchange_mystery_store_item", 4, 0, {}, &CafeState::tradeNpcCards},
        {"gift/buy_event_gacha_with_cash", 3, 0, {}, &CafeState::buyEventGachaWithCash},
        // The items are a text ("1#2^5#3").
        {"bill/buy_card_with_cash", 2, 0, {}, &CafeState::buyCardWithCash, false, {1}},
        {kPlayerKey, 1, 0, {}, &CafeState::playerRecord},
        {kPetListKey, 1, 0, {}, &CafeState::petList},
        // The name and the looks are texts.
        {"pet/create_pet", 7, 0, {}, &CafeState::createPet, false, {4, 6}},
        {"pet/update_pet", 4, 0, {}, &CafeState::movePet},
        {"pet/delete_pet", 2, 0, {}, &CafeState::deletePet},
        {"pet/apply_pet_stat", 3, 0, {}, &CafeState::applyPetStat},
        {"pet_salon/upgrade_pet_at_salon", 2, 0, {}, &CafeState::upgradePetAtSalon},
        {"pet_salon/dye_pet_part_with_mat", 6, 0, {}, &CafeState::dyePetPart},
        {"pet_salon/buy_pet_dye_mat", 2, 0, {}, &CafeState::buyDyeMaterials, false, {1}},
        {"gift/get_gifts", 1, 0, {}, &CafeState::giftList},
        {"gift/send_gift_to_inven", 2, 0, {}, &CafeState::takeGift},
        {"gift/send_gifts_to_inven", 2, 0, {}, &CafeState::takeGiftTab},
        {"mystery_store/gacha_mystery_store_item_with_coupon", 6, 0, {}, &CafeState::drawWithGiftCoupon},
        {"stamp_store/get_stamp_shop_info", 1, 0, {}, &CafeState::stampStoreInfo},
        {"stamp_store/buy_stamp_shop_item", 2, 0, {}, &CafeState::buyStampStoreEntry},
        {"stamp_store/reset_stamp_shop_with_ribbon", 1, 0, {}, &CafeState::renewStampStore},
        {"pet_hotel/get_pet_hotel_info", 1, 0, {}, &CafeState::hotelInfo},
        {"pet_hotel/exchange_pet_info_at_hotel", 3, 0, {}, &CafeState::exchangeHotelPets},
        {"pet_hotel/gacha_pet_at_hotel", 2, 0, {}, &CafeState::drawHotelPet},
        {"pet_hotel/gacha_pets_at_hotel", 2, 0, {}, &CafeState::drawHotelPets},
        {"pet_hotel/buy_pet_at_hotel", 2, 0, {}, &CafeState::buyHotelPet},
        // The name is a text; a comma in it would have split it, which the client refuses.
        {"pet_hotel/change_pet_name_at_hotel", 3, 0, {}, &CafeState::renameHotelPet, false, {2}},
        {"pet_hotel/sell_pet_at_hotel", 2, 0, {}, &CafeState::sellHotelPet},
        {"pet_hotel/buy_pet_slot_at_hotel", 1, 0, {}, &CafeState::buyHotelRooms},
        {"pet_hotel/change_pet_at_hotel", 3, 0, {}, &CafeState::swapHotelPet},
        {"secret_garden/get_secret_garden_info", 1, 0, {}, &CafeState::gardenInfo},
        // The six rows and the cell lists are texts.
        {"secret_garden/reset_secret_garden_map", 7, 0, {}, &CafeState::resetGarden, false, {1, 2, 3, 4, 5, 6}},
        {"secret_garden/explore_secret_garden", 4, 0, {}, &CafeState::exploreGarden, false, {1}},
        {"secret_garden/explore_secret_garden_all", 2, 0, {}, &CafeState::exploreGardenAll, false, {1}},
        {"secret_garden/take_secret_garden_item", 4, 0, {}, &CafeState::takeGardenItem},
        {"secret_garden/reward_secret_garden", 2, 0, {}, &CafeState::rewardGarden},
        {"secret_garden/init_secret_garden_time_with_ribbon", 1, 0, {}, &CafeState::enterGardenWithCash},
        {"secret_garden/play_ad_for_secret_garden", 1, 0, {}, &CafeState::gardenAd},
        {"system_objs/raise_sys_obj_durability", 7, 0, {}, &CafeState::raiseDurability},
        {"system_objs/raise_sys_obj_durability_with_ad", 4, 0, {}, &CafeState::raiseDurabilityWithAd},
        {"cafe/charge_cafe_hp", 4, 0, {}, &CafeState::chargeManagerHp},
        {"cafe/charge_cafe_hp_with_ad", 1, 0, {}, &CafeState::chargeManagerHpWithAd},
        {"pet/charge_pet_hp", 5, 0, {}, &CafeState::chargePetHp},
        {"pet/charge_pet_hp_with_ad", 2, 0, {}, &CafeState::chargePetHpWithAd},
        // The map tile is sent with "%d"; the name is a text sent as typed, commas and all.
        {"pet/update_pet_name", 5, 0, {}, &CafeState::renamePet, false, {4}, false, true},
        // [pets from the inventory and the tutorial reset: added with them]
        // The pet's name is a text.
        {"pet/insert_incafe_pet_from_inven", 17, 0, {}, &CafeState::insertPetFromInventory, false, {5}},
        {"cafe/reset_tutorial", 3, 0, {}, &CafeState::resetTutorial},
        // The two names are texts.
        {"cafe/create_cafe", 4, 0, {}, &CafeState::createCafe, false, {1, 2}},
        // The client writes a blank after the last number.
        {"pet/care_pet", 4, 0, {}, &CafeState::carePet, true},
        {"pet/go_adult_pet", 5, 0, {}, &CafeState::growUpPet},
        {"pet/care_baby_pet", 6, 0, {}, &CafeState::careBabyPet},
        {"pet/feed_pet_with_ribbon", 5, 0, {}, &CafeState::feedPetWithRibbon},
        {"pet/feed_pet", 5, 0, {}, &CafeState::feedPet},
        {"pet/go_errand_pet", 2, 0, {}, &CafeState::goErrandPet},
        {"pet/go_errand_pet_with_ribbon", 2, 0, {}, &CafeState::goErrandPetWithRibbon},
        {"pet/play_pet_with_ribbon", 3, 0, {}, &CafeState::playPetWithRibbon},
        {"pet/play_pet", 3, 0, {}, &CafeState::playPet},
        {"pet/complete_errand_pet", 2, 0, {}, &CafeState::completeErrand},
        {"pet/reward_bubble_for_pet", 2, 0, {}, &CafeState::talkReward},
        {"pet/reward_bubble_for_pet_with_ad", 2, 0, {}, &CafeState::talkRewardWithAd},
        {"pettoy/go_pettoy_objs", 4, 0, {}, &CafeState::petToy},
        {kGuestOrderListKey, 1, 0, {}, &CafeState::guestOrderList},
        {"order/get_cafe_order", 1, 0, {}, &CafeState::guestOrderList},
        // The pet kinds are a text ("101#102^301#302").
        {"order/create_cafe_order", 4, 0, {}, &CafeState::createGuestOrder, false, {3}, true},
        {"order/complete_cafe_order", 5, 0, {}, &CafeState::completeGuestOrder, false, {}, true},
        {"order/complete_cafe_order_with_ribbon", 4, 0, {}, &CafeState::completeGuestOrderWithRibbon, false, {}, true},
        {"order/delete_cafe_order", 3, 0, {}, &CafeState::deleteGuestOrder, false, {}, true},
        {"order/delete_cafe_order_with_ribbon", 2, 0, {}, &CafeState::deleteGuestOrderWithRibbon, false, {}, true},
        {"order/create_cafe_ad", 2, 0, {}, &CafeState::createGuestAd, false, {}, true},
        {"order/complete_cafe_ad", 4, 0, {}, &CafeState::completeGuestAd, false, {}, true},
        {"order/cancel_cafe_ad", 2, 0, {}, &CafeState::cancelGuestAd, false, {}, true},
        {"order/complete_watch_ad", 3, 0, {}, &CafeState::watchGuestAd, false, {}, true},
        {"order/create_cafe_order_special", 6, 0, {}, &CafeState::createSpecialOrder, false, {}, true},
        {"order/complete_friend_order", 5, 0, {}, &CafeState::completeFriendOrder, false, {}, true},
        {"order/complete_friend_order_with_ribbon", 5, 0, {}, &CafeState::completeFriendOrder, false, {}, true},
        {"cafe/change_avata_item", 2, 0, {}, &CafeState::wearCostume, false, {}, true},
        {"cafe/upgrade_skill_level", 2, 0, {}, &CafeState::trainStat, false, {}, true},
        {"cafe/buy_avata_item", 8, 0, {}, &CafeState::buyCostumes, false, {}, true},
        {"cafe/buy_avata_item_with_coupon", 2, 0, {}, &CafeState::buyCostumeWithCoupons, false, {}, true},
        // The name is a text, sent as typed.
        {"cafe/update_cafe_name", 2, 0, {}, &CafeState::renameCafe, false, {1}, true, true},
        {"npc/open_npc", 5, 0, {}, &CafeState::openNpc, false, {}, true},
        {"npc/reward_npc", 2, 0, {}, &CafeState::rewardNpc, false, {}, true},
        {"npc/change_npc_billboard", 5, 0, {}, &CafeState::mountBillboard, false, {}, true},
        {"npc/upgrade_npc_billboard", 3, 0, {}, &CafeState::upgradeBillboard, false, {}, true},
        {"npc/sell_npc_billboard", 3, 0, {}, &CafeState::sellBillboard, false, {}, true},
        // [storage: reads, upgrades and landmark grades, added with them]
        {"order/get_storage_for_login", 1, 0, {}, &CafeState::storageLogin},
        {"order/get_material_storage", 1, 0, {}, &CafeState::materialStorage},
        {"order/get_product_storage", 1, 0, {}, &CafeState::productStorage},
        {"system_objs/upgrade_system_obj", 2, 0, {}, &CafeState::upgradeStorage, false, {}, true},
        {"system_objs/upgrade_system_obj_with_ribbon", 5, 0, {}, &CafeState::upgradeStorageWithRibbon, false, {}, true},
        {"cafe/expand_landmark_beds", 1, 0, {}, &CafeState::expandBeds, false, {}, true},
        {"cafe/expand_landmark_tree", 1, 0, {}, &CafeState::expandTree, false, {}, true},
        {"cafe/expand_landmark_beds_with_ribbon", 4, 0, {}, &CafeState::expandBedsWithRibbon, false, {}, true},
        {"friend/get_favor_landmark", 1, 0, {}, &CafeState::favorList},
        {"friend/done_favor_landmark", 1, 0, {}, &CafeState::collectFavors, false, {}, true},
        {"friend/do_favor_landmark", 2, 0, {}, &CafeState::doFavorLandmark, false, {}, false, false, 1},
        {"friend/get_friends", 1, 0, {}, &CafeState::friendList},
        {"friend/get_followers", 2, 0, {}, &CafeState::followerList},
        // The searched name and the social id are texts; a comma in one splits it, and the
        // wrong field count is refused.
        {"friend/search_friend", 2, 0, {}, &CafeState::searchFriend, false, {1}, true},
        {"friend/create_sns_friend", 2, 0, {}, &CafeState::createSnsFriend, false, {1}, true},
        // [guest book and boards: CafePosts.cpp]
        {"post/get_posts", 2, 0, {}, &CafeState::guestBook},
        {"post/get_post_login_info", 2, 0, {}, &CafeState::guestBookAtLogin},
        {"post/create_post", 4, 0, {}, &CafeState::createPost, false, {2}},
        {"post/notice_post", 2, 0, {}, &CafeState::noticePost},
        {"board/get_board_list", 3, 0, {}, &CafeState::boardPage},
        {"board/get_bs_board_list", 3, 0, {}, &CafeState::tradePage},
        {"board/create_board", 2, 0, {}, &CafeState::createBoardPost, false, {1}},
        {"board/create_bs_board", 2, 0, {}, &CafeState::createTradePost, false, {1}},
        {"friend/reqeust_friend", 2, 0, {}, &CafeState::requestFriend, false, {}, false, false, 1},
        {"friend/accept_friend", 3, 0, {}, &CafeState::acceptFriend, false, {}, false, false, 1},
        {"friend/delete_friend", 2, 0, {}, &CafeState::deleteFriend, false, {}, false, false, 1},
        {"friend/set_best_friend", 2, 0, {}, &CafeState::setBestFriend},
        {"friend/get_favors", 1, 0, {}, &CafeState::favorEntryList},
        {"friend/req_favor_sys_obj", 5, 0, {}, &CafeState::askFavor},
        {"friend/do_favor_sys_obj", 8, 3, {}, &CafeState::doFavor, false, {}, false, false, 0},
        {"friend/do_favor_sys_obj_for_npc", 8, 3, {}, &CafeState::doFavor, false, {}, false, false, 0},
        {"friend/done_favor_sys_obj", 5, 0, {}, &CafeState::collectFavor},
        // [tourist bus and express delivery: added with them]
        {"order/get_bus_order", 1, 0, {}, &CafeState::busOrders, false, {}, true},
        {"order/get_bus_order_no_reset", 1, 0, {}, &CafeState::busOrders, false, {}, true},
        {"order/get_bus_order_for_login", 1, 0, {}, &CafeState::busOrders, false, {}, true},
        {"order/complete_bus_order", 3, 0, {}, &CafeState::completeBusOrder, false, {}, true},
        {"order/complete_bus_order_with_ribbon", 3, 0, {}, &CafeState::completeBusOrderWithRibbon, false, {}, true},
        {"order/get_bus_order_for_help_count", 1, 0, {}, &CafeState::busHelpAskers, false, {}, true},
        {"order/get_bus_order_for_help", 1, 0, {}, &CafeState::busHelpOrders, false, {}, true},
        {"order/help_bus_order", 4, 0, {}, &CafeState::helpBusOrder, false, {}, true, false, 3},
        {"order/help_bus_order_with_ribbon", 4, 0, {}, &CafeState::helpBusOrderWithRibbon, false, {}, true, false, 3},
        {"order/complete_bus_orders", 1, 0, {}, &CafeState::sendBusOff, false, {}, true},
        {"order/cancel_bus_order", 1, 0, {}, &CafeState::cancelBus, false, {}, true},
        {"order/go_restart_time_bus_order", 1, 0, {}, &CafeState::callBusBack, false, {}, true},
        // [sell stand: added with it]
        {"sell_stand/get_sell_stand_login_info", 1, 0, {}, &CafeState::sellStandLogin},
        {"sell_stand/get_sell_stand_objs", 1, 0, {}, &CafeState::sellStandObjects},
        {"sell_stand/get_sell_stand_npc_objs", 1, 0, {}, &CafeState::sellStandNpcObjects},
        {"sell_stand/set_sell_stand_obj", 9, 0, {}, &CafeState::setSellStandObject, false, {8}},
        {"sell_stand/cancel_sell_stand_obj", 6, 0, {}, &CafeState::cancelSellStandObject},
        {"sell_stand/earn_sell_stand_obj", 7, 0, {}, &CafeState::earnSellStandObject},
        {"sell_stand/recall_sell_stand_obj", 6, 0, {}, &CafeState::recallSellStandObject},
        {"sell_stand/update_sell_stand_obj", 8, 0, {}, &CafeState::updateSellStandObject},
        {"sell_stand/reset_sell_stand_obj_price", 6, 0, {}, &CafeState::resetSellStandPrice},
        {"sell_stand/buy_sell_stand_obj", 8, 0, {}, &CafeState::buySellStandObject, false, {7}, false, false, 6},
        {"sell_stand/buy_sell_stand_npc_obj", 2, 0, {}, &CafeState::buySellStandNpcObject},
        {"sell_stand/add_sell_stand_slot", 4, 0, {}, &CafeState::addSellStandSlot},
        {"sell_stand/add_sell_stand_npc_slot", 1, 0, {}, &CafeState::addSellStandNpcSlot},
        {"sell_stand/update_ad_time_with_ribbon", 1, 0, {}, &CafeState::endSellStandAdWait},
        {"sell_stand/get_sell_stand_catalog", 1, 0, {}, &CafeState::sellStandCatalog},
        {"sell_stand/buy_sell_stand_ad_obj", 2, 0, {}, &CafeState::buySellStandAdObject},
        {"quest_speedy/get_quest_speedy", 1, 0, {}, &CafeState::speedyState, false, {}, true},
        {"quest_speedy/set_quest_speedy", 2, 0, {}, &CafeState::buySpeedyPeriod, false, {}, true},
        {"quest_speedy/create_quest_speedy", 5, 0, {}, &CafeState::sendSpeedyRun, false, {}, true},
        {"quest_speedy/complete_quest_speedy", 1, 0, {}, &CafeState::collectSpeedyRun, false, {}, true},
    };
    return list;
}

// Returns the form of the key with exactly this many fields, or the key's first form when no count
// is given or none matches; null means an unknown key. With
// mystery_store/gacha_mystery_store_item, 1 field finds the hat draw and 6 the box draw, while 3
// falls back to the box draw, whose count answer then finds wrong and refuses.
const CafeState::Command* CafeState::findCommand(std::string_view key, std::optional<std::size_t> fields)
{
    // Each key's forms in table order, made once: a request used to walk the whole table twice.
    static const auto forms = [] {
        // The keys are views of the string literals in the table and the values point at its rows,
        // so nothing is copied. Several forms of one key are kept in table order, which decides
        // the first form.
        std::unordered_map<std::string_view, std::vector<const Command*>> index;
        for (const Command& c : commands())
            index[c.key].push_back(&c);
        return index;
    }();
    const auto it = forms.find(key);
    if (it == forms.end())
        return nullptr;
    // Of two rows with the same key and the same count, only the earlier could ever be reached.
    if (fields)
        for (const Command* c : it->second)
            if (c->fields == *fields)
                return c;
    // The list is never empty here, because an entry in the index is created only by adding a row
    // to it.
    return it->second.front();
}

// Reads the id of the acting cafe from a raw request without running it. Most commands carry it
// first, but incafe_objs/clear_incafe_obj_seed has it at position 1 and friend/do_favor_sys_obj at
// position 3, which is why the table is asked. A key without a row is read at position 0. The
// result is empty when the field is absent, is not a number or is not above 0.
std::optional<std::int64_t> CafeState::cafeOf(const std::string& key, const std::vector<std::string>& pFields)
{
    const Command* command = findCommand(key, std::nullopt);
    const std::size_t field = command ? command->cafeField : 0;
    // The position is compared with the size first, since a request may carry fewer fields than
    // its command needs.
    const auto id = field < pFields.size() ? parseInteger(pFields[field]) : std::nullopt;
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

// There are three outcomes. An empty optional means the state has nothing to say, for example for
// an unknown key or a record no command has changed yet; a reply with Result -1 means the fields
// were malformed; otherwise the handler's text is returned. Callers must keep the empty result
// apart from a refusal.
std::optional<std::string> CafeState::answer(const std::string& key, const std::vector<std::string>& pFields,
                                             std::int64_t now, const FileReader& files)
{
    // Goes before everything else, so a read answered here never meets the field checks or the
    // fileWins test below. This method holds no lock yet when it makes this call or the two that
    // follow.
    if (auto held = heldRead(key, pFields, now, files))
        return held;
    // This key has no row in the command table, so it has to be caught before the lookup; what
    // grownMap returns is final, and the code below is not tried.
    if (key == "cafe/get_cafe_map")
        return grownMap(pFields, now, files);
    // Also ahead of the table lookup, because an unknown key ends the method there; an empty
    // result simply lets the request carry on.
    if (auto deleted = deleteBoardPost(key, pFields, now))
        return deleted;
    // A command sent in two forms is told apart by its field count.
    const Command* command = findCommand(key, pFields.size());
    // An unknown key is not refused: the empty result leaves the request to the caller.
    if (!command)
        return std::nullopt;
    // Tested before any parsing or seeding, so a request answered by its pinned file neither
    // creates a cafe nor changes one.
    if (command->fileWins && files && files(key))
        return std::nullopt;
    // The player record is its file (read as it stands now) until a command has written it.
    if (key == kPlayerKey) {
        // This branch parses the single id itself because it must return before the general path,
        // which would seed the cafe. A wrong field count or a bad number therefore yields an empty
        // result here, not a refusal.
        const auto id = pFields.size() == 1 ? parseInteger(pFields[0]) : std::nullopt;
        std::lock_guard lock(m_mutex);
        // Uses find so that a mere read does not create an entry. The record is served from memory
        // only after a handler, such as setCafe or buyGold, has set playerChanged.
        const auto it = id ? m_cafes.find(*id) : m_cafes.end();
        if (it == m_cafes.end() || !it->second->playerChanged)
            return std::nullopt;
        return playerRecord(*it->second, Args{*id}, now);
    }
    // So is the pet list until a command has changed a pet; reading it meets no cafe.
    if (key == kPetListKey) {
        // Works like the player branch but watches petsChanged, so a change of the player alone
        // still leaves the pet list to its file.
        const auto id = pFields.size() == 1 ? parseInteger(pFields[0]) : std::nullopt;
        std::lock_guard lock(m_mutex);
        const auto it = id ? m_cafes.find(*id) : m_cafes.end();
        if (it == m_cafes.end() || !it->second->petsChanged)
            return std::nullopt;
        return petList(*it->second, Args{*id}, now);
    }
    // The shared reply for every malformed request below; it is built once and carries the
    // request's clock.
    const std::string refused = "<RSLT Result=\"-1\" timestamp=\"" + std::to_string(now) + "\"> </RSLT>";
    std::vector<std::string> fields = pFields;
    // Joins a text that was split at its commas. pet/update_pet_name has 5 fields; a name "a,b"
    // arrives as 6, so element 4 becomes "a" plus ",b" and the list is cut back to 5. Empty pieces
    // survive too, so "a,,b" comes out unchanged. The row is found in spite of the count because
    // findCommand falls back to the first form.
    if (command->textTakesRest && fields.size() > command->fields) {
        std::string& last = fields[command->fields - 1];
        // The loop starts at the first surplus field and runs before the resize, which would
        // otherwise discard the pieces being joined.
        for (std::size_t i = command->fields; i < fields.size(); ++i)
            last += "," + fields[i];
        fields.resize(command->fields);
    }
    // Every field is a number; a count other than the command's is a malformed request.
    if (fields.size() != command->fields)
        return refused;
    // Holds each field twice, as text and as a number at the same position, so a handler can use
    // the field positions of the request for both.
    Args args;
    for (const std::string& field : fields)
        args.text.push_back(command->trim ? trimmed(field) : field);
    // Any field that fails to parse refuses the whole request. Nothing has been locked, seeded or
    // changed up to here, so a refusal leaves no trace in the state.
    for (std::size_t i = 0; i < args.text.size(); ++i) {
        if (std::find(command->texts.begin(), command->texts.end(), i) != command->texts.end()) {
            // The 0 is a filler that keeps the numbers aligned with the texts. Without it, the
            // fields after a text would move down by one, and a handler would read the wrong
            // value.
            args.push_back(0);
            continue;
        }
        const bool decimal =
            std::find(command->decimals.begin(), command->decimals.end(), i) != command->decimals.end();
        if (decimal) {
            // The size is limited before the cast because converting a floating value that does
            // not fit the integer type is undefined. The cast cuts towards zero: 3.9 becomes 3 and
            // -0.5 becomes 0.
            const auto value = parseDecimal(args.text[i]);
            if (!value || std::fabs(*value) >= 2147483648.0)
                return refused;
            args.push_back(static_cast<std::int64_t>(*value));
        } else {
            const auto value = parseInteger(args.text[i]);
            if (!value)
                return refused;
            args.push_back(*value);
        }
    }
    // An id of 0 or below must stop here, since the lookup that follows would create and keep a
    // cafe under it.
    if (args[command->cafeField] <= 0)
        return refused;
    // Held until the method returns, through seeding and the handler, so that two commands cannot
    // interleave on the same cafe and the data tables cannot be swapped while a handler reads
    // them.
    std::lock_guard lock(m_mutex);
    // The reference points at the object owned by the map entry's unique_ptr, so it stays good
    // when the host cafe is added to the same map further down.
    Cafe& c = cafe(args[command->cafeField], now, files);
    // Lends the caller's file reader to the handler. It belongs to the caller and may be gone
    // after the call, so the pointer is cleared on both ways out.
    m_files = &files;
    std::string out;
    // The default position is SIZE_MAX, which is never below the number of fields, so ordinary
    // commands skip this branch. For friend/do_favor_landmark with the fields 5000 and 7000, the
    // handler works on cafe 7000 and finds cafe 5000 in m_sender. A value of 1 or less runs the
    // handler on the sender's own cafe.
    if (command->hostField < args.size() && args[command->hostField] > 1) {
        // A cafe cannot be its own visitor: the handler would get the same object as host and as
        // sender. By this point the sender's cafe has been seeded, so the refusal can leave it
        // newly held, though no handler has run.
        if (args[command->hostField] == c.id) {
            m_files = nullptr;
            return refused;
        }
        // The host may never have been met before, in which case it is seeded here from the same
        // reader and at the same clock.
        Cafe& host = cafe(args[command->hostField], now, files);
        // Set only around the handler call, so that a later command does not see a visitor from an
        // earlier one.
        m_sender = &c;
        out = (this->*(command->run))(host, args, now);
        m_sender = nullptr;
    } else {
        out = (this->*(command->run))(c, args, now);
    }
    m_files = nullptr;
    return out;
}

// Returns the held cafe or creates and seeds it. The files are read on this first meeting only;
// later edits to them are not seen until the cafe is dropped by reset, resetAll or seed. The lock
// must already be held. The reference is valid until the cafe is erased or replaced.
CafeState::Cafe& CafeState::cafe(std::int64_t cafeId, std::int64_t now, const FileReader& files)
{
    // Indexing inserts an empty pointer for a new id, so one lookup both tests for the cafe and
    // gives the place to store it.
    auto& slot = m_cafes[cafeId];
    if (slot)
        return *slot;
    slot = std::make_unique<Cafe>();
    Cafe& c = *slot;
    c.id = cafeId;
    c.seedClock = now;
    // The reader itself may be empty; the cafe then starts with nothing but its id, its clock and
    // the first free ids.
    if (files) {
        // These three texts are kept on the cafe as read, with their placeholders unfilled; the
        // parsing below works on filled copies.
        c.objectFile = files(kObjectListKey);
        c.orderFile = files(kLoginOrdersKey);
        c.collectionFile = files(kPetCollectionKey);
        if (const auto petFile = files(kPetListKey))
            c.content.pets = readElements(fillPlaceholders(*petFile, AnswerContext{now, {std::to_string(cafeId)}}), "PI");
        if (const auto playerFile = files(kPlayerKey)) {
            const auto records = readElements(fillPlaceholders(*playerFile, AnswerContext{now, {std::to_string(cafeId)}}), "UD");
            // Only the first UD element is taken as the player. If the file has none, the player
            // record stays empty.
            if (!records.empty())
                c.content.player = records.front();
        }
    }
    // Placeholders are filled as the file would have been answered at this moment.
    const AnswerContext context{now, {std::to_string(cafeId)}, m_epoch};
    if (c.objectFile)
        c.content.objects = readElements(fillPlaceholders(*c.objectFile, context), "OBI");
    // The file gives times relative to the moment of the request, while the state keeps absolute
    // ones, so that an order moves on as the clock does without being rewritten.
    if (c.orderFile)
        for (XmlRecord& record : readElements(fillPlaceholders(*c.orderFile, context), "SysOrder")) {
            CafeOrder order;
            // CT counts seconds since the finish and is negative while the order still runs: read
            // at 1000, a CT of -300 gives a finish at 1300 and a CT of 20 gives 980. It has to be
            // read before the next line moves the record away.
            order.finishAt = now - record.number("CT");
            order.record = std::move(record);
            c.content.orders.push_back(std::move(order));
        }
    if (c.collectionFile)
        c.content.collection = readElements(fillPlaceholders(*c.collectionFile, context), "COL");
    // By the time these steps run, the objects, orders, pets, player and collection from the files
    // are already in the content, so a step may look at them. A new step that needs them belongs
    // here and not further up.
    if (files) {
        seedGuestOrders(c, files(kGuestOrderListKey), files(kAdInfoKey), now);
        seedAvatar(c, files, context);
        seedNpcs(c, files, context);
        seedExperts(c, files, context);
        seedOutsideObjects(c, files, context);
        seedClearing(c, files, context);
        seedSysInfo(c, files, context);
        seedGarden(c, files, context);
        seedHotel(c, files, context);
        seedMailbox(c, files, context);
        seedLab(c, files, context);
        seedLandmarks(c, files, context);
        seedFavors(c, files, context);
        seedFavorEntries(c, files, context);
        seedFriendLists(c, files, context);
        seedCafeDirectory(c, files, context);
        seedGuestBook(c, files, context);
        seedStorage(c, files, context);
        seedTrucks(c, files, context);
        seedAttendance(c, files, context);
        seedPayment(c, files, context);
        seedMonthlyEvent(c, files, context);
        seedCafeEvents(c, files, context);
        // Gets the object table and the clock in place of the files; asking for the table here
        // loads it if this is its first use.
        seedBus(c, table(), now);
        seedSellStand(c, files, context);
        // The inventory file's copies (T, S, F, C); without it the inventory starts empty.
        if (const auto inventoryFile = files(kInventoryListKey)) {
            for (const XmlRecord& r : readElements(fillPlaceholders(*inventoryFile, context), "OBI")) {
                const std::int64_t copies = r.number("C");
                // Kept as 64-bit values until the range is checked. Cast straight to int, a number
                // that is too large could change into the key of a different item.
                const std::int64_t look[3] = {r.number("T"), r.number("S"), r.number("F")};
                const bool fits = std::all_of(std::begin(look), std::end(look), [](std::int64_t v) {
                    return v >= 0 && v <= std::numeric_limits<int>::max();
                });
                // A row outside the limits is skipped whole, not cut down: 1000 copies add
                // nothing, 999 add 999. The limit applies to a single row, and rows naming the
                // same item add up, so 5 and 7 copies make 12.
                if (fits && copies > 0 && copies <= kMaxSeededCopies)
                    c.content.inventory[CafeItem{static_cast<int>(look[0]), static_cast<int>(look[1]),
                                                 static_cast<int>(look[2])}] += static_cast<int>(copies);
            }
        }
    }
    // Must come after the objects and orders are in place, or the next new one could receive an id
    // already in use.
    renumber(c);
    return c;
}

// Sets both counters to one above the highest id in their list: objects 3 and 7 give 8, an empty
// list gives 1. Gaps are not refilled. Call it whenever the lists are replaced as a whole, as cafe
// and set do.
void CafeState::renumber(Cafe& c)
{
    c.nextObjectId = 1;
    for (const XmlRecord& o : c.content.objects)
        c.nextObjectId = std::max(c.nextObjectId, o.number("OID") + 1);
    c.nextOrderId = 1;
    for (const CafeOrder& o : c.content.orders)
        c.nextOrderId = std::max(c.nextOrderId, o.id() + 1);
}

// Remembers the path and drops the copy already loaded under this name; the file is opened only
// when a command next asks for the table. The file name is the same key dataTable uses, for
// example UserInfo.csv.
void CafeState::setDataTable(const std::string& fileName, std::filesystem::path csv)
{
    std::lock_guard lock(m_mutex);
    m_tablePaths[fileName] = std::move(csv);
    m_tables.erase(fileName);
}

// Replaces the whole list, so names given earlier and missing from the new list are no longer
// held.
void CafeState::setTakenCafeNames(std::vector<std::string> names)
{
    std::lock_guard lock(m_mutex);
    m_takenNames = std::move(names);
}

// Loads a table on first use and keeps it. A path given through setDataTable wins; otherwise the
// file of that name in the default folder is used. Later edits on disk are not noticed until
// setDataTable is called for the name. The lock must be held, and the reference should not be kept
// beyond the command, since setDataTable destroys the table it refers to.
const CsvTable& CafeState::dataTable(const std::string& fileName)
{
    auto it = m_tables.find(fileName);
    if (it == m_tables.end()) {
        const auto path = m_tablePaths.find(fileName);
        CsvTable table;
        table.load(path != m_tablePaths.end() ? path->second : m_defaultData / fileName);
        it = m_tables.emplace(fileName, std::move(table)).first;
    }
    return it->second;
}

// The epoch goes into the placeholder context when a cafe is seeded, so the content of cafes
// already held does not change; set it before a cafe is first met, or seed the cafe again.
void CafeState::setEpoch(std::int64_t epoch)
{
    std::lock_guard lock(m_mutex);
    m_epoch = epoch;
}

// Loads the object table on first use or after setObjectData has dropped it. It changes m_table,
// so the lock must be held even though the call looks like a plain read.
const ObjectTable& CafeState::table()
{
    if (!m_table) {
        m_table.emplace();
        m_table->load(m_objectData);
    }
    return *m_table;
}

// The pointer leads into the cached table and is meant for use within the current command. It can
// be null when the three numbers name no row, so callers test it first, as sendSpeedyRun does
// before reading the gold.
const ObjectRow* CafeState::row(int type, int subtype, int frame)
{
    return table().find(type, subtype, frame);
}

// Hands out a full copy made under the lock, so the caller can inspect it while commands go on. A
// cafe not yet met gives an empty optional; it is not seeded for the question.
std::optional<CafeSnapshot> CafeState::snapshot(std::int64_t cafeId) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_cafes.find(cafeId);
    if (it == m_cafes.end())
        return std::nullopt;
    return it->second->content;
}

// Starts the cafe over from the files at the given clock, discarding what commands did to it,
// including the flags that mark changed parts.
void CafeState::seed(std::int64_t cafeId, std::int64_t now, const FileReader& files)
{
    std::lock_guard lock(m_mutex);
    // Without this, cafe would find the held entry and return it without reading the files.
    m_cafes.erase(cafeId);
    cafe(cafeId, now, files);
}

// Installs content made by the caller without reading any file. Since no command has run, the
// flags that send reads to memory must be raised by hand, or the new content would stay hidden
// behind the files.
void CafeState::set(std::int64_t cafeId, CafeSnapshot content)
{
    std::lock_guard lock(m_mutex);
    auto c = std::make_unique<Cafe>();
    c->id = cafeId;
    c->content = std::move(content);
    // The objects, orders and collection are marked changed without a test, so an empty list here
    // counts as deliberately empty.
    c->objectsChanged = true;
    c->ordersChanged = true;
    // Marked only when the record has attributes; for content without a player, answer goes on
    // leaving the player record to its file. The conditional flags below follow the same pattern
    // for their own parts.
    c->playerChanged = !c->content.player.attributes.empty();
    c->collectionChanged = true;
    // A test that holds no pets of its own leaves the pet list to the file.
    c->petsChanged = !c->content.pets.empty();
    c->avatarChanged = !c->content.avatar.attributes.empty();
    c->costumesChanged = !c->content.costumes.empty();
    c->npcsChanged = !c->content.npcs.attributes.empty();
    c->labChanged = !c->content.lab.attributes.empty();
    c->storiesChanged = !c->content.stories.attributes.empty();
    // Needs the content in place and has to run before the pointer is moved into the map on the
    // next line.
    renumber(*c);
    // A cafe already held under this id is destroyed here and replaced as a whole; nothing of the
    // two is merged.
    m_cafes[cafeId] = std::move(c);
}

// Only forgets the cafe; unlike seed, it reads nothing. The next command for the id seeds it with
// that command's clock and files. An id that is not held is no error.
void CafeState::reset(std::int64_t cafeId)
{
    std::lock_guard lock(m_mutex);
    m_cafes.erase(cafeId);
}

// Forgets the cafes and also the boards and the last post id, which live outside any single cafe
// and therefore survive reset and seed. The table paths, loaded tables, epoch and taken names are
// settings, not play state, and are kept.
void CafeState::resetAll()
{
    std::lock_guard lock(m_mutex);
    m_cafes.clear();
    m_boards = {};
    m_lastPostId = 0;
}

} // namespace testserver
