/*
 * Builds the minimap's entries from a CSV table and decides which mark each of them shows.
 * fnMinimapInfoSetting turns rows into entries that own their condition cells, then binds them to
 * the minimap window, which keeps pointers to them. The mark queries go through
 * fnMinimapConditionCheck, which weighs a condition against the player's record, the tables, the
 * storage and other features; conditions about a building first find it again through resolve.
 * fnMinimapConditionSaveFile stores what the player has seen, and later checks read that setting
 * to keep the mark off.
 */
#include "world/CZQMiniMapAdmin.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "world/MapObjectView.h"
#include "world/VAZMiniMapWnd.h"

namespace {

// Holds the creator's reference to the shared instance until DeleteShareLocalizaion releases it.
CZQMiniMapAdmin* g_admin = nullptr;

// Null when there is no user and also when the user has no data yet, so callers test just the one
// result.
UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// The leading decimal number of a text, 0 when there is none; kept within 32 bits.
int32_t leadingInt(std::string_view text)
{
    // strtol needs a terminating zero, and a piece cut out of a longer text has none at its end,
    // hence the copy.
    const std::string copy(text);
    errno = 0;
    const long value = std::strtol(copy.c_str(), nullptr, 10);
    // long can be wider than 32 bits: 3000000000 is brought down to 2147483647 instead of wrapping
    // to a negative number.
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// The last part keeps the rest of the text, separators included: "3#2#15#9" in at most 3 parts
// gives "3", "2" and "15#9", which leadingInt reads as 15. There is at least one part even for an
// empty text, so parts[0] may be read without a test. The parts are views and must not outlive the
// text.
std::vector<std::string_view> split(std::string_view text, char separator, std::size_t maxParts)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

// The settings key that keeps the last seen content number of a kind; null for other kinds.
const SettingsKey<int>* contentKey(int kind)
{
    switch (kind) {
    case eMINIMAP_CONDITION_NEW_PET: return &settings_keys::keMINIMAP_CONDITION_NEW_PET;
    case eMINIMAP_CONDITION_NEW_COSTUME: return &settings_keys::keMINIMAP_CONDITION_NEW_COSTUME;
    case eMINIMAP_CONDITION_NEW_COSTUME_SET: return &settings_keys::keMINIMAP_CONDITION_NEW_COSTUME_SET;
    case eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM: return &settings_keys::keMINIMAP_CONDITION_NEW_EXCHANGE_ITEM;
    case eMINIMAP_CONDITION_INTERIOR_GACHA: return &settings_keys::keMINIMAP_CONDITION_INTERIOR_GACHA;
    case eMINIMAP_CONDITION_PET_MATCHING_OBJ: return &settings_keys::keMINIMAP_CONDITION_PET_MATCHING_OBJ;
    default: return nullptr;
    }
}

// These marks must survive a sudden end of the app, so each write goes to the file at once.
template <class T>
void writeAndFlush(const SettingsKey<T>& key, T value)
{
    writeSetting(key, value);
    engine::SettingsStore::instance().flush();
}

} // namespace

// The pointer is set before init() runs, so a call back into this function from there gets the
// same instance instead of making a second one. Nothing here locks, so callers must share one
// thread.
CZQMiniMapAdmin* CZQMiniMapAdmin::getShareLocalizaion()
{
    if (!g_admin) {
        g_admin = new CZQMiniMapAdmin();
        g_admin->init();
    }
    return g_admin;
}

// Gives up only the creator's reference. If somebody else still holds the object it lives on, but
// the next getShareLocalizaion() makes a new one.
void CZQMiniMapAdmin::DeleteShareLocalizaion()
{
    if (g_admin) {
        g_admin->release();
        g_admin = nullptr;
    }
}

CZQMiniMapAdmin::CZQMiniMapAdmin() = default;

// Covers an instance destroyed by another route than DeleteShareLocalizaion, so the shared pointer
// does not outlive it.
CZQMiniMapAdmin::~CZQMiniMapAdmin()
{
    if (g_admin == this)
        g_admin = nullptr;
}

void CZQMiniMapAdmin::clearEntries()
{
    // The window points at the entries: it lets go of them before they go.
    if (VAZMiniMapWnd* wnd = VAZMiniMapWnd::shared())
        wnd->fnUnbindEntries();
    m_entries.clear();
}

// The map's objects must be standing already, because each row looks its building up at once. A
// missing, empty or unreadable file leaves the list empty and skips both the post request and the
// window binding.
void CZQMiniMapAdmin::fnMinimapInfoSetting()
{
    // A new start-up reads a new map: nothing may keep pointing into the previous one.
    clearEntries();

    std::optional<DataText> text = ReadDataFile(kFile, true);
    if (!text || text->length() == 0)
        return;
    CsvReader csv(",");
    if (!csv.CSVRead(std::move(*text)))
        return;
    // Row 0 holds the column names that the reads below ask for.
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto entry = std::make_unique<tagMINIMAPINFOMATION>();
        entry->index = csv.getDataInt(row, "index");
        const int type = csv.getDataInt(row, "type");
        const int subtype = csv.getDataInt(row, "subtype");
        const int frame = csv.getDataInt(row, "frame");
        // A row whose building is not found is still listed, so list positions keep following the
        // data rows; resolve later returns an empty Building for it.
        entry->object = cafeApi().CSNGCatInnerObjMgr.getObject(type, subtype, frame);
        // The id is not known yet, so this search starts from 0; the id it finds becomes the
        // starting point for later searches.
        if (const std::optional<MapObjectView> view = cafeApi().CSNGCatInnerObjMgr.findObject(0, entry->object, 0))
            entry->objectId = view->id;
        const char* condition = csv.getDataChar(row, "condition");
        // "2#2^4#2#15" makes two cells: kind 2 with mark 2 and value 0, then kind 4 with mark 2
        // and value 15. An empty piece, as after a trailing '^', makes none.
        for (std::string_view piece : split(condition ? condition : "", '^', SIZE_MAX)) {
            if (piece.empty())
                continue;
            const std::vector<std::string_view> parts = split(piece, '#', 3);
            auto cell = std::make_unique<tagMINIMAPCELL>();
            cell->kind = leadingInt(parts[0]);
            cell->mark = parts.size() > 1 ? leadingInt(parts[1]) : 0;
            cell->value = parts.size() > 2 ? leadingInt(parts[2]) : 0;
            entry->cells.push_back(std::move(cell));
        }
        m_entries.push_back(std::move(entry));
    }

    const UserData* record = playerRecord();
    socialApi().VAZBoardWnd.fnGetPosts(record ? static_cast<unsigned>(record->getCafeId()) : 0U, 1, true);

    if (VAZMiniMapWnd* wnd = VAZMiniMapWnd::shared()) {
        // The first hide reads the layout, which binds the slots; a window read before binds anew.
        wnd->fnShowMiniMap(false);
        wnd->fnBindEntries();
    }
}

tagMINIMAPINFOMATION* CZQMiniMapAdmin::fnGetInfo(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_entries.size()))
        return nullptr;
    return m_entries[static_cast<std::size_t>(position)].get();
}

// One search supplies all three parts, so they describe the same object; when it fails all three
// are null. The pointers are not owned and are meant for immediate use, with a new search for each
// later question.
CZQMiniMapAdmin::Building CZQMiniMapAdmin::resolve(const tagMINIMAPINFOMATION* entry) const
{
    Building b;
    if (!entry || !entry->object)
        return b;
    const std::optional<MapObjectView> view = cafeApi().CSNGCatInnerObjMgr.findObject(0, entry->object, entry->objectId);
    if (!view)
        return b;
    b.node = view->node;
    b.row = view->data;
    b.info = view->info;
    return b;
}

engine::Node* CZQMiniMapAdmin::fnLinkedObject(const tagMINIMAPINFOMATION* entry) const { return resolve(entry).node; }

const ObjData* CZQMiniMapAdmin::fnLinkedRow(const tagMINIMAPINFOMATION* entry) const { return resolve(entry).row; }

// `out` is written only on success; on false it keeps the caller's value.
bool CZQMiniMapAdmin::getBuildTime(const tagMINIMAPINFOMATION* entry, uint32_t& out) const
{
    const Building b = resolve(entry);
    if (!b.info)
        return false;
    out = b.info->getBuildTime();
    return true;
}

// When a kind is listed twice, only the earlier cell is seen here, whatever its mark.
const tagMINIMAPCELL* CZQMiniMapAdmin::firstCell(const tagMINIMAPINFOMATION* entry, int kind)
{
    if (!entry)
        return nullptr;
    for (const auto& cell : entry->cells)
        if (cell->kind == kind)
            return cell.get();
    return nullptr;
}

// Works in two stages: the first switch settles the kinds that need no building, and its default
// lets the others through to the building lookup and the second switch. On a friend's map no
// condition holds.
bool CZQMiniMapAdmin::fnMinimapConditionCheck(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind)
{
    if (appApi().CZQGameLayer.getisFriendMap())
        return false;
    // Kinds come from the data file as plain numbers cast to the enum, so a 0 or a 99 can arrive
    // and ends here.
    if (kind < eMINIMAP_CONDITION_BUILD_DONE || kind > eMINIMAP_CONDITION_BUS_COME)
        return false;

    UserData* record = playerRecord();
    const int level = record ? record->getLevel() : 0;
    const int64_t gold = record ? static_cast<int64_t>(record->getGold()) : 0;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // An item without a data row counts as 0 in storage, so any positive requirement for it fails.
    const auto stored = [&](int type, int subtype, int frame) {
        const ObjData* item = CZQObjectData::_sm_SharedGameObjData
                                  ? CZQObjectData::_sm_SharedGameObjData->FindObjData(type, subtype, frame)
                                  : nullptr;
        return item ? storage->getStorage_Obj_Count(item) : 0;
    };

    // The kinds that need no building.
    switch (kind) {
    case eMINIMAP_CONDITION_NEW_COSTUME_SET:
        return false;
    case eMINIMAP_CONDITION_SNACK_BOOTH_UPGRADE: {
        if (!record)
            return false;
        // `n` is the upgrade the player would buy next. Counts 0 to 2 give at most 3 and never
        // light the mark; count 3 gives 4, the first that can.
        const int n = record->getSnackBooth_UpgradeCount() + 1;
        if (n <= 3)
            return false;
        for (int i = 0; i < kBoothItems; ++i) {
            const ObjData* item = CZQObjectData::_sm_SharedGameObjData
                                      ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, CSNGStorageMgr::kBoothItems, i)
                                      : nullptr;
            const int need = tables->getIngredientNo(n, i);
            // An item without a data row, or one with no positive need, sets no requirement and is
            // passed over.
            if (item && need > 0 && storage->getStorage_Obj_Count(item) < need)
                return false;
        }
        return gold >= tables->getUpgradeNeedGold(n);
    }
    case eMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL: {
        const CafeExpandRow* next = tables->fnGetExpandData();
        if (!record || !next)
            return false;
        // Holds once the level reaches the next expansion and differs from the saved one. With
        // CafeLevel 12 and 10 saved, level 12 lights it; with 12 saved it stays off until the
        // level changes.
        return readSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL) != level && level >= next->CafeLevel;
    }
    case eMINIMAP_CONDITION_CAFE_EXTENSION: {
        const CafeExpandRow* next = tables->fnGetExpandData();
        // Level and gold are tested before the three ingredient counts, and all of them must
        // suffice.
        if (!record || !next || level < next->CafeLevel || gold < next->Gold)
            return false;
        for (int i = 0; i < 3; ++i)
            if (stored(9, CSNGStorageMgr::kExpandItems, i) < next->IngredientNo[static_cast<std::size_t>(i)])
                return false;
        return true;
    }
    case eMINIMAP_CONDITION_POST:
        return m_post;
    case eMINIMAP_CONDITION_COLLECTION_REWARD:
        return petsApi().CSNGPetCollectionMgr.fnAllCheckImgPetCollectReward();
    case eMINIMAP_CONDITION_COLLECTION_TOTAL_REWARD:
        return petsApi().CSNGPetCollectionMgr.fnAllCheckImgPetCollectRewardTotal();
    case eMINIMAP_CONDITION_BUS_COME: {
        if (!record)
            return false;
        // The time since the bus's own time picks the state. At 30000 the mark is lit unless the
        // bus was already seen; at 5000 it is off. Zero, negative values and exactly 21600 or
        // 57600 give false as well.
        const int64_t since = server_time::elapsed(server_time::serverNow(), record->getTourBusTime());
        // This check can also write: it resets the seen flag for the next bus. The flag is read
        // first, so repeated checks do not flush the settings file each time.
        if (since > 0 && since < kBusDueAfter) {
            // A new bus is on its way: the next one that is due lights the mark again.
            if (readSetting(settings_keys::kBUS_COME))
                writeAndFlush(settings_keys::kBUS_COME, false);
            return false;
        }
        if (since > kBusDueAfter && since < kBusGoneAfter)
            return !readSetting(settings_keys::kBUS_COME);
        return false;
    }
    default:
        break;
    }

    // The kinds that read the entry's building.
    const Building b = resolve(entry);
    // From here on all four are present, so the cases below read them without testing again.
    if (!b.node || !b.info || !b.row || !record)
        return false;
    const uint32_t built = b.info->getBuildTime();
    const bool levelReached = level >= b.row->getReqLevel();
    const bool inService = built == 1;

    switch (kind) {
    case eMINIMAP_CONDITION_BUILD_DONE:
        // The values 0 and 1 are states and not start times, so they are ruled out before the
        // subtraction. A start at 1000 with a build time of 600 is done from 1600 on.
        return built > 1 && server_time::elapsed(server_time::serverNow(), built) >= b.row->getBuildTime();
    case eMINIMAP_CONDITION_NEW_BUILDING:
        if (!levelReached || !inService)
            return false;
        if (b.row->getType() == 56 && !petsApi().CZQPetMgr.fnRatingUpPetCheck())
            return false;
        // The seen flag belongs to the type, subtype and frame, so entries that share all three
        // also share the flag.
        return !readSetting(settings_keys::ObjectSeen(b.row->getType(), b.row->getSubtype(), b.row->getSpriteframe()));
    case eMINIMAP_CONDITION_NEW_PET:
    case eMINIMAP_CONDITION_NEW_COSTUME:
    case eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM:
    case eMINIMAP_CONDITION_INTERIOR_GACHA:
    case eMINIMAP_CONDITION_PET_MATCHING_OBJ: {
        if (!levelReached || !inService)
            return false;
        const tagMINIMAPCELL* cell = firstCell(entry, kind);
        // Compared for inequality, not order: with 14 saved, a cell value of 15 lights the mark,
        // and so would 13. Each kind of this case has a key in contentKey, so the dereference is
        // valid; a kind added here needs one there too.
        return cell && cell->value != 0 && cell->value != readSetting(*contentKey(kind));
    }
    case eMINIMAP_CONDITION_OBJECT_UPGRADE:
        return levelReached && inService && outsideApi().ZQUpgradeObjectData.fnAllObjUpgradeCheck();
    case eMINIMAP_CONDITION_SECRET_GARDEN_END: {
        if (!petsApi().CZQPetMgr.fnRatingUpPetCheck())
            return false;
        auto& garden = petcareApi().CSNGSecretGardenWnd;
        // A run with all its rewards taken no longer counts as waiting to be ended, whatever its
        // counters say.
        if (petcareApi().CSNGSecretGardenEnterWnd.getRewardCount() == kGardenRewardsAll || !levelReached || !inService)
            return false;
        // A level without limits (0) meets no target.
        const auto met = [](int count, int limit) { return limit > 0 && count >= limit; };
        // One met target is enough. A count of 100 meets a limit of 100, while a limit of 0 is
        // never met.
        return met(garden.getNowCrashBlock(), tables->getUserInfo_BlockLimite(level)) ||
               met(garden.getNowMeter(), tables->getUserInfo_LengthLimite(level)) ||
               met(garden.getNowItemGetCount(), tables->getUserInfo_ItemLimite(level));
    }
    case eMINIMAP_CONDITION_UNLOCK:
        return built == 0 && b.row->getReqLevel() <= level;
    case eMINIMAP_CONDITION_PET_MATCHING_BUY:
        // Unlike the content kinds, this one and the next do not test the level, only that the
        // building is in service.
        return inService && shopApi().CSNGNewMagicShopWnd.fnPetMatchingObjBuyCheck();
    case eMINIMAP_CONDITION_HOTEL_CARD_GACHA:
        return inService && petcareApi().CSNGPetHotelGachaWnd.fnBuyCardGachaCheck();
    default:
        return false;
    }
}

// Tells only that the cell is listed; neither its mark nor whether the condition holds plays a
// part.
bool CZQMiniMapAdmin::fnWantCondition(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind) const
{
    return firstCell(entry, kind) != nullptr;
}

// Without an unlock cell the answer is false even when the level would allow the building.
bool CZQMiniMapAdmin::fnLockCheck(const tagMINIMAPINFOMATION* entry)
{
    return fnWantCondition(entry, eMINIMAP_CONDITION_UNLOCK) && fnMinimapConditionCheck(entry, eMINIMAP_CONDITION_UNLOCK);
}

// Goes through all cells because a later new-content cell outranks an earlier dot: a held dot
// followed by a held new-content cell gives 2. Cells with other marks are skipped before their
// condition is evaluated.
int CZQMiniMapAdmin::fnDotAndNewHowShow(const tagMINIMAPINFOMATION* entry)
{
    if (!entry)
        return 0;
    bool dot = false;
    bool fresh = false;
    for (const auto& cell : entry->cells) {
        if (cell->mark != 1 && cell->mark != 2)
            continue;
        if (!fnMinimapConditionCheck(entry, static_cast<eMINIMAP_CONDITION>(cell->kind)))
            continue;
        (cell->mark == 2 ? fresh : dot) = true;
    }
    return fresh ? 2 : dot ? 1 : 0;
}

// Looks at each cell instead of using firstCell, so a dot cell of the same kind listed earlier
// does not hide a new-content one.
bool CZQMiniMapAdmin::fnNewHowShowCondition(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind)
{
    if (!entry)
        return false;
    for (const auto& cell : entry->cells)
        if (cell->mark == 2 && cell->kind == kind && fnMinimapConditionCheck(entry, kind))
            return true;
    return false;
}

void CZQMiniMapAdmin::fnMinimapConditionSaveFile(const tagMINIMAPINFOMATION* entry, eMINIMAP_CONDITION kind)
{
    // The settings describe the player's own cafe, so nothing seen on a friend's map is recorded.
    if (!entry || appApi().CZQGameLayer.getisFriendMap())
        return;
    const Building b = resolve(entry);
    if (kind == eMINIMAP_CONDITION_NEW_BUILDING) {
        // Needs only that the building stands there; level and build state are not tested, unlike
        // for the content numbers below.
        if (b.node && b.row)
            writeAndFlush(settings_keys::ObjectSeen(b.row->getType(), b.row->getSubtype(), b.row->getSpriteframe()), true);
        return;
    }
    const SettingsKey<int>* key = contentKey(kind);
    const UserData* record = playerRecord();
    // A kind without a content key ends here and records nothing.
    if (!key || !b.info || !b.row || !record)
        return;
    // The same gate as in fnMinimapConditionCheck: content is not marked as seen while its mark
    // could not have been shown yet.
    if (record->getLevel() < b.row->getReqLevel() || b.info->getBuildTime() != 1)
        return;
    const tagMINIMAPCELL* cell = firstCell(entry, kind);
    // Saving the cell's number makes it equal to the setting, which turns the mark off until the
    // data file carries another number. A value of 0 means no content and leaves the saved number
    // alone.
    if (cell && cell->value != 0)
        writeAndFlush(*key, static_cast<int>(cell->value));
}
