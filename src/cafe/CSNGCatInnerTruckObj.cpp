/*
 * Takes one delivery truck through its trip: driving off, waiting hidden, driving back and leaving
 * the map. Update is the clock: it counts m_elapsed past m_duration, then calls EndDelivery, again
 * each frame while that is refused. Both drives go through runLeg, whose action sequence rebuilds
 * the part sprites at the start and calls EndAnimation at the end. Once the complete flag is set
 * the timer stops, and the end of the return leg leads Update to remove the truck.
 */
#include "cafe/CSNGCatInnerTruckObj.h"

#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerMenuObj.h"
#include "cafe/CSNGCatInnerTourBusObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeLayers.h"
#include "net/ServerTime.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "player/CSNGDeliveryMgr.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The part sprites of every leg, in the order they are put on.
struct Part {
    const char* script;
    int tag;
};
// This is the adding order, not the drawing order. The tag is also the z-order, so the mouth (13)
// lies at the back, then wheel, back, the goods of the return leg (16), body and, in front, the
// eye (18).
constexpr Part kParts[] = {
    {"truck_back.spr", CSNGCatInnerTruckObj::kTagBack},   {"truck_body.spr", CSNGCatInnerTruckObj::kTagBody},
    {"truck_eye.spr", CSNGCatInnerTruckObj::kTagEye},     {"truck_mouth.spr", CSNGCatInnerTruckObj::kTagMouth},
    {"truck_wheel.spr", CSNGCatInnerTruckObj::kTagWheel},
};
constexpr const char* kGoodsScript = "truck_goods.spr";
// Scenario quests (line 0) during which the view follows the truck, and those the arrival
// moves on.
constexpr int kFollowQuestFirst = 1;
constexpr int kFollowQuestLast = 2;
constexpr int kArrivalQuestA = 6;
constexpr int kArrivalQuestB = 53;
constexpr int kStandType = 43;
constexpr engine::Point kWindowCentre{400, 240};

} // namespace

CSNGCatInnerTruckObj::CSNGCatInnerTruckObj() = default;

CSNGCatInnerTruckObj::~CSNGCatInnerTruckObj()
{
    if (m_updateScheduled)
        unschedule(engine::schedule_selector(&CSNGCatInnerTruckObj::Update));
}

// The creation reference goes to the pool at once, so a failed build needs no delete, and a caller
// who wants to keep the truck must retain it.
CSNGCatInnerTruckObj* CSNGCatInnerTruckObj::create()
{
    auto* truck = new CSNGCatInnerTruckObj();
    truck->handCreatorReferenceToPool();
    if (!truck->init() || !truck->createTruck())
        return nullptr;
    return truck;
}

bool CSNGCatInnerTruckObj::CreateInnerObj(CSNGObjectInfo* info)
{
    if (!CSNGCatInnerObj::CreateInnerObj(info))
        return false;
    readyForTrip();
    return true;
}

bool CSNGCatInnerTruckObj::CreateInnerObj(const char* file, int frame, int type, int subtype, int mirror)
{
    if (!CSNGCatInnerObj::CreateInnerObj(file, frame, type, subtype, mirror))
        return false;
    readyForTrip();
    return true;
}

// Runs at the end of both CreateInnerObj overloads, so a truck that should be shown or complete
// has to be set so after it is built.
void CSNGCatInnerTruckObj::readyForTrip()
{
    setVisible(false);
    setCompleteFlag(false);
    if (!m_updateScheduled) {
        schedule(engine::schedule_selector(&CSNGCatInnerTruckObj::Update));
        m_updateScheduled = true;
    }
}

bool CSNGCatInnerTruckObj::createTruck()
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* row = table ? table->FindObjData(kType, kSubtype, kFrame) : nullptr;
    if (!row)
        return false;
    const CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    const std::string file = categories ? categories->getFilename(row->getType(), row->getSubtype()) : std::string();
    // Leaves the truck hidden through readyForTrip; it is shown below only when it gets a place in
    // the world view.
    if (!CreateInnerObj(file.c_str(), row->getSpriteframe(), row->getType(), row->getSubtype(), 0))
        return false;
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        setPosition(view->getLocationFromTilePos(kStandTile, false));
        getObjInfo()->setMapPos(view->getTilePosFromLocation(getPosition(), true));
        view->addChild(this, kViewZ, kViewTag);
        // Enters the truck in the view's z list, which Update keeps in step with ReorderZNode as
        // the truck crosses tiles.
        view->InsertZNode(this, getObjInfo()->getMapPos(),
                          engine::Size(static_cast<float>(row->getWorkspaceX()), static_cast<float>(row->getWorkspaceY())),
                          false, 0, 1, false);
        view->ZOrderSorting(true);
        setVisible(true);
    } else {
        // Off the world view the truck stays hidden and only its timer matters: EndDelivery then
        // completes the delivery without a drive.
        appApi().CZQGameLayer.addChild(this, kViewZ);
    }
    m_leg = Leg::Standing;
    return true;
}

void CSNGCatInnerTruckObj::setDuration(float seconds)
{
    m_duration = seconds;
    m_elapsed = 0;
}

// Stricter than having a current view: a truck whose parent is the game layer does not count.
bool CSNGCatInnerTruckObj::inWorldView() const
{
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    return view && getParent() == view;
}

// Needs a current world view. The move and the rebuilding of the parts start together, and
// EndAnimation follows the move. Both legs take 5 seconds whatever their length: 36 tiles out (y
// 14 to 50), 64 tiles back (y -50 to 14).
void CSNGCatInnerTruckObj::runLeg(engine::Point to, bool returning)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    stopActionByTag(kTagLegAction);
    // Only null or non-null matters: the value 1 marks the return leg and is never dereferenced.
    void* leg = returning ? reinterpret_cast<void*>(1) : nullptr;
    engine::Action* drive = engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kLegSeconds, view->getLocationFromTilePos(to, false)),
                              engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerTruckObj::setTruck_StopAnimation),
                                                         nullptr)),
        engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerTruckObj::EndAnimation), leg));
    drive->setTag(kTagLegAction);
    runAction(drive);
    playEffect(kDriveSound);
}

void CSNGCatInnerTruckObj::setStartDriving()
{
    if (!VAZPanZoomLayer::current())
        return;
    setVisible(true);
    m_leg = Leg::Outward;
    runLeg(kFarTile, false);
}

bool CSNGCatInnerTruckObj::EndDelivery(bool withoutGoods)
{
    // Refuses before anything has changed, so Update can simply call again on the next frame.
    if (appApi().CZQGameLayer.getisFriendMap() || tradeApi().CSNGMarket_Delivery.isVisible())
        return false;
    StopAnimation();
    CSNGDeliveryMgr::getDeleiveryMgr()->CompletDelivery(this);
    // The return trip has begun (or, off the world view, there is none to make).
    setCompleteFlag(true);
    m_ended = true;
    if (!inWorldView())
        return true;
    setVisible(true);
    // With true the flag stays set and describe reports the truck as empty. With false, a flag set
    // earlier still keeps the goods off this trip and is cleared afterwards.
    if (withoutGoods)
        m_withoutGoods = true;
    if (!m_withoutGoods) {
        if (engine::Node* old = getChildByTag(kTagGoods))
            old->removeFromParentAndCleanup(true);
        addPart(kGoodsScript, kTagGoods);
    }
    if (!withoutGoods)
        m_withoutGoods = false;
    // The time can run out before the outward leg does: with a duration of 3, the 5 second leg is
    // still running. Stopping it keeps its move and its EndAnimation out of the return trip.
    stopActionByTag(kTagLegAction);
    setPosition(VAZPanZoomLayer::current()->getLocationFromTilePos(kReturnTile, false));
    m_leg = Leg::Return;
    runLeg(kStandTile, true);
    return true;
}

// Only brings the timer to its end; the completion itself still goes through Update and the
// conditions in EndDelivery.
void CSNGCatInnerTruckObj::Commit_Delivery()
{
    if (getCompleteFlag())
        return;
    // Being equal already satisfies isTimeOver, but Update wants more than the duration: at 60 of
    // 60, a frame of 0.05 makes 60.05 and the frame after it calls EndDelivery.
    m_elapsed = m_duration;
    setVisible(false);
    // An outward leg stopped here never reaches its EndAnimation, so m_leg is set by hand below
    // and the part sprites stay on until setTruck_StopAnimation replaces them.
    stopAllActions();
    if (m_leg == Leg::Outward || m_leg == Leg::Standing)
        m_leg = Leg::Waiting;
}

void CSNGCatInnerTruckObj::addPart(const char* script, int tag)
{
    auto* part = new CZQBaseSprite();
    part->handCreatorReferenceToPool();
    engine::RefPtr<CZQBaseSprite> keep(part);
    // A part that does not load is left out; the truck drives without it.
    if (!part->init() || !part->AddSpriteScriptInfo(script))
        return;
    part->setPosition({getContentSize().width * 0.5f, 0});
    addChild(part, tag, tag);
    part->StartAnimation();
}

// Clears parts that an interrupted leg left behind before adding new ones, so no tag is used
// twice. The goods tag is missing from the list on purpose of order: EndDelivery adds the goods
// before this runs, and they have to survive it.
void CSNGCatInnerTruckObj::setTruck_StopAnimation(engine::Node*, void*)
{
    for (int tag : {kTagBack, kTagBody, kTagEye, kTagMouth, kTagWheel}) {
        if (auto* old = dynamic_cast<CZQBaseSprite*>(getChildByTag(tag))) {
            old->StopAnimation();
            old->removeFromParentAndCleanup(true);
        } else if (engine::Node* other = getChildByTag(tag)) {
            other->removeFromParentAndCleanup(true);
        }
    }
    for (const Part& p : kParts)
        addPart(p.script, p.tag);
}

// Ends both legs. After the outward one the truck waits hidden; after the return one the delivery
// manager also updates its box object. The stand and quest steps at the end run for either leg.
void CSNGCatInnerTruckObj::EndAnimation(engine::Node*, void* data)
{
    setVisible(false);
    if (data) {
        if (engine::Node* goods = getChildByTag(kTagGoods))
            goods->setVisible(false);
        CSNGDeliveryMgr::getDeleiveryMgr()->updateBoxObj();
        playEffect(kArriveSound);
    }
    removeAllChildrenWithCleanup(true);
    m_leg = data ? Leg::Arrived : Leg::Waiting;
    // Not set after a normal outward leg, so that truck stays with its parent and goes on
    // counting.
    if (getCompleteFlag())
        m_removePending = true;
    if (CSNGDeliveryMgr::getDeleiveryMgr()->getUseTruck() == 1) {
        CSNGCatInnerObj* stand = cafe_layers::firstOnMap(kStandType);
        if (stand && !stand->isVisible())
            stand->setVisible(true);
    }
    const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
    if (quest == kArrivalQuestA || quest == kArrivalQuestB)
        questsApi().CSNGNew_QuestMgr.updateQuest();
}

void CSNGCatInnerTruckObj::Update(float dt)
{
    if (m_removePending) {
        // Done: off the map now that no action of the truck is stepping.
        m_removePending = false;
        // Leaving the parent may drop the last other reference; this one keeps the truck alive
        // until the function returns.
        engine::RefPtr<CSNGCatInnerTruckObj> keep(this);
        if (getParent())
            removeFromParentAndCleanup(true);
        return;
    }
    if (isVisible() && inWorldView()) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        const engine::Point tile = view->getTilePosFromLocation(getPosition(), true);
        // The z list is touched only when the truck has reached another tile, not on each frame of
        // the move.
        if (!(tile == getObjInfo()->getMapPos())) {
            getObjInfo()->setMapPos(tile);
            view->ReorderZNode(this, tile, 0);
        }
        auto& quests = questsApi().CSNGNew_QuestMgr;
        if (quests.getCurrentQuest(0)) {
            const int quest = quests.getCurrentQuestIndex(0);
            if (quest >= kFollowQuestFirst && quest <= kFollowQuestLast) {
                // Shifts the map by the truck's offset from the window centre: a truck at (500,
                // 200) gives a shift of (-100, 40).
                const engine::Point at = cafe_fly::worldPosition(*this);
                view->MoveMap(0, {kWindowCentre.x - at.x, kWindowCentre.y - at.y});
            }
        }
    }
    if (getCompleteFlag()) {
        // A truck made arrived (goods waiting at load) retries its return leg until it may go,
        // whether it stands shown or hidden; once ended it never reports again.
        if (!m_ended)
            EndDelivery(false);
        return;
    }
    // Strictly greater, so a truck with duration 0 still counts for one frame before its delivery
    // ends. After a refusal m_elapsed stays past the duration, which is what repeats the call.
    if (m_elapsed > m_duration) {
        if (EndDelivery(false))
            setCompleteFlag(true);
    } else {
        m_elapsed += dt;
    }
}

// A Leg value without a case of its own is shown as a question mark.
const char* CSNGCatInnerTruckObj::legName(Leg leg)
{
    switch (leg) {
    case Leg::Standing: return "standing";
    case Leg::Outward: return "outward";
    case Leg::Waiting: return "waiting";
    case Leg::Return: return "return";
    case Leg::Arrived: return "arrived";
    }
    return "?";
}

void CSNGCatInnerTruckObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    char line[96];
    // Gives for example "leg=waiting elapsed=12.50/60.00", followed by "empty" while
    // m_withoutGoods is set.
    std::snprintf(line, sizeof line, " leg=%s elapsed=%.2f/%.2f%s", legName(m_leg), static_cast<double>(m_elapsed),
                  static_cast<double>(m_duration), m_withoutGoods ? " empty" : "");
    out += line;
}

// The trucks come in as plain engine::Ref pointers, so each call casts first: null or an object of
// another class is ignored, and isTimeOver answers false for it.
void installTruckBusLinks(CafeApi& api)
{
    api.CSNGCatInnerMenuObj.setting_MenuPage.link([](bool flag) {
        if (auto* board = dynamic_cast<CSNGCatInnerMenuObj*>(cafe_layers::firstOnMap(44)))
            board->setting_MenuPage(flag);
    });
    auto& trucks = api.CSNGCatInnerTruckObj;
    trucks.createTruck.link([](DeliveryInfo*) -> engine::Ref* {
        CSNGCatInnerTruckObj* truck = CSNGCatInnerTruckObj::create();
        if (truck)
            truck->retain();  // the caller's reference
        return truck;
    });
    trucks.setDuration.link([](engine::Ref* ref, int seconds, bool start) {
        auto* truck = dynamic_cast<CSNGCatInnerTruckObj*>(ref);
        if (!truck)
            return;
        // The count restarts before the drive begins, so the 5 seconds of the outward leg are part
        // of the duration.
        truck->setDuration(static_cast<float>(seconds));
        if (start)
            truck->setStartDriving();
    });
    trucks.isTimeOver.link([](engine::Ref* ref) {
        const auto* truck = dynamic_cast<const CSNGCatInnerTruckObj*>(ref);
        return truck ? truck->isTimeOver() : false;
    });
    trucks.Commit_Delivery.link([](engine::Ref* ref) {
        if (auto* truck = dynamic_cast<CSNGCatInnerTruckObj*>(ref))
            truck->Commit_Delivery();
    });
    trucks.removeFromParent.link([](engine::Ref* ref) {
        auto* truck = dynamic_cast<CSNGCatInnerTruckObj*>(ref);
        if (truck && truck->getParent())
            truck->removeFromParentAndCleanup(true);
    });
    // Goods already wait when the cafe loads: a truck that has arrived drives in to the stand.
    trucks.EndDelivery.link([] {
        if (CSNGCatInnerTruckObj* truck = CSNGCatInnerTruckObj::create()) {
            // Building the truck cleared this flag, so it is set here. If EndDelivery is refused,
            // for instance while a friend's cafe is shown, Update finds the flag and tries again
            // each frame.
            truck->setCompleteFlag(true);
            truck->EndDelivery(false);
        }
    });
    api.CSNGCatInnerTourBusObj.UpgradeTouristbus.link([](int level) {
        // Looks the bus up by its fixed id on layer 0; when no bus is there, the call does
        // nothing.
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        CSNGCatInnerObj* found = m ? m->getInnerObj_atId(CSNGCatInnerTourBusObj::kServerId) : nullptr;
        if (auto* bus = dynamic_cast<CSNGCatInnerTourBusObj*>(found))
            bus->UpgradeTouristbus(level);
    });
}
