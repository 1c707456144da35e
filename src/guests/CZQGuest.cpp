/*
 * Builds and drives a guest figure: it turns chosen looks into layered part sprites, swaps those
 * sprites as motion, facing or looks change, and runs the guest's visit from entry to release. The
 * sprites live in a table indexed by motion and then part, where look 0 means nothing is worn.
 * Create fills the row of the current motion, and ChangeMotion fills another row when it is first
 * played and hands the old one over as spare. The visit hooks set the errand, switch the state
 * machine and keep the tick scheduled. The tick then updates the state, the camera focus and the
 * displays, in that order.
 */
#include "guests/CZQGuest.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "guests/GuestStates.h"
#include "pets/CZQPet.h"
#include "pets/PetChildren.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kIconZ = 1000;
constexpr int kBackRestZ = 1000;
constexpr const char* kObjectPack = "Data/Pack/Object.Pack";
// Added to the guest's world y when the view follows it, so the point brought to the middle of the
// screen lies 130 above the guest's own position.
constexpr float kFocusLift = 130;

CLoadData& catalogue() { return *CLoadData::getInstance(); }
std::size_t lookCount(uint16_t part) { return catalogue().lookCount(part); }
const _PETSPRINFO* lookFiles(uint16_t part, uint16_t look) { return catalogue().lookFiles(part, look); }

// Covers parts 14 to 26, both ends included. Create builds these without attaching or starting
// them; ChangeMotion attaches them later because it tests for a missing parent, not for a missing
// sprite.
bool isLateCostumePart(uint16_t part)
{
    return part >= CZQGuest::kFirstLateCostumePart && part <= CZQGuest::kLastLateCostumePart;
}

// The world view the guest stands in: its parent when that is one, else the shown one.
VAZPanZoomLayer* viewOf(const engine::Node* guest)
{
    if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(guest->getParent()))
        return parent;
    return VAZPanZoomLayer::current();
}

} // namespace

CZQGuest::CZQGuest()
{
    // The table is sized from the catalogue's part names, so the catalogue has to be loaded before
    // a guest is constructed. With an empty catalogue m_looks has no slots and SetLooks ignores
    // whatever it is given.
    m_looks.assign(partCount(), 0);
    m_stateMachine = std::make_unique<fsm::StateMachine<CZQGuest>>(this);
    registerGuestStates(*m_stateMachine);
}

CZQGuest::~CZQGuest()
{
    // The tick is stopped first because it uses the state machine, which is destroyed two steps
    // later, before the sprites go.
    unschedule(engine::schedule_selector(&CZQGuest::tick));
    m_looks.clear();
    m_stateMachine.reset();
    petchild::dropPartRows(m_partSprites);
    for (CZQBaseSprite*& star : m_stars)
        petchild::dropChild(star);
    petchild::dropChild(m_Shadow);
    petchild::dropChild(m_MatchGuestIcon);
    petchild::dropChild(m_MatchWaitIcon);
    petchild::dropChild(m_MatchCompleteIcon);
    petchild::dropChild(m_MatchCompleteIcon2);
    petchild::dropChild(m_nameLabel);
    petchild::dropChild(m_backRest);
    for (int tag = kTagTalkFirst; tag <= kTagTalkLast; ++tag)
        removeChildByTag(tag, true);
    engine::logf("Guest Removed");
}

void CZQGuest::describe(std::string& out) const
{
    // The coordinates are cast to double because %g in a variadic call reads a double.
    out += engine::formatString("guest=%d errand=%d state=%d motion=%d direction=%d tile=(%g,%g)", m_GuestIndex,
                                m_State, getStateId(), m_CurMotion, m_Direction, static_cast<double>(m_MapPos.x),
                                static_cast<double>(m_MapPos.y));
}

// ---- the part table ----

uint16_t CZQGuest::partCount() const { return static_cast<uint16_t>(catalogue().m_vtPartName.size()); }
uint16_t CZQGuest::motionCount() const { return static_cast<uint16_t>(catalogue().m_vtMotionName.size()); }

void CZQGuest::SetLooks(uint16_t part, uint16_t look)
{
    // Looks count from 1 and 0 means none, so the look count itself is a valid value: with 5
    // looks, 0 to 5 are accepted and 6 is ignored. This method just records the choice.
    // ChangeLooks also replaces the sprites, so SetLooks suits the time before Create.
    if (part >= m_looks.size() || look > lookCount(part))
        return;
    m_looks[part] = look;
}

// An unknown part answers 0, the same as a part with nothing worn.
uint16_t CZQGuest::GetLooks(uint16_t part) const { return part < m_looks.size() ? m_looks[part] : 0; }

CZQBaseSprite* CZQGuest::buildPartSprite(uint16_t motion, uint16_t part, uint16_t look)
{
    // Every way this can fail gives null, and the callers then skip the part and leave its slot
    // empty, so a missing picture costs one layer and not the whole figure.
    const _PETSPRINFO* files = lookFiles(part, look);
    if (!files || files->spr.empty() || motion >= motionCount() || part >= partCount())
        return nullptr;
    const std::string name = catalogue().partScriptName(files->spr, motion, part);
    CZQLoadingSpriteMemMgr* names = CZQLoadingSpriteMemMgr::getInstance();
    if (!names || !names->getPackerName(name))
        return nullptr;
    // A matching spare sprite is tried before the pack is read, which lets a motion played earlier
    // come back without loading its parts again.
    if (CZQBaseSprite* kept = takeSparePart(motion, part, kPack, "Data/images/char/", files->plist, files->png, name))
        return kept;
    auto* sprite = new CZQBaseSprite();
    sprite->handCreatorReferenceToPool();
    // The creator's reference now belongs to the pool, so this one holds the sprite through the
    // load. After the return the caller has to store the sprite in its row or attach it to keep
    // it.
    engine::RefPtr<CZQBaseSprite> keep(sprite);
    if (!sprite->init() || !CopyPetSprite(files->plist, files->png, name, motion, part, sprite))
        return nullptr;
    return sprite;
}

bool CZQGuest::CopyPetSprite(const std::string& pList, const std::string& png, const std::string& name,
                             uint16_t motion, uint16_t part, CZQBaseSprite* sprite)
{
    return catalogue().loadPartSprite(sprite, kPack, "Data/images/char/", pList, png, name, motion, part);
}

void CZQGuest::applyFacing(CZQBaseSprite* sprite) const
{
    if (!sprite)
        return;
    // Facings 0 and 2 are drawn as they are, 1 and 3 mirrored. A value above 3 matches neither
    // branch and leaves the current flip alone.
    if (m_Direction == 1 || m_Direction == 3)
        sprite->setFlipX(true);
    else if (m_Direction == 0 || m_Direction == 2)
        sprite->setFlipX(false);
}

// ---- builds ----

void CZQGuest::Create(bool isManager)
{
    m_isManager = isManager;
    if (m_Shadow)
        petchild::dropChild(m_Shadow);
    if (CZQBaseSprite* shadow = CZQBaseSprite::create("pet_shadow.spr")) {
        addChild(shadow);
        shadow->setPosition(-3, 13);
        m_Shadow = shadow;
    }
    // The rows are dropped before the table is overwritten. Assigning over them would release just
    // the table's references, while sprites still attached to the guest would stay on as its
    // children.
    for (uint16_t motion = 0; motion < m_partSprites.size(); ++motion)
        dropMotionRow(motion);
    m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    // Just this motion gets sprites now; the other rows stay empty until ChangeMotion plays them.
    const uint16_t motion = m_CurMotion;
    if (motion < m_partSprites.size()) {
        for (uint16_t part = 0; part < m_looks.size() && part < m_partSprites[motion].size(); ++part) {
            if (m_looks[part] == 0)
                continue;
            CZQBaseSprite* sprite = buildPartSprite(motion, part, m_looks[part]);
            if (!sprite)
                continue;
            m_partSprites[motion][part] = sprite;
            applyFacing(sprite);
            if (!isLateCostumePart(part)) {
                sprite->StartAnimation();
                addChild(sprite);
            }
        }
        Guest_reorder(motion);
    }
    // Leaving here means no match icons, order effects or stars are made, so their pointers can be
    // null and code using them has to check.
    if (isManager) {
        m_Used = true;
        scheduleTick();
        return;
    }
    buildIcons();
}

void CZQGuest::CreateGrandFar(uint16_t motion)
{
    // Create is called with true to take the path without icons, and the manager flag it sets is
    // cleared again afterwards. A motion outside the table is ignored, and the figure is built in
    // the motion it already had.
    m_isSpecialNpc = true;
    // The figure is built showing the motion it is made for.
    if (motion < motionCount())
        m_CurMotion = motion;
    Create(true);
    m_isManager = false;
}

void CZQGuest::buildIcons()
{
    const auto spriteIcon = [this](const char* script, float y) -> CZQBaseSprite* {
        CZQBaseSprite* icon = CZQBaseSprite::create(script);
        if (!icon)
            return nullptr;
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(0, y);
        icon->setVisible(false);
        addChild(icon, kIconZ);
        return icon;
    };
    const auto imageIcon = [this](const char* file, float y) -> engine::Sprite* {
        engine::Sprite* icon = engine::Sprite::create(file);
        if (!icon)
            return nullptr;
        icon->setPosition(0, y);
        icon->setVisible(false);
        addChild(icon, kIconZ);
        return icon;
    };
    // Each slot is filled only while it is empty, so running Create again neither duplicates nor
    // replaces an icon, and one whose file failed to load is tried again.
    if (!m_MatchGuestIcon)
        m_MatchGuestIcon = spriteIcon("pet_match_exclam.spr", 200);
    if (!m_MatchWaitIcon)
        m_MatchWaitIcon = imageIcon("Data/images/effect/pet_match_pet.png", 200);
    if (!m_MatchCompleteIcon)
        m_MatchCompleteIcon = imageIcon("Data/images/effect/pet_match_heart.png", 200);
    if (!m_MatchCompleteIcon2)
        m_MatchCompleteIcon2 = spriteIcon("pet_snack_npc.spr", 200);
    if (!m_OrderCompleteEff)
        m_OrderCompleteEff = spriteIcon("levelup_heart.spr", 280);
    if (!m_SpecialOrderEff)
        m_SpecialOrderEff = spriteIcon("order_fonteff.spr", 180);
    for (CZQBaseSprite*& star : m_stars) {
        if (star)
            continue;
        star = CZQBaseSprite::create("achieve_star_a.spr");
        if (!star)
            continue;
        star->setAnchorPoint({0.5f, 0.5f});
        addChild(star, kIconZ);
        // Stars are hidden by zero opacity and stay visible as nodes, unlike the icons above,
        // which use the visible flag.
        star->setOpacity(0, true);
    }
}

// ---- motion, facing, draw order ----

void CZQGuest::ChangeMotion(uint16_t motion)
{
    if (motion >= motionCount())
        return;
    // The table is still empty when a motion is played before Create, so it gets its rows here.
    if (m_partSprites.size() != motionCount())
        m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    auto& row = m_partSprites[motion];
    for (uint16_t part = 0; part < m_looks.size() && part < row.size(); ++part) {
        if (m_looks[part] == 0)
            continue;
        CZQBaseSprite* sprite = row[part].get();
        if (!sprite) {
            sprite = buildPartSprite(motion, part, m_looks[part]);
            if (!sprite)
                continue;
            row[part] = sprite;
        }
        // Runs for reused sprites as well as new ones, so all layers start their animation
        // together, and playing the current motion again restarts it.
        sprite->StartAnimation();
        if (!sprite->getParent())
            addChild(sprite);
        applyFacing(sprite);
    }
    Guest_reorder(motion);
    // The old row is given up after the new one is in place, and m_CurMotion must still name the
    // old motion at this point. When the same motion is replayed this is skipped, otherwise the
    // row just started would be given away.
    if (motion != m_CurMotion)
        spareMotionRow(m_CurMotion);
    m_CurMotion = motion;
}

void CZQGuest::Guest_reorder(uint16_t motion) { reorderParts(motion); }

void CZQGuest::ChangeDirection(uint8_t direction)
{
    if (direction == m_Direction)
        return;
    // Values above 3 are stored without touching motion or mirroring.
    if (direction > 3) {
        m_Direction = direction;
        return;
    }
    uint16_t motion = m_CurMotion;
    // Facings 1 and 2 show the front and 0 and 3 the back. Only the walking, served and eating
    // motions are swapped for their twin; any other motion carries on and just its mirroring
    // changes. Turning from 2 to 3 while walking, motion 5 becomes 4 and the sprites are then
    // mirrored.
    if (direction == 1 || direction == 2) {
        switch (motion) {
        case kMotionWalkBack: motion = kMotionWalkFront; break;
        case kMotionServedBack: motion = kMotionServedFront; break;
        case kMotionEatBack: motion = kMotionEatFront; break;
        default: break;
        }
    } else {
        // The back-view twins of the front motions, so a turn away keeps the seated motion's kind.
        switch (motion) {
        case kMotionWalkFront: motion = kMotionWalkBack; break;
        case kMotionServedFront: motion = kMotionServedBack; break;
        case kMotionEatFront: motion = kMotionEatBack; break;
        default: break;
        }
    }
    if (motion != m_CurMotion)
        ChangeMotion(motion);
    // ChangeMotion above mirrored the new row by the old facing, so the new one is stored here and
    // applied to the row once more.
    m_Direction = direction;
    if (m_CurMotion < m_partSprites.size())
        for (auto& sprite : m_partSprites[m_CurMotion])
            applyFacing(sprite.get());
}

// The facing is not changed, so the next applyFacing with a facing from 0 to 3 overrides this
// flip.
void CZQGuest::setFlipX(bool flip) { flipParts(m_CurMotion, flip); }

int CZQGuest::getAniTime() const { return partsAniTime(m_CurMotion); }

// ---- looks ----

void CZQGuest::ChangeLooks(uint16_t part, uint16_t look)
{
    if (part >= m_looks.size() || look > lookCount(part))
        return;
    // Look 0 goes on even when it is already set, so that any sprite still held for the part is
    // cleared.
    if (look != 0 && m_looks[part] == look)
        return;
    if (m_partSprites.size() != motionCount())
        m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    // Only the current motion's row is kept built; the other rows are built when played.
    for (uint16_t motion = 0; motion < m_partSprites.size(); ++motion) {
        auto& row = m_partSprites[motion];
        if (part >= row.size())
            continue;
        const bool current = motion == m_CurMotion;
        // Rows of other motions merely lose the sprite of the old look. ChangeMotion finds the
        // slot empty and builds it in the new look.
        if (!current && !row[part])
            continue;
        if (row[part] && row[part]->getParent())
            row[part]->removeFromParentAndCleanup(true);
        row[part].reset();
        // Look 0 leaves the part undrawn.
        if (!current || look == 0)
            continue;
        CZQBaseSprite* sprite = buildPartSprite(motion, part, look);
        if (!sprite)
            continue;
        row[part] = sprite;
        applyFacing(sprite);
        sprite->StartAnimation();
        addChild(sprite);
    }
    // Recorded even when no sprite could be built, so a later motion change tries this look again.
    m_looks[part] = look;
}

// ---- opacity and children ----

void CZQGuest::setOpacity(uint8_t opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    engine::Node::setOpacity(opacity);
    if (m_CurMotion < m_partSprites.size())
        for (auto& sprite : m_partSprites[m_CurMotion])
            if (sprite)
                sprite->setOpacity(opacity, true);
    if (auto* backRest = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagBackRest)))
        backRest->setOpacity(opacity, true);
    if (m_nameLabel)
        m_nameLabel->setOpacity(opacity);
    // The outline shows at full opacity alone: 255 shows it and 254 already hides it.
    if (engine::Node* outline = getChildByTag(kTagOutline))
        outline->setVisible(opacity == 255);
}

bool CZQGuest::HaveIndicate() const { return getChildByTag(kTagIndicator) != nullptr; }

bool CZQGuest::CreatePreferencePet()
{
    if (m_preferencePets)
        return false;
    m_preferencePets = std::make_unique<PreferencePets>();
    return true;
}

// ---- the seat ----

void CZQGuest::setSitChair(CSNGCatInnerChairObj* chair)
{
    if (chair) {
        // The old back rest goes before the new one is looked up, so a chair without a matching
        // picture leaves the pointer null. Passing a null chair skips this and keeps the back rest
        // built for the last one.
        removeChildByTag(kTagBackRest, true);
        m_backRest = nullptr;
        const CSNGObjectInfo* info = chair->getObjInfo();
        const std::string file = info ? info->getFileName() : std::string();
        const std::size_t front = file.find("front");
        if (front != std::string::npos) {
            // The name is cut at the first "front" and the rest replaced: "chair_front.spr" gives
            // "chair_backRest.spr". A file name without "front" gets no back rest.
            const std::string name = file.substr(0, front) + "backRest.spr";
            ByteCursor cursor;
            auto buffer = CZQSprPacker::getPacker()->ReadSprBufferFromName(kObjectPack, name, cursor);
            if (buffer) {
                auto* sprite = new CZQBaseSprite();
                sprite->handCreatorReferenceToPool();
                engine::RefPtr<CZQBaseSprite> keep(sprite);
                if (sprite->init() && sprite->AddSpriteScriptBinary(cursor, name.c_str())) {
                    // Stays hidden until Sit decides from the facing whether it is needed.
                    sprite->setVisible(false);
                    addChild(sprite, kBackRestZ, kTagBackRest);
                    m_backRest = sprite;
                }
            }
        }
    }
    m_sitChair = chair;
}

CSNGCatInnerChairObj* CZQGuest::getSitChair() const { return m_sitChair.get(); }

void CZQGuest::Sit(int frame, bool standUp)
{
    if (standUp) {
        if (m_backRest)
            m_backRest->setVisible(false);
        if (m_MatchCompleteIcon)
            m_MatchCompleteIcon->setVisible(false);
        // Standing up also ends a pet match. The pet returns to standby and can be sold again
        // before the guest's reference is dropped, as that reference may be the last one. The
        // chair is kept here and is given back in LeaveCafe.
        if (CZQPet* pet = m_matchPet.get()) {
            if (fsm::StateMachine<CZQPet>* machine = pet->getStateMachine())
                machine->changeState(PET_FS_STANDBY);
            pet->setSellLock(false);
            m_matchPet.reset();
        }
        if (m_Shadow)
            m_Shadow->setVisible(true);
        return;
    }
    // The back rest is shown just for the two back views, 0 and 3, and mirrored for 3. A negative
    // frame keeps the frame it already has.
    if (m_backRest && (m_Direction == 0 || m_Direction == 3)) {
        if (frame >= 0)
            m_backRest->ChangeFrame(static_cast<unsigned>(frame));
        m_backRest->setVisible(true);
        m_backRest->setScaleX(m_Direction == 3 ? -1.0f : 1.0f);
    }
    if (m_Shadow)
        m_Shadow->setVisible(false);
}

// ---- visit hooks ----

void CZQGuest::scheduleTick()
{
    // The flag alone is not enough: if the selector has been unscheduled elsewhere, isScheduled
    // answers false and the tick is scheduled again.
    if (m_tickScheduled && isScheduled(engine::schedule_selector(&CZQGuest::tick)))
        return;
    schedule(engine::schedule_selector(&CZQGuest::tick));
    m_tickScheduled = true;
}

void CZQGuest::EnterCafe(bool now)
{
    m_Used = true;
    m_State = GUEST_ENTERED;
    // Without now, the guest counts as entered and its tick runs, but the state machine stays in
    // the state it was in.
    if (now)
        m_stateMachine->changeState(FSG_ENTER);
    scheduleTick();
}

void CZQGuest::MoveCafe()
{
    scheduleTick();
    m_Used = true;
    m_State = GUEST_STREET;
    m_stateMachine->changeState(FSG_MOVECAFE);
}

void CZQGuest::MoveCafe_End()
{
    m_Used = true;
    // Neither the errand nor the tick is set here; both were set by MoveCafe at the start of the
    // walk.
    m_stateMachine->changeState(FSG_ENTER);
}

void CZQGuest::LeaveCafe()
{
    // A state that calls this may hold the last outside reference.
    engine::RefPtr<CZQGuest> keep(this);
    setVisible(false);
    m_Used = false;
    m_Type = GUEST_KIND_NORMAL;
    m_petMatchVIP = false;
    m_IsCall = false;
    m_State = GUEST_LEFT;
    // The pet is moved into a local, which holds it until both flags are cleared. Unlike Sit, this
    // does not change the pet's state.
    if (engine::RefPtr<CZQPet> pet = std::move(m_matchPet)) {
        pet->setSellLock(false);
        pet->setWaitNPC(false);
    }
    if (m_backRest)
        m_backRest->setVisible(false);
    if (engine::RefPtr<CSNGCatInnerChairObj> chair = std::move(m_sitChair)) {
        // The table is reached through the chair, so this has to happen while the chair is still
        // held.
        if (CSNGCatInnerTableObj* table = chair->getdependencyTable())
            table->showNpcObject(false, 0);
        chair->setUsed(false);
    }
    m_masterManagerTouchObj.reset();
    m_lovelyPet.reset();
    // Switched after the errand is set and the pet and chair are let go, so code run by the change
    // finds the guest already detached from them.
    m_stateMachine->changeState(FSG_STANDBY);
    if (m_MatchCompleteIcon)
        m_MatchCompleteIcon->setVisible(false);
    if (m_MatchCompleteIcon2)
        m_MatchCompleteIcon2->setVisible(false);
    removeTalkBalloon();
    if (m_OrderCompleteEff)
        m_OrderCompleteEff->setVisible(false);
    if (m_SpecialOrderEff)
        m_SpecialOrderEff->setVisible(false);
    for (int tag = kTagTalkFirst; tag <= kTagTalkLast; ++tag)
        removeChildByTag(tag, true);
    removeChildByTag(kTagIndicator, true);
}

// ---- the tick ----

void CZQGuest::tick(float dt)
{
    // Nothing advances, neither states nor balloon times, until loading has ended.
    if (!Updata_User_Info::loadingEnded())
        return;
    // A state may send the guest back to the pool, which may let go of it.
    engine::RefPtr<CZQGuest> keep(this);
    m_stateMachine->update();
    if (m_Focus_NPC) {
        // Following pauses while a zoom is running, and is skipped when there is no view at all.
        if (VAZPanZoomLayer* view = viewOf(this); view && !view->getZoomInAction()) {
            const engine::Point world = view->convertToWorldSpace(getPosition());
            const engine::Size win = engine::Director::instance().getWinSize();
            // The offset is the screen centre minus the guest's lifted position. In an 800 by 480
            // window a guest at (300, 200) gives (400 - 300, 240 - 330), which is (100, -90).
            view->MoveMap(0, {win.width / 2 - world.x, win.height / 2 - (world.y + kFocusLift)});
        }
    }
    tickDisplays(dt);
}

// ---- held references ----

CZQPet* CZQGuest::getmatchPet() const { return m_matchPet.get(); }
// Swaps the held reference and nothing else. The sell lock of the pet being let go is not touched,
// whereas Sit and LeaveCafe clear it themselves.
void CZQGuest::setmatchPet(CZQPet* pet) { m_matchPet = pet; }
CZQPet* CZQGuest::getLovelyPet() const { return m_lovelyPet.get(); }
void CZQGuest::setLovelyPet(CZQPet* pet) { m_lovelyPet = pet; }
CSNGCatInnerObj* CZQGuest::getMasterManagerTouchObj() const { return m_masterManagerTouchObj.get(); }
void CZQGuest::setMasterManagerTouchObj(CSNGCatInnerObj* obj) { m_masterManagerTouchObj = obj; }
