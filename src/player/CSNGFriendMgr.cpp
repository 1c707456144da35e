/*
 * Turns the server's XML answers into the player's lists of friends, requests, followed cafes,
 * search results and random visitors, and answers questions about them. Each reader empties its
 * list and fills it again, so node pointers taken earlier must not be relied on after a read.
 * Friend records are wrapped in CSNGFriend nodes that own them, while random visitors are plain
 * structs owned by their list. The main friend list also drives the friends window's tabs, the
 * neighbours offered during a visit and the totals. After reading friends, requests or followed
 * cafes, the people found are struck from the game layer's social friends.
 */
#include "player/CSNGFriendMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "net/CZQTimer.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/UserFacebookData.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"

namespace {

using playersvc::XmlNode;

constexpr int kSecondsPerDay = 86400;
// The friends window's tabs: up to this one only friends are listed, after it every record.
constexpr int kLastFriendsOnlyTab = 1;
constexpr int kLastAllRecordsTab = 3;
// Text id of the NPC friend's name.
constexpr int kNpcNameText = 13;
constexpr int kNpcLevel = 60;
constexpr int kNpcSellStandSlots = 8;
constexpr int kNpcTitle = 220;
constexpr const char* kNpcSocialId = "fabian";
// Friendship state of a friend.
constexpr int kStateFriend = 1;
// Fields of a saved random visitor.
constexpr std::size_t kSavedFields = 24;

int toInt(double v) { return clampTo<int>(v); }

// A missing attribute gives an empty string, since neither the decoder nor a std::string should be
// handed a null pointer.
std::string decoded(XmlNode* node, const char* name)
{
    const char* v = first_attributeChar(node, name);
    return v ? CurlApi::base64_decode(v) : std::string();
}

// A record without the FB attribute gets the kNoSocialId marker instead of an empty id. Unlike the
// names, the value is taken as it stands, without base64 decoding.
std::string socialId(XmlNode* node)
{
    const char* v = first_attributeChar(node, "FB");
    return v ? std::string(v) : std::string(CSNGFriendMgr::kNoSocialId);
}

// Whole days between the last login and the answer's own timestamp, so the device clock plays no
// part. A gap of 259200 seconds gives 3; anything under a day gives 0.
int32_t loginDays(unsigned timestamp, double llt)
{
    // A last login saturated at the far end of the range: the difference saturates too.
    long long diff = 0;
    // The timestamp is never negative, so the subtraction can overflow only upwards, and the
    // largest value is the right end to saturate to.
    if (__builtin_sub_overflow(static_cast<long long>(timestamp), clampTo<long long>(llt), &diff))
        diff = std::numeric_limits<long long>::max();
    return static_cast<int32_t>(std::clamp<long long>(diff / kSecondsPerDay, INT32_MIN, INT32_MAX));
}

// Splits a '^'-separated list of numbers that pack a kind and a value: 5012 gives kind 5 and value
// 12. Pieces that do not start with a number are skipped, and a null text calls nothing.
template <class Fill>
void forEachLook(const char* text, Fill fill)
{
    if (!text)
        return;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, '^')) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        if (end == item.c_str())
            continue;
        fill(static_cast<int>(n / 1000), static_cast<int>(n % 1000));
    }
}

} // namespace

// Linear search shared by all the node lists; the first node with this cafe id wins. The lists
// keep ownership, so the result is valid only while its node is held somewhere.
CSNGFriend* CSNGFriendMgr::findIn(const engine::RefArray<CSNGFriend>& list, int32_t id)
{
    for (CSNGFriend* node : list) {
        if (node->getFriendInfo() && node->getFriendInfo()->getCafeId() == id)
            return node;
    }
    return nullptr;
}

CSNGFriendMgr::CSNGFriendMgr(CSNGUser* owner) : m_owner(owner)
{
    createDictionary();
}

// Reads random visitors that came inside a larger answer: from the FR2 element if there is one,
// otherwise from the root. A text that does not parse leaves the present visitors alone, whereas
// fnFind_Random_Friend_XML empties the list in that case.
void CSNGFriendMgr::fnFind_Random_Friend_Answer(const std::string& text)
{
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return;
    XmlNode* fr2 = answer.top()->first_node("FR2");
    fnFind_Random_Friend_XML_Data(fr2 ? fr2 : answer.top());
}

CSNGFriendMgr::~CSNGFriendMgr() = default;

// Prefers the owner's user data and falls back to the player services while there is no owner or
// it has no data yet.
int32_t CSNGFriendMgr::ownCafeId() const
{
    if (m_owner && m_owner->getUserData())
        return m_owner->getUserData()->getCafeId();
    return static_cast<int32_t>(playersvc::cafeId());
}

int CSNGFriendMgr::ownLevel() const
{
    if (m_owner && m_owner->getUserData())
        return m_owner->getUserData()->getLevel();
    return playersvc::playerLevel();
}

// Changes the value of those slots whose kind equals the packed kind plus 19, so 5012 sets every
// slot of kind 24 to 12. Kinds are never added or altered: an entry without a matching slot is
// dropped, and a later entry for the same kind overwrites an earlier one.
void CSNGFriendMgr::applyLooks(const char* text, FriendInfo& record)
{
    forEachLook(text, [&](int kind, int value) {
        for (int s = 0; s < FriendInfo::kLookSlots; ++s) {
            if (record.getLookKind(s) == kind + 19)
                record.setLookValue(s, value);
        }
    });
}

void CSNGFriendMgr::applyLooks(const char* text, tagRANDOMFRIENDINFO& record)
{
    forEachLook(text, [&](int kind, int value) {
        for (int s = 0; s < tagRANDOMFRIENDINFO::kLooks; ++s) {
            if (record.lookKinds[static_cast<std::size_t>(s)] == kind + 19)
                record.lookValues[static_cast<std::size_t>(s)] = value;
        }
    });
}

// Chooses the picture from the cafe id and the social id, so both must be set on the record before
// this is called.
void CSNGFriendMgr::setPictureAddress(FriendInfo& record) const
{
    std::string picture = record.getCafeId() == kNpcCafeId ? kNpcPicture : kDefaultPicture;
    auto& layer = appApi().CZQGameLayer;
    // For a known social friend the choice starts again from the default picture. The friend's own
    // address replaces it only if it contains ".jpg" or ".png".
    if (layer.FindKakaoFriend(record.getFacebookId())) {
        picture = kDefaultPicture;
        if (const engine::RefArray<engine::Ref>* socials = layer.getFacebookFriendInfo()) {
            for (engine::Ref* ref : *socials) {
                auto* social = dynamic_cast<UserFacebookData*>(ref);
                if (social && social->getFacebookId() == record.getFacebookId()) {
                    const std::string url = social->getFacebookUrl();
                    if (url.find(".jpg") != std::string::npos || url.find(".png") != std::string::npos)
                        picture = url;
                    // The search ends at the first entry with this id, whether or not its address
                    // could be used.
                    break;
                }
            }
        }
    }
    record.setFacebookUrl(picture);
}

// Rebuilds the friend list from an answer. The old list and totals are dropped before parsing, so
// a false result means an empty list and not the previous one. What goes into the list depends on
// the open tab, while the totals and m_friendCafeIds cover every FI row, listed or not.
bool CSNGFriendMgr::ReadSeverScriptInfo(const char* text)
{
    m_FriendIndex = 0;
    m_TotalFVC = 0;
    int32_t visitedInList = 0;
    if (m_FriendList.size() > 0) {
        // Clearing drops the list's hold on its nodes, so the visited friend is remembered by cafe
        // id and looked up again once the new list is complete.
        if (playersvc::onFriendMap() && m_visitFriend && m_visitFriend->getFriendInfo()) {
            if (findIn(m_FriendList, m_visitFriend->getFriendInfo()->getCafeId()))
                visitedInList = m_visitFriend->getFriendInfo()->getCafeId();
        }
        m_FriendList.clear();
    }
    m_friendCafeIds.clear();
    m_TotalFriends = 0;

    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return false;
    XmlNode* rslt = answer.top();
    const unsigned timestamp = attributeAs<unsigned>(rslt, "timestamp");
    // Without an FF element, or without one of its attributes, the NPC friend gets the answer's
    // timestamp and a count of 5.
    int32_t npcTime = static_cast<int32_t>(timestamp);
    int32_t npcCount = 5;
    if (XmlNode* ff = rslt->first_node("FF")) {
        if (ff->first_attribute("CT"))
            npcTime = toInt(first_attributeVal(ff, "CT"));
        if (ff->first_attribute("C"))
            npcCount = toInt(first_attributeVal(ff, "C"));
    }
    // On a friend's map the tab is -1. That matches neither the NPC's tab nor the tabs that list
    // every record, so the list then holds just friends.
    const int tab = !playersvc::onFriendMap() ? socialApi().CSNGNewFriendWnd.getCurrentTab() : -1;
    // Made before the rows are read, so on tab 0 the NPC takes index 0 and the real friends follow
    // from 1. It is not part of m_TotalFVC, m_TotalFriends or m_friendCafeIds.
    if (tab == 0)
        fnCreateFriendFabian(npcTime, npcCount);

    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    XmlNode* list = rslt->first_node("Friend");
    for (XmlNode* fi = list ? list->first_node("FI") : nullptr; fi; fi = fi->next_sibling("FI")) {
        auto* record = new FriendInfo();
        record->setBestFriend(0);
        record->setLoginTime(loginDays(timestamp, first_attributeVal(fi, "LLT")));
        record->setFVC(toInt(first_attributeVal(fi, "FVC")));
        record->setFVT(toInt(first_attributeVal(fi, "FVT")));
        record->setCafeStatus(static_cast<uint16_t>(toInt(first_attributeVal(fi, "FT"))));
        record->setFriendTitleIndex(static_cast<uint16_t>(toInt(first_attributeVal(fi, "CMT"))));
        record->setFavorCount(static_cast<uint8_t>(toInt(first_attributeVal(fi, "FVRC"))));
        record->setFriendTime(toInt(first_attributeVal(fi, "CT")));
        record->setBusHelpCount(static_cast<uint16_t>(toInt(first_attributeVal(fi, "HC"))));
        // The count belongs to the day of FVT. It has to be zeroed before it is added, or
        // m_TotalFVC would include counts the timer's day check has ruled out.
        if (clock->fnTimeStampNextDayCheck(static_cast<unsigned>(record->getFVT())))
            record->setFVC(0);
        m_TotalFVC += record->getFVC();
        record->setName(decoded(fi, "FN"));
        record->setLevel(toInt(first_attributeVal(fi, "CL")));
        record->setCafeId(toInt(first_attributeVal(fi, "CID")));
        m_friendCafeIds.push_back(record->getCafeId());
        applyLooks(first_attributeChar(fi, "AI"), *record);
        record->setFacebookId(socialId(fi));
        // Comes after the cafe id and the social id, because the picture is chosen from both.
        setPictureAddress(*record);
        const bool isFriend = record->getCafeStatus() == kStateFriend;
        if (isFriend)
            ++m_TotalFriends;
        // Tabs up to 1 keep only records whose status is kStateFriend, tabs 2 and 3 keep every
        // record, and a higher tab keeps none.
        bool keep = isFriend;
        if (tab > kLastFriendsOnlyTab)
            keep = tab <= kLastAllRecordsTab;
        // AddFriend takes over the record; one that is not kept has no owner and must be deleted
        // here.
        if (keep)
            AddFriend(record, false);
        else
            delete record;
    }

    // The layer is pointed at the new node for the visited cafe and the neighbours are worked out
    // again, as both referred to the list just replaced. If the cafe is no longer in the list,
    // nothing is changed.
    if (playersvc::onFriendMap() && visitedInList != 0) {
        if (CSNGFriend* node = findIn(m_FriendList, visitedInList)) {
            appApi().CZQGameLayer.setFriend(node);
            getSideFriends(visitedInList);
        }
    }
    // Must stay after the loop: it erases social entries that setPictureAddress looks up for each
    // record.
    fnFacebookIDCheck();
    return true;
}

// Common reader for the request and follow lists, which use the same FI rows as the friend list
// but carry fewer fields here. The list is emptied before parsing, so a bad answer leaves it
// empty. No index is given and no totals change.
bool CSNGFriendMgr::readFriendLikeList(const char* text, engine::RefArray<CSNGFriend>& list)
{
    list.clear();
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return false;
    XmlNode* rslt = answer.top();
    const unsigned timestamp = attributeAs<unsigned>(rslt, "timestamp");
    XmlNode* friends = rslt->first_node("Friend");
    for (XmlNode* fi = friends ? friends->first_node("FI") : nullptr; fi; fi = fi->next_sibling("FI")) {
        auto* record = new FriendInfo();
        record->setCafeId(toInt(first_attributeVal(fi, "CID")));
        record->setLoginTime(loginDays(timestamp, first_attributeVal(fi, "LLT")));
        record->setCafeStatus(static_cast<uint16_t>(toInt(first_attributeVal(fi, "FT"))));
        record->setFriendTitleIndex(static_cast<uint16_t>(toInt(first_attributeVal(fi, "CMT"))));
        record->setName(decoded(fi, "FN"));
        record->setLevel(toInt(first_attributeVal(fi, "CL")));
        record->setFacebookId(socialId(fi));
        applyLooks(first_attributeChar(fi, "AI"), *record);
        setPictureAddress(*record);
        if (CSNGFriend* node = CSNGFriend::Create(record))
            list.push_back(node);
    }
    fnFacebookIDCheck();
    return true;
}

bool CSNGFriendMgr::ReadSeverScriptInfo_for_req(const char* text) { return readFriendLikeList(text, m_FriendReqList); }

bool CSNGFriendMgr::ReadSeverScriptInfo_for_follow(const char* text)
{
    return readFriendLikeList(text, m_FriendFollowList);
}

// Reads the result of a friend search. Mode 1 also hands each record to the friends window and
// mode 2 to the mail box window; with several rows the last call stands.
bool CSNGFriendMgr::AddFriendScript(const char* text, int mode)
{
    m_AddFriendList.clear();
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return false;
    XmlNode* friends = answer.top()->first_node("Friend");
    for (XmlNode* fi = friends ? friends->first_node("FI") : nullptr; fi; fi = fi->next_sibling("FI")) {
        auto* record = new FriendInfo();
        record->setName(decoded(fi, "FN"));
        record->setCafeId(toInt(first_attributeVal(fi, "CID")));
        record->setLevel(toInt(first_attributeVal(fi, "CL")));
        applyLooks(first_attributeChar(fi, "AI"), *record);
        record->setFacebookId(socialId(fi));
        setPictureAddress(*record);
        CSNGFriend* node = CSNGFriend::Create(record);
        if (!node)
            continue;
        if (mode == 1)
            socialApi().CSNGNewFriendWnd.set_serch_friend(record);
        else if (mode == 2)
            socialApi().CSNGMailBoxWnd.setVisitFriendInfo(record);
        // Cafes already in the friend list are left out, so the list offers only people who can
        // still be added.
        if (!findIn(m_FriendList, record->getCafeId()))
            m_AddFriendList.push_back(node);
    }
    return true;
}

bool CSNGFriendMgr::fnFind_Random_Friend_XML(const char* text)
{
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top()) {
        m_randomFriends.clear();
        return false;
    }
    fnFind_Random_Friend_XML_Data(answer.top());
    return true;
}

// Replaces all random visitors; a null node or one without a Friend element just empties the list.
// Pointers from the getRandomFriendInfo methods end here, since the list owns the structs.
void CSNGFriendMgr::fnFind_Random_Friend_XML_Data(XmlNode* node)
{
    m_randomFriends.clear();
    XmlNode* friends = node ? node->first_node("Friend") : nullptr;
    for (XmlNode* rf = friends ? friends->first_node("RF") : nullptr; rf; rf = rf->next_sibling("RF")) {
        auto info = std::make_unique<tagRANDOMFRIENDINFO>();
        info->cafeId = toInt(first_attributeVal(rf, "CID"));
        info->name = decoded(rf, "CN");
        info->sex = static_cast<uint16_t>(toInt(first_attributeVal(rf, "SX")));
        info->level = static_cast<uint16_t>(toInt(first_attributeVal(rf, "CL")));
        applyLooks(first_attributeChar(rf, "AV"), *info);
        m_randomFriends.push_back(std::move(info));
    }
}

// Restores one saved visitor from '^'-separated fields: cafe id, level and sex at 0 to 2, look
// kinds from 3, look values from 10, orders from 17, the expiry time at 22 and the name at 23. It
// is appended to the visitors already present. False means nothing was added, because the text is
// null, too short or expired.
bool CSNGFriendMgr::fnRandomFriendSaveFile(const char* text)
{
    if (!text)
        return false;
    std::vector<std::string> fields;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, '^'))
        fields.push_back(item);
    if (fields.size() < kSavedFields)
        return false;
    auto number = [&](std::size_t i) { return static_cast<int32_t>(std::strtol(fields[i].c_str(), nullptr, 10)); };
    const int32_t expiry = number(22);
    // Widened to 64 bits so that the unsigned server time and the signed expiry compare by value.
    // A visitor whose expiry equals the present time is already over.
    if (static_cast<long long>(playersvc::serverTime()) >= expiry)
        return false;
    auto info = std::make_unique<tagRANDOMFRIENDINFO>();
    info->cafeId = number(0);
    info->level = static_cast<uint16_t>(number(1));
    info->sex = static_cast<uint16_t>(number(2));
    for (int i = 0; i < tagRANDOMFRIENDINFO::kLooks; ++i) {
        info->lookKinds[static_cast<std::size_t>(i)] = number(3 + static_cast<std::size_t>(i));
        // Look values start at 1, so a saved 0 or a field that is not a number becomes 1.
        info->lookValues[static_cast<std::size_t>(i)] = std::max(1, number(10 + static_cast<std::size_t>(i)));
    }
    for (int i = 0; i < tagRANDOMFRIENDINFO::kOrders; ++i)
        info->orderValues[static_cast<std::size_t>(i)] = number(17 + static_cast<std::size_t>(i));
    info->expiryTime = expiry;
    info->name = fields[23];
    m_randomFriends.push_back(std::move(info));
    return true;
}

// The player's own cafe counts as a member in all three tests, so callers need no separate case
// for it.
bool CSNGFriendMgr::isMyFriend(int32_t id) const { return id == ownCafeId() || findIn(m_FriendList, id); }
bool CSNGFriendMgr::isReqFriend(int32_t id) const { return id == ownCafeId() || findIn(m_FriendReqList, id); }
bool CSNGFriendMgr::isFriendFollow(int32_t id) const { return id == ownCafeId() || findIn(m_FriendFollowList, id); }

// Unlike isMyFriend, the NPC's cafe passes even when no node for it is in the list, and the
// player's own cafe gets no special treatment. Id 0 is refused before the search, so a record
// without a cafe id cannot match.
bool CSNGFriendMgr::fnGetFriendForLogin(int32_t id) const
{
    if (id == 0)
        return false;
    return id == kNpcCafeId || findIn(m_FriendList, id);
}

CSNGFriend* CSNGFriendMgr::getFriend(int32_t id) const { return findIn(m_FriendList, id); }

// The own title comes from the user data, as the player is not looked up among the friends.
// Unknown cafes and missing records give 0.
int CSNGFriendMgr::getFriendTitle_At_CafeId(int32_t id) const
{
    if (id == ownCafeId()) {
        const UserData* r = m_owner ? m_owner->getUserData() : playersvc::record();
        return r ? r->getTitleIndex() : 0;
    }
    CSNGFriend* node = getFriend(id);
    return node && node->getFriendInfo() ? node->getFriendInfo()->getFriendTitleIndex() : 0;
}

// The first visitor not yet used, or null when all are used up. It does not mark the visitor; that
// is left to the caller.
tagRANDOMFRIENDINFO* CSNGFriendMgr::getRandomFriendInfo() const
{
    for (const auto& info : m_randomFriends) {
        if (info->used == 0)
            return info.get();
    }
    return nullptr;
}

tagRANDOMFRIENDINFO* CSNGFriendMgr::getRandomFriendInfoAtCafeID(int32_t id) const
{
    for (const auto& info : m_randomFriends) {
        if (info->cafeId == id)
            return info.get();
    }
    return nullptr;
}

// Finds the list positions to offer before and after a cafe, treating the list as a ring. In a
// list of 5, the friend at 0 has neighbours 4 and 1, and the one at 4 has 3 and 0. From the own
// cafe the pair is 0 and 1.
CSNGFriendMgr::SideFriends CSNGFriendMgr::fnSideFriendIndexes(int32_t id) const
{
    const int n = static_cast<int>(m_FriendList.size());
    if (n == 0)
        return {};
    int left = 0;
    int right = 1;
    if (id != ownCafeId()) {
        int at = -1;
        for (int i = 0; i < n; ++i) {
            if (m_FriendList.at(static_cast<std::size_t>(i))->getFriendInfo()->getCafeId() == id) {
                at = i;
                break;
            }
        }
        if (at >= 0) {
            left = at - 1;
            right = at + 1;
        } else {
            // A cafe outside the list is placed by level: the first friend at or above the
            // player's own level becomes the left neighbour and the next one the right. If there
            // is none, at stays n and the wrap below gives the last and the first friend.
            at = n;
            for (int i = 0; i < n; ++i) {
                if (m_FriendList.at(static_cast<std::size_t>(i))->getFriendInfo()->getLevel() >= ownLevel()) {
                    at = i;
                    break;
                }
            }
            left = at;
            right = at + 1;
        }
    }
    // Brings both positions back into the list. With a single friend both become 0, so the same
    // friend stands on either side.
    if (left == -1 || left >= n)
        left = n - 1;
    if (right >= n)
        right = 0;
    return {left, right};
}

// Passes the two neighbours to the visit window and the sell stand window. A negative left
// position means there is nobody to offer, and both windows then keep what they had.
CSNGFriendMgr::SideFriends CSNGFriendMgr::getSideFriends(int32_t id)
{
    const SideFriends side = fnSideFriendIndexes(id);
    if (side.left < 0)
        return side;
    CSNGFriend* before = m_FriendList.at(static_cast<std::size_t>(side.left));
    CSNGFriend* after = m_FriendList.at(static_cast<std::size_t>(side.right));
    socialApi().CSNGFriendvisit.setBeforeAfterFriend(before, after);
    tradeApi().CSNGSellStandWnd.setNeighbourFriends(before->getFriendInfo(), after->getFriendInfo());
    return side;
}

void CSNGFriendMgr::AddFriend(FriendInfo* record, bool flag)
{
    (void)flag;
    if (!record)
        return;
    // Set before Create, which takes over the record and deletes it if no node can be made. The
    // counter moves on only after a successful push, so a failed node leaves no gap in the
    // indexes.
    record->setIndex(m_FriendIndex);
    if (CSNGFriend* node = CSNGFriend::Create(record)) {
        m_FriendList.push_back(node);
        ++m_FriendIndex;
    }
}

// Adds a request known only by its cafe id, with the other fields left at their defaults. A second
// request from the same cafe is ignored.
void CSNGFriendMgr::fnFriendReqAdd_Array(int32_t id)
{
    if (findIn(m_FriendReqList, id))
        return;
    auto* record = new FriendInfo();
    record->setCafeId(id);
    if (CSNGFriend* node = CSNGFriend::Create(record))
        m_FriendReqList.push_back(node);
}

// Drops one visitor or all of them. Taking away a single one asks the game layer for new visitors
// once the list is empty, even if the id was not found; dropping all does not ask.
void CSNGFriendMgr::fnDestroyRandomFriendInfo(int32_t id, bool all)
{
    if (all) {
        m_randomFriends.clear();
        return;
    }
    auto it = std::find_if(m_randomFriends.begin(), m_randomFriends.end(),
                           [&](const auto& info) { return info->cafeId == id; });
    if (it != m_randomFriends.end())
        m_randomFriends.erase(it);
    if (m_randomFriends.empty()) {
        appApi().CZQGameLayer.fnFind_Random_Friend(false);
    }
}

// Builds the NPC friend locally from fixed values, since it is no row of the friend answer. Only
// the FVT time and the FVC count come from the server. AddFriend takes ownership and gives it the
// next index.
void CSNGFriendMgr::fnCreateFriendFabian(int32_t lastFavorTime, int32_t favorCountOfDay)
{
    auto* r = new FriendInfo();
    r->setCafeId(kNpcCafeId);
    r->setName(text(kNpcNameText));
    r->setManagerSex(0);
    r->setLevel(kNpcLevel);
    r->setBestFriend(0);
    r->setHelpCount(0);
    r->setFavorTime(0);
    r->setFavorTime2(0);
    r->setLoginTime(0);
    r->setSellStandSlot(kNpcSellStandSlots);
    r->setFacebookName("");
    r->setFacebookUrl(kNpcPicture);
    r->setFacebookId(kNpcSocialId);
    r->setbBlocked(false);
    r->setProfileShow(true);
    r->setFriendType(0);
    r->setBusTime(1);
    r->setSalonTime(1);
    r->setUpgradeObjTime(1);
    r->setMagicTime(1);
    r->setSpeedyTime(1);
    r->setFlowerTime(0);
    r->setHotelTime(0);
    r->setSecretGardenTime(1);
    r->setDressShopTime(1);
    r->setFVC(favorCountOfDay);
    r->setFVT(lastFavorTime);
    r->setFavorCount(0);
    r->setFriendTitleIndex(static_cast<uint16_t>(kNpcTitle));
    AddFriend(r, false);
}

// Removes from the game layer's social friends everyone who is already a friend, has sent a
// request or is followed. It edits the layer's own array, so the entries are gone for every other
// reader too. Nodes without a record or with an empty social id are passed over.
void CSNGFriendMgr::fnFacebookIDCheck()
{
    engine::RefArray<engine::Ref>* socials = appApi().CZQGameLayer.getFacebookFriendInfo();
    if (!socials)
        return;
    engine::RefArray<engine::Ref>& social = *socials;
    auto strike = [&](const engine::RefArray<CSNGFriend>& list) {
        for (CSNGFriend* node : list) {
            const std::string id = node->getFriendInfo() ? node->getFriendInfo()->getFacebookId() : std::string();
            if (id.empty())
                continue;
            for (std::size_t i = 0; i < social.size(); ++i) {
                auto* entry = dynamic_cast<UserFacebookData*>(social.at(i));
                if (entry && entry->getFacebookId() == id) {
                    // Erasing shifts the later entries down, so the loop has to stop here. Each
                    // node strikes at most one entry.
                    social.erase(i);
                    break;
                }
            }
        }
    };
    strike(m_FriendList);
    strike(m_FriendReqList);
    strike(m_FriendFollowList);
}
