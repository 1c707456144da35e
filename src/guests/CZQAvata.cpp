// The avatar's construction, its part sprites per look and motion, facing, colours, opacity and
// its touch test.
#include "guests/CZQAvata.h"

#include <algorithm>
#include <iterator>

#include "cafe/CSNGCatInnerObj.h"
#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/SpriteFrameEx.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "guests/AvatarStates.h"
#include "pets/PetChildren.h"

namespace {

CLoadData& catalogue() { return *CLoadData::getInstance(); }

// Both ends count, so parts 20 to 26 are costume parts; part 27 has a colour slot but is not one
// of them.
bool isCostumePart(uint16_t part) { return part >= CZQAvata::kFirstCostumePart && part <= CZQAvata::kLastCostumePart; }
// Covers parts 14 to 26, so every costume part is a late part too.
bool isLatePart(uint16_t part) { return part >= CZQAvata::kFirstLatePart && part <= CZQAvata::kLastLatePart; }


const _PETSPRINFO* lookFiles(uint16_t part, uint16_t look) { return catalogue().lookFiles(part, look); }

// Detaches the sprite before letting go of it: the slot's reference keeps it alive while the
// parent removes it. An empty slot is left as it is.
void dropSprite(engine::RefPtr<CZQBaseSprite>& slot)
{
    if (slot && slot->getParent())
        slot->removeFromParentAndCleanup(true);
    slot.reset();
}

// All four edges count as inside, so a point exactly on the border is a hit.
bool inside(float x, float y, float left, float bottom, float width, float height)
{
    return x >= left && x <= left + width && y >= bottom && y <= bottom + height;
}

} // namespace

CZQAvata::CZQAvata() : m_stateMachine(std::make_unique<fsm::StateMachine<CZQAvata>>(this))
{
    // One look per part, all 0, meaning nothing worn. The size is fixed here from the catalogue,
    // and the look methods refuse parts beyond it, so the catalogue's part names must be loaded
    // before an avatar is made.
    m_looks.assign(partCount(), 0);
    registerAvatarStates(*m_stateMachine);
}

CZQAvata::~CZQAvata()
{
    // The tick stops first, so that it cannot run on an avatar that is half taken apart.
    unschedule(engine::schedule_selector(&CZQAvata::tick));
    // Their actions call back into the avatar: they go before it does.
    fnBalloonDestroy();
    fnRandomFriendCompleteEffectDestroy();
    fnRemoveBalloon();
    m_looks.clear();
    m_stateMachine.reset();
    petchild::dropPartRows(m_partSprites);
    petchild::dropChild(m_Shadow);
    petchild::dropChild(m_nameLabel);
    engine::logf("Guest Removed");
}

// Looks are written as part:look pairs, the companion last, so a top with look 31 and its
// companion reads "20:31," at the start and "38:1" at the end.
void CZQAvata::describe(std::string& out) const
{
    out += engine::formatString("avata type=%d state=%d motion=%d direction=%d tile=(%g,%g) looks=", m_AvataType,
                                getStateId(), m_CurMotion, m_Direction, static_cast<double>(m_MapPos.x),
                                static_cast<double>(m_MapPos.y));
    for (uint16_t part = kFirstCostumePart; part <= kLastCostumePart; ++part)
        out += engine::formatString("%d:%d,", part, getLooks(part));
    out += engine::formatString("%d:%d", kCompanionPart, getLooks(kCompanionPart));
}

// ---- the part table ----

uint16_t CZQAvata::partCount() const { return static_cast<uint16_t>(catalogue().m_vtPartName.size()); }
uint16_t CZQAvata::motionCount() const { return static_cast<uint16_t>(catalogue().m_vtMotionName.size()); }
// Only 31, 33, 35 and 37 bring a companion look; the even numbers between them give 0 like any
// other look.
uint16_t CZQAvata::companionLook(uint16_t look)
{
    switch (look) {
    case 31: return 1;
    case 33: return 2;
    case 35: return 3;
    case 37: return 4;
    default: return 0;
    }
}

// Counts the catalogue's entries for the part. Looks are numbered from 1, so this is also the
// highest look accepted. The cap keeps a larger count from wrapping to a small number in the cast.
uint16_t CZQAvata::lookCount(uint16_t part) const
{
    return static_cast<uint16_t>(std::min<std::size_t>(catalogue().m_mmLookSpr.count(part), 0xFFFF));
}

// Writes only the look table and touches no sprite, so it suits the time before a build;
// ChangeLooks is the one that also swaps sprites. A part or look out of range is ignored.
void CZQAvata::SetLooks(uint16_t part, uint16_t look)
{
    if (part >= m_looks.size() || look > lookCount(part))
        return;
    m_looks[part] = look;
    if (part == kFirstCostumePart && kCompanionPart < m_looks.size()) {
        const uint16_t companion = companionLook(look);
        // A top without a companion look writes 0 here and so clears the old one. A companion the
        // catalogue does not hold leaves the old entry in place.
        if (companion <= lookCount(kCompanionPart))
            m_looks[kCompanionPart] = companion;
    }
}

uint16_t CZQAvata::getLooks(uint16_t part) const { return part < m_looks.size() ? m_looks[part] : 0; }

// The slot is the part number less 20, so part 23 reads slot 3.
engine::Color3B CZQAvata::getPartColour(uint16_t part) const
{
    if (part < kFirstCostumePart || part >= kFirstCostumePart + kColourSlots)
        return {0, 0, 0};
    return m_partColours[part - kFirstCostumePart];
}

void CZQAvata::setPartColour(uint16_t part, engine::Color3B colour)
{
    if (part < kFirstCostumePart || part >= kFirstCostumePart + kColourSlots)
        return;
    m_partColours[part - kFirstCostumePart] = colour;
}

// ---- building one part ----

bool CZQAvata::CopyPetSprite(const std::string& pList, const std::string& png, const std::string& name,
                             uint16_t motion, uint16_t part, CZQBaseSprite* sprite)
{
    return catalogue().loadPartSprite(sprite, kPack, kFrameListFolder, pList, png, name, motion, part);
}

// Gives back a bare pointer that the caller has to store in a row or attach at once, since this
// method keeps no reference of its own. A null result means the part is simply not shown.
CZQBaseSprite* CZQAvata::buildPartSprite(uint16_t motion, uint16_t part, uint16_t look, bool coloured)
{
    const _PETSPRINFO* files = lookFiles(part, look);
    if (!files || files->spr.empty() || motion >= motionCount() || part >= partCount())
        return nullptr;
    const std::string name = catalogue().partScriptName(files->spr, motion, part);
    // The script name is looked up before a sprite is taken or made, so a motion that has no
    // script for this part costs no sprite.
    CZQLoadingSpriteMemMgr* names = CZQLoadingSpriteMemMgr::getInstance();
    if (!names || !names->getPackerName(name))
        return nullptr;
    // A spare sprite for the same script is preferred; only without one is a new sprite made and
    // filled from the pack.
    CZQBaseSprite* sprite = takeSparePart(motion, part, kPack, kFrameListFolder, files->plist, files->png, name);
    engine::RefPtr<CZQBaseSprite> keep;
    if (!sprite) {
        sprite = new CZQBaseSprite();
        sprite->handCreatorReferenceToPool();
        // Holds the new sprite until this method returns, on top of the reference given to the
        // pool.
        keep.reset(sprite);
        if (!sprite->init() || !CopyPetSprite(files->plist, files->png, name, motion, part, sprite))
            return nullptr;
    }
    if (coloured)
        applyColour(sprite, part);
    // Spare sprites pass through here as well, so one that was last used facing the other way is
    // turned to the present facing.
    applyFacing(sprite);
    return sprite;
}

// Directions 1 and 3 are the mirror images of 2 and 0. The flip is set both ways because a sprite
// may already be mirrored; a direction above 3 leaves it as it is.
void CZQAvata::applyFacing(CZQBaseSprite* sprite) const
{
    if (!sprite)
        return;
    if (m_Direction == 1 || m_Direction == 3)
        sprite->setFlipX(true);
    else if (m_Direction == 0 || m_Direction == 2)
        sprite->setFlipX(false);
}

void CZQAvata::applyColour(CZQBaseSprite* sprite, uint16_t part) const
{
    if (!sprite || !isCostumePart(part))
        return;
    const engine::Color3B c = m_partColours[part - kFirstCostumePart];
    // The sprite's tint is the inverse of the stored triple: (10, 0, 255) tints with (245, 255,
    // 0). The default black triple therefore gives white. The animation colour takes the triple
    // unchanged.
    sprite->setColor({static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g), static_cast<uint8_t>(255 - c.b)});
    sprite->setAniColor(c);
}

void CZQAvata::dropPart(uint16_t part)
{
    for (auto& row : m_partSprites)
        if (part < row.size())
            dropSprite(row[part]);
}

// ---- builds ----

void CZQAvata::buildParts(bool coloured)
{
    // A build starts from nothing, so it can be repeated: the old shadow and every motion row go
    // before new ones are made.
    petchild::dropChild(m_Shadow);
    if (CZQBaseSprite* shadow = CZQBaseSprite::create("pet_shadow.spr")) {
        addChild(shadow);
        shadow->setPosition(-3, 13);
        m_Shadow = shadow;
    }
    for (uint16_t motion = 0; motion < m_partSprites.size(); ++motion)
        dropMotionRow(motion);
    // The table has a row for each motion and a slot for each part, all empty. Only the front
    // standing row is filled below; ChangeMotion fills the others when they are first needed.
    m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    const uint16_t motion = kMotionStandFront;
    if (motion >= m_partSprites.size())
        return;
    auto& row = m_partSprites[motion];
    for (uint16_t part = 0; part < m_looks.size() && part < row.size(); ++part) {
        if (m_looks[part] == 0)
            continue;
        CZQBaseSprite* sprite = buildPartSprite(motion, part, m_looks[part], coloured);
        if (!sprite)
            continue;
        // Stored even when it is not attached below, so that ChangeMotion finds the sprite and
        // only has to add it.
        row[part] = sprite;
        // The late parts show with the first motion or look change.
        if (m_CurMotion == motion && !isLatePart(part)) {
            sprite->StartAnimation();
            addChild(sprite, 0);
        }
    }
    Guest_reorder(motion);
}

void CZQAvata::Create()
{
    buildParts(true);
    scheduleTick();
    // A name label that was set before the build is made visible now.
    if (m_nameLabel)
        setNameVisible(true);
}

void CZQAvata::Create_Dumy() { buildParts(false); }

void CZQAvata::scheduleTick()
{
    // Both the flag and the scheduler have to agree, so a tick that was unscheduled elsewhere is
    // scheduled again, and a running one is not scheduled twice.
    if (m_tickScheduled && isScheduled(engine::schedule_selector(&CZQAvata::tick)))
        return;
    schedule(engine::schedule_selector(&CZQAvata::tick));
    m_tickScheduled = true;
}

// ---- looks ----

void CZQAvata::ChangeLooks(uint16_t part, uint16_t look)
{
    if (part >= m_looks.size() || look > lookCount(part))
        return;
    // A look already worn needs no work. Look 0 goes on even when the table already holds 0, so
    // that any sprite left in a row is dropped.
    if (look != 0 && m_looks[part] == look)
        return;
    // Before the first build the table has no rows yet, so it is laid out here with empty slots.
    if (m_partSprites.size() != motionCount())
        m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    // Only the current motion's row is kept built; another row is built when its motion plays.
    for (uint16_t motion = 0; motion < m_partSprites.size(); ++motion) {
        auto& row = m_partSprites[motion];
        if (part >= row.size())
            continue;
        // The old sprite goes from every row, not just the current one; otherwise a later motion
        // would find it and show the former look.
        dropSprite(row[part]);
        if (motion != m_CurMotion || look == 0)
            continue;
        CZQBaseSprite* sprite = buildPartSprite(motion, part, look, true);
        // If the sprite cannot be built the slot stays empty, but the look is still recorded
        // below.
        if (!sprite)
            continue;
        row[part] = sprite;
        addChild(sprite, 0);
        sprite->StartAnimation();
    }
    m_looks[part] = look;
    if (part != kFirstCostumePart || kCompanionPart >= m_looks.size())
        return;
    const uint16_t companion = companionLook(look);
    if (companion != 0) {
        // Goes one level deep only: the nested call is for part 38, which returns at the test
        // above before it looks for a companion.
        ChangeLooks(kCompanionPart, companion);
    } else {
        dropPart(kCompanionPart);
        m_looks[kCompanionPart] = 0;
    }
}

// ---- motion, facing, draw order ----

void CZQAvata::ChangeMotion(uint16_t motion)
{
    if (motion >= motionCount())
        return;
    // Lays out empty rows if nothing has been built yet, since the row is indexed right below.
    if (m_partSprites.size() != motionCount())
        m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    auto& row = m_partSprites[motion];
    for (uint16_t part = 0; part < m_looks.size() && part < row.size(); ++part) {
        if (m_looks[part] == 0)
            continue;
        CZQBaseSprite* sprite = row[part].get();
        // Slots already filled are reused, so only missing parts are built.
        if (!sprite) {
            sprite = buildPartSprite(motion, part, m_looks[part], true);
            if (!sprite)
                continue;
            row[part] = sprite;
        }
        sprite->StartAnimation();
        // Sprites built but not yet attached, such as the late parts of the first build, join the
        // avatar here; those already attached must not be added twice.
        if (!sprite->getParent())
            addChild(sprite, 0);
        // Facing and colour are set again on reused sprites too. That is why calling this with the
        // motion already playing is enough to show a newly written colour.
        applyFacing(sprite);
        applyColour(sprite, part);
    }
    Guest_reorder(motion);
    // Needs the old value of the current motion, so it comes before the assignment below. Without
    // the test, replaying the same motion would give away the row that was just shown.
    if (motion != m_CurMotion)
        spareMotionRow(m_CurMotion);
    m_CurMotion = motion;
}

void CZQAvata::Guest_reorder(uint16_t motion) { reorderParts(motion); }

void CZQAvata::ChangeDirection(uint8_t direction)
{
    if (direction == m_Direction)
        return;
    // A value above 3 is only stored: motion and mirroring stay as they were.
    if (direction > 3) {
        m_Direction = direction;
        return;
    }
    uint16_t motion = m_CurMotion;
    // Directions 1 and 2 show the front, 0 and 3 the back. Turning from 2 to 0 while standing
    // changes motion 46 to 45; turning from 2 to 1 keeps 46 and only mirrors. Motions other than
    // the four standing and walking ones are kept.
    if (direction == 1 || direction == 2) {
        if (motion == kMotionWalkBack)
            motion = kMotionWalkFront;
        else if (motion == kMotionStandBack)
            motion = kMotionStandFront;
    } else {
        if (motion == kMotionWalkFront)
            motion = kMotionWalkBack;
        else if (motion == kMotionStandFront)
            motion = kMotionStandBack;
    }
    // The new facing first, so the motion's fresh sprites are mirrored by it.
    m_Direction = direction;
    if (motion != m_CurMotion)
        ChangeMotion(motion);
    // Needed when the motion did not change, as ChangeMotion then never ran to mirror the sprites.
    if (m_CurMotion < m_partSprites.size())
        for (auto& sprite : m_partSprites[m_CurMotion])
            applyFacing(sprite.get());
}

// Flips the current row without changing the stored direction, so the next change of motion or
// direction sets the mirroring from the direction again.
void CZQAvata::setFlipX(bool flip) { flipParts(m_CurMotion, flip); }

float CZQAvata::getAniTime() const { return static_cast<float>(partsAniTime(m_CurMotion)); }

// ---- opacity and children ----

void CZQAvata::setOpacity(uint8_t opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    engine::Node::setOpacity(opacity);
    if (m_CurMotion < m_partSprites.size())
        for (auto& sprite : m_partSprites[m_CurMotion])
            if (sprite)
                sprite->setOpacity(opacity, true);
    if (m_nameLabel)
        m_nameLabel->setOpacity(opacity);
    // The outline shows only at full opacity; even 254 hides it.
    if (engine::Node* outline = getChildByTag(kTagOutline))
        outline->setVisible(opacity == 255);
}

// ---- touch ----

bool CZQAvata::IsTouch(engine::Point point)
{
    // While the balloon action flag is set the avatar takes no touches, and before the first build
    // there is no row to test.
    if (m_balloonAction || m_CurMotion >= m_partSprites.size())
        return false;
    const engine::Rect box = boundingBox();
    const auto& row = m_partSprites[m_CurMotion];
    for (uint16_t part = 0; part < row.size() && part < m_looks.size(); ++part) {
        const CZQBaseSprite* sprite = row[part].get();
        if (!sprite || m_looks[part] == 0)
            continue;
        const auto& frames = sprite->getAniFrames();
        // A frame number past the end or an empty frame has no hit areas, so the part is passed
        // over.
        if (sprite->getCurFrame() >= frames.size() || !frames[sprite->getCurFrame()])
            continue;
        const float height = sprite->boundingBox().size.height;
        for (const engine::Rect& r : frames[sprite->getCurFrame()]->hitRects()) {
            const float left = box.origin.x - r.size.width * 0.5f;
            // Hit rectangles measure y downwards from the sprite's top, while the point's y grows
            // upwards. With a sprite 100 high, the box at 0 and a rectangle at y 20 of height 30,
            // the bottom is 100 - 50 = 50 and the area reaches up to 80.
            const float bottom = box.origin.y + height - (r.origin.y + r.size.height);
            if (inside(point.x, point.y, left, bottom, r.size.width, r.size.height))
                return true;
        }
    }
    return false;
}

void CZQAvata::stopMove()
{
    // Actions stop before the state changes; the other way round, an action started on entering
    // the standing state would be stopped as well.
    stopAllActions();
    m_stateMachine->changeState(FSA_STANDBY);
}

// ---- held references ----

CSNGCatInnerObj* CZQAvata::getMasterManagerTouchObj() const { return m_masterManagerTouchObj.get(); }
// Replaces the held reference, so passing null lets go of the object.
void CZQAvata::setMasterManagerTouchObj(CSNGCatInnerObj* obj) { m_masterManagerTouchObj = obj; }
