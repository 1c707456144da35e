/*
 * Builds a café object from a record and its row in the object table, then gives it the overlays,
 * per-frame work and hit areas its type calls for. One creation path shares the caller's record
 * and the other makes a record of its own from plain numbers. Many overlays are children found by
 * tag, so a method can replace or restyle one without holding a pointer, while the outline hangs
 * on the parent instead. Turning, touch tests and the working animation rely on m_info and m_row,
 * so creation has to succeed before they have an effect.
 */
#include "cafe/CSNGCatInnerObj.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "net/ServerTime.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQSprPacker.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "pets/PetsApi.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteBatchNode.h"
#include "net/CZQTimer.h"
#include "cafe/CafeLayers.h"
#include "world/CZQPathFinder.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kObjectPack = "Data/Pack/Object.Pack";
constexpr const char* kLabelFont = "Data/Font/NotoSans-Bold.ttf";
constexpr const char* kLockPicture = "Data/images/effect/chair_lock0001.png";
// The floor pieces of a layer are drawn through one batch of this capacity.
constexpr unsigned kBatchCapacity = 29;
constexpr int kEffectBuilding = 12;
// Status effects set at creation: an idle or littered storage, the mailbox's mark, basket and
// count, the flower bed's bed and grade, the garden's pointer, the errand bubble.
constexpr int kEffectIdle = 2;
constexpr int kEffectLitter = 10;
constexpr int kEffectMailbox = 11;
constexpr int kEffectMailBasket = 19;
constexpr int kEffectMailCount = 15;
constexpr int kEffectFlowerBed = 21;
constexpr int kEffectFlowerBedGrade = 22;
constexpr int kEffectGarden = 27;
constexpr int kEffectErrandBubble = 34;
// Record (and row) types whose creation does more than the look.
constexpr int kKindPetToy = 2;
constexpr int kKindMailbox = 20;
constexpr int kKindSystem = 42;
constexpr int kKindTruckStand = 43;
constexpr int kKindMenuBoard = 44;
constexpr int kKindFlowerBed = 55;
constexpr int kKindGarden = 56;
constexpr int kKindLandmark = 74;
constexpr int kKindLandmarkTile = 75;
constexpr int kKindVilla = 10000;
// The system building that sends the player on errands.
constexpr int kSubtypeErrand = 15;

// A build time of -1 marks a row that is not built over time, so the object appears finished at
// once.
bool buildable(const ObjData& row) { return row.getCategory() == 1 && row.getSubCategory() == 1 && row.getBuildTime() != -1; }

} // namespace

CSNGCatInnerObj::CSNGCatInnerObj() = default;

CSNGCatInnerObj::~CSNGCatInnerObj()
{
    unschedule(engine::schedule_selector(&CSNGCatInnerObj::Update));
    unschedule(engine::schedule_selector(&CSNGCatInnerObj::fnPetObjTick));
    // The outline is a child of the parent node, so it would stay on the map if it were not
    // removed here.
    RemoveStroke();
    // The outline keeper lists the effect's outlined child: it must not outlive the effect.
    dropOverlay(m_effect, true);
    if (engine::Node* direct = getChildByTag(kTagDirect))
        direct->removeFromParentAndCleanup(true);
    m_spoil.reset();
}

// The outline may never have been attached, as when the object had no parent, so the parent is
// tested before detaching. Dropping the reference comes last because the node is still needed
// until then.
void CSNGCatInnerObj::RemoveStroke()
{
    if (!m_stroke)
        return;
    if (m_stroke->getParent())
        m_stroke->removeFromParentAndCleanup(true);
    m_stroke.reset();
}

// Draws the object's own picture repeatedly around a small circle into a texture, which then sits
// just behind the object so that the rim shows. An earlier outline is removed first. The result is
// null when there is no picture or the texture cannot be made, and then no outline remains.
engine::RenderTexture* CSNGCatInnerObj::createStroke(int width, const engine::Color3B& colour, uint8_t opacity)
{
    RemoveStroke();
    if (!getTexture())
        return nullptr;
    const engine::Size size = getContentSize();
    engine::Point offset;
    if (getCurFrame() < getAniFrames().size())
        offset = getAniFrames().at(getCurFrame())->getOffset();
    // Room for the rim on both sides plus the frame's draw offset. With width 3, a 100 by 80
    // picture and offset (-10, 6), the texture is 6 + 100 + 10 = 116 wide and 6 + 80 + 6 = 92
    // high.
    const int textureWidth = static_cast<int>(2.0f * static_cast<float>(width) + size.width + std::fabs(offset.x));
    int textureHeight = static_cast<int>(2.0f * static_cast<float>(width) + size.height + offset.y);
    // A frame drawn far below its box would give a texture of no height: the outline then
    // leaves the offset out rather than vanish.
    if (textureHeight < 1)
        textureHeight = static_cast<int>(2.0f * static_cast<float>(width) + size.height);
    if (textureWidth < 1 || textureHeight < 1)
        return nullptr;
    engine::RenderTexture* stroke = engine::RenderTexture::create(textureWidth, textureHeight);
    if (!stroke)
        return nullptr;

    // The object serves as its own brush, so its position, colour, opacity, visibility and
    // blending are saved here and put back after drawing. A return added between the two points
    // would leave the object altered on the map.
    const engine::Point savedPosition = getPosition();
    const engine::Color3B savedColour = getColor();
    const uint8_t savedOpacity = getOpacity();
    const bool savedVisible = isVisible();
    const engine::BlendFunc savedBlend = getBlendFunc();
    setColor(colour);
    setOpacity(opacity);
    setVisible(true);
    setBlendFunc(engine::BlendFunc{770, 1});  // source alpha, one

    const engine::Point anchor = getAnchorPoint();
    // The point inside the texture where the object's anchor falls, with the rim's width as
    // margin. The offset is added on the side where it would otherwise push the picture past the
    // texture's left edge.
    engine::Point centre(static_cast<float>(width) + size.width * anchor.x,
                         static_cast<float>(width) + size.height * anchor.y);
    engine::Point at(savedPosition.x, savedPosition.y + size.height * 0.5f + offset.y * 0.5f);
    if (offset.x >= 0) {
        if (isFlipX())
            centre.x += offset.x;
        at.x += isFlipX() ? -offset.x * 0.5f : offset.x * 0.5f;
    } else {
        if (!isFlipX())
            centre.x -= offset.x;
        at.x += isFlipX() ? -offset.x * 0.5f : offset.x * 0.5f;
    }
    constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
    stroke->begin();
    // Copies are drawn 15 degrees apart, starting straight up: i = 0 shifts the picture by (0,
    // width) and i = 6 by (width, 0).
    for (int i = 0; i < 24; ++i) {
        const double a = (i * 15) * kDegreesToRadians;
        setPosition({static_cast<float>(centre.x + std::sin(a) * width), static_cast<float>(centre.y + std::cos(a) * width)});
        stroke->render(this);
    }
    stroke->end();

    setPosition(savedPosition);
    setColor(savedColour);
    setOpacity(savedOpacity);
    setVisible(savedVisible);
    setBlendFunc(savedBlend);

    // One z step below the object keeps the rim behind it. Without a parent the texture is kept in
    // m_stroke but not shown.
    if (engine::Node* parent = getParent())
        parent->addChild(stroke, getZOrder() - 1, kTagStroke);
    stroke->setPosition(at);
    if (engine::Sprite* picture = stroke->getSprite())
        picture->setColor(engine::Color3B{0, 255, 0});
    m_stroke = stroke;
    return stroke;
}

// Draws a record onto whichever sprite is passed and returns its table row. The row is looked up
// first, so an unknown record returns null before the sprite is touched.
ObjData* CSNGCatInnerObj::drawRecord(CZQBaseSprite& sprite, const CSNGObjectInfo& info)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* row = table ? table->FindObjData(info.getObjType(), info.getObjSubType(), info.getObjSpriteFrame()) : nullptr;
    if (!row)
        return nullptr;
    // The pack is read before the script is added, because the script's picture is expected to
    // come from it.
    CZQSprPacker::getPacker()->ReadSprGamePacker(kObjectPack, true);
    // A script that does not load leaves the object without a picture; it is still placed.
    if (!info.getFileName().empty() && sprite.AddSpriteScriptInfo(info.getFileName().c_str()))
        sprite.ChangeFrame(static_cast<unsigned>(info.getObjSpriteFrame() < 0 ? 0 : info.getObjSpriteFrame()));
    return row;
}

// The caller's record is shared, not copied, so slots, times and mirror written here show up in
// it. When the row is missing, m_info stays bound while m_row is null, which is why other methods
// test both.
bool CSNGCatInnerObj::CreateInnerObj(CSNGObjectInfo* info)
{
    if (!info)
        return false;
    m_info = info;
    m_row = drawRecord(*this, *info);
    if (!m_row)
        return false;
    // Only a record without slots gets the row's starting number; one that already has slots keeps
    // them.
    if (m_row->getBasicQueue() > 0 && info->getCurrent_Slot() == 0)
        info->setCurrent_Slot(m_row->getBasicQueue());
    // The end time is the start plus the row's charge time: a start of 1000 and a charge of 600
    // give 1600. When the two recorded times are equal, the stored end time is left as it is.
    if (info->getStartTime() != info->getGoAttrTime())
        info->setDurationTime(static_cast<double>(info->getStartTime()) + m_row->getChargeTime());
    applyLook();
    applyKindLook();
    // This follows both look steps so that an effect left by either of them is hidden in the
    // inventory.
    if (m_inven && m_effect)
        m_effect->setVisible(false);
    setShowUpgradePettoyEffect(1);
    setRepair_Effect(false);
    checkPetToy_Break_Effect();
    return true;
}

// The record's type is asked first, and the row's type only when the record's is not listed. A
// placed object whose row has type 33 is updated each frame, while the same object in the
// inventory is not.
bool CSNGCatInnerObj::needsUpdate(int recordType, const ObjData& row, bool inven)
{
    switch (recordType) {
    case kKindVilla:
    case kTypeDoor:
    case kKindMenuBoard:
    case kKindMailbox: return !inven;
    // A timed pet toy counts down in the inventory too.
    case kKindPetToy: return row.getChargeTime() > 0;
    case kTypeFridge:
    case kTypeSnackBooth:
    case kTypeWall:
    case kKindTruckStand:
    case kKindFlowerBed: return false;
    default: break;
    }
    // Machines; an object built for the shop or the inventory has no per-frame work.
    const int type = row.getType();
    return !inven && (type == kTypeMixer || type == kTypeOven || (type >= 29 && type <= 38) || type == 47 || type == 48);
}

void CSNGCatInnerObj::applyKindLook()
{
    // Kinds listed in the switch return from it, so the row checks at the end run just for the
    // remaining types. A new case that should also get a row-based effect must break instead of
    // returning.
    const int type = m_info->getObjType();
    const bool own = !appApi().CZQGameLayer.getisFriendMap();
    if (needsUpdate(type, *m_row, m_inven))
        scheduleUpdate(true);
    switch (type) {
    case kTypeFridge:
    case kTypeSnackBooth: applyStorageEffect(); return;
    case kKindMailbox:
        // A mailbox on a friend's map gets none of its marks, since they concern the player's own
        // mail.
        if (own)
            for (int effect : {kEffectMailbox, kEffectMailBasket, kEffectMailCount})
                SetObjEffect(effect);
        return;
    case kKindTruckStand: create_StandTruck(); return;
    case kKindFlowerBed:
        SetObjEffect(kEffectFlowerBed);
        SetObjEffect(kEffectFlowerBedGrade);
        fnLandMarkFrameChange();
        return;
    case kKindVilla:
    case kTypeDoor:
    case kKindMenuBoard:
    case kKindPetToy:
    case kTypeWall: return;
    default: break;
    }
    const int rowType = m_row->getType();
    if (rowType == kKindGarden)
        SetObjEffect(kEffectGarden);
    else if (rowType == kKindLandmark || rowType == kKindLandmarkTile)
        setNotCurling(true);
    else if (type == kKindSystem && m_info->getObjSubType() == kSubtypeErrand && !appApi().CZQGameLayer.getRewardCheck())
        SetObjEffect(kEffectErrandBubble);
}

// Makes its own record instead of sharing one, and looks the row up before changing anything, so a
// failure leaves the object as it was. It skips applyLook and therefore never shows the building
// state. Its switch also differs from applyKindLook: mixers and ovens get the storage effect, and
// the mailbox gets no basket.
bool CSNGCatInnerObj::CreateInnerObj(const char* file, int frame, int type, int subtype, int mirror)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* row = table ? table->FindObjData(type, subtype, frame) : nullptr;
    if (!row)
        return false;
    m_row = row;
    m_info = engine::RefPtr<CSNGObjectInfo>(new CSNGObjectInfo());
    // The new record starts with one reference and RefPtr adds another, so this release leaves
    // m_info as the sole owner.
    m_info->release();
    m_info->setFileName(file ? file : "");
    m_info->setObjType(type);
    m_info->setObjSubType(subtype);
    m_info->setObjSpriteFrame(frame);
    m_info->setMirror(static_cast<uint8_t>(mirror));
    m_info->setBuildTime(server_time::serverNow());
    // A missing or unloadable script does not fail the call: the record and row stay bound and the
    // object merely has no picture.
    CZQSprPacker::getPacker()->ReadSprGamePacker(kObjectPack, true);
    if (file && *file && AddSpriteScriptInfo(file))
        ChangeFrame(static_cast<unsigned>(frame < 0 ? 0 : frame));
    if (m_row->getBasicQueue() > 0 && m_info->getCurrent_Slot() == 0)
        m_info->setCurrent_Slot(m_row->getBasicQueue());
    // Shop and inventory pictures face the way they are asked to, as well.
    if (m_info->getMirror() != 0)
        setFlipX(true);
    switch (type) {
    // Villas and doors are scheduled here even in the inventory, unlike the mailbox below, which
    // first checks m_inven.
    case kKindVilla:
    case kTypeDoor: scheduleUpdate(true); break;
    case kTypeFridge:
    case kTypeMixer:
    case kTypeSnackBooth:
    case kTypeOven: applyStorageEffect(); break;
    case kKindMailbox:
        if (!appApi().CZQGameLayer.getisFriendMap())
            for (int effect : {kEffectMailbox, kEffectMailCount})
                SetObjEffect(effect);
        if (!m_inven)
            scheduleUpdate(true);
        break;
    case kKindTruckStand: create_StandTruck(); break;
    default: break;
    }
    applyWallShade(this, *m_info);
    checkPetToy_Break_Effect();
    return true;
}

// An object with something growing or stored, that is a CropObjId of 0 or more, gets no effect
// here. Litter shows only on the player's own map; a littered storage on a friend's map looks
// idle.
void CSNGCatInnerObj::applyStorageEffect()
{
    if (m_info->getCropObjId() < 0)
        SetObjEffect(!appApi().CZQGameLayer.getisFriendMap() && m_info->getLitterStatus() != 0 ? kEffectLitter : kEffectIdle);
}

void CSNGCatInnerObj::applyWallShade(engine::Sprite* sprite, const CSNGObjectInfo& info)
{
    if (info.getObjType() != kTypeWall)
        return;
    // Equal red, green and blue darken the wall without tinting it. The shade depends on the side
    // the wall faces, so it has to be applied again after each turn.
    const uint8_t shade = info.getMirror() != 0 ? kWallLit : kWallShade;
    sprite->setColor(engine::Color3B{shade, shade, shade});
}

// Gives a separate record, so later changes to one do not reach the other. Fields are listed by
// hand: one added to CSNGObjectInfo must be added here too, or the copy keeps its default.
engine::RefPtr<CSNGObjectInfo> CSNGCatInnerObj::copyRecord(const CSNGObjectInfo& from)
{
    engine::RefPtr<CSNGObjectInfo> to(new CSNGObjectInfo());
    to->release();
#define CAFE_COPY_FIELD(name) to->set##name(from.get##name())
    CAFE_COPY_FIELD(MapPos); CAFE_COPY_FIELD(CafeId); CAFE_COPY_FIELD(ObjsId); CAFE_COPY_FIELD(ObjType);
    CAFE_COPY_FIELD(ObjSubType); CAFE_COPY_FIELD(ObjSpriteFrame); CAFE_COPY_FIELD(Index); CAFE_COPY_FIELD(FileName);
    CAFE_COPY_FIELD(Mirror); CAFE_COPY_FIELD(CropObjId); CAFE_COPY_FIELD(FavorId); CAFE_COPY_FIELD(FavorName);
    CAFE_COPY_FIELD(FavorFriend_url); CAFE_COPY_FIELD(FavorFriendType); CAFE_COPY_FIELD(FavorFacebookId);
    CAFE_COPY_FIELD(Count); CAFE_COPY_FIELD(Time); CAFE_COPY_FIELD(LitterStatus); CAFE_COPY_FIELD(DurationTime);
    CAFE_COPY_FIELD(StartTime); CAFE_COPY_FIELD(GoAttrTime); CAFE_COPY_FIELD(ActionState); CAFE_COPY_FIELD(InInvenTime);
    CAFE_COPY_FIELD(Current_Slot); CAFE_COPY_FIELD(BuildTime); CAFE_COPY_FIELD(BuildCnk);
    CAFE_COPY_FIELD(PetToy_UsedCount); CAFE_COPY_FIELD(DRB);
#undef CAFE_COPY_FIELD
    return to;
}

// Takes over the record and the row alone. The picture, overlays, outline and running animations
// of the target stay as they were.
CSNGCatInnerObj& CSNGCatInnerObj::operator=(const CSNGCatInnerObj& other)
{
    // Without this test, assigning an object to itself would replace its server id with the unsent
    // mark.
    if (&other == this)
        return *this;
    if (other.m_info) {
        m_info = copyRecord(*other.m_info);
        // Unsent: the copy is no object the server knows.
        m_info->setObjsId(static_cast<uint32_t>(-1));
    } else {
        m_info.reset();
    }
    // The row is shared by pointer because it belongs to the object table, while the record above
    // is duplicated.
    m_row = other.m_row;
    return *this;
}

engine::SpriteBatchNode* CSNGCatInnerObj::SetBatchNode()
{
    // The batch is made once and reused. A failed creation leaves the member null, so the next
    // call tries again.
    if (m_batchNode)
        return m_batchNode.get();
    const SPRITEINFO* script = getSpriteInfo();
    if (!script)
        return nullptr;
    const std::string& name = script->fileName;
    // The picture is taken to sit beside its frame list under the same name: "sofa.plist" gives
    // "sofa.png". A name without ".plist" is used unchanged.
    const std::size_t cut = name.find(".plist");
    const std::string image = cut == std::string::npos ? name : name.substr(0, cut) + ".png";
    m_batchNode = engine::SpriteBatchNode::create(image, kBatchCapacity);
    return m_batchNode.get();
}

void CSNGCatInnerObj::StartAnimation()
{
    CZQBaseSprite::StartAnimation();
    // The upgrade mark is a separate child with its own animation, so it must be started and
    // stopped along with the object. The cast gives null when there is no mark.
    if (auto* mark = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagUpgradeMark)))
        mark->StartAnimation();
}

void CSNGCatInnerObj::StopAnimation()
{
    CZQBaseSprite::StopAnimation();
    if (auto* mark = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagUpgradeMark)))
        mark->StopAnimation();
}

void CSNGCatInnerObj::CB_SelfKill(engine::Node* node, void*)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void CSNGCatInnerObj::EndMaking_Production_Effect(engine::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// Needs m_info and m_row bound. In the inventory just the wall shade applies, so nothing there is
// flipped or shown as under construction.
void CSNGCatInnerObj::applyLook()
{
    if (!m_inven) {
        if (m_info->getMirror() != 0)
            setFlipX(true);
        if (buildable(*m_row)) {
            const uint32_t now = CZQTimer::getShareLocalizaion()->ServerTime;
            // Signed: a build start ahead of the clock is still building, not long finished.
            const int64_t elapsed = server_time::elapsed(now, m_info->getBuildTime());
            // A start time of 0 means no build was begun, and a BuildCnk other than 0 ends the
            // building look. With a start of 1000 and a build time of 600, the object is Building
            // at 1300 and Unopened at 1700.
            const bool started = m_info->getBuildTime() != 0 && m_info->getBuildCnk() == 0;
            if (started && elapsed != m_row->getBuildTime()) {
                m_buildState = elapsed < m_row->getBuildTime() ? BuildState::Building : BuildState::Unopened;
                SetObjEffect(kEffectBuilding);
                // The object's own picture is made fully transparent while the building effect
                // stands in its place.
                setOpacity(0);
                // Built but not opened: the box's finished look, which the tap that opens it asks for.
                if (m_buildState == BuildState::Unopened && m_effectBox)
                    m_effectBox->ChangeFrame(1);
            } else {
                setOpacity(255);
            }
        }
    }
    applyWallShade(this, *m_info);
}

void CSNGCatInnerObj::setShowUpgradePettoyEffect(int)
{
    if (engine::Node* mark = getChildByTag(kTagUpgradeMark))
        mark->removeFromParentAndCleanup(true);
}

void CSNGCatInnerObj::setObjOpacity(uint8_t opacity, bool force)
{
    const int rowType = m_row ? m_row->getType() : 0;
    // Objects of these two row types keep their opacity when others are dimmed, unless the caller
    // forces the change.
    if (!force && (rowType == 42 || rowType == 56))
        return;
    // Matching opacity ends the call before the children are visited, so a child added since the
    // last change is not brought into line by repeating the same value.
    if (getOpacity() == opacity)
        return;
    CZQBaseSprite::setOpacity(opacity, true);
    if (auto* mark = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagUpgradeMark)))
        mark->setOpacity(opacity, true);
    for (engine::Node* child : getChildren()) {
        auto* script = dynamic_cast<CZQBaseSprite*>(child);
        const int tag = child->getTag();
        if (script && tag != kTagDisableText && tag != kTagGuideArrow) {
            // A working animation switched off by opacity 0 stays off.
            if (tag == kTagDirect && script->getOpacity() == 0)
                continue;
            script->setOpacity(opacity, true);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            sprite->setOpacity(opacity);
        }
    }
}

namespace {

// The working animation of a machine type, and whether the machine's own animation runs too.
struct WorkingLook {
    int type;
    const char* script;  // null: the type has none
    bool ownAnimation;
};
constexpr WorkingLook kWorkingLooks[] = {
    {6, "machineeff_mixer.spr", true},      {8, "cafe_oven_ani.spr", false},     {5, nullptr, false},
    {7, nullptr, false},                    {34, nullptr, false},                {29, "machineeff_fodder.spr", true},
    {30, "machineeff_yo.spr", true},        {31, "machineeff_coffee.spr", true}, {32, "cafe_wisk_ani.spr", true},
    {33, "machineeff_bread.spr", false},    {35, "cafe_icecream_ani.spr", true}, {36, "machineeff_pie.spr", false},
    {37, "machineeff_jam.spr", true},       {38, "machineeff_teamaker.spr", false}, {48, "machineeff_cake.spr", false},
};
constexpr WorkingLook kOtherWorkingLook{0, "cafe_oven_ani.spr", false};
constexpr int kDirectStop = 0;
constexpr int kDirectWorking = 2;

} // namespace

CZQBaseSprite* CSNGCatInnerObj::getDirect() const { return dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagDirect)); }

// Switches the working animation on or off. Whatever the value, the current overlay goes first, so
// repeated calls never stack two. Stop also halts the object's own animation, and any value
// besides stop and working just leaves the overlay removed.
void CSNGCatInnerObj::setObjDirect(int direct)
{
    if (CZQBaseSprite* old = getDirect()) {
        old->StopAnimation();
        old->removeFromParentAndCleanup(true);
    }
    // This records the requested state, not the visible one: it is true even for a machine type
    // without an overlay script.
    m_working = direct == kDirectWorking && m_info;
    if (direct == kDirectStop) {
        StopAnimation();
        return;
    }
    if (direct != kDirectWorking || !m_info)
        return;
    const int type = m_info->getObjType();
    const WorkingLook* look = &kOtherWorkingLook;
    for (const WorkingLook& l : kWorkingLooks)
        if (l.type == type)
            look = &l;
    // The object's own animation does not depend on the overlay and runs even if its script fails
    // to load.
    if (look->ownAnimation)
        StartAnimation();
    CZQBaseSprite* working = look->script ? CZQBaseSprite::create(look->script) : nullptr;
    if (!working)
        return;
    working->setPosition({getContentSize().width * 0.5f, 0});
    addChild(working, static_cast<int>(getChildren().size()), kTagDirect);
    working->ChangeFrame(0);
    // An overlay with opacity 0 is attached but not started, and setObjOpacity later leaves it at
    // 0.
    if (working->getOpacity() != 0) {
        working->StartAnimation();
        working->setFlipX(m_info->getMirror() != 0);
        // Hidden while an object is picked up for moving.
        working->setVisible(worldApi().VAZPanZoomLayer.getSelectObject() == nullptr);
    }
}

void CSNGCatInnerObj::setMirrorEffrct(int mode)
{
    if (!m_info)
        return;
    // A negative mode toggles, 0 faces the object the plain way and a positive mode flips it. With
    // a record mirror of 1, mode -1 gives 0. The result is written to both sprite and record, so
    // they cannot drift apart.
    const bool flip = mode < 0 ? m_info->getMirror() == 0 : mode > 0;
    setFlipX(flip);
    m_info->setMirror(flip ? 1 : 0);
    if (m_effectBox)
        m_effectBox->setFlipX(flip);
    // Only a toggle turns the working animation and the upgrade mark with the object.
    if (mode < 0)
        for (int tag : {kTagDirect, kTagUpgradeMark})
            if (auto* child = dynamic_cast<engine::Sprite*>(getChildByTag(tag)))
                child->setFlipX(flip);
    if (auto* arrow = dynamic_cast<engine::Sprite*>(getChildByTag(kTagGuideArrow)))
        arrow->setFlipX(flip);
    applyWallShade(this, *m_info);
    // The broken mark of an expired toy stands off the middle by its own draw offset, mirrored.
    if (m_info->getObjType() == kKindPetToy)
        if (auto* mark = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagBrokenMark))) {
            // The bottom middle is the starting point, and the mark stays there when its script
            // has no frames.
            engine::Point at{getContentSize().width / 2, 0};
            if (!mark->getAniFrames().empty()) {
                const engine::Point offset = mark->getAniFrames().at(0)->getOffset();
                at = flip ? engine::Point{at.x - offset.x, at.y - offset.y} : engine::Point{at.x + offset.x, at.y + offset.y};
            }
            mark->setPosition(at);
        }
}

// The child's box is rebuilt in the space of this object's bounding box, treating the child as
// anchored at its bottom middle. With the box at (100, 50) and a 30 by 20 child at (40, 60), the
// hit area runs from x 125 to 155 and y 110 to 130.
bool CSNGCatInnerObj::childHolds(const engine::Node* child, const engine::Point& point) const
{
    if (!child || !child->isVisible())
        return false;
    const engine::Rect box = boundingBox();
    const engine::Size size = child->getContentSize();
    const engine::Rect hit(box.origin.x + child->getPositionX() - size.width * 0.5f, box.origin.y + child->getPositionY(),
                           size.width, size.height);
    return hit.containsPoint(point);
}

// Overlays are tested before the object's own frame because they can reach beyond it. The order
// matters for the menu board, whose marker may settle the answer before the balloon and the frame
// are tried.
bool CSNGCatInnerObj::IsTouch(const engine::Point& point)
{
    if (!isVisible() || !m_info || !m_row)
        return false;
    if (childHolds(getEffect(), point))
        return true;
    // An empty optional means the marker has no say and testing goes on. A value ends the test,
    // even when it is false.
    if (m_row->getType() == kTypeMenuBoard)
        if (const std::optional<bool> marker = touchMenuMarker(point))
            return *marker;
    if (childHolds(getChildByTag(kTagFavorBalloon), point))
        return true;
    const auto& frames = getAniFrames();
    // Without a frame to show there are no hit areas, and this test also keeps the frame lookup
    // below within range.
    const unsigned shown = getCurFrame();
    if (frames.size() == 0 || shown >= frames.size())
        return false;
    // A landmark side of subtype 1 takes taps only while a look change is chosen.
    if (m_row->getType() == kTypeLandmarkSide && m_row->getSubtype() == 1) {
        const CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0);
        if (!layer0 || !layer0->getChangeObjInfo())
            return false;
    }
    const engine::Rect box = boundingBox();
    const engine::Node* holder = getParent();
    const float scale = getScale();
    for (const engine::Rect& r : frames.at(shown)->hitRects()) {
        engine::Rect hit;
        if (m_row->getType() == kTypeOrder) {
            // An order or product icon hangs over its machine: its rectangles stand 130 points
            // above the machine's position, scaled with the icon.
            const engine::Point at = holder ? holder->getPosition() : engine::Point();
            // With the holder at (300, 100), a 40 by 30 rectangle and scale 0.5, the area covers x
            // 290 to 310 and y 230 to 245.
            hit = engine::Rect(at.x - r.size.width * 0.5f * scale, at.y + 130, r.size.width * scale, r.size.height * scale);
        } else {
            // Hit rectangles are measured from the frame's top left, while the box starts at its
            // bottom left. For a box at (100, 200) of 80 by 60 and a rectangle at (10, 5) of 20 by
            // 15, y is 200 + 60 - 20 = 240, and x is 110, or 150 when mirrored.
            hit.origin.x = m_info->getMirror() != 0 ? box.origin.x + box.size.width - (r.origin.x + r.size.width)
                                                    : box.origin.x + r.origin.x;
            hit.origin.y = box.origin.y + box.size.height - (r.origin.y + r.size.height);
            hit.size = r.size;
        }
        if (hit.containsPoint(point))
            return true;
    }
    return false;
}

void CSNGCatInnerObj::setDisableText(int kind)
{
    // The removal at the end finds the label by its tag, so an older label must go first or its
    // timer could take away the new one.
    EndDisableText();
    // The language text is shown as it stands: a '%' in a translation is no format.
    const std::string shown = kind >= 0 && kind < kDisableTextKinds ? text(kFirstDisableText + kind) : std::string();
    const engine::Size size = getContentSize();
    engine::LabelTTF* label =
        engine::LabelTTF::create(appApi().CZQGameLayer.fnPersianNumberChange(shown), kLabelFont, 16,
                                 engine::Size(size.width * 2, size.height), engine::TextHAlignment::Center,
                                 engine::TextVAlignment::Center);
    if (!label)
        return;
    label->setColor(engine::Color3B{255, 0, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({size.width * 0.5f, size.height * 0.5f - 35 + 3});
    addChild(label, 0, kTagDisableText);
    // The label stands for 3 seconds, fades for half a second and then removes itself.
    label->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeOut::create(0.5f),
                                              engine::CallFuncN::create([this](engine::Node*) { EndDisableText(); })));
}

void CSNGCatInnerObj::EndDisableText()
{
    if (engine::Node* old = getChildByTag(kTagDisableText))
        old->removeFromParentAndCleanup(true);
}

// Tests whether a guest can walk from the door to this object and locks or unlocks it to match.
// Without a door or a record nothing changes, so an earlier lock stays.
void CSNGCatInnerObj::checkAttachAble(bool showText)
{
    const CSNGCatInnerObj* door = cafe_layers::firstOnMap(kTypeDoor);
    if (!door || !m_info)
        return;
    // Guests step out of the door on the side it opens to.
    const CSNGObjectInfo* at = door->getObjInfo();
    // For a door at (5, 8) the path starts at (4, 8) when mirrored and at (5, 7) otherwise.
    const float sx = at->getMirror() != 0 ? at->getMapPos().x - 1 : at->getMapPos().x;
    const float sy = at->getMirror() != 0 ? at->getMapPos().y : at->getMapPos().y - 1;
    // The step through int matters: converting a negative float straight to an unsigned byte is
    // undefined, while an int wraps in a defined way.
    const auto asByte = [](float v) { return static_cast<uint8_t>(static_cast<int>(v)); };
    const stPOINT start{asByte(sx), asByte(sy)};
    const stPOINT goal{asByte(m_info->getMapPos().x), asByte(m_info->getMapPos().y)};
    if (CZQPathFinder::getInstance()->PathFind(start, goal, false, false).empty()) {
        setUseAttr(true);
        // The check can run many times while the object stays blocked, so the lock is added only
        // if it is not there yet.
        if (!getChildByTag(kTagLock))
            if (engine::Sprite* lock = engine::Sprite::create(kLockPicture)) {
                lock->setAnchorPoint({0, 0});
                addChild(lock, 0, kTagLock);
            }
        if (showText)
            setDisableText(m_info->getObjType() == kTypeCounter ? 4 : 1);
    } else {
        setUseAttr(false);
        if (engine::Node* lock = getChildByTag(kTagLock))
            lock->removeFromParentAndCleanup(true);
    }
}

void CSNGCatInnerObj::describe(std::string& out) const
{
    if (!m_info)
        return;
    // The line is appended to what the caller already has, and snprintf cuts it at the buffer's
    // size instead of overrunning.
    char line[128];
    // Ids are kept unsigned; the fixed objects' negative ones read as they were given.
    std::snprintf(line, sizeof line, "id=%d T=%d S=%d F=%d tile=(%d,%d) mirror=%d", static_cast<int32_t>(m_info->getObjsId()),
                  m_info->getObjType(), m_info->getObjSubType(), m_info->getObjSpriteFrame(),
                  static_cast<int>(m_info->getMapPos().x), static_cast<int>(m_info->getMapPos().y),
                  static_cast<int>(m_info->getMirror()));
    out += line;
    // A machine's production, whose making icon is hidden while it works.
    if (!m_makingProducts.empty() || !m_completProducts.empty())
        out += engine::formatString(" making=%zu finished=%zu", m_makingProducts.size(), m_completProducts.size());
}

// --- attraction use ---

void CSNGCatInnerObj::AttrObjAction(engine::Node* pet)
{
    // Pet toys alone respond, judged by the row's type rather than the record's.
    if (!m_row || m_row->getType() != 2)
        return;
    StartAnimation();
    petsApi().CZQPet.select(pet);
}

void CSNGCatInnerObj::setSound()
{
    // Many rows may carry no sound, so an empty file name plays nothing.
    if (m_row && !m_row->getObjSoundFile().empty())
        playEffect(m_row->getObjSoundFile().c_str());
}
