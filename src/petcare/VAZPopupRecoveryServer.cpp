// The recovery popup's six commands: an item or an advertisement restores a machine's or a
// building's durability, the manager's HP or a pet's HP. The server takes the item from the
// account; the client takes it from its storage copy on Result 1 and animates to the new value.
#include "petcare/VAZPopupRecovery.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/ZQUpgradeObjectData.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGMachineWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kDurabilityCategory = "system_objs";
constexpr const char* kDurabilityCommand = "raise_sys_obj_durability";
constexpr const char* kDurabilityAdCommand = "raise_sys_obj_durability_with_ad";
constexpr const char* kDurabilityGate = "VAZPopupRecovery:1223";
constexpr const char* kDurabilityTag = "CSNGCatInnerObj::raise_sys_obj_durability";
constexpr const char* kManagerCategory = "cafe";
constexpr const char* kManagerCommand = "charge_cafe_hp";
constexpr const char* kManagerAdCommand = "charge_cafe_hp_with_ad";
constexpr const char* kManagerGate = "VAZPopupRecovery:1606";
constexpr const char* kManagerTag = "VAZPopupRecovery::charge_Avata_hp";
constexpr const char* kPetCategory = "pet";
constexpr const char* kPetCommand = "charge_pet_hp";
constexpr const char* kPetAdCommand = "charge_pet_hp_with_ad";
constexpr const char* kPetGate = "VAZPopupRecovery:1868";
constexpr const char* kPetTag = "VAZPopupRecovery::charge_pet_hp";

// An item is found by type 9, one of these two subtypes and a sprite frame. The HP log texts below
// spell out 9 and 35 as plain text, so a change here has to be made there too.
constexpr int kItemType = 9;
constexpr int kDurabilityItems = 27;
constexpr int kHpItems = 35;
// A repair costs the manager this much stamina, less the stand buff of this kind.
constexpr int kRepairStamina = 10;
constexpr int kStaminaBuff = 8;
// Outside buildings with order slots send their time ordering.
constexpr int kOrderBuildings[] = {62, 68, 69};
// Daily missions: a machine repaired, a building repaired, a pet recharged, stamina spent.
constexpr int kMissionMachine = 7;
constexpr int kMissionBuilding = 17;
constexpr int kMissionPet = 13;
constexpr int kMissionStamina = 8;
// Village quest kinds.
constexpr int kQuestStaminaSpent = 43;
constexpr int kQuestRepaired = 48;
constexpr int kQuestManagerHp = 44;
constexpr int kQuestItemUsed = 45;
constexpr int kQuestPetHp = 17;
constexpr int kQuestPetHpKind = 61;
// Monthly event missions counting a watched advertisement.
constexpr int kEventAdType2 = 14;
constexpr int kEventAd = 18;
// The use button's child that marks a scenario step.
constexpr int kScenarioTag = 1;
constexpr int kTextCapacity = 256;

void logDetail(const char* category, const char* action, const std::string& detail)
{
    CZQOrvaneLog::instance().SendLog(category, action, detail);
}

// Gives 0 for a null building, for one without a record and for types other than the three above,
// so callers can send the result without testing it.
int timeOrdering(CSNGSlotOutObj* building)
{
    const ObjData* r = building ? building->getVazObjData() : nullptr;
    if (!r || std::find(std::begin(kOrderBuildings), std::end(kOrderBuildings), r->getType()) == std::end(kOrderBuildings))
        return 0;
    return building->getTimeOrdering();
}

// Shared by the three advertisement answers, and called only after a successful one.
void adHooks()
{
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kEventAdType2, 1, 0);
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kEventAd, 1, 0, 0, 0, 0, 0);
}

int standBuff()
{
    // Without a buff manager the result is 0 and a repair costs the full 10.
    const CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    return buffs ? buffs->getActiveValue(kStaminaBuff) : 0;
}

// The answer's RSLT node, or null when the answer failed.
AnswerDocument::Node* resultNode(AnswerDocument& doc, const CurlAnswer& reply)
{
    // The node returned comes out of the caller's document, so that document has to stay alive as
    // long as the node is read.
    doc.parseFromFirstTag(reply.text());
    return doc.top();
}

} // namespace

// A buff of 3 gives 7, a buff of 12 gives 0. Without the lower bound the second case would pass −2
// on to the quest and mission counts.
int VAZPopupRecovery::staminaCost(int buff) { return std::max(0, kRepairStamina - buff); }

// Does nothing unless the use button currently carries the marker child, so the answer handlers
// can call it without asking whether a scenario is running.
void VAZPopupRecovery::advanceScenario()
{
    if (CZQBaseSpriteWnd* use = WndAtIndex(kUse))
        if (engine::Node* marker = use->getChildByTag(kScenarioTag))
            questsApi().CSNGNew_QuestMgr.setNextScenario(marker);
}

// Call this after storage has been changed: the closing fnSetObj works with the type and subtype
// remembered from opening, and it should meet the new counts.
void VAZPopupRecovery::itemAnswerEnd(bool succeeded)
{
    if (!succeeded) {
        // No animation follows a failure, so the flag set at sending is dropped here. Left on, it
        // would keep the popup open when a row leads to the shop or a building.
        m_gaugeAnimating = false;
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            storage->setEach_Storage(3, nullptr);
    } else {
        advanceScenario();
    }
    fnSetObj(m_itemType, m_itemSubtype, true);
}

// --- system_objs/raise_sys_obj_durability --------------------------------------------------------

void VAZPopupRecovery::raise_sys_obj_durability(int frame)
{
    if (!cafereq::passGate(kDurabilityGate))
        return;
    // A target exists only if the popup's kind and the matching reference agree. Once the null
    // test below has passed, the code may use m_machine for a machine, and m_building otherwise,
    // without testing them again.
    const ObjData* target = m_type == kMachine && m_machine     ? m_machine->getObjData()
                            : m_type == kBuilding && m_building ? m_building->getVazObjData()
                                                                : nullptr;
    if (!target)
        return;
    // With a buff of 4 a repair needs 6 stamina; at 5 the player gets the lack message and nothing
    // is sent.
    if (managerHpOf() < staminaCost(standBuff())) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnLackAvataHP();
        return;
    }
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* item = table ? table->FindObjData(kItemType, kDurabilityItems, frame) : nullptr;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // The stock is looked up before sending, so an item that is not held causes no request.
    if (!item || !storage || storage->getStorage_Obj_Count(item) < 1)
        return;
    // The id stays 0 if the object has no info record.
    long id = 0;
    if (m_type == kMachine)
        id = m_machine->getObjInfo() ? static_cast<long>(m_machine->getObjInfo()->getObjsId()) : 0;
    else
        id = m_building->getVazObjInfo() ? m_building->getVazObjInfo()->getObjsId() : 0;
    RequestParams params(cafereq::playerCafeId());
    // The values are added without names, so their order is part of the command: item frame,
    // object id, then the object's type, subtype and frame, and last the time ordering, which is 0
    // for a machine.
    params.add(frame).add(id).add(int{target->getType()}).add(int{target->getSubtype()}).add(int{target->getSpriteframe()});
    params.add(m_type == kBuilding ? timeOrdering(m_building.get()) : 0);
    // Set before the request leaves, so the popup counts as busy during the wait as well as during
    // the animation.
    m_gaugeAnimating = true;
    // The answer handler receives only the response, so the frame is kept here to tell it which
    // item to take from storage, whatever row is chosen by then.
    m_durabilityItemFrame = frame;
    cafereq::send(kDurabilityCategory, kDurabilityCommand, params, this,
                  httpresponse_selector(&VAZPopupRecovery::raise_sys_obj_durability_FromServer), kDurabilityTag);
}

// A repair changes the stored wear by −NUM; a NUM of 0 changes nothing, machine or building.
void VAZPopupRecovery::raise_sys_obj_durability_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A failed answer leaves before the subtraction, so the local count of the item is unchanged.
    if (!reply.succeeded()) {
        itemAnswerEnd(false);
        return;
    }
    AnswerDocument doc;
    AnswerDocument::Node* root = resultNode(doc, reply);
    AnswerDocument::Node* node = root ? root->first_node("Durability") : nullptr;
    ZQUpgradeObjectData* wear = ZQUpgradeObjectData::getShareUpgradeObjectData();
    if (node && wear) {
        // A negative NUM becomes 0. Passed on with its sign turned, it would otherwise add wear
        // instead of removing it.
        const int num = std::max(0, attributeAs<int>(node, "NUM"));
        // The item leaves the local storage only if the server really restored something; a NUM of
        // 0 costs none.
        if (ObjData* used = fnSearchObjData(m_durabilityItemFrame, true); used && num > 0)
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
                storage->SubStorage_Obj(used, 1);
        int before = 0;
        int maximum = 0;
        int type = 0;
        // Kind and references are tested once more because the answer comes later than the send.
        // If neither branch fits, the three values stay 0 and the target keeps its old value.
        if (m_type == kMachine && m_machine && m_machine->getObjData()) {
            type = m_machine->getObjData()->getType();
            // A change of 0 serves to read the wear. It has to happen before the call with −num,
            // or the log would lose the value from before the repair.
            before = wear->fnDurabilityValue(m_machine.get(), 0);
            maximum = wear->fnDurabilityValueMax(type);
            m_targetValue = wear->fnDurabilityValue(m_machine.get(), -num);
            questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionMachine, 1);
        } else if (m_type == kBuilding && m_building) {
            type = m_building->getVazObjData() ? m_building->getVazObjData()->getType() : 0;
            before = wear->fnDurabilityValue_Out(m_building.get(), 0);
            maximum = wear->fnDurabilityValueMax_Out(m_building.get());
            m_targetValue = wear->fnDurabilityValue_Out(m_building.get(), -num);
            questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionBuilding, 1);
        }
        // Comes after the wear was changed, so the machine window picks up the new value.
        if (CSNGMachineWnd* machines = CSNGMachineWnd::shared())
            machines->fnUpdateDurability();
        // Worked out again from the buff in force now. If the buff went from 0 to 2 since the
        // request, the counts get 8 and not 10.
        const int cost = staminaCost(standBuff());
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestStaminaSpent, 0, 0, 0, cost, 0, 0, 0);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestRepaired, 0, 0, 0, 0, 0, 0, 0);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionStamina, cost);
        // Wear counts upward, so the log subtracts it from the maximum to give what is left. With
        // a maximum of 1000, wear of 700 before and 450 after a NUM of 250, it reads BFD 300, DR
        // 250, AFD 550.
        logDetail(kDurabilityCategory, kDurabilityCommand,
                  formatChecked("BFD:%d; DR:%d; AFD:%d; nMax:%d; useFrame:%d; ObjType:%d", kTextCapacity,
                                "durability log", maximum - before, num, maximum - m_targetValue, maximum,
                                m_durabilityItemFrame, type)
                      .value_or(""));
        // Started only once m_targetValue holds the new wear.
        startAnimation();
    }
    // Also runs when the answer had no Durability node: the scenario goes on and the list is set
    // up again either way.
    itemAnswerEnd(true);
}

// --- system_objs/raise_sys_obj_durability_with_ad ------------------------------------------------

void VAZPopupRecovery::raise_sys_obj_durability_with_ad()
{
    const ObjData* target = m_type == kMachine && m_machine     ? m_machine->getObjData()
                            : m_type == kBuilding && m_building ? m_building->getVazObjData()
                                                                : nullptr;
    // No request goes out on this path, so no answer would come to clear the advertisement flag;
    // it has to be cleared here.
    if (!target) {
        appApi().CZQGameLayer.setNetworkCheckAD(false);
        return;
    }
    long id = 0;
    if (m_type == kMachine)
        id = m_machine->getObjInfo() ? static_cast<long>(m_machine->getObjInfo()->getObjsId()) : 0;
    else
        id = m_building->getVazObjInfo() ? m_building->getVazObjInfo()->getObjsId() : 0;
    RequestParams params(cafereq::playerCafeId());
    // Shorter than the item command: object id, type and time ordering, with no item frame and no
    // subtype.
    params.add(id).add(int{target->getType()}).add(m_type == kBuilding ? timeOrdering(m_building.get()) : 0);
    m_gaugeAnimating = true;
    cafereq::send(kDurabilityCategory, kDurabilityAdCommand, params, this,
                  httpresponse_selector(&VAZPopupRecovery::raise_sys_obj_durability_with_ad_from_server),
                  kDurabilityTag);
}

void VAZPopupRecovery::raise_sys_obj_durability_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before the answer is judged, so success and failure both release it.
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // No item was at stake, so unlike itemAnswerEnd this path leaves storage and list alone.
        m_gaugeAnimating = false;
        return;
    }
    logDetail(kDurabilityCategory, kDurabilityAdCommand, "");
    // Counted as soon as the answer succeeds, before its body is parsed, since the advertisement
    // has been watched by then.
    adHooks();
    AnswerDocument doc;
    ZQUpgradeObjectData* wear = ZQUpgradeObjectData::getShareUpgradeObjectData();
    // Only the presence of a result node matters; no amount is read from it, because an
    // advertisement restores by the object's maximum.
    if (resultNode(doc, reply) && wear) {
        int maximum = 0;
        int type = 0;
        if (m_type == kMachine && m_machine && m_machine->getObjData()) {
            type = m_machine->getObjData()->getType();
            maximum = wear->fnDurabilityValueMax(type);
            // Asks for a reduction by the whole maximum, whatever the wear was: an object with a
            // maximum of 1000 gets −1000 at a wear of 200 as well as at 900.
            m_targetValue = wear->fnDurabilityValue(m_machine.get(), -maximum);
            questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionMachine, 1);
        } else if (m_type == kBuilding && m_building) {
            type = m_building->getVazObjData() ? m_building->getVazObjData()->getType() : 0;
            maximum = wear->fnDurabilityValueMax_Out(m_building.get());
            m_targetValue = wear->fnDurabilityValue_Out(m_building.get(), -maximum);
            questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionBuilding, 1);
        }
        if (CSNGMachineWnd* machines = CSNGMachineWnd::shared())
            machines->fnUpdateDurability();
        const int cost = staminaCost(standBuff());
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestStaminaSpent, 0, 0, 0, cost, 0, 0, 0);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestRepaired, 0, 0, 0, 0, 0, 0, 0);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionStamina, cost);
        logDetail(kDurabilityCategory, kDurabilityCommand,
                  formatChecked("DR:%d; useFrame:%d; ObjType:%d", kTextCapacity, "durability log", maximum,
                                m_durabilityItemFrame, type)
                      .value_or(""));
        startAnimation();
    }
    // The scenario step is all that is shared with the item answer's end. No count changed, so the
    // list needs no refresh.
    advanceScenario();
}

// --- cafe/charge_cafe_hp -------------------------------------------------------------------------

void VAZPopupRecovery::charge_Avata_hp(int frame)
{
    if (!cafereq::passGate(kManagerGate) || !guestsApi().CZQGuestMgr.getAvata())
        return;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* item = table ? table->FindObjData(kItemType, kHpItems, frame) : nullptr;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!item || !storage || storage->getStorage_Obj_Count(item) < 1)
        return;
    RequestParams params(cafereq::playerCafeId());
    // Names the item by type, subtype and frame but sends no amount; the gain comes back in the
    // answer.
    params.add(kItemType).add(kHpItems).add(frame);
    m_gaugeAnimating = true;
    // Kept for the answer, which uses it to find the item in storage, in the log and in the quest
    // count.
    m_hpItemFrame = frame;
    cafereq::send(kManagerCategory, kManagerCommand, params, this,
                  httpresponse_selector(&VAZPopupRecovery::charge_Avata_hp_FromServer), kManagerTag);
}

// Common to the item and the advertisement answer. takeItem is true only for the item, so an
// advertisement leaves the storage untouched.
void VAZPopupRecovery::managerHpGained(const CurlAnswer& reply, bool takeItem)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = resultNode(doc, reply);
    if (AnswerDocument::Node* node = root ? root->first_node("CHP") : nullptr) {
        const int maximum = guestsApi().CZQGuestMgr.getAvata() ? managerHpMaxOf() : 0;
        // CHP is an amount to add, not a new total. With a maximum of 100 and 80 at opening, a CHP
        // of 50 gives 130, which the next line cuts to 100.
        const int gain = std::min(attributeAs<int>(node, "CHP"), maximum);
        m_targetValue = std::min(m_valueAtOpen + gain, maximum);
        // Moves the base forward so that a second item in the same opening adds to the first. From
        // 40, gains of 30 and 20 reach 70 and then 90; with the old base the second would end at
        // 60.
        m_valueAtOpen = m_targetValue;
        startAnimation();
        // Inside the CHP test, so an answer without that node takes no item.
        if (takeItem)
            if (ObjData* used = fnSearchObjData(m_hpItemFrame, true))
                if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
                    storage->SubStorage_Obj(used, 1);
    }
    logDetail(kManagerCategory, kManagerCommand,
              formatChecked("T:9 S:35 F:%d", kTextCapacity, "manager hp log", m_hpItemFrame).value_or(""));
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestManagerHp, 0, 0, 0, 0, 0, 0, 0);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestItemUsed, kItemType, kHpItems, m_hpItemFrame, 1, 0, 0, 0);
}

void VAZPopupRecovery::charge_Avata_hp_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        itemAnswerEnd(false);
        return;
    }
    // Has to run before itemAnswerEnd, which sets the list up again and should find the used item
    // already gone from storage.
    managerHpGained(reply, true);
    itemAnswerEnd(true);
}

// --- cafe/charge_cafe_hp_with_ad -----------------------------------------------------------------

void VAZPopupRecovery::charge_cafe_hp_with_ad()
{
    // Without the manager's figure nothing is sent, so the advertisement flag is released here and
    // not by the answer.
    if (!guestsApi().CZQGuestMgr.getAvata()) {
        appApi().CZQGameLayer.setNetworkCheckAD(false);
        return;
    }
    // The cafe id is the only parameter; the server's answer states the gain.
    RequestParams params(cafereq::playerCafeId());
    m_gaugeAnimating = true;
    cafereq::send(kManagerCategory, kManagerAdCommand, params, this,
                  httpresponse_selector(&VAZPopupRecovery::charge_cafe_hp_with_ad_from_server), kManagerTag);
}

void VAZPopupRecovery::charge_cafe_hp_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Precedes the success test so that a failed answer releases the flag too.
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        m_gaugeAnimating = false;
        return;
    }
    logDetail(kManagerCategory, kManagerAdCommand, "");
    adHooks();
    // Passes false because no stored item was spent.
    managerHpGained(reply, false);
    advanceScenario();
}

// --- pet/charge_pet_hp ---------------------------------------------------------------------------

void VAZPopupRecovery::charge_pet_hp(int frame)
{
    // The pet's info record is required as well as the pet, since its index identifies the pet to
    // the server.
    if (!cafereq::passGate(kPetGate) || !m_pet || !m_pet->getPetInfo())
        return;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* item = table ? table->FindObjData(kItemType, kHpItems, frame) : nullptr;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!item || !storage || storage->getStorage_Obj_Count(item) < 1)
        return;
    // For these items the record's max queue field is taken as the amount, and it is read while
    // the record is at hand.
    m_petItemAmount = item->getMaxQueue();
    RequestParams params(cafereq::playerCafeId());
    // The pet's index comes first, then the same type, subtype and frame as in the manager's
    // command.
    params.add(m_pet->getPetInfo()->getIndex()).add(kItemType).add(kHpItems).add(frame);
    m_gaugeAnimating = true;
    m_hpItemFrame = frame;
    cafereq::send(kPetCategory, kPetCommand, params, this,
                  httpresponse_selector(&VAZPopupRecovery::charge_pet_hp_FromServer), kPetTag);
}

void VAZPopupRecovery::petHpGained(const CurlAnswer& reply, bool takeItem)
{
    // Set, like the mission count below, for any successful answer, before the body is read; a
    // missing PHP node does not hold it back.
    m_petHpRecovered = true;
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionPet, 1);
    AnswerDocument doc;
    AnswerDocument::Node* root = resultNode(doc, reply);
    AnswerDocument::Node* node = root ? root->first_node("PHP") : nullptr;
    PetInfo* record = m_pet ? m_pet->getPetInfo() : nullptr;
    // The pet may have gone since the request. Leaving here skips the storage change, the quests
    // and the animation together, and a record that passes proves m_pet is not null for the lines
    // below.
    if (!node || !record)
        return;
    if (takeItem)
        if (ObjData* used = fnSearchObjData(m_hpItemFrame, true))
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
                storage->SubStorage_Obj(used, 1);
    // Unlike the manager's CHP, HP is the new total. If the pet had 40 and the answer says 90, the
    // record becomes 90 and the quests are given 50.
    const int now = attributeAs<int>(node, "HP");
    // Read before the setter below overwrites it, or the gain would come out as 0.
    const int old = record->getHP_Current();
    record->setHP_Current(now);
    m_targetValue = now;
    logDetail(kPetCategory, takeItem ? kPetCommand : kPetAdCommand,
              takeItem ? formatChecked("T:9 S:35 F:%d", kTextCapacity, "pet hp log", m_hpItemFrame).value_or("")
                       : std::string());
    const int subSpecies = m_pet->getPetData() ? m_pet->getPetData()->getSubSpecies() : 0;
    // The two quest kinds take the gain in different places: the first directly after the kind,
    // the second in the fifth argument, because the subspecies stands after the kind there.
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestPetHp, now - old, 0, 0, 0, 0, 0, 0);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestPetHpKind, subSpecies, 0, 0, now - old, 0, 0, 0);
    startAnimation();
}

void VAZPopupRecovery::charge_pet_hp_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        itemAnswerEnd(false);
        return;
    }
    // As with the manager, the gain comes first so that the item is out of storage before the list
    // is set up again.
    petHpGained(reply, true);
    itemAnswerEnd(true);
}

// --- pet/charge_pet_hp_with_ad -------------------------------------------------------------------

void VAZPopupRecovery::charge_pet_hp_with_ad()
{
    // Ends the advertisement's pending state by hand, since no answer will arrive to do it.
    if (!m_pet || !m_pet->getPetInfo()) {
        appApi().CZQGameLayer.setNetworkCheckAD(false);
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(m_pet->getPetInfo()->getIndex());
    m_gaugeAnimating = true;
    cafereq::send(kPetCategory, kPetAdCommand, params, this,
                  httpresponse_selector(&VAZPopupRecovery::charge_pet_hp_with_ad_from_server), kPetTag);
}

void VAZPopupRecovery::charge_pet_hp_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // Frees the popup after a failure; the pet's record and the storage have not been touched
        // yet at this point.
        m_gaugeAnimating = false;
        return;
    }
    logDetail(kPetCategory, kPetAdCommand, "");
    adHooks();
    // Same path as the item answer, but with nothing taken from storage. The scenario step follows
    // on its own, since itemAnswerEnd is not used here.
    petHpGained(reply, false);
    advanceScenario();
}
