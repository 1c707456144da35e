/*
 * Lays out the board's memo cards in a grid, adds a marker and a bell once a player record exists,
 * and chooses a frame for each order from storage, the clock, the chairs and the player's level.
 * Create has to run first, because m_memosMade holds back both the refresh and the regridding.
 * Positions are recomputed from the current flip state rather than adjusted, so placing can be
 * repeated freely. The refresh ends by passing one result, whether something can be served, to the
 * first icon of the HUD's quest list.
 */
#include "cafe/CSNGCatInnerMenuObj.h"

#include <algorithm>
#include <optional>

#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQObjectData.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

constexpr int kGoodsType = 9;
constexpr int kChairType = 11;
// Where the marker and the bell stand, not flipped and flipped (marker from the board's size).
constexpr engine::Point kMarkerOffset{60, 70};
constexpr engine::Point kMarkerOffsetFlipped{-50, 75};
constexpr engine::Point kBell{163, 111};
constexpr engine::Point kBellFlipped{31, 112};

// Level 0 stands in for a missing player record, which keeps the level-gated parts of the refresh
// off.
int playerLevel()
{
    const UserData* r = cafereq::playerRecord();
    return r ? r->getLevel() : 0;
}

// A good of the object table's goods group, by its index; null for any other number.
ObjData* goods(int index)
{
    // An order's empty item slot holds 0 and so comes back as null, which the callers read as
    // nothing needed.
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return index > 0 && table ? table->FindObjData(kGoodsType, index) : nullptr;
}

int stored(const ObjData* item) { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item); }

bool petReady(const ODER_INFO& order)
{
    const std::optional<PetOrderStats> pet = petsApi().CZQPetMgr.fnFindPetForDBIndex(order.petIndex);
    if (!pet)
        return false;
    // An unlisted stat kind leaves 0 here, so such an order passes only when its needed value is 0
    // or less. Health is checked in either case.
    int stat = 0;
    switch (order.petStatKind) {
    case 1: stat = pet->skill; break;
    case 2: stat = pet->grace; break;
    case 3: stat = pet->charming; break;
    default: break;
    }
    return stat >= order.petStatNeed && pet->hp >= order.petHpNeed;
}

} // namespace

void CSNGCatInnerMenuObj::Create()
{
    for (int k = 0; k < kMemos; ++k) {
        CZQBaseSprite* memo = CZQBaseSprite::create(kMemoScript);
        if (!memo)
            continue;
        // The child count serves as the z order, so later cards lie above earlier ones. A card
        // that failed to load leaves its slot null and the others keep their indexes.
        addChild(memo, static_cast<int>(getChildren().size()), 0);
        memo->setVisible(true);
        m_memos[static_cast<size_t>(k)] = memo;
    }
    m_memosMade = true;
    placeMemos();
    if (cafereq::playerRecord())
        fnMenuObjEffect();
}

void CSNGCatInnerMenuObj::placeMemos()
{
    const bool flipped = boardFlipped();
    const engine::Point origin = flipped ? kFlippedOrigin : kOrigin;
    for (int k = 0; k < kMemos; ++k) {
        CZQBaseSprite* memo = getMemo(k);
        if (!memo)
            continue;
        const float c = static_cast<float>(k % kMemoColumns);
        const float r = static_cast<float>(k / kMemoColumns);
        const engine::Size size = memo->getContentSize();
        // Columns are slanted to follow the board's face, rising to the right when it is not
        // flipped and falling when it is. For a 60 by 60 card, card 6 is column 2, row 1: x = 128
        // + 38 * 2 = 204 and y = 195 - 38 + 38 = 195.
        const float slant = (size.height / 3 - 1) * c;
        memo->setPosition({origin.x + (size.width / 2 + 8) * c,
                           origin.y - (size.height / 2 + 8) * r + (flipped ? -slant : slant)});
        memo->setFlipX(!flipped);
    }
}

void CSNGCatInnerMenuObj::placeEffects()
{
    const bool flipped = boardFlipped();
    const engine::Size size = getContentSize();
    const engine::Point marker = flipped ? kMarkerOffsetFlipped : kMarkerOffset;
    // Both effects are used without a null test, so callers must have the pair in place.
    m_touchEffect->setPosition({size.width / 2 + marker.x, size.height + marker.y});
    m_touchEffect->setFlipX(flipped);
    m_shineEffect->setPosition(flipped ? kBellFlipped : kBell);
    m_shineEffect->setFlipX(flipped);
}

void CSNGCatInnerMenuObj::fnMenuObjEffect()
{
    // The old pair is detached first, so calling this again replaces the marker and bell instead
    // of stacking new ones.
    for (auto* held : {&m_touchEffect, &m_shineEffect}) {
        if (*held && (*held)->getParent())
            (*held)->removeFromParentAndCleanup(true);
        held->reset();
    }
    CZQBaseSprite* marker = CZQBaseSprite::create(kMarkerScript);
    CZQBaseSprite* bell = CZQBaseSprite::create(kBellScript);
    // The pair is kept or dropped together: one failed script leaves both members null.
    if (!marker || !bell)
        return;
    addChild(marker, static_cast<int>(getChildren().size()), 0);
    addChild(bell, static_cast<int>(getChildren().size()), 0);
    marker->setVisible(true);
    bell->setVisible(true);
    m_touchEffect = marker;
    m_shineEffect = bell;
    bell->StartAnimation();
    placeEffects();
}

void CSNGCatInnerMenuObj::setting_Flip_Pos()
{
    if (m_memosMade)
        placeMemos();
    if (m_touchEffect && m_shineEffect)
        placeEffects();
}

void CSNGCatInnerMenuObj::setMirrorEffrct(int mode)
{
    // The base has to turn the sprite first, since the placing below reads the flip state it
    // leaves.
    CSNGCatInnerObj::setMirrorEffrct(mode);
    setting_Flip_Pos();
}

void CSNGCatInnerMenuObj::showMemo(int k, int frame)
{
    if (CZQBaseSprite* memo = getMemo(k)) {
        memo->setVisible(true);
        memo->ChangeFrame(static_cast<unsigned>(frame));
    }
}

void CSNGCatInnerMenuObj::hideMemo(int k)
{
    if (CZQBaseSprite* memo = getMemo(k))
        memo->setVisible(false);
}

void CSNGCatInnerMenuObj::setting_MenuPage(bool)
{
    if (!m_memosMade)
        return;
    const std::vector<std::optional<ODER_INFO>> orders = guestsApi().CZQGuestMgr.getOrderList();
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const int chairs = map ? map->getObjectCount(kChairType, 0, -1) : 0;
    const int level = playerLevel();
    const uint32_t now = server_time::serverNow();
    int served = 0;
    bool anyReady = false;
    const int slots = std::min(kMemos, static_cast<int>(orders.size()));
    for (int k = 0; k < slots; ++k) {
        if (!orders[static_cast<size_t>(k)])
            continue;
        const ODER_INFO& order = *orders[static_cast<size_t>(k)];
        // Only orders that reach the waiting frame below use up a chair. With 2 chairs and
        // ordinary orders in slots 0 to 4, slots 0 and 1 are shown and the filled slots after them
        // are hidden.
        if (served >= chairs) {
            hideMemo(k);
            continue;
        }
        if (!guestsApi().CZQGuestMgr.fnTemporaryStorageCheck(order.guestIndex))
            continue;
        if (order.guestIndex == ODER_INFO::kTimedEntry) {
            if (server_time::remaining(now, static_cast<uint32_t>(order.time)) > 0)
                showMemo(k, kFrameTimed);
            else
                hideMemo(k);
            continue;
        }
        if (order.guestIndex == ODER_INFO::kAdGuest) {
            // The limit is inclusive: at 50 seconds the card still shows, at 51 it is hidden.
            if (server_time::elapsed(now, shopApi().ZQAd.getLastOrderAdTime()) > kAdGuestSeconds)
                hideMemo(k);
            else
                showMemo(k, kFrameAdGuest);
            continue;
        }
        if (order.items[0] == 0) {
            if (order.guestIndex > 0)
                showMemo(k, kFrameNoItem);
            else
                hideMemo(k);
            continue;
        }

        // A pet order takes precedence over a VIP guest. The level tests differ: pet frames start
        // at level 14 itself, VIP frames at 7, one above kVipLevel.
        const bool petCase = order.petOrderPass && order.petIndex >= 1 && level >= kPetOrderLevel;
        const bool vipCase = !petCase && order.guestIndex > kVipGuestIndex && level > kVipLevel;
        const int waiting = petCase ? kFramePetWaiting : vipCase ? kFrameVipWaiting : kFrameWaiting;
        const int ready = petCase ? kFramePetReady : vipCase ? kFrameVipReady : kFrameReady;
        // The waiting frame goes up first and is replaced below once the order proves servable.
        showMemo(k, waiting);
        ++served;

        bool canServe = true;
        for (int16_t item : order.items)
            if (const ObjData* row = goods(item); row && stored(row) < order.count)
                canServe = false;
        // This has no level test, so a pet order below level 14 shows plain or VIP frames yet
        // still needs its pet to qualify.
        if (order.petOrderPass && order.petIndex >= 1 && !petReady(order))
            canServe = false;

        const ObjData* special = goods(order.specialItem);
        if (!special) {
            if (canServe) {
                showMemo(k, ready);
                anyReady = true;
            }
            continue;
        }
        // The special item comes out of the same storage as the items.
        int available = stored(special);
        // With 5 stored, an order for 3 of the same good leaves 2 for the special part, so a
        // special count of 2 passes and 3 fails.
        if (std::find(std::begin(order.items), std::end(order.items), order.specialItem) != std::end(order.items))
            available = std::max(0, available - order.count);
        if (canServe && available >= order.specialCount) {
            showMemo(k, kFrameVipReady);
            anyReady = true;
        } else {
            showMemo(k, kFrameVipWaiting);
        }
    }

    if (level <= kHudIconLevel)
        return;
    engine::Node* list = hudApi().CZQHudInfoLayer.getQuestScrollWnd();
    if (!list || list->getChildrenCount() == 0)
        return;
    engine::Node* first = list->getChildren().at(0);
    // An icon that carries quest data belongs to a quest, so its picture is left alone.
    if (hudApi().CSNGQuestIconItem.getQuestMainData(first))
        return;
    if (auto* picture = dynamic_cast<CZQBaseSprite*>(hudApi().CSNGQuestIconItem.getNpcImage(first)))
        picture->ChangeFrame(anyReady ? 1 : 0);
}

int CSNGCatInnerMenuObj::memoFrame(int k) const
{
    const CZQBaseSprite* memo = getMemo(k);
    return memo && memo->isVisible() ? memo->getCurFrame() : -1;
}

void CSNGCatInnerMenuObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    if (!m_memosMade)
        return;
    out += " memos=";
    for (int k = 0; k < kMemos; ++k) {
        if (k)
            out += ',';
        // Cards are listed in slot order with a dash for a hidden or missing one, as in
        // "memos=0,1,-,4".
        const int frame = memoFrame(k);
        out += frame < 0 ? "-" : std::to_string(frame);
    }
}
