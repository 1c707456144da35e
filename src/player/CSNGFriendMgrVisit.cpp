// The visit of a friend's cafe: the friend's record and six map answers on the blocking road,
// kept for the map building, then the friend-map build.
#include "player/CSNGFriendMgr.h"

#include "app/CZQGameLayer.h"
#include "data/XmlAttr.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "player/PlayerLinks.h"
#include "player/PlayerServices.h"

namespace {

using playersvc::XmlNode;

// The map answers of a visit, in the order they are asked for.
struct MapRead {
    const char* category;
    const char* command;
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

int toInt(double v) { return static_cast<int>(v); }

FriendInfo* readVisitedRecord(XmlNode* fi, int32_t requested)
{
    auto* r = new FriendInfo();
    const int cid = toInt(first_attributeVal(fi, "CID"));
    r->setCafeId(cid < 1 ? requested : cid);
    const char* name = first_attributeChar(fi, "FN");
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

bool CSNGFriendMgr::move_FriendCafe(int32_t id, bool flag)
{
    CZQGameLayer* layer = playersvc::gameLayer();
    if (id == ownCafeId() || (layer && layer->getbMulty()))
        return false;
    if (playerLinks().friendDestroyUpgradeData)
        playerLinks().friendDestroyUpgradeData();

    const bool friendMap = playersvc::onFriendMap();
    if (friendMap || m_visitFriend) {
        if (!(friendMap && m_visitFriend && m_visitFriend->getFriendInfo() &&
              m_visitFriend->getFriendInfo()->getCafeId() != id))
            return false;
        if (!findIn(m_FriendList, m_visitFriend->getFriendInfo()->getCafeId()))
            m_visitFriend.reset();
    }

    playersvc::showProgress(true);
    auto fail = [] {
        playersvc::showProgress(false);
        playersvc::messageBox(kVisitFailTitle, kVisitFailBody);
        return false;
    };

    CurlApi info;
    RequestParams infoParams;
    infoParams.add(static_cast<int>(id));
    if (!info.easyCmdCurlByPost("friend", "get_friend_info", infoParams.text(), false) || info.getResult() != 1)
        return fail();
    playersvc::Answer answer;
    XmlNode* fi = answer.parse(info.getResponseXml()) ? answer.rslt()->first_node("FI") : nullptr;
    if (!fi)
        return fail();

    FriendInfo* record = readVisitedRecord(fi, id);
    setPictureAddress(*record);
    CSNGFriend* node = CSNGFriend::Create(record);
    if (!node)
        return fail();
    m_visitFriend.reset(node);
    if (CSNGFriend* known = findIn(m_FriendList, record->getCafeId())) {
        const FriendInfo* k = known->getFriendInfo();
        record->setFVC(k->getFVC());
        record->setFVT(k->getFVT());
        record->setCafeStatus(k->getCafeStatus());
        record->setFriendTitleIndex(k->getFriendTitleIndex());
        record->setFavorCount(k->getFavorCount());
        record->setFriendTime(k->getFriendTime());
    }

    KeptLoginAnswers* kept = playerLinks().keptAnswers ? playerLinks().keptAnswers() : nullptr;
    const std::string params = RequestParams(static_cast<long>(record->getCafeId())).text();
    for (const MapRead& read : kMapReads) {
        CurlApi api;
        // Only a failed transfer or check stops the visit; another result is kept as it came.
        if (!api.easyCmdCurlByPost(read.category, read.command, params, false))
            return fail();
        if (kept)
            (kept->*read.keep)(api.getResponseXml().c_str());
    }

    PlayerLinks& links = playerLinks();
    if (links.getFavorsToServer)
        links.getFavorsToServer(record->getCafeId(), kFavorModeVisit);
    if (layer)
        layer->setisFriendMap(true);
    if (links.friendNpcInfo)
        links.friendNpcInfo(id);
    if (layer)
        layer->setFriend(node);
    if (links.friendLoading)
        links.friendLoading();
    if (links.friendVisitInfo)
        links.friendVisitInfo(record, record->getName(), record->getLevel(), record->getFacebookUrl());
    if (links.hudFriendInfo)
        links.hudFriendInfo(true);
    if (!flag && links.sellStandReturn)
        links.sellStandReturn(true);
    return true;
}
