// The favour manager's friend/get_favors: the lists of the cafe on screen, blocking at login, on
// the way home and on entering a friend's cafe, asynchronous after a failed favour request.
#include "social/CZQFavorInfoAdmin.h"

#include <cstdint>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeRequest.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "social/SocialApi.h"

namespace {

constexpr const char* kCategory = "friend";
constexpr const char* kCommand = "get_favors";
constexpr const char* kGate = "CZQFavorInfoAdmin:203";
constexpr const char* kRequestTag = "CZQFavorInfoAdmin::get_favors";

// Only the async and visit values are tested. Any other mode takes the blocking path, which a
// visit joins after its own preparation.
constexpr int kModeBlocking = 0;
constexpr int kModeAsync = 1;
constexpr int kModeVisit = 2;
// The built-in friend cafe keeps no favours.
constexpr long kNpcCafe = 1;

// Attribute letters of a list's kind, in list order.
constexpr char kKindLetters[] = {'I', 'O', 'N', 'P'};

// Takes a std::string because the FAVOR attribute names are put together at run time.
uint32_t numberAt(rapidxml::xml_node<char>* node, const std::string& name)
{
    return attributeAs<uint32_t>(node, name.c_str());
}

// One UserId element of the answer, copied out so that the cells can be matched against it by
// cafeId afterwards.
struct Favourer {
    uint32_t cafeId = 0;
    std::string accountId;
    std::string name;
    FriendInfo looks;
};

} // namespace

// --- friend/get_favors ---------------------------------------------------------------------------

int CZQFavorInfoAdmin::fnGetfavorsToServer(long cafeId, int mode)
{
    // Tested before the mode, so no request goes out for this cafe in any mode and the friend-map
    // flag keeps its value.
    if (cafeId == kNpcCafe) {
        fnDataInit();
        return 1;
    }
    if (mode == kModeVisit) {
        // The flag has to be up before the answer is parsed: fnGetFavorFromServer_XML reads it to
        // tell a friend's cafe from the player's own.
        fnDataInit();
        appApi().CZQGameLayer.setisFriendMap(true);
        // Without a player, a friend manager or a successful friend login the visit still returns
        // 1, but the favours are not requested.
        CSNGUser* user = playersvc::player();
        CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
        if (!friends || !friends->fnGetFriendForLogin(static_cast<int32_t>(cafeId)))
            return 1;
    }
    const RequestParams params(cafeId);
    // Here 1 means only that the request was queued; the lists change later, in
    // fnGetFavorsFromServer. If posting fails, m_refresh is lowered so that a later answer does
    // not carry out a refresh meant for this one.
    if (mode == kModeAsync) {
        if (!cafereq::post(kGate, kCategory, kCommand, params, this,
                           httpresponse_selector(&CZQFavorInfoAdmin::fnGetFavorsFromServer), kRequestTag)) {
            m_refresh = false;
            return 0;
        }
        return 1;
    }
    CurlApi api;
    api.setClass(kCategory);
    api.setMethod(kCommand);
    api.setParams(params);
    if (!api.easyCmdCurlByPost() || api.getResult() != 1)
        return 0;
    fnGetFavorFromServer_XML(api.getResponseXml().c_str());
    return 1;
}

void CZQFavorInfoAdmin::fnGetFavorsFromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The wish to refresh is taken and cleared before the reply is checked, so a failed answer
    // uses it up as well. The lists are filled first and the three managers called after, since
    // they are to show the new favours.
    const bool refresh = m_refresh;
    m_refresh = false;
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    fnGetFavorFromServer_XML(reply.text().c_str());
    if (!refresh)
        return;
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    cafeApi().CSNGCatInnerObjMgr.fnVisitFriendMapGetFavor(friendMap);
    outsideApi().CSNGCatOutObjMgr.fnVisitFriendMapGetFavor(friendMap);
    petsApi().CZQPetMgr.fnVisitFriendMapGetFavor(friendMap);
    engine::logf("### ResetFavor ###");
}

// Fills the cells that m_lists already holds and neither adds nor removes any. Text that cannot be
// parsed leaves them all untouched, while an answer without a FAVOR element sets state, objectId,
// time and amount to 0.
void CZQFavorInfoAdmin::fnGetFavorFromServer_XML(const char* text)
{
    AnswerDocument doc;
    if (!text || !doc.parseFromFirstTag(text) || !doc.top())
        return;
    AnswerDocument::Node* top = doc.top();

    std::vector<Favourer> favourers;
    if (AnswerDocument::Node* ids = top->first_node("UserIds")) {
        for (auto* u = ids->first_node("UserId"); u; u = u->next_sibling("UserId")) {
            Favourer f;
            f.cafeId = attributeAs<uint32_t>(u, "C");
            const char* account = first_attributeChar(u, "U");
            const char* name = first_attributeChar(u, "N");
            f.accountId = account ? account : "";
            f.name = name ? name : "";
            CSNGFriendMgr::applyLooks(first_attributeChar(u, "AI"), f.looks);
            favourers.push_back(std::move(f));
        }
    }

    const bool ownCafe = !appApi().CZQGameLayer.getisFriendMap();
    AnswerDocument::Node* favor = top->first_node("FAVOR");
    for (int k = 0; k < kKinds; ++k) {
        auto& entries = m_lists[static_cast<std::size_t>(k)];
        for (std::size_t p = 0; p < entries.size(); ++p) {
            tagFAVORINFOCELL& cell = entries[p];
            // The attribute name is the list's letter, the field's letter and the cell's type:
            // letter N with type 12 reads its state from NC12. The outside list adds a slot from 1
            // to 3, so positions 3, 4 and 5 end in _1, _2 and _3. Reordering that list would
            // therefore read other attributes.
            std::string suffix = std::to_string(cell.type);
            if (k == FAVOR_KIND_OUTSIDE)
                suffix += "_" + std::to_string(p % 3 + 1);
            auto name = [&](char field) { return std::string{kKindLetters[k], field} + suffix; };
            cell.state = favor ? numberAt(favor, name('C')) : 0;
            cell.objectId = favor ? numberAt(favor, name('O')) : 0;
            cell.time = favor ? numberAt(favor, name('T')) : 0;
            cell.amount = favor ? numberAt(favor, name('I')) : 0;
            // The state is the cafe id of whoever did the favour, and 0 matches nobody. If an id
            // occurs twice among the favourers, the first one wins.
            for (const Favourer& f : favourers) {
                if (cell.state == 0 || f.cafeId != cell.state)
                    continue;
                cell.accountId = f.accountId;
                cell.name = f.name;
                for (int s = 0; s < tagFAVORINFOCELL::kParts; ++s) {
                    cell.partIds[static_cast<std::size_t>(s)] = static_cast<uint32_t>(f.looks.getLookKind(s));
                    cell.looks[static_cast<std::size_t>(s)] = static_cast<uint32_t>(f.looks.getLookValue(s));
                }
                // Runs once per matched cell, so a favourer with several cells is passed on
                // several times.
                if (ownCafe)
                    socialApi().CSNGNewFriendWnd.fnAddFavedID(f.cafeId);
                break;
            }
        }
    }
}
