/*
 * Fills and runs the overlay of a visit. Reading the layout catches the controls needed later,
 * hides the overlay and starts a one-second tick; setFriendInfo then copies the visited record,
 * shows the overlay and starts the pulse of the way-home button. The neighbours arrive through
 * setBeforeAfterFriend and are drawn by RefreshFriendsInfo. EventPro routes finished touches, and
 * fnBackHome ends the visit by dropping the neighbours, returning to the own map and hiding the
 * overlay. A friend request is tracked by m_asked from sending to answer, so one is out at a time.
 */
#include "social/CSNGFriendvisit.h"

#include <memory>
#include <optional>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "events/EventsApi.h"
#include "guests/CZQAvataPhoto.h"
#include "hud/HudApi.h"
#include "net/CurlApi.h"
#include "net/CZQTimer.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQLabelWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr long kNpcCafe = 1;
constexpr const char* kNpcPicture = "Data/images/aUI/profile_npc01_pic.png";
constexpr const char* kPortraitBack = "Data/images/aUI/avata_bg.png";
// The portraits are drawn for an 86-pixel frame and scaled to the one they sit in.
constexpr float kPortraitWidth = 86;
constexpr float kPortraitLeft = 5;
constexpr float kPortraitDown = -85;
// Only the figure after the slash in the counter; nothing here stops favours at this number.
constexpr int kFavoursADay = 100;
constexpr int kLandmarkFavoursADay = 10;
constexpr int kMaxFriends = 99;
// Tutorial quests during which the way home stays shut.
constexpr int kTutorialStays[] = {35, 36, 37, 43};
constexpr int kFavorsHome = 0;
constexpr int kShopTab = 2;
constexpr int kVillageQuestRequest = 84;
constexpr int kRequestPushKind = 20;
// Added to the layout's scale, not multiplied: a button laid out at 0.5 grows to 0.7.
constexpr float kPulseGrow = 0.2f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseRest = 1.0f;
constexpr std::size_t kTextBuffer = 256;

constexpr const char* kGate = "CSNGFriendvisit:787";
constexpr const char* kCategory = "friend";
constexpr const char* kCmdRequest = "reqeust_friend";
constexpr const char* kRequestTag = "CSNGNewFriendWnd::create_friend";

// Refusals in the answer's result field; a request that was accepted gives 1.
enum RequestResult { kAlreadyAsked = -2, kTheirListFull = -3 };

// Null while there is no player, so each caller checks it.
CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

const FriendInfo* recordOf(const CSNGFriend* f) { return f ? f->getFriendInfo() : nullptr; }

std::string languageText(int id)
{
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    return texts ? texts->getLocalizationText(id) : std::string();
}

} // namespace

CSNGFriendvisit::CSNGFriendvisit() = default;

// The tick scheduled by ReadScriptInfo is taken back, so that it cannot call a destroyed overlay.
CSNGFriendvisit::~CSNGFriendvisit() { unschedule(engine::schedule_selector(&CSNGFriendvisit::tick)); }

CSNGFriendvisit* CSNGFriendvisit::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGFriendvisit>(WndSlot::Friendvisit) : nullptr;
}

// --- layout ---

CZQBaseSpriteWnd* CSNGFriendvisit::getReadChildWnd(int kind, int index)
{
    // Each control passes through here while the layout is read, which is the one place where the
    // members for the labels and buttons are set. They stay null if the layout lacks the control,
    // hence the null checks elsewhere.
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABEL, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    // The index is not looked at: with several controls of this kind, the last one read becomes
    // the level label.
    if (kind == WND_KIND_LABEL)
        m_levelLabel = w;
    else if (kind == WND_KIND_LABELTTF && index == kName)
        m_nameLabel = dynamic_cast<CZQLabelTTFWnd*>(w);
    else if (kind == WND_KIND_BUTTON && index == kAddFriend)
        m_addFriend = w;
    else if (kind == WND_KIND_BUTTON && index == kBackHome)
        m_backHome = w;
    return w;
}

bool CSNGFriendvisit::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(1);
    engine::Node::setVisible(false);
    setShown(kHidden, false);
    setShown(kFavourToggle, false);
    // The tick runs on while the overlay is hidden and returns at once then, so showing the
    // overlay needs no new schedule.
    schedule(engine::schedule_selector(&CSNGFriendvisit::tick), 1.0f);
    return true;
}

// --- filling ---

void CSNGFriendvisit::drawPortrait(const FriendInfo* record, int pictureIndex, int frameIndex, CZQAvataPhoto*& photo)
{
    // The picture and the frame share one place, and exactly one of them is meant to show: the
    // fixed picture for the NPC cafe, the frame with its avatar for others. A null record changes
    // nothing, so what was drawn before stays.
    CZQBaseSpriteWnd* picture = WndAtIndex(pictureIndex);
    CZQBaseSpriteWnd* frame = WndAtIndex(frameIndex);
    if (!record)
        return;
    if (record->getCafeId() == kNpcCafe) {
        if (picture) {
            picture->setWndImagePNG(kNpcPicture, true);
            picture->setVisible(true);
        }
        if (frame)
            frame->setVisible(false);
        return;
    }
    if (!frame)
        return;
    frame->setVisible(true);
    const engine::Size size = frame->getContentSize();
    const float scale = size.width / kPortraitWidth;
    // The avatar is made on the first draw for this frame and reused after that; `photo` is a
    // reference to the caller's member, which is how the new pointer is remembered.
    if (!photo) {
        frame->setWndImagePNG(kPortraitBack, true);
        photo = new CZQAvataPhoto();
        frame->addChild(photo, 1, 0);
        // addChild holds its own reference, so the one from `new` is given up here. The frame then
        // owns the avatar and the member is a plain pointer to it.
        photo->release();
        photo->setScale(scale);
        // For a frame 43 wide the scale is 0.5, so x is 21.5 + 2.5 = 24 and y is -42.5.
        photo->setPosition(size.width / 2 + kPortraitLeft * scale, kPortraitDown * scale);
        // The clipping box is given in the avatar's unscaled units, so dividing by the scale makes
        // its width 86 whatever the frame's size.
        photo->fnSetClipping(0, 0, static_cast<int>(size.width / scale), static_cast<int>(size.height / scale));
    }
    for (int i = 0; i < FriendInfo::kLookSlots; ++i)
        photo->ChangeLooks(static_cast<uint16_t>(record->getLookKind(i)), static_cast<uint16_t>(record->getLookValue(i)),
                           false);
    // Sorted once, after the looks of all slots are in place.
    photo->fnZSort();
    if (picture)
        picture->setVisible(false);
}

void CSNGFriendvisit::setFriendInfo(FriendInfo* record, const std::string& name, int level, const std::string&)
{
    // Unusable data closes the overlay instead of showing a half-filled one, and the pulse ends
    // with it.
    if (!record || name.empty() || level < 1) {
        setVisible(false);
        stopPulse(m_backHome);
        return;
    }
    // Copied before anything else is filled, because a friend request sent later reads the cafe
    // from this copy.
    m_visited = std::make_unique<FriendInfo>(*record);
    // Must come before fnFavorCountUpdate below, which does nothing while the overlay is hidden.
    setVisible(true);
    if (m_nameLabel)
        m_nameLabel->setString(name.c_str());
    if (auto* levelLabel = dynamic_cast<CZQLabelWnd*>(m_levelLabel))
        levelLabel->setString(std::to_string(level));
    drawPortrait(m_visited.get(), kPicture, kPortraitFrame, m_portrait);

    const auto cafe = static_cast<int32_t>(record->getCafeId());
    CSNGFriendMgr* friends = friendMgr();
    const bool isFriend = friends && friends->isMyFriend(cafe);
    // Has to run before RefreshFriendsInfo, which draws whatever neighbours are held at that
    // moment.
    if (isFriend)
        friends->getSideFriends(cafe);  // hands the wrapped neighbours back here
    RefreshFriendsInfo();

    const bool npc = cafe == kNpcCafe;
    setShown(kShop, isFriend && !npc);
    // A request pending in either direction counts, so the button shows only for a cafe that is
    // neither the NPC's, nor a friend's, nor already asked or asking.
    const bool asked = friends && (friends->isReqFriend(cafe) || friends->isFriendFollow(cafe));
    if (m_addFriend)
        m_addFriend->setVisible(!npc && !isFriend && !asked);
    fnFavorCountUpdate();
    Action_ScaleBtn(m_backHome, true, 0.0f);
}

// Only stores the neighbours; the arrows and portraits follow at the next RefreshFriendsInfo. Null
// means there is no neighbour on that side.
void CSNGFriendvisit::setBeforeAfterFriend(CSNGFriend* before, CSNGFriend* after)
{
    m_before.reset(before);
    m_after.reset(after);
}

void CSNGFriendvisit::fnFriendAvataReset()
{
    // Takes the looks from the game layer's current friend, not from the copy in m_visited. If
    // that object is no CSNGFriend the cast gives null and the portrait stays as it is.
    const auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    drawPortrait(recordOf(visited), kPicture, kPortraitFrame, m_portrait);
}

void CSNGFriendvisit::RefreshFriendsInfo()
{
    // One row per arrow, so both sides follow the same steps. `photo` refers to the member, so
    // that an avatar made by drawPortrait is kept for the next refresh.
    struct Side {
        const FriendInfo* record;
        int pointer, picture, frame, name, name2;
        CZQAvataPhoto*& photo;
    };
    Side sides[] = {
        {recordOf(m_before.get()), kPrevious, kPreviousPicture, kPreviousFrame, kPreviousName, kPreviousName2,
         m_beforePortrait},
        {recordOf(m_after.get()), kNext, kNextPicture, kNextFrame, kNextName, kNextName2, m_afterPortrait},
    };
    for (Side& s : sides) {
        // Without a neighbour the arrow is hidden and the names and portrait behind it are left
        // untouched.
        setShown(s.pointer, s.record != nullptr);
        if (!s.record)
            continue;
        setLabel(s.name, s.record->getName());
        setLabel(s.name2, s.record->getName());
        drawPortrait(s.record, s.picture, s.frame, s.photo);
    }
}

void CSNGFriendvisit::fnFavorCountUpdate()
{
    if (!isVisible())
        return;
    const UserData* record = cafereq::playerRecord();
    int done = record ? record->getFavoerCount() : 0;
    // The stored count may belong to an earlier day; once the day has changed since the last
    // favour it is shown as 0, as in "0/100". The record itself is not altered.
    if (record && CZQTimer::getShareLocalizaion()->fnTimeStampNextDayCheck(record->getLastFavorTime()))
        done = 0;
    setLabel(kFavourCount, std::to_string(done) + "/" + std::to_string(kFavoursADay));
}

// --- pulsing ---

void CSNGFriendvisit::stopPulse(CZQBaseSpriteWnd* button)
{
    // The flag guards the shift below: on a button that is not pulsing the anchor is already at
    // the top left, and moving it again would displace the button by half its size. One flag
    // serves one pulsing button, which here is m_backHome.
    if (!button || !m_pulsing)
        return;
    m_pulsing = false;
    button->stopAllActions();
    const engine::Size size = button->getContentSize();
    // Back to the top-left anchor of the layout, with the position moved from the centre to match.
    button->setAnchorPoint({0.0f, 1.0f});
    button->setPosition(button->getPositionX() - size.width / 2 * button->getScaleX(),
                        button->getPositionY() + size.height / 2 * button->getScaleY());
    const stWndInfo* info = button->getWindInfo();
    button->setScaleX(info ? info->ScaleX : 1.0f);
    button->setScaleY(info ? info->ScaleY : 1.0f);
}

void CSNGFriendvisit::Action_ScaleBtn(CZQBaseSpriteWnd* button, bool on, float)
{
    if (!button)
        return;
    // A running pulse is ended first, so that the steps below start from the top-left anchor and a
    // second call does not shift the button twice.
    stopPulse(button);
    if (!on)
        return;
    button->stopAllActions();
    const stWndInfo* info = button->getWindInfo();
    const float sx = info ? info->ScaleX : 1.0f;
    const float sy = info ? info->ScaleY : 1.0f;
    button->setScaleX(sx);
    button->setScaleY(sy);
    const engine::Size size = button->getContentSize();
    button->setAnchorPoint({0.5f, 0.5f});
    // Growing around the centre needs a centred anchor, and the position moves along so that the
    // button stays where it is: 100 by 40 at (10, 200) with scale 1 goes to (60, 180).
    button->setPosition(button->getPositionX() + size.width / 2 * sx, button->getPositionY() - size.height / 2 * sy);
    using namespace engine;
    // One round takes 0.2 s up, 0.2 s down and 1 s of rest, repeated until stopPulse removes it.
    button->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseSeconds, sx + kPulseGrow, sy + kPulseGrow),
                                                             ScaleTo::create(kPulseSeconds, sx, sy),
                                                             DelayTime::create(kPulseRest))));
    m_pulsing = true;
}

// --- the one-second refresh ---

void CSNGFriendvisit::tick(float)
{
    if (!isVisible())
        return;
    // With 7384 seconds left, h is 2, m is (7384 - 7200) / 60 = 3 and r is 4. Only the two largest
    // units are shown, here 2 hours and 3 minutes; the seconds appear in the last hour.
    const int s = CZQTimer::getShareLocalizaion()->getMidNightTime();
    const int h = s / 3600;
    const int m = (s - 3600 * h) / 60;
    const int r = s % 60;
    // For Persian the two numbers are passed in the opposite order, the smaller unit first, so its
    // texts must have their placeholders in that order.
    const bool persian = appApi().CZQGameLayer.getLanguage() == "Language_fa";
    std::optional<std::string> time;
    if (h > 0)
        time = persian ? formatChecked(languageText(kTextHours), kTextBuffer, "visit hours", m, h)
                       : formatChecked(languageText(kTextHours), kTextBuffer, "visit hours", h, m);
    else if (m > 0)
        time = persian ? formatChecked(languageText(kTextMinutes), kTextBuffer, "visit minutes", r, m)
                       : formatChecked(languageText(kTextMinutes), kTextBuffer, "visit minutes", m, r);
    else
        time = formatChecked(languageText(kTextSeconds), kTextBuffer, "visit seconds", r);
    // When the formatting gives no text, the heading stands alone above an empty line.
    const std::string line = languageText(kTextMidnight) + "\n" + time.value_or("");
    setLabel(kMidnight, line);
    setLabel(kMidnight2, line);
    const std::size_t landmarks = CZQFavorInfoAdmin::getShareLocalizaion()->getLandMarkDoneList().size();
    setLabel(kLandmarkCount, std::to_string(landmarks) + "/" + std::to_string(kLandmarkFavoursADay));
}

// --- touches ---

int CSNGFriendvisit::EventPro(stWndEventPrc event)
{
    // Touches on the overlay's own background end here and count as handled.
    if (event.kind == WND_KIND_BASE && event.index == getIndex())
        return 1;
    // Only the end of a touch acts, so one press triggers its button once.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kBackHome: fnBackHome(); break;
    case kFriends: socialApi().CSNGNewFriendWnd.setshow_Friends(true); break;
    case kPrevious:
    case kNext: {
        const FriendInfo* side = recordOf(event.index == kPrevious ? m_before.get() : m_after.get());
        // The neighbour may be gone by the time its arrow is touched; then nothing happens.
        if (side)
            socialApi().CSNGNewFriendWnd.MoveFriendMap(side->getCafeId());
        break;
    }
    case kAddFriend: {
        CSNGFriendMgr* friends = friendMgr();
        // With 98 friends the request still goes out; with 99 the player gets the message instead.
        if (friends && friends->getTotalFriends() < kMaxFriends)
            SendServer_create_friend();
        else
            cafereq::messageBox(kTextFriendTitle, kTextFull);
        break;
    }
    case kBoard: socialApi().VAZBoardWnd.setShow(true, false); break;
    case kShop: shopApi().VAZInAppUINew.fnShowInApp(true, kShopTab, false); break;
    default: break;
    }
    return 1;
}

bool CSNGFriendvisit::fnBackHome()
{
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (quests.getCurrentQuest(0)) {
        const int quest = quests.getCurrentQuestIndex(0);
        for (int stay : kTutorialStays)
            if (quest == stay)
                return false;
    }
    auto& layer = appApi().CZQGameLayer;
    // Checked before anything is changed, so a second touch after the return home does nothing and
    // gives false.
    if (!layer.getisFriendMap())
        return false;
    // The neighbours belong to this visit; left in place, they would be drawn again at the next
    // refresh.
    m_before.reset();
    m_after.reset();
    auto& favours = socialApi().CZQFavorInfoAdmin;
    favours.fnGetfavorsToServer(cafereq::playerCafeId(), kFavorsHome);
    outsideApi().ZQUpgradeObjectData.fnFriendDestroyData();
    layer.BackMyMap();
    favours.fnGetFavorLandMark(true, true);
    setVisible(false);
    stopPulse(m_backHome);
    hudApi().CZQHudInfoLayer.setFriendInfo(false);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        view->setReDesign(false);
        view->AllPetStateChange(true, 1);
    }
    // Cafe, outside and pets each keep their own favour display, so all three are told that the
    // visit is over.
    cafeApi().CSNGCatInnerObjMgr.fnVisitFriendMapGetFavor(false);
    outsideApi().CSNGCatOutObjMgr.fnVisitFriendMapGetFavor(false);
    petsApi().CZQPetMgr.fnVisitFriendMapGetFavor(false);
    eventsApi().CZQMonthEventAdmin.fnCompleteCheck();
    return true;
}

// --- friend/reqeust_friend ---

void CSNGFriendvisit::SendServer_create_friend()
{
    // A request still waiting for its answer blocks another, so repeated touches send only one.
    if (!cafereq::passGate(kGate) || !m_visited || m_visited->getCafeId() == kNpcCafe || m_asked != 0)
        return;
    // Remembered apart from m_visited, because the player may have moved to another cafe before
    // the answer comes.
    m_asked = m_visited->getCafeId();
    RequestParams params(cafereq::playerCafeId());
    params.add(m_asked);
    cafereq::send(kCategory, kCmdRequest, params, this, httpresponse_selector(&CSNGFriendvisit::Recive_create_friend),
                  kRequestTag);
}

void CSNGFriendvisit::Recive_create_friend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const long asked = m_asked;
    // Cleared before the answer is examined, so that a failed request also frees the button for
    // another try.
    m_asked = 0;
    const CurlAnswer reply(response);
    if (!reply.passed() || asked == 0)
        return;
    const int result = static_cast<int>(reply.result());
    if (result == 1) {
        appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(asked), kRequestPushKind, kTextRequestPush);
        // setFriendInfo asks the friend manager about pending requests, so the new one is recorded
        // there as well as on the button.
        if (CSNGFriendMgr* friends = friendMgr())
            friends->fnFriendReqAdd_Array(static_cast<int32_t>(asked));
        if (m_addFriend)
            m_addFriend->setVisible(false);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestRequest, 0, 0, 0, 0, 0, 0, 0);
    } else if (result == kAlreadyAsked || result == kTheirListFull) {
        cafereq::messageBox(kTextFriendTitle, result == kAlreadyAsked ? kTextRequested : kTextFull);
        if (m_addFriend)
            m_addFriend->setVisible(false);
    }
}
