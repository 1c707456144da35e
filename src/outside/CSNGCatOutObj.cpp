/*
 * Binds a record and a table row to a sprite, blocks the tiles it stands on, and then drives its
 * touches, mirroring, fading and construction. fnCheckBuildEffect hides an unfinished building,
 * shows the scaffold and starts a one-second tick; fnBuildTime calls it again when the time is up,
 * and the next touch asks for completion. fnOpenEvent takes the construction look away again. The
 * methods share m_info and m_row, which creation sets together and clears again when the sprite
 * script fails, so both are checked for null before use.
 */
#include "outside/CSNGCatOutObj.h"

#include <cstdio>

#include "app/AppApi.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/CZQOutLine.h"
#include "data/CZQSprPacker.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/platform/AlertBox.h"
#include "engine/render/RenderTexture.h"
#include "hud/HudApi.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "world/CZQPathFinder.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kObjectPack = "Data/Pack/Object.Pack";
constexpr const char* kScriptError = "outobjinfo error";
// The login chain's focus step that a finished construction on the map may not stay above.
constexpr int kFocusAfterBuild = 16;
// Children that keep their own opacity when the object fades.
constexpr int kTagKeepsOpacity = 6;
// Favour check mode of the outside objects; 1 means "can take one", 2 and more "one waits".
constexpr int kFavorOutside = 1;
// Charge kinds of the skin purchase.
constexpr int kChargeCash = 8;
constexpr int kChargeGold = 9;
// The world view's placement outline.
constexpr int kPlaceOutlineWidth = 4;
constexpr uint8_t kPlaceOutlineOpacity = 130;
// The repair effect.
constexpr const char* kRepairGlow = "acquire_eff.spr";
constexpr const char* kRepairSparks[] = {"exeff_repair_a.spr", "exeff_repair_b.spr"};
constexpr int kRepairGlowZ = 100000;
constexpr float kRepairSparkDelay = 0.5f;
constexpr float kRepairSparkY = -20;

// Both the touch and the construction look ask this, so a type missing here never gets a scaffold,
// a tick or a completion touch, whatever its build time.
bool buildsUnderScaffold(int rowType)
{
    switch (rowType) {
    case CSNGCatOutObj::kTypeForge:
    case CSNGCatOutObj::kTypeUpgrade:
    case CSNGCatOutObj::kTypeAlchemy:
    case CSNGCatOutObj::kTypeToolWorks:
    case CSNGCatOutObj::kTypePetHouse: return true;
    default: return false;
    }
}

// Read afresh on each call and possibly null, which is why the callers test it before a lookup.
const CZQObjectData* table() { return CZQObjectData::_sm_SharedGameObjData; }

// Makes a new action each time, because one action instance cannot serve in several running
// sequences.
engine::CallFuncND* endEffect()
{
    return engine::CallFuncND::create(CZQEffectAction::GetInstance(),
                                      engine::callfuncND_selector(&CZQEffectAction::EndEffect), nullptr);
}

// The world view's placement outline around `sprite`, as a child of the view under the pick tag.
engine::RenderTexture* placeOutline(VAZPanZoomLayer* view, engine::Sprite* sprite)
{
    // Without a texture there is nothing to copy, so the caller gets null and has to cope with
    // having no outline.
    if (!sprite || !sprite->getTexture())
        return nullptr;
    const engine::Size size = sprite->getContentSize();
    // The margin is added on both sides: a sprite of 100 by 50 with width 4 gets a picture of 108
    // by 58.
    engine::RenderTexture* outline = engine::RenderTexture::create(static_cast<int>(size.width) + 2 * kPlaceOutlineWidth,
                                                                   static_cast<int>(size.height) + 2 * kPlaceOutlineWidth);
    if (!outline)
        return nullptr;
    CZQOutLine::drawCopies(outline, sprite, size, kPlaceOutlineWidth, engine::Color3B{255, 255, 255},
                           kPlaceOutlineOpacity);
    const engine::Point centre{size.width * 0.5f, size.height * 0.5f};
    // The centre goes through world space because the sprite's parent need not be the view that
    // receives the outline.
    outline->setPosition(view->convertToNodeSpace(sprite->convertToWorldSpace(centre)));
    // One z-order below the sprite, and under a tag by which setMirrorEffrct finds and replaces
    // it.
    view->addChild(outline, sprite->getZOrder() - 1, VAZPanZoomLayer::kTagPickOutline);
    return outline;
}

} // namespace

CSNGCatOutObj::CSNGCatOutObj() = default;

CSNGCatOutObj::~CSNGCatOutObj()
{
    unschedule(engine::schedule_selector(&CSNGCatOutObj::fnBuildTime));
}

CSNGCatOutObj& CSNGCatOutObj::operator=(const CSNGCatOutObj& other)
{
    // Assigning an object to itself would otherwise swap its record for a clone and drop its
    // overlay pointers.
    if (this == &other)
        return *this;
    if (other.getSpriteInfo())
        CopySprite(&other);
    setPosition(other.getPosition());
    setAnchorPoint(other.getAnchorPoint());
    setScaleX(other.getScaleX());
    setScaleY(other.getScaleY());
    setFlipX(other.isFlipX());
    // Called by its qualified name so that no override further down the class chain runs during
    // the copy.
    engine::Sprite::setOpacity(other.getOpacity());
    setColor(other.getColor());
    setVisible(other.isVisible());
    setTag(other.getTag());
    setZOrder(other.getZOrder());
    // The copy edits its record while the original keeps standing where it was.
    m_info = other.m_info ? other.m_info->clone() : engine::RefPtr<CSNGOutObjectInfo>();
    m_row = other.m_row;
    // The overlays are children of the original; the copy has none of its own and no tick.
    m_effectA.reset();
    m_effectB.reset();
    m_signLabel.reset();
    // The kind is carried over although the overlay sprites are not, so on a copy getEffectType
    // can name an overlay that getEffectA does not hold.
    m_effectType = other.m_effectType;
    m_baseScale = other.m_baseScale;
    m_buildTimer = false;
    return *this;
}

bool CSNGCatOutObj::CreateOutObj(CSNGOutObjectInfo* info)
{
    if (!info || !table())
        return false;
    const int type = info->getObjType();
    // A pet house's frame is its skin; its row is that of frame 0.
    ObjData* row = table()->FindObjData(type, info->getObjSubType(), type == kTypePetHouse ? 0 : info->getObjSpriteFrame());
    if (!row)
        return false;
    m_info = info;
    m_row = row;
    CZQSprPacker::getPacker()->ReadSprGamePacker(kObjectPack, true);
    if (!AddSpriteScriptInfo(info->getFileName().c_str())) {
        // Undoes the binding made above, so a failed object reads as having no record: tileX and
        // tileY give 0 and getVazObjInfo gives null.
        m_info.reset();
        m_row = nullptr;
        engine::AlertBox::show(kScriptError, kScriptError);
        return false;
    }
    // A negative frame becomes 0 before the cast, since -1 as unsigned would be a huge frame
    // index. A pet house is left out because its frame number names a skin and not a picture of
    // this sprite.
    if (type != kTypePetHouse)
        ChangeFrame(static_cast<unsigned>(info->getObjSpriteFrame() < 0 ? 0 : info->getObjSpriteFrame()));
    // These read the tile from m_info, so the record has to be bound before the footprint is
    // blocked.
    const int x = tileX();
    const int y = tileY();
    CZQPathFinder::getInstance()->setMapDisAble_OutMap(x, y, row->getWorkspaceX(), row->getWorkspaceY(), info->getMirror(),
                                                       CZQPathFinder::kBlocked, row->getType());
    // Objects with a larger x + y are drawn later and so cover those behind them; tile (10, 5)
    // gives 10 + 5 + 143 = 158.
    setZOrder(x + y + kDepthBase);
    setFlipX(info->getMirror() != 0);
    if (!onFriendMap() && socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorOutside, info->getObjsId(), nullptr, this, 0) == 1)
        showOverlay(kOutEffectFavor);
    // Taken once the sprite is loaded; Select_Action returns to this scale after its bounce.
    m_baseScale = getScale();
    return true;
}

// Differs from the version that takes a record: the row is looked up with the frame as given for
// every type, the z-order is left alone, and the new record gets neither an id nor a map position
// here.
bool CSNGCatOutObj::CreateOutObj(const char* file, int type, int subtype, int frame, unsigned char mirror, bool built)
{
    ObjData* row = table() ? table()->FindObjData(type, subtype, frame) : nullptr;
    if (!row)
        return false;
    engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
    // Gives up the reference that came with new, leaving the RefPtr as the owner; otherwise the
    // record would outlive the object.
    info->release();
    info->setFileName(file ? file : "");
    info->setObjType(type);
    info->setObjSubType(subtype);
    info->setObjSpriteFrame(frame);
    info->setMirror(mirror);
    info->setisBuilding(built);
    m_info = info;
    m_row = row;
    CZQSprPacker::getPacker()->ReadSprGamePacker(kObjectPack, true);
    if (!AddSpriteScriptInfo(info->getFileName().c_str())) {
        m_info.reset();
        m_row = nullptr;
        return false;
    }
    ChangeFrame(static_cast<unsigned>(frame < 0 ? 0 : frame));
    CZQPathFinder::getInstance()->setMapDisAble_OutMap(tileX(), tileY(), row->getWorkspaceX(), row->getWorkspaceY(), mirror,
                                                       CZQPathFinder::kBlocked, row->getType());
    setFlipX(mirror != 0);
    if (!onFriendMap() && socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorOutside, info->getObjsId(), nullptr, this, 0) == 1)
        showOverlay(kOutEffectFavor);
    m_baseScale = getScale();
    return true;
}

bool CSNGCatOutObj::IsTouch(const engine::Point& point)
{
    if (!isVisible())
        return false;
    const auto& frames = getAniFrames();
    const unsigned shown = getCurFrame();
    // A frame index past the end of the list has no rectangles to test, so it counts as not
    // touched.
    if (frames.size() == 0 || shown >= frames.size())
        return false;
    const bool mirrored = m_info && m_info->getMirror() != 0;
    const engine::Rect box = boundingBox();
    // Rectangles are measured from the top of the frame.
    for (const engine::Rect& r : frames.at(shown)->hitRects()) {
        // For a box at (100, 200) sized 80 by 60 and a rectangle at (10, 5) sized 20 by 15, x is
        // 100 + 10 = 110, or mirrored 100 + 80 - 30 = 150. In both cases y is 200 + 60 - 20 = 240,
        // because the rectangle counts downwards and the box upwards.
        engine::Rect hit;
        hit.origin.x = mirrored ? box.origin.x + box.size.width - (r.origin.x + r.size.width) : box.origin.x + r.origin.x;
        hit.origin.y = box.origin.y + box.size.height - (r.origin.y + r.size.height);
        hit.size = r.size;
        if (hit.containsPoint(point))
            return true;
    }
    return false;
}

// The checks run in a fixed order: held item, waiting favour, then construction. The first one
// that applies ends the touch, so moving one changes which action wins.
int CSNGCatOutObj::IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point)
{
    (void)point;
    if (onFriendMap())
        return 0;
    const int rowType = m_row ? m_row->getType() : 0;
    CSNGCatOutObjMgr* home = outside_layers::shown(0);
    CSNGObjectInfo* item = home ? home->getChangeOutObjInfo() : nullptr;
    // Obstacles do not bounce, nor does a pet house while an item is held; the sound below plays
    // in these cases too.
    if (rowType != kTypeDummy && !(rowType == kTypePetHouse && item))
        Select_Action();
    fnSetSound();

    if (item && item->getObjType() > 0) {
        // An item of the object's own type hands the touch on at once, before favours and
        // construction are looked at.
        if (item->getObjType() == rowType)
            return 1;
        if (item->getObjType() == kTypePetHouseSkin && rowType == kTypePetHouse) {
            if (!m_info || !m_info->getisBuilding())
                return 0;
            // Frame 0 counts as skin 1, so a held skin of subtype 1 changes nothing on a house
            // with frame 0 or frame 1.
            const int skin = m_info->getObjSpriteFrame() == 0 ? 1 : m_info->getObjSpriteFrame();
            if (skin == item->getObjSubType())
                return 0;
            CSNGUser* user = appApi().CZQGameLayer.getUser();
            const CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr;
            const int owned = inven ? inven->fnGetSearchObjectCount(item->getObjType(), item->getObjSubType(),
                                                                    item->getObjSpriteFrame())
                                    : 0;
            // With none in the inventory the skin has to be bought, which needs a row marked
            // visible and a price. Cash is tried first, so a skin with both prices is charged in
            // cash only; one with neither opens no purchase.
            if (owned < 1) {
                const ObjData* skinRow = table() ? table()->FindObjData(item->getObjType(), item->getObjSubType(),
                                                                        item->getObjSpriteFrame())
                                                 : nullptr;
                if (skinRow && skinRow->getSVisible() == 1) {
                    const auto paid = engine::callfuncND_selector(&CSNGCatOutObj::onSkinPaid);
                    if (skinRow->getCash() > 0)
                        shopApi().VAZCharge.fnChargeShow(true, kChargeCash, skinRow->getCash(), this, paid, nullptr);
                    else if (skinRow->getGold() > 0)
                        shopApi().VAZCharge.fnChargeShow(true, kChargeGold, skinRow->getGold(), this, paid, nullptr);
                }
            } else {
                outsideApi().VAZCatOut_PetMatchingHouse.delete_pet_house_inven_obj(this);
            }
            // The selection is dropped whether the skin was owned, offered for sale or not for
            // sale. A purchase can still finish, since onSkinPaid works on this object and not on
            // the selection.
            if (view) {
                view->setBeforeInstallOutObject(nullptr);
                view->setSelectOutObject(nullptr);
            }
            return 0;
        }
    }

    // Comes before the construction check, so a waiting favour is taken first and it needs another
    // touch to complete a building or open its gauge.
    if (socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorOutside, m_info ? m_info->getObjsId() : 0, nullptr, this, 0) >= 2) {
        socialApi().CZQFavorInfoAdmin.fnDone_favor_sys_obj(kFavorOutside, this);
        return 0;
    }
    if (!buildsUnderScaffold(rowType))
        return 1;
    if (!m_info || m_info->getisBuilding())
        return 1;
    // Seconds decide, not ribbons: the ribbon table asks one ribbon for the last minute and
    // none for long constructions, so a ribbon count says nothing about the end.
    if (fnCheckBuildTime(false) < 1)
        fnComplete_system_obj();
    else
        hudApi().CSNGBuildGageWnd.ShowOutObjBuildGage(true, this);
    return 0;
}

void CSNGCatOutObj::onSkinPaid(engine::Node*, void*)
{
    outsideApi().VAZCatOut_PetMatchingHouse.create_pet_house_outcafe_obj(this);
}

void CSNGCatOutObj::setMirrorEffrct(int m)
{
    if (!m_info)
        return;
    // Kept because setMirror overwrites the value; the toggle and the sign check at the end both
    // need the old one.
    const uint8_t before = m_info->getMirror();
    const bool flip = m < 0 ? before == 0 : m > 0;
    setFlipX(flip);
    m_info->setMirror(flip ? 1 : 0);
    // Walls are shaded only when a side is named: mirrored gets full white, unmirrored a slightly
    // darker 240. A toggle with m below 0 leaves the colour as it was.
    if (m >= 0 && m_info->getObjType() == kTypeWall) {
        const uint8_t shade = flip ? 255 : 240;
        setColor(engine::Color3B{shade, shade, shade});
    }
    if (auto* arrow = dynamic_cast<engine::Sprite*>(getChildByTag(kTagNaviArrow)))
        arrow->setFlipX(flip);

    // The sign label and the outline stay out of the placement outline's picture.
    engine::Node* outline = getChildByTag(kTagOutline);
    if (m_signLabel)
        m_signLabel->setVisible(false);
    if (outline)
        outline->setVisible(false);
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // The outline is redrawn only when one is already up. The old one goes first, so if no new one
    // can be made the view is left without any.
    if (view && view->getChildByTag(VAZPanZoomLayer::kTagPickOutline)) {
        view->removeChildByTag(VAZPanZoomLayer::kTagPickOutline, true);
        auto* target = dynamic_cast<engine::Sprite*>(view->getSelectOutObject());
        CSNGCatOutObjMgr* home = outside_layers::shown(0);
        const bool holdingItem = home && home->getChangeOutObjInfo();
        const int frame = m_info->getObjSpriteFrame();
        // A house with a frame other than 0 or 1 shows its skin as a separate sprite, so that
        // sprite has to be flipped too, and the outline is drawn around it. While an item is held
        // the selected object stays the target.
        if (m_info->getObjType() == kTypePetHouse && frame != 0 && frame != 1 && !holdingItem) {
            if (auto* skin = dynamic_cast<engine::Sprite*>(outsideApi().VAZCatOut_PetMatchingHouse.getSkinSprite(this))) {
                skin->setFlipX(flip);
                target = skin;
            }
        }
        if (engine::RenderTexture* drawn = placeOutline(view, target)) {
            // The record already holds the new mirror value, so the test is for the footprint as
            // turned. Green means the place is free; red means it is taken or there is no row to
            // measure with.
            const bool free = m_row && CZQPathFinder::getInstance()->getIsOutMap_Enable(
                                           tileX(), tileY(), m_row->getWorkspaceX(), m_row->getWorkspaceY(),
                                           m_info->getMirror(), m_row->getType());
            if (engine::Sprite* picture = drawn->getSprite())
                picture->setColor(free ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 0, 0});
        }
    }
    if (m_signLabel)
        m_signLabel->setVisible(true);
    if (outline)
        outline->setVisible(true);

    // The label is rebuilt only if the value really changed; setting mirror 1 on a sign that is
    // already mirrored leaves it alone.
    if (m_info->getMirror() != before && m_row && m_row->getType() == kTypeSign && m_row->getSubtype() == kSubtypeCafeSign)
        showOverlay(kOutEffectSign);
}

void CSNGCatOutObj::setObjOpacity(uint8_t opacity, bool frames)
{
    // When the object itself already has this opacity the children are not visited, so a child
    // added since the last change keeps its own.
    if (getOpacity() == opacity)
        return;
    CZQBaseSprite::setOpacity(opacity, false);
    for (engine::Node* child : getChildren()) {
        const int tag = child->getTag();
        // A CZQBaseSprite is also a Sprite, so it has to be tested first to get the call that
        // takes the frames flag.
        if (auto* script = dynamic_cast<CZQBaseSprite*>(child)) {
            if (tag != kTagKeepsOpacity && tag != kTagNaviArrow)
                script->setOpacity(opacity, frames);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            sprite->setOpacity(opacity);
        }
    }
}

void CSNGCatOutObj::fnSetSound()
{
    if (m_row && !m_row->getObjSoundFile().empty())
        playEffect(m_row->getObjSoundFile().c_str());
}

void CSNGCatOutObj::Select_Action()
{
    // With a base scale of 0.5 the steps are 0.6, 0.5, 0.55 and 0.5. The targets are absolute and
    // not relative, so repeated touches do not make the object grow.
    const float s = m_baseScale;
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.07f, 1.2f * s), engine::ScaleTo::create(0.07f, s),
                                       engine::ScaleTo::create(0.07f, 1.1f * s), engine::ScaleTo::create(0.07f, s)));
}

void CSNGCatOutObj::fnSelectAction(eOUTOBJEFFECT kind)
{
    // The overlay is the last step of the sequence, so it appears only after the four scale steps,
    // 0.28 seconds in all.
    runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.07f, 1.2f), engine::ScaleTo::create(0.07f, 1.0f), engine::ScaleTo::create(0.07f, 1.1f),
        engine::ScaleTo::create(0.07f, 1.0f), engine::CallFuncN::create([this, kind](engine::Node*) { showOverlay(kind); })));
}

void CSNGCatOutObj::showOverlay(eOUTOBJEFFECT kind)
{
    // The kind is the object's state even when its picture does not load.
    setEffectType(kind);
    fnSetObjEffect(kind);
}

// A start at 1000 with a build time of 600 leaves 300 seconds at server time 1300; at 1700 the
// difference is -100 and the result is 0. Without a record the answer is 0 as well, which callers
// read as finished.
int CSNGCatOutObj::fnCheckBuildTime(bool ribbons)
{
    if (!m_info)
        return 0;
    const int64_t buildTime = m_row ? m_row->getBuildTime() : 0;
    // Signed: an unsigned difference never goes below zero, and the construction would never end.
    const int64_t left =
        static_cast<int64_t>(m_info->getCreateTime()) + buildTime - static_cast<int64_t>(server_time::serverNow());
    // Asking for the time also hides an object that is not yet built, so each tick keeps the
    // building invisible behind its scaffold.
    if (!m_info->getisBuilding() && getOpacity() != 0)
        setOpacity(0);
    // Has to come before the ribbon lookup, whose cast to unsigned needs a positive number.
    if (left <= 0)
        return 0;
    if (!ribbons)
        return static_cast<int>(left);
    return CZQObjectTables::getObjTables()->getFacility_NeedCount(static_cast<unsigned>(left));
}

void CSNGCatOutObj::fnCheckBuildEffect(bool startTimer)
{
    if (!m_row || m_row->getBuildTime() <= 0 || !buildsUnderScaffold(m_row->getType()) || !m_info ||
        m_info->getisBuilding())
        return;
    // The type in the row does not prove the class of the object, hence the cast; a forge gets its
    // call before it is hidden.
    if (m_row->getType() == kTypeForge)
        if (auto* forge = dynamic_cast<CSNGCatOut_ForgeObj*>(this))
            forge->fnMomentStopAction(false);
    // Done before the scaffold is shown, because this also fades the children and would make a
    // scaffold added earlier invisible.
    setObjOpacity(0, false);
    if (fnCheckBuildTime(false) < 1) {
        // Only lowers the step: 20 becomes 16, while 10 stays 10.
        if (appApi().CZQGameLayer.getFocusIndex() > kFocusAfterBuild)
            appApi().CZQGameLayer.setFocusIndex(kFocusAfterBuild);
        showOverlay(kOutEffectBuilt);
        return;
    }
    showOverlay(kOutEffectBuilding);
    // The flag keeps repeated calls from scheduling a second tick. A construction whose time is
    // already up returned above and never starts one.
    if (startTimer && !m_buildTimer) {
        schedule(engine::schedule_selector(&CSNGCatOutObj::fnBuildTime), 1.0f);
        m_buildTimer = true;
    }
}

void CSNGCatOutObj::fnBuildTime(float dt)
{
    (void)dt;
    // The seconds end the construction; the ribbon count runs out while time is still left.
    if (fnCheckBuildTime(false) >= 1)
        return;
    // The tick and its flag are cleared first, then the look is refreshed without asking for a new
    // timer. As no time is left, that call shows the finished scaffold. An object without a record
    // also lands here and simply stops ticking.
    unschedule(engine::schedule_selector(&CSNGCatOutObj::fnBuildTime));
    m_buildTimer = false;
    fnCheckBuildEffect(false);
}

// Reverses what fnCheckBuildEffect did. The record must be marked as built by then, since
// fnCheckBuildTime would otherwise set the opacity back to 0 the next time it is asked.
void CSNGCatOutObj::fnOpenEvent()
{
    removeTagged(kOutTagBuilder);
    showOverlay(kOutEffectNone);
    setObjOpacity(255, false);
    if (m_row && m_row->getType() == kTypeForge)
        if (auto* forge = dynamic_cast<CSNGCatOut_ForgeObj*>(this))
            forge->fnMomentStopAction(true);
}

void CSNGCatOutObj::fnRepairObj()
{
    const engine::Size size = getContentSize();
    if (CZQBaseSprite* glow = CZQBaseSprite::create(kRepairGlow); glow && glow->getAnimation()) {
        addChild(glow, kRepairGlowZ, kTagRepairGlow);
        glow->setAnchorPoint({0.5f, 0.5f});
        // Centred, a third of the height below the top: a sprite of 90 by 120 puts the glow at
        // (45, 80).
        glow->setPosition({size.width / 2, size.height - size.height / 3});
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), glow->getAnimation(), endEffect()));
    }
    const bool mirrored = m_info && m_info->getMirror() != 0;
    for (const char* script : kRepairSparks) {
        CZQBaseSprite* spark = CZQBaseSprite::create(script);
        if (!spark)
            continue;
        engine::Point at{size.width / 2, kRepairSparkY};
        if (!spark->getAniFrames().empty()) {
            const engine::Point offset = spark->getAniFrames().at(0)->getOffset();
            // The first frame's offset shifts the spark, and a mirrored object subtracts it on
            // both axes. With a width of 90 and an offset of (5, 3) the spark lands at (50, -17),
            // mirrored at (40, -23).
            at = mirrored ? engine::Point{at.x - offset.x, at.y - offset.y} : engine::Point{at.x + offset.x, at.y + offset.y};
        }
        spark->setPosition(at);
        // The child count grows with each spark, so the second one lies above the first.
        addChild(spark, static_cast<int>(getChildrenCount()) + 1);
        // Hidden until the Show step; otherwise the spark would stand still on the object during
        // the half-second delay.
        spark->setVisible(false);
        if (spark->getAnimation())
            spark->runAction(engine::Sequence::create(engine::DelayTime::create(kRepairSparkDelay), engine::Show::create(),
                                                      spark->getAnimation(), endEffect()));
        else
            spark->runAction(engine::Sequence::create(engine::DelayTime::create(kRepairSparkDelay), engine::Show::create(),
                                                      endEffect()));
    }
}

// The cast cuts towards zero, so 3.7 gives 3 and -1.5 gives -1.
int CSNGCatOutObj::tileX() const { return m_info ? static_cast<int>(m_info->getMapPos().x) : 0; }
int CSNGCatOutObj::tileY() const { return m_info ? static_cast<int>(m_info->getMapPos().y) : 0; }

bool CSNGCatOutObj::onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

void CSNGCatOutObj::describe(std::string& out) const
{
    if (!m_info)
        return;
    char line[160];
    // snprintf stops at the size of the buffer and still ends the text, so an overlong line is cut
    // short. The result is appended, and what the caller already had in the string stays.
    std::snprintf(line, sizeof line, "id=%d T=%d S=%d F=%d tile=(%d,%d) mirror=%d built=%d effect=%d",
                  m_info->getObjsId(), m_info->getObjType(), m_info->getObjSubType(), m_info->getObjSpriteFrame(),
                  tileX(), tileY(), static_cast<int>(m_info->getMirror()), m_info->getisBuilding() ? 1 : 0,
                  static_cast<int>(m_effectType));
    out += line;
}

void CSNGCatOutObj::removeSprite(engine::RefPtr<CZQBaseSprite>& sprite)
{
    if (!sprite)
        return;
    // Keeps the sprite alive while it is taken apart, as the caller's pointer is cleared first and
    // the parent lets go at the end. Clearing it early means the member never points to a
    // half-removed sprite.
    const engine::RefPtr<CZQBaseSprite> held = sprite;
    sprite.reset();
    if (engine::Node* stroke = held->getChildByTag(kTagOutline)) {
        CZQOutLine::_OutLineInstance->removeStroke(stroke);
        // A stroke no outline record knows still leaves with its sprite below.
    }
    held->StopAnimation();
    held->removeAllChildrenWithCleanup(true);
    held->removeFromParentAndCleanup(true);
}

void CSNGCatOutObj::removeTagged(int tag)
{
    engine::Node* child = getChildByTag(tag);
    if (!child)
        return;
    // The parent may hold the last reference, so this one keeps the child valid until the function
    // ends.
    const engine::RefPtr<engine::Node> held(child);
    // The outline record is told before the children are removed, while the stroke can still be
    // found by its tag.
    if (engine::Node* stroke = child->getChildByTag(kTagOutline))
        CZQOutLine::_OutLineInstance->removeStroke(stroke);
    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(child))
        sprite->StopAnimation();
    child->removeAllChildrenWithCleanup(true);
    child->removeFromParentAndCleanup(true);
}

void CSNGCatOutObj::keepTileInStep()
{
    // A hidden object keeps the tile it had, and so does everything while loading is still going
    // on.
    if (!Updata_User_Info::loadingEnded() || !isVisible() || !m_info)
        return;
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return;
    const engine::Point tile = view->getTilePosFromLocation(getPosition(), true);
    // The record is written only when the sprite has come to stand on another tile, so calling
    // this repeatedly for an object at rest changes nothing.
    if (tile != m_info->getMapPos())
        m_info->setMapPos(tile);
}
