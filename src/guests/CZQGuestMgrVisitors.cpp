// Other people's avatars in the cafe: the player's own avatar dressed from the login answer, the
// visited friend greeting on the friend's map, up to two random friends who come with a small
// order (kept across restarts in the settings store), and the friend who helps with a bus order.
#include "guests/CZQGuestMgr.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "net/ServerTime.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "guests/CZQAvata.h"
#include "guests/GuestStates.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

using XmlNode = AnswerDocument::Node;

// The Avata element names its costumes IDX1 to IDX7, one attribute for each of these parts.
constexpr int kCostumeParts = 7;
constexpr int kAvataZ = 100;
// setShow_FriendAvata asks the server for no avatar when this cafe is the one visited.
constexpr long kNpcCafeId = 1;
// Below this level the cafe gets no random friends; the bus-order help starts above its own.
constexpr int kRandomFriendLevel = 9;
// Both level limits are tested with <=, so the level named here is still shut out: random friends
// begin at level 10 and the bus-order help at level 29.
constexpr int kBusHelpLevel = 28;
// Half an hour, added to the server's clock for the random friends and for the bus-order helper
// alike.
constexpr uint32_t kVisitSeconds = 1800;
constexpr float kResetDelay = 3.0f;
constexpr float kBusHelpRequery = 30.0f;
constexpr int kGoodsType = 9;
constexpr int kFriendGreetingText = 894;
constexpr float kFriendGreetingSeconds = 7.0f;
constexpr int kNoVisitorTitle = 230;
constexpr int kNoVisitorText = 3607;
// Added to the avatar's height when the map is centred on it, so the middle of the window falls
// above the node's position instead of on it.
constexpr float kMissionHelpRise = 130.0f;
constexpr engine::Point kMissionArrow{0, 350};
// Where visitors wait hidden, and where the random friends and the helping friend stand.
constexpr engine::Point kOffStage{44, -7};
// Indexed by slot, so this array has to stay as long as m_randomFriendAvatas.
constexpr std::array<engine::Point, 2> kRandomFriendPlace{{{25, -12}, {27, -12}}};
constexpr engine::Point kBusHelpPlace{36, -12};

bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// Null while there is no user, so the result has to be tested before use.
UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int playerLevel()
{
    const UserData* record = playerRecord();
    // Without a record the level counts as 0, which keeps both the random friends and the
    // bus-order help switched off.
    return record ? static_cast<int>(record->getLevel()) : 0;
}

CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getFriendMgr() : nullptr;
}

FriendInfo* visitedFriend()
{
    // The cast gives null when the layer's friend is absent or of another type, and the caller
    // then gets no record.
    auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return visited ? visited->getFriendInfo() : nullptr;
}

VAZPanZoomLayer* worldView() { return VAZPanZoomLayer::current(); }

// A costume the costume table knows, from the server's single number (part - 19) x 1000 + look.
std::optional<std::pair<uint16_t, uint16_t>> costumeOf(int64_t value)
{
    if (value <= 0)
        return std::nullopt;
    // For example 3005 gives part 3 + 19 = 22 and look 5. A value of 999 gives part 19, which lies
    // below the costume parts, and 2000 gives look 0; both are refused.
    const int64_t part = value / 1000 + 19;
    const int64_t look = value % 1000;
    if (part < CZQAvata::kFirstCostumePart || part > CZQAvata::kLastCostumePart || look <= 0)
        return std::nullopt;
    const CZQAvataCosData* table = CZQAvataCosData::_sm_SharedGameAvataCosData;
    // A pair in range must also be in the costume table, so an unknown look from the server never
    // reaches the avatar.
    if (!table || !table->getAvataCosData(static_cast<int>(part), static_cast<int>(look)))
        return std::nullopt;
    return std::pair{static_cast<uint16_t>(part), static_cast<uint16_t>(look)};
}

// The costumes of an `Avata` element put on an avatar; each one also goes to `each`.
template <class Each>
void dressFromAnswer(CZQAvata* avatar, XmlNode* element, Each each)
{
    // A number that does not decode is skipped, and the avatar keeps the look it already has for
    // that part.
    for (int i = 1; i <= kCostumeParts; ++i) {
        const std::string name = "IDX" + std::to_string(i);
        if (const auto costume = costumeOf(attributeAs<int64_t>(element, name.c_str()))) {
            avatar->ChangeLooks(costume->first, costume->second);
            each(costume->first, costume->second);
        }
    }
}

// A visiting avatar as a window's preview is built: parts 20 to 26 in look 1.
engine::RefPtr<CZQAvata> buildVisitor(uint8_t type, uint16_t motion)
{
    engine::RefPtr<CZQAvata> avatar(new CZQAvata());
    // The RefPtr holds its own reference, so the one from new is given up here. Without this the
    // avatar would outlive its last owner.
    avatar->release();
    avatar->setAvataType(type);
    // Type, looks and motion are all set before Create_Dumy. Changes made after that step go
    // through ChangeLooks and ChangeMotion instead.
    for (uint16_t part = CZQAvata::kFirstCostumePart; part <= CZQAvata::kLastCostumePart; ++part)
        avatar->SetLooks(part, 1);
    avatar->setCurMotion(motion);
    avatar->Create_Dumy();
    return avatar;
}

// Looks given as (part, look) by the record's kinds; kinds outside the costume parts are skipped.
void wearLooks(CZQAvata* avatar, const std::array<int32_t, 7>& kinds, const std::array<int32_t, 7>& looks)
{
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The looks are narrowed to 16 bits below, so larger numbers must be stopped first: 65537
        // would otherwise turn into look 1. A skipped part keeps its present look.
        if (kinds[i] < CZQAvata::kFirstCostumePart || kinds[i] > CZQAvata::kLastCostumePart || looks[i] <= 0 ||
            looks[i] > 0xFFFF)
            continue;
        avatar->ChangeLooks(static_cast<uint16_t>(kinds[i]), static_cast<uint16_t>(looks[i]));
    }
}

// An outside tile: the node on the tile's location and MapPos.
void putOnTile(CZQAvata* avatar, engine::Point tile)
{
    if (VAZPanZoomLayer* view = worldView())
        avatar->setPosition(view->getLocationFromTilePos(tile, true));
    // The tile is recorded even when there is no world view to give a position, because attach and
    // the bus-order help read it back.
    avatar->setMapPos(tile);
}

// Needs the avatar's MapPos to be set beforehand, since the drawing order is entered for that
// tile. Calling it for an avatar that is already in the view adds no second child.
void attach(CZQAvata* avatar)
{
    VAZPanZoomLayer* view = worldView();
    if (!view)
        return;
    if (avatar->getParent() != view) {
        // The avatar is moved without cleanup, so its running actions survive the change of
        // parent. The manager's RefPtr keeps it alive while it has none.
        if (avatar->getParent())
            avatar->removeFromParentAndCleanup(false);
        view->addChild(avatar, kAvataZ);
    }
    view->InsertZNode(avatar, avatar->getMapPos(), engine::Size(1, 1), false, 0, ZSortData::kGuest, false);
}

// An avatar on its way in or out must be left alone: it gets no new visit, and the mission help
// does not point at it.
bool walking(const CZQAvata* avatar)
{
    const int state = avatar->getStateId();
    return state == FSA_IN_LANDMARK || state == FSA_OUT_LANDMARK;
}

// The stored text of a visit: its 23 numbers, each followed by "^", then the name.
std::string visitText(const tagRANDOMFRIENDINFO& r)
{
    // This order is the storage format that fnRandomFriendSaveFile is given at the next start.
    // Fields moved, added or dropped here would no longer fit the visits already stored. The
    // caller must have filled in the order and the end time first.
    std::string out;
    const auto put = [&out](long long v) { out += std::to_string(v) + "^"; };
    put(r.cafeId);
    put(r.level);
    put(r.sex);
    for (int32_t kind : r.lookKinds)
        put(kind);
    for (int32_t look : r.lookValues)
        put(look);
    for (int32_t v : r.orderValues)
        put(v);
    put(r.expiryTime);
    return out + r.name;
}

// The record's asked item.
constexpr int kItemType = tagRANDOMFRIENDINFO::kOrderType;
// These are positions in orderValues, not values themselves.
constexpr int kItemSubtype = tagRANDOMFRIENDINFO::kOrderSubtype;
constexpr int kItemFrame = tagRANDOMFRIENDINFO::kOrderFrame;
constexpr int kItemCount = tagRANDOMFRIENDINFO::kOrderCount;

} // namespace

int CZQGuestMgr::fnRandomFriendAskedCount(int stock)
{
    // Three tenths of the stock, cut to a whole number and held between 1 and 5. A stock of 2
    // gives 0.6, cut to 0 and raised to 1; 11 gives 3; 40 gives 12, lowered to 5.
    return std::min(5, std::max(1, static_cast<int>(stock * 0.3)));
}

// --- the player's own avatar ---------------------------------------------------------------------------

void CZQGuestMgr::Sendserver_get_avata()
{
    if (!m_avata)
        return;
    // No request is sent despite the method's name: the avatar is taken from the login answer that
    // the game layer has kept.
    const std::string kept = appApi().CZQGameLayer.getget_cafe_login_info();
    AnswerDocument answer;
    XmlNode* top = answer.parseFromFirstTag(kept) ? answer.top() : nullptr;
    XmlNode* cf5 = top ? top->first_node("CF5") : nullptr;
    XmlNode* element = cf5 ? cf5->first_node("Avata") : nullptr;
    if (!element) {
        engine::logf("CZQGuestMgr: no avatar in the login answer");
        return;
    }
    dressFromAnswer(m_avata.get(), element, [](uint16_t, uint16_t) {});
    if (UserData* record = playerRecord())
        for (int kind = 1; kind <= UserData::kAvataCouponKinds; ++kind) {
            // The coupon counts come from the same element, as CP1 up to CP followed by
            // kAvataCouponKinds.
            const std::string name = "CP" + std::to_string(kind);
            record->setAvataCouponCount(kind, attributeAs<uint16_t>(element, name.c_str()));
        }
    m_avata->ChangeMotion(CZQAvata::kMotionStandFront);
    // The photo is renewed last, when the costumes are already on.
    hudApi().CZQHudInfoLayer.fnChangeMyPhoto();
}

// --- the visited friend ------------------------------------------------------------------------------

void CZQGuestMgr::setShow_FriendAvata(bool show)
{
    if (!show) {
        // Hiding keeps the friend's avatar in place, whereas showing drops it and asks the server
        // afresh, so one friend's looks are not carried over to the next.
        if (m_friendAvata)
            m_friendAvata->setVisible(false);
        if (m_avata)
            m_avata->setAvataTitle_VisibleControll(false);
        return;
    }
    if (m_friendAvata) {
        m_friendAvata->removeFromParentAndCleanup(true);
        m_friendAvata = nullptr;
    }
    const FriendInfo* info = visitedFriend();
    const long cafeId = info ? static_cast<long>(info->getCafeId()) : 0;
    // The id is 0 when no friend is being visited, so that case ends here as well.
    if (cafeId > 0 && cafeId != kNpcCafeId)
        Sendserver_get_friend_avata(cafeId);
}

bool CZQGuestMgr::Sendserver_get_friend_avata(long cafeId)
{
    CurlApi api;
    RequestParams p(cafeId);
    // False covers a failed call, a result other than 1, a player who has left the friend's map
    // and a friend who could not be placed.
    if (!api.easyCmdCurlByPost("cafe", "get_avata", p.text(), false) || api.getResult() != 1)
        return false;
    // The player may have gone home while the answer was on its way.
    if (!friendMap())
        return false;
    // The avatar has to exist before the answer is read, because Read_get_friend_avata dresses
    // m_friendAvata and does nothing without it. If the answer holds no Avata element, the friend
    // stays in the starting looks and this method still returns true.
    Create_FriendAvata();
    if (!m_friendAvata)
        return false;
    Read_get_friend_avata(api.getResponseXml().c_str());
    if (const FriendInfo* info = visitedFriend())
        m_friendAvata->setName(info->getName(), false);
    socialApi().CSNGFriendvisit.fnFriendAvataReset();
    return true;
}

void CZQGuestMgr::Create_FriendAvata()
{
    VAZPanZoomLayer* view = worldView();
    if (!view)
        return;
    std::optional<engine::Point> tile;
    // The player's avatar is the first choice, but its tile counts only if it stands in the view
    // now shown. Otherwise the place is worked out from the counter.
    if (m_avata && m_avata->getParent() == view) {
        tile = m_avata->getMapPos() - engine::Point(2, 0);
    } else if (const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown()) {
        if (const std::optional<MapObjectView> desk = map->getCounter()) {
            engine::Point at = desk->mapPos;
            bool mirror = desk->mirror != 0;
            // When the counter's node has an object record, position and mirroring come from that
            // record instead of from the map's own entry.
            if (const auto* object = dynamic_cast<const CSNGCatInnerObj*>(desk->node))
                if (const CSNGObjectInfo* record = object->getObjInfo()) {
                    at = record->getMapPos();
                    mirror = record->getMirror() != 0;
                }
            // The friend stands two tiles away along the axis the counter's mirroring picks. A
            // counter at (10, 6) puts the friend at (8, 6) when mirrored and at (10, 4) when not.
            tile = mirror ? engine::Point(at.x - 2, at.y) : engine::Point(at.x, at.y - 2);
        }
    }
    // Without the counter or the player's avatar there is nowhere to greet from.
    if (!tile)
        return;

    m_friendAvata = buildVisitor(AVATA_FRIEND, CZQAvata::kMotionStandFront);
    m_friendAvata->ChangeMotion(CZQAvata::kMotionStandFront);
    m_friendAvata->ChangeDirection(1);
    if (m_avata)
        m_avata->ChangeDirection(3);
    m_friendAvata->setBalloon(true, kFriendGreetingSeconds, text(kFriendGreetingText));
    engine::Point at = view->getLocationFromTilePos(*tile);
    // The shift moves just the drawn node. MapPos keeps the unshifted tile, so the drawing order
    // is not affected.
    at.y -= 20;
    m_friendAvata->setPosition(at);
    m_friendAvata->setMapPos(*tile);
    m_friendAvata->setVisible(true);
    // Comes last because attach sorts the avatar by the MapPos set above.
    attach(m_friendAvata.get());
}

bool CZQGuestMgr::Read_get_friend_avata(const char* xml)
{
    if (!m_friendAvata)
        return false;
    AnswerDocument answer;
    XmlNode* top = answer.parseFromFirstTag(xml) ? answer.top() : nullptr;
    XmlNode* element = top ? top->first_node("Avata") : nullptr;
    if (!element)
        return false;
    FriendInfo* record = visitedFriend();
    // Each accepted costume is also written into the visited friend's record, at its part number
    // less kFirstLookKind. The record may be null if the visit has ended; the avatar is dressed
    // all the same.
    dressFromAnswer(m_friendAvata.get(), element, [record](uint16_t part, uint16_t look) {
        if (record)
            record->setLookValue(part - FriendInfo::kFirstLookKind, look);
    });
    m_friendAvata->ChangeMotion(CZQAvata::kMotionStandFront);
    m_friendAvata->setAvataTitle(false, false, 0);
    return true;
}

// --- random friends ----------------------------------------------------------------------------------

bool CZQGuestMgr::fnCreateRandOomFriend()
{
    // Too low a level returns true although nothing is made. False therefore means that the level
    // is high enough but no stored visit was brought back by this call.
    if (playerLevel() <= kRandomFriendLevel)
        return true;
    bool restored = false;
    CSNGFriendMgr* friends = friendMgr();
    for (std::size_t slot = 0; slot < m_randomFriendAvatas.size(); ++slot) {
        // Slots that already have an avatar are left untouched, so a repeated call fills gaps
        // without disturbing a visitor.
        if (m_randomFriendAvatas[slot])
            continue;
        engine::RefPtr<CZQAvata> avatar = buildVisitor(AVATA_RANDOM_FRIEND, CZQAvata::kMotionWalkBack);
        avatar->ChangeDirection(3);
        avatar->fnRandomFriendTickPlay();
        avatar->setRandomFriendFirst(slot == 0);
        m_randomFriendAvatas[slot] = avatar;

        // Each slot has its own setting, written when a visit begins and emptied when its order is
        // completed.
        const std::string stored = readSetting(settings_keys::RandomFriend(static_cast<int>(slot)));
        tagRANDOMFRIENDINFO* record = nullptr;
        // The friend manager refuses a visit whose end has passed.
        if (!stored.empty() && friends && friends->fnRandomFriendSaveFile(stored.c_str()))
            record = friends->getRandomFriends().back().get();
        if (record) {
            wearLooks(avatar.get(), record->lookKinds, record->lookValues);
            avatar->setName(record->name, false);
            avatar->changeName(record->name, false, 0);
            avatar->setVisible(true);
            // A cafe id of 0 marks the slot as free for fnRandomFriendSetting, and a negative id
            // is turned into that same 0.
            avatar->setRandomFriendCafeID(static_cast<uint32_t>(std::max(0, record->cafeId)));
            avatar->fnBalloonSetting(record->orderValues[kItemType], record->orderValues[kItemSubtype],
                                     record->orderValues[kItemFrame]);
            record->used = static_cast<int32_t>(slot) + 1;
            // The stored end is used again rather than a new one, so restarting the game does not
            // lengthen a visit.
            avatar->setChangeTimer(static_cast<uint32_t>(record->expiryTime));
            // A restored friend is put straight on its standing place in the standby state and
            // does not walk in a second time.
            putOnTile(avatar.get(), kRandomFriendPlace[slot]);
            avatar->ChangeMotion(CZQAvata::kMotionStandFront);
            avatar->ChangeDirection(2);
            avatar->changeState(FSA_STANDBY);
            restored = true;
        } else {
            // A slot without a visit still gets its avatar, hidden off stage with no cafe id,
            // ready for fnRandomFriendSetting to use.
            avatar->setVisible(false);
            putOnTile(avatar.get(), kOffStage);
        }
        attach(avatar.get());
    }
    return restored;
}

void CZQGuestMgr::fnRandomFriendSetting()
{
    CSNGFriendMgr* friends = friendMgr();
    tagRANDOMFRIENDINFO* record = friends ? friends->getRandomFriendInfo() : nullptr;
    CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    // Both a friend who may come and the player's storage are needed, as the order is made from
    // what the storage offers.
    if (!record || !storage)
        return;
    std::size_t slot = 0;
    ObjData* item = nullptr;
    for (; slot < m_randomFriendAvatas.size(); ++slot) {
        const CZQAvata* avatar = m_randomFriendAvatas[slot].get();
        // A friend who has just been served already has cafe id 0 but is still walking out, so the
        // id alone does not show that the slot can be used.
        if (!avatar || avatar->getRandomFriendCafeID() != 0 || walking(avatar))
            continue;
        // The first slot asks for its order with a different flag, so when it gets no item the
        // second slot may still get one.
        if ((item = storage->fnCreateRandomFriendOrder(slot == 0)) != nullptr)
            break;
    }
    // Up to here nothing has been changed, so giving up leaves the avatars and the friend's record
    // as they were.
    if (!item)
        return;
    CZQAvata* avatar = m_randomFriendAvatas[slot].get();
    avatar->ChangeDirection(3);
    wearLooks(avatar, record->lookKinds, record->lookValues);
    putOnTile(avatar, kOffStage);
    avatar->changeName(record->name, false, 0);

    record->orderValues[kItemType] = item->getType();
    record->orderValues[kItemSubtype] = item->getSubtype();
    record->orderValues[kItemFrame] = item->getSpriteframe();
    // The amount is fixed from the stock at this moment and stored with the visit; later changes
    // in storage do not alter it.
    record->orderValues[kItemCount] = fnRandomFriendAskedCount(storage->getStorage_Obj_Count(item));

    avatar->setVisible(true);
    avatar->setRandomFriendCafeID(static_cast<uint32_t>(std::max(0, record->cafeId)));
    avatar->fnBalloonSetting(item->getType(), item->getSubtype(), item->getSpriteframe());
    // The slot is noted counting from 1, so slot 0 is written as 1.
    record->used = static_cast<int32_t>(slot) + 1;
    // The end is taken from the server's clock: a visit starting at 10000 ends at 11800. The
    // record and the avatar's timer get the same value.
    const uint32_t end = server_time::serverNow() + kVisitSeconds;
    record->expiryTime = static_cast<int32_t>(end);
    avatar->setChangeTimer(end);

    // The text is a copy of the record, so it is written after the order, slot and end time are in
    // place. Written earlier, a restart would bring back a visit with old values.
    writeSetting(settings_keys::RandomFriend(static_cast<int>(slot)), visitText(*record));
    // The walk in starts once the avatar is dressed, shown and has its balloon. From here on
    // walking() keeps the slot out of reach.
    avatar->changeState(FSA_IN_LANDMARK);
}

void CZQGuestMgr::fnCompleteRandomFriendOrder(uint32_t cafeId)
{
    // Free slots carry the id 0, so letting it through would send idle avatars walking out.
    if (cafeId == 0)
        return;
    for (std::size_t slot = 0; slot < m_randomFriendAvatas.size(); ++slot) {
        CZQAvata* avatar = m_randomFriendAvatas[slot].get();
        if (!avatar || avatar->getRandomFriendCafeID() != cafeId)
            continue;
        // Clearing the id frees the slot, while the state change below keeps it blocked until the
        // friend has left.
        avatar->setRandomFriendCafeID(0);
        if (CSNGFriendMgr* friends = friendMgr())
            friends->fnDestroyRandomFriendInfo(static_cast<int32_t>(cafeId), false);
        socialApi().VAZRandomFriendWnd.fnRandomFriendCheck(cafeId);
        hudApi().CSNGPopUp_Lake.fnRandomFriendCheck(cafeId);
        avatar->changeState(FSA_OUT_LANDMARK);
        // The emptied setting keeps the finished visit from being restored at the next start.
        writeSetting(settings_keys::RandomFriend(static_cast<int>(slot)), std::string());
    }
}

void CZQGuestMgr::fnResetRandomFriend()
{
    // The next friend is looked for three seconds after the call, not at once.
    scheduleOnce(engine::schedule_selector(&CZQGuestMgr::fnResetRandomFriendDelayed), kResetDelay);
}

void CZQGuestMgr::fnResetRandomFriendDelayed(float dt)
{
    (void)dt;
    // If no friend, item or free slot is found by then, nothing happens and no further try is
    // scheduled here.
    fnRandomFriendSetting();
}

void CZQGuestMgr::fnRandomFriendMissionHelp()
{
    for (const auto& avatar : m_randomFriendAvatas) {
        // Takes the first slot whose visitor has a cafe id above 1 and is standing still; id 0 is
        // a free slot.
        if (!avatar || avatar->getRandomFriendCafeID() <= 1 || walking(avatar.get()))
            continue;
        if (VAZPanZoomLayer* view = worldView()) {
            const engine::Point at = view->convertToWorldSpace(avatar->getPosition());
            const engine::Size win = engine::Director::instance().getWinSize();
            // The map moves by the distance from the avatar to the middle of the window. In a
            // window of 800 by 600 with the avatar at (500, 100), that is 400 - 500 = -100 across
            // and 300 - 230 = 70 up.
            view->MoveMap(1.0f, engine::Point{win.width / 2 - at.x, win.height / 2 - (at.y + kMissionHelpRise)});
        }
        questsApi().CSNGIndicatorMgr.Add_Indicator(avatar.get(), kMissionArrow);
        return;
    }
    // Reached when no slot has a standing visitor, since a found one returns from inside the loop.
    CZQWndControler::messageBox(kNoVisitorTitle, kNoVisitorText);
}

// --- the bus-order help friend -------------------------------------------------------------------------

namespace {

ObjData* goods(int itemId)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // Null stands for an id of zero or below, a table that is not loaded, or a product the table
    // does not have.
    return table && itemId > 0 ? table->FindObjData(kGoodsType, itemId) : nullptr;
}

// The helper's record holds looks without their parts. Pairing them with the parts in rising order
// lets wearLooks serve both kinds of visitor: looks[0] goes to part 20 and looks[6] to part 26.
std::array<int32_t, 7> costumeKinds()
{
    std::array<int32_t, 7> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = static_cast<int32_t>(CZQAvata::kFirstCostumePart + i);
    return kinds;
}

} // namespace

void CZQGuestMgr::fnBusOrderHelpAvataFriendCreate()
{
    // The helper belongs to the player's own cafe and is made once; later calls return here while
    // the avatar exists.
    if (friendMap() || playerLevel() <= kBusHelpLevel || m_busOrderHelpFriendAvata)
        return;
    auto& favours = socialApi().CZQFavorInfoAdmin;
    const std::optional<tagFRIENDBUSHELPINFO> record = favours.fnFriendBusOrderHelpLoad();
    // A missing record is replaced by a default one, so the avatar is built in any case and can
    // wait off stage.
    const tagFRIENDBUSHELPINFO help = record.value_or(tagFRIENDBUSHELPINFO{});

    m_busOrderHelpFriendAvata = buildVisitor(AVATA_BUS_HELP, CZQAvata::kMotionStandFront);
    CZQAvata* avatar = m_busOrderHelpFriendAvata.get();
    wearLooks(avatar, costumeKinds(), help.looks);
    avatar->ChangeMotion(CZQAvata::kMotionStandFront);
    avatar->fnRandomFriendTickPlay();

    bool placed = false;
    if (help.requester > 1) {
        if (ObjData* item = goods(help.orderItem)) {
            avatar->fnBalloonSetting(item->getType(), item->getSubtype(), item->getSpriteframe());
            avatar->changeName(help.name, false, 0);
            putOnTile(avatar, kBusHelpPlace);
            avatar->ChangeMotion(CZQAvata::kMotionStandFront);
            avatar->ChangeDirection(2);
            // The saved end of the stay is used, so a helper who is brought back does not get a
            // fresh half hour.
            avatar->setChangeTimer(help.stayEnd);
            avatar->setVisible(true);
            placed = true;
        } else if (!m_BusOrderInfoAction) {
            // The asked product is not known here: the help is asked for again later.
            socialApi().CZQFavorInfoAdmin.fnVisitFriendBusOrderHelpInfoInit();
            // The flag stops this branch from queuing a second request while it is set. The delay
            // runs as an action on the avatar itself.
            m_BusOrderInfoAction = true;
            avatar->runAction(engine::Sequence::createWithTwoActions(
                engine::DelayTime::create(kBusHelpRequery),
                engine::CallFunc::create([] { socialApi().CZQFavorInfoAdmin.get_bus_order_for_help_count(); })));
        }
    }
    if (!placed) {
        avatar->setVisible(false);
        // An empty plain name, and the stored helper's name as the name with title.
        avatar->setName(std::string(), false);
        avatar->changeName(help.name, false, 0);
        // The off-stage tile is also the sign that the helper is idle:
        // fnBusOrderHelpAvataFriendSetting accepts no other MapPos.
        putOnTile(avatar, kOffStage);
    }
    attach(avatar);
}

void CZQGuestMgr::fnBusOrderHelpAvataFriendSetting()
{
    CZQAvata* avatar = m_busOrderHelpFriendAvata.get();
    // The state is tested besides the tile because the helper may already be coming in while its
    // MapPos still names the starting place.
    if (!avatar || avatar->getStateId() == FSA_IN_BUS_ORDER_HELP || avatar->getMapPos() != kOffStage)
        return;
    auto& favours = socialApi().CZQFavorInfoAdmin;
    const std::optional<tagFRIENDBUSHELPINFO> record = favours.fnFriendBusOrderHelpLoad();
    if (!record || record->requester <= 1)
        return;
    wearLooks(avatar, costumeKinds(), record->looks);
    avatar->changeName(record->name, false, 0);
    putOnTile(avatar, kOffStage);
    ObjData* item = goods(record->orderItem);
    // With an unknown product the helper is not shown and changes neither state nor tile, so a
    // later call can try again.
    if (!item)
        return;
    avatar->setVisible(true);
    const uint32_t end = server_time::serverNow() + kVisitSeconds;
    avatar->setChangeTimer(end);
    // The same end goes to the avatar's timer and to the favour admin, so that both agree on when
    // the helper leaves.
    favours.fnFriendBusOrderHelpSetEndTime(end);
    avatar->changeState(FSA_IN_BUS_ORDER_HELP);
    avatar->fnBalloonSetting(item->getType(), item->getSubtype(), item->getSpriteframe());
}

void CZQGuestMgr::fnBusOrderHelpAvataFriendGetOut()
{
    CZQAvata* avatar = m_busOrderHelpFriendAvata.get();
    // A helper already on the way out is not sent again, which would start that state anew.
    if (avatar && avatar->getStateId() != FSA_OUT_BUS_ORDER_HELP)
        avatar->changeState(FSA_OUT_BUS_ORDER_HELP);
}

CZQAvata* CZQGuestMgr::getRandomFriendAvata(int slot) const
{
    // Null means either a slot number out of range or a slot whose avatar has not been made. The
    // manager keeps ownership of what it returns.
    if (slot < 0 || slot >= static_cast<int>(m_randomFriendAvatas.size()))
        return nullptr;
    return m_randomFriendAvatas[static_cast<std::size_t>(slot)].get();
}

// Null until fnBusOrderHelpAvataFriendCreate has run; a helper waiting hidden off stage is
// returned too.
CZQAvata* CZQGuestMgr::getBusOrderHelpFriendAvata() const { return m_busOrderHelpFriendAvata.get(); }

// Do not hold on to this pointer: setShow_FriendAvata(true) removes the avatar and builds a new
// one when the server answers. It may be null in between.
CZQAvata* CZQGuestMgr::getFriendAvata() const { return m_friendAvata.get(); }
