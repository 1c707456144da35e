/*
 * Shows one order of the board as a page and tells whether the player can fill it. InitPage takes
 * an order, picks the frame for its state, fills the labels and keeps a copy in m_order, from
 * which setGold works. isReady looks only at the order, the storage and the guest manager, so it
 * is static and needs no page. Releases go to the board, and the wobble runs as engine actions.
 */
#include "trade/CSNGOrderPageWnd.h"

#include <algorithm>
#include <vector>

#include "cafe/CafeRequest.h"
#include "data/CWellRandom.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "guests/CZQGuestMgr.h"
#include "net/ServerTime.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kGoodsType = 9;
// The wait after an ad order ends this long after the last ad order's time.
constexpr int64_t kAdWaitSeconds = 50;
constexpr int kLastOrdinaryGuest = 16;
constexpr int kVipLevel = 7;
constexpr uint8_t kBonusPink[] = {255, 0, 125};
// The wobble waits this long after the board opens on a page.
constexpr float kWobbleDelay = 0.6f;
// The pop: scale and seconds of each step.
constexpr float kPopStep = 0.07f;
constexpr float kPopScales[] = {1.2f, 1.0f, 1.1f, 1.0f};
// The swing: the angle reached and the seconds to reach it, right-handed; an odd draw negates it.
constexpr struct {
    float degrees, seconds;
} kSwing[] = {{10, 0.4f}, {13, 0.2f}, {-2.1f, 0.3f}, {-5, 0.2f}, {0, 0.4f}};

// Gives null for an id of zero or below and for a missing table, so callers test the result.
ObjData* goodsRecord(int id)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return id > 0 && table ? table->FindObjData(kGoodsType, id) : nullptr;
}

// A missing storage or item counts as nothing held.
int heldOf(const ObjData* item)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && item ? storage->getStorage_Obj_Count(item) : 0;
}

// A missing record gives level 0, which is below kVipLevel and so brings no VIP frame.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

} // namespace

// The index is not needed because no child is kept in a member; the other methods find theirs by
// index when they need them.
CZQBaseSpriteWnd* CSNGOrderPageWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

int CSNGOrderPageWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        if (CSNGOrderBoardWnd* board = CSNGOrderBoardWnd::shared())
            board->selectPage(this);
    return 1;
}

bool CSNGOrderPageWnd::isReady(const ODER_INFO& order)
{
    // Each ordinary good needs order.count pieces, and an id of 0 marks an unused place.
    for (int id : order.items) {
        if (id == 0)
            continue;
        const ObjData* item = goodsRecord(id);
        // A good without a record cannot be held.
        if (!item || heldOf(item) < order.count)
            return false;
    }
    if (order.specialItem > 0) {
        const ObjData* special = goodsRecord(order.specialItem);
        if (!special)
            return false;
        int held = heldOf(special);
        // A special good that is also an ordinary one must cover both demands, so the ordinary
        // pieces are taken off first. With count 3 and specialCount 2, 5 held leaves 2 and passes,
        // while 4 held leaves 1 and fails.
        if (std::find(std::begin(order.items), std::end(order.items), order.specialItem) != std::end(order.items))
            held = std::max(0, held - order.count);
        if (held < order.specialCount)
            return false;
    }
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // Without a guest manager the pet conditions count as met.
    return !guests || guests->fnPetOrderCheck(order);
}

void CSNGOrderPageWnd::setFrame(unsigned frame)
{
    // m_frame follows the sprite so that getFrame can tell the state; of several calls in a row
    // the last one counts.
    m_frame = frame;
    ChangeFrame(frame);
}

bool CSNGOrderPageWnd::InitPage(const ODER_INFO& order)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // A refused guest hides the page before the copy is made, so m_order still holds the former
    // order.
    if (guests && order.guestIndex > 0 && !guests->fnTemporaryStorageCheck(order.guestIndex)) {
        setVisible(false);
        return false;
    }
    setShown(kVipMarkA, false);
    setShown(kVipMarkB, false);
    if (order.guestIndex == 0 && order.items[0] == 0) {
        CZQWndControler::messageBoxText("Error", "CSNGOrderPageWnd::InitPage Error !! OrderInfo Empty Data..");
        setVisible(false);
        return false;
    }
    const uint32_t now = server_time::serverNow();
    const bool coolDown = order.guestIndex == ODER_INFO::kTimedEntry &&
                          server_time::remaining(now, static_cast<uint32_t>(order.time)) > 0;
    // The last second is included: 50 seconds elapsed still waits, 51 does not.
    const bool adWait = order.guestIndex == ODER_INFO::kAdGuest &&
                        server_time::elapsed(now, shopApi().ZQAd.getLastOrderAdTime()) <= kAdWaitSeconds;
    // A waiting page returns early, so its gold, experience and medal labels keep their former
    // texts.
    if (coolDown || adWait) {
        for (int i : {kPartA, kPartB, kMedalImg, kCheck})
            setShown(i, false);
        setFrame(coolDown ? kCoolDown : kAdWait);
        m_order = order;
        return true;
    }
    setFrame(kNormal);
    setShown(kPartA, true);
    setShown(kPartB, true);
    if (CZQLabelTTFWnd* exp = label(kExp))
        exp->setInt(order.exp + order.specialExp);
    // The copy must come before setGold, which reads m_order and would otherwise show the former
    // order's gold.
    m_order = order;
    setGold();
    setShown(kMedalImg, false);
    const bool special = order.specialItem > 0;
    if (CZQLabelTTFWnd* medals = label(kMedals))
        medals->setInt(special ? 10 : 5);
    setShown(kCheck, isReady(order));
    // The frame tests run from the weakest to the strongest, each overwriting the one before. A
    // pet order of guest 17 ends as kVip at level 7 but stays kPetOrder at level 6.
    if (order.petOrderPass && order.petIndex > 0)
        setFrame(kPetOrder);
    if (order.guestIndex > kLastOrdinaryGuest && playerLevel() >= kVipLevel)
        setFrame(kVip);
    // The marks depend on the special good and the guest but not on the player's level, so they
    // can appear without the VIP frame.
    if (special && order.guestIndex > kLastOrdinaryGuest) {
        setShown(kVipMarkA, true);
        setShown(kVipMarkB, true);
    }
    // A guest whose first item is 0 has an ad order. The test comes last so that kAdOrder replaces
    // a frame chosen above.
    if (order.guestIndex > 0 && order.items[0] == 0) {
        for (int i : {kPartA, kPartB, kMedalImg})
            setShown(i, false);
        setFrame(kAdOrder);
    }
    return true;
}

void CSNGOrderPageWnd::setGold()
{
    CZQLabelTTFWnd* gold = label(kGold);
    if (!gold)
        return;
    const int m = m_order.adWatched ? 2 : 1;
    // Gold 100 with special gold 20 shows 120, or 240 once the ad is watched.
    gold->setInt((m_order.gold + m_order.specialGold) * m);
    if (CZQBaseSpriteWnd* back = WndAtIndex(kGoldBack))
        back->ChangeFrame(m_order.adWatched ? 1 : 0);
    // The colour is set in both cases, since a page filled again after an ad bonus would otherwise
    // stay pink.
    if (m_order.adWatched) {
        gold->setLableColor(kBonusPink[0], kBonusPink[1], kBonusPink[2], false);
    } else if (const stWndInfo* info = gold->getWindInfo()) {
        gold->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
}

void CSNGOrderPageWnd::Open_Select_Action()
{
    using namespace engine;
    runAction(Sequence::create(DelayTime::create(kWobbleDelay),
                               CallFunc::create(this, callfunc_selector(&CSNGOrderPageWnd::Select_Action))));
}

void CSNGOrderPageWnd::Select_Action()
{
    using namespace engine;
    // The page turns about a point near its top; its place on screen stays.
    const Point anchor{0.5f, 0.75f};
    const Point was = getAnchorPoint();
    const Size size = getContentSize();
    // A new anchor alone would move the picture, so the position moves by the same distance. Going
    // from 0.5 to 0.75 with height 200 and scale 1 adds 50 to y; on a repeat the anchor is already
    // there and the shift is 0.
    setPosition(getPositionX() + (anchor.x - was.x) * size.width * getScaleX(),
                getPositionY() + (anchor.y - was.y) * size.height * getScaleY());
    setAnchorPoint(anchor);
    std::vector<FiniteTimeAction*> pop, swing;
    for (float scale : kPopScales)
        pop.push_back(ScaleTo::create(kPopStep, scale));
    // One draw serves the whole swing, so its steps keep their alternation whichever side comes
    // first.
    const float sign = CWellRandom::getInstance()->WELLRNG512a() % 2 == 0 ? 1.0f : -1.0f;
    for (const auto& step : kSwing)
        swing.push_back(RotateTo::create(step.seconds, sign * step.degrees));
    // Both parts start together: the pop takes 4 * 0.07 = 0.28 s, the swing 1.5 s. Their last
    // steps leave the page at scale 1 and angle 0.
    runAction(Spawn::create(Sequence::createWithList(pop), Sequence::createWithList(swing)));
}
