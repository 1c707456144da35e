// The growth and reward requests of a pet, each beside its answer: a baby-care step and the
// grow-up into an adult, the end of an errand, and the rewards of a tapped talk bubble (with or
// without a watched advertisement). The baby-care requests show their result before the server
// has answered, so each keeps what it changed on the record and puts it back when refused.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetChildren.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGRareItemDrop.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "world/VAZPanZoomLayer.h"

using petchild::dropChild;
using petchild::hideIfShown;

namespace {

// Reward_BabyCare accepts a pet whose level is 0 or whose state is kBabyPetState; one of the two
// is enough.
constexpr uint8_t kBabyPetState = 5;
constexpr uint8_t kAdultPetState = 2;
constexpr uint8_t kGrownUp = 6;  // all care steps done: the baby may grow up
// The care codes 1, 3 and 4 are compared with the record's getSubCareState, and each picks its own
// motion. Any other code except kGrownUp ends the request before the record is touched.
constexpr uint8_t kCareFeed = 1;
// The feeding care uses one unit of the goods with this index (milk).
constexpr int kCareMilkIndex = 2;
constexpr uint8_t kCareBath = 3;
constexpr uint8_t kCarePlay = 4;
constexpr uint16_t kFeedMotion = 13;
constexpr uint16_t kBathMotion = 23;
constexpr uint16_t kPlayMotion = 15;
constexpr int kModeOnStage = 5;
constexpr int kModeOnFloor = 1;
constexpr float kFeedWindowDelay = 2.0f;
// Marks the delayed opening of the care window, so that a later care step can find and cancel it.
constexpr int kTagBabyCareWindow = 9876;
constexpr int kStatEffectDepth = 1000;
constexpr float kStatEffectStagger = 0.3f;
constexpr float kStatEffectSide = 40.0f;
constexpr float kShadowHeight = 50.0f;

constexpr int kFlyGold = 0;
constexpr int kFlyRibbon = 8;
constexpr int kFlyExp = 13;
constexpr int kFlyStorage = 16;
constexpr int kFlyCashPoint = 18;
constexpr float kFlyScale = 0.3f;

// The object type used for both lookups in the object table: the errand's item and the milk of a
// feeding.
constexpr int kErrandItemType = 9;
constexpr int kErrandExpBase = 2;
constexpr int kGaugeExp = 2;
constexpr int kStorageMaterial = 2;

constexpr int kVillageLevelRose = 64;
constexpr int kVillageErrand = 92;
constexpr int kVillageErrandKind = 93;
constexpr int kVillageGrownUp = 97;
constexpr int kMonthMissionTalk = 9;

constexpr uint32_t kDefaultTalkCoolTime = 60;
constexpr int kTextFailed = 14;

// The detail may be left out; it is then sent as an empty text.
void sendLog(const char* command, const std::string& detail = std::string())
{
    CZQOrvaneLog::instance().SendLog("pet", command, detail);
}

// Takes changes, not totals. Without a shown pet manager nothing is logged.
void hpLvLog(const PetInfo& info, int hpChange, int levelChange)
{
    if (CZQPetMgr* mgr = CZQPetMgr::shown())
        mgr->fnPetHpLvLog(static_cast<unsigned>(info.getIndex()), hpChange, levelChange);
}

// The pet's own parent wins if it is a pan-zoom layer; otherwise the current layer stands in. The
// result can be null, so the caller tests it.
VAZPanZoomLayer* viewOf(engine::Node* pet)
{
    if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(pet->getParent()))
        return parent;
    return VAZPanZoomLayer::current();
}

// The data node of a successful answer; null when the answer failed or lacks it.
AnswerDocument::Node* succeededNode(const CurlAnswer& reply, AnswerDocument& doc, const char* name)
{
    // top() is asked only after a successful parse. The node belongs to doc, so the caller keeps
    // doc alive for as long as it reads the node.
    AnswerDocument::Node* root = reply.succeeded() && doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    return root ? root->first_node(name) : nullptr;
}

// The stage object a pet stands on, when it is on map layer 0.
CSNGCatInnerObj* stageOf(const PetInfo& info)
{
    // An id of 0 or less means the pet stands on no stage, so the layer is not searched.
    if (info.getStageObjId() <= 0)
        return nullptr;
    CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0);
    return layer0 ? layer0->getInnerObj_atId(info.getStageObjId()) : nullptr;
}

// A record without flags gets one per care step of its kind, all clear.
void ensureCareFlags(PetInfo& info, const PetData* kind)
{
    // Flags that already exist are kept even if their number differs from the kind's. Without a
    // kind, or with a count of 0, the list stays empty, so callers still have to test for that.
    if (info.getIsCares().empty() && kind && kind->getNumber() > 0)
        info.setIsCares(std::vector<bool>(static_cast<std::size_t>(kind->getNumber()), false));
}

// Sums of a record's counter and an answer's gain stay within the counter's range.
int32_t addClamped(int32_t value, int32_t gain)
{
    // The sum is made in 64 bits because overflowing a signed 32-bit sum is undefined. For example
    // 2147483000 + 1000 gives 2147484000, which is cut to 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + gain,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The change from before to value, negative for a loss: 80 after 100 gives -20. It is widened and
// cut in the same way as addClamped.
int32_t diffClamped(int32_t value, int32_t before)
{
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) - before,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A gauge value of an answer; one that is no number reads as 0.
float gaugeValue(double value)
{
    // This test has to come before the clamp: NaN would pass through std::clamp unchanged, and an
    // infinity would become a full 1.0e6 instead of 0.
    if (!std::isfinite(value))
        return 0.0f;
    return static_cast<float>(std::clamp(value, -1.0e6, 1.0e6));
}

// The reward kind of a talk answer's RT code; -1 for a code with none.
int talkRewardKind(const std::string& code)
{
    if (code == "G")
        return kFlyGold;
    if (code == "E")
        return kFlyExp;
    if (code == "CP")
        return kFlyCashPoint;
    if (code == "C")
        return kFlyRibbon;
    // Gold is kind 0, so "none" has to be negative, and the caller tests for >= 0 rather than for
    // non-zero.
    return -1;
}

} // namespace

// --- raising a baby pet ---------------------------------------------------------------------

void CZQPet::keepBabyCareUndo(bool adult)
{
    // The record is used untested here, so the caller must have made sure that the pet has one. It
    // must also call this before its first change, or the snapshot would hold the new values.
    const PetInfo* info = getPetInfo();
    auto undo = std::make_unique<BabyCareUndo>();
    undo->level = info->getLevel();
    undo->petState = info->getPetState();
    undo->cares = info->getIsCares();
    undo->loyal = info->getLoyal();
    undo->subCareState = info->getSubCareState();
    undo->hpMax = info->getHP_Max();
    // Decides how much undoBabyCare puts back: the record alone after a care step, the record and
    // the display after a grow-up.
    undo->adult = adult;
    // Both axes are kept because the grow-up's setScale overwrites the two with one value.
    undo->scaleX = getScaleX();
    undo->scaleY = getScaleY();
    undo->position = getPosition();
    if (m_Shadow)
        undo->shadowPosition = m_Shadow->getPosition();
    undo->babyEffectShown = m_BabyEffect && m_BabyEffect->isVisible();
    // There is one slot: storing a snapshot replaces the one before it.
    m_babyCareUndo = std::move(undo);
}

void CZQPet::undoBabyCare()
{
    // Moving the snapshot out empties the slot, even when the record turns out to be gone. A
    // second call therefore finds nothing and changes nothing.
    std::unique_ptr<BabyCareUndo> undo = std::move(m_babyCareUndo);
    PetInfo* info = getPetInfo();
    if (!undo || !info)
        return;
    info->setLevel(undo->level);
    info->setPetState(undo->petState);
    info->setIsCares(undo->cares);
    info->setLoyal(undo->loyal);
    info->setSubCareState(undo->subCareState);
    info->setHP_Max(undo->hpMax);
    // An ordinary care step does not change scale, position, shadow or baby effect, so restoring
    // the record is enough for it.
    if (!undo->adult)
        return;
    setScaleX(undo->scaleX);
    setScaleY(undo->scaleY);
    setPosition(undo->position);
    if (m_Shadow)
        m_Shadow->setPosition(undo->shadowPosition);
    if (m_BabyEffect) {
        m_BabyEffect->setVisible(undo->babyEffectShown);
        // The grow-up stopped this animation as well as hiding the effect; making it visible alone
        // would leave it standing still.
        if (undo->babyEffectShown)
            m_BabyEffect->StartAnimation();
    }
}

void CZQPet::Reward_BabyCare(bool lake)
{
    // Asked before anything is changed, so a closed gate leaves the record and the display as they
    // were.
    if (!cafereq::passGate("CZQPet:7880"))
        return;
    PetInfo* info = getPetInfo();
    if (!info || (info->getLevel() != 0 && info->getPetState() != kBabyPetState))
        return;
    const uint8_t sub = info->getSubCareState();
    const engine::Point tile = info->getMapPos();
    // The values are added without names, so their order matters. Both requests share these; the
    // care step appends the lake flag as its last value.
    RequestParams params(cafereq::playerCafeId());
    params.add(info->getIndex())
        .add(static_cast<long long>(tile.x))
        .add(static_cast<long long>(tile.y))
        .add(m_PetData ? static_cast<int>(m_PetData->getKind()) : 0);

    if (sub == kGrownUp) {
        // Taken before level and state are overwritten, since a refused grow-up has to return to
        // exactly these values.
        keepBabyCareUndo(true);
        info->setLevel(1);
        info->setPetState(kAdultPetState);
        StartLevelUpAni(false);
        GrowupEffect();
        // Read after the record holds the new level and state, so the scale is that of the adult,
        // not of the baby.
        const float scale = getLevelScale();
        setScale(scale);
        // The shadow keeps its x while its y follows the scale: at a scale of 0.8 it lies at 50 *
        // 0.8 = 40.
        if (m_Shadow)
            m_Shadow->setPosition({m_Shadow->getPosition().x, kShadowHeight * scale});
        if (m_BabyEffect) {
            m_BabyEffect->setVisible(false);
            m_BabyEffect->StopAnimation();
        }
        // A pet on a stage of layer 0 is placed anew, because its height offset depends on the
        // scale. A pet elsewhere keeps its position.
        if (CSNGCatInnerObj* stage = stageOf(*info)) {
            if (VAZPanZoomLayer* view = viewOf(this)) {
                engine::Point at = view->getLocationFromTilePos(stage->getObjInfo()->getMapPos(), true);
                // The smaller the scale, the larger the offset: a scale of 0.8 adds 50 - 40 + 20 =
                // 30 to y, a scale of 1 adds 20.
                at.y += kShadowHeight - kShadowHeight * scale + 20;
                setPosition(at);
            }
        }
        // Taken after the scale and position have changed, so the effects are placed by the grown
        // pet's head.
        const engine::Point head = getHeadPos();
        // One effect over the head and one 40 to either side. They start one after another, at 0,
        // 0.3 and 0.6 seconds when all three load.
        const struct {
            const char* file;
            float dx;
        } stats[] = {{"pet_skilleff.spr", 0}, {"pet_graceeff.spr", -kStatEffectSide}, {"pet_charmeff.spr", kStatEffectSide}};
        float delay = 0;
        for (const auto& stat : stats) {
            CZQBaseSprite* effect = CZQBaseSprite::create(stat.file);
            // An effect that cannot be made is skipped without advancing the delay, so the next
            // one takes over its starting time.
            if (!effect)
                continue;
            effect->setPosition({head.x + stat.dx, head.y - effect->getContentSize().height * 0.5f});
            // Hidden until its delay has run out; the Show in the sequence reveals it just before
            // its animation starts.
            effect->setVisible(false);
            addChild(effect, kStatEffectDepth);
            effect->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay), engine::Show::create(),
                engine::CallFuncN::create([](engine::Node* node) { static_cast<CZQBaseSprite*>(node)->StartAnimation(); }),
                engine::DelayTime::create(effect->getAniFrameTotalTime()),
                engine::CallFuncN::create([this](engine::Node* node) { EndEffect(node); })));
            delay += kStatEffectStagger;
        }
        // The pet already looks grown up at this point. go_adult_pet_FromServer either drops the
        // snapshot or uses it to turn the pet back.
        cafereq::send("pet", "go_adult_pet", params, this, httpresponse_selector(&CZQPet::go_adult_pet_FromServer),
                      "go_adult_pet_FromServer");
        return;
    }

    // The motion is settled before the snapshot is taken, so an unknown care code returns with
    // nothing to undo.
    uint16_t motion = 0;
    switch (sub) {
    case kCareFeed: motion = kFeedMotion; break;
    case kCareBath: motion = kBathMotion; break;
    case kCarePlay: motion = kPlayMotion; break;
    default: return;
    }
    keepBabyCareUndo(false);
    ensureCareFlags(*info, m_PetData);
    std::vector<bool> cares = info->getIsCares();
    if (!cares.empty()) {
        // Marks the first step still open: {true, false, false} becomes {true, true, false}. If
        // none is open the first flag is set again, which changes nothing. The server's list may
        // replace this guess later.
        const auto open = std::find(cares.begin(), cares.end(), false);
        *(open != cares.end() ? open : cares.begin()) = true;
        info->setIsCares(cares);
    }
    float windowDelay = 0;
    if (sub == kCareFeed) {
        showFoodEffect(1);
        setHP_Max(false);
        // Feeding holds back the care window for two seconds; the other care steps open it at
        // once.
        windowDelay = kFeedWindowDelay;
    }
    if (m_stateMachine) {
        const int mode = stageOf(*info) ? kModeOnStage : kModeOnFloor;
        // The message goes before the state change, so motion and mode have been handed over when
        // the state is entered.
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, mode});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
    const int addLoyal = m_PetData ? m_PetData->getAddLoyal() : 0;
    // A provisional sum for display: a successful answer replaces it with the server's own value,
    // a refusal restores the old one.
    info->setLoyal(static_cast<uint16_t>(info->getLoyal() + addLoyal));
    hideIfShown(m_EffCare);
    dropChild(m_EffCareAni);
    rewardFlyOut(kFlyExp, m_PetData ? m_PetData->getExp() : 0);
    // Cancels an opening still waiting from an earlier feeding, which would otherwise bring up the
    // window a second time.
    stopActionByTag(kTagBabyCareWindow);
    if (windowDelay > 0) {
        engine::Action* open = engine::Sequence::create(
            engine::DelayTime::create(windowDelay), engine::CallFunc::create([this] { BabyCareUI_Action(); }));
        open->setTag(kTagBabyCareWindow);
        runAction(open);
    } else {
        petcareApi().CZQWndControler.setShow_PetBabyCareWnd(this, true, false);
    }
    params.add(lake ? 1 : 0);
    // Remembers that this step costs milk. The storage is not touched until the server has agreed.
    m_careMilkOwed = sub == kCareFeed;
    cafereq::send("pet", "care_baby_pet", params, this, httpresponse_selector(&CZQPet::Reward_BabyCare_FromServer),
                  "Reward_BabyCare_FromServer");
}

void CZQPet::go_adult_pet_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    AnswerDocument doc;
    AnswerDocument::Node* node = succeededNode(reply, doc, "GoAdultPet");
    // A failed answer, a missing data node and a lost record all take the same way back.
    if (!node || !info) {
        undoBabyCare();
        cafereq::messageBox(0, kTextFailed);
        return;
    }
    // The change is now confirmed, so the snapshot must go; a later failure could otherwise
    // restore the baby's values.
    m_babyCareUndo.reset();
    // The server's state replaces the adult state that was assumed when the request was sent.
    info->setPetState(attributeAs<uint8_t>(node, "State"));
    info->setCute(false);
    info->setHP_Current(attributeAs<int32_t>(node, "Hp"));
    setHP_Max(false);
    hpLvLog(*info, 0, 0);
    sendLog("go_adult_pet");
    villageQuest(kVillageGrownUp, false);
    reportAchievement();
}

void CZQPet::Reward_BabyCare_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    AnswerDocument doc;
    AnswerDocument::Node* node = succeededNode(reply, doc, "CareBabyPet");
    // Read and cleared before the failure test, so a refused feeding costs no milk and leaves no
    // debt for the next answer.
    const bool milkOwed = m_careMilkOwed;
    m_careMilkOwed = false;
    if (!node || !info) {
        undoBabyCare();
        cafereq::messageBox(0, kTextFailed);
        return;
    }
    m_babyCareUndo.reset();
    if (milkOwed)
        if (CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData)
            if (ObjData* milk = table->FindObjData(kErrandItemType, kCareMilkIndex))
                CSNGStorageMgr::getStorageMgr()->SubStorage_Obj(milk, 1);
    const char* rstText = first_attributeChar(node, "Rst");
    const std::string rst = rstText ? rstText : "";
    // A text of fewer than two characters, or none at all, leaves the flags as the request set
    // them.
    if (rst.size() >= 2) {
        ensureCareFlags(*info, m_PetData);
        std::vector<bool> cares = info->getIsCares();
        // The answer lists the steps from its end; only steps both it and the record hold count.
        const std::size_t steps = std::min(rst.size(), cares.size());
        // With three flags, "011" sets the first and second and clears the third. Any character
        // other than '1' counts as not done.
        for (std::size_t i = 0; i < steps; ++i)
            cares[i] = rst[rst.size() - 1 - i] == '1';
        info->setIsCares(cares);
    }
    // Overwrites the sum added in advance, so the loyalty gain is not counted twice.
    info->setLoyal(attributeAs<uint16_t>(node, "PLy"));
    info->setHP_Current(attributeAs<int32_t>(node, "PHp"));
    info->setCute(false);
    info->setStart_BabyTime(attributeAs<int32_t>(node, "UT"));
    hpLvLog(*info, 0, 0);
    sendLog("care_baby_pet");
    setHP_Max(false);
}

// --- finishing an errand --------------------------------------------------------------------

void CZQPet::send_complete_errand_pet()
{
    const PetInfo* info = getPetInfo();
    if (!info)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(info->getIndex());
    cafereq::post("CZQPet:8858", "pet", "complete_errand_pet", params, this,
                  httpresponse_selector(&CZQPet::complete_errand_pet), "complete_errand_pet");
}

void CZQPet::complete_errand_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    ReadServer_complete_errand_pet(reply.text().c_str());
    villageQuest(kVillageErrand, false);
    villageQuest(kVillageErrandKind, true);
}

void CZQPet::ReadServer_complete_errand_pet(const char* xml)
{
    PetInfo* info = getPetInfo();
    AnswerDocument doc;
    // The result of the parse is not tested here; the null checks on root and node below catch an
    // unreadable answer.
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* node = root ? root->first_node("Errand") : nullptr;
    // A result of -1 is a refusal: it leaves before any part of the reward reaches the record.
    if (!info || !node || doc.result() == -1)
        return;
    info->setPetState(attributeAs<uint8_t>(node, "State"));
    info->setBonusStat(attributeAs<int32_t>(node, "BS"));
    // Old level and old HP are read before their setters run, because the log below needs the
    // differences.
    const int oldLevel = info->getLevel();
    const int level = attributeAs<int32_t>(node, "PLv");
    if (level > oldLevel) {
        // Called while the record still holds the old level. An answer with the same or a lower
        // level skips both calls.
        CheckPet_UpStatus();
        info->setLevel(level);
    }
    const int oldHp = info->getHP_Current();
    const int hp = attributeAs<int32_t>(node, "PHp");
    info->setHP_Current(hp);
    hpLvLog(*info, diffClamped(hp, oldHp), diffClamped(level, oldLevel));
    sendLog("complete_errand_pet");
    const int unitExp = attributeAs<int32_t>(node, "UExp");
    info->setUExp_Count(addClamped(info->getUExp_Count(), unitExp));

    // The item; without its row or its art the rest of the reward still shows.
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // Which item it is comes from the pet's own kind; the answer only tells how many.
    ObjData* item = table && m_PetData ? table->FindObjData(kErrandItemType, m_PetData->getErrand()) : nullptr;
    if (item) {
        const int count = attributeAs<int32_t>(node, "RCount");
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(item, count, true);
        const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
        const std::string file = files ? files->getFilename(item->getType(), item->getSubtype()) : std::string();
        if (!file.empty()) {
            // The RefPtr holds the sprite through both calls, as nothing here adds it to a parent.
            if (engine::RefPtr<CZQBaseSprite> look = CZQBaseSprite::create(file.c_str())) {
                look->ChangeFrame(static_cast<unsigned>(item->getSpriteframe()));
                CZQEffectAction::GetInstance()->SetEffectActionUI_withErrand(
                    look.get(), worldPosition(), kFlyStorage, kFlyScale, kFlyScale, count, item->getInven());
            }
        }
    }

    if (popExpAgainstBase(attributeAs<int32_t>(node, "PExp"), kErrandExpBase))
        villageQuest(kVillageLevelRose, true);
    SetGage_At_Type(kGaugeExp, gaugeValue(first_attributeVal(node, "PRate")));
    rewardFlyOut(kFlyExp, unitExp);
    // The bubble's position is relative to the pet. With the pet at (100, 200) and the bubble at
    // (0, 60), the sparks go to (100, 260) in the parent, turned into world coordinates. Without a
    // bubble they appear at the pet's own position.
    const engine::Point errandAt = m_EffErrand ? m_EffErrand->getPosition() : engine::Point();
    const engine::Point spark =
        getParent() ? getParent()->convertToWorldSpace(getPosition() + errandAt) : getPosition() + errandAt;
    CZQEffectAction::GetInstance()->SetSparkEffect(spark, "bubble_spread_a.spr");
    CZQEffectAction::GetInstance()->SetSparkEffect(spark, "light_spread_a.spr");
    CSNGRareItemDrop::getInstance()->RareItemDrop(worldPosition(), "Errand", 0);
    if (m_EffErrand)
        m_EffErrand->setVisible(false);
    setHP_Max(false);
    if (m_stateMachine)
        m_stateMachine->changeState(PET_FS_STANDBY);
    CSNGStorageMgr::getStorageMgr()->setEach_Storage(kStorageMaterial, nullptr);
    if (!questsApi().CSNGNew_QuestMgr.getCurrentQuestInfo(0).empty())
        fnHungryEffectUIShow();
}

// --- talk rewards ---------------------------------------------------------------------------

bool CZQPet::talkCoolTimeOver() const
{
    const UserData* record = cafereq::playerRecord();
    // The last time comes from the server: one that is no number counts as never.
    const double raw = record ? record->getLastLuckyTime() : 0.0;
    // The clamp keeps the value within what int64_t can hold, since converting a larger double is
    // undefined. Without a player record the last time is 0.
    const int64_t last = std::isfinite(raw) ? static_cast<int64_t>(std::clamp(raw, -1.0e15, 1.0e15)) : 0;
    const int64_t since = static_cast<int64_t>(server_time::serverNow()) - last;
    // Compared as signed numbers: a last time ahead of the server clock gives a negative span,
    // which must count as still waiting. With a cool time of 60, 59 seconds are too few and 60 are
    // enough.
    return since >= static_cast<int64_t>(appApi().CZQGameLayer.getPetTalkCoolTime());
}

void CZQPet::reward_bubble_for_pet()
{
    if (!talkCoolTimeOver())
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(0);
    cafereq::send("pet", "reward_bubble_for_pet", params, this,
                  httpresponse_selector(&CZQPet::reward_bubble_for_pet_from_server), "upgrade_sys_obj");
}

void CZQPet::reward_bubble_for_pet_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded())
        applyTalkReward(reply.text().c_str(), true);
}

void CZQPet::reward_bubble_for_pet_with_ad()
{
    if (!talkCoolTimeOver()) {
        // No request goes out on this path, so no answer will come to clear the flag; it has to be
        // cleared here.
        appApi().CZQGameLayer.setNetworkCheckAD(false);
        return;
    }
    const PetInfo* info = getPetInfo();
    RequestParams params(cafereq::playerCafeId());
    // Sends the pet's index, or 0 without a record; the request without an advertisement always
    // sends 0.
    params.add(info ? info->getIndex() : 0);
    cafereq::send("pet", "reward_bubble_for_pet_with_ad", params, this,
                  httpresponse_selector(&CZQPet::reward_bubble_for_pet_with_ad_from_server), "upgrade_sys_obj");
}

void CZQPet::reward_bubble_for_pet_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before the answer is examined, so a failed request does not leave the flag set.
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (reply.succeeded())
        applyTalkReward(reply.text().c_str(), false);
}

// Shared by both talk answers. rewardKinds is true for the plain bubble, whose RT and CNT are then
// shown; experience, bonus and level are handled alike for both.
void CZQPet::applyTalkReward(const char* xml, bool rewardKinds)
{
    // Set before the answer is parsed, so the cool time starts anew even when the reward node is
    // missing.
    if (UserData* record = cafereq::playerRecord())
        record->setLastLuckyTime(static_cast<double>(server_time::serverNow()));
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* node = root ? root->first_node("RBFP") : nullptr;
    if (!node)
        return;
    const int32_t coolTime = attributeAs<int32_t>(node, "CT");
    // Zero and negative times fall back to 60 seconds; a negative one cast to unsigned would
    // become an enormous wait.
    appApi().CZQGameLayer.setPetTalkCoolTime(coolTime > 0 ? static_cast<uint32_t>(coolTime) : kDefaultTalkCoolTime);
    if (rewardKinds) {
        const char* code = first_attributeChar(node, "RT");
        // A std::string must not be built from a null pointer, so a missing code becomes an empty
        // text, which has no reward kind.
        const std::string rt = code ? code : "";
        const int count = attributeAs<int32_t>(node, "CNT");
        const int kind = talkRewardKind(rt);
        // An unknown code shows no flying reward but is still logged with its count.
        if (kind >= 0)
            rewardFlyOut(kind, count);
        sendLog("reward_bubble_for_pet", "RT:" + rt + "; CNT:" + std::to_string(count));
    } else {
        sendLog("reward_bubble_for_pet_with_ad");
    }
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthMissionTalk, 1, 0);
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    // Kept for the comparison at the end, where levelRise receives both the old and the new level.
    const int oldLevel = info->getLevel();
    const int exp = attributeAs<int32_t>(node, "PE");
    if (exp > 0)
        popExp(exp, 0);
    info->setBonusStat(attributeAs<int32_t>(node, "BS"));
    info->setEXP(addClamped(info->getEXP(), exp));
    SetGage_At_Type(kGaugeExp, gaugeValue(first_attributeVal(node, "PR")));
    const int level = attributeAs<int32_t>(node, "PL");
    if (level > oldLevel)
        levelRise(oldLevel, level);
}

void installGrowthLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    // A node that is no CZQPet, or a null one, makes the cast yield null, and the call is silently
    // dropped.
    pet.Reward_BabyCare.link([](engine::Node* node, bool lake) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->Reward_BabyCare(lake);
    });
    pet.send_complete_errand_pet.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->send_complete_errand_pet();
    });
}
