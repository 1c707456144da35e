/*
 * Runs the popup of a cafe visitor who wants items and can be asked to become a friend. The
 * visitor is held in m_avatar, and record() looks up the matching data through the friend manager
 * at each use. fnRandomFriendShow fills the controls, and EventPro leads on to a visit, a
 * delivery, a friend request or a close. Both requests are answered later in a callback, so what
 * was asked waits in m_orderAsked or m_friendAsked until the callback takes it out. Closing hides
 * the window but keeps m_avatar, which the delivery's answer still uses.
 */
#include "social/VAZRandomFriendWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "events/EventsApi.h"
#include "guests/CZQAvata.h"
#include "guests/CZQAvataPhoto.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "social/VisitorPortrait.h"
#include "social/VisitorTimer.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The category and command pairs serve twice: as the target of the request and as the heading of
// the log entry after success.
constexpr const char* kOrderCategory = "order";
constexpr const char* kOrderCommand = "complete_friend_order";
// Handed to cafereq::passGate, whose refusal stops the request before anything is remembered or
// sent.
constexpr const char* kOrderGate = "VAZRandomFriendWnd:206";
constexpr const char* kOrderTag = "CZQFavorInfoAdmin::do_favor_sys_obj";
constexpr const char* kFriendCategory = "friend";
constexpr const char* kFriendCommand = "reqeust_friend";
constexpr const char* kFriendGate = "VAZRandomFriendWnd:600";
constexpr const char* kFriendTag = "CSNGNewFriendWnd::create_friend";
// create_friend sends nothing from this count on: with 98 friends a request still goes out, with
// 99 it does not.
constexpr int kMaxFriends = 99;
// Push to the asked visitor: kind 20, "wants to be your friend".
constexpr int kPushKind = 20;
constexpr int kPushText = 9161;
constexpr int kVillageAsked = 84;
constexpr int kVillageFriendOrder = 109;
constexpr int kMonthlyFriendOrder = 13;
constexpr int kDailyFriendOrder = 20;
// The storage read again after a refused delivery: materials for the first visitor, else products.
constexpr int kMaterialStorage = 2;
constexpr int kProductStorage = 3;
// What label 67 always reads.
constexpr int kFiveShown = 5;
constexpr std::size_t kTextBuffer = 256;

// The answers to a friend request that CB_recive_create_friend acts on; another value ends there
// without a message.
enum RequestResult { kAccepted = 1, kAsked = -1, kTooMany = -2, kFull = -3, kRefused = -5 };

// Null when there is no player, so callers test the result before using it.
CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

} // namespace

VAZRandomFriendWnd::VAZRandomFriendWnd() = default;
VAZRandomFriendWnd::~VAZRandomFriendWnd() = default;

VAZRandomFriendWnd* VAZRandomFriendWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZRandomFriendWnd>(WndSlot::RandomFriend) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZRandomFriendWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControl(kind);
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZRandomFriendWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- the numbers ----------------------------------------------------------------------------

int64_t VAZRandomFriendWnd::rewardGold(int rowGold, int count)
{
    // Tenths in whole numbers: 0.3 of the gold, halves away from zero.
    const int64_t tenths = static_cast<int64_t>(rowGold) * 3;
    // Integer division cuts toward zero, so half of the divisor is added first, and a negative
    // amount is rounded through its positive counterpart. A row of 25 gold gives 75 tenths and (75
    // + 5) / 10 = 8; -25 gives -8.
    const int64_t rounded = tenths >= 0 ? (tenths + 5) / 10 : -((-tenths + 5) / 10);
    // The minimum of 1 applies to one item, before the multiplication. A row of 1 gold gives (3 +
    // 5) / 10 = 0, raised to 1, so 4 items pay 4. A count of 0 still pays 0.
    return std::max<int64_t>(1, rounded) * count;
}

// --- showing --------------------------------------------------------------------------------

const tagRANDOMFRIENDINFO* VAZRandomFriendWnd::record() const
{
    CSNGFriendMgr* friends = friendMgr();
    // Null before a visitor has been set. The friend manager is searched by the held avatar's cafe
    // id, so the result follows m_avatar.
    return friends && m_avatar ? friends->getRandomFriendInfoAtCafeID(static_cast<int32_t>(m_avatar->getRandomFriendCafeID()))
                               : nullptr;
}

// Type, subtype and frame together name the wanted item. Callers must expect null, for instance
// when the table is absent.
ObjData* VAZRandomFriendWnd::orderRow(const tagRANDOMFRIENDINFO& r) const
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(r.orderValues[tagRANDOMFRIENDINFO::kOrderType],
                                      r.orderValues[tagRANDOMFRIENDINFO::kOrderSubtype],
                                      r.orderValues[tagRANDOMFRIENDINFO::kOrderFrame])
                 : nullptr;
}

void VAZRandomFriendWnd::fnRandomFriendShow(bool show, CZQAvata* avatar)
{
    // Closing this way leaves m_avatar alone, so the last visitor remains held.
    if (!show || !avatar) {
        close();
        return;
    }
    // Must come before record() is called, since record() searches by this avatar's cafe id.
    m_avatar.reset(avatar);
    // The first show reads the layout; shown again after it, the popup stands above its backdrop.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    setVisible(true);
    // Without the visitor's record only the portrait holder and the badge's default show.
    const tagRANDOMFRIENDINFO* r = record();
    if (r) {
        fill(*r);
        dressPortrait(*r);
    }
    setting_TitleImage(WndAtIndex(kBadge), r ? r->orderValues[tagRANDOMFRIENDINFO::kOrderTitle] : 0);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Writes into controls that are reused from one visitor to the next, so a state that can differ
// between visitors has to be set in both directions here.
void VAZRandomFriendWnd::fill(const tagRANDOMFRIENDINFO& r)
{
    const int wanted = r.orderValues[tagRANDOMFRIENDINFO::kOrderCount];
    const ObjData* row = orderRow(r);
    if (row) {
        const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
        const ObjCategory* entry = files ? files->getObjInfo(row->getType(), row->getSubtype()) : nullptr;
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kItemIcon); icon && entry) {
            // The file comes from the row's type and subtype, the frame from the order itself.
            icon->setWndImage(entry->getFileName().c_str(),
                              static_cast<unsigned>(r.orderValues[tagRANDOMFRIENDINFO::kOrderFrame]), true);
            icon->fnImgSort(0);
        }
    }
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int owned = storage && row ? storage->getStorage_Obj_Count(row) : 0;
    setLabel(kWanted, std::to_string(wanted));
    setLabel(kOwned, std::to_string(owned));
    if (CZQLabelTTFWnd* l = label(kOwned)) {
        const stWndInfo* info = l->getWindInfo();
        // The layout's colour is put back when there is enough, because the label may still be red
        // from the visitor before. With 3 wanted, 2 owned is red and 3 is not.
        if (owned < wanted)
            l->setLableColor(255, 0, 0, false);
        else if (info)
            l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
    setLabel(kFive, std::to_string(kFiveShown));
    // Without a row the gold counts as 0, which rewardGold raises to 1 for each item: an order of
    // 3 then shows 3.
    setLabel(kGold, std::to_string(rewardGold(row ? row->getGold() : 0, wanted)));
    CSNGFriendMgr* friends = friendMgr();
    const bool asked = friends && friends->isFriendOrAsked(r.cafeId);
    if (CZQBaseSpriteWnd* button = WndAtIndex(kFriendship)) {
        // Both calls take the state instead of only switching the button off. One greyed for a
        // visitor already asked must work again for the next who was not.
        button->setIsEnable(!asked);
        button->setGray(asked, true);
    }
    setLabel(kName, r.name);
    // When formatChecked yields no value, this label and the wish below show the bare name.
    setLabel(kGreeting, formatChecked(text(kTextGreeting), kTextBuffer, "visitor greeting", r.name.c_str()).value_or(r.name));
    setLabel(kWish, formatChecked(text(kTextWish), kTextBuffer, "visitor wish", r.name.c_str()).value_or(r.name));
    setLabel(kLevel, std::to_string(r.level));
}

void VAZRandomFriendWnd::dressPortrait(const tagRANDOMFRIENDINFO& r)
{
    CZQBaseSpriteWnd* holder = WndAtIndex(kPortraitHolder);
    if (!holder)
        return;
    // Made for the first visitor and redressed for later ones.
    if (!m_portrait)
        m_portrait = visitorportrait::makeIn(holder);
    m_portrait->setVisible(true);
    // lookKinds and lookValues run in parallel: entry p of the first names the part, entry p of
    // the second the look it gets. The depth sort follows once, after the last part.
    for (int p = 0; p < tagRANDOMFRIENDINFO::kLooks; ++p)
        m_portrait->ChangeLooks(static_cast<uint16_t>(r.lookKinds[static_cast<std::size_t>(p)]),
                                static_cast<uint16_t>(r.lookValues[static_cast<std::size_t>(p)]), false);
    m_portrait->fnZSort();
}

// Kept and updated: the balloon builder's new layers would pile up on every show.
void VAZRandomFriendWnd::setting_TitleImage(engine::Node* node, int title)
{
    m_badge.draw(node, title);
}

// Only hides the window. m_avatar stays set, so a delivery sent just before can still hand its
// rewards to the visitor.
void VAZRandomFriendWnd::close()
{
    setVisible(false);
}

// Closes when the given cafe is the held visitor's, or when no visitor is held. A call about a
// different visitor leaves the popup open.
void VAZRandomFriendWnd::fnRandomFriendCheck(uint32_t cafeId)
{
    if (!m_avatar || m_avatar->getRandomFriendCafeID() == cafeId)
        close();
}

// Times for other visitors are dropped: with cafe 12 held, a call for cafe 15 does not touch the
// label.
void VAZRandomFriendWnd::fnSettingTimer(uint32_t cafeId, int64_t seconds)
{
    if (m_avatar && m_avatar->getRandomFriendCafeID() == cafeId)
        setLabel(kTimer, visitortimer::timerText(seconds, visitortimer::farsi()));
}

// --- touches --------------------------------------------------------------------------------

int VAZRandomFriendWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kVisit: {
        const tagRANDOMFRIENDINFO* r = record();
        // Copied before the popup closes, so the visit needs no record afterwards. Without a
        // record the id is 0, and ids of 1 or below lead to no visit.
        const int32_t cafe = r ? r->cafeId : 0;
        close();
        if (CSNGFriendMgr* friends = friendMgr(); friends && cafe > 1)
            friends->move_FriendCafe(cafe, true);
        break;
    }
    case kClose: close(); break;
    case kFriendship: create_friend(); break;
    case kDeliver: {
        const tagRANDOMFRIENDINFO* r = record();
        ObjData* row = r ? orderRow(*r) : nullptr;
        if (r && row) {
            CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
            const int owned = storage ? storage->getStorage_Obj_Count(row) : 0;
            const int wanted = r->orderValues[tagRANDOMFRIENDINFO::kOrderCount];
            // The storage is counted again at the press, since the number in the label dates from
            // when the popup was filled. With 3 wanted, owning 3 sends the order and owning 2
            // opens the shortage popup, which also gets the visitor.
            if (owned >= wanted)
                fnComplete_Friend_Order();
            else
                hudApi().CSNGPopUp_Lake.fnRandomFriendOrderlake(row, wanted, m_avatar.get());
        }
        // Reached in every case, also when the record or the row is missing and nothing was sent.
        close();
        break;
    }
    default: break;
    }
    return 1;
}

// --- order/complete_friend_order ------------------------------------------------------------

void VAZRandomFriendWnd::fnComplete_Friend_Order()
{
    if (!cafereq::passGate(kOrderGate))
        return;
    const tagRANDOMFRIENDINFO* r = record();
    if (!r)
        return;
    // A snapshot of the order. The answer comes later, when the record may be different or gone,
    // and the storage must then be lowered by what was really sent.
    OrderAsked asked;
    asked.cafeId = static_cast<uint32_t>(r->cafeId);
    asked.type = r->orderValues[tagRANDOMFRIENDINFO::kOrderType];
    asked.subtype = r->orderValues[tagRANDOMFRIENDINFO::kOrderSubtype];
    asked.frame = r->orderValues[tagRANDOMFRIENDINFO::kOrderFrame];
    asked.count = r->orderValues[tagRANDOMFRIENDINFO::kOrderCount];
    // The player's cafe id goes first, then the item and the count. The visitor's cafe id is not
    // sent; the snapshot keeps it for the log.
    RequestParams params(cafereq::playerCafeId());
    params.add(asked.type).add(asked.subtype).add(asked.frame).add(asked.count);
    // Stored before the send, so the callback finds it.
    m_orderAsked = asked;
    cafereq::send(kOrderCategory, kOrderCommand, params, this,
                  httpresponse_selector(&VAZRandomFriendWnd::fnComplete_Friend_Order_FromServer), kOrderTag);
}

void VAZRandomFriendWnd::fnComplete_Friend_Order_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken out before the first return, so a failed answer leaves nothing behind for the next
    // one. The reset is needed because an optional that was moved from still counts as holding a
    // value.
    const auto asked = std::move(m_orderAsked);
    m_orderAsked.reset();
    // Noted before the answer's player record applies.
    UserData* player = cafereq::playerRecord();
    const int64_t goldBefore = player ? player->getGold() : 0;
    const int64_t expBefore = player ? player->getREXP() : 0;
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // A failed delivery counts for no mission and takes nothing from the local storage; only
        // one storage is read again, chosen by whether this is the first visitor.
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr(); storage && m_avatar)
            storage->setEach_Storage(m_avatar->getRandomFriendFirst() ? kMaterialStorage : kProductStorage, nullptr);
        return;
    }
    // These two counts, like the village quest at the end, need only a successful answer. The
    // rewards, the storage and the log also need a held visitor.
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthlyFriendOrder, 1, 0, 0, 0, 0, 0);
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyFriendOrder, 1);
    if (m_avatar) {
        // Fetched again now that the answer has been applied. The reward is the difference from
        // the values noted above: experience of 1200 before and 1260 after gives 60.
        player = cafereq::playerRecord();
        m_avatar->setRewardRandomFriendExp(static_cast<int32_t>((player ? player->getREXP() : 0) - expBefore));
        m_avatar->setRewardRandomFriendGold(static_cast<int32_t>((player ? player->getRealGold() : 0) - goldBefore));
        std::string detail;
        if (asked) {
            const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            ObjData* item = table ? table->FindObjData(asked->type, asked->subtype, asked->frame) : nullptr;
            // Lowers the local storage by the count from the snapshot, so it matches the request
            // even if the visitor's record has changed since.
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr(); storage && item)
                storage->SubStorage_Obj(item, asked->count);
            const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
            const std::string name =
                buffs ? buffs->setWndLBGtype(0, asked->type, asked->subtype, asked->frame, true) : std::string();
            // Gives a text such as "T:2; S:5; F:1 C:3 ID:40 Name:" followed by the item's name.
            // Without a snapshot the detail stays empty and the log entry is still sent.
            detail = "T:" + std::to_string(asked->type) + "; S:" + std::to_string(asked->subtype) +
                     "; F:" + std::to_string(asked->frame) + " C:" + std::to_string(asked->count) +
                     " ID:" + std::to_string(asked->cafeId) + " Name:" + name;
        }
        CZQOrvaneLog::instance().SendLog(kOrderCategory, kOrderCommand, detail);
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthlyFriendOrder, 1, 0);
        // Comes after the two reward setters, so the avatar already carries the amounts when its
        // balloon action starts.
        m_avatar->fnBalloonAction();
    }
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageFriendOrder, 0, 0, 0, 0, 0, 0, 0);
}

// --- friend/reqeust_friend ------------------------------------------------------------------

void VAZRandomFriendWnd::create_friend()
{
    if (!cafereq::passGate(kFriendGate))
        return;
    const tagRANDOMFRIENDINFO* r = record();
    CSNGFriendMgr* friends = friendMgr();
    // Repeats the test that greys the button, because the state may have changed since the popup
    // was filled, and adds the friend limit. A failed test ends without a message.
    if (!r || !friends || friends->isFriendOrAsked(r->cafeId) || friends->getTotalFriends() >= kMaxFriends)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(r->cafeId);
    // The id is kept for the push and the list of asked friends, the name for the message box. The
    // popup may hold another visitor by the time the answer arrives.
    m_friendAsked = static_cast<uint32_t>(r->cafeId);
    m_friendAskedName = r->name;
    cafereq::send(kFriendCategory, kFriendCommand, params, this,
                  httpresponse_selector(&VAZRandomFriendWnd::CB_recive_create_friend), kFriendTag);
}

void VAZRandomFriendWnd::CB_recive_create_friend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Both remembered values are taken out whatever the answer says, so the next request starts
    // with none.
    const auto asked = std::move(m_friendAsked);
    m_friendAsked.reset();
    const std::string name = std::move(m_friendAskedName);
    const CurlAnswer reply(response);
    // An answer without a remembered id is dropped here; the accepted case below dereferences
    // asked and relies on this test.
    if (!reply.passed() || !asked)
        return;
    switch (static_cast<int>(reply.result())) {
    case kAccepted:
        CZQOrvaneLog::instance().SendLog(kFriendCategory, kFriendCommand, "");
        appApi().CZQGameLayer.fnGetRID(*asked, kPushKind, kPushText);
        if (CSNGFriendMgr* friends = friendMgr())
            friends->fnFriendReqAdd_Array(static_cast<int32_t>(*asked));
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageAsked, 0, 0, 0, 0, 0, 0, 0);
        // fill() would grey the button only at the next show, so it is done here as well to stop a
        // second press at once.
        if (CZQBaseSpriteWnd* button = WndAtIndex(kFriendship)) {
            button->setIsEnable(false);
            button->setGray(true, true);
        }
        break;
    case kAsked: {
        // This message contains the visitor's name, so it is built as a string, while the other
        // refusals pass plain text numbers. If the format yields no value, the box shows the name
        // alone.
        const auto body = formatChecked(text(kTextAskedFormat), kTextBuffer, "friend request refusal", name.c_str());
        CZQWndControler::messageBoxText(text(kTextTitle), body.value_or(name));
        break;
    }
    case kTooMany: CZQWndControler::messageBox(kTextTitle, kTextTooMany); break;
    case kFull: CZQWndControler::messageBox(kTextTitle, kTextFull); break;
    case kRefused: CZQWndControler::messageBox(kTextTitle, kTextRefused); break;
    // Another result shows nothing and leaves the button usable.
    default: break;
    }
}
