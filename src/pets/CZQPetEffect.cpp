// What a pet shows around its body besides its parts: the status effect sprites, the favour mark,
// the level-up display, the rising experience, the gauges, the sub-care and tutorial balloons,
// the talk end, the guide arrow, the head and centre positions and the name label.
#include <algorithm>
#include <string>

#include "app/AppApi.h"
#include "net/ServerTime.h"
#include "data/CWellRandom.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQOutLine.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "guests/GuestsApi.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "net/CZQTimer.h"
#include "pets/CZQPet.h"
#include "pets/PetChildren.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using petchild::dropChild;
using petchild::setShown;
using petchild::hideIfShown;
using petchild::gameLabel;

constexpr const char* kLabelFont = "Data/Font/NotoSans-Bold.ttf";
constexpr const char* kChineseLanguage = "Language_zh";
constexpr int kFavorKindPet = 3;
constexpr int kLevelText = 3272;
// The scenario quest that lifts the guide arrow over a pet.
constexpr int kLiftedArrowQuest = 31;
// In front of the effect sprites and gauges, which lie between 39 and 2003, but behind the profile
// and tutorial balloons at 100000.
constexpr int kArrowDepth = 10000;
constexpr int kLabelDepth = 1000000;
// Ballon_Controller draws a number from 0 to 3 and throws this one away.
constexpr int kBalloonFrameNever = 2;

bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// A script sprite, hidden or shown, at a point; null when the script does not load.
CZQBaseSprite* scriptSprite(const char* name, engine::Point at, bool visible)
{
    CZQBaseSprite* sprite = CZQBaseSprite::create(name);
    if (!sprite)
        return nullptr;
    sprite->setPosition(at);
    sprite->setVisible(visible);
    return sprite;
}


void setLabelText(engine::LabelTTF* label, const std::string& text)
{
    if (!label)
        return;
    auto& layer = appApi().CZQGameLayer;
    // The same digit rule as in gameLabel, so a label keeps its style of digits when its text is
    // replaced.
    label->setString(layer.getLanguage() != kChineseLanguage ? layer.fnPersianNumberChange(text) : text);
    label->setVisible(true);
    CZQOutLine::_OutLineInstance->changeOutLine(label);
}

// "current / max", with spaces on the gauge's first build.
std::string hpText(const PetInfo* info, bool spaced)
{
    // Without a record both numbers are 0, so the gauge reads "0/0" instead of failing.
    const int current = info ? info->getHP_Current() : 0;
    const int max = info ? info->getHP_Max() : 0;
    return std::to_string(current) + (spaced ? " / " : "/") + std::to_string(max);
}

// The level line of the experience gauge: the language text with the level in its one integer
// placeholder; a text that does not take exactly one integer shows the number alone.
std::string levelText(int level)
{
    const std::string pattern = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kLevelText);
    if (std::optional<std::string> text = formatSingleInt(pattern, level, 64, "pet level text"))
        return *text;
    return std::to_string(level);
}

// The friend record of the visited cafe; null without one.
const FriendInfo* visitedFriendRecord()
{
    // The cast gives null both for a missing friend node and for a node of another type, so
    // callers need a single test.
    auto* node = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return node ? node->getFriendInfo() : nullptr;
}

CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getFriendMgr() : nullptr;
}

bool petMenuShown()
{
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* menu = ui ? ui->getWnd(WndSlot::PetMenuWnd) : nullptr;
    return menu && menu->isVisible();
}

} // namespace

// A label in the language's font; digits localised unless the language is Chinese.
engine::LabelTTF* petchild::gameLabel(const std::string& text, float size, engine::Size box)
{
    auto& layer = appApi().CZQGameLayer;
    std::string shown = text;
    std::string font;
    // For Chinese both the digits and the font name stay untouched, and the label is created with
    // an empty font name.
    if (layer.getLanguage() != kChineseLanguage) {
        shown = layer.fnPersianNumberChange(shown);
        font = kLabelFont;
    }
    return engine::LabelTTF::create(shown, font, size, box, engine::TextHAlignment::Center,
                                    engine::TextVAlignment::Center);
}

// --- effect kinds ----------------------------------------------------------------------------

void CZQPet::SetPetEffect(int kind)
{
    // Most kinds only prepare a hidden sprite that other code shows later. The speedy item, the
    // bonus mark and the favour sprites are visible at once. A sprite that fails to load leaves
    // its member null, so code that uses these members has to test them.
    switch (kind) {
    case PET_EFFECT_BABY:
        if ((m_BabyEffect = scriptSprite("breed_heart.spr", {0, 0}, false))) {
            m_BabyEffect->setAnchorPoint({0.5f, 0});
            addChild(m_BabyEffect, 1000000);
        }
        break;
    case PET_EFFECT_LEVELUP:
        // Image and text are loaded independently and may exist one without the other;
        // StartLevelUpAni shows whichever is there.
        if ((m_LevelUpEffectImage = scriptSprite("lvup_eff.spr", {0, 0}, false))) {
            // The sprite owns its script header; the level-up image plays once.
            if (const SPRITEINFO* info = m_LevelUpEffectImage->getSpriteInfo())
                const_cast<SPRITEINFO*>(info)->repeat = false;
            addChild(m_LevelUpEffectImage, 39);
        }
        if ((m_LevelUpEffectText = scriptSprite("lvup_text.spr", {0, 0}, false)))
            addChild(m_LevelUpEffectText, 39);
        break;
    case PET_EFFECT_MATCH_FOOT:
        if ((m_PetMatchEffect = engine::Sprite::create("Data/images/effect/pet_match_foot.png"))) {
            m_PetMatchEffect->setPosition({0, 180});
            m_PetMatchEffect->setVisible(false);
            addChild(m_PetMatchEffect, 1000);
        }
        break;
    case PET_EFFECT_FAVOR:
        rebuildFavorMark();
        break;
    case PET_EFFECT_CARE:
        if ((m_EffCare = scriptSprite("care_icon.spr", {0, 120}, false)))
            addChild(m_EffCare, 1006);
        // The record's care flag is cleared even when the icon could not be loaded.
        if (PetInfo* info = getPetInfo())
            info->setCare(false);
        break;
    case PET_EFFECT_ATTR_MATCH:
        if ((m_EffAttrMatch = scriptSprite("pettoy_icon.spr", {0, 120}, false)))
            addChild(m_EffAttrMatch, 1000);
        break;
    case PET_EFFECT_SUB_CARE:
        // Pets of any other kind get neither sprite here, and Ballon_Controller does nothing
        // unless both exist.
        if (!m_PetData || m_PetData->getKind() != 0)
            break;
        if ((m_EffSubCare = scriptSprite("eff_speedy_dust.spr", {0, 0}, false)))
            addChild(m_EffSubCare, 1002);
        if ((m_EffSubCareIcon = scriptSprite("eff_speedy_dust.spr", {0, 0}, true)))
            addChild(m_EffSubCareIcon, 1003);
        break;
    case PET_EFFECT_ERRAND: {
        // Errand 0, which also stands in for a pet without a row, is looked up as item 19; errand
        // 7 is looked up as 7. fnPetErrandItemEffectLoad uses the same rule. If no item is found
        // the bubble is still built, but empty.
        const int subtype = m_PetData ? m_PetData->getErrand() : 0;
        const ObjData* row = CZQObjectData::_sm_SharedGameObjData
                                 ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, subtype == 0 ? 19 : subtype)
                                 : nullptr;
        buildErrandBubble(row, row ? row->getSpriteframe() : 0);
        break;
    }
    case PET_EFFECT_SPEEDY_ITEM:
        // An existing bubble is reused, perhaps one that buildErrandBubble left hidden, so
        // position and visibility are set again below. The item is replaced on each call because
        // m_SpeedyObj may have changed.
        if (!m_EffErrand) {
            if (!(m_EffErrand = scriptSprite("errand_bubble.spr", {0, 120}, true)))
                break;
            addChild(m_EffErrand, 1003);
        }
        m_EffErrand->setPosition({0, 120});
        m_EffErrand->setVisible(true);
        dropChild(m_EffErrandItem);
        if (m_SpeedyObj) {
            addErrandItem(m_SpeedyObj, m_SpeedyObj->getSpriteframe());
            // The item hangs on the bubble and takes on its scale: 0.7 of its own times 2 here
            // shows it at 1.4.
            m_EffErrand->setScale(2.0f);
        }
        break;
    case PET_EFFECT_UP_STATUS:
        // Created once and then only shown again, so CheckPet_UpStatus can ask for it repeatedly
        // without stacking marks.
        if (!m_EffUpStatus) {
            if (!(m_EffUpStatus = CZQBaseSprite::create("mark_pettrain.spr")))
                break;
            addChild(m_EffUpStatus, 1005);
        }
        m_EffUpStatus->setPosition({0, 120});
        m_EffUpStatus->setVisible(true);
        break;
    case PET_EFFECT_FAVOR_REMOVE:
        // Narrower than removeFavorMark: the sprite of a favour in progress, m_EffectFavorIng,
        // stays on the pet.
        if (m_EffectFavor) {
            if (engine::Node* outline = m_EffectFavor->getChildByTag(kTagOutline))
                CZQOutLine::_OutLineInstance->removeStroke(outline);
            m_EffectFavor->removeAllChildrenWithCleanup(true);
            dropChild(m_EffectFavor);
            // The friend picture was a child of the mark and went with the other children, so the
            // pointer is just cleared.
            m_EffFavorFriend = nullptr;
        }
        break;
    case PET_EFFECT_FAVOR_ING:
        // A favour in progress replaces whichever mark the pet shows, so the two never overlap.
        removeFavorMark();
        if ((m_EffectFavorIng = scriptSprite("eff_favor_purple.spr", {-30, 100}, true))) {
            m_EffectFavorIng->StartAnimation();
            // The depth is the current number of children: with 12 of them the mark goes to 12,
            // and the effect sprites at 1000 and above stay in front of it.
            addChild(m_EffectFavorIng, static_cast<int>(getChildrenCount()));
        }
        break;
    case PET_EFFECT_FAVOR_CLEAR:
        removeFavorMark();
        break;
    default:
        break;
    }
}

// --- errand bubble -----------------------------------------------------------------------------

void CZQPet::buildErrandBubble(const ObjData* row, int frame)
{
    // A rebuilt bubble replaces the old one; leaving it would keep an orphan on the pet.
    dropChild(m_EffErrandItem);
    // The item is a child of the bubble, so it is dropped first, while its parent still exists.
    dropChild(m_EffErrand);
    // The new bubble starts hidden; building it doesn't show it.
    if (!(m_EffErrand = scriptSprite("errand_bubble.spr", {0, 120}, false)))
        return;
    addChild(m_EffErrand, 1003);
    if (row)
        addErrandItem(row, frame);
}

void CZQPet::addErrandItem(const ObjData* row, int frame)
{
    if (!m_EffErrand || !row || !CZQObjectInfo::_sm_SharedGameObjInfo)
        return;
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(row->getType(), row->getSubtype());
    if (file.empty() || !(m_EffErrandItem = CZQBaseSprite::create(file.c_str())))
        return;
    // A negative frame leaves the sprite on the frame it was created with. The test also protects
    // the cast, which would turn -1 into 4294967295.
    if (frame >= 0)
        m_EffErrandItem->ChangeFrame(static_cast<unsigned>(frame));
    const float height = m_EffErrandItem->getContentSize().height;
    // The height is halved after the 0.7 scale, so an item 100 high is put at y 35, above the
    // middle of the bubble's lower edge if that is where the bubble's anchor lies.
    m_EffErrandItem->setPosition({m_EffErrand->getAnchorPointInPoints().x, height * 0.5f * 0.7f});
    m_EffErrandItem->setScale(0.7f);
    m_EffErrand->addChild(m_EffErrandItem, 1004);
}

void CZQPet::fnPetErrandItemEffectLoad(int itemSubtype, int frame)
{
    const ObjData* row =
        CZQObjectData::_sm_SharedGameObjData
            ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, itemSubtype == 0 ? 19 : itemSubtype)
            : nullptr;
    // The frame comes from the caller here, while PET_EFFECT_ERRAND takes it from the item's row.
    buildErrandBubble(row, frame);
}

// --- favour mark -------------------------------------------------------------------------------

void CZQPet::removeFavorMark()
{
    if (m_EffectFavor) {
        // Works from the inside out: the friend picture, then the outline's stroke, then the
        // remaining children, then the mark itself. The stroke has to go while its node can still
        // be found by tag.
        dropChild(m_EffFavorFriend);
        if (engine::Node* outline = m_EffectFavor->getChildByTag(kTagOutline))
            CZQOutLine::_OutLineInstance->removeStroke(outline);
        m_EffectFavor->removeAllChildrenWithCleanup(true);
        dropChild(m_EffectFavor);
    }
    // Outside the block above because the sprite of a favour in progress can exist without a mark.
    dropChild(m_EffectFavorIng);
}

void CZQPet::rebuildFavorMark()
{
    // The old mark goes before any check, so each early return below leaves the pet without one.
    // What follows depends on r: 1 gives the plain purple sprite, a larger number the giver's
    // balloon with picture, title and name.
    removeFavorMark();
    PetInfo* info = getPetInfo();
    if (!info || !m_PetData)
        return;
    if (m_isFriend) {
        // A friend favoured five times today takes no more favours.
        const FriendInfo* record = visitedFriendRecord();
        // The limit applies while the day check on the record's time stamp is false: counts 0 to 4
        // pass and 5 stops. Without a friend record or a clock it is not applied at all.
        const CZQTimer* clock = CZQTimer::getShareLocalizaion();
        if (record && clock && !clock->fnTimeStampNextDayCheck(static_cast<uint32_t>(record->getFVT())) &&
            static_cast<uint32_t>(record->getFVC()) > 4)
            return;
    }
    auto& favours = socialApi().CZQFavorInfoAdmin;
    if (!favours.fnCheckGetFavor(kFavorKindPet, m_PetData->getSubSpecies()))
        return;
    const int r = favours.fnFavorCheck(kFavorKindPet, info->getIndex(), nullptr, nullptr, 0);
    if (r == 1) {
        // On the player's own map a result of 1 shows nothing.
        if (!friendMap())
            return;
        if ((m_EffectFavor = scriptSprite("eff_favor_purple.spr", {-30, 100}, true))) {
            m_EffectFavor->StartAnimation();
            addChild(m_EffectFavor, static_cast<int>(getChildrenCount()));
        }
        return;
    }
    // As 1 has been handled above, this ends the work for 0 and negative results, and r is at
    // least 2 from here on.
    if (r <= 1)
        return;
    // r is the cafe id of the friend who gave the favour: the profile balloon.
    if (!(m_EffectFavor = scriptSprite("profile_balloon.spr", {0, 120}, true)))
        return;
    addChild(m_EffectFavor, 100000);
    CZQBaseSprite* balloon = m_EffectFavor;
    const engine::Size b = balloon->getContentSize();
    if (engine::Sprite* plain = engine::Sprite::create()) {
        plain->setTextureRect(balloon->getTextureRect());
        plain->setAnchorPoint({0, 0});
        plain->setPosition({0, 0});
        balloon->addChild(plain, 1);
    }
    if ((m_EffFavorFriend = engine::Sprite::create("Data/images/aUI/avata_bg.png"))) {
        const engine::Size s = m_EffFavorFriend->getContentSize();
        m_EffFavorFriend->setAnchorPoint({0.5f, 0.5f});
        m_EffFavorFriend->setPosition({b.width * 0.5f, b.height * 0.5f + 7});
        // Each axis is scaled by itself to fill 60 by 60: a picture 120 wide and 80 high gets 0.5
        // and 0.75. The test keeps an empty texture from causing a division by zero.
        if (s.width > 0 && s.height > 0) {
            m_EffFavorFriend->setScaleX(60 / s.width);
            m_EffFavorFriend->setScaleY(60 / s.height);
        }
        // Depth 0 keeps this background behind the portrait, which is added at 1.
        balloon->addChild(m_EffFavorFriend, 0);
        // The giver's portrait, which the favour manager loads.
        if (engine::Node* portrait = guestsApi().CZQAvataPhoto.create(0, 4, 60, 60)) {
            portrait->setScale(0.697674f);
            portrait->setPosition({43, -40});
            balloon->addChild(portrait, 1);
            favours.fnSetAvataPhoto(kFavorKindPet, r, portrait);
        }
    }
    if (CSNGFriendMgr* mgr = friendMgr()) {
        const int title = mgr->getFriendTitle_At_CafeId(r);
        if (title > 0)
            favours.setting_TitleImage(balloon, title);
    }
    // The balloon is already complete at this point; without a name it just carries no label.
    const std::string name = favours.fnGetFavorName(kFavorKindPet, info->getIndex());
    if (name.empty())
        return;
    if (engine::LabelTTF* label = gameLabel(name, 16, engine::Size(160, 30))) {
        label->setColor({255, 255, 255});
        // The name is centred 11 above the balloon's top edge: a balloon 90 high puts it at y 101.
        label->setPosition({b.width * 0.5f, b.height + 8 + 3});
        balloon->addChild(label, static_cast<int>(balloon->getChildrenCount()));
        CZQOutLine::_OutLineInstance->createStroke(label, 1, {0, 0, 0}, 255);
    }
}

// --- positions ---------------------------------------------------------------------------------

engine::Point CZQPet::getHeadPos() const
{
    // Part 8 is preferred and part 6 is the substitute. With neither in the current motion the
    // result is 0, 0, which a caller can't tell from a real position.
    CZQBaseSprite* part = getPartSprite(m_CurMotion, 8);
    if (!part)
        part = getPartSprite(m_CurMotion, 6);
    if (!part)
        return {0, 0};
    const engine::Size size = part->getTextureRect().size;
    const float w = size.width;
    const float h = size.height;
    engine::Point o{0, 0};
    // Finds how far the part's anchor lies from its lower left corner. Types 1 to 5 are top left,
    // top right, lower right, centre and lower middle; any other type, or a part without sprite
    // info, counts as lower left and needs no shift.
    switch (part->getSpriteInfo() ? part->getSpriteInfo()->anchorType : 0) {
    case 1: o = {0, h}; break;
    case 2: o = {w, h}; break;
    case 3: o = {w, 0}; break;
    case 4: o = {w / 2, h / 2}; break;
    case 5: o = {w / 2, 0}; break;
    default: break;
    }
    const engine::Point at = part->getPosition();
    // Gives the part's left edge and a point 10 above its top. A centred part (type 4) of 40 by 60
    // at 5, 20 with a vertical offset of 3 gives x 5 - 20 = -15 and y 20 - 30 + 3 + 60 + 10 = 63.
    return {at.x - o.x, at.y - o.y + part->getOffsetPosition().y + h + 10};
}

engine::Rect CZQPet::getCenterPos() const
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first part found sets all four edges. Starting from the zeros would pull the origin into
    // the box, so parts between 10 and 50 would seem to begin at 0. With no part at all the result
    // is an all-zero rectangle.
    bool any = false;
    for (unsigned short part = 0; part < m_looks.size(); ++part) {
        const CZQBaseSprite* sprite = getPartSprite(m_CurMotion, part);
        if (!sprite)
            continue;
        const engine::Point o = sprite->getOffsetPosition();
        const engine::Size s = sprite->getTextureRect().size;
        if (!any) {
            minX = o.x;
            minY = o.y;
            maxX = o.x + s.width;
            maxY = o.y + s.height;
            any = true;
            continue;
        }
        minX = std::min(minX, o.x);
        minY = std::min(minY, o.y);
        maxX = std::max(maxX, o.x + s.width);
        maxY = std::max(maxY, o.y + s.height);
    }
    // The last two values are not a width and a height but the sums of opposite edges, so half of
    // each is the centre. Edges at -20 and 60 give 40, and the centre is at 20.
    return {minX, minY, minX + maxX, minY + maxY};
}

void CZQPet::setSystemNavi(int subSpecies, int value, CZQBaseSprite* arrow, bool remove)
{
    (void)subSpecies;  // the manager picked the pet by it
    if (!getPartSprite(m_CurMotion, 8))
        return;
    if (remove) {
        removeChildByTag(kTagGuideArrow, true);
        return;
    }
    if (!arrow)
        return;
    // Detaching the arrow gives up its old parent's reference, which may be the last one. This
    // holds the arrow alive until addChild has taken it over.
    engine::RefPtr<CZQBaseSprite> keep(arrow);
    // A node can have one parent at a time, and the arrow may still hang on another pet. Passing
    // false moves it without the cleanup.
    if (arrow->getParent())
        arrow->removeFromParentAndCleanup(false);
    addChild(arrow, kArrowDepth, kTagGuideArrow);
    arrow->setVisible(true);
    const engine::Point head = getHeadPos();
    // The two lifts add up: with the head at y 63 the arrow goes to 63, to 113 with one of them,
    // or to 163 with both.
    const float a = value == 10000 ? 50.0f : 0.0f;
    const float b = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kLiftedArrowQuest ? 50.0f : 0.0f;
    arrow->setPosition({head.x, head.y + a + b});
    arrow->StartAnimation();
    arrow->setAnchorPoint({0.5f, 0});
    arrow->setFlipY(false);
}

// --- energy, speedy timer, scale -----------------------------------------------------------------

int CZQPet::nPetMaxHpCalculation() const
{
    if (!m_PetData)
        return 0;
    // Grades are looked up one above the rarity, so rarity 0 reads grade 1. A pet with 100 energy
    // and a bonus of 15 has a maximum of 115; without the shared table the bonus is 0.
    const int bonus = CZQPetData::_sm_SharedPetData
                          ? CZQPetData::_sm_SharedPetData->getPetSalonData_Grade(0, m_PetData->getRare() + 1)
                          : 0;
    return m_PetData->getHP() + bonus;
}

void CZQPet::setHP_Max(bool full)
{
    (void)full;
    // Writes the maximum alone; the record's current energy is left as it is, whatever the
    // argument says.
    if (PetInfo* info = getPetInfo())
        info->setHP_Max(static_cast<int>(static_cast<float>(nPetMaxHpCalculation()) + 0.5f));
}

void CZQPet::fnStartUseSpeedyTick(bool on)
{
    if (on) {
        // A second start is ignored, so the 60 second tick already running is neither doubled nor
        // set back.
        if (m_speedyInUse)
            return;
        schedule(engine::schedule_selector(&CZQPet::tick_for_Use_Speedy), 60.0f);
        m_speedyInUse = true;
        return;
    }
    m_speedyInUse = false;
    unschedule(engine::schedule_selector(&CZQPet::tick_for_Use_Speedy));
}

// The level plays no part: the result is 1 with a record and 0 without one, so a caller must not
// divide by it.
float CZQPet::getLevelScale() const { return getPetInfo() ? 1.0f : 0.0f; }

// --- showing and hiding --------------------------------------------------------------------------

void CZQPet::EffectVisible(bool show)
{
    const bool onFriend = friendMap();
    const CZQWndControler* windows = CZQWndControler::sharedUIController();
    // Any one of these conditions hides the effects, even when the caller asks to show them.
    if ((windows && windows->getHide()) || m_PetToyFreePlay || m_PettoyUsing || !show) {
        hideIfShown(m_LevelUpEffectImage);
        hideIfShown(m_LevelUpEffectText);
        hideIfShown(m_EffFavor);
        hideIfShown(m_EffAttrMatch);
        // The favour mark is switched on friend maps only; on the player's own map both branches
        // leave it alone.
        if (onFriend)
            setShown(m_EffectFavor, false);
        return;
    }
    const PetInfo* info = getPetInfo();
    // Only favour sprites come back. The level-up and attribute sprites hidden above stay hidden
    // until other code shows them, as StartLevelUpAni does for the level-up pair. On a friend map
    // the favour toggle has the last word.
    if (m_EffFavor && info && info->getFavorId() > 0)
        m_EffFavor->setVisible(onFriend ? appApi().CZQGameLayer.getFavorToggle() : true);
    if (onFriend)
        setShown(m_EffectFavor, true);
}

void CZQPet::setNameVisible(bool visible)
{
    // Acts only on a pet that is a direct child of the current map view; pets placed in windows
    // keep their label as it is.
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view || getParent() != view)
        return;
    // The toggle can turn a request to show into hiding, but a request to hide is never reversed.
    if (visible && friendMap())
        visible = appApi().CZQGameLayer.getFavorToggle();
    setShown(m_PetNameLabel, visible);
    setShown(getChildByTag(kTagOutline), visible);
}

void CZQPet::hideNameLabel()
{
    // The outline is a separate node and has to be switched along with the label, or it would stay
    // behind alone. Unlike setNameVisible this works under any parent.
    setShown(m_PetNameLabel, false);
    setShown(getChildByTag(kTagOutline), false);
}

void CZQPet::removeFavor()
{
    // This is m_EffFavor, a different member from the m_EffectFavor that rebuildFavorMark builds;
    // removing one does not touch the other.
    if (!m_EffFavor)
        return;
    if (engine::Node* outline = m_EffFavor->getChildByTag(kTagOutline))
        CZQOutLine::_OutLineInstance->removeStroke(outline);
    dropChild(m_EffFavor);
}

void CZQPet::AddExp_and_Action(int amount, float delay)
{
    const PetInfo* info = getPetInfo();
    if (!info || info->getLevel() == 0)
        return;
    // The amount is raised to at least 1, so 0 or -5 still plays as 1. The record's experience is
    // not changed here.
    CZQEffectAction::GetInstance()->SetEffectAction_UpAni(this, 1, 0, delay, std::max(amount, 1), nullptr, 0);
}

// --- gauges --------------------------------------------------------------------------------------

void CZQPet::Create_Gage()
{
    // May be called repeatedly: the background and bars are made once, or tried again if they
    // failed to load, while the labels are made anew each time. Everything starts hidden until
    // SetGage_At_Type shows it.
    if (!m_GageBackImg && (m_GageBackImg = engine::Sprite::create("Data/images/aUI/gageback_pet.png"))) {
        m_GageBackImg->setAnchorPoint({0.5f, 0.5f});
        m_GageBackImg->setPosition({0, 200});
        m_GageBackImg->setVisible(false);
        addChild(m_GageBackImg, 2000);
        if ((m_GageIconImg = CZQBaseSprite::create("drop_icon.spr"))) {
            m_GageIconImg->setAnchorPoint({0.5f, 0.5f});
            // A quarter of the full width is about half of the width after scaling. An icon 100
            // wide is drawn 47 wide and centred at 25, so it begins 1.5 inside the background's
            // left edge.
            m_GageIconImg->setPosition(
                {m_GageIconImg->getContentSize().width * 0.25f, m_GageBackImg->getContentSize().height * 0.5f});
            m_GageIconImg->setScale(0.47f);
            m_GageBackImg->addChild(m_GageIconImg, 1);
        }
    }
    const float backWidth = m_GageBackImg ? m_GageBackImg->getContentSize().width : 0;
    const auto bar = [&](const char* image, int depth) -> engine::ProgressTimer* {
        engine::Sprite* sprite = engine::Sprite::create(image);
        engine::ProgressTimer* timer = sprite ? engine::ProgressTimer::create(sprite) : nullptr;
        if (!timer)
            return nullptr;
        timer->setType(engine::ProgressTimer::Type::Bar);
        timer->setAnchorPoint({0.5f, 0.5f});
        // Leaves 8 free at the background's right end. With a background 200 wide and a bar 150
        // wide, x is 100 - 83 = 17, so the bar runs from -58 to 92 while the background ends at
        // 100.
        timer->setPosition({backWidth * 0.5f - (sprite->getContentSize().width * 0.5f + 8), 202});
        // Midpoint and change rate together make the bar fill from left to right without changing
        // its height.
        timer->setMidpoint({0, 0.5f});
        timer->setBarChangeRate({1, 0});
        timer->setVisible(false);
        // The bars are children of the pet, not of the background, so hiding the background
        // doesn't hide them; SetGage_At_Type has to switch each one.
        addChild(timer, depth);
        return timer;
    };
    if (!m_GageHpImg)
        m_GageHpImg = bar("Data/images/aUI/gage_pethp.png", 2002);
    if (!m_GageExpImg)
        m_GageExpImg = bar("Data/images/aUI/gage_petexp.png", 2003);

    dropChild(m_HpLB);
    dropChild(m_ExpLB);
    const PetInfo* info = getPetInfo();
    const auto label = [](const std::string& text, engine::ProgressTimer* parent, float x) -> engine::LabelTTF* {
        if (!parent)
            return nullptr;
        engine::LabelTTF* l = gameLabel(text, 18, engine::Size(152, 25));
        if (!l)
            return nullptr;
        l->setColor({255, 255, 255});
        l->setAnchorPoint({0.5f, 0.5f});
        l->setPosition({x, 28});
        l->enableStroke({0, 0, 0}, 1.0f);
        l->enableShadow({1, -1}, 255, 0.3f);
        // Hanging on its bar, a label appears and disappears together with it.
        parent->addChild(l, kLabelDepth);
        return l;
    };
    if (m_GageHpImg)
        m_HpLB = label(hpText(info, true), m_GageHpImg, m_GageHpImg->getContentSize().width * 0.5f);
    // The user name is a first text only: an experience gain (type 2) replaces it with the level
    // line.
    if (m_GageExpImg)
        m_ExpLB = label(info ? info->getUserName() : std::string(), m_GageExpImg,
                        m_GageExpImg->getContentSize().width * 0.5f + 25);
}

void CZQPet::SetGage_At_Type(int type, float value)
{
    const PetInfo* info = getPetInfo();
    // Type 0 hides the gauge, 1 plays a full energy refill, 2 plays an experience gain, and any
    // other type shows the present energy. Types 1 and 2 hide themselves through End_GageAction;
    // the default case starts no action and stays until type 0 is asked for.
    switch (type) {
    case 0:
        if (!m_GageBackImg)
            return;
        m_GageBackImg->setScale(1.0f);
        m_GageBackImg->setVisible(false);
        setShown(m_GageHpImg, false);
        setShown(m_GageExpImg, false);
        return;
    case 1:
        if (m_GageBackImg) {
            m_GageBackImg->setScale(1.0f);
            m_GageBackImg->setVisible(true);
        }
        setShown(m_GageExpImg, false);
        if (m_GageHpImg) {
            m_GageHpImg->setVisible(true);
            // Empty at first, because the action started below fills it from 0 to 100; the value
            // argument isn't used for this type.
            m_GageHpImg->setPercentage(0);
        }
        if (m_GageIconImg)
            m_GageIconImg->ChangeFrame(14);
        setLabelText(m_HpLB, hpText(info, false));
        Start_GageAction(1, 0);
        return;
    case 2:
        // Returns before anything is touched, so a gauge already on show stays as it was.
        if (value <= 0)
            return;
        if (m_GageBackImg) {
            m_GageBackImg->setScale(1.0f);
            m_GageBackImg->setVisible(true);
        }
        setShown(m_GageHpImg, false);
        if (m_GageExpImg) {
            m_GageExpImg->setVisible(true);
            // Shows the old share. It has to be read before Start_GageAction, which overwrites the
            // record's rate with the new one.
            m_GageExpImg->setPercentage(info ? info->getRate() : 0);
        }
        if (m_GageIconImg)
            m_GageIconImg->ChangeFrame(1);
        setLabelText(m_ExpLB, levelText(info ? info->getLevel() : 0));
        Start_GageAction(2, value);
        return;
    default:
        if (m_GageBackImg) {
            m_GageBackImg->setScale(1.0f);
            m_GageBackImg->setVisible(true);
        }
        setShown(m_GageExpImg, false);
        if (m_GageIconImg)
            m_GageIconImg->ChangeFrame(14);
        setLabelText(m_HpLB, hpText(info, false));
        if (m_GageHpImg) {
            m_GageHpImg->setVisible(true);
            // No energy maximum yet (a record not rated): an empty bar, not a division by zero.
            const int max = info ? info->getHP_Max() : 0;
            // The casts come before the division, as whole numbers would give 0 for any pet below
            // its maximum. Energy 45 of 60 shows as 75.
            m_GageHpImg->setPercentage(max != 0 ? static_cast<float>(info->getHP_Current()) / static_cast<float>(max) * 100
                                                : 0.0f);
        }
        return;
    }
}

void CZQPet::Start_GageAction(int type, float value)
{
    // The callback keeps a plain pointer to this pet; it is run by an action on a bar, which is a
    // child of the same pet.
    const auto end = engine::CallFuncND::create([this](engine::Node* node, void* data) { End_GageAction(node, data); },
                                                nullptr);
    if (type == 1) {
        if (m_GageHpImg)
            m_GageHpImg->runAction(engine::Sequence::create(engine::ProgressFromTo::create(5.0f, 0, 100), end));
        return;
    }
    if (type != 2)
        return;
    PetInfo* info = getPetInfo();
    const float rate = info ? info->getRate() : 0;
    if (m_GageExpImg) {
        // Both ways last 2.8 seconds. From 30 to 70 the bar waits 1.3 and climbs for 1.5. From 80
        // to 20 it waits 0.9, reaches 100 in 0.4 and then climbs from 0 to 20 in 1.5.
        if (value >= rate)
            m_GageExpImg->runAction(engine::Sequence::create(engine::DelayTime::create(1.3f),
                                                             engine::ProgressFromTo::create(1.5f, rate, value), end));
        else
            // A level was passed: to the top, then from empty to the new share.
            m_GageExpImg->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.9f), engine::ProgressFromTo::create(0.4f, rate, 100),
                engine::ProgressFromTo::create(1.5f, 0, value), end));
    }
    // Saved even when there is no bar to animate, and after the actions have taken the old rate.
    // The clamp keeps the value within the 8-bit field, and the cast drops the fraction: 42.7 is
    // kept as 42.
    if (info)
        info->setRate(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

void CZQPet::End_GageAction(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // Hides the gauge again once the bar's sequence is over, for the refill and the experience
    // gain alike.
    SetGage_At_Type(0, 0);
}

// --- balloons ------------------------------------------------------------------------------------

void CZQPet::Ballon_Controller(float dt)
{
    // Called with the elapsed time, this runs a cycle: wait a random interval, show the balloon
    // with a fitting icon, take it down after 8, and go on waiting. Being on a friend map, using a
    // toy or being blocked holds the timer where it is.
    if (!m_EffSubCare || !m_EffSubCareIcon)
        return;
    if (friendMap())
        return;
    if (m_PettoyUsing) {
        m_EffSubCare->setVisible(false);
        return;
    }
    // Returns without touching the balloon, so one that is up stays up.
    if (m_CurMotion == 12 || m_CuteNpcIndex != 0)
        return;
    const PetInfo* info = getPetInfo();
    bool show = false;
    const auto shown = [](const engine::Node* n) { return n && n->isVisible(); };
    // Any other sign over the pet, the open pet menu or pet state 3 takes the balloon down through
    // the last line and pauses the wait.
    const bool blocked = (info && info->getPetState() == 3) || petMenuShown() || shown(m_EffFavor) ||
                         shown(m_EffErrand) || shown(m_EffCare) || shown(m_EffAttrMatch) || shown(m_BabyEffect);
    if (!blocked) {
        // Zero means that no interval has been drawn yet. The remainder of 150 plus 120 gives 120
        // to 269.
        if (m_balloonInterval == 0)
            m_balloonInterval = static_cast<int>(CWellRandom::getInstance()->WELLRNG512a() % 150 + 120);
        if (m_balloonTimer > static_cast<float>(m_balloonInterval)) {
            m_balloonTimer = 0;
            m_balloonInterval = 0;
            int frame = -1;
            // Numbers are drawn until one fits the pet's state. The limit of 100 ends the search
            // when none of the frames fits, which would otherwise loop forever.
            for (int draw = 0; draw < 100 && frame < 0; ++draw) {
                const int w = static_cast<int>(CWellRandom::getInstance()->WELLRNG512a() & 3);
                if (w != kBalloonFrameNever && balloonFrameFits(w))
                    frame = w;
            }
            // Timer and interval have already been reset, so the next attempt comes after a whole
            // new wait.
            if (frame < 0)
                return;
            m_EffSubCareIcon->ChangeFrame(static_cast<unsigned>(frame));
            show = true;
        } else if (m_balloonTimer > 8 && m_EffSubCare->isVisible()) {
            // The timer went back to 0 when the balloon appeared, so passing 8 ends its showing.
            // It keeps counting towards the next interval instead of starting over.
            m_balloonTimer += dt;
            show = false;
        } else {
            m_balloonTimer += dt;
            // Neither due nor expired: a visible balloon stays up and a hidden one stays hidden.
            return;
        }
    }
    m_EffSubCare->setVisible(show);
}

bool CZQPet::balloonFrameFits(int frame) const
{
    const PetInfo* info = getPetInfo();
    // Without a record no frame fits, so no balloon appears.
    if (!info)
        return false;
    switch (frame) {
    case 0:
        return info->getPetState() == 0;
    case 1: {
        if (info->getPetState() == 2)
            return true;
        if (info->getPetState() != 1)
            return false;
        // The sum is made in 64 bits so that a large time stamp can't overflow. Started at 1000
        // with a charge time of 300, the errand ends at 1300; the frame doesn't fit at 1300 yet,
        // but does from 1301 on.
        const int64_t end = static_cast<int64_t>(info->getErrandTime()) + (m_PetData ? m_PetData->getChargeTime() : 0);
        return end < static_cast<int64_t>(server_time::serverNow());
    }
    case 3:
        // Strictly more than 50: a pet with exactly 50 energy doesn't qualify.
        return info->getHP_Current() > 50;
    default:
        return false;
    }
}

// --- level-up --------------------------------------------------------------------------------------

void CZQPet::StartLevelUpAni(bool stay)
{
    for (CZQBaseSprite* sprite : {m_LevelUpEffectImage, m_LevelUpEffectText}) {
        if (!sprite)
            continue;
        sprite->setVisible(true);
        sprite->StartAnimation();
        sprite->setPosition({0, 0});
        // An earlier run may have faded the sprite to 0; without this it would play unseen.
        sprite->setOpacity(255);
    }
    const PetInfo* info = getPetInfo();
    // Reads the level from the record, so the record must already hold the new level when this is
    // called. No member keeps the heart, which removes itself after one pass of its frames.
    if (info && info->getLevel() == 1)
        if (CZQBaseSprite* heart = CZQBaseSprite::create("levelup_heart.spr")) {
            addChild(heart, 39);
            heart->StartAnimation();
            heart->runAction(engine::Sequence::create(engine::DelayTime::create(heart->getAniFrameTotalTime()),
                                                      engine::RemoveSelf::create(true)));
        }
    // The fade takes a hundredth of a second, so the sprites vanish at once after 2.3 seconds.
    // They end up transparent but still flagged visible, until EffectVisible hides them.
    if (!stay)
        for (CZQBaseSprite* sprite : {m_LevelUpEffectImage, m_LevelUpEffectText})
            if (sprite)
                sprite->runAction(
                    engine::Sequence::create(engine::DelayTime::create(2.3f), engine::FadeOut::create(0.01f)));
    CheckPet_UpStatus();
}

bool CZQPet::CheckPet_UpStatus()
{
    const PetInfo* info = getPetInfo();
    // Without points to spend nothing is shown, but a mark that is already up isn't taken down
    // here either.
    if (!info || info->getBonusStat() == 0)
        return false;
    SetPetEffect(PET_EFFECT_UP_STATUS);
    return true;
}

// --- tutorial balloon and talk ---------------------------------------------------------------------

void CZQPet::setTutorialBalloon(const char* text)
{
    // Null and empty text both mean "hide". The balloon is kept and reused for the next text.
    if (!text || !*text) {
        setShown(m_tutorialBalloon, false);
        return;
    }
    if (!m_tutorialBalloon) {
        auto* balloon = new CZQBaseSprite(false);
        // The pool takes over the reference from new, so a balloon whose image fails to load is
        // released without further code. The member is set only after success, which lets the next
        // call try again.
        balloon->handCreatorReferenceToPool();
        if (!balloon->initWithFile("Data/images/effect/speech_balloon_big01.png"))
            return;
        m_tutorialBalloon = balloon;
        m_tutorialBalloon->setPosition({0, 190});
        addChild(m_tutorialBalloon, 100000);
        const engine::Size b = m_tutorialBalloon->getContentSize();
        // Created empty, as the text is set below for new and reused balloons alike. If the label
        // can't be made, the balloon shows without text.
        if ((m_tutorialLabel = gameLabel(std::string(), 15, engine::Size(205, 94)))) {
            m_tutorialLabel->setColor({255, 255, 255});
            m_tutorialLabel->setAnchorPoint({0.5f, 0.5f});
            m_tutorialLabel->setPosition({b.width * 0.5f, b.height * 0.5f + 3});
            m_tutorialBalloon->addChild(m_tutorialLabel);
        }
    }
    m_tutorialBalloon->setVisible(true);
    if (m_tutorialLabel)
        m_tutorialLabel->setString(text);
}

void CZQPet::fnPetTalkEnd()
{
    // Reset before anything else, so the talk already counts as over when the state machine is
    // switched below.
    m_PetTalkState = PET_TALK_NONE;
    // The label and the icon may hang on the bubble: they go first.
    dropChild(m_talkLabel);
    dropChild(m_talkIcon);
    dropChild(m_talkBubble);
    if (m_talkAction) {
        // The action is stopped before its pointer is cleared, since the pointer is the handle
        // needed to stop it.
        stopAction(m_talkAction);
        m_talkAction = nullptr;
    }
    // Comes last, so the standby state begins on a pet whose bubble and talk action are gone.
    if (m_stateMachine)
        m_stateMachine->changeState(PET_FS_STANDBY);
}

void CZQPet::fnPetTalkTimeLimit()
{
    // This pet's talk is finished first, so the layer starts its next talk action with the pet no
    // longer in the talking state.
    fnPetTalkEnd();
    appApi().CZQGameLayer.fnPetTalkAction();
}
