// The visit of a friend's cafe: six map reads and the friend's record on the blocking road, kept
// for the game layer's friend-map build, then the hand-over to it.
#include "social/CSNGNewFriendWnd.h"

#include "app/AppApi.h"
#include "data/XmlAttr.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "net/RequestParams.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "social/SocialApi.h"

namespace {

// The map reads of a visit, in the order the friend-map build expects them kept.
struct MapRead {
    // Category and command together address one server read; both go unchanged to the blocking
    // call.
    const char* category;
    const char* command;
    // A pointer to the setter that stores this read's answer, so one loop can serve all six reads
    // without a branch for each.
    void (KeptLoginAnswers::*keep)(const char*);
};
constexpr MapRead kMapReads[] = {
    {"cafe", "get_cafe_map", &KeptLoginAnswers::setMapScript},
    {"pet", "get_pets", &KeptLoginAnswers::setPetScript},
    {"incafe_objs", "get_incafe_objs", &KeptLoginAnswers::setObjectScript},
    {"incafe_objs", "get_landmark_objs", &KeptLoginAnswers::setLandMarkInfo},
    {"cafe", "get_tile_wall", &KeptLoginAnswers::setLightObjectScript},
    {"outcafe_objs", "get_outcafe_objs", &KeptLoginAnswers::setOutObjectScript},
};

// The one cafe whose visit asks for no friend record: its friend is looked up in the friend
// manager.
constexpr long kNpcCafe = 1;
// The home value goes with the player's own cafe id in the favour request, the visit value with a
// friend's.
constexpr int kFavorsHome = 0;
constexpr int kFavorsVisit = 2;

CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

// Null when the game layer has no friend set, or when what it holds is not a CSNGFriend.
CSNGFriend* visitedFriend() { return dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend()); }

// One blocking step: only a "done" answer goes on, so an error answer never becomes a map text.
bool blockingRead(const char* category, const char* command, const std::string& params, CurlApi& api)
{
    // The result is looked at only after the call itself succeeded, since the && stops at a failed
    // one.
    return api.easyCmdCurlByPost(category, command, params, true) && api.getResult() == 1;
}

int number(rapidxml::xml_node<char>* node, const char* name) { return attributeAs<int>(node, name); }

} // namespace

// Works in two halves. All reads that can fail come first and leave through `fail`; once the
// friend and its record are there, the second half switches the game layer over and has no failing
// exit. Every read blocks, so the call returns only when the visit is set up or given up.
void CSNGNewFriendWnd::MoveFriendMap(long cafeId)
{
    // The own cafe is never a friend's map.
    if (cafeId == 0 || cafeId == playersvc::cafeId())
        return;
    auto& layer = appApi().CZQGameLayer;
    const bool friendMap = layer.getisFriendMap();
    CSNGFriend* shown = visitedFriend();
    // The map flag and the friend pointer must agree before a visit starts. On a friend's map a
    // friend with a record must be set, and asking for the cafe already shown does nothing: from
    // cafe 500, 500 returns here and 700 goes on. On the own map no friend may be set.
    if (friendMap) {
        if (!shown || !shown->getFriendInfo() || shown->getFriendInfo()->getCafeId() == cafeId)
            return;
    } else if (shown) {
        return;
    }
    layer.fnShowProgress(true);

    // The friend's favour lists replace the shown cafe's before the record is read: a visit
    // failing after that loads the shown cafe's lists again.
    bool favoursSwapped = false;
    // Captures by reference, so it sees favoursSwapped as it is at the moment of failing, not as
    // it was when the lambda was made.
    auto fail = [&] {
        layer.fnShowProgress(false);
        if (favoursSwapped) {
            layer.setisFriendMap(friendMap);
            // Going from one friend to another brings back the first friend's lists; starting from
            // the own cafe brings back the player's.
            const FriendInfo* record = shown ? shown->getFriendInfo() : nullptr;
            if (friendMap && record)
                socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer(record->getCafeId(), kFavorsVisit);
            else
                socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer(playersvc::cafeId(), kFavorsHome);
        }
        playersvc::messageBox(kTextVisitFailTitle, kTextVisitFailBody);
    };

    KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers();
    // The same parameter text, built from the cafe id alone, serves the map reads and the friend
    // record.
    const std::string params = RequestParams(cafeId).text();
    for (const MapRead& read : kMapReads) {
        // A new object for each read keeps its result and text apart from the read before.
        CurlApi api;
        if (!blockingRead(read.category, read.command, params, api))
            return fail();
        // Without a keeper the read must still succeed, but its text is dropped.
        if (kept)
            (kept->*read.keep)(api.getResponseXml().c_str());
    }
    // Asked only after all map reads are in, so a failure in the loop above needs no reload of the
    // favour lists.
    socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer(cafeId, kFavorsVisit);
    favoursSwapped = true;

    CSNGFriend* visited = nullptr;
    engine::RefPtr<CSNGFriend> made;
    if (cafeId == kNpcCafe) {
        CSNGFriendMgr* friends = friendMgr();
        visited = friends ? friends->getFriend(static_cast<int32_t>(kNpcCafe)) : nullptr;
    } else {
        CurlApi api;
        if (!blockingRead("friend", "get_friend_info", params, api))
            return fail();
        CSNGFriend* read = ReadServerScriptInfo_get_friend(api.getResponseXml().c_str(), static_cast<int>(cafeId));
        // `made` takes its own reference before the reader's is released; in the other order the
        // node could be freed in between. A null read leaves `made` empty and ends in the check
        // below.
        made.reset(read);
        if (read)
            read->release(); // the reader's reference, now held by `made` until the game layer takes it
        visited = made.get();
    }
    // The last failing exit. The friend manager is tested here too, because it must hold the
    // friend once the game layer points at it.
    if (!visited || !visited->getFriendInfo() || !friendMgr())
        return fail();

    FriendInfo* record = visited->getFriendInfo();
    layer.setisFriendMap(true);
    guestsApi().CSNGAvataWnd.fnGetFriendNpcInfo(static_cast<int>(cafeId));
    // The game layer names the friend by a plain pointer; the friend manager holds it, and the
    // features of a friend's cafe ask it there.
    if (CSNGFriendMgr* friends = friendMgr())
        friends->setVisitFriend(visited);
    layer.setFriend(visited);
    // The friend-map build starts after the kept texts, the map flag and the friend are all in
    // place.
    layer.FriendLoding();
    setshow_Friends(false);
    fnSaveScrollMoveToPage();
    setting_LRvisit_Friends(visited);
    auto& overlay = socialApi().CSNGFriendvisit;
    overlay.setFriendInfo(record, record->getName(), record->getLevel(), record->getFacebookUrl());
    overlay.setVisible(false);
    hudApi().CZQHudInfoLayer.setFriendInfo(true);
}

// Turns the friend answer into a new friend node with its record. The caller owns one reference to
// the returned node and must release it; text that cannot be parsed or has no FI element gives
// null and nothing to release.
CSNGFriend* CSNGNewFriendWnd::ReadServerScriptInfo_get_friend(const char* text, int cafeId)
{
    AnswerDocument doc;
    if (!text || !doc.parseFromFirstTag(text) || !doc.top())
        return nullptr;
    rapidxml::xml_node<char>* fi = doc.top()->first_node("FI");
    if (!fi)
        return nullptr;
    auto* r = new FriendInfo();
    const int cid = number(fi, "CID");
    // An id below 1 gives way to the one asked for: CID 0 on a visit to cafe 500 is stored as 500.
    r->setCafeId(cid < 1 ? cafeId : cid);
    const char* name = first_attributeChar(fi, "FN");
    // The name travels base64-encoded; without the attribute it is empty.
    r->setName(name ? CurlApi::base64_decode(name) : std::string());
    r->setManagerSex(number(fi, "SX"));
    r->setLevel(number(fi, "CL"));
    r->setBusTime(number(fi, "BSTS"));
    r->setSalonTime(number(fi, "SLTS"));
    r->setMagicTime(number(fi, "MGTS"));
    r->setSpeedyTime(number(fi, "SPTS"));
    r->setFlowerTime(number(fi, "FLTS"));
    r->setHotelTime(number(fi, "HTTS"));
    r->setSecretGardenTime(number(fi, "SGTS"));
    r->setDressShopTime(number(fi, "DSTS"));
    r->setSellStandSlot(number(fi, "SSSL"));
    // Only the low 16 bits fit the field, so 65537 would be stored as 1.
    r->setFriendTitleIndex(static_cast<uint16_t>(number(fi, "CMT") & 0xFFFF));
    r->setUpgradeObjTime(number(fi, "USTS"));
    const char* fb = first_attributeChar(fi, "FB");
    r->setFacebookId(fb ? fb : CSNGFriendMgr::kNoSocialId);

    CSNGFriendMgr* friends = friendMgr();
    // Looked up by the cafe id asked for, not by the CID of the answer. A cafe that is not in the
    // list keeps just what was read above.
    if (const CSNGFriend* known = friends ? friends->getFriend(cafeId) : nullptr) {
        // What only the friend list carries.
        const FriendInfo* k = known->getFriendInfo();
        r->setFVC(k->getFVC());
        r->setFVT(k->getFVT());
        r->setCafeStatus(k->getCafeStatus());
        // Replaces the title index read from CMT above, so the friend list's value wins for a
        // known friend.
        r->setFriendTitleIndex(k->getFriendTitleIndex());
        r->setFavorCount(k->getFavorCount());
        r->setFriendTime(k->getFriendTime());
        for (int slot = 0; slot < FriendInfo::kLookSlots; ++slot)
            r->setLookValue(slot, k->getLookValue(slot));
    }
    CSNGFriend* node = CSNGFriend::Create(r);
    // This reference is the caller's, and it keeps the node alive after the return.
    node->retain();
    return node;
}

// Finds the visited cafe in the selected list and hands its two neighbours to the visit overlay.
// With cafes 10, 20 and 30 listed, a visit to 20 gives 10 and 30, and a visit to 10 gives none and
// 20.
void CSNGNewFriendWnd::setting_LRvisit_Friends(CSNGFriend* visited)
{
    CSNGFriend* before = nullptr;
    CSNGFriend* after = nullptr;
    const FriendInfo* record = visited ? visited->getFriendInfo() : nullptr;
    // On another tab both neighbours stay null.
    if (record && m_tab == FRIEND_TAP_FRIENDS) {
        for (std::size_t i = 0; i < m_selected.size(); ++i) {
            const FriendInfo* r = m_selected[i]->getFriendInfo();
            if (!r || r->getCafeId() != record->getCafeId())
                continue;
            // The test comes before the subtraction because i is unsigned and 0 - 1 would wrap to
            // a huge index.
            before = i > 0 ? m_selected[i - 1] : nullptr;
            after = i + 1 < m_selected.size() ? m_selected[i + 1] : nullptr;
            break;
        }
    }
    // Called also when nothing was found, so the neighbours of an earlier visit do not stay
    // behind.
    socialApi().CSNGFriendvisit.setBeforeAfterFriend(before, after);
}
