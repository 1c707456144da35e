/*
 * Turns game events, named by category and action, into JSON analytics records and hands them to
 * the Java side for upload. Features first leave context here, such as balances, object, order or
 * pet data, and then call SendLog; BuildLog looks the names up in a fixed table, which decides the
 * record's numbers, its body and its extras. Pending context is used up by building, so it must be
 * set shortly before the record it belongs to. Experience, level and HP changes are measured
 * against "before" values kept in the game layer, and the upload address comes from CZQConfig.
 */
#include "net/CZQOrvaneLog.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "app/AppApi.h"
#include "guests/GuestsApi.h"
#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "engine/platform/Log.h"
#include "net/JsonWriter.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"

CZQOrvaneLog CZQOrvaneLog::_instance;

namespace {

// The body of a description: T writes just the level, M the money body, L the full state. Special
// actions are picked out by name in BuildLog.
enum class Desc { T, M, L, Special };

// Extras after a description body, in the order they are written.
enum Extra : unsigned {
    // Single bits, so that a table row can combine them. Order, pet and favour stand for texts
    // held in members, kPetHpLv for the numbers from fnPetHpLvSetting, kAdd for the detail text
    // and kAd for the ad log number.
    kOrder = 1u << 0,
    kPet = 1u << 1,
    kFavor = 1u << 2,
    kPetHpLv = 1u << 3,
    kAdd = 1u << 4,
    kAd = 1u << 5,
};

// One row of the table. Detail numbers need be neither unique nor gapless: both
// create_sys_objs_order actions use 3, and "order" has no 19.
struct Action {
    std::string_view name;
    int detail;
    Desc desc;
    unsigned extras;
};

struct Category {
    std::string_view name;
    int logId;
    // An initializer_list only views its elements; their storage here lasts as long as the static
    // table.
    std::initializer_list<Action> actions;
};

constexpr unsigned A = kAdd;
// The usual extras of a pet action: 2 | 8 | 16 = 26.
constexpr unsigned PHA = kPet | kPetHpLv | kAdd;
constexpr Desc T = Desc::T;
constexpr Desc M = Desc::M;

// An event goes out only if it has a row here. For example "pet" with "feed_pet" gives I_LogId 6
// and I_LogDetailId 8, a T body, then the pet text, the pet numbers and the detail. An M row needs
// the player record and the "before" values, a T row does not.
const Category kCategories[] = {
    {"auth", 1, {{"login_", 1, Desc::Special, 0}, {"leave_cafe", 4, Desc::L, 0},
                 {"leave_cancel_cafe", 5, Desc::L, 0}, {"NewCreate", 10, Desc::Special, 0}}},
    {"order", 2, {{"create_cafe_order", 1, T, kOrder | A}, {"delete_cafe_order_with_ribbon", 2, M, A},
                  {"complete_cafe_order", 3, M, kOrder | kPet | A}, {"complete_cafe_order_with_ribbon", 4, M, kOrder | kPet | A},
                  {"create_truck_order", 5, M, A}, {"go_delievery_truck_order_with_ribbon", 6, M, A},
                  {"delievery_truck_order", 7, T, A}, {"stock_truck_order", 8, M, A}, {"charge_spice_with_ribbon", 9, M, A},
                  {"complete_bus_order", 10, M, A}, {"complete_bus_order_with_ribbon", 11, M, A},
                  {"help_bus_order_with_ribbon", 12, M, kFavor | A}, {"complete_bus_orders", 13, M, A},
                  {"cancel_bus_order", 14, M, A}, {"help_bus_order", 15, M, A}, {"go_restart_time_bus_order", 16, M, A},
                  {"delete_cafe_order", 17, M, kOrder | A}, {"create_cafe_order_special", 18, T, A},
                  {"complete_friend_order", 20, M, A}, {"complete_friend_order_with_ribbon", 21, M, A},
                  {"complete_cafe_ad", 22, M, A | kAd}, {"cancel_cafe_ad", 23, T, A}, {"complete_watch_ad", 24, T, A | kAd}}},
    {"cafe", 3, {{"complete_expand_cafe_map_with_ribbon", 1, M, A}, {"unlock_cafe_system", 2, M, A},
                 {"unlock_cafe_system_with_ribbon", 3, M, A}, {"complete_expand_cafe_map", 4, T, A},
                 {"expand_landmark_beds_with_ribbon", 5, M, A}, {"expand_cafe_map_with_ribbon", 6, M, A},
                 {"expand_cafe_map", 7, T, A}, {"reward_cafe_expert", 8, T, A}, {"reward_attention", 9, M, A},
                 {"expand_landmark_beds", 10, M, A}, {"expand_landmark_tree", 11, M, A}, {"buy_avata_item", 12, M, A},
                 {"buy_avata_item_with_coupon", 13, M, A}, {"change_avata_item", 14, T, A}, {"charge_cafe_hp", 15, M, A},
                 {"set_cafe_title", 16, T, A}, {"reward_cafe_daily_event", 17, T, A}, {"upgrade_skill_level", 18, M, A},
                 {"get_attention", 19, T, A}, {"complete_quest_with_ribbon", 20, M, A}, {"reset_tutorial", 21, M, A},
                 {"expand_cafe_map_with_cash", 22, M, A}, {"charge_cafe_hp_with_ad", 23, T, A | kAd},
                 {"ad_close", 24, T, A | kAd}, {"ad_error", 25, T, A | kAd}, {"ad_fail_load", 26, T, A | kAd},
                 {"ad_maxcount", 27, T, A | kAd}}},
    {"incafe_objs", 4, {{"create_incafe_tile_wall", 1, M, A}, {"create_incafe_obj", 2, M, A}, {"delete_incafe_obj", 3, M, A},
                        {"complete_system_obj", 4, T, A}, {"complete_system_obj_with_ribbon", 5, M, A},
                        {"change_all_incafe_objs", 6, M, A}, {"change_landmark_objs", 7, M, A},
                        {"change_incafe_chair_table", 8, M, A}}},
    {"outcafe_objs", 5, {{"create_outcafe_obj", 1, M, A}, {"delete_outcafe_obj", 2, M, A},
                         {"update_clearing_obj", 3, M, A}, {"update_clearing_obj_with_ribbon", 4, M, A}}},
    {"pet", 6, {{"go_sleeping_pet", 1, T, PHA}, {"create_pet", 2, T, PHA}, {"apply_pet_stat", 3, T, PHA},
                {"care_baby_pet", 4, T, PHA}, {"go_adult_pet", 5, T, PHA}, {"complete_errand_pet", 6, M, PHA},
                {"charge_pet_hp", 7, T, PHA}, {"feed_pet", 8, T, PHA}, {"go_errand_pet", 9, T, PHA},
                {"go_errand_pet_with_ribbon", 10, M, PHA}, {"go_cute_pet", 11, T, PHA}, {"play_pet_w", 12, T, PHA},
                {"feed_pet_with_ribbon", 13, M, PHA}, {"update_pet_skill_book", 14, M, PHA},
                {"play_pet_with_ribbon", 15, M, PHA}, {"pet_menu_open", 16, T, A}, {"reward_bubble_for_pet", 17, T, A},
                {"play_pet_p", 18, T, PHA}, {"charge_pet_hp_with_ad", 19, T, kPet | kAd},
                {"reward_bubble_for_pet_with_ad", 20, T, A | kAd}}},
    {"pet_salon", 7, {{"charge_dye_mat_with_ribbon", 1, M, A}, {"dye_pet_at_salon", 2, M, A},
                      {"upgrade_pet_at_salon", 3, M, A}, {"buy_pet_dye_mat", 4, M, A},
                      {"dye_pet_part_with_mat", 5, T, A}, {"dye_pet_part_with_mat_coupon", 6, M, A}}},
    {"pettoy", 8, {{"go_pettoy_objs", 1, T, PHA}, {"complete_pettoy_objs", 2, T, PHA}, {"go_pettoy_objs_with_ribbon", 3, M, PHA},
                   {"repair_pettoy_objs", 4, M, A}, {"repair_pettoy_objs_with_ribbon", 5, M, A}}},
    {"secret_garden", 9, {{"go_secret_garden", 1, M, A}, {"add_secret_garden_slot", 2, M, A},
                          {"init_secret_garden_time_with_ribbon", 3, M, A}, {"reward_secret_garden", 4, M, A},
                          {"take_secret_garden_item", 5, M, A}, {"reset_secret_garden_map", 6, T, A},
                          {"explore_secret_garden", 7, T, A}, {"explore_secret_garden_all", 8, T, A},
                          {"play_ad_for_secret_garden", 9, T, A | kAd}}},
    {"system_objs", 10, {{"stock_sys_obj_order_with_ribbon", 1, M, A}, {"add_system_obj_slot", 2, M, A},
                         {"create_sys_objs_order", 3, M, A}, {"create_sys_objs_order_with_ribbon", 3, M, A},
                         {"stock_sys_obj_order", 4, M, A}, {"upgrade_system_obj", 5, M, A},
                         {"upgrade_system_obj_with_ribbon", 6, M, A}, {"raise_sys_obj_durability", 7, M, A},
                         {"charge_sys_obj_product_with_ribbon", 8, M, A}, {"upgrade_sys_obj", 9, M, A},
                         {"upgrade_sys_obj_with_ribbon", 10, M, A}, {"upgrade_sys_obj_level", 11, M, A},
                         {"cancel_sys_obj_order", 12, T, A}, {"raise_sys_obj_durability_with_ad", 13, T, A | kAd}}},
    {"bill", 11, {{"regist_bill", 1, T, A}, {"verify_bill", 2, M, A}, {"consume_bill", 3, M, A}, {"cancel_bill", 4, T, A},
                  {"buy_gold", 5, M, A}, {"buy_gold_with_cash", 6, M, A}, {"buy_card_with_cash", 7, M, A},
                  {"buy_gold_with_cash_Token", 8, M, A}, {"set_check_reward_gift", 9, M, A},
                  {"buy_landmark_with_maileage", 10, M, A}, {"reward_gift_for_payment", 11, M, A}, {"bill_error", 12, T, A}}},
    {"collection", 12, {{"set_reward_each_collection", 1, M, A}, {"set_reward_collection", 2, M, A}}},
    {"friend", 13, {{"go_friend_pettoy_favor", 1, M, A}, {"create_friend", 2, M, A}, {"delete_friend", 3, M, A},
                    {"do_favor_sys_obj", 4, M, A}, {"do_favor_landmark", 5, M, A}, {"done_favor_landmark", 6, M, A},
                    {"reqeust_friend", 7, T, A}, {"done_favor_sys_obj", 8, T, A}}},
    {"gift", 14, {{"send_gift_to_inven", 1, M, A}, {"land_mark_buff_gift", 2, T, A}, {"send_gifts_to_inven", 3, M, A},
                  {"buy_event_gacha_with_cash", 4, M, A}}},
    {"inven_objs", 15, {{"delete_inven_obj", 1, M, A}, {"create_inven_obj", 2, M, A}, {"insert_incafe_obj_to_inven", 3, M, A},
                        {"sell_inven_obj", 4, M, A}, {"get_inven_obj", 5, T, A}}},
    {"mystery_store", 16, {{"gacha_mystery_store_item", 1, M, A}, {"finished_gacha_mystery_store", 2, M, A},
                           {"charge_materials", 3, M, A}, {"buy_mystery_store_item", 4, M, A},
                           {"buy_mystery_store_item_with_card", 5, T, A}, {"exchange_mystery_store_item", 6, T, A},
                           {"gacha_mystery_store_item_with_coupon", 7, M, A}, {"buy_mystery_store_item_PremiumShop", 8, M, A},
                           {"buy_mystery_store_item_with_ad", 9, T, A | kAd}, {"reset_lab_buff_coupon", 10, T, A},
                           {"reset_lab_buff_card", 11, T, A}}},
    {"npc", 17, {{"open_npc", 1, M, A}, {"reward_npc", 2, M, A}, {"change_npc_billboard", 3, M, A},
                 {"sell_npc_billboard", 4, M, A}, {"upgrade_npc_billboard", 5, M, A}}},
    {"sell_stand", 18, {{"update_ad_time_with_ribbon", 1, M, A}, {"add_sell_stand_slot", 2, M, A},
                        {"reset_sell_stand_obj_price", 3, M, A}, {"set_sell_stand_obj", 4, T, A},
                        {"cancel_sell_stand_obj", 5, T, A}, {"update_ad_time", 6, M, A}, {"buy_sell_stand_obj", 7, M, A},
                        {"buy_sell_stand_ad_obj", 8, M, A}, {"buy_sell_stand_npc_obj", 9, M, A},
                        {"earn_sell_stand_obj", 10, M, A}, {"add_sell_stand_npc_slot", 11, M, A}}},
    {"stamp_store", 19, {{"reset_stamp_store_with_ribbon", 1, T, A}, {"gacha_stamp_store_item", 2, M, A},
                         {"reset_stamp_shop_with_ribbon", 3, M, A}, {"buy_stamp_shop_item", 4, M, A}}},
    {"start_login", 20, {{"create_cafe", 1, T, 0}, {"Login_End", 2, T, 0}, {"initMap", 3, T, 0},
                         {"CreateMapObject", 4, T, A}, {"CreateMapPet", 5, T, 0}, {"initUIWnd", 6, T, 0},
                         {"initEnd_1", 7, T, A}, {"touch_welsh", 8, T, 0}, {"NetworkInfo", 9, T, A}, {"ADtime", 10, T, A}}},
    {"event", 21, {{"reward_cafe_monthly_event", 1, M, A}, {"reward_cafe_monthly_event2", 2, M, A},
                   {"reset_time_cafe_monthly_normal_event", 3, M, A}, {"reward_cafe_monthly_normal_event", 4, M, A},
                   {"monthly_event_rank_reward", 5, T, A}, {"reset_monthly_normal_event_with_gold", 6, M, A},
                   {"complete_baloon_ad", 7, M, A | kAd}, {"complete_baloon_ad_no", 8, M, A}}},
    {"pet_hotel", 22, {{"sell_pet_at_hotel", 1, M, A}, {"change_pet_at_hotel", 2, T, A}, {"gacha_pet_at_hotel", 3, M, A},
                       {"buy_pet_at_hotel", 4, M, A}, {"buy_pet_slot_at_hotel", 5, M, A}, {"gacha_pets_at_hotel", 6, M, A},
                       {"gacha_pet_at_hotel_card", 7, M, A}}},
    {"quest_speedy", 23, {{"complete_quest_speedy", 1, M, A}, {"set_quest_speedy", 2, M, A}, {"create_quest_speedy", 3, T, A}}},
    {"pet_order", 24, {{"reward_pet_order", 1, M, A}, {"create_pet_order_with_coupon", 2, M, A},
                       {"create_pet_house_outcafe_obj", 3, M, A}, {"delete_pet_house_inven_obj", 4, T, A}}},
    {"network", 25, {{"network_error", 1, T, A}}},
};

// Exact, case-sensitive match. The result points into the static table, so it stays valid; null
// when the name is unknown.
const Category* findCategory(std::string_view name)
{
    for (const Category& c : kCategories)
        if (c.name == name)
            return &c;
    return nullptr;
}

const Action* findAction(const Category& c, std::string_view name)
{
    // The first match wins, so a second row with the same name in one category would not be
    // reached.
    for (const Action& a : c.actions)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::string nowText()
{
    return std::to_string(CZQTimer::getShareLocalizaion()->ServerTime);
}

} // namespace

// Drops pending context and balances alike; the next fnChangeMoney then counts as the first of the
// run.
void CZQOrvaneLog::reset()
{
    m_orderInfo.clear();
    m_petHpLv.clear();
    m_petHpLvNumbers.reset();
    m_petInfo.clear();
    m_giveFavor.clear();
    m_cardInfoAdd = false;
    m_billboardInfoAdd = false;
    m_objLog.clear();
    m_addInfo.clear();
    m_avataHPRegen = 0;
    m_avataChangeHP = 0;
    m_moneyInit = false;
    for (Money& m : m_money)
        m = Money{};
    m_gameCode = kDefaultGameCode;
}

void CZQOrvaneLog::fnChangeMoney(int ribbons, int gold, int timeCoupons, int speedyCoupons, int petCards, int eventMileage)
{
    // The position in this array is the index into m_money, so the order must agree with the
    // Currency values that writeMoneyBody indexes with.
    const int values[kCurrencyCount] = {ribbons, gold, timeCoupons, speedyCoupons, petCards, eventMileage};
    for (int i = 0; i < kCurrencyCount; ++i) {
        // The first call of the run has nothing to compare with.
        // Two sound balances may lie further apart than an int holds; the change saturates.
        const long long change = static_cast<long long>(values[i]) - m_money[i].value;
        // The change is replaced on each call, not summed: gold 100, then 130, gives 30, and
        // another call with 130 gives 0. Going from -2000000000 to 2000000000 gives INT_MAX.
        m_money[i].change = m_moneyInit ? static_cast<int>(std::clamp<long long>(change, INT_MIN, INT_MAX)) : 0;
        m_money[i].value = values[i];
    }
    // Set only after the loop; set before it, the first balances would be reported as gains from
    // 0.
    m_moneyInit = true;
}

void CZQOrvaneLog::fnObjLogSetting(int type, int subtype, int frame, int count)
{
    // Replaces an earlier pending text and is added to the detail of the next record built.
    m_objLog = engine::formatString("T:%d; S:%d; F:%d; C:%d;", type, subtype, frame, count);
}

void CZQOrvaneLog::fnPetHpLvSetting(int petKind, int hpChange, int hp, int levelChange, int level)
{
    // Keeps the five values twice: as numbers, which writeExtras writes, and as a JSON fragment
    // with a leading comma.
    m_petHpLvNumbers = PetHpLv{petKind, hpChange, hp, levelChange, level};
    m_petHpLv = engine::formatString(",\"Pet\":%d,\"ChPHP\":%d,\"PHP\":%d,\"ChPLV\":%d,\"PLV\":%d", petKind, hpChange, hp,
                                     levelChange, level);
}

std::string CZQOrvaneLog::uploadText(const std::string& address, const std::string& record)
{
    // BuildLog's text is the cafe id, "&" and the JSON. That first "&" stays a separator and only
    // what follows is encoded, so for "12&{...}" the result is the address, "&12&" and the encoded
    // JSON. A further "&" inside the JSON is encoded with it.
    const std::size_t amp = record.find('&');
    if (amp == std::string::npos)
        return address + "&" + percentEncode(record);
    return address + "&" + record.substr(0, amp + 1) + percentEncode(std::string_view(record).substr(amp + 1));
}

void CZQOrvaneLog::SendLog(std::string category, std::string action, std::string detail)
{
    const std::string record = BuildLog(std::move(category), std::move(action), std::move(detail));
    // Empty when the category or action has no row, or when the player record is absent outside
    // start_login. Nothing is sent then.
    if (record.empty())
        return;
    // DownLoadConfig sets this address; a configuration that has just been reset holds an empty
    // one.
    const std::string text = uploadText(CZQConfig::instance().getLogServerURL(), record);
    ::SendPetLog(text.c_str());
}

// Returns the cafe id, "&" and the JSON, or empty text when there is nothing to send. Building
// changes state, so calling it twice for one event gives different records.
std::string CZQOrvaneLog::BuildLog(std::string category, std::string action, std::string detail)
{
    // Pending texts follow the caller's detail, separated by "; ": detail "x" with object text
    // "T:1; S:2; F:0; C:3;" becomes "x; T:1; S:2; F:0; C:3;". They are cleared here even if no
    // record results.
    if (!m_objLog.empty()) {
        if (!detail.empty())
            detail += "; ";
        detail += m_objLog;
        m_objLog.clear();
    }
    // Used by one record only: a later record of another feature must not carry it.
    if (!m_addInfo.empty()) {
        if (!detail.empty())
            detail += "; ";
        detail += m_addInfo;
        m_addInfo.clear();
    }

    auto& links = appApi().CZQGameLayer;
    const PlayerApi::UserDataLinks& record = playerApi().UserData;
    const bool r = record.exists();
    // Without a player record the id comes from the game layer.
    const long cafeId = r ? static_cast<long>(record.getCafeId()) : links.getCafeId();

    JsonWriter w;
    w.beginObject();
    w.string("I_GameCode", m_gameCode);
    bool described = false;

    const Category* cat = findCategory(category);
    // Only start_login may go out without a player record, since the other bodies read it. Its
    // actions are all T, whose level is written only if the record exists, so a new action there
    // must not be M.
    if (cat && (r || cat->name == "start_login")) {
        w.number("I_LogId", static_cast<long long>(cat->logId));
        if (cat->name == "mystery_store")
            m_cardInfoAdd = true;
        const Action* act = findAction(*cat, action);
        // An unknown action leaves described false, and the JSON begun here is thrown away below.
        if (act) {
            w.number("I_LogDetailId", static_cast<long long>(act->detail));
            described = true;
            if (cat->name == "auth") {
                w.string("I_ChannelUserId", appApi().UserFacebookData.getFacebookId());
                // NewCreate takes the game layer's id even if a player record exists; the prefix
                // of the returned text uses cafeId in both cases.
                w.string("I_PCSeq", std::to_string(act->name == "NewCreate" ? links.getCafeId() : cafeId));
            }
            // Opens the nested description; everything up to the matching endObject goes into it.
            w.key("I_LogDes").beginObject();
            w.string("Now", nowText());
            if (act->name == "login_") {
                // The changes of the login record read 0.
                links.setBeforeServerExp(static_cast<int>(record.getREXP()));
                links.setBeforeServerLv(record.getLevel());
                links.setBeforeServerAvataHP(static_cast<int>(record.getUserHp()));
                writeMoneyBody(w);
            } else if (act->name == "NewCreate") {
                w.string("name", detail);
            } else if (act->desc == Desc::L) {
                writeFullState(w);
            } else {
                // The money body already holds LV, so only a T record adds the level itself.
                if (act->desc == Desc::M)
                    writeMoneyBody(w);
                else if (r)
                    w.number("LV", static_cast<long long>(record.getLevel()));
                // Pending extras are written only on this path, not for login_, NewCreate or the
                // full state.
                writeExtras(w, act->extras, detail);
            }
            w.endObject();
        }
    }
    w.string("I_ConnectIP", "0");
    w.endObject();

    // Cleared after every call made with a player record, sent or not. A sender of a money record
    // therefore sets them anew beforehand; against 0, an experience of 500 would read as a change
    // of 500.
    if (r) {
        links.setBeforeServerExp(0);
        links.setBeforeServerLv(0);
        links.setBeforeServerAvataHP(0);
    }
    // Returns before the clearing below, so order, pet and favour data stay pending for the next
    // record that does go out.
    if (!described)
        return {};
    // Cleared after any finished record, even if its row did not ask for them, so they cannot slip
    // into a later event.
    m_orderInfo.clear();
    m_petHpLv.clear();
    m_petHpLvNumbers.reset();
    m_petInfo.clear();
    m_giveFavor.clear();
    return std::to_string(cafeId) + "&" + w.text();
}

void CZQOrvaneLog::writeExtras(JsonWriter& w, unsigned extras, const std::string& detail)
{
    // An extra needs both its bit in the row and something pending; otherwise its key is left out
    // rather than written empty.
    if ((extras & kOrder) && !m_orderInfo.empty())
        w.string("OrderInfo", m_orderInfo);
    if ((extras & kPet) && !m_petInfo.empty())
        w.string("PetInfo", m_petInfo);
    if ((extras & kFavor) && !m_giveFavor.empty())
        w.string("GiveFavorInfo", m_giveFavor);
    // The five pet numbers go out together or not at all. Presence is what counts, so zeros are
    // written when they were set.
    if ((extras & kPetHpLv) && m_petHpLvNumbers) {
        const PetHpLv& p = *m_petHpLvNumbers;
        w.number("Pet", static_cast<long long>(p.kind));
        w.number("ChPHP", static_cast<long long>(p.hpChange));
        w.number("PHP", static_cast<long long>(p.hp));
        w.number("ChPLV", static_cast<long long>(p.levelChange));
        w.number("PLV", static_cast<long long>(p.level));
    }
    // The detail of a row without kAdd is dropped here.
    if ((extras & kAdd) && !detail.empty())
        w.string("AddInfo", detail);
    // Has no emptiness test: a row with this bit always carries the current ad log number.
    if (extras & kAd)
        w.string("Ad", std::to_string(shopApi().ZQAd.getLog()));
}

// Writes each balance with its change and uses up the one-time values on the way, so it may run
// only once per record. It needs an existing player record, which BuildLog has checked.
void CZQOrvaneLog::writeMoneyBody(JsonWriter& w)
{
    auto& links = appApi().CZQGameLayer;
    const PlayerApi::UserDataLinks& r = playerApi().UserData;
    // Widened so that the differences below are computed in long long.
    const long long rexp = r.getREXP();
    const long long hp = r.getUserHp();
    const long long level = r.getLevel();
    w.number("chE", rexp - links.getBeforeServerExp());
    w.number("E", rexp);
    // A change set explicitly wins over the computed one: with m_avataChangeHP at -5 the record
    // says -5. With 0 it is the difference, for example 80 now against 100 before gives -20.
    const long long hpChange = m_avataChangeHP != 0 ? m_avataChangeHP : hp - links.getBeforeServerAvataHP();
    m_avataChangeHP = 0;
    w.number("chAHP", hpChange);
    w.number("cgAHP", static_cast<long long>(m_avataHPRegen));
    // Reported once; the next record shows 0 unless it is set again.
    m_avataHPRegen = 0;
    w.number("AHP", hp);
    w.number("chLV", level - links.getBeforeServerLv());
    w.number("LV", level);
    // Pairs each currency with its two keys. Entries are looked up by enumerator, so this order
    // decides only the order in the JSON.
    static constexpr struct {
        Currency c;
        const char* change;
        const char* value;
    } kKeys[] = {{kRealGold, "chG", "G"},         {kRealCash, "chC", "C"},      {kTimeCoupon, "chTcp", "Tcp"},
                 {kSpeedyCoupon, "chSPcp", "SPcp"}, {kPetCard, "chPCC", "PCC"}, {kEventMileage, "chMMP", "MMP"}};
    for (const auto& k : kKeys) {
        w.number(k.change, static_cast<long long>(m_money[k.c].change));
        w.number(k.value, static_cast<long long>(m_money[k.c].value));
    }
    // If the count function is not linked the flag stays set, and a later money body adds the
    // list.
    if (m_cardInfoAdd && shopApi().CSNGNewMagicShopWnd.fnGetCardCount.linked()) {
        std::string list;
        for (int n = 1; n <= 8; ++n) {
            if (n > 1)
                list += ',';
            // Names count from 1 and the call from 0: with 5 cards at index 0 the list begins
            // "N1K3C5,". The 3 is both printed after K and passed on.
            list += engine::formatString("N%dK%dC%d", n, 3, shopApi().CSNGNewMagicShopWnd.fnGetCardCount(n - 1, 3));
        }
        w.string("cd", list);
        m_cardInfoAdd = false;
    }
    // The call for (0, 0) is a probe: it tests whether a value is there at all, so a count of 0
    // still lets the list be written. Without a value the flag waits for a later record.
    if (m_billboardInfoAdd && guestsApi().CSNGAvataWnd.getNpcBillboardCount(0, 0)) {
        std::string list;
        for (int a = 1; a <= 8; ++a) {
            for (int b = 1; b <= 10; ++b) {
                // Tests the list rather than an index, because the comma is also needed when the
                // outer loop moves on.
                if (!list.empty())
                    list += ',';
                // Gives 8 * 10 = 80 entries from "N1B1" to "N8B10"; a pair without a value counts
                // as 0.
                list += engine::formatString("N%dB%dC%d", a, b, guestsApi().CSNGAvataWnd.getNpcBillboardCount(a - 1, b - 1).value_or(0));
            }
        }
        w.string("bb", list);
        m_billboardInfoAdd = false;
    }
    links.setBeforeServerExp(0);
    links.setBeforeServerLv(0);
    links.setBeforeServerAvataHP(0);
    // Only the cash change is used up by a record. The other currencies keep theirs until the next
    // fnChangeMoney replaces them.
    m_money[kRealCash].change = 0;
}

// The body of the L actions, leave_cafe and leave_cancel_cafe. It reads the player record as it
// stands, writes no changes and uses up no pending values.
void CZQOrvaneLog::writeFullState(JsonWriter& w)
{
    const PlayerApi::UserDataLinks& r = playerApi().UserData;
    // Turns every integer getter's result into long long, so that the integer form of number is
    // chosen whatever type the getter returns.
    auto n = [&](const char* name, long long v) { w.number(name, v); };
    n("C", r.getCash());
    n("G", r.getGold());
    w.string("ChannelUserID", appApi().UserFacebookData.getFacebookId());
    w.string("ChannelCode", "003");
    n("LV", r.getLevel());
    // E is taken from getEXP here, while the money body fills the same key from getREXP.
    n("E", r.getEXP());
    n("myVillacnt", r.getVillaCount());
    // Goes round the helper, which would cut off the fraction.
    w.number("myAppeal", static_cast<double>(r.getCafeAppeal()));
    n("myCurDrink", r.getCurrentDrinkCount());
    n("myMaxDrink", r.getCurrentMaxDrink());
    n("myfruit", r.getFruiteCount());
    n("mypetBox", r.getPetBoxCount());
    n("myMixerUpgrade", r.getMixer_UpgradeCount());
    n("myRefriUpgrade", r.getRefri_UpgradeCount());
    n("mySnackBoothUpgrade", r.getSnackBooth_UpgradeCount());
    n("myOvenUpgrade", r.getOven_UpgradeCount());
    n("myfavorcnt", r.getFavoerCount());
    // The pet box and fruit counts appear twice, under keys that differ only in capitals: mypetBox
    // and myPetbox, myfruit and myFruit. Each pair reads the same getter.
    n("myPetbox", r.getPetBoxCount());
    n("myFruit", r.getFruiteCount());
    n("myvisitBonus", r.getVisitCount());
}
