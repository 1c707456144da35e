/*
 * Keeps the counts of materials and products held by one cafe, one entry per object-data record,
 * and sends the requests that read, spend or buy them. A storage read replaces the entries of each
 * kind it carries, while purchase answers set single counts to the server's new total. Requests
 * are asynchronous: what an answer handler needs later (the window target, the upgrade asked for,
 * the ribbon item, the way an expansion is paid) waits in a member until the answer comes. After
 * some failures the product storage is read again to get back to the server's counts.
 */
#include "player/CSNGStorageMgr.h"
#include "trade/TradeApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/XmlAttr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGRareItemDrop.h"
#include "player/PlayerServices.h"
#include "world/WorldApi.h"
#include "player/UserData.h"
#include "guests/GuestsApi.h"

namespace {

using playersvc::XmlNode;

CSNGStorageMgr* s_storage = nullptr;

// Tutorial demand checked when goods arrive in storage, and village quest kinds reported.
constexpr int kDemandStorage = 6;
constexpr int kTutorialExpansionLine = 5;
constexpr int kDemandExpansion = 24;
enum VillageQuest {
    kQuestMaterialTotal = 27,
    kQuestStorageUpgrade = 28,
    kQuestFacilityUpgrade = 79,
};
// The ribbon purchase answer whose rows set the remembered item.
constexpr int kResultRibbonItem = -5;
// Ribbons are currency 18 of the currency check.
constexpr int kCurrencyRibbon = 18;
// The first map expansion of a young cafe goes through without items or cash.
constexpr int kFirstExpandStep = 2;
// Subtypes never asked for by a friend's order.
constexpr int kNoFriendOrderSubtypes[] = {5, 32, 33, 38, 34, 37, 39};

int toInt(double v) { return clampTo<int>(v); }

// Null when the object table is not there or has no such record; callers skip the row in both
// cases.
ObjData* findObj(int type, int subtype, int frame)
{
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    return data ? data->FindObjData(type, subtype, frame) : nullptr;
}

} // namespace

StorageInfo::StorageInfo(ObjData* item, int32_t count, int32_t index) : m_index(index), m_item(item), m_count(count) {}

StorageInfo::~StorageInfo() = default;

// deleteDelivery has already cleared the pointer when it causes this. The test covers a manager
// whose last reference goes another way, so that getStorageMgr does not hand out a destroyed
// object.
CSNGStorageMgr::~CSNGStorageMgr()
{
    if (s_storage == this)
        s_storage = nullptr;
}

CSNGStorageMgr* CSNGStorageMgr::getStorageMgr()
{
    if (!s_storage) {
        s_storage = new CSNGStorageMgr();
    }
    return s_storage;
}

CSNGStorageMgr* CSNGStorageMgr::peekStorageMgr() { return s_storage; }

void CSNGStorageMgr::deleteDelivery()
{
    if (CSNGStorageMgr* mgr = s_storage) {
        // The pointer is cleared before the release, so code that runs during destruction and
        // calls peekStorageMgr gets null, not a manager being torn down. The release gives back
        // the reference that came with new.
        s_storage = nullptr;
        mgr->release();
    }
}

// Matches by the record's address, which works because items are looked up in the one shared
// object table. Callers test for null first, since a null item would match an entry that has no
// record.
StorageInfo* CSNGStorageMgr::findEntry(const ObjData* item) const
{
    for (StorageInfo* e : m_storage) {
        if (e->getItem() == item)
            return e;
    }
    return nullptr;
}

// Matches by value, for callers that know only the three numbers, such as the upgrade materials.
// Entries without a record are passed over.
StorageInfo* CSNGStorageMgr::findEntry(int type, int subtype, int frame) const
{
    for (StorageInfo* e : m_storage) {
        const ObjData* d = e->getItem();
        if (d && d->getType() == type && d->getSubtype() == subtype && d->getSpriteframe() == frame)
            return e;
    }
    return nullptr;
}

int CSNGStorageMgr::getStorage_Obj_Count(const ObjData* item) const
{
    const StorageInfo* e = item ? findEntry(item) : nullptr;
    return e ? std::max(0, e->getCount()) : 0;
}

// Totals one kind in 64 bits. A negative entry still lowers the total, so 5 and -2 give 3; only a
// total below zero is raised to 0.
int CSNGStorageMgr::getStorageCount(int kind) const
{
    long long sum = 0;
    for (StorageInfo* e : m_storage) {
        if (e->getItem() && e->getItem()->getInven() == kind)
            sum += e->getCount();
    }
    return sum > 0 ? static_cast<int>(sum) : 0;
}

// Capacity comes from the upgrade level in the player's record. Level 0 and a missing record both
// count as level 1, and a kind other than the two storages has capacity 0.
int CSNGStorageMgr::getStorageMaxCount(int kind) const
{
    if (kind != kMaterial && kind != kProduct)
        return 0;
    const UserData* r = playersvc::record();
    int level = 0;
    if (r)
        level = kind == kMaterial ? r->getRefri_UpgradeCount() : r->getSnackBooth_UpgradeCount();
    if (level == 0)
        level = 1;
    return std::max(0, CZQObjectTables::getObjTables()->getCapacity(level, kind == kMaterial ? 1 : 0));
}

// Reports the whole material total, not the change, so repeated calls with the same contents send
// the same number. Nothing is reported until initEnded() is true.
void CSNGStorageMgr::reportMaterialTotal() const
{
    if (playersvc::initEnded())
        playersvc::villageQuest(kQuestMaterialTotal, 0, 0, 0, getStorageCount(kMaterial));
}

void CSNGStorageMgr::AddStorage_Obj(ObjData* item, int count, bool flag)
{
    (void)flag;
    if (!item || count <= 0)
        return;
    // This must come before the lookup: if the cafe has changed, the old cafe's entries leave
    // first, and the new item is not added to a list about to be dropped.
    adoptCafe();
    if (StorageInfo* e = findEntry(item)) {
        e->setCount(e->getCount() + count);
    } else {
        auto* entry = new StorageInfo(item, count);
        m_storage.push_back(entry);
        // The entry starts with the reference from new; giving it up after push_back leaves the
        // list as the owner.
        entry->release();
        ++m_created;
    }
    if (!playersvc::isLoging())
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandStorage);
    reportMaterialTotal();
}

// Takes away at most what is held: with 3 held and 5 asked, the count becomes 0 and the entry
// leaves the list. An item that is null or not held changes nothing, but the total is still
// reported.
void CSNGStorageMgr::SubStorage_Obj(ObjData* item, int count)
{
    if (StorageInfo* e = item ? findEntry(item) : nullptr) {
        e->setCount(e->getCount() < count ? 0 : e->getCount() - count);
        if (e->getCount() < 1)
            m_storage.remove(e);
    }
    reportMaterialTotal();
}

// Picks one held item of the kind at random, each candidate with one place in the draw however
// many are held. Items below kFriendOrderMinimum and the excluded subtypes are left out. Returns
// null when nothing qualifies.
ObjData* CSNGStorageMgr::fnCreateRandomFriendOrder(bool material) const
{
    const int kind = material ? kMaterial : kProduct;
    std::vector<ObjData*> candidates;
    for (StorageInfo* e : m_storage) {
        ObjData* d = e->getItem();
        if (!d || d->getInven() != kind || e->getCount() < kFriendOrderMinimum)
            continue;
        if (std::find(std::begin(kNoFriendOrderSubtypes), std::end(kNoFriendOrderSubtypes), d->getSubtype()) !=
            std::end(kNoFriendOrderSubtypes))
            continue;
        candidates.push_back(d);
    }
    if (candidates.empty())
        return nullptr;
    // lrand48 gives no negative numbers, so the remainder is a valid index; the empty list, which
    // would divide by zero, has returned above.
    return candidates[static_cast<std::size_t>(lrand48()) % candidates.size()];
}

void CSNGStorageMgr::removeKind(int kind)
{
    // Runs from the back, because erasing an entry moves only those behind it, which have been
    // visited already. Entries without a record stay.
    for (std::size_t i = m_storage.size(); i-- > 0;) {
        const ObjData* d = m_storage.at(i)->getItem();
        if (d && d->getInven() == kind)
            m_storage.erase(i);
    }
}

// The entries, both stock lists, the ribbon item and the window target belong to one cafe. When
// the current cafe id differs from the remembered one they are dropped together, so goods of two
// cafes do not mix. With the same id this does nothing, which lets AddStorage_Obj call it each
// time.
void CSNGStorageMgr::adoptCafe()
{
    const long cafe = playersvc::cafeId();
    if (cafe == m_cafe)
        return;
    if (m_storage.size() > 0 || !m_stockQueue.empty() || !m_stockBatch.empty())
        engine::logf("CSNGStorageMgr: contents of cafe %ld dropped for cafe %ld", m_cafe, cafe);
    m_storage.clear();
    m_stockQueue.clear();
    m_stockBatch.clear();
    m_ribbonItem.reset();
    m_storageWndTarget.reset();
    m_cafe = cafe;
}

// Replaces the contents from a storage answer. Text that cannot be parsed returns false before
// anything changes. A kind is emptied only when its node is present, so an answer that carries
// just materials leaves the products as they were. The waiting rare items are taken off after both
// kinds are read, because they are subtracted from the new counts.
bool CSNGStorageMgr::setStorage(const char* text)
{
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return false;
    adoptCafe();
    XmlNode* rslt = answer.top();
    const long cafe = playersvc::cafeId();
    auto readRows = [&](const char* nodeName, const char* rowName, int kind, bool warnZero) {
        XmlNode* node = rslt->first_node(nodeName);
        if (!node)
            return;
        removeKind(kind);
        for (XmlNode* row = node->first_node(rowName); row; row = row->next_sibling(rowName)) {
            if (attributeAs<int32_t>(row, "CID") != cafe)
                continue;
            const int t = toInt(first_attributeVal(row, "T"));
            const int s = toInt(first_attributeVal(row, "S"));
            const int f = toInt(first_attributeVal(row, "F"));
            const int c = toInt(first_attributeVal(row, "C"));
            ObjData* item = findObj(t, s, f);
            if (!item) {
                if (warnZero && t == 0 && s == 0 && f == 0)
                    engine::AlertBox::show(" type, subtype, frame zero ", "Error");
                continue;
            }
            // Adds instead of setting, which is right only because removeKind has emptied the
            // kind: two rows of 2 and 3 for the same item give 5. A row with a count of 0 or less
            // makes no entry.
            AddStorage_Obj(item, c, true);
        }
    };
    readRows("MaterialStorageInfo", "MT", kMaterial, true);
    readRows("ProductStorageInfo", "PT", kProduct, false);

    // Without a queue nothing waits, so a storage read has nothing to hold back.
    if (CSNGRareItemDrop* drop = CSNGRareItemDrop::peekInstance())
        drop->setStorage();
    if (appApi().CZQGameLayer.exists())
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
    reportMaterialTotal();
    return true;
}

// Asks the server for one kind's contents. True means the request was handed on, not that the
// contents are there yet. The object given waits in m_storageWndTarget for the answer; a later
// call replaces it, also with null.
bool CSNGStorageMgr::setEach_Storage(int kind, engine::Ref* obj)
{
    if (kind != kMaterial && kind != kProduct)
        return false;
    const char* command = kind == kMaterial ? "get_material_storage" : "get_product_storage";
    if (!playersvc::gate(command))
        return false;
    m_storageWndTarget.reset(obj);
    playersvc::sendAsync("order", command, RequestParams(playersvc::cafeId()), this,
                         httpresponse_selector(&CSNGStorageMgr::setEach_Storage_FromServer),
                         "CSNGStorageMgr::setEach_Storage_FromServer");
    return true;
}

// On success the contents are replaced before the windows that show them are refreshed. On failure
// the old contents stay, but the storage window is still updated and a waiting target is still
// shown.
void CSNGStorageMgr::setEach_Storage_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        setStorage(reply.text().c_str());
        worldApi().CSNGBaseMapMgr.setMenu();
        hudApi().CSNGStroageWnd.fnUpdatePopups();
        // A spice bought for ribbons ends the spice popup's shortfall.
        tradeApi().VAZSpiceWnd.fnSetSlot();
        petcareApi().VAZPopupRecovery.fnUpdateSlot();
    }
    hudApi().CSNGStroageWnd.updateWnd();
    guestsApi().CZQGuestMgr.fnRandomFriendSetting();
    if (m_storageWndTarget) {
        // The target moves to a local reference and the member is cleared before the call. If
        // showing the window starts another read, the target stored by that read is not wiped
        // afterwards.
        engine::RefPtr<engine::Ref> target = m_storageWndTarget;
        m_storageWndTarget.reset();
        hudApi().CSNGStroageWnd.setShow_StroageWnd(target.get());
    }
}

// --- purchases ------------------------------------------------------------------------------

void CSNGStorageMgr::failBox() const { playersvc::messageBox(0, kFailText); }

// Checks an upgrade against the gold and materials known here, then sends it. False means the gate
// refused or something is short. True does not prove that a request went out: an unknown kind, a
// missing storage object and a missing record also return true.
bool CSNGStorageMgr::Upgrade_StorageCapacity(int kind)
{
    if (!playersvc::gate("CSNGStorageMgr:1097"))
        return false;
    if (kind != kMaterial && kind != kProduct)
        return true;
    if (!worldApi().CSNGBaseMapMgr.hasStorageObject(kind))
        return true;
    UserData* r = playersvc::record();
    if (!r)
        return true;
    const int level = kind == kMaterial ? r->getRefri_UpgradeCount() : r->getSnackBooth_UpgradeCount();
    const int subtype = kind == kMaterial ? kFridgeItems : kBoothItems;
    // The needs start at zero and stay so for the free level, so the answer handler then takes no
    // materials away.
    PendingUpgrade asked{kind, level + 1, {}};
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // A young cafe's first upgrade of either storage hands in nothing, as the popup shows it.
    if (!isFreeStorageLevel(asked.next, playersvc::playerLevel())) {
        bool shortage = static_cast<long long>(r->getGold()) < tables->getUpgradeNeedGold(asked.next);
        // All three materials count; one not held at all is as short as one held too few times.
        for (int k = 0; k < kUpgradeMaterials; ++k) {
            asked.needs[k] = tables->getIngredientNo(asked.next, k);
            const StorageInfo* e = findEntry(kUpgradeItemType, subtype, k);
            if ((e ? std::max(0, e->getCount()) : 0) < asked.needs[k])
                shortage = true;
        }
        if (shortage)
            return false;
    }
    m_upgradeAsked = asked;
    upgrade_system_obj(kind);
    return true;
}

bool CSNGStorageMgr::isFreeStorageLevel(int nextLevel, int playerLevel)
{
    return nextLevel == kFreeStorageLevel && playerLevel <= kYoungCafeLevel;
}

// Room left, never negative: 120 held with a capacity of 100 gives 0.
int CSNGStorageMgr::getFreeCapacity(int kind) const
{
    return std::max(0, getStorageMaxCount(kind) - getStorageCount(kind));
}

// Also true when more than the capacity is held, and for a kind other than the two storages, whose
// capacity is 0.
bool CSNGStorageMgr::isFull(int kind) const { return getStorageCount(kind) >= getStorageMaxCount(kind); }

void CSNGStorageMgr::upgrade_system_obj(int kind)
{
    RequestParams p(playersvc::cafeId());
    // The server numbers the storages two below the kinds used here; the ribbon upgrade sends the
    // same number.
    p.add(kind - 2);
    playersvc::sendAsync("system_objs", "upgrade_system_obj", p, this,
                         httpresponse_selector(&CSNGStorageMgr::upgrade_system_obj_FromServer),
                         "CSNGStorageMgr::upgrade_system_obj_FromServer");
}

void CSNGStorageMgr::upgrade_system_obj_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Moving from an optional leaves it engaged, so the reset below is what empties the member.
    // Taking the note out at once means it serves one answer only; an answer that finds no note
    // goes to the failure branch, even when the server said yes.
    const std::optional<PendingUpgrade> asked = std::move(m_upgradeAsked);
    m_upgradeAsked.reset();
    if (reply.succeeded() && asked) {
        // The level and the materials change with the server's yes; gold comes with its record.
        const int subtype = asked->kind == kMaterial ? kFridgeItems : kBoothItems;
        for (int k = 0; k < kUpgradeMaterials; ++k)
            if (StorageInfo* e = findEntry(kUpgradeItemType, subtype, k))
                e->setCount(std::max(0, e->getCount() - asked->needs[k]));
        if (UserData* r = playersvc::record()) {
            if (asked->kind == kMaterial) {
                m_materialLevel = asked->next;
                // The record keeps the level in one byte, so it is limited to 255 before the cast;
                // a larger value would wrap around to a small level. The member above keeps the
                // full number.
                r->setRefri_UpgradeCount(static_cast<uint8_t>(std::clamp(asked->next, 0, 255)));
            } else {
                m_productLevel = asked->next;
                r->setSnackBooth_UpgradeCount(static_cast<uint8_t>(std::clamp(asked->next, 0, 255)));
            }
        }
        playersvc::log("system_objs", "upgrade_system_obj", "inventype:" + std::to_string(asked->kind));
        playersvc::villageQuest(kQuestStorageUpgrade);
        playersvc::villageQuest(kQuestFacilityUpgrade);
    } else {
        failBox();
        setEach_Storage(kProduct);
    }
    hudApi().CSNGStroageWnd.updateGage();
}

// Reads the rows of a purchase answer. CNT is the new total, not an amount bought: with 4 held and
// CNT 7 the count becomes 7. Items not named keep their counts, and so does a row's item when CNT
// is 0 or less. The subtype is called ST here, but S in a storage read.
void CSNGStorageMgr::readProductStorageRows(const std::string& text, bool objectLog)
{
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return;
    for (XmlNode* row = answer.top()->first_node("ProductStorage"); row; row = row->next_sibling("ProductStorage")) {
        const int t = toInt(first_attributeVal(row, "T"));
        const int s = toInt(first_attributeVal(row, "ST"));
        const int f = toInt(first_attributeVal(row, "F"));
        const int cnt = toInt(first_attributeVal(row, "CNT"));
        // Logged before the checks below, so a row with an unknown item or no count is logged too.
        if (objectLog)
            CZQOrvaneLog::instance().fnObjLogSetting(t, s, f, cnt);
        ObjData* item = findObj(t, s, f);
        if (cnt <= 0 || !item)
            continue;
        if (StorageInfo* e = findEntry(item)) {
            e->setCount(cnt);
        } else {
            auto* entry = new StorageInfo(item, cnt);
            m_storage.push_back(entry);
            entry->release();
            ++m_created;
        }
    }
}

namespace {

// The server takes these by position: cafe, type, subtype, frame. A caller with more to send adds
// it after them.
RequestParams itemParams(long cafe, const ObjData* item)
{
    RequestParams p(cafe);
    p.add(item ? static_cast<int>(item->getType()) : 0);
    p.add(item ? static_cast<int>(item->getSubtype()) : 0);
    p.add(item ? static_cast<int>(item->getSpriteframe()) : 0);
    return p;
}

} // namespace

void CSNGStorageMgr::upgrade_system_obj_with_ribbon(ObjData* item, int n, int kind)
{
    (void)n;
    if (!item || !playersvc::gate("CSNGStorageMgr:1401"))
        return;
    RequestParams p(playersvc::cafeId());
    p.add(kind - 2).add(static_cast<int>(item->getType())).add(static_cast<int>(item->getSubtype()));
    p.add(static_cast<int>(item->getSpriteframe()));
    // Held until the answer, because the rows of a kResultRibbonItem answer are applied to this
    // item.
    m_ribbonItem.reset(item);
    playersvc::sendAsync("system_objs", "upgrade_system_obj_with_ribbon", p, this,
                         httpresponse_selector(&CSNGStorageMgr::upgrade_system_obj_with_ribbon_FromServer),
                         "CSNGStorageMgr::upgrade_system_obj_with_ribbon_FromServer");
}

void CSNGStorageMgr::upgrade_system_obj_with_ribbon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        readProductStorageRows(reply.text(), true);
        playersvc::log("system_objs", "upgrade_system_obj_with_ribbon", "");
        // In this answer the item is not read from the rows: each positive CNT is set on the
        // remembered item, so with several rows the last positive one stands.
        outsideApi().CSNGPopUp_Extend.check_ExtendBtn(false);
    } else if (reply.passed() && reply.result() == kResultRibbonItem) {
        AnswerDocument answer;
        if (m_ribbonItem && answer.parseFromFirstTag(reply.text()) && answer.top()) {
            for (XmlNode* row = answer.top()->first_node("ProductStorage"); row;
                 row = row->next_sibling("ProductStorage")) {
                const int cnt = toInt(first_attributeVal(row, "CNT"));
                if (cnt < 1)
                    continue;
                if (StorageInfo* e = findEntry(m_ribbonItem.get())) {
                    e->setCount(cnt);
                } else {
                    auto* entry = new StorageInfo(m_ribbonItem.get(), cnt);
                    m_storage.push_back(entry);
                    entry->release();
                    ++m_created;
                }
            }
        }
        outsideApi().CSNGPopUp_Extend.check_ExtendBtn(false);
    } else {
        failBox();
    }
    // Dropped after each outcome, so a later answer cannot apply its rows to this item.
    m_ribbonItem.reset();
}

void CSNGStorageMgr::expand_landmark_beds_with_ribbon(ObjData* item)
{
    if (!item || !playersvc::gate("CSNGStorageMgr:1669"))
        return;
    playersvc::sendAsync("cafe", "expand_landmark_beds_with_ribbon", itemParams(playersvc::cafeId(), item), this,
                         httpresponse_selector(&CSNGStorageMgr::expand_landmark_beds_with_ribbon_FromServer),
                         "CSNGStorageMgr::expand_landmark_beds_with_ribbon_FromServer");
}

void CSNGStorageMgr::expand_landmark_beds_with_ribbon_FromServer(AsyncHttpClient*,
                                                                 AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The rows are stored before the popup is refreshed, so that it works with the new counts.
        readProductStorageRows(reply.text(), false);
        playersvc::log("cafe", "expand_landmark_beds_with_ribbon", "");
        outsideApi().CSNGPopUp_Extend.fnSlotViewEmend(outsideApi().CSNGPopUp_Extend.getRequirementCount());
    } else {
        failBox();
    }
}

void CSNGStorageMgr::expand_cafe_map_with_ribbon(ObjData* item, int a, int b)
{
    (void)a;
    (void)b;
    if (!item || !playersvc::gate("CSNGStorageMgr:1799"))
        return;
    playersvc::sendAsync("cafe", "expand_cafe_map_with_ribbon", itemParams(playersvc::cafeId(), item), this,
                         httpresponse_selector(&CSNGStorageMgr::expand_cafe_map_with_ribbon_FromServer),
                         "CSNGStorageMgr::expand_cafe_map_with_ribbon_FromServer");
}

void CSNGStorageMgr::expand_cafe_map_with_ribbon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The storage takes the new counts first; the expansion check and the window below run
        // after that.
        readProductStorageRows(reply.text(), false);
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
        playersvc::log("cafe", "expand_cafe_map_with_ribbon", "");
        outsideApi().VAZNewCafeExtendWnd.fnNewCafeExtendShow(true);
    } else {
        failBox();
    }
}

void CSNGStorageMgr::expand_cafe_map(int direction)
{
    if (!playersvc::gate("CSNGStorageMgr:1932"))
        return;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    StorageInfo* entries[3] = {};
    int needs[3] = {};
    bool shortage = false;
    for (int k = 0; k < 3; ++k) {
        needs[k] = tables->getCafeExpend_IngredientNo(k);
        entries[k] = findEntry(kUpgradeItemType, kExpandItems, k);
        if (entries[k] && entries[k]->getCount() < needs[k])
            shortage = true;
    }
    const bool firstOfYoungCafe =
        tables->fnExpentSizeCalcul(1) == kFirstExpandStep && playersvc::playerLevel() <= kYoungCafeLevel;
    if (shortage && !firstOfYoungCafe)
        return;
    // The items are taken off before the server answers. If the request fails,
    // expand_cafe_map_FromServer asks for the product storage again to bring back the server's
    // counts.
    for (int k = 0; k < 3; ++k) {
        if (entries[k])
            entries[k]->setCount(entries[k]->getCount() - needs[k]);
    }
    // Both ways of expanding share one answer handler; 0 marks the expansion paid with items and 1
    // the one paid through the currency check, and the handler picks its log entry by it.
    m_expandCash = 0;
    RequestParams p(playersvc::cafeId());
    p.add(direction);
    playersvc::sendAsync("cafe", "expand_cafe_map", p, this,
                         httpresponse_selector(&CSNGStorageMgr::expand_cafe_map_FromServer),
                         "CSNGStorageMgr::expand_cafe_map_FromServer");
}

void CSNGStorageMgr::expand_cafe_map_with_cash(int direction)
{
    if (!playersvc::gate("CSNGStorageMgr:2062"))
        return;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const CafeExpandRow* row = tables->fnGetExpandData();
    const int price = row ? row->Cash : 0;
    const bool firstOfYoungCafe =
        tables->fnExpentSizeCalcul(1) == kFirstExpandStep && playersvc::playerLevel() <= kYoungCafeLevel;
    CZQWndControler* wnd = CZQWndControler::sharedUIController();
    // Without a window controller the price counts as not paid, so only the free first step goes
    // on. A missing table row makes the price 0, but the check is still made.
    const bool paid = wnd && wnd->fnCheckCashGold(kCurrencyRibbon, price);
    if (!paid && !firstOfYoungCafe)
        return;
    m_expandCash = 1;
    RequestParams p(playersvc::cafeId());
    p.add(direction);
    playersvc::sendAsync("cafe", "expand_cafe_map_with_cash", p, this,
                         httpresponse_selector(&CSNGStorageMgr::expand_cafe_map_FromServer),
                         "CSNGStorageMgr::expand_cafe_map_FromServer");
}

void CSNGStorageMgr::expand_cafe_map_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        outsideApi().VAZNewCafeExtendWnd.fnExpendCafeMapComplete();
        if (m_expandCash == 0)
            playersvc::log("cafe", "expand_cafe_map", "");
        outsideApi().CSNGPopUp_Extend.setNextScenario();
        // The demand is checked only while the quest manager returns a current quest for this
        // line.
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuest(kTutorialExpansionLine))
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandExpansion);
        worldApi().VAZPanZoomLayer.AllPetStateChange();
        if (m_expandCash == 1)
            playersvc::log("cafe", "expand_cafe_map_with_cash", "");
    } else {
        failBox();
        // Needed after an expansion paid with items, whose counts were lowered before sending. The
        // handler does the same after a failed ribbon payment.
        setEach_Storage(kProduct);
    }
}

void CSNGStorageMgr::charge_spice_with_ribbon(ObjData* item, int count)
{
    if (!item || !playersvc::gate("CSNGStorageMgr:2161"))
        return;
    RequestParams p = itemParams(playersvc::cafeId(), item);
    // The amount follows the item's three numbers, the order in which the server reads them.
    p.add(count);
    playersvc::sendAsync("order", "charge_spice_with_ribbon", p, this,
                         httpresponse_selector(&CSNGStorageMgr::charge_spice_with_ribbon_FromServer),
                         "CSNGStorageMgr::charge_spice_with_ribbon_FromServer");
}

// Takes no counts from the answer itself: a success asks for the product storage again, and the
// handler of that read refreshes the spice popup. A failure changes nothing here and shows no
// message.
void CSNGStorageMgr::charge_spice_with_ribbon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        playersvc::log("order", "charge_spice_with_ribbon", "");
        setEach_Storage(kProduct);
    }
}
