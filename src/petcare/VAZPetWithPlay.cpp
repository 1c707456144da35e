/*
 * Plays the pet-care games (bath, sleep, brush, germs and walk) in one popup window. Opening takes
 * a pet over from its normal parent and tick, poses it by game kind and schedules that kind's
 * ticks; closing reverses this and gives the pet back to the pan-zoom view. Touch events of the
 * rubbing games only record whether and where the finger rubs, and the ticks turn that state into
 * progress, tool movement and the win. m_finishCount links the steps: zero means the game is still
 * running, and anything else means it is won and waiting to close. A won rubbing game or walk
 * closes through the same fnShow(false) path as the close button.
 */
#include "petcare/VAZPetWithPlay.h"

#include <algorithm>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// One row per game kind: the texts of labels 8 and 5, the pet's place, motion and facing.
struct KindLook {
    int kind;
    int title;
    int hint;
    engine::Point at;
    unsigned short motion;
    unsigned char direction;
};
constexpr KindLook kLooks[] = {
    {VAZPetWithPlay::kBath, 3223, 3189, {250, 75}, 35, 0},
    {VAZPetWithPlay::kSleep, 3222, 3193, {250, 75}, 24, 0},
    {VAZPetWithPlay::kBrush, 3224, 3219, {250, 75}, 24, 0},
    {VAZPetWithPlay::kGerms, 3225, 3220, {250, 105}, 24, 0},
    {VAZPetWithPlay::kWalk, 3226, 3221, {150, 75}, 1, 3},
    {VAZPetWithPlay::kTutorialWalk, 3226, 3221, {150, 75}, 1, 3},
};

// Returns null for a kind without a row. fnShow then still opens the window, but leaves the pet
// under its current parent and starts no game tick.
const KindLook* lookOf(int kind)
{
    for (const KindLook& l : kLooks)
        if (l.kind == kind)
            return &l;
    return nullptr;
}

constexpr unsigned kCareFrame = 7;
constexpr unsigned kWalkFrame = 6;
constexpr float kPetScale = 1.2f;
constexpr int kPetZ = 100;
constexpr int kTagRiseA = 10000;
constexpr int kTagRiseB = 10001;
constexpr int kTagLeftover = 20200;
constexpr int kLeftoverMax = 5;
constexpr int kTagPetChild = 100;

constexpr uint16_t kIdle = 1;
constexpr uint16_t kChangeMotion = 2;
constexpr unsigned short kWakeMotionBase = 13;
constexpr unsigned char kWakeDirection = 3;
constexpr int kWakeMotions = 3;
constexpr unsigned short kBathMotion = 35;
constexpr unsigned short kRestMotion = 24;
constexpr unsigned short kWalkStartMotion = 40;
constexpr unsigned short kWalkKeepMotion = 11;
constexpr int kSofaMode = 3;

// The rubbing games: a 0.2 s tick counts while the finger rubs; the 16th counted tick wins, and
// the won game closes on its 12th tick.
constexpr float kTouchTick = 0.2f;
// The winning test is "greater than", so 15 counted ticks fill the bar and the next one wins: 16
// ticks of 0.2 s, about 3.2 s of rubbing.
constexpr int kRubsToWin = 15;
// The winning tick itself sets the count to 1, so 11 more ticks follow, about 2.2 s in which the
// pet shows its wake motion.
constexpr int kFinishTicks = 12;
constexpr engine::Point kWonAt{250, 75};
// The rubbing area lies inside the backdrop: 20 points in on the left and right, from 20 points
// below its top to 50 points above its bottom.
constexpr float kRubInset = 20;
// Measured from the inset top edge, not from the backdrop's own top: 70 less the 20 points of
// inset leaves the 50 points at the bottom.
constexpr float kRubBottom = 70;

// The walk: it finishes at 3 s and closes at 8 s; its background turns a frame every 0.2 s.
constexpr float kWalkFinish = 3;
constexpr float kWalkClose = 8;
constexpr float kWalkFrameSeconds = 0.2f;
constexpr int kWalkFrames = 8;
constexpr float kWalkBgTick = 0.01f;

// The tool sprites: file, place, z order, animated while shown, scale.
struct ToolLook {
    const char* file;
    engine::Point at;
    int z;
    bool animate;
    float scale;
};
// Indexed by tool slot, so the rows must stay in the order of the slot constants. The germ icon
// has no row here; its look comes from the kGermIcon constants and its file from germIconFile.
constexpr ToolLook kToolLooks[] = {
    {"care_bath01.spr", {250, 145}, 9999, false, 1.0f},           // bath: animates while rubbed
    {"care_bath_soap_ani.spr", {250, 145}, 10000, true, 1.0f},    // soap: follows the finger
    {"care_bath_ani.spr", {250, 145}, 9998, true, 1.5f},          // bubbles
    {"care_sleep_hand_ani.spr", {250, 115}, 10000, true, 1.0f},   // hand: follows the finger
    {"petcare_brush.spr", {250, 115}, 10000, true, 1.0f},         // brush: follows the finger
};
constexpr engine::Point kGermIconAt{250, 155};
constexpr int kGermIconZ = 99;
constexpr float kGermIconScale = 1.2f;
// Shared by the tools of all slots, so a tool is found through m_tools and not by tag. The equal
// value of kTagRiseB does not clash, because that tag is looked up on the pet while the tools are
// children of this window.
constexpr int kToolTag = 10001;
// The finger's tool is drawn this far left of the touch.
constexpr float kToolLead = 153;
// The germ icon is the picture of this object-data record.
constexpr int kGermIconType = 2;
constexpr int kGermIconIndex = 5;

constexpr int kTutorialWalkQuest = 40;
constexpr int kDemandPlayChecked = 29;
constexpr float kFull = 100;

// Sofas: a photo zone (73), or a pet toy (type 2) without a charge time.
const ObjData* sofaOf(const CZQPet* pet)
{
    // Any missing link (pet info, shown layer, stage object or its data) gives null, which callers
    // treat as "not on a sofa".
    const PetInfo* info = pet->getPetInfo();
    CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    CSNGCatInnerObj* object = info && layer && info->getStageObjId() > 0 ? layer->getInnerObj_atId(info->getStageObjId()) : nullptr;
    const ObjData* row = object ? object->getObjData() : nullptr;
    return row && (row->getType() == 73 || (row->getType() == 2 && row->getChargeTime() == 0)) ? row : nullptr;
}

// Mode is 0 for a game's pose and kSofaMode when the pet goes back to its sofa. A pet without a
// state machine keeps its motion.
void toMotion(CZQPet* pet, unsigned short motion, intptr_t mode)
{
    if (!pet->getStateMachine())
        return;
    pet->getStateMachine()->sendMsg(kChangeMotion, {motion, mode});
    pet->getStateMachine()->changeState(kChangeMotion);
}

} // namespace

VAZPetWithPlay::VAZPetWithPlay() = default;

VAZPetWithPlay::~VAZPetWithPlay()
{
    for (auto& tool : m_tools)
        if (tool && tool->getParent())
            tool->removeFromParentAndCleanup(true);
}

VAZPetWithPlay* VAZPetWithPlay::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetWithPlay>(WndSlot::PetWithPlay) : nullptr;
}

CZQBaseSpriteWnd* VAZPetWithPlay::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    return w ? w : makeControl(kind);
}

bool VAZPetWithPlay::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call bypasses virtual dispatch, so the freshly read window is hidden without
    // running any setVisible override.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Expects 0 to 100; callers do the clamping. If the control is absent or is not a progress bar,
// the cast gives null and nothing happens.
void VAZPetWithPlay::setBar(float percent)
{
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kBar)))
        bar->setProgressPercent(percent);
}

// --- tool sprites -----------------------------------------------------------------------------

CZQBaseSprite* VAZPetWithPlay::fnLoadImg(int slot, engine::Point position, int z, const std::string& file, bool animate)
{
    if (slot < 0 || slot >= kTools)
        return nullptr;
    engine::RefPtr<CZQBaseSprite>& tool = m_tools[static_cast<std::size_t>(slot)];
    // A filled slot is only moved and shown again; file, z order and animation stay those of the
    // first load. Each slot must therefore keep serving the same picture.
    if (tool) {
        tool->setPosition(position);
        tool->setVisible(true);
        return tool.get();
    }
    CZQBaseSprite* sprite = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str());
    // The slot stays empty after a failed load, so the next opening tries again.
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(position);
    addChild(sprite, z, kToolTag);
    if (animate)
        sprite->StartAnimation();
    tool = sprite;
    return sprite;
}

// Hides the sprites instead of removing them, so that fnLoadImg can reuse them at the next
// opening.
void VAZPetWithPlay::hideTools()
{
    for (auto& tool : m_tools)
        if (tool)
            tool->setVisible(false);
    if (CZQBaseSprite* bath = getTool(kToolBath))
        bath->StopAnimation();
    // Must be cleared together with the stopped animation: PetWithWashing restarts it only when
    // this flag differs from m_rubbing.
    m_bathPlaying = false;
}

// Builds the icon's name from the record's own sprite: "ball.spr" becomes "ball_icon.spr", while a
// name that already contains "_icon" is kept. A missing table or record gives an empty name, for
// which fnLoadImg creates no sprite.
std::string VAZPetWithPlay::germIconFile()
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjData* row = table ? table->FindObjData(kGermIconType, kGermIconIndex) : nullptr;
    if (!row || !files)
        return {};
    std::string file = files->getFilename(row->getType(), row->getSubtype());
    if (file.find("_icon") == std::string::npos) {
        const std::size_t dot = file.find(".spr");
        file = (dot == std::string::npos ? file : file.substr(0, dot)) + "_icon.spr";
    }
    return file;
}

// --- opening and closing ----------------------------------------------------------------------

void VAZPetWithPlay::fnShow(bool show, int kind, CZQPet* pet)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        CZQPet* leaving = m_carePet.get();
        if (leaving) {
            leaving->setisPetPlay(false);
            leaving->removeChildByTag(kTagRiseA, true);
            leaving->removeChildByTag(kTagRiseB, true);
            leaving->removeChildByTag(kTagPetChild, true);
            if (leaving->getPetNameLabel())
                leaving->getPetNameLabel()->setVisible(true);
        }
        // Tools, germs and all five ticks are dropped whatever kind was played, since a close can
        // come from a finished game or from the close button at any moment.
        hideTools();
        removeGerms();
        unschedule(engine::schedule_selector(&VAZPetWithPlay::VirusTick));
        unschedule(engine::schedule_selector(&VAZPetWithPlay::PetWithWashingTouch));
        unschedule(engine::schedule_selector(&VAZPetWithPlay::PetWithWashing));
        unschedule(engine::schedule_selector(&VAZPetWithPlay::fnPetWalkTick));
        unschedule(engine::schedule_selector(&VAZPetWithPlay::PetWalkBGTick));
        if (leaving) {
            // Undoes the opening's takeover: the animation-only tick gives way to the normal one,
            // and the pet returns to the pan-zoom view, is sorted in at its map position and gets
            // its normal scale back.
            leaving->unschedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
            VAZPanZoomLayer* view = VAZPanZoomLayer::current();
            leaving->fnChangeParent(view, -1, -1);
            leaving->setTickForAniZOrder(true);
            leaving->schedule(engine::schedule_selector(&CZQPet::tick));
            if (view && leaving->getPetInfo()) {
                view->InsertZNode(leaving, leaving->getPetInfo()->getMapPos(), engine::Size(1, 1), false, 0, 2, false);
                view->ZOrderSorting(true);
            }
            leaving->setScale(1.0f);
            leaving->fnComeBackPetSofaPlay();
            // A pet whose stage object is a sofa resumes that object's reaction motion; any other
            // pet is put back to motion 0 and the idle state.
            if (const ObjData* sofa = sofaOf(leaving)) {
                toMotion(leaving, sofa->getReactionMotion(), kSofaMode);
            } else {
                leaving->ChangeMotion(0);
                if (leaving->getStateMachine()) {
                    leaving->getStateMachine()->sendMsg(kChangeMotion, {0, 1});
                    leaving->getStateMachine()->changeState(kIdle);
                }
            }
        }
        // Depends on the quest that is current at closing, not on m_playKind or on whether the
        // game was won.
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kTutorialWalkQuest)
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandPlayChecked);
        m_walkTime = 0;
        m_walkFrameTime = 0;
        setBar(0);
        setVisible(false);
        return;
    }
    // Opening needs a pet with its info; otherwise it stops here, before any game state is
    // touched.
    if (!pet || !pet->getPetInfo())
        return;
    pet->setisPetPlay(true);
    m_carePet = pet;
    m_playKind = kind;
    m_rubbing = false;
    m_rubCount = 0;
    m_bathPlaying = false;
    // Has to be zero before the ticks are scheduled, or they would treat the new game as already
    // won.
    m_finishCount = 0;
    m_wakeMotion = 0;
    removeGerms();
    m_germScore = 0;
    m_germProgress = 0;
    m_bossShaken = false;
    m_walkTime = 0;
    m_walkFrameTime = 0;
    m_walkFrame = 0;
    m_networkCheck = false;

    pet->removeChildByTag(kTagRiseA, true);
    pet->removeChildByTag(kTagRiseB, true);
    // Several children can carry this tag, so removal repeats until none is found, at most
    // kLeftoverMax times.
    for (int i = 0; i < kLeftoverMax && pet->getChildByTag(kTagLeftover); ++i)
        pet->removeChildByTag(kTagLeftover, true);
    if (CZQBaseSprite* food = pet->getfood_effect(); food && food->getParent())
        pet->EndEffect_forFeedAni(food);
    pet->SetGage_At_Type(0, 0);
    pet->setScale(kPetScale);
    if (sofaOf(pet))
        pet->fnPetSofaActionPlay(false);

    const KindLook* look = lookOf(kind);
    if (look) {
        const bool walk = kind == kWalk || kind == kTutorialWalk;
        setLabel(kTitle, look->title);
        setLabel(kHint, look->hint);
        setShown(kBackdrop, !walk);
        setShown(kWalkBack, walk);
        if (CZQBaseSpriteWnd* frame = WndAtIndex(kFrame))
            frame->ChangeFrame(walk ? kWalkFrame : kCareFrame);
        // The pet's normal tick is suspended while it is in the popup; tick_for_Ani takes over
        // until closing.
        pet->unschedule(engine::schedule_selector(&CZQPet::tick));
        pet->fnPhysicalEffect(1);
        // The place in kLooks is meant within this window, so the parent changes before the
        // position is set.
        pet->fnChangeParent(this, kPetZ, 0);
        pet->setPosition(look->at);
        toMotion(pet, look->motion, 0);
        pet->ChangeDirection(look->direction);
        pet->setTickForAniZOrder(false);
        pet->schedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
        if (careGame()) {
            auto tool = [this](int slot) {
                const ToolLook& t = kToolLooks[slot];
                if (CZQBaseSprite* sprite = fnLoadImg(slot, t.at, t.z, t.file, t.animate))
                    sprite->setScale(t.scale);
            };
            if (kind == kBath) {
                tool(kToolBath);
                tool(kToolSoap);
                tool(kToolBubbles);
            } else {
                tool(kind == kSleep ? kToolHand : kToolBrush);
            }
            // Two ticks share the work: this one, without an interval, keeps the tool under the
            // finger, and the 0.2 s one counts the rubbing and closes the game.
            schedule(engine::schedule_selector(&VAZPetWithPlay::PetWithWashing));
            schedule(engine::schedule_selector(&VAZPetWithPlay::PetWithWashingTouch), kTouchTick);
        } else if (kind == kGerms) {
            VirusCountCheck();
            schedule(engine::schedule_selector(&VAZPetWithPlay::VirusTick), kTouchTick);
            if (CZQBaseSprite* icon = fnLoadImg(kToolGermIcon, kGermIconAt, kGermIconZ, germIconFile(), false))
                icon->setScale(kGermIconScale);
        } else {
            schedule(engine::schedule_selector(&VAZPetWithPlay::PetWalkBGTick), kWalkBgTick);
        }
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setBar(0);
    setVisible(true);
}

// --- touches ----------------------------------------------------------------------------------

void VAZPetWithPlay::rubAt(const engine::Point& point)
{
    // Assumes a rub and withdraws it if the point proves to be outside. m_rubPoint may then hold
    // an outside point, which is harmless because it is read only while m_rubbing is set.
    m_rubbing = true;
    m_rubPoint = point;
    CZQBaseSpriteWnd* backdrop = WndAtIndex(kBackdrop);
    if (!backdrop) {
        m_rubbing = false;
        return;
    }
    const engine::Point at = backdrop->getPosition();
    const engine::Size size = backdrop->getContentSize();
    const float scale = backdrop->getWndSprite() ? backdrop->getWndSprite()->getScale() : 1.0f;
    const float parentX = backdrop->getParent() ? backdrop->getParent()->getPositionX() : 0;
    // The horizontal test adds the parent's x, the vertical one does not add its y.
    const float left = at.x + parentX + kRubInset;
    // With the backdrop at x 10, its parent at 0 and a scaled width of 300, left is 30 and the
    // right limit 290, which is 20 inside the right edge at 310.
    const bool across = left < point.x && point.x < left + size.width * scale - 2 * kRubInset;
    // The backdrop's y is its top edge. With y 300 and a scaled height of 200, the point must lie
    // between 150 and 280; the bottom edge is at 100.
    const bool down = at.y - kRubInset - (size.height * scale - kRubBottom) < point.y && point.y < at.y - kRubInset;
    if (!across || !down)
        m_rubbing = false;
}

int VAZPetWithPlay::EventPro(stWndEventPrc event)
{
    // Only movement starts a rub, so a plain tap counts nothing. A finger that then rests inside
    // the area keeps m_rubbing set and goes on counting, while moving onto another control ends
    // it.
    if (event.message == WND_MSG_MOVED) {
        if (event.index == kBackdrop && careGame())
            rubAt(event.point);
        else
            m_rubbing = false;
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // During the germ game, indices from kGermFirst upward never reach the switch below, so the
    // window's ordinary buttons need lower indices.
    if (event.index >= kGermFirst && m_playKind == kGerms) {
        // In boss mode only the boss counts.
        if (!m_germs[0].boss || event.index == kGermFirst)
            fnTouchVirus(event.index);
        return 1;
    }
    switch (event.index) {
    case kClose: fnShow(false, 0, nullptr); break;
    case kBackdrop:
        if (careGame())
            m_rubbing = false;
        break;
    default: break;
    }
    return 1;
}

// --- the rubbing games ------------------------------------------------------------------------

void VAZPetWithPlay::PetWithWashing(float)
{
    CZQPet* pet = m_carePet.get();
    // Once the game is won this tick must stay out, or it would put the care motion back over the
    // wake motion chosen by win.
    if (m_finishCount != 0 || !pet)
        return;
    const unsigned short keep = m_playKind == kBath ? kBathMotion : kRestMotion;
    if (pet->getCurMotion() != keep) {
        pet->ChangeMotion(keep);
        pet->ChangeDirection(0);
    }
    // Acts only on a change between rubbing and not rubbing, so the bath animation is not started
    // anew on every call.
    if (m_rubbing != m_bathPlaying) {
        m_bathPlaying = m_rubbing;
        if (CZQBaseSprite* bath = getTool(kToolBath))
            m_rubbing ? bath->StartAnimation() : bath->StopAnimation();
    }
    if (m_rubbing) {
        const int slot = m_playKind == kBath ? kToolSoap : m_playKind == kSleep ? kToolHand : kToolBrush;
        // A touch at x 400 draws the tool at x 247. When the finger stops rubbing, the tool stays
        // at its last place.
        if (CZQBaseSprite* tool = getTool(slot))
            tool->setPosition(m_rubPoint.x - kToolLead, m_rubPoint.y);
    }
}

// The remainder is 0 to 2, so the pet gets motion 13, 14 or 15. The choice is kept in m_wakeMotion
// so that the closing ticks can restore it. The ticks set m_finishCount before calling this, which
// keeps a game from being won twice.
void VAZPetWithPlay::win()
{
    m_wakeMotion = static_cast<int>(CWellRandom::getInstance()->WELLRNG512a() % kWakeMotions);
    if (CZQPet* pet = m_carePet.get()) {
        pet->ChangeMotion(static_cast<unsigned short>(kWakeMotionBase + m_wakeMotion));
        pet->ChangeDirection(kWakeDirection);
    }
    fnplay_pet();
}

void VAZPetWithPlay::PetWithWashingTouch(float)
{
    // After the win this tick only counts toward closing and re-applies the wake motion if
    // something else has changed it.
    if (m_finishCount != 0) {
        ++m_finishCount;
        if (CZQPet* pet = m_carePet.get(); pet && pet->getCurMotion() != kWakeMotionBase + m_wakeMotion) {
            pet->ChangeMotion(static_cast<unsigned short>(kWakeMotionBase + m_wakeMotion));
            pet->ChangeDirection(kWakeDirection);
        }
        if (m_finishCount >= kFinishTicks)
            fnShow(false, 0, nullptr);
        return;
    }
    if (m_rubbing) {
        ++m_rubCount;
        if (m_rubCount > kRubsToWin) {
            m_finishCount = 1;
            hideTools();
            if (CZQPet* pet = m_carePet.get())
                pet->setPosition(kWonAt);
            win();
        }
    }
    // Eight counted ticks show 8 / 15 * 100, about 53. The winning tick would give about 107,
    // which the minimum holds at 100.
    setBar(std::min(kFull, static_cast<float>(m_rubCount) / kRubsToWin * kFull));
}

// --- the walk ---------------------------------------------------------------------------------

void VAZPetWithPlay::fnPetWalkTick(float dt)
{
    CZQPet* pet = m_carePet.get();
    if (!pet)
        return;
    // A walk time of exactly 0 marks the first call, because the time is added only at the end of
    // this method.
    if (m_walkTime == 0 && pet->getCurMotion() != kWalkKeepMotion)
        pet->ChangeMotion(kWalkStartMotion);
    // m_finishCount makes the win happen once, although the time stays above 3 s for many calls.
    // In the walk it is not counted further; the elapsed time decides the closing.
    if (m_walkTime >= kWalkFinish && m_finishCount == 0) {
        m_finishCount = 1;
        win();
    }
    if (m_walkTime >= kWalkClose) {
        m_walkTime = 0;
        fnShow(false, 0, nullptr);
        return;
    }
    // The background turns only until the finish and then stands still until closing. Eight frames
    // of 0.2 s make one round in about 1.6 s, after which the frame wraps from 7 to 0.
    if (m_walkFrameTime >= kWalkFrameSeconds && m_walkTime < kWalkFinish) {
        ++m_walkFrame;
        m_walkFrameTime = 0;
    }
    if (m_walkFrame >= kWalkFrames)
        m_walkFrame = 0;
    if (CZQBaseSpriteWnd* back = WndAtIndex(kWalkBack)) {
        back->ChangeFrame(static_cast<unsigned>(m_walkFrame));
        if (back->getWndSprite())
            back->getWndSprite()->setFlipX(true);
    }
    // Follows elapsed time, not touches: 1.5 s shows 50, and from 3 s on it stays at 100.
    setBar(std::min(kFull, m_walkTime / kWalkFinish * kFull));
    m_walkTime += dt;
    m_walkFrameTime += dt;
}
