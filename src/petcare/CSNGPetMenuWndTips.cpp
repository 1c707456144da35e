// The pet menu's long-press tooltips: a title and a body over the pressed control, after a 1 s
// hold when the control is available and at once when it is not, so that a locked control tells
// why at the first touch.
#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "guests/CZQGuestMgr.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kHoldSeconds = 1.0f;
constexpr float kAtOnce = 0;
constexpr std::size_t kTextCapacity = 128;

// Player levels that unlock controls.
constexpr int kPlayLevel = 5;
constexpr int kSofaLevel = 6;
constexpr int kCuteLevel = 7;
constexpr int kWalkLevel = 10;
constexpr int kGardenLevel = 13;
// The garden time in the player record is compared with this one value, as a flag and not as a
// duration.
constexpr uint32_t kGardenOpen = 1;

// Titles and bodies.
constexpr int kTextBaby = 250;
constexpr int kTextFeed = 251;
constexpr int kTextFeedBody = 2002;
constexpr int kTextHungry = 252;
constexpr int kTextDigesting = 261;
constexpr int kTextGrowing = 253;
constexpr int kTextReady = 254;
constexpr int kTextBabyErrandBody = 3207;
constexpr int kTextErrandBody = 1995;
constexpr int kTextInfo = 255;
constexpr int kTextInfoBody = 2953;
constexpr int kTextOpensAt = 300;       // "%d": the level that opens heal and cute
constexpr int kTextReachLevel = 2;      // "%d": the level that opens walk, play, garden and sofa
constexpr int kTextHealHungry = 260;
constexpr int kTextHeal = 256;
constexpr int kTextHealBody = 529;
constexpr int kTextVipWaits = 257;
constexpr int kTextNoVip = 258;
constexpr int kTextAlreadyCute = 259;
constexpr int kTextCuteBody = 603;
constexpr int kTextWalk = 12186;
constexpr int kTextWalkBody = 3226;
constexpr int kTextPlay = 12187;
constexpr int kTextPlayBody = 3549;
constexpr int kTextGardenClosed = 12189;
constexpr int kTextGardenBody = 2971;
constexpr int kTextGardenSalon = 12188;
constexpr int kTextSofaBody = 11409;
constexpr int kTextDyeLocked = 12192;
constexpr int kTextDye = 12193;
constexpr int kTextDyeBody = 3626;

const UserData* player()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Puts the level into the "%d" of the text, for example 7 for the heal and cute controls. If the
// format check fails, the tooltip has an empty title.
std::string levelText(int id, int level)
{
    return formatChecked(text(id), kTextCapacity, "pet menu tooltip level", level).value_or("");
}

} // namespace

// The range test relies on the order of the control indexes: a control added between kFeed and
// kGaugeTail gets a tooltip without being named here, and shows empty texts until it has a case in
// the switch below.
bool CSNGPetMenuWnd::hasTooltip(int index)
{
    return (index >= kFeed && index <= kGaugeTail) || index == kWalk || index == kPlay || index == kGarden ||
           index == kSofa || index == kDye;
}

void CSNGPetMenuWnd::tooltip(int index, engine::Point point)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* control = WndAtIndex(index);
    if (!ctrl || !control || !hasTooltip(index))
        return;
    const UserData* record = player();
    const int level = record ? record->getLevel() : 0;
    CZQPet* pet = m_selectPet.get();
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    // -1 stands for a menu without a pet or without its record.
    const int state = info ? info->getPetState() : -1;
    const bool baby = state == kBaby;

    // Each case sets either a text id in title or a finished string in titleText, the latter when
    // a level has to be filled in. An id above 0 overwrites the string at the end, so a case that
    // sets both loses its string. Zero means no text.
    int title = 0;
    int body = 0;
    std::string titleText;
    bool hold = true;
    switch (index) {
    case kFeed:
        title = baby ? kTextBaby : kTextFeed;
        body = kTextFeedBody;
        hold = state == kHungry;  // the feed icon is shown normal only for a hungry pet
        break;
    case kErrand:
    case kGaugeFrame:
        // Read from left to right: hungry gives 252, digesting 261, baby 253, and every other
        // state 254.
        title = state == kHungry ? kTextHungry : state == kDigesting ? kTextDigesting : baby ? kTextGrowing : kTextReady;
        body = index == kErrand && baby ? kTextBabyErrandBody : kTextErrandBody;
        // The errand icon is normal in every state but hungry, digesting and baby.
        hold = index == kGaugeFrame || (state != kHungry && state != kDigesting && !baby);
        break;
    case kInfo:
        // Frame 1 of the info button means no tooltip at all, not an immediate one.
        if (m_infoBtn && m_infoBtn->getWndSprite() && m_infoBtn->getWndSprite()->getCurFrame() == 1)
            return;
        title = kTextInfo;
        body = kTextInfoBody;
        break;
    case kHeal:
        // Below level 7 the title names the level to reach and the tooltip comes at once. From
        // level 7 on the title follows the pet's state, and frame 1 of the icon still skips the
        // hold.
        if (level < kCuteLevel)
            titleText = levelText(kTextOpensAt, kCuteLevel);
        else
            title = state == kHungry ? kTextHealHungry : baby ? kTextBaby : kTextHeal;
        body = kTextHealBody;
        hold = level >= kCuteLevel && frameOf(kHeal) != 1;
        break;
    case kCute:
        if (level < kCuteLevel) {
            titleText = levelText(kTextOpensAt, kCuteLevel);
        } else if (info && info->getCute()) {
            title = kTextAlreadyCute;
        } else {
            CZQGuestMgr* guests = CZQGuestMgr::shared();
            // The title tells whether a VIP guest is waiting: a result above 0 picks 257, while 0
            // or a missing guest manager picks 258.
            title = guests && guests->findGuest_AbleVipMatchGuest() > 0 ? kTextVipWaits : kTextNoVip;
        }
        body = kTextCuteBody;
        hold = level >= kCuteLevel;
        break;
    case kWalk:
        // A level 8 player gets the text with 10 filled in, at once. A level 10 player gets the
        // walk title after the hold, or at once while the cooldown has put the icon on frame 1.
        if (level < kWalkLevel)
            titleText = levelText(kTextReachLevel, kWalkLevel);
        else
            title = baby ? kTextBaby : kTextWalk;
        body = kTextWalkBody;
        hold = level >= kWalkLevel && frameOf(kWalk) != 1;
        break;
    case kPlay:
        if (level < kPlayLevel)
            titleText = levelText(kTextReachLevel, kPlayLevel);
        else
            title = baby ? kTextBaby : kTextPlay;
        body = kTextPlayBody;
        hold = level >= kPlayLevel && frameOf(kPlay) != 1;
        break;
    case kGarden: {
        if (!pet)
            return;
        const bool open = record && record->getSecretGardenTime() == kGardenOpen;
        // The level is tested before the garden, so a level 12 player with a closed garden reads
        // which level is needed and not that the garden is closed.
        if (level < kGardenLevel) {
            titleText = levelText(kTextReachLevel, kGardenLevel);
        } else if (!open) {
            title = kTextGardenClosed;
        } else if (const PetData* kind = pet->getPetData(); !kind || kind->getSubSpecies() == 0 || kind->getRare() == 0) {
            // A pet of no grade is offered the salon instead.
            CZQWndControler::messageBox(kTextGardenBody, kTextGardenSalon, this,
                                        engine::callfuncND_selector(&CSNGPetMenuWnd::fnGoSalon), MSGBOX_YESNO);
        }
        // With the level reached and the garden open, title stays 0, so the tooltip shows this
        // body without a title. That includes a pet offered the salon, for which the tooltip is
        // requested as well as the yes/no box.
        body = kTextGardenBody;
        hold = level >= kGardenLevel && open;
        break;
    }
    case kSofa:
        // Only the locked sofa has texts; from level 6 on title and body both stay empty.
        if (level < kSofaLevel) {
            titleText = levelText(kTextReachLevel, kSofaLevel);
            body = kTextSofaBody;
        }
        hold = level >= kSofaLevel;
        break;
    case kDye:
        if (!pet)
            return;
        // The lock of the dye control is read from its icon frame, not from a player level, so the
        // frame must be up to date before the press.
        title = frameOf(kDye) == 1 ? kTextDyeLocked : kTextDye;
        body = kTextDyeBody;
        hold = frameOf(kDye) != 1;
        break;
    default: break;  // 6 and 8: an empty tooltip after the hold
    }
    // Ids are looked up only here, after the switch, which leaves the level strings as they are
    // when title is 0.
    if (title > 0)
        titleText = text(title);
    ctrl->PopUp_Detail_Delay(control, hold ? kHoldSeconds : kAtOnce, nullptr, point, true, titleText,
                             body > 0 ? text(body) : std::string());
}
