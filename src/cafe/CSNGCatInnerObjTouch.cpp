// The interior object tap dispatcher: the guards in their fixed order (redesign, building, a
// friend's cafe, favours, level gates), then the handler of the object's type. A handler that takes
// the tap ends in tapEnd, the one place that advances the quest whose guide arrow the tap followed.
#include "cafe/CSNGCatInnerObj.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerMenuObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeApiInstall.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// Language texts of the taps.
enum TapText {
    kTutorialText = 85,
    // The pattern whose first "%d" takes the required level. Below its level, a system building or
    // garden shows this line in brackets under its name text.
    kLevelLineText = 300,
    kFriendLevelText = 2,
    kNotFriendTitle = 221,
    kNotFriendText = 658,
    kFriendBusTitle = 3121,
    kWorkshopText = 2300,      // system building subtype 4
    kGardenName = 2352,
    kSubtype3Text = 2502,
    kEventsEarlyText = 2299,   // also the level message of subtype 12
    kEventsLevel6Text = 430,
    kMailboxTitle = 3181,
    kMailboxText = 628,
    kMenuName = 2337,
    kRankingName = 2336,
    kAlbumName = 2338,
    kBillboardName = 709,
};

// System building subtypes (the table row's subtype).
enum Building {
    // The one subtype that tapSystemBuilding still serves while a tutorial runs, so tapGuide has a
    // special case for it too.
    kTruckGarage = 1,
    kBusStop = 2,
    kSubtype3 = 3,
    kWorkshop = 4,
    kMysteryStore = 5,
    kPetHotel = 6,
    kDyeSalon = 7,
    kSellStand = 8,
    kCatalogue = 9,
    kCafeExtend = 10,
    kEvents = 12,
    kCostumeShop = 13,
    kDeliveryEvent = 14,
    kNoticeBoard = 15,
    kUpgradeLab = 16,
    // Not a subtype: the secret garden's window behind the same repair states.
    kGardenEntry = -1,
};

// The composed messages lie in buffers of these sizes (the friend's-cafe level text in the smaller).
constexpr std::size_t kMessageCapacity = 1024;
// Counts bytes including room for a terminator, so at most 511 bytes of text survive.
constexpr std::size_t kFriendLevelCapacity = 512;
constexpr int kNoticeFontSize = 20;
constexpr engine::Color3B kNoticeColour{0, 255, 255};
constexpr int kMailboxLevel = 2;
// Together with the next constant this splits the event building three ways: levels up to 5 get a
// text, level 6 gets the event window or a text, and 7 and above get the event window or the
// monthly event.
constexpr int kEventsLevel = 5;        // up to this level the event building only explains
constexpr int kMonthlyEventLevel = 6;  // at this level exactly no monthly event yet
constexpr int kMonthlyRunningTab = 2;
constexpr int kMonthlyResultTab = 3;
// Hint numbers for CSNGCheckQuestMgr. tapInService uses this one for the bus stop and the next one
// for its other arrow-carrying buildings.
constexpr int kBusHint = 14;
constexpr int kShopHint = 16;
constexpr int kPetToyFavourHint = 10;
constexpr int kRepairHudElement = 124;
constexpr int kDefaultInfoState = 4;
constexpr int kPetToyMapMode = 2;
// 64-bit, so that multiplying a row's day count by it is done in 64 bits.
constexpr int64_t kDaySeconds = 86400;
constexpr const char* kMachineGateTag = "CSNGCatInnerObj:2203";

// The name texts (and portraits) of the system buildings' level messages.
struct LevelMessage {
    // The key that buildingLevelBox searches by; the first matching row wins.
    int subtype;
    int nameText;
    int portrait;
    // False shows the name text alone, without the bracketed level line; the event building uses
    // this because its text is a full message.
    bool levelLine;
};
// A subtype without a row here shows no box when the player's level is too low, yet tapLevelGates
// still stops the tap. Subtype 11 has a message but no name in the enum above.
constexpr LevelMessage kLevelMessages[] = {
    {kBusStop, 2305, 0, true},     {kMysteryStore, 2306, 3, true}, {kPetHotel, 2296, 6, true},
    {kDyeSalon, 2303, 2, true},    {kSellStand, 2301, 0, true},    {kCatalogue, 2302, 0, true},
    {kCafeExtend, 2339, 0, true},  {11, 2304, 5, true},            {kEvents, 2299, 0, false},
    {kCostumeShop, 2298, 4, true}, {kUpgradeLab, 2297, 8, true},
};

// Decides three things at once: a machine skips Select_Action, its favours count as object
// favours, and in a friend's cafe a tap on it goes to the favour window. A new machine type has to
// be added here to get all three.
bool isMachineType(int type)
{
    return type == CSNGCatInnerObj::kTypeMixer || type == CSNGCatInnerObj::kTypeOven || (type >= 29 && type <= 38) ||
           type == 47 || type == 48;
}

// The kinds whose favours are collected as objects (kind 0).
bool isFavourObject(int type)
{
    return type == CSNGCatInnerObj::kTypeVilla || type == CSNGCatInnerObj::kTypeFridge ||
           type == CSNGCatInnerObj::kTypeSnackBooth || isMachineType(type);
}

// Without a player record the level reads as 0, so every gate with a required level of 1 or more
// stays closed.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? record->getLevel() : 0;
}

// Quest slot 0 stands for the tutorial: an index above 0 means one is in progress. All the
// tutorial refusals rest on this one test.
bool tutorialRunning() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0; }

// Shows the fading label that goes with a tutorial refusal. It only informs; the caller must still
// stop the tap itself.
void tutorialNotice()
{
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setActionLabel_Fade(kNoticeFontSize, text(kTutorialText).c_str(), kNoticeColour);
}

// What a buffer of `capacity` bytes keeps of a text, never cut inside a UTF-8 sequence.
std::string fitted(std::string s, std::size_t capacity)
{
    // Guards the subtraction below, which would wrap around for an unsigned zero.
    if (capacity == 0)
        return {};
    if (s.size() < capacity)
        return s;
    // Keeps one byte free for a terminator. The string is at least `capacity` long here, so s[n]
    // is a valid index.
    std::size_t n = capacity - 1;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the character's
    // first byte. With capacity 4 and the bytes 61 62 C3 A9 78, n starts at 3 on A9, steps to 2 on
    // C3, and the result is "ab" with no half character.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    s.resize(n);
    return s;
}

// A language text with its first "%d" replaced by the number ("%%" reads as "%"). The text is
// never handed to printf: whatever else it holds is shown as written.
std::string withNumber(const std::string& pattern, int number, std::size_t capacity)
{
    std::string out;
    bool placed = false;
    // A single pass, so inserted digits are not scanned again. "Lv %d, 100%%" with 7 gives "Lv 7,
    // 100%", while "%d %d" with 5 gives "5 %d".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length test keeps a lone "%" at the end from reading past the text; it is copied as
        // it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 'd' && !placed) {
                out += std::to_string(number);
                placed = true;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return fitted(std::move(out), capacity);
}

std::string levelLine(const ObjData& row) { return withNumber(text(kLevelLineText), row.getReqLevel(), kMessageCapacity); }

// Builds the name, an empty line and the level line in brackets. The level line has already been
// cut to the capacity, and the whole is cut again, so an overlong text loses its end, closing
// bracket included.
std::string namedLevelMessage(int nameText, const ObjData& row)
{
    return fitted(text(nameText) + "\n\n(" + levelLine(row) + ")", kMessageCapacity);
}

// The message box with an NPC portrait; an empty text shows nothing.
void pictureBox(int portrait, const std::string& message)
{
    if (message.empty())
        return;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->VAZImageMessageBox(portrait, message.c_str(), nullptr, nullptr);
}

void messageBox(const std::string& title, const std::string& message)
{
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->VAZMessageBox(title.c_str(), message.c_str(), 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
}

// The level message of a system building too low for the player.
void buildingLevelBox(const ObjData& row)
{
    // A linear search that stops at the first match. Running off the end shows nothing, which is
    // the result for subtypes without a table row.
    for (const LevelMessage& m : kLevelMessages)
        if (m.subtype == row.getSubtype()) {
            pictureBox(m.portrait, m.levelLine ? namedLevelMessage(m.nameText, row) : text(m.nameText));
            return;
        }
}

// A friend's cafe is shown whose cafe (other than 1, which always counts) is not in the
// player's friend list.
bool strangersCafe()
{
    const auto* shown = dynamic_cast<const CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    const FriendInfo* record = shown ? shown->getFriendInfo() : nullptr;
    // A missing friend or record counts as "not a stranger", so the tap goes on to the favour
    // check instead of showing the not-a-friend box.
    if (!record || record->getCafeId() == 1)
        return false;
    const CSNGUser* user = appApi().CZQGameLayer.getUser();
    const CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    // Here missing data works the other way: with no user or no friend manager the cafe counts as
    // a stranger's.
    return !(friends && friends->fnGetFriendForLogin(record->getCafeId()));
}

// The notice board: the game-update notice once per run, then the board window.
void noticeBoard(CSNGCatInnerObj& board)
{
    auto& game = appApi().CZQGameLayer;
    // The flag lives in the game layer, not in the board. Seeing the notice in a friend's cafe
    // therefore also counts for the player's own board, as both taps come through here.
    if (game.getRewardCheck()) {
        socialApi().VAZBoardWnd.setShow(true, false);
        return;
    }
    hudApi().CZQWndControler.fnPopupUpdateInit(0);
    if (CZQBaseSprite* update = board.getEffectUpdate())
        update->setVisible(false);
    game.setRewardCheck(true);
}

void openMysteryStore()
{
    // The jump target and page are reset before the request, so a target left by an earlier visit
    // does not carry over.
    auto& store = shopApi().CSNGNewMagicShopWnd;
    store.setJumpItem(-1, 0, 0, 0);
    store.setShowPage(0);
    shopApi().CSNGMedalWnd.get_card_info(false, true);
}

// The kitchen machines whose seed order hangs on them as an order child.
bool carriesSeedOrders(int type)
{
    // A range test that depends on the numeric order of the type constants: renumbering them, or
    // putting a new type between fridge and oven, changes which objects hand their tap to an
    // order.
    return type >= CSNGCatInnerObj::kTypeFridge && type <= CSNGCatInnerObj::kTypeOven;
}

// The machine whose products the last tap re-read; the next tap on it waits for the stock upload.
uint32_t g_touchCallObj = 0;
// Tells "no machine yet" apart from a machine whose id is 0. Both variables are shared by all
// machines, so they remember a single last one.
bool g_touchCallSet = false;

} // namespace

bool CSNGCatInnerObj::IsTouchedEvent(engine::Node* viewNode, engine::Point point)
{
    (void)point;
    const CSNGObjectInfo* info = getObjInfo();
    const ObjData* row = getObjData();
    if (!info || !row)
        return false;
    // A handler may take the object off the map or drop the arrow; both stay until the tap ends.
    engine::RefPtr<CSNGCatInnerObj> keep(this);
    // Looked up before any handler runs, because the arrow may hang on another object and a
    // handler may remove it. tapEnd still needs the pointer afterwards.
    engine::RefPtr<engine::Node> guide(tapGuide());
    auto* view = dynamic_cast<VAZPanZoomLayer*>(viewNode);

    if (view && view->getReDesign())
        return false;
    if (tapUnderConstruction())
        return false;

    const int type = info->getObjType();
    // Sound and selection action come before the friend, favour and level guards, so a tap refused
    // by one of those still gets its feedback. A tap stopped by redesign or construction gets
    // none.
    if (!row->getObjSoundFile().empty())
        playEffect(row->getObjSoundFile().c_str());
    if (!isMachineType(type) && type != kTypeConstructionSite && type != kTypeSecretGarden && type != kTypeLandmark)
        Select_Action();

    // Has to come before the favour and level guards, which read the player's own favours and show
    // the player's own messages. The result is false even when a window was opened.
    if (appApi().CZQGameLayer.getisFriendMap()) {
        tapFriendCafe();
        return false;
    }
    // The order matters: waiting favours are collected first, so they can be taken even from an
    // object whose level gate would refuse the tap.
    if (tapFavourWaits() || tapLevelGates())
        return false;
    // Cleared before the handler and set again by tapEnd. A handler that returns without tapEnd
    // leaves it cleared unless it sets the flag itself, as tapPetToy and the fallback of
    // tapDispatch do.
    setTouchSelect(false);
    return tapDispatch(view, guide.get());
}

// Finds the arrow that belongs to this tap, which is not always a child of the tapped object. The
// pointer is borrowed, so the caller must retain it; the row must not be null.
engine::Node* CSNGCatInnerObj::tapGuide() const
{
    const ObjData* row = getObjData();
    if (row->getType() == kTypeConstructionSite) {
        const CZQPathFinder* paths = CZQPathFinder::getInstance();
        // Two strips can each have a site. The first one carrying an arrow wins, whichever of them
        // was tapped.
        for (int strip = 0; strip < 2; ++strip)
            if (engine::Node* site = paths->getConstruction(strip))
                if (engine::Node* arrow = site->getChildByTag(kTagGuideArrow))
                    return arrow;
        return nullptr;
    }
    if (row->getType() == kTypeSystemBuilding && row->getSubtype() == kTruckGarage) {
        // The garage follows the arrow of the truck stand, and only while a tutorial runs.
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == 0)
            return nullptr;
        const CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0);
        const CSNGCatInnerObj* stand = layer0 ? layer0->fnGetObjtForType(kTypeTruckStand, 1, 0) : nullptr;
        return stand ? stand->getChildByTag(kTagGuideArrow) : nullptr;
    }
    return getChildByTag(kTagGuideArrow);
}

// Advances the quest when there is an arrow and marks the tap as having done so, so that
// TouchedFromWorldView does not advance it a second time. Without an arrow it just restores the
// selection flag and reports the tap as taken.
bool CSNGCatInnerObj::tapEnd(engine::Node* guide)
{
    if (guide) {
        questsApi().CSNGNew_QuestMgr.setNextScenario(guide);
        m_tapAdvancedGuide = true;
    }
    setTouchSelect(true);
    return true;
}

// Wraps the dispatcher and makes sure a carried arrow is followed at most once per tap. The flag
// is reset before the call, so an earlier tap cannot influence this one.
bool CSNGCatInnerObj::TouchedFromWorldView(engine::Node* view, engine::Point point)
{
    engine::RefPtr<CSNGCatInnerObj> keep(this);  // a tap may take the object off the map
    m_tapAdvancedGuide = false;
    const bool taken = IsTouchedEvent(view, point);
    // Kinds with their own tap (tables, orders) and the dispatcher's early refusals leave the
    // arrow the object carries to this step.
    if (!m_tapAdvancedGuide)
        if (engine::Node* arrow = getChildByTag(kTagGuideArrow))
            questsApi().CSNGNew_QuestMgr.setNextScenario(arrow);
    m_tapAdvancedGuide = false;
    return taken;
}

bool CSNGCatInnerObj::tapUnderConstruction()
{
    const ObjData* row = getObjData();
    // System buildings and the secret garden are let through because their construction is handled
    // later, in tapRepairState.
    if (!isUnderConstruction() || row->getType() == kTypeSystemBuilding || row->getType() == kTypeSecretGarden)
        return false;
    const CZQBaseSprite* box = getEffectBox();
    // Such an object finishes on tap instead of showing the gauge, provided its box sprite is on
    // frame 1. The tap is used up even if it cannot be finished yet.
    if (row->getCategory() == 1 && row->getSubCategory() == 1 && box && box->getCurFrame() == 1) {
        const CSNGObjectInfo* info = getObjInfo();
        const uint32_t start = info->getBuildTime();
        // getBuildTime has two meanings here: on the object it is the start time, on the row the
        // duration. The comparison is strict: with a duration of 60 seconds, 60 elapsed is not
        // enough and 61 is. A start of 0 never completes.
        if (start != 0 && server_time::elapsed(server_time::serverNow(), start) > row->getBuildTime() &&
            info->getBuildCnk() == 0)
            complete_system_obj();
        return true;
    }
    hudApi().CSNGBuildGageWnd.ShowBuildGage(this, std::string(), true);
    return true;
}

void CSNGCatInnerObj::tapFriendCafe()
{
    const CSNGObjectInfo* info = getObjInfo();
    const ObjData* row = getObjData();
    const int type = info->getObjType();
    if (isFavourObject(type)) {
        // These two are storage for the owner, so a visitor's tap does nothing, although both
        // count as favour objects elsewhere.
        if (type == kTypeFridge || type == kTypeSnackBooth)
            return;
        if (strangersCafe())
            messageBox(text(kNotFriendTitle), text(kNotFriendText));
        else if (getEffectFavorIng())
            hudApi().VAZFavorWnd.fnShow_Favor_IncafeObj(true, this);
        return;
    }
    if (type == kTypeBillboard) {
        if (strangersCafe())
            messageBox(text(kNotFriendTitle), text(kNotFriendText));
        else if (getEffectFavorIng())
            hudApi().VAZFavorWnd.fnShow_Favor_Npc(true, this);
    }
    if (info->getFavorId() == 0 && type == kTypePetToy && getChildByTag(kTagFavorBalloon))
        return;
    if (type == kTypeSystemBuilding) {
        // In a friend's cafe the tutorial closes every system building, the truck garage included,
        // unlike in the player's own cafe.
        if (tutorialRunning()) {
            tutorialNotice();
            return;
        }
        const int subtype = row->getSubtype();
        // Just the bus stop explains the missing level to a visitor; the other buildings stay
        // silent.
        if (playerLevel() < row->getReqLevel()) {
            if (subtype == kBusStop)
                messageBox(text(kFriendBusTitle), withNumber(text(kFriendLevelText), row->getReqLevel(), kFriendLevelCapacity));
            return;
        }
        // Four subtypes work for a visitor. They open directly, without the repair states that
        // tapRepairState checks in the player's own cafe.
        switch (subtype) {
        case kSellStand: tradeApi().CZQWndControler.setShow_SellStandWnd(this); break;
        case kBusStop: tradeApi().CSNGTouristBusWnd.setShow_BusOrderBoard(true); break;
        case kCatalogue: tradeApi().CZQWndControler.setShow_CatalogueWnd(true); break;
        case kNoticeBoard:
            noticeBoard(*this);
            SetObjEffect(0);
            break;
        default: break;
        }
        return;
    }
    if (row->getType() == kTypeLandmark) {
        if (tutorialRunning())
            tutorialNotice();
        else
            socialApi().CZQFavorInfoAdmin.fnDoFavorLandmark();
    }
}

// Checks for favours to collect before the object's normal tap. Returning true means they were
// handed over and the tap is finished.
bool CSNGCatInnerObj::tapFavourWaits()
{
    const CSNGObjectInfo* info = getObjInfo();
    const int type = info->getObjType();
    auto& favours = socialApi().CZQFavorInfoAdmin;
    // The kind passed to the favour calls: 0 for objects, looked up by object id, and 2 for the
    // billboard, looked up by its VIP number.
    int kind = 0;
    int waiting = 0;
    if (isFavourObject(type)) {
        waiting = favours.fnFavorCheck(0, static_cast<int>(info->getObjsId()), this, nullptr, 0);
    } else if (type == kTypeBillboard) {
        kind = 2;
        waiting = favours.fnFavorCheck(kind, getNPCBillBoardVIPNum(), nullptr, nullptr, getNPCBillBoardVIPNum());
    } else {
        return false;
    }
    // Results of 0 and 1 let the tap go on to its normal handler; from 2 upwards the favours are
    // collected instead.
    if (waiting <= 1)
        return false;
    favours.fnDone_favor_sys_obj(kind, this);
    return true;
}

bool CSNGCatInnerObj::tapLevelGates()
{
    const int type = getObjInfo()->getObjType();
    const ObjData& row = *getObjData();
    if (type == kTypeSystemBuilding) {
        // For system buildings the level is tested first, and the tutorial just changes which
        // message appears. With the level met, a tutorial does not stop the tap here;
        // tapSystemBuilding decides that, so the garage can stay open.
        if (playerLevel() < row.getReqLevel()) {
            if (tutorialRunning())
                tutorialNotice();
            else
                buildingLevelBox(row);
            return true;
        }
        // The workshop has no window: at any sufficient level the tap ends here with a text, so it
        // does not reach tapSystemBuilding.
        if (row.getSubtype() == kWorkshop) {
            if (tutorialRunning())
                tutorialNotice();
            else
                pictureBox(5, text(kWorkshopText));
            return true;
        }
    }
    if (type == kTypeSecretGarden) {
        // The garden tests the tutorial before the level, so it stays closed during a tutorial
        // even for a player whose level is high enough.
        if (tutorialRunning()) {
            tutorialNotice();
            return true;
        }
        if (playerLevel() < row.getReqLevel()) {
            pictureBox(0, namedLevelMessage(kGardenName, row));
            return true;
        }
    }
    return false;
}

// The order of the tests is part of the behaviour, since one object can match several: orders on a
// machine come before its slots, and slots before the storage windows. A new type must be placed
// with that in mind.
bool CSNGCatInnerObj::tapDispatch(VAZPanZoomLayer* view, engine::Node* guide)
{
    const CSNGObjectInfo* info = getObjInfo();
    const ObjData& row = *getObjData();
    const int type = info->getObjType();

    // Below the row's level: the tutorial notice refuses, otherwise the level message, and the
    // tap still ends.
    auto belowLevel = [&](int nameText, bool withLevelLine) -> std::optional<bool> {
        // An empty result means "go on". With a required level of 5 and a player at 3, it is false
        // during a tutorial; otherwise the message is shown and tapEnd returns true, which also
        // advances a quest whose arrow was followed.
        if (playerLevel() >= row.getReqLevel())
            return std::nullopt;
        if (tutorialRunning()) {
            tutorialNotice();
            return false;
        }
        pictureBox(0, withLevelLine ? namedLevelMessage(nameText, row) : text(nameText));
        return tapEnd(guide);
    };
    // Kinds the tutorial keeps closed.
    auto refusedInTutorial = [] {
        if (!tutorialRunning())
            return false;
        tutorialNotice();
        return true;
    };

    // A kitchen machine without production slots hands the tap to the seed order hanging on it,
    // which collects it once done (the machine's own window stays shut meanwhile).
    if (carriesSeedOrders(type) && info->getCurrent_Slot() <= 0)
        if (auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(getChildByTag(kTagOrderChild))) {
            // Handling the tap may take the order off the machine, so it is retained for the
            // length of the call. Its own result is dropped: the tap ends for the machine either
            // way.
            engine::RefPtr<CSNGCatInnerOrderObj> keepOrder(order);
            order->IsTouchedEvent(view, engine::Point());
            return tapEnd(guide);
        }
    // Toys with a charge time have their own flow. Those without fall through to the simpler sofa
    // handling below.
    if (type == kTypePetToy && row.getChargeTime() > 0)
        return tapPetToy(view, guide);
    if (type == kTypeConstructionSite) {
        // While the countdown runs, the tap shows the gauge; once it has reached 0, the same tap
        // completes the expansion.
        if (appApi().CZQGameLayer.getCountDownExpentTime() > 0)
            hudApi().CSNGBuildGageWnd.ShowExpentGage(this, true);
        else
            complete_expand_cafe_map();
        return tapEnd(guide);
    }
    if (type == kTypePetToy || type == kTypeAttraction) {
        fnPetSofaTouch();
        return tapEnd(guide);
    }
    if (type == kTypeChair)
        return tapEnd(guide);
    if (type == kTypeMailbox)
        return tapMailbox(guide);
    if (type == kTypeBalloon) {
        shopApi().SNGADBallonWnd.fnShowADBallon(true);
        return tapEnd(guide);
    }
    if (type == kTypeMenuBoard) {
        if (std::optional<bool> refused = belowLevel(kMenuName, true))
            return *refused;
        // Hides the marker so it does not stay up after the orders are requested. The order board
        // is not opened here, unlike in touchMenuMarker.
        if (const auto* menu = dynamic_cast<const CSNGCatInnerMenuObj*>(this))
            if (CZQBaseSprite* touchEffect = menu->getTouchEffect())
                touchEffect->setVisible(false);
        guestsApi().CZQGuestMgr.multy_get_cafe_order();
        return tapEnd(guide);
    }
    if (type == kTypeRankingBoard) {
        if (std::optional<bool> refused = belowLevel(kRankingName, true))
            return *refused;
        socialApi().CSNGRankingWnd.setVisible_Ranking(true);
        return tapEnd(guide);
    }
    if (type == kTypeTouristBus)
        return tapEnd(guide);
    // Any remaining object with a slot is treated as a machine, whatever its type. A fridge or
    // snack booth with slots therefore gets the machine window, not storage. System buildings are
    // kept out so that their subtypes decide.
    if (info->getCurrent_Slot() > 0 && type != kTypeSystemBuilding)
        return tapMachine(guide);
    if (type == kTypeFridge || type == kTypeSnackBooth) {
        if (refusedInTutorial())
            return false;
        CSNGStorageMgr::getStorageMgr()->setEach_Storage(
            type == kTypeFridge ? CSNGStorageMgr::kMaterial : CSNGStorageMgr::kProduct, this);
        return tapEnd(guide);
    }
    if (type == kTypeSystemBuilding)
        return tapSystemBuilding(guide);
    if (type == kTypeTruckStand) {
        // A visible snack box sends the truck order; a hidden or missing one asks for the truck's
        // orders instead.
        const engine::Node* snacks = getChildByTag(kTagSnackBox);
        if (snacks && snacks->isVisible())
            CSNGDeliveryMgr::getDeleiveryMgr()->Delivery_Truck_Order(true);
        else
            CSNGDeliveryMgr::getDeleiveryMgr()->getTruck_Oder(false, this);
        return tapEnd(guide);
    }
    if (type == kTypeAlbum) {
        if (std::optional<bool> refused = belowLevel(kAlbumName, false))
            return *refused;
        questsApi().CSNGAlbum.fnAlbumShow(true);
        return tapEnd(guide);
    }
    if (type == kTypeFlowerBed) {
        if (refusedInTutorial())
            return false;
        outsideApi().VAZLandMarkWnd.fnShow(true);
        return tapEnd(guide);
    }
    if (type == kTypeSecretGarden) {
        if (refusedInTutorial())
            return false;
        return tapRepairState(guide, kGardenEntry);
    }
    if (row.getType() == kTypeBillboard) {
        if (std::optional<bool> refused = belowLevel(kBillboardName, false))
            return *refused;
        guestsApi().VAZStandPopStatusWnd.setShow_StandPopStatusWnd(true, this);
        return tapEnd(guide);
    }
    if (row.getType() == 15 || row.getType() == 16)
        return tapMagicCafe(guide);
    if (row.getType() == kTypeLandmark) {
        if (refusedInTutorial())
            return false;
        socialApi().CZQFavorInfoAdmin.fnGetFavorLandMark(false, false);
        return tapEnd(guide);
    }
    // The fallback for types without a handler. It skips tapEnd, so an arrow on the object is left
    // for TouchedFromWorldView to follow.
    uiApi().CZQWndControler.ChangeStateObjectInfoWnd(nullptr, kDefaultInfoState);
    setTouchSelect(true);
    return false;
}

bool CSNGCatInnerObj::tapMachine(engine::Node* guide)
{
    // When the network check refuses, the machine is neither harvested nor opened, but the tap
    // still ends normally.
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kMachineGateTag, false, true, false))
        return tapEnd(guide);
    // Harvesting has priority: a tap that collects something does not open the window as well.
    if (Havest())
        return tapEnd(guide);
    const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const std::optional<bool> lacking = tradeApi().CSNGMachineWnd.getLackAvataHP();
    const uint32_t id = getObjInfo()->getObjsId();
    // The stock is re-read when no upload is pending, the avatar's HP state is known and not
    // lacking, and this is not the machine remembered from last time. With those conditions met,
    // taps on machines 12, 12, 15, 12 re-read on the first, third and fourth.
    if (storage->getStockDelay() <= 0.0f && lacking && !*lacking && !(g_touchCallSet && g_touchCallObj == id)) {
        g_touchCallObj = id;
        g_touchCallSet = true;
        get_products();
    }
    if (CZQBaseSprite* box = getEffectBox())
        box->setVisible(false);
    tradeApi().CSNGMachineWnd.setShow(this);
    return tapEnd(guide);
}

bool CSNGCatInnerObj::tapSystemBuilding(engine::Node* guide)
{
    const ObjData& row = *getObjData();
    const int subtype = row.getSubtype();
    // The garage is exempt because a tutorial may guide the player through the truck; tapGuide
    // supplies the stand's arrow for that case.
    if (subtype != kTruckGarage && tutorialRunning()) {
        tutorialNotice();
        return false;
    }
    switch (subtype) {
    case kTruckGarage: CSNGDeliveryMgr::getDeleiveryMgr()->getTruck_Oder(false, this); break;
    case kBusStop:
    case kMysteryStore:
    case kPetHotel:
    case kDyeSalon:
    case kCostumeShop:
    // These buildings have to be repaired before use, so their windows open from tapInService.
    // tapRepairState ends the tap itself.
    case kUpgradeLab: return tapRepairState(guide, subtype);
    case kSubtype3: pictureBox(4, text(kSubtype3Text)); break;
    case kSellStand: tradeApi().CZQWndControler.setShow_SellStandWnd(this); break;
    case kCatalogue: tradeApi().CZQWndControler.setShow_CatalogueWnd(true); break;
    case kCafeExtend: outsideApi().VAZNewCafeExtendWnd.fnNewCafeExtendShow(true); break;
    case kEvents: {
        // Tested in order: at level 5 or below the early text; otherwise a running event opens the
        // event window, even at level 6. Without one, level 6 gets its own text and level 7
        // upwards the monthly event, on tab 2 while its time is above 0 and on tab 3 after that.
        const int level = playerLevel();
        if (level <= kEventsLevel)
            pictureBox(0, text(kEventsEarlyText));
        else if (eventsApi().CSNGEventMgr.getisEventCheck())
            eventsApi().CSNGEventWnd.setShow_Event(true);
        else if (level == kMonthlyEventLevel)
            pictureBox(0, text(kEventsLevel6Text));
        else
            eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent(
                false, eventsApi().CZQMonthEventAdmin.fnCurrentEventaggregationTime() > 0 ? kMonthlyRunningTab
                                                                                         : kMonthlyResultTab);
        break;
    }
    case kDeliveryEvent: eventsApi().CSNGEvent2Wnd.setShow_Event(true); break;
    case kNoticeBoard: noticeBoard(*this); break;
    default: break;
    }
    return tapEnd(guide);
}

bool CSNGCatInnerObj::tapRepairState(engine::Node* guide, int subtype)
{
    // For these buildings the build time doubles as a state: 0 and 1 are markers, any other value
    // is a real time. The two markers must be tested before isUnderConstruction is asked.
    const uint32_t state = getObjInfo()->getBuildTime();
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    // May be null. The repair offers are then skipped, and the tap still ends.
    CSNGImageMessageBox* box = controller ? controller->getImageMessageBox() : nullptr;
    if (state == 0) {
        // Not yet repaired: the repair offer, unless the tutorial's arrow still has a goal to meet.
        if (questsApi().CSNGNew_QuestMgr.isCurrentQuestComplate(guide) && box)
            box->setRepairWnd(0, this);
    } else if (state == 1) {
        tapInService(subtype);
    } else if (isUnderConstruction()) {
        if (box)
            box->setRepairWnd(0, this);
    } else {
        // The time is set but construction is no longer running, so this tap moves the repair on.
        // The mystery store also makes a HUD element visible.
        StartRepair();
        if (subtype == kMysteryStore)
            if (engine::Node* element = hudApi().CZQHudInfoLayer.WndAtIndex(kRepairHudElement))
                element->setVisible(true);
    }
    return tapEnd(guide);
}

void CSNGCatInnerObj::tapInService(int subtype)
{
    if (subtype == kGardenEntry) {
        petcareApi().CSNGSecretGardenEnterWnd.setShow(true);
        return;
    }
    engine::Node* arrow = getChildByTag(kTagGuideArrow);
    // The pet hotel has no feature hint here, so with an arrow on it the window stays shut and
    // tapEnd follows the arrow.
    if (subtype == kPetHotel) {
        if (!arrow)
            petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true);
        return;
    }
    if (!arrow) {
        switch (subtype) {
        case kBusStop: tradeApi().CSNGTouristBusWnd.setShow_BusOrderBoard(true); break;
        case kMysteryStore: openMysteryStore(); break;
        case kDyeSalon: petcareApi().CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd(true, nullptr); break;
        case kCostumeShop: shopApi().CSNGAvataCosShopWnd.setshow_AvataCosShopWnd(); break;
        case kUpgradeLab: outsideApi().VAZUpgradeNewWnd.fnUpgradeAndLabUIShow(true, 0, 0); break;
        default: break;
        }
        return;
    }
    // An arrow on the building: its window opens only as the feature hint that is due.
    const int hint = subtype == kBusStop ? kBusHint : kShopHint;
    auto& hints = questsApi().CSNGCheckQuestMgr;
    // A hint in any other state opens nothing and leaves the arrow in place for tapEnd.
    if (hints.getCheckQuest_State(hint) != 1)
        return;
    // The arrow leaves the building before its window opens. The pointer in `guide` stays valid
    // for tapEnd because IsTouchedEvent retains it.
    arrow->removeFromParentAndCleanup(true);
    if (subtype == kBusStop)
        tradeApi().CSNGTouristBusWnd.setShow_BusOrderBoard(true);
    else if (subtype == kDyeSalon)
        petcareApi().CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd(true, nullptr);
    else
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop(true);
    // Started after the window has been asked to open, so the hint follows it.
    hints.startTutorial(hint);
}

bool CSNGCatInnerObj::tapPetToy(VAZPanZoomLayer* view, engine::Node* guide)
{
    // Set at once because several paths below return without going through tapEnd.
    setTouchSelect(true);
    const CSNGObjectInfo* info = getObjInfo();
    const ObjData& row = *getObjData();
    const uint32_t now = server_time::serverNow();
    const uint32_t attraction = static_cast<uint32_t>(info->getGoAttrTime());
    // Lifetime in seconds from a row value in days: 7 gives 604800. A value of 0 means no expiry,
    // which the test below checks separately.
    const int64_t lifetime = static_cast<int64_t>(row.getMaxQueue()) * kDaySeconds;

    // A pet at play has its play time set to 0, and the function then goes on to the favour and
    // map steps.
    if (engine::Node* pet = petsApi().CZQPetMgr.fnGetPetToyPlayPet(this)) {
        petsApi().CZQPet.setPetToyPlayTime_During(pet, 0);
    } else if (row.getMaxQueue() > 0 && server_time::elapsed(now, info->getBuildTime()) > lifetime) {
        fnPetToyAndSofaDeletePopup();
    } else {
        // A toy that is neither in use nor expired ends here: once the attraction time has passed
        // a pet can be chosen, before that the status and gauge are shown. The code further down
        // is thus reached just with a pet at play or an expired toy.
        if (server_time::remaining(now, attraction) <= 0) {
            petcareApi().VAZPopupPetSelect.fnSetShow(true, this);
        } else {
            hudApi().VAZPetToyStatus.fnSetShow(true, this);
            hudApi().CSNGBuildGageWnd.ShowPetToyGage(this, true);
        }
        return true;
    }

    if (info->getFavorId() > 0) {
        // A favour is collected through its visible balloon. Hiding the balloon before the post
        // keeps a second tap from posting the same favour again.
        engine::Node* balloon = getChildByTag(kTagFavorBalloon);
        if (!balloon || !balloon->isVisible())
            return tapEnd(guide);
        balloon->setVisible(false);
        ServerPostHaveFavor();
        if (engine::Node* arrow = getChildByTag(kTagGuideArrow)) {
            // With its arrow gone, the object offers TouchedFromWorldView nothing to follow, so
            // this tap starts the hint instead of advancing the quest.
            arrow->removeFromParentAndCleanup(true);
            questsApi().CSNGCheckQuestMgr.startTutorial(kPetToyFavourHint);
        }
        return true;
    }
    if (view && view->getSystemObjInfo())
        return tapEnd(guide);
    // The toy's stored pet may be using a toy already; the map mode is then left unchanged.
    if (engine::Node* pet = petsApi().CZQPetMgr.getSearchPetAtIndex(info->getCropObjId());
        pet && petsApi().CZQPet.getPettoyUsing(pet))
        return tapEnd(guide);
    if (hudApi().CSNGPettoyInfoWnd.isVisible())
        return tapEnd(guide);
    if (view && server_time::remaining(now, info->getBuildTime()) + lifetime > 0)
        worldApi().VAZPanZoomLayer.setMapMode(kPetToyMapMode);
    return tapEnd(guide);
}

bool CSNGCatInnerObj::tapMailbox(engine::Node* guide)
{
    // The tutorial and level gates apply just while slot 0 holds quest info. Without it the
    // mailbox opens at any level.
    if (!questsApi().CSNGNew_QuestMgr.getCurrentQuestInfo(0).empty()) {
        if (tutorialRunning()) {
            tutorialNotice();
            return false;
        }
        if (playerLevel() < kMailboxLevel) {
            messageBox(text(kMailboxTitle), text(kMailboxText));
            return true;
        }
    }
    CZQBaseSprite* box = getEffectBox();
    // A visible box means a pet story is waiting, and it takes this tap. Hiding the box lets the
    // next tap open the mail.
    if (box && box->isVisible()) {
        questsApi().CSNGStoryMgr.updateStory_forPet();
        box->setVisible(false);
    } else {
        socialApi().CSNGMailBoxWnd.setShowMail(true);
    }
    return tapEnd(guide);
}

bool CSNGCatInnerObj::tapMagicCafe(engine::Node* guide)
{
    const ObjData& row = *getObjData();
    const tagMAGICCAFEOBJBUFF* buff = CZQMagicCafeBuffData::getShareGameMagicShopBuff()->fnGetMagicCafeBuffData(
        row.getType(), row.getSubtype(), row.getSpriteframe());
    // Objects without a buff show no window, but their tap still ends normally and can advance a
    // quest.
    if (buff && buff->nBuffType != MAGIC_CAFE_OBJ_BUFF_NONE) {
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        ObjData* item = table ? table->FindObjData(row.getType(), row.getSubtype(), row.getSpriteframe()) : nullptr;
        hudApi().CSNGPettoyInfoWnd.setShow_MagicCafe(item, buff);
    }
    return tapEnd(guide);
}

// Handles a tap on the marker above the menu board. An empty result means the marker was not hit,
// or this is no menu board, and the caller should go on; a value is the final answer for the tap.
std::optional<bool> CSNGCatInnerObj::touchMenuMarker(const engine::Point& point)
{
    const auto* menu = dynamic_cast<const CSNGCatInnerMenuObj*>(this);
    CZQBaseSprite* marker = menu ? menu->getTouchEffect() : nullptr;
    // Also has to turn away a null marker, since the code below uses the pointer without another
    // check.
    if (!childHolds(marker, point))
        return std::nullopt;
    const ObjData& row = *getObjData();
    // Does more than a tap on the board itself: it requests the orders and opens the order board
    // too. It does not call tapEnd, so no quest is advanced from here.
    if (playerLevel() >= row.getReqLevel()) {
        marker->setVisible(false);
        guestsApi().CZQGuestMgr.multy_get_cafe_order();
        tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard();
        return true;
    }
    if (tutorialRunning()) {
        tutorialNotice();
        return false;
    }
    pictureBox(0, namedLevelMessage(kMenuName, row));
    return true;
}

// Connects the API entry to the wrapper, not to IsTouchedEvent directly, so a tap arriving this
// way also gets the arrow step.
void installTapLinks(CafeApi& api)
{
    // The world view hands over the tapped object; the dispatcher answers for the shown view.
    api.CSNGCatInnerObj.IsTouchedEvent.link([](engine::Node* node, engine::Point point) {
        // A node of another class, or a null one, gives a null pointer here and the tap is
        // reported as not taken.
        auto* object = dynamic_cast<CSNGCatInnerObj*>(node);
        return object && object->TouchedFromWorldView(VAZPanZoomLayer::current(), point);
    });
}
