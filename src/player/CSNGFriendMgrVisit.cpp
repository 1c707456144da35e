// The visit of a friend's cafe: the friend's record and six map answers on the blocking road,
// kept for the map building, then the friend-map build.
#include "player/CSNGFriendMgr.h"

#include "app/AppApi.h"
#include "data/XmlAttr.h"
#include "guests/GuestsApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "player/PlayerServices.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"

namespace {

using playersvc::XmlNode;

// The map answers of a visit, in the order they are asked for.
struct MapRead {
    const char* category;
    const char* command;
    // Pointer to the KeptLoginAnswers setter that stores this answer's raw text; the visit loop
    // calls it through the table, so a new request needs one more row and no other code.
    void (KeptLoginAnswers::*keep)(const char*);
};
constexpr MapRead kMapReads[] = {
    {"cafe", "get_cafe_map", &KeptLoginAnswers::setMapScript},
    {"pet", "get_pets", &KeptLoginAnswers::setPetScript},
    {"incafe_objs", "get_incafe_objs", &KeptLoginAnswers::setObjectScript},
    {"incafe_objs", "get_landmark_objs", &KeptLoginAnswers::setLandMarkInfo},
    {"outcafe_objs", "get_outcafe_objs", &KeptLoginAnswers::setOutObjectScript},
    {"cafe", "get_tile_wall", &KeptLoginAnswers::setLightObjectScript},
};

// Favour lists are read blocking on a visit.
constexpr int kFavorModeVisit = 2;

// Attribute values arrive as doubles, and a plain cast of a double outside the int range is
// undefined in C++, so each value goes through clampTo first.
int toInt(double v) { return clampTo<int>(v); }

// Builds the record from the attributes of the FI node. The caller receives a raw pointer, which
// move_FriendCafe passes on to CSNGFriend::Create.
FriendInfo* readVisitedRecord(XmlNode* fi, int32_t requested)
{
    auto* r = new FriendInfo();
    const int cid = toInt(first_attributeVal(fi, "CID"));
    // A CID below 1 is replaced by the cafe that was asked for: CID 0 on a request for 57 gives
    // 57, while CID 58 would win over the request.
    r->setCafeId(cid < 1 ? requested : cid);
    const char* name = first_attributeChar(fi, "FN");
    // The name travels as base64; a missing FN gives an empty name instead of decoding a null
    // pointer.
    r->setName(name ? CurlApi::base64_decode(name) : std::string());
    r->setManagerSex(toInt(first_attributeVal(fi, "SX")));
    r->setLevel(toInt(first_attributeVal(fi, "CL")));
    r->setBusTime(toInt(first_attributeVal(fi, "BSTS")));
    r->setSalonTime(toInt(first_attributeVal(fi, "SLTS")));
    r->setMagicTime(toInt(first_attributeVal(fi, "MGTS")));
    r->setSpeedyTime(toInt(first_attributeVal(fi, "SPTS")));
    r->setFlowerTime(toInt(first_attributeVal(fi, "FLTS")));
    r->setHotelTime(toInt(first_attributeVal(fi, "HTTS")));
    r->setSecretGardenTime(toInt(first_attributeVal(fi, "SGTS")));
    r->setDressShopTime(toInt(first_attributeVal(fi, "DSTS")));
    r->setUpgradeObjTime(toInt(first_attributeVal(fi, "USTS")));
    r->setSellStandSlot(toInt(first_attributeVal(fi, "SSSL")));
    r->setFriendTitleIndex(static_cast<uint16_t>(toInt(first_attributeVal(fi, "CMT"))));
    const char* fb = first_attributeChar(fi, "FB");
    r->setFacebookId(fb ? fb : CSNGFriendMgr::kNoSocialId);
    return r;
}

} // namespace

// Refusals before the progress display return false silently; failures after it go through fail,
// which also shows the message box. The requests block, so the caller waits until the map build
// has been started.
bool CSNGFriendMgr::move_FriendCafe(int32_t id, bool flag)
{
    auto& layer = appApi().CZQGameLayer;
    if (id == ownCafeId() || layer.getbMulty())
        return false;
    outsideApi().ZQUpgradeObjectData.fnFriendDestroyData();

    const bool friendMap = playersvc::onFriendMap();
    // A visit starts either from the own map with no visited friend, or from a friend's map
    // towards a different cafe. While cafe 12 is shown, asking for 12 again is refused and asking
    // for 15 goes on; a friend map without a friend record, or the reverse, is refused too.
    if (friendMap || m_visitFriend) {
        if (!(friendMap && m_visitFriend && m_visitFriend->getFriendInfo() &&
              m_visitFriend->getFriendInfo()->getCafeId() != id))
            return false;
        if (!findIn(m_FriendList, m_visitFriend->getFriendInfo()->getCafeId()))
            m_visitFriend.reset();
    }

    playersvc::showProgress(true);
    // A failed visit leaves the visited friend as it was: none on the own map (else every later
    // visit is refused), the shown friend on a friend's map.
    const engine::RefPtr<CSNGFriend> before = m_visitFriend;
    // Returns false so that each failing step can end the visit with one return statement. It
    // captures the local copy by reference and is only called inside this method.
    auto fail = [this, &before] {
        m_visitFriend = before;
        playersvc::showProgress(false);
        playersvc::messageBox(kVisitFailTitle, kVisitFailBody);
        return false;
    };

    CurlApi info;
    RequestParams infoParams;
    infoParams.add(static_cast<int>(id));
    // The friend record needs both a completed request and result 1, stricter than the map
    // requests below, because everything after it depends on the record.
    if (!info.easyCmdCurlByPost("friend", "get_friend_info", infoParams.text(), false) || info.getResult() != 1)
        return fail();
    AnswerDocument answer;
    // The FI node belongs to the tree held by answer, so answer has to stay in scope until the
    // record has been read.
    XmlNode* rslt = answer.parseFromFirstTag(info.getResponseXml()) ? answer.top() : nullptr;
    XmlNode* fi = rslt ? rslt->first_node("FI") : nullptr;
    if (!fi)
        return fail();

    FriendInfo* record = readVisitedRecord(fi, id);
    setPictureAddress(*record);
    CSNGFriend* node = CSNGFriend::Create(record);
    if (!node)
        return fail();
    // From here the member holds the node, while node and record go on being used as raw pointers
    // to the end of the method.
    m_visitFriend.reset(node);
    // For a cafe in the friend list, the list's values fill in what the FI node does not supply
    // and replace the title read from CMT. The copy comes before the record is handed to the
    // windows below.
    if (CSNGFriend* known = findIn(m_FriendList, record->getCafeId())) {
        const FriendInfo* k = known->getFriendInfo();
        record->setFVC(k->getFVC());
        record->setFVT(k->getFVT());
        record->setCafeStatus(k->getCafeStatus());
        record->setFriendTitleIndex(k->getFriendTitleIndex());
        record->setFavorCount(k->getFavorCount());
        record->setFriendTime(k->getFriendTime());
    }

    KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers();
    // Uses the record's cafe id, which may come from the answer, and the same parameter text
    // serves all the map requests.
    const std::string params = RequestParams(static_cast<long>(record->getCafeId())).text();
    for (const MapRead& read : kMapReads) {
        CurlApi api;
        // Only a failed transfer or check stops the visit; another result is kept as it came.
        if (!api.easyCmdCurlByPost(read.category, read.command, params, false))
            return fail();
        if (kept)
            (kept->*read.keep)(api.getResponseXml().c_str());
    }

    socialApi().CZQFavorInfoAdmin.fnGetfavorsToServer(record->getCafeId(), kFavorModeVisit);
    // The layer gets the friend-map flag and the node before FriendLoding starts the build.
    layer.setisFriendMap(true);
    guestsApi().CSNGAvataWnd.fnGetFriendNpcInfo(id);
    layer.setFriend(node);
    layer.FriendLoding();
    socialApi().CSNGFriendvisit.setFriendInfo(record, record->getName(), record->getLevel(), record->getFacebookUrl());
    hudApi().CZQHudInfoLayer.setFriendInfo(true);
    if (!flag)
        tradeApi().CSNGSellStandWnd.setSellStandReturn(true);
    return true;
}
