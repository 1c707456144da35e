/*
 * Runs an order that hangs as a child node on a cafe machine, from its building to its reward.
 * Both CreateInnerObj overloads end in finishBuild, which copies the row's values and, on the own
 * cafe, schedules Update; Update compares the finish second with the server clock and passes the
 * state on to the machine's look. A tap toggles the information window or starts a gauge on the
 * machine. Each server post has an answer handler that ends the gauge first and then acts on the
 * reply. The machine is looked up through the parent pointer each time, so it is null once the
 * order is detached.
 */
#include "cafe/CSNGCatInnerOrderObj.h"

#include <cmath>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "social/SocialApi.h"
#include "ui/UiApi.h"
#include "ui/Updata_User_Info.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kCategory = "incafe_objs";
constexpr int kObjectInfoState = 6;
constexpr int kEffectIdle = 2;
// The machine's working animation: on while the order works, off (any other value) once spoiled.
constexpr int kDirectWorking = 2;
constexpr int kDirectSpoiled = 4;
// The wait gauges of a tap: cancelling a spoiled order, completing the fridge's and the snack
// booth's (subtypes 1 and 3), completing the mixer's and the oven's (2 and 4).
constexpr int kGaugeCancel = 22;
constexpr int kGaugeCompleteStorage = 3;
constexpr int kGaugeCompleteSeed = 2;
constexpr int kEffectSpoiled = 9;

} // namespace

CSNGCatInnerOrderObj::CSNGCatInnerOrderObj() = default;

CSNGCatInnerOrderObj::~CSNGCatInnerOrderObj()
{
    if (m_scheduled)
        unschedule(schedule_selector(&CSNGCatInnerOrderObj::Update));
}

bool CSNGCatInnerOrderObj::CreateInnerObj(CSNGObjectInfo* info)
{
    // finishBuild reads the data row straight away, so it may run only after the base has built
    // the node.
    if (!CSNGCatInnerObj::CreateInnerObj(info))
        return false;
    finishBuild("errand_bubble_b.spr", false, info->getObjType());
    return true;
}

bool CSNGCatInnerOrderObj::CreateInnerObj(const char* file, int frame, int type, int subtype, int mirror)
{
    if (!CSNGCatInnerObj::CreateInnerObj(file, frame, type, subtype, mirror))
        return false;
    finishBuild("errand_bubble.spr", true, type);
    return true;
}

// May run again on the same node: the old bubble is removed before a new one is made, and
// m_scheduled keeps the timer from being scheduled twice.
void CSNGCatInnerOrderObj::finishBuild(const char* bubble, bool placeBubble, int type)
{
    const ObjData* row = getObjData();
    Feed = row->getFeed();
    m_gold = row->getGold();
    m_rewardGold = row->getRewardGold();
    m_rewardExp = row->getRewardExp();

    if (m_effects && m_effects->getParent())
        m_effects->removeFromParentAndCleanup(true);
    m_effects.reset();
    auto* sprite = new CZQBaseSprite();
    sprite->handCreatorReferenceToPool();
    // The local pointer holds the sprite until it has loaded. Only then does m_effects take it, so
    // after a failed load m_effects stays null from the reset above.
    engine::RefPtr<CZQBaseSprite> effects(sprite);
    // A bubble that does not load is left out; the order works without it.
    if (effects->init() && effects->AddSpriteScriptInfo(bubble)) {
        addChild(effects.get(), 1, 0);
        effects->setAnchorPoint({0, 0});
        effects->setVisible(true);
        if (placeBubble)
            effects->setPosition({-55, -30});
        m_effects = effects;
    }

    // Only the own cafe counts its orders down.
    if (!appApi().CZQGameLayer.getisFriendMap() && type == kTypeOrder && !m_scheduled) {
        schedule(schedule_selector(&CSNGCatInnerOrderObj::Update));
        m_scheduled = true;
    }
    // The order starts hidden. AnimateExpSprite shows it again when the server refuses the
    // completion.
    setVisible(false);
}

// Null both for an order without a parent and for one whose parent is another kind of node.
CSNGCatInnerObj* CSNGCatInnerOrderObj::machine() const { return dynamic_cast<CSNGCatInnerObj*>(getParent()); }

// The frame that sets the complete flag still reaches setMateralEffect, which marks the machine
// complete. Later frames return at the flag check, so the timer stays scheduled but changes
// nothing more.
void CSNGCatInnerOrderObj::Update(float dt)
{
    if (!Updata_User_Info::loadingEnded())
        return;
    const ObjData* row = getObjData();
    if (!row || row->getType() != kTypeOrder || getCompleteFlag())
        return;
    // With a FinishTime of 1000 the order still works at server second 1000, where elapsed is 0,
    // and completes at 1001.
    const uint32_t now = server_time::serverNow();
    // Signed: a finish second ahead of the clock is still in work.
    if (server_time::elapsed(now, static_cast<uint32_t>(FinishTime)) < 1) {
        // This sum feeds the record's time and the check in IsTouchedEvent. Completion hangs on
        // FinishTime alone, so slow or skipped frames do not delay it.
        ElapsedTime += dt;
        getObjInfo()->setTime(static_cast<int32_t>(ElapsedTime));
    } else {
        setCompleteFlag(true);
    }
    setMateralEffect(false);
}

void CSNGCatInnerOrderObj::setMateralEffect(bool afterFavour)
{
    CSNGCatInnerObj* parent = machine();
    if (!parent || !parent->getObjInfo())
        return;
    // With afterFavour, a result of 2 or more leaves the machine's look as it is. Update passes
    // false, so there the result has no effect on the look.
    const int favour = socialApi().CZQFavorInfoAdmin.fnFavorCheck(
        0, static_cast<int>(parent->getObjInfo()->getObjsId()), parent, nullptr, 0);
    if (afterFavour && favour >= 2)
        return;
    // Spoiled is tested before complete, so an order that is both shows the spoiled look.
    if (m_dieTimeOver) {
        parent->SetObjEffect(kEffectSpoiled);
        parent->setObjDirect(kDirectSpoiled);
    } else if (getCompleteFlag()) {
        parent->setComplet(true);
    } else if (!parent->getDirect() && !parent->isWorking()) {
        // Once: a machine without a working animation would restart its own one every frame.
        parent->setObjDirect(kDirectWorking);
    }
}

// The cases are tried in order: spoiled, unfinished, done. A spoiled order whose machine holds a
// favour id skips the cancel gauge and is handled by its complete flag like any other.
bool CSNGCatInnerOrderObj::IsTouchedEvent(engine::Node* view, engine::Point point)
{
    (void)view;
    (void)point;
    CSNGCatInnerObj* parent = machine();
    if (m_dieTimeOver && parent && parent->getObjInfo() && parent->getObjInfo()->getFavorId() == 0) {
        parent->startOrderClear(kGaugeCancel, false);
        return true;
    }
    if (!getCompleteFlag()) {
        auto& world = worldApi().VAZPanZoomLayer;
        // The flag belongs to the world layer and not to this order. A tap while it is set,
        // whoever set it, only clears it; the next tap opens the window.
        if (world.getSystemObjInfo()) {
            world.setSystemObjInfo(false);
        } else {
            uiApi().CZQWndControler.ChangeStateObjectInfoWnd(this, kObjectInfoState);
            world.setSystemObjInfo(true);
        }
        return true;
    }
    // Done: nothing counted yet, or no machine, takes no request.
    if (static_cast<int>(ElapsedTime) == 0 || !parent || !getObjData())
        return true;
    switch (getObjData()->getSubtype()) {
    case 1:
    case 3: parent->startOrderClear(kGaugeCompleteStorage, true); break;
    case 2:
    case 4: parent->startOrderClear(kGaugeCompleteSeed, true); break;
    default: break;
    }
    return true;
}

// Takes the order off its machine locally; nothing is posted and no reward flies here.
void CSNGCatInnerOrderObj::CancelOrderObj()
{
    CSNGCatInnerObj* parent = machine();
    if (!parent)
        return;
    // Removal can drop the last reference to this order, and machine() finds no parent afterwards.
    // The two holders keep both objects alive until the effect is set at the end.
    engine::RefPtr<CSNGCatInnerObj> keepParent(parent);
    engine::RefPtr<CSNGCatInnerOrderObj> keep(this);
    if (parent->getObjInfo())
        parent->getObjInfo()->setCropObjId(-1);
    removeFromParentAndCleanup(true);
    parent->SetObjEffect(kEffectIdle);
}

// Spawn runs both actions together: the order rises 50 units while it fades out within one second.
// Removing the node is not part of the action.
void CSNGCatInnerOrderObj::SoledEffect()
{
    if (worldApi().VAZPanZoomLayer.getReDesign())
        return;
    if (CSNGCatInnerObj* parent = machine()) {
        const engine::Size size = parent->getContentSize();
        // Puts the middle of the order's lower edge on the machine's centre: on a machine of 120
        // by 80 that is (60, 40).
        setAnchorPoint({0.5f, 0});
        setPosition({size.width * 0.5f, size.height * 0.5f});
    }
    runAction(engine::Spawn::create(engine::MoveBy::create(1.0f, {0, 50}), engine::FadeOut::create(1.0f)));
}

// Does nothing when the order carries no gauge piece, so the handlers can call it on every answer.
void CSNGCatInnerOrderObj::endGauge()
{
    if (engine::Node* fill = getChildByTag(kTagGaugeFill))
        ZQSeverLodingBar::getSeverLodingBar()->EndLodingBar(fill);
}

void CSNGCatInnerOrderObj::ServerPostAnimateExpSprite()
{
    CSNGCatInnerObj* parent = machine();
    if (!parent || !parent->getObjInfo())
        return;
    const ObjData* row = getObjData();
    // The values carry no names, so their sequence is all that tells them apart.
    RequestParams p;
    p.add(static_cast<int>(parent->getObjInfo()->getObjsId()))
        .add(cafereq::playerCafeId())
        .add(row->getType())
        .add(row->getSubtype())
        .add(row->getSpriteframe())
        .add(1);
    cafereq::post("CSNGCatInnerOrderObj:585", kCategory, "clear_incafe_obj_seed", p, this,
                  httpresponse_selector(&CSNGCatInnerOrderObj::AnimateExpSprite),
                  "CSNGCatInnerOrderObj::AnimateExpSprite");
}

void CSNGCatInnerOrderObj::AnimateExpSprite(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Comes before the machine check, so the gauge ends even if the order was detached while the
    // request ran.
    endGauge();
    CSNGCatInnerObj* parent = machine();
    if (!parent)
        return;
    engine::RefPtr<CSNGCatInnerObj> keepParent(parent);
    engine::RefPtr<CSNGCatInnerOrderObj> keep(this);
    const CurlAnswer reply(response);
    // On failure the order stays on its machine and nothing flies. The amounts used on success
    // come from the row read in finishBuild, not from the reply.
    if (!reply.succeeded()) {
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
        parent->showStatusEffect();
        setVisible(true);
        return;
    }
    // Taken while the order still hangs on the machine; the removal below would cost it that
    // place.
    const engine::Point at = cafe_fly::worldPosition(*this);
    cafe_fly::reward(at, cafe_fly::kExp, m_rewardExp);
    const engine::Point beside(at.x + 50, at.y);
    // Subtypes 1 to 4 fly a second reward 50 units to the right and take the order off the
    // machine. Another subtype flies only the experience and the order stays.
    bool flown = true;
    switch (getObjData()->getSubtype()) {
    case 1: cafe_fly::reward(beside, cafe_fly::kKind3, Feed); break;
    case 3: cafe_fly::reward(beside, cafe_fly::kKind2, Feed); break;
    case 2:
    case 4: cafe_fly::reward(beside, cafe_fly::kGold, m_rewardGold); break;
    default: flown = false; break;
    }
    if (flown) {
        if (parent->getObjInfo())
            parent->getObjInfo()->setCropObjId(-1);
        removeFromParentAndCleanup(true);
    }
    parent->SetObjEffect(kEffectIdle);
}

// The spoiled flag picks the command here, and CheckFavor tests the same flag again to read the
// answer. It must not change between the post and the answer.
void CSNGCatInnerOrderObj::ServerPostCheckFavor()
{
    CSNGCatInnerObj* parent = machine();
    if (!parent || !parent->getObjInfo())
        return;
    const long cafe = cafereq::playerCafeId();
    const int objectId = static_cast<int>(parent->getObjInfo()->getObjsId());
    RequestParams p;
    const char* command;
    if (!m_dieTimeOver) {
        command = "update_incafe_obj_favor";
        p.add(cafe).add(cafe).add(objectId).add(1).add(3);
    } else {
        command = "update_incafe_obj_seed_with_favor";
        p.add(cafe).add(objectId).add(getObjInfo()->getObjSpriteFrame()).add(FinishTime).add(0).add(0);
    }
    cafereq::post("CSNGCatInnerOrderObj:437", kCategory, command, p, this,
                  httpresponse_selector(&CSNGCatInnerOrderObj::CheckFavor), "ServerPostCheckFavor");
}

void CSNGCatInnerOrderObj::CheckFavor(AsyncHttpClient*, AsyncHttpResponse* response)
{
    endGauge();
    CSNGCatInnerObj* parent = machine();
    // Success sets the favour id to 0, so a second answer for the same favour stops here and pays
    // nothing.
    if (!parent || !parent->getObjInfo() || parent->getObjInfo()->getFavorId() < 1)
        return;
    engine::RefPtr<CSNGCatInnerOrderObj> keep(this);
    const CurlAnswer reply(response);
    if (!m_dieTimeOver) {
        if (reply.succeeded()) {
            const engine::Point at = cafe_fly::worldPosition(*this);
            switch (parent->getObjInfo()->getObjType()) {
            case kTypeMixer:
            case kTypeOven: cafe_fly::reward(at, cafe_fly::kGold, 50); break;
            case kTypeFridge: cafe_fly::reward(at, cafe_fly::kKind3, 10); break;
            case kTypeSnackBooth: cafe_fly::reward(at, cafe_fly::kKind2, 10); break;
            default: break;
            }
            parent->getObjInfo()->setFavorId(0);
            setMateralEffect(true);
        } else {
            cafereq::messageBox(372, 373);
            parent->showStatusEffect();
        }
        return;
    }
    if (reply.succeeded()) {
        StepCount = 0;
        // Must be cleared before setMateralEffect, which would otherwise give the machine its
        // spoiled look again.
        m_dieTimeOver = false;
        parent->getObjInfo()->setFavorId(0);
        setMateralEffect(true);
    } else {
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
        parent->showStatusEffect();
    }
}

void CSNGCatInnerOrderObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    // The format rounds while the record's time is cut: 1.6 seconds print as 2 but are stored as
    // 1.
    out += engine::formatString(" finish=%d elapsed=%.0f done=%d", FinishTime, ElapsedTime, getCompleteFlag() ? 1 : 0);
}
