// Whether a touch hits a guest's body or one of its icons, the two pet matches sent from the
// icons (cafe/matching_guest on the blocking road) and the small effects that follow them.
#include <string>
#include <vector>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "data/CZQEffectAction.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "pets/CZQPet.h"
#include "pets/FS_ChangeMotion.h"
#include "pets/PetInfo.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// During this tutorial quest only a seated guest opens its order.
constexpr int kSeatedOnlyQuest = 33;
constexpr int kMatchTable = 0;
constexpr int kMatchSnack = 1;
constexpr int kFlyGold = 0;
constexpr int kFlyExp = 13;
constexpr int kEffectZ = 1000;

// All four edges count as inside, so a box from x 10 with width 20 accepts both 10 and 30.
bool inside(const engine::Rect& box, engine::Point p)
{
    return p.x >= box.origin.x && p.x <= box.origin.x + box.size.width && p.y >= box.origin.y &&
           p.y <= box.origin.y + box.size.height;
}

// The hit rectangles of the frame a sprite shows now.
std::vector<engine::Rect> frameRects(const CZQBaseSprite* sprite)
{
    // A null sprite, a current frame past the end of the list or a null frame gives an empty list,
    // so callers that loop over the result simply find no hit.
    if (!sprite)
        return {};
    const auto& frames = sprite->getAniFrames();
    if (sprite->getCurFrame() >= frames.size())
        return {};
    const SpriteFrameEx* frame = frames[sprite->getCurFrame()];
    return frame ? frame->hitRects() : std::vector<engine::Rect>{};
}

// A frame rectangle placed over a box origin and height: centred on the origin in x (its own x
// is not used), measured down from the top in y.
engine::Rect placedRect(const engine::Rect& r, engine::Point origin, float height)
{
    // The frame's y runs down from the top while the result's y runs up from the origin. With
    // origin (100, 50), height 80 and a frame rectangle of y 10, size 40 by 20, the result starts
    // at x 100 - 20 = 80 and y 50 + 80 - 30 = 100.
    return {origin.x - r.size.width / 2, origin.y + height - (r.origin.y + r.size.height), r.size.width,
            r.size.height};
}

// An icon's box: centred on the guest's origin plus the icon's position, with its content size.
engine::Rect iconRect(const engine::Node& icon, engine::Point origin)
{
    const engine::Size size = icon.getContentSize();
    const engine::Point at = icon.getPosition();
    return {origin.x + at.x - size.width / 2, origin.y + at.y - size.height / 2, size.width, size.height};
}

engine::Point worldPoint(const engine::Node& node)
{
    // A node's position is in its parent's space, so the parent does the conversion; without a
    // parent the raw position is returned.
    engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

VAZPanZoomLayer* viewOf(const engine::Node& node)
{
    if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(node.getParent()))
        return parent;
    return VAZPanZoomLayer::current();
}

int petKind(const CZQPet& pet)
{
    // The pet's data wins over its info; a pet with neither counts as kind 0, and that 0 is what
    // goes to the server.
    if (const PetData* data = pet.getPetData())
        return data->getKind();
    return pet.getPetInfo() ? pet.getPetInfo()->getKind() : 0;
}

// cafe/matching_guest for a pet of a kind; true when the server took it (Result 1). The
// analytics text is set for the request and cleared again when it fails.
bool sendMatchingGuest(int mode, int kind, const char* logKind)
{
    // For kind 7 at a table the text is "Table,K7" inside double quotes, and the request parameter
    // below is 0#7. On success the text stays set after the return.
    CZQOrvaneLog::instance().setAddInfo(engine::formatString("\"%s,K%d\"", logKind, kind));
    RequestParams params(playersvc::cafeId());
    params.add(mode);
    params.add("0#" + std::to_string(kind));
    CurlApi api;
    const bool sent = api.easyCmdCurlByPost("cafe", "matching_guest", params.text(), false);
    if (sent && api.getResult() == 1)
        return true;
    CZQOrvaneLog::instance().setAddInfo("");
    return false;
}

void flyOut(const engine::Node& from, int kind, int amount)
{
    // Callers pass 0 when there is no guest manager, so that case shows no effect either.
    if (amount != 0)
        CZQEffectAction::GetInstance()->SetEffectActionUI(worldPoint(from), kind, 0.3f, 0.3f, amount, false);
}

// The match of a seated guest's pet at its table; the guest, pet and table were checked.
void tablePetMatch(CZQGuest& guest, CZQPet& pet, CSNGCatInnerTableObj& table)
{
    // The request comes first: when it fails, the guest, pet and table are left as they were and
    // the icon stays up for another try.
    if (!sendMatchingGuest(kMatchTable, petKind(pet), "Table"))
        return;
    // The pet and table stay alive through the moves below whatever the guest lets go.
    engine::RefPtr<CZQPet> keepPet(&pet);
    engine::RefPtr<CSNGCatInnerTableObj> keepTable(&table);
    if (engine::Sprite* icon = guest.getMatchCompleteIcon())
        icon->setVisible(false);
    CZQGuestMgr* manager = CZQGuestMgr::shared();
    flyOut(guest, kFlyGold, manager ? manager->gettableRewardGold() : 0);
    flyOut(guest, kFlyExp, manager ? manager->gettableRewardExp() : 0);
    guest.sendMsg(FSG_DRINK, {1, 0});

    guest_states::cheerMatchPet(&pet, FS_ChangeMotion::kGreet);
    // The table's matching flag has to be read before setMatching(true) further down; after that
    // call this test could no longer pass and the pet would not get its sell lock.
    if (!table.getMatching())
        pet.setSellLock(true);
    pet.SetMatchEffect(0);

    PetInfo* info = pet.getPetInfo();
    // A level 1 pet is placed 30 above the table's position; other levels, and a pet without info,
    // get 10.
    const engine::Point onTable = table.getPosition() + engine::Point(0, info && info->getLevel() == 1 ? 30.0f : 10.0f);
    pet.setPosition(onTable);
    // The same tile goes into the pet's info and into the view's reordering, so the stored place
    // and the drawing order agree. A table without object info gives a default point.
    const engine::Point tile = table.getObjInfo() ? table.getObjInfo()->getMapPos() : engine::Point();
    if (info)
        info->setMapPos(tile);
    pet.setMatchTable(&table);
    if (VAZPanZoomLayer* view = viewOf(guest)) {
        view->ReorderZNode(&pet, tile, 0);
        view->MapMoveAction(table.getPosition(), nullptr);
    }
    table.setMatching(true);
    // The guest gives up its pet here, and keepPet holds it until the function returns. With the
    // table now marked as matching, freeMatchTable no longer offers it, so the table icon stops
    // answering touches.
    guest.setmatchPet(nullptr);
    if (manager)
        manager->addBalloonToGuest(&guest, 9, -1, 0);
}

// The snack match of a snack guest with its pet.
void snackPetMatch(CZQGuest& guest, CZQPet& pet)
{
    if (!sendMatchingGuest(kMatchSnack, petKind(pet), "PetBox"))
        return;
    // The callback holds its own reference, so the guest outlives the map move. The guest's pet is
    // not cleared here, because SetBoneFlyEffect reads it when the callback runs; without a view
    // the effect starts at once.
    engine::RefPtr<CZQGuest> keep(&guest);
    if (VAZPanZoomLayer* view = viewOf(guest))
        view->MapMoveAction(guest.getPosition(), engine::CallFunc::create([keep] { keep->SetBoneFlyEffect(keep.get()); }));
    else
        guest.SetBoneFlyEffect(&guest);
    guest.sendMsg(FSG_SNACKMATCH, {0, 0});
    if (CZQBaseSprite* icon = guest.getMatchCompleteIcon2())
        icon->setVisible(false);
    CZQGuestMgr* manager = CZQGuestMgr::shared();
    flyOut(guest, kFlyGold, manager ? manager->getsnackRewardGold() : 0);
    // The manager's flag is reset only when this guest really carried the indicator, so a match on
    // another guest leaves it alone.
    if (engine::Node* indicator = guest.getChildByTag(CZQGuest::kTagIndicator)) {
        indicator->removeFromParentAndCleanup(true);
        if (manager)
            manager->setAlreadyIndicate(false);
    }
}

} // namespace

bool CZQGuest::HitsBody(engine::Point point) const
{
    // A guest with index 0 can be touched only if it is a special NPC or a manager.
    if (!isVisible() || (m_GuestIndex == 0 && !m_isSpecialNpc && !m_isManager))
        return false;
    if (m_CurMotion >= m_partSprites.size())
        return false;
    const engine::Point origin = boundingBox().origin;
    const auto& row = m_partSprites[m_CurMotion];
    // The loop stops at the shorter of the two lists, since both are indexed by part. A part whose
    // look is 0 is skipped, so it takes no touches.
    for (uint16_t part = 0; part < row.size() && part < m_looks.size(); ++part) {
        const CZQBaseSprite* sprite = row[part].get();
        if (!sprite || m_looks[part] == 0)
            continue;
        // Each part is measured from its own height but placed on the guest's origin, so parts of
        // different heights share one base line.
        const float height = sprite->boundingBox().size.height;
        for (const engine::Rect& r : frameRects(sprite))
            if (inside(placedRect(r, origin, height), point))
                return true;
    }
    return false;
}

bool CZQGuest::IsTouch(engine::Point point)
{
    if (!HitsBody(point))
        return false;
    if (m_GuestIndex != 0 && !m_isSpecialNpc) {
        const bool seated = m_State == GUEST_SEATED || m_State == GUEST_EATING;
        // The touch still counts as a hit during the quest, only without the order window; the
        // caller sees true either way.
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kSeatedOnlyQuest && !seated)
            return true;
        tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder(true, m_GuestIndex,
                                                          m_SpecialOrderEff && m_SpecialOrderEff->isVisible(), false);
    }
    return true;
}

CSNGCatInnerTableObj* CZQGuest::freeMatchTable() const
{
    // Null covers three cases: no chair, a chair without a table, and a table that is already
    // matched.
    CSNGCatInnerTableObj* table = m_sitChair ? m_sitChair->getdependencyTable() : nullptr;
    return table && !table->getMatching() ? table : nullptr;
}

int CZQGuest::HitIcon(engine::Point point) const
{
    // The icons are tested in a fixed order, so where they overlap the lower number wins.
    const engine::Point origin = boundingBox().origin;
    if (m_MatchGuestIcon && m_MatchGuestIcon->isVisible()) {
        const engine::Rect box = iconRect(*m_MatchGuestIcon, origin);
        if (inside(box, point))
            return 1;
        for (const engine::Rect& r : frameRects(m_MatchGuestIcon))
            if (inside(placedRect(r, box.origin, box.size.height), point))
                return 1;
    }
    // Requiring a free table here is what lets IsTouchIcon dereference freeMatchTable() for result
    // 2 without a check of its own; keep the two in step.
    if (m_MatchCompleteIcon && m_MatchCompleteIcon->isVisible() && freeMatchTable() &&
        inside(iconRect(*m_MatchCompleteIcon, origin), point))
        return 2;
    if (m_MatchCompleteIcon2 && m_MatchCompleteIcon2->isVisible() &&
        inside(iconRect(*m_MatchCompleteIcon2, origin), point))
        return 3;
    return 0;
}

int CZQGuest::IsTouchIcon(engine::Point point)
{
    // Result 1 starts nothing here and is only reported to the caller. Results 2 and 3 are
    // returned even if there was no pet or the server refused the match.
    const int icon = HitIcon(point);
    CZQPet* pet = m_matchPet.get();
    if (icon == 2) {
        if (pet)
            tablePetMatch(*this, *pet, *freeMatchTable());
        else
            engine::logf("guest %d: no pet to match at the table", m_GuestIndex);
    } else if (icon == 3) {
        if (pet)
            snackPetMatch(*this, *pet);
        else
            engine::logf("guest %d: no pet for the snack", m_GuestIndex);
    }
    return icon;
}

void CZQGuest::SetBoneFlyEffect(engine::Node* node)
{
    (void)node;
    engine::Node* parent = getParent();
    CZQPet* pet = m_matchPet.get();
    if (!parent)
        return;
    CZQBaseSprite* bone = CZQBaseSprite::create("drop_icon.spr");
    if (!bone)
        return;
    bone->ChangeFrame(5);
    bone->setAnchorPoint({0.5f, 0.5f});
    // The bone starts at scale 0 and grows to full size in 0.2 s, flies for 0.5 s and fades for
    // 0.5 s, so EndEffect runs about 1.2 s after the start.
    bone->setScale(0.0f);
    bone->setPosition(getPosition() + engine::Point(0, 100));
    parent->addChild(bone, kEffectZ);
    // Without a pet the target equals the starting point, so the bone grows and fades on the spot.
    const engine::Point target = (pet ? pet->getPosition() : getPosition()) + engine::Point(0, 100);
    if (pet)
        pet->SetMatchEffect(1);
    engine::RefPtr<CZQGuest> keep(this);
    // It is static because the callback runs after this function has returned and its address must
    // still be valid then. EndEffect tests the pointer only for null.
    static int spark = 1;  // any non-null datum: a spark where the bone lands
    bone->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::MoveTo::create(0.5f, target), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create([keep](engine::Node* n) { keep->EndEffect(n, &spark); })));
}

void CZQGuest::SetSparkEffect(engine::Point point)
{
    engine::Node* parent = getParent();
    if (!parent)
        return;
    CZQBaseSprite* spark = CZQBaseSprite::create("spark_eff.spr");
    if (!spark)
        return;
    spark->setAnchorPoint({0.5f, 0.5f});
    spark->setPosition(point);
    parent->addChild(spark, kEffectZ, kTagSpark);
    spark->StartAnimation();
    engine::RefPtr<CZQGuest> keep(this);
    // The spark stays for one run of its animation. Passing null as the datum ends the chain:
    // EndEffect then removes the spark without starting another.
    spark->runAction(engine::Sequence::create(
        engine::DelayTime::create(spark->getAniFrameTotalTime()),
        engine::CallFuncN::create([keep](engine::Node* n) { keep->EndEffect(n, nullptr); })));
}

void CZQGuest::EndEffect(engine::Node* node, void* data)
{
    if (!node)
        return;
    // The position is read before the node is removed, as removal may destroy it. The bone was
    // added to the guest's parent, and the spark goes there too, so the point needs no conversion.
    if (data)
        SetSparkEffect(node->getPosition());
    node->removeFromParentAndCleanup(true);
}
