// The pet at an interior object: a pet toy (timed, started by the server), a sofa, a stage or a
// photo zone. Occupying it, facing and offsets, stepping off a finished toy, the return to a
// sofa, and the pet-toy request with its answers.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetWalk.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kTypePetToy = 2;
constexpr int kTypeAttraction = 73;
constexpr int kSofaSubtype = 29;
constexpr int kSkin553 = 553;
constexpr int64_t kSecondsPerDay = 86400;
// The quest demand of a pet-toy use, and the scenario quest line (0, the tutorial) it belongs to.
constexpr int kDemandPetToy = 16;
constexpr int kScenarioLine = 0;
constexpr int kMissionPetToy = 9;
constexpr int kMonthPointsPetToy = 5;
// Seconds a pet on a timed toy waits before its play is looked at again.
constexpr int kPlayTimeOnToy = 10;
// A pet of this state is a baby.
constexpr uint8_t kBabyState = 5;

constexpr int kBusyToyTitle = 120;
constexpr int kBusyToyText = 122;
constexpr int kBusyZoneTitle = 121;
constexpr int kBusyZoneText = 123;
constexpr int kBabyToyTitle = 12101;
constexpr int kBabyToyText = 12103;
constexpr int kLackHpText = 120;
constexpr int kFailedText = 14;

// The gauge kind of a pet at rest.
constexpr int kGaugeExp = 2;

uint32_t now() { return server_time::serverNow(); }

// Row type 2 or 73 with a lifetime of MaxQueue days that has passed.
bool lifetimeOver(const CSNGObjectInfo& info, const ObjData& row)
{
    // A MaxQueue of 0 means no end. With 3 the lifetime is over once more than 259200 seconds have
    // passed, not at exactly that number. The product is 64-bit because from 24856 days on it
    // would overflow a 32-bit int.
    return row.getMaxQueue() > 0 &&
           server_time::elapsed(now(), info.getBuildTime()) > static_cast<int64_t>(row.getMaxQueue()) * kSecondsPerDay;
}

bool petOfIndexExists(int index)
{
    // Zero and negative indexes, which an unoccupied object carries, are answered without a
    // search.
    return index > 0 && petsApi().CZQPetMgr.getSearchPetAtIndex(index) != nullptr;
}

// The play seconds a toy row gives, in the 32-bit float arithmetic of the table's formula.
int playSeconds(const ObjData& row)
{
    // With ReqFacil 20 and ReqLevel 0 the product is 20 * 200 * 0.125 = 500, so the play lasts 200
    // + 5 = 205 seconds. ReqLevel 40 shortens it to 105.
    const float raw = static_cast<float>(static_cast<unsigned>(row.getReqFacil())) *
                      static_cast<float>(200 - row.getReqLevel()) * 0.125f;
    // The fraction is cut off before the 5 is added, so keep the order of the casts when changing
    // the formula.
    return static_cast<int>(static_cast<float>(static_cast<int>(raw - 300.0f) + 5));
}

// The position offset of a photo zone, stage or sofa (charge time 0 or type 73).
engine::Point stageOffset(int type, int subtype, bool mirrored, bool skin)
{
    // Two independent offsets are summed: one for type 73 by subtype, one for the skin. A mirrored
    // type 73 object of subtype 8 gives (40, 12), and with the skin (10, -15) more, so (50, -3).
    // Other types without the skin get no offset.
    engine::Point d;
    if (type == kTypeAttraction) {
        switch (subtype) {
        case 4: d = mirrored ? engine::Point(30, 15) : engine::Point(-30, 15); break;
        case 5: d = mirrored ? engine::Point(10, 80) : engine::Point(-10, 80); break;
        case 8: d = mirrored ? engine::Point(40, 12) : engine::Point(-50, 8); break;
        case 11: d = engine::Point(0, 80); break;
        case 13: d = engine::Point(0, 40); break;
        case 15: d = mirrored ? engine::Point(-10, 60) : (skin ? engine::Point(0, 45) : engine::Point(10, 60)); break;
        case 16: d = mirrored ? engine::Point(50, -5) : engine::Point(-60, 0); break;
        default: d = engine::Point(0, 20); break;
        }
    }
    if (!skin)
        return d;
    switch (subtype) {
    case 7: d += mirrored ? engine::Point(15, -13) : engine::Point(-15, -15); break;
    case 8: d += mirrored ? engine::Point(10, -15) : engine::Point(0, -15); break;
    case 13: d += engine::Point(0, -15); break;
    case 14:
    case 15: d += mirrored ? engine::Point(-5, 5) : engine::Point(-10, -15); break;
    default:
        // 9 to 12 and any other subtype.
        d += mirrored ? engine::Point(10, -15) : engine::Point(-10, -15);
        break;
    }
    return d;
}

engine::Point toyOffset(int subtype, bool mirrored, bool skin)
{
    // The sofa subtype is in neither skin list, so at most one offset applies here.
    engine::Point d;
    if (skin) {
        if (subtype == 14 || subtype == 18 || subtype == 23 || subtype == 28)
            d += engine::Point(0, -20);
        else if (subtype == 13 || subtype == 17 || subtype == 22 || subtype == 25)
            d += engine::Point(3, -20);
    }
    if (subtype == kSofaSubtype)
        d += mirrored ? engine::Point(-20, 10) : engine::Point(10, 15);
    return d;
}

CSNGCatInnerObj* toyOnLayer0(int id)
{
    // An id of 0 stands for no toy. The result is also null when layer 0 is not shown, so callers
    // must check it.
    CSNGCatInnerObjMgr* mgr = cafe_layers::shown(0);
    return mgr && id != 0 ? mgr->getInnerObj_atId(id) : nullptr;
}

void endObjectGauge(CSNGCatInnerObj* object)
{
    if (!object)
        return;
    // A gauge with a fill is ended through the loading bar, which is handed that fill. Without a
    // fill, the frame and caption are removed directly by tag.
    if (engine::Node* fill = object->getChildByTag(ZQSeverLodingBar::kTagFill)) {
        ZQSeverLodingBar::getSeverLodingBar()->EndLodingBar(fill);
        return;
    }
    for (int tag : {ZQSeverLodingBar::kTagFrame, ZQSeverLodingBar::kTagCaption})
        object->removeChildByTag(tag, true);
}

void releaseToy(CZQPet* pet)
{
    PetInfo* info = pet->getPetInfo();
    if (!info)
        return;
    // The gauge must be ended first, because the toy is found through the index that the next line
    // clears.
    endObjectGauge(toyOnLayer0(info->getPetToy_Index()));
    info->setPetToy_Index(0);
    if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
        map->OutOfAttrPet(pet);
}

// The success part both pet-toy answers share: the level, experience pops, bonus points, the
// gauge and the stats; `base` is the pop base, `fullRise` the whole level rise (else only the
// loyalty, the animation, the level and the maximum energy).
void applyPettoyNode(CZQPet* pet, rapidxml::xml_node<char>* node, int base, bool fullRise, int oldLevel)
{
    // `oldLevel` has to be read by the caller before this call, since the record's level can be
    // rewritten here.
    PetInfo* info = pet->getPetInfo();
    const int level = attributeAs<int>(node, "PLv");
    const int exp = attributeAs<int>(node, "PExp");
    pet->popExpAgainstBase(exp, base);
    info->setBonusStat(attributeAs<int32_t>(node, "BS"));
    // An unchanged or lower level in the answer triggers no rise. In the reduced form a pet at
    // level 0 is skipped as well: 0 to 1 does nothing, while 1 to 2 adds a point of loyalty,
    // capped at 100, plays the animation and sets the level.
    if (level > oldLevel) {
        if (fullRise) {
            pet->levelRise(oldLevel, level);
        } else if (oldLevel != 0) {
            info->setLoyal(static_cast<uint16_t>(std::min(info->getLoyal() + 1, 100)));
            pet->StartLevelUpAni(false);
            info->setLevel(level);
            pet->setHP_Max(false);
        }
    }
    // A level of 0 in the answer leaves the experience gauge untouched.
    if (level != 0)
        pet->SetGage_At_Type(kGaugeExp, static_cast<float>(first_attributeVal(node, "PRate")));
    info->setSkill_Level(attributeAs<int32_t>(node, "SK"));
    info->setGrace_Level(attributeAs<int32_t>(node, "GL"));
    info->setCharming_Level(attributeAs<int32_t>(node, "CH"));
    // The answer's loyalty replaces the point added above, so the server's number is the one that
    // stays.
    info->setLoyal(attributeAs<uint16_t>(node, "Loyal"));
    info->setSkill_Ready(false);
    info->setGrace_Ready(false);
    info->setCharming_Ready(false);
    // After either answer the pet is no longer bound to a stage or picnic.
    info->setStageObjId(0);
    info->setPicnicIndex(0);
}

} // namespace

// A free timed toy that is not running is only requested from the server. A toy already running,
// an untimed object, or one this pet already holds is occupied at once. True therefore means
// either that the request went out or that the pet has been placed; false covers refusals, a
// failed send and a play that is already over.
bool CZQPet::CollisionAttObj(int direction, CSNGCatInnerObj* obj, unsigned char flag)
{
    (void)flag;
    // The pickup ends before any check, so a refused object also leaves the pet put down.
    setPickup(false);
    PetInfo* info = getPetInfo();
    CSNGObjectInfo* record = obj ? obj->getObjInfo() : nullptr;
    const ObjData* row = obj ? obj->getObjData() : nullptr;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    if (!info || !record || !row || !table)
        return false;
    auto& quests = questsApi().CSNGNew_QuestMgr;
    // The server counts this use toward the tutorial quest that still waits for a pet-toy use.
    const bool questFlag = quests.getCurrentQuest(kScenarioLine) && !quests.isCurrentQuestComplet(kScenarioLine) &&
                           quests.getCurrentQuestDemandType(kScenarioLine) == kDemandPetToy;
    if (!table->isReactionObject(record->getObjType(), record->getObjSubType(), info->getKind()))
        return false;

    const bool timed = row->getChargeTime() > 0;
    // A positive value is the index of the pet holding the object; zero or less means free. A pet
    // meeting its own index passes this check, skips the start block below and is placed again.
    const int crop = record->getCropObjId();
    if (crop > 0 && crop != info->getIndex()) {
        if (timed)
            cafereq::messageBox(kBusyToyTitle, kBusyToyText);
        else
            cafereq::messageBox(kBusyZoneTitle, kBusyZoneText);
        return false;
    }
    if (crop <= 0 && row->getChargeTime() >= 1) {
        if (lifetimeOver(*record, *row) && !petOfIndexExists(crop)) {
            obj->fnPetToyAndSofaDeletePopup();
            setNotOpenPetMenu(true);
            return false;
        }
        if (info->getLevel() == 0 || info->getPetState() == kBabyState) {
            cafereq::messageBox(kBabyToyTitle, kBabyToyText);
            return false;
        }
        const int p = playSeconds(*row);
        // When the check fails, the object is marked free with -1 before the refusal.
        if (!obj->fnCheckPetToyPlayPet(this, true)) {
            record->setCropObjId(-1);
            return false;
        }
        // A favor waiting on the object is consumed by the pet that starts it: the stamp plays
        // once and the id is cleared.
        if (record->getFavorId() > 0) {
            CZQEffectAction::GetInstance()->SetEffectActionUI_Stamp(worldPosition(), 0.3f, 0.3f);
            record->setFavorId(0);
        }
        // This stores the end of the play, not its start. At time 1000 with 205 play seconds it
        // holds 1205. If the toy already runs, the value is replaced below by now plus Amount4, so
        // an Amount4 of 60 gives 1060.
        info->setStart_PetToy(static_cast<int32_t>(now() + static_cast<uint32_t>(p)));
        if (server_time::remaining(now(), static_cast<uint32_t>(record->getGoAttrTime())) > 0) {
            // The toy already runs: this pet joins it without a request.
            info->setStart_PetToy(static_cast<int32_t>(now() + static_cast<uint32_t>(row->getAmount4())));
            quests.checkCompletQuest(kDemandPetToy);
        } else {
            // The toy is not yet occupied on this path: neither its holder nor the pet's position
            // is set before the answer.
            RequestParams params(cafereq::playerCafeId());
            params.add(info->getIndex()).add(static_cast<long long>(record->getObjsId())).add(questFlag ? 1 : 0);
            // The index is stored before sending because the answer handler and releaseToy both
            // find the toy through it.
            info->setPetToy_Index(static_cast<int32_t>(record->getObjsId()));
            if (cafereq::post("CZQPet:4370", "pettoy", "go_pettoy_objs", params, this,
                              httpresponse_selector(&CZQPet::go_pettoy_objs_FromServer), "go_pettoy_objs"))
                return true;
            // Nothing went out: the toy is not started, whatever took it lets go.
            releaseToy(this);
            return false;
        }
    }

    // Occupy.
    bool over = false;
    if (timed) {
        setPetToyPlayTime(kPlayTimeOnToy);
        // What is left is taken from the stored end time, so a pet placed again on its toy
        // continues the old play instead of starting a new one.
        const int64_t left = server_time::remaining(now(), static_cast<uint32_t>(info->getStart_PetToy()));
        setPetToyPlayTime_During(static_cast<int32_t>(left));
        // An end time that has been reached counts as over; the pet is then moved off further down
        // instead of being seated.
        over = left <= 0;
        if (!over)
            engine::logf("CZQPet: pet %d plays at object %d for %d s", info->getIndex(),
                         static_cast<int>(record->getObjsId()), static_cast<int>(left));
        info->setPetToy_Index(static_cast<int32_t>(record->getObjsId()));
        obj->setPossibleAttr(false);
    }
    // At this point the holder is this pet or nobody. An expired object is therefore refused to a
    // newcomer but kept by a pet that already holds it, as long as the manager still finds that
    // pet.
    if (lifetimeOver(*record, *row) && !petOfIndexExists(record->getCropObjId())) {
        obj->fnPetToyAndSofaDeletePopup();
        setNotOpenPetMenu(true);
        return false;
    }
    record->setCropObjId(info->getIndex());
    // A pet whose parent is not a view falls back to the current one. There may be none, so each
    // use below checks for it.
    VAZPanZoomLayer* view = dynamic_cast<VAZPanZoomLayer*>(getParent());
    if (!view)
        view = VAZPanZoomLayer::current();
    if (over) {
        // The view is told before stepOffToy changes the pet's tile and position.
        if (view)
            view->CheckCollisionAttObj(this, 2);
        stepOffToy();
        return false;
    }

    // The shadow height and the lift of the pet add up to 50. At scale 0.6 the shadow sits at 30
    // and the pet is raised by 20; at scale 1 the pet is not raised.
    const float scale = getLevelScale();
    if (getShadow())
        getShadow()->setPosition(engine::Point(getShadow()->getPosition().x, 50.0f * scale));
    const engine::Point tile = record->getMapPos();
    engine::Point at = view ? view->getLocationFromTilePos(tile, true) : getPosition();
    at.y += 50.0f - 50.0f * scale;
    info->setMapPos(tile);
    reorderPet(this, tile);

    const bool mirrored = record->getMirror() != 0;
    // The sofa reads its default direction the other way round, so 0 and 1 trade places before the
    // facing is chosen.
    const bool swapped = row->getType() == kTypePetToy && row->getSubtype() == kSofaSubtype;
    int facing = direction;
    int diction = row->getDefaultDiction();
    if (swapped && (diction == 0 || diction == 1))
        diction = 1 - diction;
    // A direction of 0 faces 2, or 1 when mirrored; 1 faces 3, or 0 when mirrored. With other
    // values the caller's direction stands. An unmirrored sofa with 0 is swapped to 1 and so faces
    // 3.
    if (diction == 0)
        facing = mirrored ? 1 : 2;
    else if (diction == 1)
        facing = mirrored ? 0 : 3;

    int mode = 1;
    const bool skin = info->getSkinKindIndex() == kSkin553;
    // Timed toys keep mode 1 and hide the pet's effects, which stepOffToy shows again. Untimed
    // objects get the stage offset and mode 3.
    if (timed) {
        EffectVisible(false);
    } else if (row->getChargeTime() == 0 || row->getType() == kTypeAttraction) {
        at += stageOffset(row->getType(), row->getSubtype(), mirrored, skin);
        mode = 3;
    }
    // This adds to the stage offset instead of replacing it. On a mirrored, untimed sofa a pet
    // with the skin gets (10, -15) and then (-20, 10), together (-10, -5).
    if (row->getType() == kTypePetToy)
        at += toyOffset(row->getSubtype(), mirrored, skin);
    setPosition(at);

    if (m_stateMachine) {
        // The message carrying the motion and mode is sent before the state change; stepOffToy and
        // the ChangeMotionState link keep the same order.
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{row->getReactionMotion(), static_cast<uint16_t>(mode)});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
    ChangeDirection(static_cast<unsigned char>(facing));

    if (row->getChargeTime() == 0) {
        setPettoyUsing(false);
    } else {
        obj->SetObjEffect(0);
        setPettoyUsing(true);
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        CSNGBaseMapLayer* first = map ? map->getMapLayer(0) : nullptr;
        // Mode 2 is left only when layer 0 is absent or getEmptyAttr returns nothing; otherwise it
        // stays on for the next pet.
        if (view && (!first || !first->getEmptyAttr()) && view->getOutsideMapMode() == 2)
            view->setOutsideMapMode(0);
    }
    // The shadow stays hidden while the pet is seated; fnReleaseFromObject shows it again.
    if (getShadow())
        getShadow()->setVisible(false);
    return true;
}

// The eight tiles are tried in a fixed order and the first whose state is not 1 wins. From (10,
// 10) that is (9, 8), then (10, 8), and so on. If none qualifies, the pet keeps its own tile but
// is still repositioned and put into its standing motion.
void CZQPet::stepOffToy()
{
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    const engine::Point from = info->getMapPos();
    static constexpr int kAround[8][2] = {{-1, -2}, {0, -2}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-2, 0}, {-2, -1}};
    engine::Point tile = from;
    for (const auto& d : kAround) {
        // The sums stay in int so that leaving the grid can be seen: narrowed to uint8_t first, -1
        // would become 255 and look like a valid tile.
        const int x = static_cast<int>(from.x) + d[0];
        const int y = static_cast<int>(from.y) + d[1];
        // Tiles off the grid count as blocked.
        if (x < 0 || y < 0 || x > 255 || y > 255)
            continue;
        if (CZQPathFinder::getInstance()->getTileState(stPOINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}) != 1) {
            tile = engine::Point(static_cast<float>(x), static_cast<float>(y));
            break;
        }
    }
    info->setMapPos(tile);
    engine::logf("CZQPet: pet %d steps off to (%d, %d)", info->getIndex(), static_cast<int>(tile.x),
                 static_cast<int>(tile.y));
    VAZPanZoomLayer* view = dynamic_cast<VAZPanZoomLayer*>(getParent());
    if (!view)
        view = VAZPanZoomLayer::current();
    engine::Point at = view ? view->getLocationFromTilePos(tile, true) : getPosition();
    at.y -= 50.0f * getLevelScale();
    setPosition(at);
    if (m_stateMachine) {
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{1, 1});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
    EffectVisible(true);
}

// True means that a return was pending and the sofa was found. The result of CollisionAttObj is
// not passed on, so the pet may still have been refused. The pending entry is used up either way.
bool CZQPet::fnComeBackPetSofaPlay()
{
    tagCOMEBACKPETSOFA* pending = getComeBackPetSofa();
    if (!pending)
        return false;
    CSNGCatInnerObj* sofa = toyOnLayer0(pending->sofaId);
    PetInfo* info = getPetInfo();
    if (!sofa || !info) {
        // The sofa is gone: nothing to return to.
        setComeBackPetSofa(nullptr);
        return false;
    }
    // The entry's state and sofa id are used before the pointer is cleared; nothing touches it
    // afterwards.
    pending->state = 0;
    info->setStageObjId(pending->sofaId);
    setComeBackPetSofa(nullptr);
    CollisionAttObj(0, sofa, 0);
    return true;
}

// Only a success with its node keeps the pet bound to the toy. Every other outcome for a pet with
// a record ends in releaseToy, which clears the index, the gauge and the map's hold.
void CZQPet::go_pettoy_objs_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    AnswerDocument doc;
    if (reply.passed())
        doc.parseFromFirstTag(reply.text());
    rapidxml::xml_node<char>* top = doc.top();
    if (reply.succeeded()) {
        rapidxml::xml_node<char>* node = top ? top->first_node("Pettoy") : nullptr;
        if (node) {
            // The level is read before applyPettoyNode changes it; both the rise and the log below
            // need the old value.
            const int oldLevel = info->getLevel();
            int base = 0;
            if (CSNGCatInnerObj* toy = toyOnLayer0(info->getPetToy_Index())) {
                // CollisionAttObj compares this time with the clock: while it lies ahead, another
                // pet joins the running toy without a request.
                toy->getObjInfo()->setGoAttrTime(attributeAs<int32_t>(node, "CT"));
                base = toy->getObjData() ? toy->getObjData()->getBasicQueue() : 0;
            }
            applyPettoyNode(this, node, base, true, oldLevel);
            std::string detail;
            // The event points are optional: without this node the log detail stays empty and the
            // rest goes on.
            if (rapidxml::xml_node<char>* me = top->first_node("ME")) {
                const int points = attributeAs<int>(me, "P");
                detail = "MP:" + std::to_string(points);
                eventsApi().CZQMonthEventAdmin.fnPointFromAction(kMonthPointsPetToy, worldPosition(), points, 0, false);
            }
            petsApi().CZQPetMgr.fnPetHpLvLog(info->getIndex(), 0, info->getLevel() - oldLevel);
            CZQOrvaneLog::instance().SendLog("pettoy", "go_pettoy_objs", detail);
            eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionPetToy, 1, 0, 0, 0, 0, 0);
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandPetToy);
            return;
        }
        // A success without its node changes nothing: the toy is let go as on a failure.
        releaseToy(this);
        return;
    }
    // An answer that did not pass counts as 0, which matches neither code below, so only the
    // release happens.
    const int result = reply.passed() ? static_cast<int>(reply.result()) : 0;
    if (result == -6) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnLackPetHP(kLackHpText, this);
        // The local energy is set to 0 to agree with the server's refusal.
        info->setHP_Current(0);
    } else if (result == -4 && top) {
        if (rapidxml::xml_node<char>* toyNode = top->first_node("PTOY")) {
            // The server's time for the toy is stored even though this start failed, so the next
            // attempt can see it running and join. This must come before releaseToy, which clears
            // the index used for the lookup.
            if (CSNGCatInnerObj* toy = toyOnLayer0(info->getPetToy_Index()))
                toy->getObjInfo()->setGoAttrTime(attributeAs<int32_t>(toyNode, "CGT"));
        }
    }
    releaseToy(this);
}

void CZQPet::complete_pettoy_objs_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    // A failure only shows a message; the toy index is kept, unlike in the start handler.
    if (!reply.succeeded()) {
        cafereq::messageBox(0, kFailedText);
        return;
    }
    AnswerDocument doc;
    doc.parseFromFirstTag(reply.text());
    rapidxml::xml_node<char>* top = doc.top();
    rapidxml::xml_node<char>* node = top ? top->first_node("Pettoy") : nullptr;
    if (!node)
        return;
    // Level and energy are saved before the answer is applied, because the log at the end records
    // differences: energy going from 40 to 55 is logged as 15.
    const int oldLevel = info->getLevel();
    const int oldHp = info->getHP_Current();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // The base is the table's experience for the answer's value, less the pet's skill detail;
    // without a table it is 0.
    const int base = table ? table->getPettoyExp(attributeAs<int>(node, "PExp")) - fnGetCalculAddDetail(PET_SKILL_SKILL) : 0;
    // Here the reduced level rise is chosen, while the start handler asks for the full one.
    applyPettoyNode(this, node, base, false, oldLevel);
    info->setPetToy_Index(0);
    petsApi().CZQPetMgr.fnPetHpLvLog(info->getIndex(), info->getHP_Current() - oldHp, info->getLevel() - oldLevel);
    CZQOrvaneLog::instance().SendLog("pettoy", "complete_pettoy_objs", "");
}

namespace {
CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }
}

// These links let other modules drive a pet through a plain node. A node that is not a pet, or a
// pet lacking the record a link needs, gives a neutral answer such as 0, false, null or an empty
// point, and setters do nothing.
void installToyLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    // Getting up from a sofa or bed: back down by the lift, its shadow under it, re-sorted at its
    // tile off the top of the depth list, standing, unbound and free to be tapped.
    pet.fnReleaseFromObject.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        PetInfo* info = p ? p->getPetInfo() : nullptr;
        if (!info)
            return;
        p->setPosition(p->getPosition() - engine::Point(0, 60));
        if (CZQBaseSprite* shadow = p->getShadow())
            shadow->setVisible(true);
        reorderPet(p, info->getMapPos());
        if (auto* view = dynamic_cast<VAZPanZoomLayer*>(p->getParent()))
            view->setZNodeTop(p, false);
        if (auto* machine = p->getStateMachine())
            machine->changeState(PET_FS_STANDBY);
        info->setStageObjId(0);
        p->setSellLock(false);
    });
    // Both nodes must have the right type, otherwise the answer is false, the same as a refused
    // object.
    pet.CollisionAttObj.link([](engine::Node* node, int direction, engine::Node* object) {
        CZQPet* p = asPet(node);
        auto* obj = dynamic_cast<CSNGCatInnerObj*>(object);
        return p && obj && p->CollisionAttObj(direction, obj, 0);
    });
    pet.fnComeBackPetSofaPlay.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->fnComeBackPetSofaPlay();
    });
    pet.getStageObjId.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetInfo() ? p->getPetInfo()->getStageObjId() : 0;
    });
    pet.setStageObjId.link([](engine::Node* node, int id) {
        if (CZQPet* p = asPet(node); p && p->getPetInfo())
            p->getPetInfo()->setStageObjId(id);
    });
    pet.getPetMapPos.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetInfo() ? p->getPetInfo()->getMapPos() : engine::Point();
    });
    pet.setPetMapPos.link([](engine::Node* node, engine::Point tile) {
        if (CZQPet* p = asPet(node); p && p->getPetInfo())
            p->getPetInfo()->setMapPos(tile);
    });
    pet.getCareState.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetInfo() ? static_cast<int>(p->getPetInfo()->getCareState()) : 0;
    });
    pet.getPettoyUse.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPettoyUse();
    });
    pet.getPetToyFreePlay.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetToyFreePlay();
    });
    pet.setPetToyFreePlay.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setPetToyFreePlay(on);
    });
    pet.getPetToyPlayTime.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? p->getPetToyPlayTime() : 0;
    });
    pet.setPetToyPlayTime.link([](engine::Node* node, int seconds) {
        if (CZQPet* p = asPet(node))
            p->setPetToyPlayTime(seconds);
    });
    pet.setPettoyUsing.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setPettoyUsing(on);
    });
    pet.EffectVisible.link([](engine::Node* node, bool show) {
        if (CZQPet* p = asPet(node))
            p->EffectVisible(show);
    });
    pet.getEffCare.link([](engine::Node* node) -> engine::Node* {
        CZQPet* p = asPet(node);
        return p ? p->getEffCare() : nullptr;
    });
    pet.getShadow.link([](engine::Node* node) -> engine::Node* {
        CZQPet* p = asPet(node);
        return p ? p->getShadow() : nullptr;
    });
    // The fallback is 1, so a caller that multiplies by it leaves its sizes unchanged.
    pet.getLevelScale.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? p->getLevelScale() : 1.0f;
    });
    // The fallback 2 is the facing CollisionAttObj gives an unmirrored object with default
    // direction 0.
    pet.getDirection.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? static_cast<int>(p->getDirection()) : 2;
    });
    pet.ChangeDirection.link([](engine::Node* node, int direction) {
        if (CZQPet* p = asPet(node))
            p->ChangeDirection(static_cast<unsigned char>(direction));
    });
    pet.ChangeMotion.link([](engine::Node* node, int motion) {
        if (CZQPet* p = asPet(node))
            p->ChangeMotion(static_cast<unsigned short>(motion));
    });
    // Without a state machine the request is dropped. Code and mode are narrowed to 16 bits, so
    // 65537 would arrive as 1.
    pet.ChangeMotionState.link([](engine::Node* node, int code, int mode) {
        CZQPet* p = asPet(node);
        if (!p || !p->getStateMachine())
            return;
        p->getStateMachine()->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{static_cast<uint16_t>(code), static_cast<uint16_t>(mode)});
        p->getStateMachine()->changeState(PET_FS_CHANGEMOTION);
    });
    pet.StopAllAnimation.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            p->StopAllAnimation();
    });
    pet.StartAllAnimation.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            p->StartAllAnimation();
    });
    pet.select.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            p->select();
    });
    // This link takes no node: it acts on the manager now shown and does nothing when there is
    // none.
    pet.ReturnEffVisibleAttrMatch.link([] {
        if (CZQPetMgr* mgr = CZQPetMgr::shown())
            mgr->ReturnEffVisibleAttrMatch();
    });
}
