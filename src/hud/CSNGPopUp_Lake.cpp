/*
 * Works out which goods an action lacks, lists them in a row of slots with one ribbon price, and
 * on OK starts the completion that belongs to the stored mode. An entry method resets the shared
 * state through begin, passes its candidates to count, and ends in open, which shows the window or
 * hides it when nothing is short. The lists m_missing, m_held and m_need run in parallel, one
 * index per slot. The id given to open and the mode given to begin are what onOk later acts on, so
 * both must match the last entry made.
 */
#include "hud/CSNGPopUp_Lake.h"

#include <algorithm>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CSNGSlot_LakeWnd.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace {

// Ingredients of a recipe are rows of this table group.
constexpr int kIngredientGroup = 8;
// The type under which FindObjData finds order goods and outside products; recipe ingredients go
// through getObjData with the group above.
constexpr int kGoodsType = 9;
// Every entry but the guest order pulls the row this far left of its offset.
constexpr float kRowPull = 20.0f;
// The guest order's row moves this far left when the guest's pet part fails its check.
constexpr float kPetPartPull = 75.0f;
constexpr int kCurrencyCash = 18;
// A full guest order's row is drawn at this scale, moved right and its pet slot left by these.
constexpr float kFullOrderScale = 0.8f;
constexpr float kFullOrderRowShift = 70.0f;
constexpr float kFullOrderPetShift = 50.0f;
// The pet slot stands this far past the last good's slot.
constexpr float kPetSlotGap = 50.0f;

// Stock of an item, or 0 when the storage manager or the item is missing. A null item still adds
// nothing to the price, because count drops it.
int held(const ObjData* item)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && item ? storage->getStorage_Obj_Count(item) : 0;
}

CZQObjectData* objects() { return CZQObjectData::_sm_SharedGameObjData; }

// The pet's level for an order's petStatKind. A kind outside 1 to 3 gives 0, so
// CheckLake_GuestOrder then counts the whole petStatNeed as missing.
int petStat(const PetInfo& pet, int kind)
{
    switch (kind) {
    case 1: return pet.getSkill_Level();
    case 2: return pet.getGrace_Level();
    case 3: return pet.getCharming_Level();
    default: return 0;
    }
}

} // namespace

CSNGPopUp_Lake::CSNGPopUp_Lake() = default;
CSNGPopUp_Lake::~CSNGPopUp_Lake() = default;

CSNGPopUp_Lake* CSNGPopUp_Lake::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPopUp_Lake>(WndSlot::PopUp_LakeWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGPopUp_Lake::getReadChildWnd(int kind, int index)
{
    // The base kind is not among the kinds handed to makeControlOf below, so it is built as a
    // button.
    if (kind == WND_KIND_BASE)
        kind = WND_KIND_BUTTON;
    // Goods slots are collected in the order they are read, and that order becomes the index open
    // and slotOffset use.
    if (kind == WND_KIND_IMAGE && ((index >= kFirstSlot && index <= kLastSlot) || index == kPetSlot)) {
        auto* slot = new CSNGSlot_LakeWnd();
        slot->setWindType(WND_KIND_IMAGE);
        if (index == kPetSlot)
            m_petSlot = slot;
        else
            m_slots.push_back(slot);
        return slot;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (kind == WND_KIND_LABELTTF && index == kPrice)
        m_priceLabel = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGPopUp_Lake::ReadScriptInfo(const char* path)
{
    // Has to come before the loops below, which initialise the slots that getReadChildWnd has
    // recorded.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    for (CSNGSlot_LakeWnd* slot : m_slots)
        slot->initSlot();
    if (m_petSlot)
        m_petSlot->initSlot();
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGPopUp_Lake::begin(uint8_t mode)
{
    // The context ids are not cleared here; an entry sets or resets the one it uses. With the
    // price at 0, an OK press only hides the popup.
    m_price = 0;
    m_id = 0;
    m_mode = mode;
    m_missing.clear();
    m_held.clear();
    m_need.clear();
}

void CSNGPopUp_Lake::count(ObjData* item, int need, int have)
{
    // A row the table lacks is neither drawn nor priced.
    if (!item)
        return;
    // With 5 needed, 3 held and 4 ribbons per piece, the shortfall is 2 and adds 8 to the price. A
    // surplus is dropped by the next test, so it never lowers the price of other goods.
    const int shortfall = need - have;
    if (shortfall <= 0)
        return;
    m_price += item->getNeedRibbon() * shortfall;
    // These three pushes belong together: open reads all three lists with one index.
    m_missing.push_back(item);
    m_held.push_back(have);
    m_need.push_back(need);
}

// Goes through the recipe's four places, where index and amount share the same k. An index of 0 or
// less is an unused place.
void CSNGPopUp_Lake::countIngredients(ObjData* recipe)
{
    CZQObjectData* table = objects();
    for (int k = 0; k < 4; ++k) {
        const int index = recipe->getIngIndex(k);
        if (index <= 0)
            continue;
        ObjData* item = table ? table->getObjData(kIngredientGroup, index) : nullptr;
        count(item, recipe->getAmount(k), held(item));
    }
}

// Shift that centres the shown slots in a row laid out for five. The middle of five lies 2
// spacings from the first slot, the middle of n shown ones (n - 1) / 2 spacings. At a spacing of
// 100, two goods give 100 * (2 - 0.5) = 150 and five give 0. An empty list, possible when only the
// pet is short, gives 2.5 spacings. Without two slots there is no spacing to measure, so the
// result is 0.
float CSNGPopUp_Lake::slotOffset() const
{
    if (m_slots.size() < 2)
        return 0;
    const float d = m_slots[1]->getPositionX() - m_slots[0]->getPositionX();
    const float n = static_cast<float>(m_missing.size());
    return d * (2.0f - (n - 1.0f) / 2.0f);
}

bool CSNGPopUp_Lake::open(int id, bool truncateOffset, bool petShort)
{
    // Nothing is short, so a popup still showing is closed. The obstacle id goes too, because
    // fnDummyObjDeleteRepairitem sets it just before calling.
    if (m_missing.empty() && !petShort) {
        m_obstacleId.reset();
        engine::Node::setVisible(false);
        return false;
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    // Must come before the filling below: the first show reads the layout, and until then the
    // slots and the price label do not exist.
    setVisible(true);
    if (m_petSlot)
        m_petSlot->setVisible(false);
    if (m_priceLabel)
        m_priceLabel->setInt(m_price);
    m_id = id;
    // Spare slots are written with null as well, so goods from an earlier opening do not stay
    // visible.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (i < m_missing.size())
            m_slots[i]->setSlot(m_missing[i], m_held[i], m_need[i]);
        else
            m_slots[i]->setSlot(nullptr, 0, 0);
    }
    // The guest order passes false and places the row itself, since it also deals with scale and
    // the pet part. Here the offset loses its fraction: two goods at a spacing of 85 give 127.5,
    // kept as 127. The position is built from the layout's PosX, not the current one, so repeated
    // openings do not add up.
    if (truncateOffset) {
        m_rowOffset = static_cast<float>(static_cast<int>(slotOffset()));
        if (CZQBaseSpriteWnd* row = WndAtIndex(kRow); row && row->getWindInfo())
            row->setPositionX(row->getWindInfo()->PosX + m_rowOffset - kRowPull);
    }
    return true;
}

void CSNGPopUp_Lake::hide()
{
    m_obstacleId.reset();
    setVisible(false);
}

bool CSNGPopUp_Lake::CheckLake(CSNGCatInnerObj* machine, ObjData* recipe)
{
    begin(kModeMachine);
    if (!machine || !recipe || !machine->getObjInfo())
        return false;
    m_machineId = static_cast<int>(machine->getObjInfo()->getObjsId());
    countIngredients(recipe);
    // The recipe's index becomes m_id, which onOk hands to Making_Production.
    return open(recipe->getIndex(), true);
}

// Prices an order in three parts: its goods, its special good and the pet's missing points. It
// then does its own layout after open, in an order that matters: row, pet slot, and last the
// shifts for a full order. A guestIndex of 0 means no order.
bool CSNGPopUp_Lake::CheckLake_GuestOrder(const ODER_INFO& order, uint8_t mode)
{
    begin(mode);
    if (order.guestIndex == 0)
        return false;
    // The layout is read by the first show.
    if (!getWindInfo())
        setVisible(false);
    CZQObjectData* table = objects();
    for (const int16_t good : order.items) {
        if (good <= 0)
            continue;
        ObjData* item = table ? table->FindObjData(kGoodsType, good) : nullptr;
        count(item, order.count, held(item));
    }
    if (order.specialItem > 0) {
        ObjData* item = table ? table->FindObjData(kGoodsType, order.specialItem) : nullptr;
        int have = held(item);
        // The four goods take their count first out of the same stock.
        if (std::find(std::begin(order.items), std::end(order.items), order.specialItem) != std::end(order.items))
            have = std::max(0, have - order.count);
        // With 5 held, order.count 3 and specialCount 4 of the same good, 2 are left for this part
        // and 2 are short. Without the deduction the same 5 pieces would cover both parts.
        count(item, order.specialCount, have);
    }
    bool petShort = false;
    // Becomes 1 only when the order's pet is found with a record; CompleteOrder_WithRibon sends
    // this value.
    m_petOrder = 0;
    m_petId.reset();
    CZQPet* pet = nullptr;
    if (order.petOrderPass) {
        CZQPetMgr* pets = CZQPetMgr::shown();
        pet = pets ? pets->fnFindPetForDBIndex(static_cast<unsigned>(order.petIndex), true) : nullptr;
        if (const PetInfo* info = pet ? pet->getPetInfo() : nullptr) {
            m_petOrder = 1;
            // Each shortfall stops at 0 before they are added, so spare health cannot pay for a
            // missing level. Level 3 of 5 and health 30 of 40 cost 2 + 10 = 12 ribbons.
            const int statShort = std::max(0, order.petStatNeed - petStat(*info, order.petStatKind));
            const int hpShort = std::max(0, order.petHpNeed - info->getHP_Current());
            // A ribbon per missing point.
            m_price += statShort + hpShort;
            petShort = statShort + hpShort > 0;
        } else {
            // A pet without a record counts as no pet, which also rules out the reduced scale and
            // the pet slot further down.
            pet = nullptr;
        }
    }
    // petShort lets the popup open with an empty goods list when only the pet falls behind.
    if (!open(order.guestIndex, false, petShort))
        return false;
    m_rowOffset = slotOffset();
    // A full order (four goods, a special good and a pet) is drawn smaller to fit.
    const bool fourGoods = std::all_of(std::begin(order.items), std::end(order.items), [](int16_t g) { return g > 0; });
    // Decided by what the order asks for, not by what is missing, so a full order short of a
    // single good is drawn smaller too.
    const float scale = fourGoods && order.specialItem > 0 && pet ? kFullOrderScale : 1.0f;
    CZQBaseSpriteWnd* row = WndAtIndex(kRow);
    if (row && row->getWindInfo()) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const bool petPartFails = guests && !guests->fnPetOrderCheck(order);
        row->setScale(scale);
        // The scale applies to the whole x, layout place included. PosX 100, offset 150 and a
        // failed pet part at scale 0.8 give (100 + 150 - 75) * 0.8 = 140, and the shift for a full
        // order below makes it 210.
        row->setPositionX((row->getWindInfo()->PosX + m_rowOffset - (petPartFails ? kPetPartPull : 0.0f)) * scale);
    }
    if (m_petSlot && pet && petShort) {
        // Back to the layout place first; it stays there when no goods are listed.
        if (m_petSlot->getWindInfo())
            m_petSlot->setPositionX(m_petSlot->getWindInfo()->PosX);
        // Beside the last good listed.
        if (!m_missing.empty() && m_missing.size() <= m_slots.size()) {
            const CSNGSlot_LakeWnd* last = m_slots[m_missing.size() - 1];
            // A last slot at 200 with width 80 and a row offset of 150 puts the pet slot at 200 +
            // 150 - 75 + 80 + 50 = 405.
            m_petSlot->setPositionX(last->getPositionX() + m_rowOffset - kPetPartPull + last->getContentSize().width +
                                    kPetSlotGap);
        }
        m_petSlot->setVisible(true);
        m_petSlot->setPetSlot(pet, order.petStatKind, order.petStatNeed, order.petHpNeed);
    }
    if (scale != 1.0f) {
        if (row)
            row->setPositionX(row->getPositionX() + kFullOrderRowShift);
        if (m_petSlot && m_petSlot->isVisible())
            m_petSlot->setPositionX(m_petSlot->getPositionX() - kFullOrderPetShift);
    }
    return true;
}

bool CSNGPopUp_Lake::CheckLake_At_OneObj(engine::Node* context, ObjData* item, int need, int mode)
{
    begin(kModeMachine);
    CZQObjectData* table = objects();
    // The row is looked up again by index among the goods, so an item with index 0 or without such
    // a row does not open the popup.
    ObjData* row = item && item->getIndex() != 0 && table ? table->FindObjData(kGoodsType, item->getIndex()) : nullptr;
    if (!row)
        return false;
    m_mode = static_cast<uint8_t>(mode);
    m_petId.reset();
    // Any context other than a pet with a record leaves m_petId empty, and pet() then returns
    // null.
    if (auto* pet = dynamic_cast<CZQPet*>(context); pet && pet->getPetInfo())
        m_petId = pet->getPetInfo()->getIndex();
    count(row, need, held(row));
    return open(row->getIndex(), true);
}

bool CSNGPopUp_Lake::OutObjCheckLake(CSNGSlotOutObj* building, ObjData* product)
{
    begin(kModeOutside);
    if (!building || !product || !building->getVazObjInfo())
        return false;
    m_buildingId = static_cast<int>(building->getVazObjInfo()->getObjsId());
    countIngredients(product);
    return open(product->getIndex(), true);
}

bool CSNGPopUp_Lake::fnRandomFriendOrderlake(ObjData* item, int need, CZQAvata* avatar)
{
    begin(kModeFriend);
    if (!item || !avatar) {
        // The mode is already kModeFriend here, so with no friend kept the next
        // fnRandomFriendCheck hides the popup whatever cafe id it is given.
        m_friendCafe.reset();
        return false;
    }
    m_friendCafe = avatar->getRandomFriendCafeID();
    count(item, need, held(item));
    return open(item->getIndex(), true);
}

void CSNGPopUp_Lake::fnDummyObjDeleteRepairitem(CSNGCatOut_DummyObj* obstacle, ObjData* tool)
{
    // Tested before begin, unlike in the other entries, so bad input leaves the popup's current
    // state alone.
    if (!obstacle || !tool || !obstacle->getDummy_Info() || !obstacle->getVazObjInfo())
        return;
    begin(kModeObstacle);
    m_obstacleId = obstacle->getVazObjInfo()->getObjsId();
    count(tool, obstacle->getDummy_Info()->needToolAmount, held(tool));
    if (!open(tool->getIndex(), true))
        return;
    if (CSNGCatOutObjMgr* outside = outside_layers::shown(0))
        outside->fnTouchOutObjAroundOutObjAlpha(nullptr, {0, 0}, true);
}

void CSNGPopUp_Lake::fnRandomFriendCheck(uint32_t cafeId)
{
    // A visitor that has left no longer answers to its cafe id: no avatar any more.
    if (m_mode == kModeFriend && (!m_friendCafe || *m_friendCafe == cafeId || !friendAvatar(m_friendCafe)))
        hide();
}

// --- the kept objects ------------------------------------------------------------------------

CSNGCatInnerObj* CSNGPopUp_Lake::machine() const
{
    // Without an id the layer stays null, which also protects the dereference of the empty
    // optional below. The other lookups follow the same pattern.
    CSNGCatInnerObjMgr* layer = m_machineId ? cafe_layers::shown(0) : nullptr;
    return layer ? layer->getInnerObj_atId(*m_machineId) : nullptr;
}

CSNGCatOut_DummyObj* CSNGPopUp_Lake::obstacle() const
{
    CSNGCatOutObjMgr* layer = m_obstacleId ? outside_layers::shown(0) : nullptr;
    // An object of another class under this id gives null as well.
    return layer ? dynamic_cast<CSNGCatOut_DummyObj*>(layer->getObject(*m_obstacleId)) : nullptr;
}

CZQPet* CSNGPopUp_Lake::pet() const
{
    CZQPetMgr* pets = m_petId ? CZQPetMgr::shown() : nullptr;
    return pets ? pets->getSearchPetAtIndex(*m_petId) : nullptr;
}

CSNGSlotOutObj* CSNGPopUp_Lake::building() const
{
    CSNGCatOutObjMgr* layer = m_buildingId ? outside_layers::shown(0) : nullptr;
    return layer ? dynamic_cast<CSNGSlotOutObj*>(layer->getObject(*m_buildingId)) : nullptr;
}

CZQAvata* CSNGPopUp_Lake::friendAvatar(std::optional<uint32_t> cafeId)
{
    // An empty or zero cafe id leaves guests null, and the loop condition then ends the search
    // before it starts.
    CZQGuestMgr* guests = cafeId && *cafeId != 0 ? CZQGuestMgr::shared() : nullptr;
    for (int slot = 0; guests && slot < CZQGuestMgr::kRandomFriendSlots; ++slot)
        if (CZQAvata* a = guests->getRandomFriendAvata(slot); a && a->getRandomFriendCafeID() == *cafeId)
            return a;
    return nullptr;
}

// --- touches --------------------------------------------------------------------------------

int CSNGPopUp_Lake::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 0;
    switch (event.index) {
    case kClose: hide(); return 1;
    case kOk: onOk(); return 1;
    default: return 0;
    }
}

// Checks the price, then the player's ribbons, then runs the completion for the mode. A branch
// that returns keeps the popup open; one that breaks reaches hide at the end, even when its object
// was not found.
void CSNGPopUp_Lake::onOk()
{
    if (m_price <= 0) {
        hide();
        return;
    }
    CZQWndControler* c = CZQWndControler::sharedUIController();
    UserData* record = cafereq::playerRecord();
    // A missing player record is treated like too few ribbons. With a price of 8, 7 ribbons bring
    // the prompt and 8 go through.
    if (!record || static_cast<long long>(record->getCash()) < m_price) {
        // The charge prompt opens over the popup, which stays.
        if (c)
            c->fnCheckCashGold(kCurrencyCash, m_price);
        return;
    }
    switch (m_mode) {
    case kModeMachine:
        if (CSNGCatInnerObj* m = machine())
            m->Making_Production(m_id, true);
        break;
    case kModeGuest: {
        ODER_INFO order;
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        // The order is looked up again by guest index; if it is gone, nothing is sent and the
        // popup stays.
        if (m_id == 0 || !guests || !guests->findOrderInfo_AtIndex(m_id, order) || order.guestIndex == 0)
            return;
        CompleteOrder_WithRibon(m_id);
        break;
    }
    case kModePet:
        if (CZQPet* p = pet()) {
            // A pet at level 0 goes through its own Reward_BabyCare; from level 1 on the popup
            // sends the feeding request.
            if (p->getPetInfo()->getLevel() == 0)
                p->Reward_BabyCare(true);
            else
                feed_pet_WithRibon();
        }
        break;
    case kModeOutside: {
        // The building the materials were for must still stand; the factory window orders.
        CZQObjectData* table = objects();
        ObjData* product = table ? table->FindObjData(kGoodsType, m_id) : nullptr;
        if (building() && product)
            outsideApi().CSNGOutFactoryWnd.create_sys_objs_order(product, true);
        break;
    }
    case kModeBus: tradeApi().CSNGTouristBusWnd.End_CheckLake_OK(m_price); break;
    case kModeFriend: fnComplete_Friend_Order(); break;
    case kModeFriendBus: socialApi().CZQFavorInfoAdmin.fnVisitFriend_help_bus_order(true); break;
    case kModeObstacle: {
        CSNGCatOut_DummyObj* o = obstacle();
        if (!o)
            break;
        // An energy of 10 is the lowest that passes. The test stands before any change to the
        // obstacle, while the level is tested later, in fnUpdateClearingObjWithRibbon.
        if (record->getUserHp() <= kMinClearingEnergy) {
            uiApi().CZQWndControler.fnLackAvataHP();
            return;
        }
        if (CSNGCatOutObjMgr* outside = outside_layers::shown(0))
            outside->fnTouchOutObjAroundOutObjAlpha(o, o->getDummy_Info()->tile, true);
        o->setOpacity(255);
        // Has to run before hide below, which resets the m_obstacleId this method looks the
        // obstacle up with.
        fnUpdateClearingObjWithRibbon();
        break;
    }
    default: break;
    }
    hide();
}
