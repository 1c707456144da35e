/*
 * Connects the link table to the live player, storage and rare-item objects. installPlayerApi
 * stores small lambdas in the links, and each lambda looks its object up when it is called, so a
 * login, logout or replaced record needs no new linking. Record getters and storage queries fall
 * back to the link's own absent answer when their object is missing, while the record setters do
 * nothing.
 */
#include "player/PlayerApi.h"

#include "app/AppApi.h"
#include "player/CSNGRareItemDrop.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"

namespace {

// The player record of the game layer's player object; null before login and after the layer went.
UserData* liveRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    // The player owns the record and setUserData can replace it, so callers here use this pointer
    // within one call and do not keep it.
    return user ? user->getUserData() : nullptr;
}

// A record field read as the interface's plain number; no record reads the absent default.
template <class Value, class Getter>
void linkField(engine::Link<Value()>& link, Getter get)
{
    // The lambda is stored in the very link it refers to, so that link must stay at the same
    // address. The table passed in by installPlayerApi is a function-local static, which meets
    // this. The getter is held by copy because it is a temporary at the call site.
    link.link([&link, get] {
        UserData* record = liveRecord();
        return record ? static_cast<Value>(get(*record)) : link.absent();
    });
}

void linkRecordFields(PlayerApi::UserDataLinks& r)
{
    // A missing record is itself the answer here, so this link does not go through absent().
    r.exists.link([] { return liveRecord() != nullptr; });
    linkField(r.getCafeId, [](const UserData& d) { return d.getCafeId(); });
    linkField(r.getEXP, [](const UserData& d) { return d.getEXP(); });
    linkField(r.getREXP, [](const UserData& d) { return d.getREXP(); });
    linkField(r.getGold, [](const UserData& d) { return d.getGold(); });
    linkField(r.getCash, [](const UserData& d) { return d.getCash(); });
    linkField(r.getTimeCoupon, [](const UserData& d) { return d.getTimeCoupon(); });
    linkField(r.getUserHp, [](const UserData& d) { return d.getUserHp(); });
    linkField(r.getStampCnt, [](const UserData& d) { return d.getStampCnt(); });
    linkField(r.getFruiteCount, [](const UserData& d) { return d.getFruiteCount(); });
    linkField(r.getPetBoxCount, [](const UserData& d) { return d.getPetBoxCount(); });
    linkField(r.getVillaCount, [](const UserData& d) { return d.getVillaCount(); });
    linkField(r.getCurrentDrinkCount, [](const UserData& d) { return d.getCurrentDrinkCount(); });
    linkField(r.getCurrentMaxDrink, [](const UserData& d) { return d.getCurrentMaxDrink(); });
    linkField(r.getMixer_UpgradeCount, [](const UserData& d) { return d.getMixer_UpgradeCount(); });
    linkField(r.getRefri_UpgradeCount, [](const UserData& d) { return d.getRefri_UpgradeCount(); });
    linkField(r.getSnackBooth_UpgradeCount, [](const UserData& d) { return d.getSnackBooth_UpgradeCount(); });
    linkField(r.getOven_UpgradeCount, [](const UserData& d) { return d.getOven_UpgradeCount(); });
    linkField(r.getFavoerCount, [](const UserData& d) { return d.getFavoerCount(); });
    linkField(r.getVisitCount, [](const UserData& d) { return d.getVisitCount(); });
    linkField(r.getCafeAppeal, [](const UserData& d) { return d.getCafeAppeal(); });
    linkField(r.getReviewCount, [](const UserData& d) { return d.getReviewCount(); });
    r.setCafeAppeal.link([](double appeal) {
        UserData* record = liveRecord();
        // The value is stored only if the conversion to float gives a result and a record exists;
        // otherwise the old appeal stays.
        if (auto value = userdata_xml::fieldValue<float>(appeal); record && value)
            record->setCafeAppeal(*value);
    });
    // The count arrives as a double and the record takes a uint8_t, so fieldValue decides whether
    // it converts. When it yields nothing, the previous count is kept.
    r.setAttentionCnt.link([](double count) {
        if (UserData* record = liveRecord())
            if (auto value = userdata_xml::fieldValue<uint8_t>(count))
                record->setAttentionCnt(*value);
    });
    r.setReviewCount.link([](int count) {
        if (UserData* record = liveRecord())
            record->setReviewCount(count);
    });
}

} // namespace

void installPlayerApi()
{
    PlayerApi& api = playerApi();

    api.CSNGRareItemDrop.setRareItems.link(
        [](int type, int subtype, int frame) { CSNGRareItemDrop::getInstance()->setRareItems(type, subtype, frame); });
    // The manager is looked up on every call, and a null result leads to the link's absent answer
    // for the same item.
    api.CSNGStorageMgr.getStorage_Obj_Count.link([](const ObjData& item) {
        CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
        return storage ? storage->getStorage_Obj_Count(&item) : playerApi().CSNGStorageMgr.getStorage_Obj_Count.absent(item);
    });
    api.CSNGStorageMgr.getStorageMaxCount.link([](int kind) {
        CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
        return storage ? storage->getStorageMaxCount(kind) : playerApi().CSNGStorageMgr.getStorageMaxCount.absent(kind);
    });
    api.CSNGStorageMgr.getStorageCount.link([](int kind) {
        CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
        return storage ? storage->getStorageCount(kind) : playerApi().CSNGStorageMgr.getStorageCount.absent(kind);
    });
    // Level is linked here because linkRecordFields leaves it out; it follows the same fallback
    // rule as linkField.
    api.UserData.getLevel.link([] {
        UserData* record = liveRecord();
        return record ? static_cast<int>(record->getLevel()) : playerApi().UserData.getLevel.absent();
    });
    linkRecordFields(api.UserData);
    api.CSNGUser.fnApplyUserNode.link([](rapidxml::xml_node<char>* node) {
        CSNGUser* user = appApi().CZQGameLayer.getUser();
        // The tests run left to right, so the node is applied only when both player and record
        // exist. Just the applied flag is passed on; level-up, count-up and achievement results
        // stay behind in the discarded outcome.
        return user && user->getUserData() && user->fnApplyUserNode(node).applied;
    });
    api.CSNGUser.setUserCafeAppealUpdate.link([] {
        if (CSNGUser* user = appApi().CZQGameLayer.getUser())
            user->setUserCafeAppealUpdate();
    });
}
