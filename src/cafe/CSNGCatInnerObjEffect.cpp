// The overlays an interior object shows over its own sprite: status effects, the repair look of a
// system building, favour marks, the billboard picture, the mailbox basket, the expansion finish,
// the stands and the landmark flower bed.
#include <cstdio>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CSNGCatInnerTruckObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeApiInstall.h"
#include "cafe/CafeLayers.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQOutLine.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "net/CZQTimer.h"
#include "outside/OutsideApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/UserFacebookData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

namespace {

// gameLabel names this font for every language except kChineseLanguage, whose labels go out with
// no font named.
constexpr const char* kLabelFont = "Data/Font/NotoSans-Bold.ttf";
constexpr const char* kChineseLanguage = "Language_zh";
constexpr const char* kDefaultPicture = "Data/images/aUI/profile_default_pic.png";
constexpr const char* kAvatarBack = "Data/images/aUI/avata_bg.png";
// The giver's portrait sits one above its background, scaled into the 60-point round.
constexpr int kPortraitBackZ = 3000;
constexpr float kPortraitScale = 0.697674f;
// Favour list kinds: an object's favour, a billboard VIP's.
constexpr int kFavorKindObject = 0;
constexpr int kFavorKindBillboard = 2;
// The one-time hint type of a full storage.
constexpr int kHintStorageFull = 2;
// These row constants are compared with m_row->getType(), while kRecordPetToy is compared with it
// only in setFavor_Effect. A change in the object table's type numbers has to be followed here,
// because nothing ties the two together at compile time.
constexpr int kRowSystem = 42;
constexpr int kRowGarden = 56;
constexpr int kRowBillboard = 70;
constexpr int kRowLandmark = 74;
constexpr int kRowLandmarkTile = 75;
constexpr int kRowLandmarkSide = 76;
constexpr int kRecordPetToy = 2;
constexpr int kNpcCafe = 1;

bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }
bool movingObject() { return worldApi().VAZPanZoomLayer.getSelectObject() != nullptr; }

// A script overlay at a position; null when its script does not load.
CZQBaseSprite* overlay(const char* script, engine::Point at)
{
    // The sprite comes back without a parent, so the caller adds it and chooses its z. The
    // position is in the parent's coordinates, which for most overlays means the object's own
    // content box.
    CZQBaseSprite* sprite = CZQBaseSprite::create(script);
    if (sprite)
        sprite->setPosition(at);
    return sprite;
}

// Rotate 8 degrees, back 16, and home, forever.
engine::Action* swing()
{
    // The three turns add up to zero (8 - 16 + 8), so the relative rotations do not drift however
    // long the action repeats. One swing takes 1.2 seconds.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(0.3f, 8), engine::RotateBy::create(0.6f, -16), engine::RotateBy::create(0.3f, 8)));
}

// Plays the overlay's animation once and takes it away.
void playOnceAndRemove(CZQBaseSprite* sprite)
{
    // The sprite removes itself, so callers keep no pointer to it. Code that needs to follow its
    // frames looks it up by tag and has to expect null once the animation has run.
    sprite->StartAnimation();
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(sprite->getAniFrameTotalTime()),
                                               engine::Hide::create(), engine::RemoveSelf::create(true)));
}

// The fly-out singleton's end of an effect, once the sprite has played.
void endAfter(CZQBaseSprite* sprite, float seconds)
{
    // Unlike playOnceAndRemove this neither starts the animation nor removes the node itself. The
    // caller starts it, and after the delay the node is handed to CZQEffectAction to finish.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFuncN::create([](engine::Node* node) { CZQEffectAction::GetInstance()->EndEffect(node, nullptr); })));
}

// Text in any language but kChineseLanguage first passes through fnPersianNumberChange. Code that
// later compares or replaces the label's string must apply the same conversion, as setTruckNumber
// does.
engine::LabelTTF* gameLabel(const std::string& text, float size, engine::Size dimensions)
{
    std::string shown = text;
    std::string font;
    if (appApi().CZQGameLayer.getLanguage() != kChineseLanguage) {
        shown = appApi().CZQGameLayer.fnPersianNumberChange(shown);
        font = kLabelFont;
    }
    return engine::LabelTTF::create(shown, font, size, dimensions, engine::TextHAlignment::Center,
                                    engine::TextVAlignment::Center);
}

CSNGUser* user() { return appApi().CZQGameLayer.getUser(); }
const UserData* ownRecord()
{
    CSNGUser* u = user();
    return u ? u->getUserData() : nullptr;
}
CSNGFriendMgr* friends()
{
    CSNGUser* u = user();
    return u ? u->getFriendMgr() : nullptr;
}
// The record of the friend whose cafe is shown; null without one.
FriendInfo* visitedFriend()
{
    CSNGFriendMgr* mgr = friends();
    CSNGFriend* node = mgr ? mgr->getVisitFriend() : nullptr;
    return node ? node->getFriendInfo() : nullptr;
}
bool npcCafeShown()
{
    // Being on the friend map is required as well as the record, so a visited friend's record left
    // in the manager does not count while the own cafe is shown.
    const FriendInfo* visited = visitedFriend();
    return friendMap() && visited && visited->getCafeId() == kNpcCafe;
}

// The landmark grade (L) and flower-pot grade (F) of the shown cafe's layer 0.
struct Grades {
    // Both grades stay 0 when the map, its layer 0 or the layer's info is missing. Users must cope
    // with 0: fnLandMarkFrameChange clamps the resulting frame -1 to frame 0.
    int landmark = 0;
    int flowerpot = 0;
};
Grades layerGrades()
{
    Grades g;
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    if (const CBaseMapInfo* info = layer ? layer->getMapInfo() : nullptr) {
        g.landmark = info->getLandMarkGrade();
        g.flowerpot = info->getFlowerpotGrade();
    }
    return g;
}

std::string numberText(int n)
{
    // Sixteen bytes hold the longest 32-bit value, "-2147483648", which needs twelve with its
    // terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

// The facility timer of a system building (or the garden) and its before-look; `known` is false
// for the subtypes that have no timer.
struct Facility {
    // The time is a marker as well as a clock value. In setRepair_Effect 0 means the repair has
    // not begun, 1 means it is finished and the building works, and anything else is the server
    // time at which it started. The default of 1 therefore makes a building without a timer count
    // as working.
    uint32_t time = 1;
    const char* beforeLook = nullptr;
    bool known = false;
};
struct FacilityTimes {
    // Zero times read as "not begun", so when no player or friend record is found the timed
    // buildings come out locked rather than finished.
    uint32_t bus = 0, salon = 0, magic = 0, hotel = 0, garden = 0, dressShop = 0, upgrade = 0;
    int level = 1;
};

FacilityTimes facilityTimes()
{
    // On a friend's map a missing friend record leaves the defaults in place. It does not fall
    // back to the player's own record, which would show the player's repairs in somebody else's
    // cafe.
    FacilityTimes t;
    if (friendMap()) {
        if (const FriendInfo* f = visitedFriend()) {
            t.bus = static_cast<uint32_t>(f->getBusTime());
            t.salon = static_cast<uint32_t>(f->getSalonTime());
            t.magic = static_cast<uint32_t>(f->getMagicTime());
            t.hotel = static_cast<uint32_t>(f->getHotelTime());
            t.garden = static_cast<uint32_t>(f->getSecretGardenTime());
            t.dressShop = static_cast<uint32_t>(f->getDressShopTime());
            t.upgrade = static_cast<uint32_t>(f->getUpgradeObjTime());
            t.level = f->getLevel();
        }
    } else if (const UserData* u = ownRecord()) {
        t.bus = u->getBusTime();
        t.salon = u->getSalonTime();
        t.magic = u->getMagicTime();
        t.hotel = u->getHotelTime();
        t.garden = u->getSecretGardenTime();
        t.dressShop = u->getDressShopTime();
        t.upgrade = u->getUpgradeObjTime();
        t.level = u->getLevel();
    }
    return t;
}

Facility facilityOf(int rowType, int subtype, const FacilityTimes& t)
{
    // The garden is recognised by its row type before the subtype is looked at, so a garden row
    // whose subtype happens to be 2 or 5 still gets the garden's timer and look.
    if (rowType == kRowGarden)
        return {t.garden, "secretgarden_before.spr", true};
    switch (subtype) {
    case 2: return {t.bus, "busstop_before.spr", true};
    case 5: return {t.magic, "magiccafe_before.spr", true};
    case 7: return {t.salon, "petsalon_before.spr", true};
    case 13: return {t.dressShop, "fashionshop_before.spr", true};
    case 16: return {t.upgrade, "upgrade_before.spr", true};
    case 6: return {t.hotel, "pethotel_before.spr", true};
    default: return {};
    }
}

} // namespace

// --- status effects --------------------------------------------------------------------------

void CSNGCatInnerObj::dropOverlay(engine::RefPtr<CZQBaseSprite>& holder, bool outline)
{
    // The order matters. The stroke is found through a tagged child, so it has to go before the
    // children do, and the holder is reset last because it keeps the sprite alive through the
    // calls before it. An empty holder is accepted, which lets callers drop without checking
    // first.
    if (!holder)
        return;
    if (outline)
        if (engine::Node* outlined = holder->getChildByTag(kTagOutlined))
            CZQOutLine::_OutLineInstance->removeStroke(outlined);
    holder->stopAllActions();
    holder->removeAllChildrenWithCleanup(true);
    holder->removeFromParentAndCleanup(true);
    holder.reset();
}

// Replaces the object's main effect. The old one goes before anything is checked, so an id that
// builds nothing still clears it. Only m_effect is dropped here: overlays kept in other holders,
// such as m_effectBox, m_spoil or m_effectFavorIng, survive until their own ids or methods drop
// them.
void CSNGCatInnerObj::SetObjEffect(int id)
{
    dropOverlay(m_effect, true);
    if (!m_info || !m_row)
        return;
    if (!buildObjEffect(id))
        return;
    // Status effects hide while an object is picked up on the own cafe; the event marks keep
    // the visibility their rule gave them.
    if (m_effect && !friendMap() && id != 17 && id != 18)
        m_effect->setVisible(!movingObject());
}

// Returns false only when the main sprite of the effect could not be loaded. True does not promise
// an overlay, because an id may merely clear something, store its sprite in another holder, or
// find that its condition is not met. The caller therefore tests m_effect again.
bool CSNGCatInnerObj::buildObjEffect(int id)
{
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    // The child count at the moment of the call serves as the z order. An overlay added later gets
    // a higher z than one added before it by the same rule, as long as no child was removed in
    // between.
    const auto zCount = [this] { return static_cast<int>(getChildrenCount()); };
    const bool mirrored = m_info->getMirror() != 0;

    switch (id) {
    // The main effect is already gone by now, so id 0 also takes the favour colour mark and leaves
    // the object without either.
    case 0: dropOverlay(m_effectFavorIng, false); return true;
    case 1: {
        CZQBaseSprite* mark = overlay("pet_match_pet.spr", {w / 2, h - 20});
        if (!mark)
            return false;
        addChild(mark, zCount(), 0);
        mark->setVisible(false);
        m_effect = mark;
        return true;
    }
    case 5: {
        CZQBaseSprite* balloon = overlay("balloon_c.spr", {w / 2, h - 40});
        if (!balloon)
            return false;
        // The help sprite is a child of the balloon and is placed in the balloon's own box, so it
        // moves, hides and goes away with it. If it fails to load the balloon is shown without it.
        const engine::Size b = balloon->getContentSize();
        if (CZQBaseSprite* help = overlay("bus_help.spr", {b.width / 2, b.height - 50}))
            balloon->addChild(help);
        addChild(balloon, zCount() + 1);
        m_effect = balloon;
        return true;
    }
    case 6: {
        CZQBaseSprite* balloon = CZQBaseSprite::create("profile_balloon.spr");
        if (!balloon)
            return false;
        // A billboard with a picture carries its balloon above the picture instead of above the
        // object. With an object height of 200 and a picture height of 150 the balloon sits at 200
        // + 150 - 100 = 250, otherwise at 200 - 40 = 160.
        if (m_row->getType() == kRowBillboard && m_npcBillBoardEffect)
            balloon->setPosition({w / 2, h + m_npcBillBoardEffect->getContentSize().height - 100});
        else
            balloon->setPosition({w / 2, h - 40});
        addChild(balloon, zCount());
        m_effect = balloon;
        buildFavorBalloon(balloon);
        return true;
    }
    case 11:
    case 30: {
        CZQBaseSprite* alarm = overlay("mailbox_alarm.spr", id == 11 ? engine::Point{w / 2, h - 10} : engine::Point{w / 2 + 15, h - 5});
        if (!alarm)
            return false;
        addChild(alarm, zCount(), 0);
        alarm->setScale(1.3f);
        alarm->runAction(swing());
        if (id == 11)
            alarm->setVisible(friendMap());
        if (m_effectBox && m_effectBox->isVisible())
            alarm->setVisible(false);
        m_effect = alarm;
        return true;
    }
    case 12: {
        // Ids 12 and 15 share m_effectBox, so showing a delivery box removes an indicator kept
        // there and the other way round.
        dropOverlay(m_effectBox, false);
        char name[48];
        // The box script is chosen by the object's footprint: a workspace of 2 by 3 loads
        // "delivery_box23.spr". A new footprint needs a script of that name, otherwise no box
        // appears.
        std::snprintf(name, sizeof name, "delivery_box%d%d.spr", m_row->getWorkspaceX(), m_row->getWorkspaceY());
        CZQBaseSprite* box = overlay(name, {w / 2, 0});
        if (!box)
            return false;
        addChild(box, zCount(), 0);
        box->setFlipX(mirrored);
        m_effectBox = box;
        return true;
    }
    case 14: {
        // An object that already has a crop object id gets no arrow. This counts as success, and
        // the arrow of an earlier call has been removed by then.
        if (m_info->getCropObjId() > 0)
            return true;
        CZQBaseSprite* arrow = overlay("pettoy_arrow.spr", {30, 80});
        if (!arrow)
            return false;
        addChild(arrow, zCount(), 0);
        arrow->StartAnimation();
        m_effect = arrow;
        return true;
    }
    case 15: {
        dropOverlay(m_effectBox, false);
        CZQBaseSprite* pointer = CZQBaseSprite::create("Indicator.spr");
        if (!pointer)
            return false;
        // Anchored by its lower left corner and left hidden: building the pointer only prepares
        // it, and whoever wants it seen has to turn it visible through m_effectBox.
        pointer->setAnchorPoint({0, 0});
        pointer->setPosition({0, h});
        addChild(pointer, zCount());
        pointer->setVisible(false);
        m_effectBox = pointer;
        return true;
    }
    case 16:
    case 20: {
        CZQBaseSprite* mark = overlay(id == 16 ? "eff_album.spr" : "object_complete.spr", {id == 16 ? 55.0f : 50.0f, 0});
        if (!mark)
            return false;
        addChild(mark, zCount() + 1);
        mark->setFlipX(mirrored);
        if (id == 16) {
            mark->StartAnimation();
        } else {
            // The completion mark starts fully transparent and fades in over one second. Without
            // the zero opacity it would be seen at full strength before the fade begins.
            mark->setOpacity(0);
            mark->runAction(engine::FadeIn::create(1.0f));
        }
        m_effect = mark;
        return true;
    }
    case 17:
    case 18: {
        // Id 17 shows for either of two sources, the first event check or a current month event,
        // while id 18 follows the second event check alone. When nothing runs the old mark has
        // still been cleared.
        const bool running = id == 17 ? eventsApi().CSNGEventMgr.getisEventCheck() ||
                                            (eventsApi().CZQMonthEventAdmin.getCurrentEvent() != nullptr)
                                      : eventsApi().CSNGEventMgr.getisEventCheck2();
        if (!running)
            return true;
        CZQBaseSprite* mark = overlay(id == 17 ? "eff_event.spr" : "eff_event_b.spr", {39, id == 17 ? 12.0f : 10.0f});
        if (!mark)
            return false;
        addChild(mark, zCount());
        mark->StartAnimation();
        m_effect = mark;
        return true;
    }
    case 19: {
        dropOverlay(m_spoil, false);
        CZQBaseSprite* basket = CZQBaseSprite::create("eff_petbasket.spr");
        if (!basket)
            return false;
        const engine::Size b = basket->getContentSize();
        // The centre anchor makes the shake in setEff_MailBox_Basket turn the basket about its
        // middle. It stays hidden in m_spoil until that method switches it on, so this id has to
        // run first.
        basket->setAnchorPoint({0.5f, 0.5f});
        basket->setPosition({b.width / 2 - 10, b.height / 2});
        addChild(basket, zCount());
        basket->setVisible(false);
        m_spoil = basket;
        return true;
    }
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26: return buildLandmarkEffect(id);
    case 27: {
        CZQBaseSprite* pointer = CZQBaseSprite::create("Indicator.spr");
        if (!pointer)
            return false;
        pointer->setAnchorPoint({0, 0});
        pointer->setPosition({w / 3, h / 3});
        pointer->setAniScale(2.0f);
        addChild(pointer, zCount());
        pointer->setVisible(false);
        m_effectGarden = pointer;
        return true;
    }
    case 28: return buildFavorColour();
    case 29: dropOverlay(m_effectFavorIng, false); return true;
    case 31: {
        // The errand icon belongs to the own cafe only, and it is not built once the object's
        // lifetime is over by server time rather than by the device clock.
        if (friendMap() || lifetimeOver(server_time::serverNow()))
            return true;
        m_errandBubble = true;
        CZQBaseSprite* icon = overlay("drop_icon.spr", {w / 2 + 5, h - 5});
        if (!icon)
            return false;
        // drop_icon.spr holds several pictures and the frame picks one: frame 1 here, frame 8 for
        // id 34.
        icon->ChangeFrame(1);
        const engine::Size i = icon->getContentSize();
        // The bubble is a child of the icon here, so the scale of 1.3 set on the icon below
        // enlarges both.
        if (CZQBaseSprite* bubble = overlay("errand_bubble.spr", {i.width / 2 - 3, i.height / 2 + 22})) {
            bubble->setAnchorPoint({0.5f, 0.5f});
            icon->addChild(bubble);
        }
        addChild(icon, zCount(), 0);
        icon->setScale(1.3f);
        m_effect = icon;
        return true;
    }
    case 32: buildRedesignEffect(); return true;
    case 33:
        dropOverlay(m_redesignEffect, false);
        dropOverlay(m_redesignGroundEffect, false);
        return true;
    case 34: {
        CZQBaseSprite* bubble = overlay("errand_bubble.spr", {w / 2 + 30, h});
        if (!bubble)
            return false;
        const engine::Size b = bubble->getContentSize();
        // The nesting is the reverse of id 31: the bubble is the parent and the icon its child, so
        // the scale of 0.7 shrinks the icon alone.
        if (CZQBaseSprite* icon = overlay("drop_icon.spr", {b.width / 2, b.height / 2 - 40})) {
            icon->ChangeFrame(8);
            icon->setScale(0.7f);
            bubble->addChild(icon);
        }
        addChild(bubble, zCount() + 1);
        m_effectUpdate = bubble;
        return true;
    }
    case 35: {
        dropOverlay(m_petMatchEffect, false);
        CZQBaseSprite* mark = CZQBaseSprite::create("pet_match_pet.spr");
        if (!mark)
            return false;
        // With the anchor at the bottom centre the mark sways about its foot, and the invite icon,
        // being its child, sways with it.
        mark->setAnchorPoint({0.5f, 0});
        mark->setPosition({w / 2 + 18, h + 60});
        const engine::Size m = mark->getContentSize();
        if (CZQBaseSprite* invite = overlay("icon_invite_a.spr", {m.width / 2, m.height / 2 + 5})) {
            invite->setScale(0.9f);
            invite->setAnchorPoint({0.5f, 0.5f});
            mark->addChild(invite);
        }
        addChild(mark, zCount() + 1);
        mark->runAction(swing());
        m_petMatchEffect = mark;
        return true;
    }
    case 36: dropOverlay(m_petMatchEffect, false); return true;
    default:
        // 2 to 4, 7 to 10, 13 and ids past the table only take the old effect away.
        return true;
    }
}

// The landmark overlays are kept as tagged children and not in m_effect, because several are on
// screen together and the two landmark ticks look them up by tag. Their z orders stack them as bed
// growth 0, strut 1, leaf 2, leaf growth 3, twinkle 4 and level-up 5.
bool CSNGCatInnerObj::buildLandmarkEffect(int id)
{
    const Grades g = layerGrades();
    // Only the strut and the leaf need this. They stay on the object, so a second build would put
    // two children under one tag, while the other landmark overlays remove themselves after
    // playing.
    const auto replace = [this](int tag) {
        if (engine::Node* old = getChildByTag(tag))
            old->removeFromParentAndCleanup(true);
    };
    switch (id) {
    case 21: {
        replace(kTagLandWoodStrut);
        CZQBaseSprite* strut = overlay("landmark_woodstrut.spr", {450, 0});
        if (!strut)
            return false;
        addChild(strut, 1, kTagLandWoodStrut);
        return true;
    }
    case 22: {
        replace(kTagLandLeaf);
        CZQBaseSprite* leaf = overlay("landmark_leef.spr", {450, 0});
        if (!leaf)
            return false;
        leaf->setAniScale(1.25f);
        addChild(leaf, 2, kTagLandLeaf);
        // The leaf rests for 1.6 seconds, leans half a degree to one side, then to the other, and
        // returns to 0, which makes a cycle of 3.6 seconds. Ending at 0 lets the next round start
        // without a jump.
        leaf->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(1.6f), engine::SkewTo::create(0.5f, 0.5f, 0), engine::SkewTo::create(1.0f, -0.5f, 0),
            engine::SkewTo::create(0.5f, 0, 0))));
        return true;
    }
    case 23:
    case 24: {
        // Grades name the letters from 'a' at grade 2.
        char name[32];
        // The bed follows the flower-pot grade and the leaves follow the landmark grade. With a
        // flower-pot grade of 3, 95 + 3 is 98, the letter 'b', so "landbedeff_b.spr" is loaded. A
        // grade below 2 gives no letter, so these ids belong after a grade has been raised.
        std::snprintf(name, sizeof name, id == 23 ? "landbedeff_%c.spr" : "landleafeff_%c.spr",
                      static_cast<char>(95 + (id == 23 ? g.flowerpot : g.landmark)));
        CZQBaseSprite* growth = overlay(name, {450, 0});
        if (!growth)
            return false;
        addChild(growth, id == 23 ? 0 : 3, id == 23 ? kTagLandBedGrowth : kTagLandLeafGrowth);
        playOnceAndRemove(growth);
        // The bed growth is watched by its own tick, which swaps the frames at the right moment.
        // The leaf growth needs none here because fnLandMarkGrowTick, which asks for it, is
        // already running.
        if (id == 23)
            schedule(schedule_selector(&CSNGCatInnerObj::fnLandMarkUpgradeAnimetionTick));
        return true;
    }
    case 25: {
        // The twinkle serves both upgrades and tells them apart by whether a level-up sprite is
        // present. With one, at landmark grade 3, it sits at height 30 * 3 + 100 = 190 with scale
        // 2 * 0.5 + 1.7 = 2.7. Without one it sits at height 0 and is scaled by the flower-pot
        // grade.
        const bool levelUp = getChildByTag(kTagLandLevelUp) != nullptr;
        CZQBaseSprite* twinkle = overlay("landmark_eff_twinkle.spr",
                                         levelUp ? engine::Point{450, 30.0f * g.landmark + 100} : engine::Point{450, 0});
        if (!twinkle)
            return false;
        const int grade = levelUp ? g.landmark : g.flowerpot;
        twinkle->setScale((grade - 1) * 0.5f + 1.7f);
        addChild(twinkle, 4, kTagLandTwinkle);
        playOnceAndRemove(twinkle);
        return true;
    }
    case 26: {
        // Height and size both grow with the landmark: grade 3 puts the effect at 190 with scale 2
        // * 0.5 + 3.0 = 4.0. The twinkle uses the same height so that the two line up.
        CZQBaseSprite* levelUp = overlay("landmark_eff_lvup.spr", {450, 30.0f * g.landmark + 100});
        if (!levelUp)
            return false;
        levelUp->setScale((g.landmark - 1) * 0.5f + 3.0f);
        addChild(levelUp, 5, kTagLandLevelUp);
        playOnceAndRemove(levelUp);
        return true;
    }
    default: return true;
    }
}

// Puts a coloured mark on the object according to how much of its durability is left. The mark
// lives in m_effectFavorIng, apart from the main effect, so a later SetObjEffect with an unrelated
// id leaves it standing.
bool CSNGCatInnerObj::buildFavorColour()
{
    dropOverlay(m_effectFavorIng, false);
    const int rowType = m_row->getType();
    const char* script = nullptr;
    // A billboard that shows a picture is marked green whatever its wear, so the picture must be
    // in m_npcBillBoardEffect before id 28 is asked for.
    if (rowType == kRowBillboard && m_npcBillBoardEffect) {
        script = "eff_favor_green.spr";
    } else {
        // Wide enough that neither a maximum near the int range nor wear past it wraps.
        const int64_t max = outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax(rowType);
        const int64_t wear = outsideApi().ZQUpgradeObjectData.fnDurabilityValue(this, 0);
        // What is left is the maximum less the wear, but in the NPC's cafe it is taken as 0, which
        // lands in the red band.
        const int64_t r = npcCafeShown() ? 0 : max - wear;
        const int64_t high = static_cast<int64_t>(static_cast<double>(max) * 0.6);
        const int64_t low = static_cast<int64_t>(static_cast<double>(max) * 0.2);
        // For a maximum of 100 the bounds are 60 and 20: 70 left is green, 40 yellow and 10 red.
        // From 91 up, or below 0, no band applies. A billboard is then green, and another object
        // gets purple only if the favour check answers exactly 1, otherwise no mark at all.
        if (high < r && r < max - 9)
            script = "eff_favor_green.spr";
        else if (low < r && r <= high)
            script = "eff_favor_yellow.spr";
        else if (0 <= r && r <= low)
            script = "eff_favor_red.spr";
        else if (rowType == kRowBillboard)
            script = "eff_favor_green.spr";
        else if (socialApi().CZQFavorInfoAdmin.fnFavorCheck(0, static_cast<int>(m_info->getObjsId()), this, nullptr, 0) == 1)
            script = "eff_favor_purple.spr";
    }
    if (!script)
        return true;
    const engine::Size size = getContentSize();
    const engine::Point at = rowType == kRowBillboard ? engine::Point{size.width / 2 - 20, size.height / 3 + 90}
                                                      : engine::Point{size.width / 2 - 50, size.height / 3 + 45};
    CZQBaseSprite* mark = overlay(script, at);
    if (!mark)
        return false;
    addChild(mark, static_cast<int>(getChildrenCount()) + 1);
    mark->StartAnimation();
    m_effectFavorIng = mark;
    return true;
}

void CSNGCatInnerObj::buildRedesignEffect()
{
    dropOverlay(m_redesignEffect, false);
    const engine::Size size = getContentSize();
    const int rowType = m_row->getType();
    // Adds a started sprite to the object, or returns null if the script does not load, in which
    // case the matching holder simply stays empty.
    const auto attach = [this](const char* script, engine::Point anchor, engine::Point at) -> CZQBaseSprite* {
        CZQBaseSprite* sprite = CZQBaseSprite::create(script);
        if (!sprite)
            return nullptr;
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        addChild(sprite, static_cast<int>(getChildrenCount()));
        sprite->StartAnimation();
        return sprite;
    };
    // The landmark side piece of subtype 1 gets a second mark on the ground and fixed heights, 34
    // and 164, while other objects get only the indicator, 20 below their top. The ground mark is
    // attached first so that its smaller child count keeps it beneath the indicator.
    if (rowType == kRowLandmarkSide && m_row->getSubtype() == 1) {
        dropOverlay(m_redesignGroundEffect, false);
        m_redesignGroundEffect = attach("eff_event_position.spr", {0.5f, 0}, {size.width / 2 + 7, 34});
        m_redesignEffect = attach("Indicator_mission.spr", {0.5f, 0.5f}, {size.width / 2 + 7, 164});
    } else {
        m_redesignEffect = attach("Indicator_mission.spr", {0.5f, 0.5f}, {size.width / 2 + 7, size.height - 20});
    }
    if (!m_redesignEffect)
        return;
    // The map travels to one fixed spot for the three landmark rows, whichever piece was asked
    // for, and only when the indicator really was created.
    if (rowType == kRowLandmark || rowType == kRowLandmarkTile || rowType == kRowLandmarkSide)
        worldApi().VAZPanZoomLayer.MoveMap(0.5f, {3815, 1798});
}

// --- favours ---------------------------------------------------------------------------------

void CSNGCatInnerObj::buildFavorBalloon(CZQBaseSprite* balloon)
{
    // Fills the balloon of id 6 with the giver's portrait, title and name. The balloon must
    // already be created, since everything here is placed by its content size and becomes its
    // child, to be removed along with it.
    const engine::Size b = balloon->getContentSize();
    if (engine::SpriteFrame* frame = balloon->displayFrame())
        if (engine::Sprite* plain = engine::Sprite::createWithSpriteFrame(frame)) {
            // A copy of the balloon's current frame is laid over it at z 1. The portrait
            // background at kPortraitBackZ and the portrait one above it are drawn over that copy.
            plain->setAnchorPoint({0, 0});
            plain->setPosition({0, 0});
            balloon->addChild(plain, 1);
        }
    if (engine::Sprite* back = engine::Sprite::create(kAvatarBack)) {
        const engine::Size s = back->getContentSize();
        // Each axis is scaled on its own to 60, so an image of 120 by 90 gets 0.5 and about 0.67.
        // The test keeps an image with an empty size from causing a division by zero.
        if (s.width > 0 && s.height > 0) {
            back->setScaleX(60 / s.width);
            back->setScaleY(60 / s.height);
        }
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition({b.width / 2, b.height / 2 + 7});
        balloon->addChild(back, kPortraitBackZ);
    }
    engine::Node* photo = guestsApi().CZQAvataPhoto.create(0, 4, 60, 60);
    if (photo) {
        photo->setScale(kPortraitScale);
        photo->setPosition({43, -40});
        balloon->addChild(photo, kPortraitBackZ + 1);
    }
    // Who did the favour: the cafe id the favour lists answer with (2 or more), for a billboard's
    // VIP first, else for the object.
    auto& favours = socialApi().CZQFavorInfoAdmin;
    // A cafe id of 0 means no giver has been found. An answer below 2 is not a cafe id and is
    // ignored, so a billboard whose VIP list names nobody goes on to the object's list, and kind
    // stays kFavorKindObject to match the list that answered.
    int cafeId = 0;
    int kind = kFavorKindObject;
    if (m_row->getType() == kRowBillboard) {
        const int r = favours.fnFavorCheck(kFavorKindBillboard, m_npcBillBoardVIPNum, nullptr, nullptr, m_npcBillBoardVIPNum);
        if (r >= 2) {
            cafeId = r;
            kind = kFavorKindBillboard;
        }
    }
    if (cafeId == 0) {
        const int r = favours.fnFavorCheck(kFavorKindObject, static_cast<int>(m_info->getObjsId()), this, nullptr, 0);
        if (r >= 2)
            cafeId = r;
    }
    if (cafeId != 0 && photo)
        favours.fnSetAvataPhoto(kind, cafeId, photo);
    if (cafeId != 0)
        if (CSNGFriendMgr* mgr = friends()) {
            const int title = mgr->getFriendTitle_At_CafeId(cafeId);
            if (title > 0)
                socialApi().CZQFavorInfoAdmin.setting_TitleImage(balloon, title);
        }
    const std::string name = appApi().CZQGameLayer.CheckChangelength(9, m_info->getFavorName());
    if (!name.empty())
        if (engine::LabelTTF* label = gameLabel(name, 16, engine::Size(160, 30))) {
            label->setColor(engine::Color3B{255, 255, 255});
            label->setPosition({b.width / 2, b.height + 8 + 3});
            label->enableStroke({0, 0, 0}, 1.0f);
            label->enableShadow({1, -1}, 255, 0.3f);
            balloon->addChild(label);
        }
    balloon->setVisible(appApi().CZQGameLayer.getFavorToggle());
    // The balloon takes the place of the colour mark, so the mark of an earlier id 28 is dropped
    // once the balloon has been filled.
    dropOverlay(m_effectFavorIng, true);
}

// Shows the favour on the object as a child tagged kTagFavorBalloon, independent of the balloon
// that id 6 keeps in m_effect. The old child is removed first, so repeated calls do not pile up
// balloons, and a favour id that has gone back to 0 clears the display.
void CSNGCatInnerObj::setFavor_Effect()
{
    if (!m_info || !m_row)
        return;
    if (engine::Node* old = getChildByTag(kTagFavorBalloon)) {
        if (engine::Node* outlined = old->getChildByTag(kTagOutlined))
            CZQOutLine::_OutLineInstance->removeStroke(outlined);
        old->stopAllActions();
        old->removeAllChildrenWithCleanup(true);
        old->removeFromParentAndCleanup(true);
    }
    const engine::Size size = getContentSize();
    // Without a favour there is no balloon. On a friend's map a toy with a charge time that has
    // been used 10 times or more asks for help instead; at 9 uses nothing is shown.
    if (m_info->getFavorId() == 0) {
        const bool usedToy = m_row->getType() == kRecordPetToy && m_row->getChargeTime() > 0 &&
                             m_info->getPetToy_UsedCount() >= 10;
        if (friendMap() && usedToy)
            if (CZQBaseSprite* help = overlay("favor_help.spr", {size.width / 2, 86})) {
                addChild(help, 20, kTagFavorBalloon);
                help->StartAnimation();
            }
        return;
    }
    CZQBaseSprite* balloon = overlay("profile_balloon.spr", {size.width / 2, size.height - 40});
    if (!balloon)
        return;
    addChild(balloon, static_cast<int>(getChildrenCount()), kTagFavorBalloon);
    if (engine::SpriteFrame* frame = balloon->displayFrame())
        if (engine::Sprite* plain = engine::Sprite::createWithSpriteFrame(frame)) {
            plain->setAnchorPoint({0, 0});
            balloon->addChild(plain, 1);
        }
    // The photo address: a social friend's picture from the platform list, else the record's.
    const std::string socialId = m_info->getFavorFacebookId();
    const bool known = appApi().CZQGameLayer.FindKakaoFriend(socialId);
    // There are three cases. An unknown giver of friend type 0 gets the default picture, a giver
    // found on the platform gets the picture from the friend list, and an unknown giver of another
    // type keeps the address already in the record.
    if (m_info->getFavorFriendType() == 0 && !known) {
        m_info->setFavorFriend_url(kDefaultPicture);
    } else if (known) {
        std::string url = kDefaultPicture;
        if (engine::RefArray<engine::Ref>* list = appApi().CZQGameLayer.getFacebookFriendInfo())
            for (engine::Ref* entry : *list) {
                const auto* data = dynamic_cast<const UserFacebookData*>(entry);
                if (data && data->getFacebookId() == socialId) {
                    const std::string found = data->getFacebookUrl();
                    // Only an address containing .jpg or .png is taken over. The search ends at
                    // the first entry with the giver's id either way, so an address without those
                    // endings leaves the default picture.
                    if (found.find(".jpg") != std::string::npos || found.find(".png") != std::string::npos)
                        url = found;
                    break;
                }
            }
        m_info->setFavorFriend_url(url);
    }
    const engine::Size b = balloon->getContentSize();
    if (engine::Sprite* photo = engine::Sprite::create(m_info->getFavorFriend_url())) {
        const engine::Size s = photo->getContentSize();
        if (s.width > 0 && s.height > 0) {
            photo->setScaleX(60 / s.width);
            photo->setScaleY(60 / s.height);
        }
        photo->setAnchorPoint({0.5f, 0.5f});
        photo->setPosition({b.width / 2, b.height / 2 + 7});
        // The photo goes in at z 0, below the frame copy at z 1, so the balloon's picture is drawn
        // over its edges. If the image cannot be created the balloon appears without a portrait.
        balloon->addChild(photo, 0);
    }
    const std::string name = appApi().CZQGameLayer.CheckChangelength(9, m_info->getFavorName());
    if (!name.empty())
        if (engine::LabelTTF* label = gameLabel(name, 16, engine::Size(160, 30))) {
            label->setPosition({b.width / 2, b.height + 8 + 3});
            label->enableStroke({0, 0, 0}, 1.0f);
            label->enableShadow({1, -1}, 255, 0.3f);
            balloon->addChild(label);
        }
    // While the storage-full hint shows, a pointer leads to the object.
    if (questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(kHintStorageFull))
        if (CZQBaseSprite* pointer = CZQBaseSprite::create("Indicator.spr"))
            worldApi().VAZPanZoomLayer.setSystemNavi(m_row->getType(), m_row->getSubtype(), pointer, m_row->getSpriteframe());
}

// Changes the billboard's picture and then settles which favour display goes with it. The old
// picture and both stored numbers are cleared first, so a negative frame serves to take the
// picture down, and a script that does not load leaves the billboard empty rather than half set.
void CSNGCatInnerObj::fnNPCBillBoardEffect(int vip, int frame)
{
    if (m_npcBillBoardEffect) {
        m_npcBillBoardEffect->removeFromParentAndCleanup(true);
        m_npcBillBoardEffect.reset();
    }
    m_npcBillBoardVIPNum = 0;
    m_npcBillBoardFrame = 0;
    if (frame < 0 || !m_info || !m_row)
        return;
    char name[40];
    std::snprintf(name, sizeof name, "npc_billboard%04d.spr", vip);
    engine::RefPtr<CZQBaseSprite> picture(CZQBaseSprite::create(name));
    // The frame is checked against the loaded script before it is used: a script of 4 frames
    // accepts 0 to 3. Holding the picture in a RefPtr keeps it owned while it has no parent yet.
    if (!picture || static_cast<std::size_t>(frame) >= picture->getAniFrames().size())
        return;
    picture->ChangeFrame(static_cast<unsigned>(frame));
    // The number, the frame and the picture are stored before any effect is chosen, because the
    // effects read them. Id 6 places its balloon by the picture's height and looks up the giver by
    // the VIP number, and id 28 turns green when a picture is present.
    m_npcBillBoardVIPNum = vip;
    m_npcBillBoardFrame = frame;
    picture->setPosition({60, 15});
    addChild(picture.get(), static_cast<int>(getChildrenCount()) + 1);
    m_npcBillBoardEffect = picture;
    scheduleUpdate(true);

    bool blocked = false;
    const bool onFriend = friendMap();
    if (onFriend) {
        const FriendInfo* visited = visitedFriend();
        const CSNGFriendMgr* mgr = friends();
        const CZQTimer* clock = CZQTimer::getShareLocalizaion();
        // On a friend's map the favour is closed when the friend's count is already 5 or more and
        // the next-day check on the favour time has not passed. It is also closed when the
        // manager, the record or the login entry of that friend is missing. On the own map none of
        // this applies.
        const bool favouredToday =
            visited && !clock->fnTimeStampNextDayCheck(static_cast<unsigned>(visited->getFavorTime())) &&
            visited->getFavorCount() > 4;
        blocked = favouredToday || !mgr || !visited || !mgr->fnGetFriendForLogin(visited->getCafeId());
    }
    auto& favours = socialApi().CZQFavorInfoAdmin;
    // If the favour list has nothing for this VIP the method ends with the picture up and whatever
    // effect was there before left alone.
    if (!favours.fnCheckGetFavor(2, vip))
        return;
    if (blocked) {
        SetObjEffect(0);
        return;
    }
    // The NPC's cafe goes straight to the colour mark without asking who did the favour.
    if (npcCafeShown()) {
        setEffectVisible(false);
        SetObjEffect(28);
        return;
    }
    // The answer has three meanings: 0 or less clears the effects, 1 shows the colour mark, and 2
    // or more is the cafe id of a giver, who then gets the portrait balloon.
    const int r = favours.fnFavorCheck(2, vip, nullptr, nullptr, vip);
    if (r <= 0) {
        SetObjEffect(0);
    } else if (r == 1) {
        if (onFriend)
            setEffectVisible(false);
        SetObjEffect(28);
    } else {
        // The giver's account and name have to be written before id 6 is set, since
        // buildFavorBalloon takes the name label from m_info.
        m_info->setFavorFacebookId(favours.fnGetFavorAccountID(2, vip));
        m_info->setFavorName(favours.fnGetFavorName(2, vip));
        setEffectVisible(false);
        SetObjEffect(6);
    }
}

// --- repair look -----------------------------------------------------------------------------

void CSNGCatInnerObj::setRepair_Effect(bool animate)
{
    // Works out the repair state of a system building or the garden from its timer and dresses the
    // object to match. It can be called again whenever the timer changes: the before-look and the
    // builder are found by tag, so existing ones are reused or removed rather than doubled. Rows
    // of other types, or without a build time, are left untouched.
    if (!m_info || !m_row)
        return;
    const int rowType = m_row->getType();
    if ((rowType != kRowSystem && rowType != kRowGarden) || m_row->getBuildTime() < 1)
        return;
    const FacilityTimes times = facilityTimes();
    scheduleUpdate(false);
    const int subtype = m_row->getSubtype();
    const Facility facility = facilityOf(rowType, subtype, times);
    // The time is copied into the object's own info because the state below is decided from there.
    // A subtype without a timer gets 1 and so ends up working.
    m_info->setBuildTime(facility.known ? facility.time : 1);

    m_buildState = BuildState::Built;
    int state = kRepairWorking;
    const uint32_t started = m_info->getBuildTime();
    // The level requirement comes before the timer, so a building above the player's level is
    // shown locked even if its timer says it is finished. A negative requirement switches the test
    // off.
    if (m_row->getReqLevel() >= 0 && m_row->getReqLevel() > times.level) {
        state = kRepairLocked;
    } else if (started == 0) {
        state = kRepairLocked;
        settingFocus(0);
    } else if (started != 1) {
        // Signed: a start ahead of the clock is still being repaired.
        if (server_time::elapsed(server_time::serverNow(), started) < m_row->getBuildTime()) {
            // With a build time of 600, a start at 5000 and a clock of 5300, 300 seconds have
            // passed and the repair goes on. At 5600 the difference is no longer below 600 and the
            // building is repaired, waiting to be opened. Updates are turned on again only while
            // the repair runs.
            state = kRepairing;
            m_buildState = BuildState::Building;
            scheduleUpdate(true);
        } else {
            state = kRepaired;
            settingFocus(1);
        }
    }
    m_repairState = state;

    const engine::Size size = getContentSize();
    auto* before = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagBeforeLook));
    if (state == kRepairWorking) {
        if (before) {
            before->setVisible(false);
            before->removeFromParentAndCleanup(true);
        }
        if (engine::Node* builder = getChildByTag(kTagBuilder))
            builder->removeFromParentAndCleanup(true);
        // Without animation the finished building is made opaque at once. With it, EndBuild_Ani
        // brings the object back when the burst is nearly over.
        if (!animate) {
            setObjOpacity(255, true);
            return;
        }
        if (CZQBaseSprite* burst = overlay("buildeff_b.spr", subtype == 6 ? engine::Point{size.width / 2 - 120, 130 - size.height / 2}
                                                                         : engine::Point{size.width / 2, -size.height / 2})) {
            addChild(burst, 10000);
            burst->StartAnimation();
            const float total = burst->getAniFrameTotalTime();
            auto* end = engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerObj::EndBuild_Ani), nullptr);
            // The garden waits a fixed 2 seconds and stays visible meanwhile. Other buildings are
            // hidden, reappear 0.4 seconds before the burst ends, and then make a small hop.
            if (rowType == kRowGarden) {
                runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), end));
            } else {
                setObjOpacity(0, true);
                // JumpTo aims at the object's present position, so it hops 20 points up and lands
                // where it stood. The scale steps run beside the hop and finish at 1.0, leaving no
                // deformation behind.
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(total - 0.4f), end, engine::DelayTime::create(0.5f),
                    engine::Spawn::create(engine::JumpTo::create(0.25f, getPosition(), 20, 1),
                                          engine::Sequence::create(engine::ScaleTo::create(0.12f, 0.95f, 1.05f),
                                                                   engine::ScaleTo::create(0.07f, 1.05f, 0.95f),
                                                                   engine::ScaleTo::create(0.07f, 1.0f, 1.0f)))));
            }
            endAfter(burst, total);
        }
        // Three subtypes lead on to a quest hint: 2 to hint 14, 7 to 15 and 5 to 16. The pointer
        // is raised only while that hint's state is 1.
        const int hint = subtype == 2 ? 14 : subtype == 7 ? 15 : subtype == 5 ? 16 : 0;
        if (rowType == kRowSystem && hint != 0 && questsApi().CSNGCheckQuestMgr.getCheckQuest_State(hint) == 1)
            questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(hint);
        return;
    }

    // Invisible by opacity: the before-look and the builder are its children and must show.
    setObjOpacity(0, true);
    // The small corrections by subtype are applied only when the before-look is created, so later
    // calls do not move it by them again.
    if (!before && facility.beforeLook) {
        if ((before = overlay(facility.beforeLook, {size.width / 2, 0}))) {
            addChild(before, 0, kTagBeforeLook);
            before->setFlipX(m_info->getMirror() != 0);
            switch (subtype) {
            case 5: before->setPosition(before->getPosition() + engine::Point{5, -31}); break;
            case 7: before->setPosition(before->getPosition() + engine::Point{-4, 5}); break;
            case 16: before->setPosition(before->getPosition() + engine::Point{18, -8}); break;
            case 13:
                if (state != kRepaired)
                    before->setAniScale(0.9f);
                break;
            default: break;
            }
        }
    }

    auto* builder = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagBuilder));
    // The builder exists only while the repair runs. In any other state one left from an earlier
    // call is stopped and removed.
    if (state != kRepairing) {
        if (builder) {
            builder->StopAnimation();
            builder->setVisible(false);
            builder->removeFromParentAndCleanup(true);
        }
    } else if (!builder) {
        builder = CZQBaseSprite::create(rowType == kRowGarden ? "buildeff_c.spr" : "buildeff_a.spr");
        if (builder) {
            // The builder is placed as a share of the before-look's size. For a before-look of 400
            // by 300 the general case gives (100, 30), and subtype 5 stands 30 lower at (100, 0).
            // The fixed points are for buildings whose before-look did not load.
            const engine::Size bs = before ? before->getContentSize() : engine::Size();
            engine::Point at;
            if (rowType == kRowGarden) {
                at = {0.41f * bs.width, 0.02f * bs.height};
            } else if (subtype == 2) {
                at = {0.9f * bs.width, 0.35f * bs.height};
                builder->setFlipX(true);
            } else if (subtype == 13) {
                builder->setAniScale(0.9f);
                if (before) {
                    at = {0.26f * bs.width, 0.128f * bs.height};
                    before->setAniScale(1.25f);
                    before->setPosition(before->getPosition() + engine::Point{-40, -20});
                } else {
                    at = {192, 94};
                }
            } else if (subtype == 6) {
                at = before ? engine::Point{0.5f * bs.width + 30, 0.5f * bs.height - 175} : engine::Point{320, 195};
            } else if (before) {
                at = {0.25f * bs.width, 0.1f * bs.height - (subtype == 5 ? 30.0f : 0.0f)};
            } else {
                at = {300, 100};
            }
            builder->setPosition(at);
            addChild(builder, 0, kTagBuilder);
            builder->setVisible(true);
            builder->StartAnimation();
        }
    }
    if (state == kRepaired && subtype == 13 && before) {
        before->setAniScale(1.08f);
        before->setPosition(before->getPosition() + engine::Point{0, 20});
    }
    // The state number is used directly as the frame of the before-look, so the values of the
    // kRepair constants and the frame order in the *_before.spr scripts must be changed together.
    if (before)
        before->ChangeFrame(static_cast<unsigned>(state));
}

// Moves the game's focus to this building after a change of repair state: mode 0 for a repair not
// begun, mode 1 for one that is done and waiting. A subtype without an entry leaves the focus
// alone.
void CSNGCatInnerObj::settingFocus(int mode)
{
    if (!m_row)
        return;
    const int subtype = m_row->getSubtype();
    const bool garden = m_row->getType() == kRowGarden;
    int target = -1;
    if (mode == 1) {
        target = subtype == 5 ? 6 : subtype == 7 ? 7 : subtype == 13 ? 8 : garden ? 9 : -1;
    } else if (mode == 0) {
        struct Step {
            int kind, later, first;
        } step{};
        // Each step names a quest kind, then the focus for a quest index of 2 or more, then the
        // focus for index 1. For subtype 5, quest kind 4 at index 1 gives focus 2, at index 3 it
        // gives 11, and at index 0 none.
        if (subtype == 5)
            step = {4, 11, 2};
        else if (subtype == 7)
            step = {1, 12, 3};
        else if (subtype == 13)
            step = {7, 13, 4};
        else if (garden)
            step = {6, 14, 5};
        else
            return;
        auto& quests = questsApi().CSNGNew_QuestMgr;
        if (!quests.getCurrentQuest(step.kind))
            return;
        const int index = quests.getCurrentQuestIndex(step.kind);
        target = index >= 2 ? step.later : index == 1 ? step.first : -1;
    }
    if (target < 0)
        return;
    auto& layer = appApi().CZQGameLayer;
    // The focus index is only ever lowered here, so a smaller number has priority. A focus of 17
    // gives way to 2, while a focus of 1 stays.
    if (layer.getFocusIndex() > target)
        layer.setFocusIndex(target);
}

// Ends the building animation and makes the object visible again. It runs as the callback queued
// by setRepair_Effect and is also reachable through the link below, so it relies on nothing but
// the row and the tagged children.
void CSNGCatInnerObj::EndBuild_Ani(engine::Node*, void*)
{
    if (!m_row)
        return;
    const int rowType = m_row->getType();
    if (rowType == kRowSystem || rowType == kRowGarden) {
        if (rowType == kRowGarden)
            ChangeFrame(1);
        if (engine::Node* before = getChildByTag(kTagBeforeLook))
            before->removeFromParentAndCleanup(true);
        setOpacity(255, false);
        return;
    }
    // Objects of category 1, subcategory 1 also come back to full opacity when they have a build
    // time other than -1, and whatever m_effectBox holds is hidden rather than dropped.
    if (m_row->getCategory() == 1 && m_row->getSubCategory() == 1 && m_row->getBuildTime() != -1) {
        setOpacity(255, false);
        if (m_effectBox)
            m_effectBox->setVisible(false);
    }
}

// Switches the finished-product icons and the outlined child together, to clear room for a favour
// mark. Only the first kShownFinishedIcons icons are touched, so the ones past that limit keep
// their own visibility.
void CSNGCatInnerObj::setEffectVisible(bool visible)
{
    std::size_t shown = 0;
    for (const auto& icon : m_completProducts) {
        if (shown++ >= static_cast<std::size_t>(kShownFinishedIcons))
            break;
        icon->setVisible(visible);
    }
    if (engine::Node* outlined = getChildByTag(kTagOutlined))
        outlined->setVisible(visible);
}

// --- mailbox, expansion, stands --------------------------------------------------------------

void CSNGCatInnerObj::setEff_MailBox_Basket(bool on)
{
    // Needs the basket built by id 19 and does nothing without it. Running actions are stopped on
    // each call, so switching it on twice does not lay one shake over another.
    if (!m_spoil)
        return;
    m_spoil->setVisible(on);
    m_spoil->stopAllActions();
    if (!on)
        return;
    // The lambda takes a plain pointer because the action runs on the basket itself. A counted
    // pointer would let the basket hold itself alive through its own endless action.
    CZQBaseSprite* basket = m_spoil.get();
    // Every round ends where it began: the last rotation returns to 0 and the moves cancel out (20
    // - 20 + 3 - 3). Changing one of them alone would make the basket creep with each repeat.
    m_spoil->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([basket] { basket->StartAnimation(); }), engine::RotateTo::create(0.1f, -10),
        engine::RotateTo::create(0.1f, 10), engine::RotateTo::create(0.1f, -10), engine::RotateTo::create(0.1f, 10),
        engine::RotateTo::create(0.1f, 0), engine::EaseIn::create(engine::MoveBy::create(0.4f, {0, 20}), 0.4f),
        engine::EaseOut::create(engine::MoveBy::create(0.2f, {0, -20}), 0.2f), engine::MoveBy::create(0.08f, {0, 3}),
        engine::MoveBy::create(0.08f, {0, -3}), engine::DelayTime::create(0.5f))));
    worldApi().VAZPanZoomLayer.MoveMap(1.0f, getPosition());
}

// Plays the end of an expansion in parallel steps. The gather effect starts at once, the main
// effect begins to rise and fade after 1 second, and after 1.5 seconds the site itself is hidden
// by CB_TileEffetOpen.
void CSNGCatInnerObj::fnBallonEffeft()
{
    if (CZQBaseSprite* gather = overlay("gather_eff.spr", {50, -50})) {
        addChild(gather, 10000);
        gather->StartAnimation();
        gather->runAction(engine::Sequence::create(
            engine::DelayTime::create(gather->getAniFrameTotalTime()), engine::Hide::create(),
            engine::RemoveSelf::create(true)));
    }
    if (m_effect) {
        // The rise is 15 points for each unit of the current map's width, so the balloon travels
        // further on a wider map in the same 2 seconds.
        const float rise = 15.0f * worldApi().VAZPanZoomLayer.getCurMapSize().width;
        m_effect->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f),
            engine::Spawn::create(engine::MoveBy::create(2.0f, {0, rise}), engine::FadeOut::create(2.0f))));
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuest(5))
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(25);
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f),
        engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerObj::CB_TileEffetOpen), this)));
}

// The site to hide arrives through the data pointer, which fnBallonEffeft sets to the object
// itself. The expansion lock is released last, after the tile effect has been started, and also
// when no manager is shown.
void CSNGCatInnerObj::CB_TileEffetOpen(engine::Node*, void* data)
{
    if (auto* site = static_cast<CSNGCatInnerObj*>(data))
        site->setVisible(false);
    if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
        m->fnTileEffectStart();
    m_completeExpandCafeMapLock = false;
}

// Each tile waits a tenth of a second per step of n, so n = 5 starts at 0.5 seconds and a run of
// numbers makes a wave. The shine is added to the map layer and not to this object, so the
// object's own fade does not touch it.
void CSNGCatInnerObj::fnTileEffect(int n)
{
    const float delay = static_cast<float>(n) * 0.1f;
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (engine::Node* layer = map ? map->getMapLayer(0) : nullptr)
        if (CZQBaseSprite* shine = overlay("eff_cafeextend.spr", getPosition())) {
            layer->addChild(shine, 10000);
            shine->setVisible(false);
            shine->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay), engine::Show::create(),
                engine::CallFuncN::create([](engine::Node* node) {
                    if (auto* sprite = dynamic_cast<CZQBaseSprite*>(node))
                        sprite->StartAnimation();
                }),
                engine::DelayTime::create(shine->getAniFrameTotalTime()), engine::Hide::create(),
                engine::RemoveSelf::create(true)));
        }
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.3f)));
}

// Creates the mark on first use and afterwards only shows or hides it. It uses the same tag,
// kTagSnackBox, as the box of update_StendTruck, so the two methods are not meant for the same
// object: each would find the other's sprite.
void CSNGCatInnerObj::setSellStandObjEffect(bool show)
{
    auto* mark = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagSnackBox));
    if (!mark) {
        mark = overlay("exclam_sellstand.spr", {100, 90});
        if (!mark)
            return;
        mark->setScale(1.5f);
        addChild(mark, 16, kTagSnackBox);
        mark->setVisible(false);
    }
    // A repeated call with the same value stops here and does not restart the animation. A new
    // mark is hidden when it is created, so the first request to show it gets past this test.
    if (mark->isVisible() == show)
        return;
    mark->setVisible(show);
    if (!show) {
        mark->StopAnimation();
        return;
    }
    mark->StartAnimation();
    auto& layer = appApi().CZQGameLayer;
    if (layer.getFocusIndex() > 17)
        layer.setFocusIndex(17);
}

void CSNGCatInnerObj::create_StandTruck()
{
    const engine::Size size = getContentSize();
    static constexpr struct {
        int tag;
        const char* script;
    } kParts[] = {{kTagTruckBack, "truckstop_back.spr"},
                  {kTagTruckBody, "truckstop_body.spr"},
                  {kTagTruckEye, "truckstop_eye.spr"},
                  {kTagTruckMouth, "truckstop_mouth.spr"},
                  {kTagTruckWheel, "truckstop_wheel.spr"}};
    // A part's tag is also its z order, so changing a tag value changes how the truck is layered.
    // Parts that are already present are skipped, which lets the method run again to add only what
    // is missing.
    for (const auto& part : kParts) {
        if (getChildByTag(part.tag))
            continue;
        if (CZQBaseSprite* piece = overlay(part.script, {size.width / 2, 0})) {
            addChild(piece, part.tag, part.tag);
            piece->StartAnimation();
        }
    }
    // Without a player record there is no truck count to go by: the stand keeps its look.
    if (const UserData* record = ownRecord())
        setVisible(record->getMaxTruckCount() != 0);
}

// Keeps the snack box in step with the deliveries. Busy without a box adds one, and not busy with
// a box removes it. Not busy without a box hides the whole stand if no truck is in use, and busy
// with a box needs no change.
void CSNGCatInnerObj::update_StendTruck(bool busy)
{
    if (busy && !isVisible())
        setVisible(true);
    engine::Node* box = getChildByTag(kTagSnackBox);
    if (!box && busy) {
        CZQBaseSprite* snack = overlay("snackbox.spr", {202, 118});
        if (!snack)
            return;
        addChild(snack, 16, kTagSnackBox);
        // Two quick pulses of 0.3 seconds each and a pause of 1 second. Each pulse ends at scale
        // 1.0, so the box does not grow over time.
        snack->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.15f, 1.1f), engine::ScaleTo::create(0.15f, 1.0f), engine::ScaleTo::create(0.15f, 1.1f),
            engine::ScaleTo::create(0.15f, 1.0f), engine::DelayTime::create(1.0f))));
        if (CZQBaseSprite* glitter = overlay("glitter_truck.spr", {snack->getContentSize().width / 2 - 10, 20})) {
            snack->addChild(glitter, 16);
            glitter->StartAnimation();
        }
    } else if (!box) {
        if (CSNGDeliveryMgr::getDeleiveryMgr()->getUseTruck() == 0)
            setVisible(false);
    } else if (!busy) {
        box->removeFromParentAndCleanup(true);
    }
}

// A count of -1 means "ask the delivery manager" and is the only value that flashes on a change.
// Other counts are written as given, without a flash.
void CSNGCatInnerObj::setTruckNumber(int count)
{
    const int number = count == -1 ? CSNGDeliveryMgr::getDeleiveryMgr()->getUseTruck() : count;
    const std::string shown = numberText(number);
    auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kTagTruckCount));
    if (!label) {
        label = gameLabel(shown, 28, engine::Size(68, 35));
        if (label) {
            label->setColor(engine::Color3B{255, 200, 55});
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition({48, 198});
            addChild(label, 0, kTagTruckCount);
        }
    } else {
        // The stored label text has already been converted by gameLabel, so the new number gets
        // the same conversion before the two are compared. Comparing the raw number could report a
        // change on every call and flash each time.
        const std::string text = appApi().CZQGameLayer.getLanguage() != kChineseLanguage
                                     ? appApi().CZQGameLayer.fnPersianNumberChange(shown)
                                     : shown;
        if (label->getString() != text) {
            label->setString(text);
            if (count == -1)
                if (CZQBaseSprite* flash = overlay("acquire_eff.spr", {48, 198})) {
                    addChild(flash, 100001, kTagTruckFlash);
                    flash->StartAnimation();
                    endAfter(flash, flash->getAniFrameTotalTime());
                }
        }
    }
    // What follows is for the first truck only: exactly one truck, with the quest index of kind 0
    // past 0.
    if (number != 1 || questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == 0)
        return;
    CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
    CSNGCatInnerObj* stand = m ? m->fnGetObjtForType(43, 1, 0) : nullptr;
    // The first-truck flag on the stand makes this happen once. A stand that is already visible
    // needs no help either.
    if (!stand || stand->isVisible() || stand->getFirstBuyTruck())
        return;
    // The tutorial's first truck waits at the stand at once.
    if (CSNGCatInnerTruckObj* truck = CSNGCatInnerTruckObj::create())
        truck->EndDelivery(true);
    stand->setFirstBuyTruck(true);
}

// --- landmark flower bed ---------------------------------------------------------------------

void CSNGCatInnerObj::fnLandMarkFrameChange()
{
    // Sets the pictures to the current grades: strut and leaf by the landmark grade, the object's
    // own sprite by the flower-pot grade. It also puts the anchor and position of both parts back
    // to the base, which fnLandMarkGrowTick changes while it scales them.
    const Grades g = layerGrades();
    const auto showFrame = [](CZQBaseSprite* sprite, int frame) {
        // The count is made signed before 1 is taken off, so an empty script gives -1 and is
        // skipped. Frames run one behind grades: grade 1 shows frame 0, and in a script of 6
        // frames a grade of 9 is held at frame 5.
        const int last = static_cast<int>(sprite->getAniFrames().size()) - 1;
        if (last < 0)
            return;
        sprite->ChangeFrame(static_cast<unsigned>(frame < 0 ? 0 : frame > last ? last : frame));
    };
    for (int tag : {static_cast<int>(kTagLandWoodStrut), static_cast<int>(kTagLandLeaf)})
        if (auto* part = dynamic_cast<CZQBaseSprite*>(getChildByTag(tag))) {
            part->setAnchorPoint({0.5f, 0});
            part->setPosition({450, 0});
            if (tag == kTagLandLeaf)
                part->setAniScale(1.25f);
            showFrame(part, g.landmark - 1);
        }
    showFrame(this, g.flowerpot - 1);
}

// Drives the landmark upgrade as four states kept in m_growState: swell, shrink back, wait for the
// leaf growth, fade in the new look. The other effects are started by watching the frame numbers
// of sprites already playing, so the frame counts of those scripts are part of the timing.
void CSNGCatInnerObj::fnLandMarkGrowTick(float)
{
    auto* strut = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagLandWoodStrut));
    auto* leaf = dynamic_cast<CZQBaseSprite*>(getChildByTag(kTagLandLeaf));
    for (CZQBaseSprite* part : {strut, leaf})
        if (part) {
            // While growing, the parts are anchored a quarter of the way up, so the scaling swells
            // around a point inside them instead of pushing everything up from the base.
            part->setAnchorPoint({0.5f, 0.25f});
            part->setPosition({450, 220});
        }
    const auto frameOf = [this](int tag) {
        const auto* s = dynamic_cast<const CZQBaseSprite*>(getChildByTag(tag));
        return s ? static_cast<int>(s->getCurFrame()) : -1;
    };
    switch (m_growState) {
    case 0:
        // From scale 1.0 and opacity 255 it takes 12 ticks to pass 1.15, and by then the opacity
        // has fallen by 108 to 147. The steps are per tick, not per second, so the pace depends on
        // how often the tick runs.
        m_growScale += 0.0135f;
        m_growAlpha -= 9;
        if (m_growScale >= 1.15f)
            m_growState = 1;
        break;
    case 1:
        m_growScale -= 0.0135f;
        m_growAlpha += 9;
        if (m_growScale <= 1.0f) {
            SetObjEffect(24);
            m_growState = 2;
            // The opacity drops to 0 as the leaf growth starts, so the old strut and leaf are gone
            // from view while it plays. Frame 4 of that sprite is the moment at which the pictures
            // are swapped unseen.
            m_growAlpha = 0;
            m_growScale = 1.0f;
        }
        break;
    case 2:
        if (frameOf(kTagLandLeafGrowth) == 4) {
            fnLandMarkFrameChange();
            m_growState = 3;
        }
        break;
    case 3:
        // At 4 per tick the new look needs 64 ticks to get from 0 to full opacity. The tick then
        // unschedules itself and resets scale, opacity and state, so the next upgrade starts from
        // the same values.
        m_growAlpha += 4;
        if (frameOf(kTagLandLeafGrowth) == 5)
            SetObjEffect(26);
        if (m_growAlpha >= 255) {
            unschedule(schedule_selector(&CSNGCatInnerObj::fnLandMarkGrowTick));
            m_growAlpha = 255;
            m_growScale = 1.0f;
            m_growState = 0;
        }
        break;
    default: break;
    }
    // The twinkle is tied to frame 6 of the level-up sprite. That sprite is still a child at this
    // point, so id 25 takes the landmark's height and size and not those of the flower bed.
    if ((m_growState == 2 || m_growState == 3) && frameOf(kTagLandLevelUp) == 6)
        SetObjEffect(25);
    // The opacity is brought into 0 to 255 before the cast, because converting a float outside
    // that range to uint8_t is undefined.
    const float alpha = m_growAlpha < 0 ? 0 : m_growAlpha > 255 ? 255 : m_growAlpha;
    if (strut) {
        strut->setScale(m_growScale);
        strut->setOpacity(static_cast<uint8_t>(alpha));
    }
    if (leaf) {
        leaf->setScale(m_growScale * 1.25f);
        leaf->setOpacity(static_cast<uint8_t>(alpha));
    }
}

// Follows the bed growth started by id 23. At frame 3 it adds the twinkle, where the tag check
// prevents a second one while the first is still playing, and at frame 4 it swaps the pictures and
// stops watching.
void CSNGCatInnerObj::fnLandMarkUpgradeAnimetionTick(float)
{
    const auto* growth = dynamic_cast<const CZQBaseSprite*>(getChildByTag(kTagLandBedGrowth));
    const int frame = growth ? static_cast<int>(growth->getCurFrame()) : -1;
    if (frame == 4 || !growth) {
        // Without the growth sprite there is nothing left to watch.
        if (growth)
            fnLandMarkFrameChange();
        unschedule(schedule_selector(&CSNGCatInnerObj::fnLandMarkUpgradeAnimetionTick));
        return;
    }
    if (frame == 3 && !getChildByTag(kTagLandTwinkle))
        SetObjEffect(25);
}

// Has the signature of an action callback and takes the finished node away along with its
// children. A null node is ignored.
void CSNGCatInnerObj::CBLandMarkFlowerBedUpgrade(engine::Node* node, void*)
{
    if (!node)
        return;
    node->removeAllChildrenWithCleanup(true);
    node->removeFromParentAndCleanup(true);
}

// --- links -----------------------------------------------------------------------------------

void installEffectLinks(CafeApi& api)
{
    // The links let other modules reach these methods with nothing but a plain node. The
    // dynamic_cast turns null or a node of another class into null, so such calls do nothing.
    auto& o = api.CSNGCatInnerObj;
    o.SetObjEffect.link([](engine::Node* node, int effect) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->SetObjEffect(effect);
    });
    o.fnBallonEffeft.link([](engine::Node* node) {
        if (auto* site = dynamic_cast<CSNGCatInnerObj*>(node))
            site->fnBallonEffeft();
    });
    o.EndBuild_Ani.link([](engine::Node* node) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->EndBuild_Ani(node, nullptr);
    });
    o.fnMailBoxEffect.link([](engine::Node* node) {
        if (auto* mailbox = dynamic_cast<CSNGCatInnerObj*>(node))
            mailbox->setEff_MailBox_Basket(true);
    });
    // The delivery stand (type 43) and the truck garage (system building 1).
    o.update_StendTruck.link([](bool boxes) {
        if (CSNGCatInnerObj* stand = cafe_layers::firstOfKind(43, -1, -1))
            stand->update_StendTruck(boxes);
    });
    // The flag selects the source of the number: true writes 0 on the garage, false passes -1 so
    // that the count comes from the delivery manager and a change flashes.
    o.setTruckNumber.link([](bool none) {
        if (CSNGCatInnerObj* garage = cafe_layers::firstOfKind(42, 1, 0))
            garage->setTruckNumber(none ? 0 : -1);
    });
}
