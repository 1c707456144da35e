/*
 * Fills one row of the shop's item list and answers the touches on it. setItemWnd fetches the
 * entry for the row's index and passes it to SetItemInfo, which draws it and then lets
 * SetReward_Exp_Gold_Time and SetMaxCntItem correct the lock, count, price and text. The later
 * steps write over the earlier ones, so their order matters. EventPro splits finished touches by
 * the held count: entries without copies go to buyTouched, held ones open the panel for taking out
 * or selling. The fill leaves m_entry, m_isLocked and m_maxCnt behind, and the touch code relies
 * on them.
 */
#include "shop/CSNGShopScrollItemWnd.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/platform/Log.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideApi.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "hud/HudApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGInvenMgr.h"
#include "world/WorldApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/CSNGShopWnd.h"
#include "shop/ShopItemInfo.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kSaleCategory = "inven_objs";
constexpr const char* kSaleCommand = "sell_inven_obj";
// Object types the limits and marks single out.
constexpr int kTypeTable = 10, kTypeChair = 11, kTypeTruck = 39, kTypeFloor = 13, kTypeCounter = 4;
// Looks changed in edit mode; 74 and 75 change every piece of their kind at once.
constexpr int kTypeLookAll = 74, kTypeLookAllB = 75, kTypeLook = 76, kTypePetHouse = 80;
// The pet house stands by a matching house; the house comes from its building (42, 5, 0).
constexpr int kTypeMatchingHouse = 79;
constexpr int kMatchingBuilding[] = {42, 5, 0};
constexpr int kMarkMission = 9;
constexpr int kStorePage = 6;
// Edit mode: the put type of a design change and the map mode.
constexpr uint8_t kPutDesign = 1;
constexpr int kMapModeEdit = 3;
// The quest line whose current quest makes a purchase a guided one.
constexpr int kScenarioLine = 0;
constexpr int kPetToyTypes[] = {2, 73};
constexpr int kSizedType = 78;
// Used in two ways: as the value of getReqFacil that makes a row depend on a building, and as the
// object type under which that building is looked up in the table.
constexpr int kFacilityLock = 42;
// Outside buildings of these types wait for level 10.
constexpr int kOutsideFirst = 57, kOutsideLast = 69, kOutsideLevel = 10;
// Inventory kinds of the object table that take out onto a map.
constexpr int kInvenInterior = 1, kInvenOutside = 4, kInvenInteriorToy = 5;
// Placement from the inventory.
constexpr uint8_t kPutInventory = 3;
// Currency icon frames.
constexpr unsigned kFrameGold = 1, kFrameCash = 0, kFrame23 = 23;
// A held copy sells for 20 gold per ribbon, else a tenth of its gold price.
constexpr int kCashSaleFactor = 20;
constexpr int kGoldSaleDivisor = 10;
// A limit of this many hides the count.
constexpr int kNoLimitShown = 999;
constexpr uint8_t kGrey = 160, kWhite = 255;
constexpr std::size_t kTextBuffer = 1024;
// Controls used by index only.
constexpr int kToyStatA = 25, kToyStatB = 26, kToyStatC = 27, kToyPlain = 28, kToyMark = 29;
constexpr int kSizeA = 30, kSizeB = 31, kPieceMark = 34;
// The stat codes of a pet toy, frames 0 to 5 of its stat icons.
constexpr int kToyStats[] = {25, 2, 6, 8, 18, 11};
// The guide pointer on the icon, and the pointed row above the others.
constexpr const char* kPointerSprite = "Indicator.spr";
constexpr int kPointerTag = 1, kPointerZ = 1001, kPointedRowZ = 100;
// The sale's fly-out.
constexpr int kFlyGold = 0;
constexpr float kFlyDelay = 0.3f;

bool isPetToy(int type) { return type == kPetToyTypes[0] || type == kPetToyTypes[1]; }
// The range test relies on the three look types being consecutive, 74 to 76; a look type outside
// that run would need its own test here.
bool isDesignLook(int type) { return type >= kTypeLookAll && type <= kTypeLook; }

template <class... Args>
std::string formatted(int id, Args... args)
{
    // If the check yields no text, the label becomes empty instead of showing an unformatted
    // string.
    return formatChecked(text(id), kTextBuffer, "shop row", args...).value_or(std::string());
}

UserData* player()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int level()
{
    // Without a player the level is 0, so each entry with a required level of 1 or more is drawn
    // as locked.
    const UserData* p = player();
    return p ? p->getLevel() : 0;
}

ObjData* rowOf(const ShopItemInfo& e)
{
    // Type, subtype and frame together are the key. The result may be null, and callers test for
    // that before they read limits or texts.
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(e.getItemType(), e.getItemSubType(), e.getFrame()) : nullptr;
}

int mapCount(int type, int subtype, int frame)
{
    // With no map shown the count is 0, so a limit above zero reads as not reached.
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getObjectCount(type, subtype, frame) : 0;
}

} // namespace

CSNGShopScrollItemWnd::CSNGShopScrollItemWnd() = default;
CSNGShopScrollItemWnd::~CSNGShopScrollItemWnd() = default;

CZQBaseSpriteWnd* CSNGShopScrollItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// The amount on the panel, in the sale prompt and in the fly-out. A cash price of 3 gives 60 gold,
// but 0 for a pet toy. Any other currency is divided as integers: 1259 gives 125, and a price
// below 10 gives 0. SetMaxCntItem can change the entry's type and price, so the result follows the
// latest fill.
int CSNGShopScrollItemWnd::saleValue(const ShopItemInfo& entry)
{
    if (entry.getType() == ShopItemInfo::kCash)
        return isPetToy(entry.getItemType()) ? 0 : static_cast<int>(entry.getPrice()) * kCashSaleFactor;
    return static_cast<int>(entry.getPrice()) / kGoldSaleDivisor;
}

// --- filling ----------------------------------------------------------------------------------

void CSNGShopScrollItemWnd::showPointer(bool on)
{
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    if (!icon)
        return;
    // Rows are reused for other entries, so a pointer left from an earlier fill has to come off
    // when the new entry is not the pointed one.
    if (!on) {
        icon->removeChildByTag(kPointerTag);
        return;
    }
    // The scenario's own pointer moves here; without one the row makes its own.
    auto& quests = questsApi().CSNGNew_QuestMgr;
    // This reference keeps the pointer alive between leaving its old parent and joining the icon;
    // otherwise the parent might have held the last one.
    engine::RefPtr<engine::Node> pointer(quests.getIndicator(0));
    if (!pointer)
        pointer = quests.getIndicator(5);
    if (pointer) {
        // Detached without cleanup, so that its running actions survive the move to the new
        // parent.
        pointer->removeFromParentAndCleanup(false);
    } else {
        // An earlier pointer under the same tag goes first, so a repeated fill does not stack two
        // of them on the icon.
        icon->removeChildByTag(kPointerTag);
        m_indicater = CZQBaseSprite::create(kPointerSprite);
        pointer = m_indicater.get();
    }
    if (!pointer)
        return;
    const engine::Size box = icon->getContentSize();
    // The anchor is the middle of the sprite's top edge and sits on the icon's centre, so the
    // pointer hangs down from there; the vertical flip below turns the picture to match.
    pointer->setAnchorPoint({0.5f, 1.0f});
    pointer->setPosition(box.width / 2, box.height / 2);
    pointer->setVisible(true);
    // The quest manager hands out a plain node, so flipping and animation apply just when it
    // really is a sprite.
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(pointer.get())) {
        sprite->setFlipY(true);
        sprite->StartAnimation();
    }
    icon->addChild(pointer.get(), kPointerZ, kPointerTag);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setOnoffShine(false);
    // The pointer is a child of this row and would be covered by rows drawn later, so the whole
    // row is raised in its list.
    if (engine::Node* list = getParent())
        list->reorderChild(this, kPointedRowZ);
}

// Entry point of a fill. Optional controls are hidden before anything is decided, because the row
// may still show those of the entry it held before.
void CSNGShopScrollItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    setShown(kSizeA, false);
    setShown(kSizeB, false);
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    ShopItemInfo* entry = shop ? shop->getCurrentShopInfo(index) : nullptr;
    if (!entry) {
        // A list fault, not the player's business: logged, and the row stays empty.
        engine::logf("CSNGShopScrollItemWnd: no entry for row %d", index);
        SetItemInfo(nullptr);
        showPointer(false);
        return;
    }
    for (int c : std::initializer_list<int>{kToyPlain, kToyStatA, kToyStatB, kToyStatC})
        setShown(c, false);
    SetItemInfo(entry);
    // Comes after SetItemInfo, which has by then attached the entry's sprite to the row.
    if (shop->getisAnimateRows())
        entry->SetAnimate();
    showPointer(entry->getIndicate() != 0);
    const ObjData* row = rowOf(*entry);
    if (!row)
        return;
    if (row->getType() == kSizedType) {
        // Half the workspace width, used for both sides: 4 gives "2x2". The division truncates, so
        // 5 gives "2x2" as well.
        const int n = row->getWorkspaceX() / 2;
        for (int c : std::initializer_list<int>{kSizeA, kSizeB}) {
            setLabel(c, engine::formatString("%dx%d", n, n));
            setShown(c, true);
        }
    } else if (isPetToy(row->getType())) {
        // A zero here marks a toy without stats, which gets the plain mark; otherwise up to two
        // stat icons are shown.
        if (row->getIngIndex2() == 0) {
            setShown(kToyPlain, true);
        } else {
            // The frame is the position of the code in kToyStats: code 6 is third and gives frame
            // 2, code 18 gives frame 4. An unlisted code such as 7 gives -1, and its icon stays
            // hidden.
            auto statFrame = [](int code) {
                const auto* at = std::find(std::begin(kToyStats), std::end(kToyStats), code);
                return at == std::end(kToyStats) ? -1 : static_cast<int>(at - std::begin(kToyStats));
            };
            const std::pair<int, int> stats[] = {{kToyStatA, row->getAmount2()}, {kToyStatB, row->getIngIndex3()}};
            for (const auto& [control, code] : stats) {
                const int frame = code >= 1 ? statFrame(code) : -1;
                if (frame < 0)
                    continue;
                if (CZQBaseSpriteWnd* icon = WndAtIndex(control)) {
                    icon->ChangeFrame(static_cast<unsigned>(frame));
                    icon->setVisible(true);
                }
            }
        }
    }
}

// Shared by the facility lock and the level lock. It changes the look alone; the callers set
// m_isLocked, which is what stops a purchase in buyTouched.
void CSNGShopScrollItemWnd::lockedLook()
{
    if (m_entry && m_entry->getItemsprite())
        m_entry->getItemsprite()->setGray(true);
    setShown(kCurrency, false);
    setShown(kPrice, false);
    setShown(kNumberCheck, false);
}

// Writes for example "3/8". It does not make the label visible, so a count hidden by an earlier
// step is not deliberately shown again here.
void CSNGShopScrollItemWnd::setNumberCheck(int count, int limit, bool grey)
{
    setLabel(kNumberCheck, engine::formatString("%d/%d", count, limit));
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kNumberCheck)))
        l->setLableColor(grey ? kGrey : kWhite, grey ? kGrey : kWhite, grey ? kGrey : kWhite, false);
}

// Draws the entry, or empties and hides the row when given null. The basic look comes first, then
// the locks, then the limits, and last the held count, each free to replace texts and visibility
// set before it.
void CSNGShopScrollItemWnd::SetItemInfo(ShopItemInfo* entry)
{
    // The lock belongs to the entry, not to the row, so it starts open at each fill and is set
    // again by the checks below and in the two helper methods.
    m_isLocked = false;
    for (int c : std::initializer_list<int>{kName, kCrown, kCrownValue, kCurrency, kNewMark, kSaleMark, kHeldPanel,
                                           kPieceMark})
        setShown(c, false);
    setShown(kNumberCheck, true);
    setShown(kIcon, true);
    setShown(kToyMark, entry && isPetToy(entry->getItemType()));
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    if (!entry) {
        // The sprite is the entry's and can be shown again later, so it is detached without
        // cleanup rather than destroyed with the row's content.
        if (m_entry && m_entry->getItemsprite())
            m_entry->getItemsprite()->removeFromParentAndCleanup(false);
        m_entry = nullptr;
        setVisible(false);
        return;
    }
    // When the row changes to another entry, the old picture must leave the icon or both would be
    // drawn on top of each other. The same entry keeps its sprite here.
    if (m_entry && m_entry != entry && m_entry->getItemsprite())
        m_entry->getItemsprite()->removeFromParentAndCleanup(false);
    m_entry = entry;
    setVisible(true);
    CZQBaseSprite* sprite = entry->getItemsprite();
    // The sprite lives on with its entry, so grey from an earlier locked fill would remain if it
    // were not cleared before the checks.
    if (sprite)
        sprite->setGray(false);
    // Two fields can each carry a mark. Sale in either one wins; otherwise the larger of the two
    // decides whether the new mark shows.
    const uint8_t mark = std::max(entry->getIconVisible(), entry->getFream_IconVisible());
    if (entry->getIconVisible() == ShopItemInfo::kMarkSale || entry->getFream_IconVisible() == ShopItemInfo::kMarkSale)
        setShown(kSaleMark, true);
    else if (mark == ShopItemInfo::kMarkNew)
        setShown(kNewMark, true);
    const int type = entry->getItemType();
    if (entry->getItemSubType() > 0 && (type == 3 || type == 22))
        setShown(kPieceMark, true);
    const int L = level();
    // Greys the picture early; the text and the hidden price for this case follow further down,
    // after the ordinary labels have been written.
    if (L < entry->getItemLevel()) {
        m_isLocked = true;
        if (sprite)
            sprite->setGray(true);
    }
    const ObjData* row = rowOf(*entry);
    setLabel(kName, entry->getName());
    // Without a table row the name stands in for the description. A type 2 toy with a charge time
    // shows its basic queue in a formatted text instead.
    if (!row)
        setLabel(kText, entry->getName());
    else if (row->getType() == 2 && row->getChargeTime() >= 1)
        setLabel(kText, formatted(kTextToyQueue, static_cast<int>(row->getBasicQueue())));
    else
        setLabel(kText, row->getExplain());
    setShown(kName, true);
    setShown(kText, true);
    setShown(kCrown, true);
    if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency)) {
        const uint8_t kind = entry->getType();
        // Gold takes frame 1, cash frame 0, and whatever other currency the entry has takes frame
        // 23.
        currency->ChangeFrame(kind == ShopItemInfo::kGold ? kFrameGold : kind == ShopItemInfo::kCash ? kFrameCash : kFrame23);
        currency->setVisible(true);
    }
    if (entry->getCrownPrice() != 0) {
        setLabel(kCrownValue, std::to_string(entry->getCrownPrice()));
        setShown(kCrownValue, true);
    } else {
        setShown(kCrown, false);
        setShown(kCrownValue, false);
    }
    setLabel(kPrice, std::to_string(entry->getPrice()));
    setShown(kPrice, true);
    if (sprite && icon) {
        // The frame must exist in at least one of the sprite's two frame lists: frame 3 needs a
        // list of four or more. Otherwise the picture is not attached and the fault is logged.
        if (entry->getFrame() < sprite->getAniFrames().size() || entry->getFrame() < sprite->getBaseFrames().size()) {
            // The sprite may still hang on this icon or on another row's, and a node can have just
            // one parent, so it is detached before it is added.
            sprite->removeFromParentAndCleanup(false);
            const engine::Size box = icon->getContentSize();
            const engine::Size own = sprite->getContentSize();
            // The smaller ratio fits the whole picture into the icon without distortion: a 200 by
            // 100 sprite in a 100 by 80 box gets min(0.5, 0.8) = 0.5. The guard avoids dividing by
            // a zero size.
            if (own.width > 0 && own.height > 0)
                sprite->setScale(std::min(box.width / own.width, box.height / own.height));
            sprite->setPosition(box.width / 2, box.height / 2);
            icon->addChild(sprite, 0, 0);
        } else {
            // A table fault: logged, the row shows no picture.
            engine::logf("CSNGShopScrollItemWnd: %s (%d, %d, %d) has no icon frame %d", entry->getName().c_str(), type,
                         entry->getItemSubType(), entry->getFrame(), entry->getFrame());
        }
    }
    // Runs before the lock texts below, so for a pet that is both owned and above the player's
    // level the level text is the one that stays.
    SetReward_Exp_Gold_Time();
    // A held copy lifts this lock. The facility case is tested before the level, so when both
    // apply the text names the missing building rather than the level.
    if (row && row->getReqFacil() == kFacilityLock && entry->getInvenNum() < 1) {
        m_isLocked = true;
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* building = table ? table->FindObjData(kFacilityLock, row->getAmount4(), 0) : nullptr;
        setLabel(kText, building ? formatted(kTextFacility, building->getName().c_str()) : std::string());
        lockedLook();
    } else if (L < entry->getItemLevel()) {
        m_isLocked = true;
        setLabel(kText, formatted(kTextLevel, entry->getItemLevel()));
        lockedLook();
    }
    // Comes after the locks because a reached limit may replace the description with its own text.
    SetMaxCntItem();
    setShown(kHeld, false);
    // Last on purpose: a held entry shows its number of copies in place of the price, whatever the
    // steps above made visible. Touching it leads to taking out or selling, not to a purchase.
    if (entry->getInvenNum() >= 1) {
        setLabel(kHeld, std::to_string(entry->getInvenNum()));
        setShown(kHeld, true);
        setShown(kCurrency, false);
        setShown(kPrice, false);
    }
}

// Locks the row when the shop's one-only check says so, and settles the count control. Pets get
// their whole count here, which is why SetMaxCntItem leaves the pet list alone.
void CSNGShopScrollItemWnd::SetReward_Exp_Gold_Time()
{
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    if (!m_entry || !shop)
        return;
    if (shop->CheckOnly_One_Object(m_entry->getItemType(), m_entry->getItemSubType(), m_entry->getFrame()))
        m_isLocked = true;
    if (shop->getemItemType() != CSNGShopWnd::kListPets) {
        // Doors and counters show no count, so the control that SetItemInfo made visible is hidden
        // again.
        if (shop->getemItemType() == CSNGShopWnd::kListDoors || m_entry->getItemType() == kTypeCounter)
            setShown(kNumberCheck, false);
        return;
    }
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* pet = pets ? pets->getPetData(m_entry->getItemType()) : nullptr;
    const CZQPetMgr* cafe = CZQPetMgr::shown();
    // Ownership goes by subspecies, not by the exact pet: one pet of the same subspecies in the
    // cafe already gives a grey "1/1", otherwise the row shows "0/1" in white.
    if (pet && cafe && cafe->getFindPet_AtSubSpecies(pet->getSubSpecies())) {
        setNumberCheck(1, 1, true);
        setLabel(kText, text(kTextOwned));
    } else {
        setNumberCheck(0, 1, false);
    }
}

// Compares what stands on the map with what is allowed and sets count, price and text to match.
// Tables, chairs and trucks have a limit that grows with the cafe or the level; the rest use the
// table's fixed maximum.
void CSNGShopScrollItemWnd::SetMaxCntItem()
{
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    if (!m_entry || (shop && shop->getemItemType() == CSNGShopWnd::kListPets))
        return;
    const ObjData* row = rowOf(*m_entry);
    if (!row)
        return;
    const int type = row->getType();
    const int L = level();
    const int maxCount = row->getMaxObjCount();
    // Subtype 0 of these types is left out of the growing limit and falls through to the fixed one
    // below.
    if ((type == kTypeTable || type == kTypeChair || type == kTypeTruck) && row->getSubtype() != 0) {
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        int limit = 0, count = 0;
        bool full = false;
        // One truck at the required level and one more per step: with required level 4, a step of
        // 3 and player level 12 the limit is (12 - 4) / 3 + 1 = 3.
        if (type == kTypeTruck) {
            // A step of 0 levels would divide by zero: the table's maximum stands. Below the
            // required level there is no truck (the division truncates toward zero).
            if (row->getAddReqLevel() == 0)
                limit = maxCount;
            else if (L >= row->getReqLevel())
                limit = (L - row->getReqLevel()) / row->getAddReqLevel() + 1;
            const UserData* p = player();
            count = p ? p->getMaxTruckCount() : 0;
        } else {
            // The step is half the map's height and is passed on reduced by one: a height of 20
            // gives step 10 and index 9. The second argument picks tables (0) or chairs (1).
            const int step = view ? static_cast<int>(view->getCurMapSize().height / 2) : 0;
            limit = tables->getCafeExpend_MaxCount(step - 1, type == kTypeTable ? 0 : 1);
            count = mapCount(type, 0, -1);
            // For furniture the map view decides whether it is full; the comparison of count and
            // limit is used for trucks alone.
            full = view && (type == kTypeTable ? view->CheckTableCnt() : view->CheckChairCnt());
        }
        // The growing limit may not pass the table's maximum. The truck test comes after this cap,
        // so it compares with the capped value.
        limit = std::min(limit, maxCount);
        if (type == kTypeTruck)
            full = count >= limit;
        // Keeps the second number from being smaller than the first: with 9 standing and a limit
        // of 8 the row shows "9/9", not "9/8".
        const int shown = std::max(count, limit);
        setNumberCheck(count, shown, full);
        // Each copy already standing raises the shown price: 200 plus 50 for each of 3 copies
        // gives 350. The sum goes into the label alone and the entry's price stays unchanged, so
        // repeated fills do not add up.
        setLabel(kPrice, std::to_string(row->getIngIndex1() * count + static_cast<int>(m_entry->getPrice())));
        // Kept for tableOrChairAtLimit. It is written in this branch alone, so readers must check
        // type and subtype before they trust it.
        m_maxCnt = full;
        setShown(kHaveMark, full);
        if (!full)
            return;
        m_isLocked = true;
        // Says how to get further: nothing beyond the maximum, a larger cafe for furniture, a
        // level for trucks. With required level 4, a step of 3 and 3 trucks, the next comes at 3 *
        // 3 + 4 = 13, where the limit formula first gives 4.
        if (shown == maxCount)
            setLabel(kText, text(kTextMaxReached));
        else if (type != kTypeTruck)
            setLabel(kText, formatted(kTextNextStep, tables->fnExpentSizeCalcul(1)));
        else if (L < row->getReqLevel() + row->getAddReqLevel())
            setLabel(kText, formatted(kTextTruckLevel, row->getReqLevel() + row->getAddReqLevel()));
        else
            setLabel(kText, formatted(kTextTruckLevel, shown * row->getAddReqLevel() + row->getReqLevel()));
        return;
    }
    // A maximum of zero or less means that no limit applies, so neither the count nor the price is
    // touched.
    if (maxCount <= 0)
        return;
    // Decides what is counted: this exact item, or its type through subtype 0 and frame -1. Items
    // priced in ribbons, those with a basic queue below 1 and type 2 toys count as exact items.
    const bool exact = row->getNeedRibbon() != 0 || row->getBasicQueue() < 1 || type == 2;
    const int count = exact ? mapCount(type, row->getSubtype(), row->getSpriteframe()) : mapCount(type, 0, -1);
    bool current = false;
    if (type == kTypeFloor)
        if (const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
            if (const CSNGBaseMapLayer* layer = map->getMapLayer(0))
                current = layer->ChangeFloor_getSubType() == row->getSubtype() &&
                          layer->ChangeFloor_getFrame() == row->getSpriteframe();
    // A floor that is laid now counts as owned even if the object count has not reached the
    // maximum, since it is read from the map layer.
    if (count >= maxCount || current) {
        setNumberCheck(count, maxCount, true);
        setShown(kHaveMark, true);
        setLabel(kText, text(kTextOwned));
        setShown(kCurrency, false);
        setShown(kPrice, false);
    } else {
        setNumberCheck(count, maxCount, false);
        setShown(kHaveMark, false);
        // This rewrites the entry itself, not just the labels: with 5 ribbons needed and 2 copies
        // on the map it becomes a cash entry priced 10. The purchase and saleValue then work with
        // these values.
        if (row->getNeedRibbon() != 0 && !isPetToy(type)) {
            // The first copy is sold for gold, each further one for ribbons.
            if (count == 0) {
                m_entry->setType(ShopItemInfo::kGold);
                if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency))
                    currency->ChangeFrame(kFrameGold);
            } else {
                m_entry->setType(ShopItemInfo::kCash);
                m_entry->setPrice(static_cast<uint32_t>(count * row->getNeedRibbon()));
                if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency))
                    currency->ChangeFrame(kFrameCash);
            }
            setLabel(kPrice, std::to_string(m_entry->getPrice()));
        }
    }
    if (maxCount == kNoLimitShown)
        setShown(kNumberCheck, false);
}

// Can just close the panel; passing true changes nothing, because opening is left to EventPro,
// which fills in the sale price first.
void CSNGShopScrollItemWnd::SetShowInvenItemOpShow(bool show)
{
    if (!show)
        setShown(kHeldPanel, false);
}

// --- touches ----------------------------------------------------------------------------------

int CSNGShopScrollItemWnd::EventPro(stWndEventPrc event)
{
    // Acts when a touch ends and ignores the other messages. A row without an entry has nothing to
    // buy or sell, and the code below reads m_entry without testing it again.
    if (event.message != WND_MSG_ENDED || !m_entry)
        return 1;
    // Sent before this row opens its own panel further down; in the reverse order the call could
    // undo that opening.
    if (CSNGShopWnd* shop = CSNGShopWnd::shared())
        shop->SetShowInvenOp(false);
    // A guided purchase: the guide pointer on the icon moves the scenario on.
    if (event.index == kRowArea && questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kScenarioLine) > 0)
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon))
            if (engine::Node* pointer = icon->getChildByTag(WND_TAG_POINTER)) {
                if (CZQWndControler* c = CZQWndControler::sharedUIController())
                    c->ShineWndsVisible(true);
                questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);
            }
    if (m_entry->getInvenNum() < 1) {
        buyTouched();
        return 1;
    }
    // A touch anywhere on a held row opens the panel with a fresh sale price. The take-out and
    // sell buttons arrive through the same path and are told apart by their index afterwards.
    setLabel(kSalePrice, std::to_string(saleValue(*m_entry)));
    setShown(kHeldPanel, true);
    if (event.index == kTakeOut) {
        takeOutTouched();
        return 1;
    }
    if (event.index != kSell)
        return 1;
    const std::string fmt = text(kTextSellPrompt);
    // The Chinese text names the amount before the item and the others the item before the amount.
    // The arguments have to follow the order of the format's placeholders, or the check yields no
    // text.
    const bool zh = appApi().CZQGameLayer.getLanguage() == "Language_zh";
    const auto prompt = zh ? formatChecked(fmt, kTextBuffer, "shop sale", saleValue(*m_entry), m_entry->getName().c_str())
                           : formatChecked(fmt, kTextBuffer, "shop sale", m_entry->getName().c_str(), saleValue(*m_entry));
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->VAZMessageBox(text(kTextSellTitle).c_str(), prompt.value_or(std::string()).c_str(), MSGBOX_YESNO, this,
                         callfuncND_selector(&CSNGShopScrollItemWnd::fnSellInvelObj), 0, 0, nullptr, nullptr, nullptr);
    return 1;
}

// --- buying and taking out --------------------------------------------------------------------

bool CSNGShopScrollItemWnd::tableOrChairAtLimit()
{
    // Returns true once it has opened the question box, and the caller must then stop. Tables rely
    // on m_maxCnt from the last fill, while chairs ask the map view at the moment of the touch.
    const int type = m_entry->getItemType();
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    const bool atLimit = (type == kTypeTable && m_entry->getItemSubType() != 0 && m_maxCnt) ||
                         (type == kTypeChair && view && view->CheckChairCnt());
    if (!atLimit)
        return false;
    const int count = mapCount(type, 0, -1);
    const int limit = CZQObjectTables::getObjTables()->getCafeExpend_MaxCount(0, type == kTypeTable ? 0 : 1);
    // Its yes changes the look of the furniture that stands instead.
    CZQWndControler::messageBoxText(text(kTextLimitTitle), formatted(kTextLimit, count, limit), this,
                                    callfuncND_selector(&CSNGShopScrollItemWnd::CBDesignChange), MSGBOX_YESNO);
    return true;
}

bool CSNGShopScrollItemWnd::matchingHouseMissing()
{
    // Applies to the pet house alone: it needs at least one object of type 79 outside. True means
    // that the box offering the way to that house is open and the caller must not go on.
    if (!m_entry || m_entry->getItemType() != kTypePetHouse ||
        outsideApi().CSNGCatOutObjMgr.fnSearchOutObjCount(kTypeMatchingHouse, -1, -1) > 0)
        return false;
    CZQWndControler::messageBox(kTextMatchingTitle, kTextMatchingHouse, this,
                                callfuncND_selector(&CSNGShopScrollItemWnd::CBPetMatchingHouseBuyGo), MSGBOX_YES2687);
    return true;
}

void CSNGShopScrollItemWnd::askDesignChange(int body)
{
    CZQWndControler::messageBox(kTextLimitTitle, body, this,
                                callfuncND_selector(&CSNGShopScrollItemWnd::CBDesignChange), MSGBOX_YESNO);
}

// Starts edit mode with this entry as the new look for something already standing. Reached from
// the question boxes and, with null arguments, straight from takeOutTouched.
void CSNGShopScrollItemWnd::CBDesignChange(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    if (!m_entry || !shop || matchingHouseMissing())
        return;
    const int type = m_entry->getItemType(), subtype = m_entry->getItemSubType(), frame = m_entry->getFrame();
    auto& inner = cafeApi().CSNGCatInnerObjMgr;
    auto& view = worldApi().VAZPanZoomLayer;
    // Drops the record of an earlier design change before edit mode begins, so a stale one cannot
    // be applied; the pet house branch below does not set this field again.
    inner.setChangeObjInfo(nullptr);
    view.setPutType(kPutDesign);
    view.setMapMode(kMapModeEdit);
    // The local reference keeps the record alive while raw pointers to it are handed to the
    // managers.
    const engine::RefPtr<CSNGObjectInfo> record = shop->recordOf(*m_entry);
    // The pet house changes an object outside, so it uses the outside manager and marks the
    // matching houses of type 79. The other looks belong to the cafe's interior.
    if (type == kTypePetHouse) {
        auto& outside = outsideApi().CSNGCatOutObjMgr;
        outside.setChangeOutObjInfo(record.get());
        outside.fnObjIndecator(kMarkMission, true, kTypeMatchingHouse, -1, -1);
    } else {
        inner.fnObjindicator(type, subtype, frame, false);
        inner.setChangeObjInfo(record.get());
    }
    if (type == kTypeLookAll || type == kTypeLookAllB) {
        // These two types change every piece at once, so the player has nothing to pick. The first
        // placed piece of the type serves as the sample, and the method returns before the
        // choosing view opens.
        for (const MapObjectView& v : inner.getObjects(0))
            if (v.type == type && v.node && !v.inInventory) {
                inner.setChangeObj(v.node);
                break;
            }
        view.change_incafe_chair_table();
        return;
    }
    hudApi().CSNGRedsignIconsWnd.fnChoiseObjView(true, type, subtype, frame);
}

// Leads the player to the matching house by the nearest way: a copy in the inventory, else the
// building (42, 5, 0) on the outside map. If neither is found, nothing happens.
void CSNGShopScrollItemWnd::CBPetMatchingHouseBuyGo(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    if (inven && shop)
        for (const InvenObject& o : inven->getObjectInven())
            if (o.info && o.info->sameItem(kTypeMatchingHouse, 1, 0) && o.info->getCount() > 0) {
                // Held: the shop opens again pointed at it.
                if (ObjData* house = table ? table->FindObjData(kTypeMatchingHouse, 1, 0) : nullptr) {
                    shop->setIndicateObjData(house);
                    shop->SetShow(true);
                }
                return;
            }
    for (const MapObjectView& v : outsideApi().CSNGCatOutObjMgr.getObjects(0)) {
        if (v.type != kMatchingBuilding[0] || v.subtype != kMatchingBuilding[1] || v.frame != kMatchingBuilding[2])
            continue;
        // The map object may carry no table row of its own; the lookup by the same key then
        // supplies the required level.
        const ObjData* row = v.data ? v.data : (table ? table->FindObjData(42, 5, 0) : nullptr);
        if (row && level() < row->getReqLevel()) {
            CZQWndControler::messageBox(kTextMatchingLevelTitle, kTextMatchingLevel);
            return;
        }
        const auto* building = dynamic_cast<const CSNGCatOutObj*>(v.node);
        const CSNGOutObjectInfo* info = building ? building->getVazObjInfo() : nullptr;
        // Depending on the building's state the player is sent to page 6 of the store, or the
        // building itself is pointed out on the map.
        if (info && info->getisBuilding()) {
            auto& store = shopApi().CSNGNewMagicShopWnd;
            store.setJumpItem(-1, 0, 0, 0);
            store.setShowPage(kStorePage);
            shopApi().CSNGMedalWnd.get_card_info(false, true);
        } else {
            questsApi().CSNGIndicatorMgr.Serch_Object(v.node);
        }
        return;
    }
}

// Runs the checks in a fixed order, those that explain themselves first and the silent lock later;
// a purchase starts when none of them has ended the touch.
void CSNGShopScrollItemWnd::buyTouched()
{
    const int type = m_entry->getItemType();
    // Must stay ahead of the m_isLocked test: a full table row is also locked, and the other order
    // would swallow the touch instead of offering the design change.
    if (tableOrChairAtLimit() || matchingHouseMissing())
        return;
    const ObjData* row = rowOf(*m_entry);
    // Touching the floor that is already laid does nothing, since buying it again would change
    // nothing on the map.
    if (type == kTypeFloor && row)
        if (const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
            if (const CSNGBaseMapLayer* layer = map->getMapLayer(0))
                if (layer->ChangeFloor_getSubType() == row->getSubtype() && layer->ChangeFloor_getFrame() == row->getSpriteframe())
                    return;
    if (row && m_entry->getItemSubType() > 0) {
        if (row->getType() >= kOutsideFirst && row->getType() <= kOutsideLast && level() < kOutsideLevel) {
            CZQWndControler::messageBox(kTextLevel10Title, kTextLevel10);
            return;
        }
        // Counted again at the touch, because the map may have changed since the row was filled.
        const int held = mapCount(type, row->getSubtype(), row->getSpriteframe());
        if (row->getMaxObjCount() > 0 && held >= row->getMaxObjCount()) {
            setLabel(kText, formatted(kTextAtMax, m_entry->getName().c_str(), static_cast<int>(row->getMaxObjCount())));
            return;
        }
    }
    auto& timed = hudApi().CSNGPettoyInfoWnd;
    // With the toy info open, a touch on a type 2 toy just closes it; a second touch is needed to
    // buy. For other types the window is closed and the purchase goes on.
    if (type == kPetToyTypes[0] && timed.isVisible()) {
        timed.setShow_PettoyInfo(false, nullptr);
        return;
    }
    timed.setShow_PettoyInfo(false, nullptr);
    if (m_isLocked)
        return;
    if (isPetToy(type)) {
        // The popup answers later, so the callback holds a reference to the row; without it the
        // list could release the row before CBBuyItem runs.
        engine::RefPtr<CSNGShopScrollItemWnd> keep(this);
        const PetToyShopOffer offer{.type = m_entry->getItemType(),
                                    .subtype = m_entry->getItemSubType(),
                                    .frame = m_entry->getFrame(),
                                    .price = m_entry->getPrice(),
                                    .priceKind = m_entry->getType()};
        petcareApi().VAZBuyShopPettoyPopup.fnSetShow(true, &offer, [keep] { keep->CBBuyItem(); });
        return;
    }
    // Looks replace something that already stands, so instead of a purchase the player is asked
    // first, and a yes continues in CBDesignChange. For the pet house the shop closes as well,
    // since its change happens outside.
    if (isDesignLook(type) || type == kTypePetHouse) {
        askDesignChange(kTextDesignChange);
        if (type == kTypePetHouse)
            if (CSNGShopWnd* shop = CSNGShopWnd::shared())
                shop->SetShow(false);
        return;
    }
    CBBuyItem();
}

void CSNGShopScrollItemWnd::CBBuyItem()
{
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    if (!shop || !m_entry)
        return;
    // SetBuyItem gets two null arguments, so the chosen entry has to be stored in the shop before
    // the call.
    shop->setChoiceItemInfo(m_entry.get());
    shop->SetBuyItem(nullptr, nullptr);
}

void CSNGShopScrollItemWnd::takeOutTouched()
{
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    if (!shop)
        return;
    const int list = shop->getemItemType();
    const int type = m_entry->getItemType();
    // In the furniture list a full cafe ends the take-out here with the offer to change the look
    // instead.
    if (list == CSNGShopWnd::kListFurniture && tableOrChairAtLimit())
        return;
    // These lists and counters ask before the copy leaves; OutOfInven is the box's callback and
    // checks the answer itself.
    if (list == 3 || list == 4 || list == 7 || type == kTypeCounter) {
        CZQWndControler::messageBox(kTextStoreTitle, kTextStore, this,
                                    callfuncND_selector(&CSNGShopScrollItemWnd::OutOfInven), MSGBOX_YESNO);
        return;
    }
    const bool atOnce = list == 5 || list == 6 || list == 8 || list == CSNGShopWnd::kListFurniture;
    // Looks are not put down as new objects but applied in edit mode. CBDesignChange runs while
    // the row still has its entry, and the shop closes after it.
    if (!atOnce && (isDesignLook(type) || type == kTypePetHouse)) {
        CBDesignChange(nullptr, nullptr);
        setShown(kHeldPanel, false);
        shop->SetShow(false);
        return;
    }
    // The null node tells OutOfInven that no box was involved, so it skips the test of the answer.
    OutOfInven(nullptr, nullptr);
}

// Finds the inventory record that matches the entry and checks that it may leave. A missing user,
// record or table row ends the attempt without a message.
void CSNGShopScrollItemWnd::OutOfInven(engine::Node* node, void* data)
{
    (void)data;
    // Called back by the box: no yes ends here.
    if (node) {
        const CZQWndControler* c = CZQWndControler::sharedUIController();
        const CSNGMessageBox* box = c ? c->getMessageBox() : nullptr;
        if (box && !box->getOk() && box->getCall())
            return;
    }
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr;
    if (!inven || !m_entry)
        return;
    // Holds the first matching record by reference, so it stays valid until TakeOutObject has
    // finished with it.
    engine::RefPtr<CSNGObjectInfo> record;
    for (const InvenObject& o : inven->getObjectInven())
        if (o.info && o.info->sameItem(m_entry->getItemType(), m_entry->getItemSubType(), m_entry->getFrame())) {
            record = o.info;
            break;
        }
    const ObjData* row = rowOf(*m_entry);
    if (!record || !row)
        return;
    const int kind = row->getInven();
    // Just the inventory kinds 1, 4 and 5 can be put on a map; records of other kinds stay where
    // they are.
    if (kind != kInvenOutside && kind != kInvenInterior && kind != kInvenInteriorToy)
        return;
    const int count = mapCount(m_entry->getItemType(), m_entry->getItemSubType(), m_entry->getFrame());
    if (row->getMaxObjCount() > 0 && count >= row->getMaxObjCount()) {
        CZQWndControler::messageBoxText(text(kTextTakeOutFullTitle),
                                        formatted(kTextTakeOutFull, count, static_cast<int>(row->getMaxObjCount())));
        return;
    }
    TakeOutObject(record.get(), m_entry->getType());
}

// Puts one copy on the map, or applies it as a new look if a single one is allowed. Each refusal
// returns before the leave step, so counts stay correct.
void CSNGShopScrollItemWnd::TakeOutObject(CSNGObjectInfo* record, int kind)
{
    (void)kind;
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    const ObjData* row = m_entry ? rowOf(*m_entry) : nullptr;
    if (!record || !row || !shop)
        return;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr;
    const int type = row->getType();
    // The count goes down only once the copy leaves; a refusal keeps count and row.
    auto leave = [&] {
        // Works in signed numbers, so a record count of 0 gives -1, which is clamped to 0 for the
        // entry and the label. With 3 held it leaves 2 and returns false; with 1 it returns true
        // and the record is removed.
        const int left = static_cast<int>(record->getCount()) - 1;
        m_entry->setInvenNum(std::max(0, left));
        setLabel(kHeld, std::to_string(std::max(0, left)));
        return left < 1;
    };
    // An item that may exist once replaces the look of the present one instead of standing beside
    // it. Pet toys and items tied to a facility are excepted and are placed as objects.
    if (row->getMaxObjCount() == 1 && !isPetToy(type) && row->getReqFacil() != kFacilityLock) {
        engine::RefPtr<CSNGObjectInfo> look(shop->recordOf(*m_entry));
        worldApi().VAZPanZoomLayer.ChangeObjectLook(look.get(), true);
        // The leave step comes first in the condition because it also updates the count; with the
        // operands swapped, a missing inventory would skip that update.
        if (leave() && inven)
            inven->RemoveObject(record, 2);
        shop->SetShow(false);
        return;
    }
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (type == kTypeTable && view && view->CheckTableCnt()) {
        setLabel(kText, formatted(kTextTableFull, mapCount(kTypeTable, 0, -1)));
        return;
    }
    if (row->getMaxObjCount() > 0 && mapCount(type, row->getSubtype(), row->getSpriteframe()) >= row->getMaxObjCount()) {
        setLabel(kText, formatted(kTextAtMax, m_entry->getName().c_str(), static_cast<int>(row->getMaxObjCount())));
        return;
    }
    // Removing the last copy drops the inventory's hold on the record, so this reference keeps it
    // alive to the end of the method.
    const engine::RefPtr<CSNGObjectInfo> keep(record);
    worldApi().VAZPanZoomLayer.TakeOutInvenObject(record, kPutInventory, false);
    // The last copy leaves the inventory; others stay until the server's count arrives.
    if (leave() && inven)
        inven->RemoveObject(record, 2);
    setShown(kHeldPanel, false);
    shop->SetShow(false);
}

// --- inven_objs/sell_inven_obj ------------------------------------------------------------------

void CSNGShopScrollItemWnd::fnSellInvelObj(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // Sells a single copy, which matches the one copy that SaleInvenObject takes off the entry.
    SaleInvenObject(1);
}

bool CSNGShopScrollItemWnd::SaleInvenObject(int count)
{
    bool sold = false;
    // Held for the answer: the row may be refilled with another entry meanwhile.
    const engine::RefPtr<ShopItemInfo> entry = m_entry;
    // A row emptied in the meantime has no entry; the sale then counts as failed and ends in the
    // same message as a refused request.
    if (entry) {
        RequestParams params(cafereq::playerCafeId());
        params.add(entry->getInvenId()).add(count);
        CurlApi sale;
        // Both are required: the request has to go through, and the server's result has to be 1.
        sold = sale.easyCmdCurlByPost(kSaleCategory, kSaleCommand, params.text(), false) && sale.getResult() == 1;
    }
    if (!sold) {
        CZQWndControler::messageBox(kTextSaleFailTitle, kTextSaleFail);
        return false;
    }
    // Lowered before the refill, so the row shows the new number. From 2 it drops to 1 and the row
    // stays held; from 1 it drops to 0, and SetItemInfo leaves the price visible unless a lock or
    // limit hides it.
    entry->setInvenNum(entry->getInvenNum() - 1);
    SetItemInfo(entry.get());
    CZQOrvaneLog::instance().fnObjLogSetting(entry->getItemType(), entry->getItemSubType(), entry->getFrame(), 1);
    CZQOrvaneLog::instance().SendLog(kSaleCategory, kSaleCommand, "");
    // Such a toy sells for 0, so there is no gold to show flying off.
    const bool cashToy = entry->getType() == ShopItemInfo::kCash && isPetToy(entry->getItemType());
    if (!cashToy)
        if (CZQBaseSpriteWnd* from = WndAtIndex(kSalePrice))
            CZQEffectAction::GetInstance()->SetEffectActionUI(from->convertToWorldSpace({0, 0}), kFlyGold, kFlyDelay,
                                                              kFlyDelay, saleValue(*entry));
    return true;
}
