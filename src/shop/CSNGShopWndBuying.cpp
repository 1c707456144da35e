// The item shop's purchases: the confirmation by list, the currency checks, the hand-off of a
// bought object to the world view's placement (kind 2), the look change of a door or counter, and
// incafe_objs/create_incafe_obj of a truck, the one purchase the shop sends itself.
#include "shop/CSNGShopWnd.h"

#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "data/ObjData.h"
#include "events/EventsApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/CSNGOutObjectInfo.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

namespace {

// Both names serve twice in BuyTruck: for the post and for the log entry that follows a success,
// so the two cannot drift apart.
constexpr const char* kTruckCategory = "incafe_objs";
constexpr const char* kTruckCommand = "create_incafe_obj";
// Currencies of the controller's check.
constexpr int kCheckCash = 18;
constexpr int kCheckGold = 19;
// Placement kinds of the world view.
constexpr uint8_t kPutBought = 2;
// Object types.
constexpr int kTypeTable = 10, kTypeChair = 11, kTypeTruck = 39, kTypeCounter = 4;
// A cash object of another type is not checked during this scenario quest.
constexpr int kFreeCashQuest = 28;
// Texts of the confirmations.
constexpr int kTextTruckTitle = 97, kTextTruck = 98;
constexpr int kTextReplaceTitle = 99, kTextReplace = 77, kTextPlaceTitle = 100;
constexpr int kTextPetTitle = 96, kTextPetCash = 95, kTextPetGold = 94;
constexpr std::size_t kTextBuffer = 1024;
// The server lacks the player's currency.
constexpr int kResultShort = -100;
// Events told of a truck.
constexpr int kMissionTruck = 7;
constexpr int kVillageObject = 1, kVillageTruck = 94, kVillageBought = 89;
constexpr int kDemandTruck = 3;
// The truck stand, which shows the trucks the player has.
constexpr int kTruckStand[] = {42, 1, 0};

// Null while there is no user. BuyInterior then counts zero trucks instead of failing.
UserData* player()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// The key is type, subtype and frame together. Null without a table, and the caller then adds
// nothing to the price.
ObjData* rowOf(const ShopItemInfo& e)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(e.getItemType(), e.getItemSubType(), e.getFrame()) : nullptr;
}

// The world object's sprite file of an icon: "x_icon.spr" is "x.spr".
std::string objectFile(const ShopItemInfo& e)
{
    // An entry without an icon or sprite info gives an empty name. That holds no "_icon" and is
    // returned as it is.
    const CZQBaseSprite* icon = e.getItemsprite();
    std::string file = icon && icon->getSpriteInfo() ? icon->getSpriteInfo()->scriptName : std::string();
    const auto cut = file.find("_icon");
    return cut == std::string::npos ? file : file.substr(0, cut) + ".spr";
}

// Reads the answer left on the shared message box. A missing controller or box counts as no, so
// nothing is confirmed by default.
bool confirmed()
{
    const CZQWndControler* c = CZQWndControler::sharedUIController();
    const CSNGMessageBox* box = c ? c->getMessageBox() : nullptr;
    return box && box->getOk();
}

// The box consulted by a purchase: an answer that is no yes while the call flag is set ends the
// step, and the flag is cleared.
bool refusedByBox()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    CSNGMessageBox* box = c ? c->getMessageBox() : nullptr;
    // A missing box or a lowered call flag counts as no refusal here, the reverse of confirmed().
    // A step that needs an outright yes has to ask confirmed() too.
    if (!box || box->getOk() || !box->getCall())
        return false;
    // With the flag down, a later call does not take this same answer for a refusal again.
    box->setCall(false);
    return true;
}

// Any kind other than kCash is checked as gold. Without a controller the answer is false, which
// stops the purchase.
bool enough(uint8_t kind, int amount)
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c && c->fnCheckCashGold(kind == ShopItemInfo::kCash ? kCheckCash : kCheckGold, amount);
}

// With no map shown the count is 0, so BuyInterior adds no surcharge for tables or chairs.
int mapCount(int type)
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getObjectCount(type, 0, -1) : 0;
}

} // namespace

engine::RefPtr<CSNGObjectInfo> CSNGShopWnd::recordOf(const ShopItemInfo& e) const
{
    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    // Gives up the count that came with new, leaving the RefPtr as the owner that frees the
    // record.
    record->release();
    record->setFileName(objectFile(e));
    record->setObjType(e.getItemType());
    record->setObjSubType(e.getItemSubType());
    record->setObjSpriteFrame(e.getFrame());
    record->setMirror(0);
    return record;
}

// The purchase steps read m_choice when they run, not when their box opens. The entry must be set
// before SetBuyItem and still be the chosen one when the answer arrives.
void CSNGShopWnd::setChoiceItemInfo(ShopItemInfo* entry) { m_choice = entry; }

// The handler is passed as the box's callback, but being called is not taken as consent: BuyTruck
// and BuyChangeObject look up the answer in the box themselves.
void CSNGShopWnd::confirm(int title, int body, void (CSNGShopWnd::*yes)(engine::Node*, void*))
{
    CZQWndControler::messageBox(title, body, this, callfuncND_selector(yes), MSGBOX_YESNO);
}

// Routes the chosen entry by the selected list and, where a list mixes kinds, by object type.
// Pets, trucks, counters and doors open a box and go on in its callback; the other handled entries
// run BuyInterior or BuyOutObject at once. A list without a case does nothing.
void CSNGShopWnd::SetBuyItem(engine::Node* node, void* data)
{
    if (!m_choice)
        return;
    const int type = m_choice->getItemType();
    switch (static_cast<int>(m_emItemType)) {
    case kListPets: {
        const CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        const int body = m_choice->getType() == ShopItemInfo::kCash ? kTextPetCash : kTextPetGold;
        const std::string fmt = texts ? texts->getLocalizationText(body) : std::string();
        // The localized text is itself the format, filled with the name and then the price as an
        // int. When formatChecked gives no value the box opens with an empty body.
        const auto prompt = formatChecked(fmt, kTextBuffer, "shop pet", m_choice->getName().c_str(),
                                          static_cast<int>(m_choice->getPrice()));
        CZQWndControler::messageBoxText(texts ? texts->getLocalizationText(kTextPetTitle) : std::string(),
                                        prompt.value_or(std::string()), this,
                                        callfuncND_selector(&CSNGShopWnd::BuyPet), MSGBOX_YESNO);
        return;
    }
    case kListTrucks:
    case kListFurniture:
        m_bFirst = false;
        // Counters get the replace texts when m_counter is set and the place title when it is not.
        // Both end in BuyChangeObject, which looks at m_counter again to choose between swapping
        // and placing.
        if (type == kTypeTruck)
            confirm(kTextTruckTitle, kTextTruck, &CSNGShopWnd::BuyTruck);
        else if (type == kTypeCounter)
            m_counter ? confirm(kTextReplaceTitle, kTextReplace, &CSNGShopWnd::BuyChangeObject)
                      : confirm(kTextPlaceTitle, 0, &CSNGShopWnd::BuyChangeObject);
        else
            BuyInterior(node, data);
        return;
    case kListDecoration:
    case 5:
    case 6:
    case 7:
    case 19:
        m_bFirst = false;
        BuyInterior(node, data);
        return;
    case kListDoors:
        // Doors follow the same pattern as counters, with m_door deciding the texts here and the
        // action later.
        m_door ? confirm(kTextReplaceTitle, kTextReplace, &CSNGShopWnd::BuyChangeObject)
               : confirm(kTextPlaceTitle, 0, &CSNGShopWnd::BuyChangeObject);
        return;
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 17:
    // List 18 shows list 12's category; it buys the same way.
    case 18:
    case 20:
    case 21:
        m_bFirst = false;
        BuyOutObject(node, data);
        return;
    default: return;
    }
}

void CSNGShopWnd::BuyPet(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (refusedByBox() || !m_choice)
        return;
    // The local reference keeps the entry alive to the last line, even if closing the window or
    // rebuilding a list lets go of it.
    const engine::RefPtr<ShopItemInfo> e = m_choice;
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    // For pets the item type holds the pet kind, as SetPet stored it. A kind missing from the
    // table ends the purchase.
    const PetData* pet = pets ? pets->getPetData(e->getItemType()) : nullptr;
    if (!pet)
        return;
    // The pet table's price in the entry's currency.
    if (e->getType() != ShopItemInfo::kGold ? !enough(ShopItemInfo::kCash, pet->getCash())
                                            : !enough(ShopItemInfo::kGold, pet->getGold()))
        return;
    // The window closes only after the currency check, so a player who is short stays in the shop.
    SetShow(false);
    auto& view = worldApi().VAZPanZoomLayer;
    // A running redesign is ended first, so CreatePet is not called in the middle of one.
    if (view.getReDesign())
        view.EndRedesignMode();
    view.CreatePet(e->getItemType(), 0, std::string());
}

void CSNGShopWnd::BuyInterior(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (!m_choice)
        return;
    // Doors come here from BuyChangeObject when none is standing. Without a yes the list is
    // rebuilt and nothing is handed to the world view.
    if (m_emItemType == kListDoors && !confirmed()) {
        SetObjectInfo();
        return;
    }
    const engine::RefPtr<ShopItemInfo> e = m_choice;
    const uint8_t kind = e->getType();
    // Other kinds, such as the kGoldFrame23 that SetObjectInfo gives to types 18 and 19 without a
    // cash price, close the window and buy nothing.
    if (kind != ShopItemInfo::kGold && kind != ShopItemInfo::kCash) {
        SetShow(false);
        return;
    }
    const engine::RefPtr<CSNGObjectInfo> record = recordOf(*e);
    const int type = e->getItemType();
    int amount = static_cast<int>(e->getPrice());
    // These types grow dearer with the number already owned or placed. With a price of 100, an
    // index value of 50 and three tables counted, the amount checked is 100 + 3 * 50 = 250.
    // Without a table row the surcharge is 0.
    if (type == kTypeTable || type == kTypeChair || type == kTypeTruck) {
        const ObjData* row = rowOf(*e);
        const UserData* p = player();
        // Trucks take their factor from the player data, tables and chairs from the shown map.
        const int n = type == kTypeTruck ? (p ? p->getMaxTruckCount() : 0) : mapCount(type);
        amount += n * (row ? row->getIngIndex1() : 0);
    }
    const bool freeCash = kind == ShopItemInfo::kCash && type != kTypeTable && type != kTypeChair && type != kTypeTruck &&
                          questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kFreeCashQuest;
    if (!freeCash && !enough(kind, amount))
        return;
    // The amount above serves the check only; the record carries no price. It is passed as a raw
    // pointer and the local RefPtr ends with this method, so a receiver that keeps it needs a
    // reference of its own.
    worldApi().VAZPanZoomLayer.TakeOutInvenObject(record.get(), kPutBought, false);
    SetShow(false);
}

// Works like BuyInterior but fills a CSNGOutObjectInfo and checks the listed price alone: no
// surcharge by count and no quest exemption.
void CSNGShopWnd::BuyOutObject(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (!m_choice)
        return;
    const engine::RefPtr<ShopItemInfo> e = m_choice;
    if (e->getType() != ShopItemInfo::kGold && e->getType() != ShopItemInfo::kCash) {
        SetShow(false);
        return;
    }
    if (!enough(e->getType(), static_cast<int>(e->getPrice())))
        return;
    engine::RefPtr<CSNGOutObjectInfo> record(new CSNGOutObjectInfo());
    record->release();
    record->setFileName(objectFile(*e));
    record->setObjType(e->getItemType());
    record->setObjSubType(e->getItemSubType());
    record->setObjSpriteFrame(e->getFrame());
    worldApi().VAZPanZoomLayer.TakeOut_OutObject(record.get(), kPutBought, false);
    SetShow(false);
}

// The callback for counters and doors. With none standing it places a new one through BuyInterior;
// otherwise it changes the look of the one that stands.
void CSNGShopWnd::BuyChangeObject(engine::Node* node, void* data)
{
    if (refusedByBox() || !m_choice)
        return;
    const engine::RefPtr<ShopItemInfo> e = m_choice;
    if (e->getType() != ShopItemInfo::kGold && e->getType() != ShopItemInfo::kCash) {
        SetShow(false);
        return;
    }
    // Both members are filled by SetOnly_One_Oject, so that must have run for the shown map before
    // this choice can be right.
    const bool standing = m_emItemType == kListDoors ? m_door.has_value() : m_counter.has_value();
    if (!standing) {
        BuyInterior(node, data);
        worldApi().VAZPanZoomLayer.AllPetStateChange();
        m_bFirst = false;
        SetShow(false);
        return;
    }
    // refusedByBox() lets a missing box or a lowered flag through, but replacing a standing object
    // needs an outright yes. Without it the list is rebuilt.
    if (!confirmed()) {
        SetObjectInfo();
        return;
    }
    const engine::RefPtr<CSNGObjectInfo> record = recordOf(*e);
    if (!enough(e->getType(), static_cast<int>(e->getPrice())))
        return;
    worldApi().VAZPanZoomLayer.ChangeObjectLook(record.get(), false);
    m_bFirst = false;
    SetShow(false);
}

// --- incafe_objs/create_incafe_obj --------------------------------------------------------------

void CSNGShopWnd::BuyTruck(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // Nothing is sent without an explicit yes; a missing box also stops here.
    if (!confirmed() || !m_choice)
        return;
    const engine::RefPtr<ShopItemInfo> e = m_choice;
    if (e->getType() != ShopItemInfo::kGold && e->getType() != ShopItemInfo::kCash)
        return;
    // The check takes the base price only, as the row's shown price is the next truck's.
    if (!enough(e->getType(), static_cast<int>(e->getPrice())))
        return;
    RequestParams params(cafereq::playerCafeId());
    // The values are positional: two zeros, type, subtype, frame and two more zeros. Reordering
    // them changes what the server reads.
    params.add(0.0).add(0.0).add(e->getItemType()).add(e->getItemSubType()).add(static_cast<int>(e->getFrame())).add(0).add(0);
    CurlApi buy;
    const bool passed = buy.easyCmdCurlByPost(kTruckCategory, kTruckCommand, params.text(), false);
    // The result is read right after the call, so the post must be finished by then. A post that
    // did not pass gives 0, which matches neither branch below.
    const int result = passed ? static_cast<int>(buy.getResult()) : 0;
    // Log, mission and village counts move only on a result of 1, so a refused purchase is not
    // counted.
    if (result == 1) {
        CZQOrvaneLog::instance().fnObjLogSetting(e->getItemType(), e->getItemSubType(), e->getFrame(), 1);
        CZQOrvaneLog::instance().SendLog(kTruckCategory, kTruckCommand, "");
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionTruck, 1, 0, 0, 0, 0, 0);
        // Village quests are told of the same truck three times: once by its type, subtype and
        // frame, then under two kinds that name no object.
        auto& village = questsApi().CSNGVillageQuestMgr;
        village.CheckVillageQuest(kVillageObject, e->getItemType(), e->getItemSubType(), e->getFrame(), 1, 0, 0, 0);
        village.CheckVillageQuest(kVillageTruck, 0, 0, 0, 1, 0, 0, 0);
        village.CheckVillageQuest(kVillageBought, 0, 0, 0, 0, 0, 0, 0);
        m_bFirst = false;
        SetShow(false);
    } else if (result == kResultShort) {
        // Opens the window of the currency the entry is priced in. The shop stays open, since
        // closing belongs to the success branch.
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            e->getType() == ShopItemInfo::kGold ? c->CB_InAppGoldOpen() : c->CB_InAppCashOpen();
    }
    // From here on the steps run after any answer, a failed post included.
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandTruck);
    // The map, the stand or a node of the expected class may each be absent; the truck number is
    // then left alone.
    if (const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
        if (const auto stand = map->getObject(kTruckStand[0], kTruckStand[1], kTruckStand[2]))
            if (auto* object = dynamic_cast<CSNGCatInnerObj*>(stand->node))
                object->setTruckNumber(-1);
}
