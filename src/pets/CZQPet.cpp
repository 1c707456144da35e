/*
 * Draws a pet as a stack of part sprites held in a table indexed by motion and part, with m_looks
 * saying which look each part wears. The Create functions fill the table for one motion or for
 * all, and buildPartSprite makes each sprite from the catalogue's file names and a cached script
 * record. ChangeMotion moves the old motion's sprites to the spares and builds or reuses those of
 * the new one; facing and dye are put on afterwards. SetLooks must run before a build, since a
 * part with look 0 gets no sprite. Later changes of look, colour or direction work on the sprites
 * that already stand.
 */
#include "pets/CZQPet.h"
#include "pets/PetChildren.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "data/CLoadData.h"
#include "data/CWellRandom.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/PersianNumber.h"
#include "data/PetData.h"
#include "data/PlayEffect.h"
#include "engine/platform/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "player/CSNGColorMgr.h"
#include "player/PlayerServices.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetStates.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr int kFavorIconDepth = 1005;
// Child orders on the pet: the label's 1000000 keeps it above the favour icon's 1005.
constexpr int kNameLabelZ = 1000000;
constexpr float kNameLabelWidth = 152;
constexpr float kNameLabelY = 48;
constexpr float kShadowSideX = 5;
constexpr int kChildTagRemovedOnDestroy = 6;
// The effect kinds every full build makes, in this order.
constexpr int kBuildEffects[] = {0, 2, 3, 4, 5, 9, 8, 10};

CLoadData& catalogue() { return *CLoadData::getInstance(); }
std::size_t partCount() { return catalogue().m_vtPartName.size(); }
std::size_t motionCount() { return catalogue().m_vtMotionName.size(); }
std::size_t lookCount(unsigned short part) { return catalogue().lookCount(part); }
const _PETSPRINFO* lookFiles(unsigned short part, unsigned short look) { return catalogue().lookFiles(part, look); }

// Directions 1 and 3 are the flipped drawings of the pair; 0, 2 and values above 3 are not
// flipped.
bool mirroredFacing(uint8_t direction) { return direction == 1 || direction == 3; }

} // namespace

CZQPet::CZQPet(bool uiPet)
{
    m_UIPet = uiPet;
    m_stateMachine = std::make_unique<fsm::StateMachine<CZQPet>>(this);
    registerPetStates(*m_stateMachine, uiPet);
    // Sized from the catalogue, so the catalogue must be loaded before a pet is constructed. With
    // no part names both lists stay empty and SetLooks ignores what it is given.
    m_looks.assign(partCount(), 0);
    m_orderedFrame.assign(partCount(), -1);
}

CZQPet::~CZQPet()
{
    // Window pets are left out because the builds that schedule tick are the map builds; window
    // builds schedule tick_for_Ani or tick_for_Ani_Speedy.
    if (!m_UIPet)
        unschedule(engine::schedule_selector(&CZQPet::tick));
    m_looks.clear();
    m_stateMachine.reset();
    m_idleFlags.clear();
    petchild::dropPartRows(m_partSprites);
    removeChildByTag(kChildTagRemovedOnDestroy, true);
    m_PetInfo.reset();
    m_ComeBackPetSofa.reset();
    for (engine::Node* effect : {static_cast<engine::Node*>(m_Shadow), static_cast<engine::Node*>(m_BreedEffect),
                                 static_cast<engine::Node*>(m_BabyEffect), static_cast<engine::Node*>(m_LevelUpEffectImage),
                                 static_cast<engine::Node*>(m_LevelUpEffectText), static_cast<engine::Node*>(m_EffFavor),
                                 static_cast<engine::Node*>(m_PetMatchEffect)}) {
        // The parent test skips an effect that has been detached or moved to another node, so the
        // pet removes its own children and nothing else.
        if (effect && effect->getParent() == this)
            effect->removeFromParentAndCleanup(true);
    }
}

// ---- the part table ----

void CZQPet::initWearLook()
{
    // Blanks the sprite table and the spares but leaves m_looks alone, so a build that follows
    // dresses the pet in the looks set before it.
    m_spareParts.clear();
    m_partSprites.assign(motionCount(), std::vector<engine::RefPtr<CZQBaseSprite>>(partCount()));
    m_orderedFrame.assign(partCount(), -1);
}

void CZQPet::SetLooks(unsigned short part, unsigned short look)
{
    // Looks count from 1, with 0 for nothing worn, so the count itself is a valid look: a part
    // with 3 looks accepts 0 to 3. The value is just recorded; no sprite changes here.
    if (part >= m_looks.size() || look > lookCount(part))
        return;
    m_looks[part] = look;
}

void CZQPet::describe(std::string& out) const
{
    if (const PetInfo* info = getPetInfo()) {
        const engine::Point tile = info->getMapPos();
        out += engine::formatString("pet=%d kind=%d tile=(%g,%g) ", info->getIndex(), info->getKind(),
                                    static_cast<double>(tile.x), static_cast<double>(tile.y));
    }
    out += engine::formatString("state=%d motion=%d direction=%d", getState(), m_CurMotion, m_Direction);
}

unsigned short CZQPet::getLook(unsigned short part) const
{
    return part < m_looks.size() ? m_looks[part] : 0;
}

CZQBaseSprite* CZQPet::getPartSprite(unsigned short motion, unsigned short part) const
{
    if (motion >= m_partSprites.size() || part >= m_partSprites[motion].size())
        return nullptr;
    return m_partSprites[motion][part].get();
}

// Discards the sprite for good, with its actions cleaned up. sparePartSprite is the counterpart
// for a sprite that may be wanted again.
void CZQPet::dropPartSprite(unsigned short motion, unsigned short part)
{
    if (motion >= m_partSprites.size() || part >= m_partSprites[motion].size())
        return;
    auto& entry = m_partSprites[motion][part];
    if (entry && entry->getParent())
        entry->removeFromParentAndCleanup(true);
    entry.reset();
}

void CZQPet::sparePartSprite(unsigned short motion, unsigned short part)
{
    if (motion >= m_partSprites.size() || part >= m_partSprites[motion].size())
        return;
    auto& entry = m_partSprites[motion][part];
    if (!entry)
        return;
    // Its other actions stopped first; its animation is kept for a switch back.
    entry->cleanupKeepingAnimation();
    // No cleanup on this removal: a full one would also end the animation that the call above took
    // care to keep.
    if (entry->getParent())
        entry->removeFromParentAndCleanup(false);
    // Handed over before the reset, since afterwards the entry no longer points to the sprite.
    m_spareParts.keep(motion, part, entry.get());
    entry.reset();
}

const std::string& CZQPet::partPack(bool costume) const
{
    // Gives the function something lasting to return by reference when there is no data row.
    static const std::string none;
    if (costume)
        return m_PetData ? m_PetData->getCos() : none;
    // A skin replaces the body pack and nothing else; costume parts keep coming from the pet's own
    // row.
    const PetData* row = m_SkinPetData ? m_SkinPetData : m_PetData;
    return row ? row->getPack() : none;
}

// Finds the files of the look, then prefers a spare sprite of the same motion and part over a new
// one. Null means the part is not drawn, and callers skip it: the look has no files, an index is
// out of range, the script is in no known pack or the pet has no pack to read it from.
CZQBaseSprite* CZQPet::buildPartSprite(unsigned short motion, unsigned short part, unsigned short look, bool costume)
{
    const _PETSPRINFO* files = lookFiles(part, look);
    if (!files || motion >= motionCount() || part >= partCount())
        return nullptr;
    const std::string script = catalogue().partScriptName(files->spr, motion, part);
    CZQLoadingSpriteMemMgr* names = CZQLoadingSpriteMemMgr::getInstance();
    if (!names || !names->getPackerName(script))
        return nullptr;
    if (m_spareParts.holds(motion, part)) {
        const std::string& pack = partPack(costume);
        const CZQSpriteReadInfo* cached =
            pack.empty() ? nullptr : CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, script);
        // The names `CopyPetSprite` gives a build.
        if (cached)
            if (CZQBaseSprite* kept = m_spareParts.take(
                    motion, part, *cached, script, {"Data/images/char/", files->plist, ".bplist"},
                    {files->png, "_", catalogue().m_vtMotionName[motion], "_", catalogue().m_vtPartName[part], "%04d.png"}))
                return kept;
    }
    auto* sprite = new CZQBaseSprite();
    // The pool takes over the creator's reference, so the raw pointer returned here outlives keep.
    // The caller has to store it or add it as a child before the pool drains.
    sprite->handCreatorReferenceToPool();
    engine::RefPtr<CZQBaseSprite> keep(sprite);
    if (!sprite->init())
        return nullptr;
    return CopyPetSprite(files->plist, files->png, script, motion, part, sprite, costume);
}

CZQBaseSprite* CZQPet::CopyPetSprite(const std::string& pList, const std::string& png, const std::string& sprName,
                                     unsigned short motion, unsigned short part, CZQBaseSprite* sprite, bool costume)
{
    if (!sprite || motion >= motionCount() || part >= partCount())
        return nullptr;
    const std::string& pack = partPack(costume);
    // Reached by a pet without a data row, or by a costume part of a kind without a costume pack;
    // the part then stays empty.
    if (pack.empty())
        return nullptr;
    const CZQSpriteReadInfo* cached = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, sprName);
    if (!cached)
        return nullptr;
    // The cached record itself, with this pet's frame names: sprites of one record and names share
    // their frames.
    const std::string& motionName = catalogue().m_vtMotionName[motion];
    const std::string& partName = catalogue().m_vtPartName[part];
    // Joins the look, motion and part into one frame pattern: png "a", motion "b" and part "c"
    // give "a_b_c%04d.png", so frame 7 is "a_b_c0007.png".
    const std::string realName = png + "_" + motionName + "_" + partName + "%04d.png";
    const std::string fileName = "Data/images/char/" + pList + ".bplist";
    if (!sprite->AddSpriteScriptReadInfo(sprName.c_str(), cached, fileName.c_str(), realName.c_str()))
        return nullptr;
    return sprite;
}

void CZQPet::showPartSprite(unsigned short part, CZQBaseSprite* sprite)
{
    // Started before it enters, so that a kept animation restarts in place.
    sprite->StartAnimation();
    if (!sprite->getParent())
        addChild(sprite);
    // No frame number equals -1, so the part counts as not yet ordered after a new sprite comes
    // in.
    if (part < m_orderedFrame.size())
        m_orderedFrame[part] = -1;
}

// ---- facing and dyes ----

void CZQPet::applyFacing(unsigned short part, CZQBaseSprite* sprite)
{
    const bool mirror = mirroredFacing(m_Direction);
    const int kind = m_PetData ? m_PetData->getKind() : 0;
    // Part 1 of kinds 255 and -255 keeps the flip it has, whichever way the pet turns.
    // ChangeDirection makes the same exception, so the two must be changed together.
    const bool keepPartOne = part == 1 && (kind == 255 || kind == -255);
    if (!keepPartOne)
        sprite->setFlipX(mirror);
    // Repeated for each part, which is harmless: the shadow is set to 5 or -5 and not moved by a
    // step.
    if (m_Shadow)
        m_Shadow->setPositionX(mirror ? -kShadowSideX : kShadowSideX);
}

void CZQPet::applyDye(unsigned short part, CZQBaseSprite* sprite)
{
    if (!m_PetInfo)
        return;
    // Several parts share one of the record's three colours, for example 28 and 31 both take the
    // first. Parts not named here return before a colour is set and keep what they have.
    int index = 0;
    switch (part) {
    case 28:
    case 31: index = m_PetInfo->getType_1_Color(); break;
    case 34: index = m_PetInfo->getType_2_Color(); break;
    case 27:
    case 30:
    case 35:
    case 37: index = m_PetInfo->getType_3_Color(); break;
    default: return;
    }
    const engine::Color3B dye = CSNGColorMgr::getInstance()->getColor_at_ColorIndex(index);
    sprite->setColor(dye);
    // The animation colour is the complement of the dye: a dye of (200, 100, 50) gives (55, 155,
    // 205).
    sprite->setAniColor({static_cast<uint8_t>(255 - dye.r), static_cast<uint8_t>(255 - dye.g),
                         static_cast<uint8_t>(255 - dye.b)});
}

void CZQPet::applyFacingAndDye(unsigned short part, CZQBaseSprite* sprite)
{
    applyDye(part, sprite);
    applyFacing(part, sprite);
}

// ---- builds ----

void CZQPet::newPetRecordDefaults(int level, bool fullRecord)
{
    if (!m_PetInfo)
        return;
    // Without the shared table the name stays empty, and the builds then make no name label.
    if (CZQPetData* table = CZQPetData::_sm_SharedPetData)
        m_PetInfo->setUserName(table->getPetInitName());
    m_PetInfo->setLevel(level);
    m_PetInfo->setBreedTime(m_PetData ? static_cast<float>(m_PetData->getBreedTimer()) : 0.0f);
    // Window pets stop here; the times and the care and action states below are set for map pets.
    if (!fullRecord)
        return;
    m_PetInfo->setStartTime(0);
    m_PetInfo->setDurationTime(m_PetInfo->getStartTime() + 1);
    m_PetInfo->setSubCareState(0);
    m_PetInfo->setCareState(1);
    m_PetInfo->setActionState(1);
}

// The start of both map builds: the shadow, the effect sprites and the gauges.
void CZQPet::beginMapBuild()
{
    if (CZQBaseSprite* shadow = CZQBaseSprite::create("pet_shadow.spr")) {
        addChild(shadow);
        shadow->setPosition(-5, 50);
        m_Shadow = shadow;
    }
    // Made before the part sprites, as are the gauges; endMapBuild relies on the effects being
    // there when it shows or hides them.
    for (int effect : kBuildEffects)
        SetPetEffect(effect);
    Create_Gage();
}

// The end of both map builds, once the part sprites stand: the record of a new pet, the label,
// the tick, the errand and match effects, the scale, the baby-care step, the stats and the motion.
void CZQPet::endMapBuild(unsigned short motion, int newPetLevel, float labelHeight)
{
    const int kind = m_PetData ? m_PetData->getKind() : 0;
    // Kinds of zero or below, and 255, leave the record untouched, so it gets neither a kind nor
    // the defaults of a new pet.
    if (m_PetInfo && kind > 0 && kind != 255) {
        m_PetInfo->setKind(static_cast<int16_t>(kind));
        // An empty name together with a level below 1 marks a new pet. A named pet at level 0
        // keeps its record as it is.
        if (m_PetInfo->getUserName().empty() && m_PetInfo->getLevel() < 1)
            newPetRecordDefaults(newPetLevel, true);
        setPetCharacter(m_PetInfo->getPetCharacter());
    } else if (kind == -1 && m_Shadow) {
        // From its starting place of (-5, 50) the shadow goes to (-10, 10). Facing a part later
        // rewrites x, so the drop in height is the part that lasts.
        m_Shadow->setPosition(m_Shadow->getPositionX() - 5, m_Shadow->getPositionY() - 40);
    }
    if (m_PetInfo && !m_PetInfo->getUserName().empty())
        CreateNameLabel(labelHeight);

    schedule(engine::schedule_selector(&CZQPet::tick));
    SetPetEffect(11);
    // A favour a friend left on the pet shows as the favour icon, which a tap turns into care.
    if (m_PetInfo && m_PetInfo->getFavorId() > 0 && !m_EffFavor &&
        (m_EffFavor = CZQBaseSprite::create("eff_favor_yellow.spr"))) {
        m_EffFavor->setPosition({0, 150});
        m_EffFavor->StartAnimation();
        addChild(m_EffFavor, kFavorIconDepth);
    }
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        setMatchMode(view->getisPetMatchMode(), 0);

    if (kind != -1 && kind != 255 && kind != -255)
        setScale(getLevelScale());

    // Level 0 always leads to state 5. A new pet from Create(motion) is given level 0 and so
    // starts as a baby, while one from Create() is given level 1 and does not.
    if (m_PetInfo && (m_PetInfo->getLevel() == 0 || m_PetInfo->getPetState() == 5)) {
        m_PetInfo->setPetState(5);
        // A kind without care steps has no step length rather than a division by zero.
        const unsigned steps = m_PetData ? m_PetData->getNumber() : 0;
        // The baby time is shared out evenly over the care steps: 600 over 3 steps gives 200 for
        // each.
        m_babyCareStep = steps ? static_cast<float>(m_PetData->getBabyTime() / steps) : 0.0f;
    }
    const bool friendMap = playersvc::onFriendMap();
    if (m_PetInfo && m_PetInfo->getPetState() == 3 && !friendMap) {
        if (m_EffErrand)
            m_EffErrand->setVisible(true);
        if (m_EffErrandItem)
            m_EffErrandItem->setVisible(true);
    }
    if (m_PetInfo && m_PetData) {
        // A stat below 1 counts as not set and takes the kind's basic value; a stat that has grown
        // is left alone. Doing this before setHP_Max means the call sees the filled record.
        if (m_PetInfo->getSkill() < 1)
            m_PetInfo->setSkill(static_cast<int32_t>(m_PetData->getBasicSkill()));
        if (m_PetInfo->getGrace() < 1)
            m_PetInfo->setGrace(static_cast<int32_t>(m_PetData->getBasicGrace()));
        if (m_PetInfo->getCharming() < 1)
            m_PetInfo->setCharming(static_cast<int32_t>(m_PetData->getBasicCharming()));
    }
    setHP_Max(false);
    // Comes after the part sprites stand. Those already in the table for this motion are faced and
    // dyed, and worn parts still missing are built.
    ChangeMotion(motion);
    // Last on purpose, so that it overrules the errand effects and whatever else the steps above
    // made visible.
    if (friendMap) {
        for (CZQBaseSprite* effect : {m_EffErrand, m_EffCare, m_EffSubCare, m_BabyEffect})
            if (effect)
                effect->setVisible(false);
    }
}

void CZQPet::Create(unsigned short motion)
{
    beginMapBuild();

    initWearLook();
    if (motion < m_partSprites.size()) {
        for (unsigned short part = 0; part < m_looks.size(); ++part) {
            dropPartSprite(motion, part);
            if (m_looks[part] == 0)
                continue;
            // Costume parts are read from the costume pack here, whereas Create() and the window
            // builds read all parts from the body pack.
            const bool costume = isCostumePart(part, kLastCostumePart);
            CZQBaseSprite* sprite = buildPartSprite(motion, part, m_looks[part], costume);
            if (!sprite)
                continue;
            m_partSprites[motion][part] = sprite;
            // Costume parts wait for the first change of motion to show.
            if (!costume && m_CurMotion == motion)
                showPartSprite(part, sprite);
        }
    }

    endMapBuild(motion, 0, 25);
}

// The one motion of a window pet from the body pack, and its record and label.
void CZQPet::buildWindowMotion(unsigned short motion, bool showCostumes)
{
    const int kind = m_PetData ? m_PetData->getKind() : 0;
    m_CurMotion = motion;
    // The table is kept when it already has the right number of rows, so a window pet can build a
    // second motion without losing the first.
    if (m_partSprites.size() != motionCount())
        initWearLook();
    if (motion < m_partSprites.size()) {
        for (unsigned short part = 0; part < m_looks.size(); ++part) {
            if (m_looks[part] == 0)
                continue;
            dropPartSprite(motion, part);
            CZQBaseSprite* sprite = buildPartSprite(motion, part, m_looks[part], false);
            if (!sprite)
                continue;
            m_partSprites[motion][part] = sprite;
            // A light build shows costume parts at once. A standard build leaves them in the
            // table, animating but without a parent, so they do not draw.
            if (showCostumes || !isCostumePart(part, kLastCostumePart))
                showPartSprite(part, sprite);
            else
                sprite->StartAnimation();
        }
    }
    if (m_PetInfo && kind > 0 && kind != 255) {
        m_PetInfo->setKind(static_cast<int16_t>(kind));
        if (m_PetInfo->getUserName().empty() && m_PetInfo->getLevel() < 1)
            newPetRecordDefaults(1, false);
        setPetCharacter(m_PetInfo->getPetCharacter());
    }
    if (m_PetInfo && !m_PetInfo->getUserName().empty())
        CreateNameLabel(25);
}

void CZQPet::CreateStandardMotion(unsigned short motion)
{
    buildWindowMotion(motion, false);
    // Effects are made just for a pet without a data row or of kind 0; other window pets go
    // without them.
    if (!m_PetData || m_PetData->getKind() == 0) {
        for (int effect : kBuildEffects)
            SetPetEffect(effect);
    }
    if (motion == 14)
        schedule(engine::schedule_selector(&CZQPet::tick_for_Ani_Speedy));
    else
        schedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
}

void CZQPet::CreateLightMotion(unsigned short motion)
{
    buildWindowMotion(motion, true);
    m_TickForAniZOrder = false;
    schedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
}

void CZQPet::Create()
{
    beginMapBuild();

    // Every motion at once, from the body pack.
    initWearLook();
    // Costs far more sprites than the one-motion build: 40 motions with 10 worn parts make up to
    // 400. Those of the current motion are shown, costumes aside, and the rest wait in the table.
    for (unsigned short motion = 0; motion < m_partSprites.size(); ++motion) {
        for (unsigned short part = 0; part < m_looks.size(); ++part) {
            if (m_looks[part] == 0)
                continue;
            CZQBaseSprite* sprite = buildPartSprite(motion, part, m_looks[part], false);
            if (!sprite)
                continue;
            m_partSprites[motion][part] = sprite;
            if (motion == m_CurMotion && !isCostumePart(part, kLastCostumePart))
                showPartSprite(part, sprite);
        }
    }

    // A pet of all motions names its new record at level 1, with a lower label.
    endMapBuild(m_CurMotion, 1, 20);
}

void CZQPet::CreateNameLabel(float boxHeight)
{
    // The old label goes first, so a repeated call, after a rename for instance, leaves a single
    // label. Without a record the pet ends up with none.
    if (m_PetNameLabel) {
        m_PetNameLabel->removeFromParentAndCleanup(true);
        m_PetNameLabel = nullptr;
    }
    if (!m_PetInfo)
        return;
    const std::string& language = CZQLocalizaion::getCurrentLanguageName();
    // Chinese names are shown as stored, without fnPersianNumberChange and without the Noto Sans
    // file.
    const bool chinese = language == "Language_zh";
    const std::string name = chinese ? m_PetInfo->getUserName() : fnPersianNumberChange(m_PetInfo->getUserName(), language);
    const std::string font = chinese ? std::string() : std::string("Data/Font/NotoSans-Bold.ttf");
    engine::LabelTTF* label = engine::LabelTTF::create(name, font, 16, {kNameLabelWidth, boxHeight},
                                                       engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label)
        return;
    // The name colour follows rarity: 0 is white, up to 5 green, 6 to 8 cyan and 9 to 11 magenta,
    // so a 7 is cyan. From 12 on the label keeps its default colour, and a pet without a data row
    // counts as 0.
    const int rare = m_PetData ? m_PetData->getRare() : 0;
    if (rare == 0)
        label->setColor({255, 255, 255});
    else if (rare <= 5)
        label->setColor({0, 255, 12});
    else if (rare <= 8)
        label->setColor({0, 245, 255});
    else if (rare <= 11)
        label->setColor({255, 55, 255});
    label->setPosition(0, kNameLabelY);
    addChild(label, kNameLabelZ);
    m_PetNameLabel = label;
}

// ---- motion and facing ----

void CZQPet::ChangeMotion(unsigned short motion)
{
    if (motion >= motionCount())
        return;
    if (m_partSprites.size() != motionCount())
        initWearLook();
    const unsigned short current = m_CurMotion;
    // Asking for the current motion spares nothing and so acts as a refresh. On a real change,
    // going from 0 to 4 and back to 0 lets buildPartSprite find the parts of motion 0 among the
    // spares.
    if (motion != current) {
        for (unsigned short part = 0; part < partCount(); ++part)
            sparePartSprite(current, part);
    }
    // Has an effect on a refresh, as sparing has emptied this row otherwise. White first, because
    // applyDye does not touch parts without a dye and an old tint would stay on them.
    if (current < m_partSprites.size()) {
        for (auto& sprite : m_partSprites[current])
            if (sprite && sprite->getParent() == this)
                sprite->setColor({255, 255, 255});
    }
    m_CurMotion = motion;
    for (unsigned short part = 0; part < m_looks.size(); ++part) {
        if (m_looks[part] == 0)
            continue;
        // Already in the table, either from a refresh or from a build of all motions, so it just
        // needs its facing and dye.
        if (CZQBaseSprite* kept = getPartSprite(motion, part)) {
            applyFacingAndDye(part, kept);
            continue;
        }
        CZQBaseSprite* sprite = buildPartSprite(motion, part, m_looks[part], isCostumePart(part, kLastCostumePart));
        if (!sprite)
            continue;
        m_partSprites[motion][part] = sprite;
        showPartSprite(part, sprite);
        applyFacingAndDye(part, sprite);
    }
}

void CZQPet::ChangeDirection(unsigned char direction)
{
    if (direction == m_Direction)
        return;
    unsigned short motion = m_CurMotion;
    // Four directions are drawn from two motions and a flip. Directions 1 and 2 use the second of
    // each pair (0/1, 4/5, 10/11, 41/40), and 0 and 3 the first: a pet in motion 0 that turns to 1
    // gets motion 1 flipped, and at 2 the same motion unflipped.
    if (direction == 1 || direction == 2) {
        switch (motion) {
        case 0: motion = 1; break;
        case 4: motion = 5; break;
        case 10: motion = 11; break;
        case 41: motion = 40; break;
        default: break;
        }
    } else if (direction == 0 || direction == 3) {
        switch (motion) {
        case 1: motion = 0; break;
        case 5: motion = 4; break;
        case 11: motion = 10; break;
        case 40: motion = 41; break;
        default: break;
        }
    }
    // Runs while m_Direction still holds the old value, so new sprites first get the old facing.
    // The flip loop below corrects them and must stay after this call.
    if (motion != m_CurMotion)
        ChangeMotion(motion);
    // Such a value matched neither branch above, so motion and flips stay as they are and the
    // number is just remembered.
    if (direction > 3) {
        m_Direction = direction;
        return;
    }
    const bool mirror = mirroredFacing(direction);
    const int kind = m_PetData ? m_PetData->getKind() : 0;
    const bool keepPartOne = kind == 255 || kind == -255;
    if (m_CurMotion < m_partSprites.size()) {
        for (unsigned short part = 0; part < m_partSprites[m_CurMotion].size(); ++part) {
            CZQBaseSprite* sprite = m_partSprites[m_CurMotion][part].get();
            if (!sprite || getLook(part) == 0 || (part == 1 && keepPartOne))
                continue;
            sprite->setFlipX(mirror);
        }
    }
    if (m_Shadow)
        m_Shadow->setPositionX(mirror ? -kShadowSideX : kShadowSideX);
    if (m_BreedEffect && m_BreedEffect->isVisible()) {
        m_BreedEffect->setFlipX(mirror);
        m_BreedEffect->setPosition(getHeadPos());
    }
    m_Direction = direction;
}

// ---- looks and colours ----

bool CZQPet::motionBuilt(unsigned short motion) const
{
    // The current motion counts as built even with an empty row, so that ChangeLooks can put the
    // first part on a bare pet.
    if (motion == m_CurMotion)
        return true;
    if (motion >= m_partSprites.size())
        return false;
    for (const auto& sprite : m_partSprites[motion])
        if (sprite)
            return true;
    return false;
}

void CZQPet::ChangeLooks(unsigned short part, unsigned short look)
{
    if (part >= m_looks.size() || look > lookCount(part) || m_looks[part] == look)
        return;
    if (m_partSprites.size() != motionCount())
        initWearLook();
    // Changes the part in each motion that has sprites. Motions not built yet need nothing, as
    // ChangeMotion builds them from m_looks later.
    for (unsigned short motion = 0; motion < m_partSprites.size(); ++motion) {
        if (!motionBuilt(motion))
            continue;
        dropPartSprite(motion, part);
        if (look == 0)
            continue;
        CZQBaseSprite* sprite = buildPartSprite(motion, part, look, isCostumePart(part, kLastLooksCostumePart));
        if (!sprite)
            continue;
        m_partSprites[motion][part] = sprite;
        if (motion == m_CurMotion)
            showPartSprite(part, sprite);
        // Facing alone is applied here; the dye goes on through ChangeColor or ChangeMotion.
        applyFacing(part, sprite);
    }
    // Recorded even when a sprite could not be built, and after the loop, since the early return
    // compares against the old look.
    m_looks[part] = look;
}

void CZQPet::ChangeLooksCurrentMoiton(unsigned short part, unsigned short look)
{
    // The packs are read before the sprite is built, because buildPartSprite gives up on a script
    // that no pack is known for.
    if (m_PetData) {
        if (!m_PetData->getPack().empty())
            CZQSprPacker::getPacker()->ReadSprGamePacker(m_PetData->getPack(), false);
        if (!m_PetData->getCos().empty())
            CZQSprPacker::getPacker()->ReadSprGamePacker(m_PetData->getCos(), false);
    }
    // Unlike ChangeLooks, this accepts the look already worn and rebuilds its sprite. Rows of
    // other motions are not touched.
    if (part >= m_looks.size() || look > lookCount(part))
        return;
    if (m_partSprites.size() != motionCount())
        initWearLook();
    const unsigned short motion = m_CurMotion;
    if (motion < m_partSprites.size()) {
        dropPartSprite(motion, part);
        if (look != 0) {
            if (CZQBaseSprite* sprite = buildPartSprite(motion, part, look, isCostumePart(part, kLastLooksCostumePart))) {
                m_partSprites[motion][part] = sprite;
                showPartSprite(part, sprite);
                applyFacingAndDye(part, sprite);
            }
        }
    }
    m_looks[part] = look;
}

void CZQPet::ChangeColor()
{
    if (m_CurMotion >= m_partSprites.size())
        return;
    for (unsigned short part = 0; part < m_partSprites[m_CurMotion].size(); ++part) {
        CZQBaseSprite* sprite = m_partSprites[m_CurMotion][part].get();
        if (!sprite || getLook(part) == 0)
            continue;
        // Back to white first, so a part that has no dye loses any earlier tint.
        sprite->setColor({255, 255, 255});
        applyFacingAndDye(part, sprite);
    }
}

// More than a getter: it can also dress the pet, because each digit from 1 to 9 in the looks text
// picks a random look for its part. With frame number 100, looks "0300" asks for a look with digit
// 3 for part 9 and returns 103, while "0000" changes nothing and returns 100.
int CZQPet::getPetImage()
{
    const int frame = m_PetData ? m_PetData->getFrameNumber() : 0;
    if (!m_PetInfo)
        return frame;
    // Digits of the looks text, in order: parts 7, 9, 6 and 8.
    static constexpr unsigned short kParts[] = {7, 9, 6, 8};
    const std::string looks = m_PetInfo->getLooks();
    const int kind = m_PetData ? m_PetData->getKind() : m_PetInfo->getKind();
    bool random = false;
    for (std::size_t i = 0; i < 4 && i < looks.size(); ++i) {
        const char digit = looks[i];
        if (digit <= '0' || digit > '9')
            continue;
        random = true;
        const int look = CZQPetData::_sm_SharedPetData
                             ? CZQPetData::_sm_SharedPetData->getRandomPartsLooks(kind, kParts[i], digit - '0')
                             : 0;
        // The upper bound protects the cast to 16 bits, and skipping a look already worn saves a
        // needless rebuild.
        if (look > 0 && look <= 0xFFFF && look != getLook(kParts[i]))
            ChangeLooksCurrentMoiton(kParts[i], static_cast<unsigned short>(look));
    }
    // The 3 is added once, however many digits were set, and even if no look was found for them.
    return frame + (random ? 3 : 0);
}

void CZQPet::RemoveAllParts()
{
    for (unsigned short motion = 0; motion < m_partSprites.size(); ++motion) {
        for (unsigned short part = 0; part < m_partSprites[motion].size(); ++part) {
            if (!m_partSprites[motion][part])
                continue;
            dropPartSprite(motion, part);
            // A look is cleared where a sprite stood in some motion; a part that never got a
            // sprite keeps its look.
            if (part < m_looks.size())
                m_looks[part] = 0;
        }
    }
    m_idleTimer = 0;
}

// ---- shown parts ----

void CZQPet::setOpacity(unsigned char opacity)
{
    engine::Node::setOpacity(opacity);
    if (m_CurMotion >= m_partSprites.size())
        return;
    // Reaches the sprites of the current motion; those waiting in other rows keep their own
    // opacity.
    for (unsigned short part = 0; part < m_partSprites[m_CurMotion].size(); ++part)
        if (CZQBaseSprite* sprite = m_partSprites[m_CurMotion][part].get(); sprite && getLook(part) != 0)
            sprite->setOpacity(opacity, true);
}

void CZQPet::StartAllAnimation()
{
    if (m_CurMotion >= m_partSprites.size())
        return;
    for (unsigned short part = 0; part < m_partSprites[m_CurMotion].size(); ++part)
        if (CZQBaseSprite* sprite = m_partSprites[m_CurMotion][part].get(); sprite && getLook(part) != 0)
            sprite->StartAnimation();
}

void CZQPet::StopAllAnimation()
{
    if (m_CurMotion >= m_partSprites.size())
        return;
    // Stops the same parts that StartAllAnimation starts. The picnic manager uses this to still a
    // pet it hides.
    for (unsigned short part = 0; part < m_partSprites[m_CurMotion].size(); ++part)
        if (CZQBaseSprite* sprite = m_partSprites[m_CurMotion][part].get(); sprite && getLook(part) != 0)
            sprite->StopAnimation();
}

int CZQPet::getAniTime() const
{
    if (m_CurMotion >= m_partSprites.size())
        return 0;
    // The first sprite found in part order answers for the whole pet; 0 means that nothing is
    // built.
    for (const auto& sprite : m_partSprites[m_CurMotion])
        if (sprite)
            return sprite->getAniTime();
    return 0;
}

// ---- leave, voice, idle motions ----

void CZQPet::AnimateExpSprite(engine::Node* view, engine::Point point, int value)
{
    (void)view;
    (void)point;
    (void)value;
    // A pet with a favour waiting on it stays, and so does one without a record.
    if (!m_PetInfo || m_PetInfo->getFavorId() != 0)
        return;
    if (m_CurMotion < m_partSprites.size()) {
        for (const auto& sprite : m_partSprites[m_CurMotion])
            if (sprite)
                sprite->runAction(engine::FadeOut::create(1.5f));
    }
    HideExpSprite(this, this);
}

void CZQPet::HideExpSprite(engine::Node* node, void* data)
{
    (void)node;
    if (!data || !m_PetInfo)
        return;
    // The manager may hold the last reference; the pet stays alive to the end of the call.
    engine::RefPtr<CZQPet> keep(this);
    if (CZQPetMgr* manager = CZQPetMgr::shown())
        manager->removePet(m_PetInfo->getIndex());
    worldApi().CSNGBaseMapMgr.setRibbonPetToy();
}

void CZQPet::select()
{
    const PetData* row = m_SkinPetData ? m_SkinPetData : m_PetData;
    if (!row || row->getSound().empty())
        return;
    const int level = m_PetInfo ? m_PetInfo->getLevel() : 0;
    std::string number = "01";
    // Level 1 has its own sound, 01. Other levels, and a pet without a record, draw from 02 to 04:
    // the remainder 0, 1 or 2 plus 2. A sound name "cat" with a pick of 3 plays
    // "yarro_win_PSE_cat03.mp3".
    if (level != 1) {
        const long pick = lrand48() % 3 + 2;
        number = "0" + std::to_string(pick);
    }
    const std::string file = "Data/Sound/yarro_win_PSE_" + row->getSound() + number + ".mp3";
    playEffect(file.c_str());
}

void CZQPet::setPetCharacter(unsigned char character)
{
    if (m_PetInfo)
        m_PetInfo->setPetCharacter(character);
    m_idleMotions.clear();
    // Inserting at the front reverses the order, so the list reads 15, 14, 13, 24, 24.
    for (int motion : {24, 24, 13, 14, 15})
        m_idleMotions.insert(m_idleMotions.begin(), motion);
    // RandomMotion draws from the first four entries, 15, 14, 13 and 24, each with one flag; the
    // fifth is out of its reach. The character is stored in the record and does not alter the
    // list.
    m_idleMotionCount = 4;
    m_idleFlags.assign(m_idleMotionCount, 1);
}

// Refills the flags once all are spent, so each idle motion comes up once per round: 0, 0, 1, 0 is
// left alone, and 0, 0, 0, 0 becomes 1, 1, 1, 1.
void CZQPet::CheckMotion()
{
    const std::size_t count = std::min<std::size_t>(m_idleMotionCount, m_idleFlags.size());
    for (std::size_t i = 0; i < count; ++i)
        if (m_idleFlags[i] != 0)
            return;
    for (uint8_t& flag : m_idleFlags)
        flag = 1;
}

int CZQPet::RandomMotion()
{
    CWellRandom* random = CWellRandom::getInstance();
    const int kind = m_PetData ? m_PetData->getKind() : 0;
    int motion = 1;
    if (kind == 255) {
        // This kind draws freely from its own list, so the same motion may come twice in a row.
        static constexpr int kFixed[] = {6, 7, 13, 14, 15};
        motion = kFixed[random->WELLRNG512a() % 5];
    } else {
        const std::size_t count = std::min<std::size_t>({m_idleMotionCount, m_idleFlags.size(), m_idleMotions.size()});
        // A pet with no idle list keeps standing.
        if (count == 0)
            return 1;
        // Must come before the loop, which ends on a flag of 1 and would spin forever if all were
        // spent.
        CheckMotion();
        for (;;) {
            // Draws again on a spent entry; with one of four left, that takes about four tries on
            // average.
            const std::size_t at = random->WELLRNG512a() % count;
            if (m_idleFlags[at] == 1) {
                m_idleFlags[at] = 0;
                motion = m_idleMotions[at];
                break;
            }
        }
    }
    // Species 2 uses motions 6 and 7 where the others use 8 and 9. The list from setPetCharacter
    // holds none of these, so with it the swap matters for kind 255: a draw of 6 becomes 8 unless
    // the species is 2.
    const int species = m_PetData ? m_PetData->getSpecies() : 0;
    if (species == 2) {
        if (motion == 8)
            motion = 6;
        else if (motion == 9)
            motion = 7;
    } else {
        if (motion == 6)
            motion = 8;
        else if (motion == 7)
            motion = 9;
    }
    return motion;
}
