// The expert collection's server commands: cafe/get_experts reads the progress (and opens the
// window when asked), cafe/reward_cafe_expert claims an entry's next rating. Progress changes
// only on Result 1; the pending claim is forgotten on every answer.
#include "quests/VAZExpertWnd.h"

#include <cstdio>

#include "cafe/CafeRequest.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGTitleMgr.h"
#include "quests/QuestsApi.h"
#include "quests/VAZExpertReward.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "cafe";
constexpr const char* kGetCommand = "get_experts";
constexpr const char* kGetGate = "VAZExpertWnd:766";
constexpr const char* kRewardCommand = "reward_cafe_expert";
constexpr const char* kRewardGate = "VAZExpertWnd:1106";
// The village quest kind of a title earned through an expert claim.
constexpr int kTitleQuestKind = 101;

// Gives the index of a pet of the entry's species, for the claim request. The result is 0 for
// other kinds and when no such pet, or no pet manager, is at hand.
int petIndexOf(const MeisterInfo& entry)
{
    if (entry.firstType != VAZExpertWnd::kPet)
        return 0;
    CZQPetMgr* pets = CZQPetMgr::shown();
    const CZQPet* pet = pets ? pets->getSearchPetAtSubType(entry.secondType) : nullptr;
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    return info ? info->getIndex() : 0;
}

} // namespace

// --- cafe/get_experts ------------------------------------------------------------------------

bool VAZExpertWnd::sendGetExperts()
{
    RequestParams params(cafereq::playerCafeId());
    return cafereq::post(kGetGate, kCategory, kGetCommand, params, this,
                  httpresponse_selector(&VAZExpertWnd::CB_GetRewardPetExperts), "VAZExpertWnd::CB_GetRewardPetExperts");
}

// Applies the progress and, if fnExpertView or another caller asked for it through m_openOnAnswer,
// shows the window.
void VAZExpertWnd::CB_GetRewardPetExperts(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // Has to be tested before the answer is applied: the claim scan inside
        // fnGetRewardExpertsXML clears the flag when it finds an entry, and the window would then
        // stay hidden.
        if (m_openOnAnswer) {
            setVisible(true);
            if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
                ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        }
        AnswerDocument doc;
        // An answer that cannot be parsed is passed on as null, which keeps the held progress and
        // still runs the claim scan.
        fnGetRewardExpertsXML(doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr);
        CSNGTitleMgr::getInstance()->setting_Title_Opened();
        // Still set only when the scan found nothing to claim. The window then opens at its
        // default place, or on sub-tab 1 of the pets when a quest guide led here.
        if (m_openOnAnswer) {
            // The guide flag is copied and cleared, so it steers one opening only.
            const bool guided = m_questGuide;
            m_questGuide = false;
            fnFristTapChoice(guided ? kTabPets : kTabMachines);
            fnCategoryChoise(guided ? 1 : 0);
            fnThirdTypeChoise(0);
            refreshPanel();
        }
    } else if (m_openOnAnswer) {
        // The progress already held is shown on the first tab.
        setVisible(true);
        fnFristTapChoice(kTabMachines);
        fnCategoryChoise(0);
        fnThirdTypeChoise(0);
        refreshPanel();
    }
    // Cleared after success and failure alike, so a later answer does not open the window unasked.
    m_openOnAnswer = false;
}

// --- cafe/reward_cafe_expert -----------------------------------------------------------------

void VAZExpertWnd::fnRewardCafeExpert(MeisterInfo* entry)
{
    // The gate is passed before anything is stored, so a refused claim leaves m_pending alone.
    if (!entry || !cafereq::passGate(kRewardGate))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(int{entry->firstType}).add(int{entry->secondType}).add(int{entry->thirdType}).add(petIndexOf(*entry));
    // Stored before the request is sent, because the callback learns only from here which entry
    // was claimed.
    m_pending = entry;
    cafereq::send(kCategory, kRewardCommand, params, this, httpresponse_selector(&VAZExpertWnd::CB_RewardCafeExpert),
                  "VAZExpertWnd::CB_RewardCafeExpert");
}

void VAZExpertWnd::CB_RewardCafeExpert(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken out and cleared ahead of the early return, so a failed answer also ends the claim.
    MeisterInfo* const entry = m_pending;
    m_pending = nullptr;
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !entry)
        return;
    if (!entry->progress)
        entry->progress = MeisterProgress{};
    // Empty when the mask is none of the five; rating then stays 0 and the mask is not touched.
    const std::optional<int> old = meisterRatingOf(entry->progress->ratingMask);
    int rating = 0;
    // The new rating is worked out here, not read from the answer: rating 1 becomes 2 and the mask
    // becomes kMeisterMasks[2]. At the top nothing is raised and rating stays 0, which below means
    // "mask stayed".
    if (old && *old < kMeisterTopRating) {
        rating = *old + 1;
        entry->progress->ratingMask = kMeisterMasks[static_cast<std::size_t>(rating)];
    }
    // The raised mask changes the group's points, so the recount comes before the popup, the panel
    // and the scan use them.
    recountGroups(entry->secondType);

    if (VAZExpertReward* popup = VAZExpertReward::shared())
        popup->fnExpertRewardView(entry, true);
    fnThirdTypeChoise(m_selectedIndex);
    refreshPanel();
    // Comes after the current group is shown again, since it may move the window on to the next
    // claimable entry. With none left it switches the badge off.
    fnGetRewardComplate();
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    titles->setting_Title_Opened();

    // The reward column of the new rating; 0 past the last; column 0 when the mask stayed.
    const int column = rating == 0 ? entry->reward[0] : rating < kMeisterTopRating ? entry->reward[static_cast<std::size_t>(rating)] : 0;
    // Reward carries the entry's mask after the claim, RewardType the reward column, and the last
    // three are the point totals per kind.
    char detail[192];
    std::snprintf(detail, sizeof detail, "EFT:%d; EST:%d; ETT:%d; Reward:%d RewardType:%d sys:%d; town:%d pet:%d",
                  int{entry->firstType}, int{entry->secondType}, int{entry->thirdType},
                  static_cast<int>(entry->progress->ratingMask), column, fnGetAllCount(0), fnGetAllCount(1),
                  fnGetAllCount(2));
    CZQOrvaneLog::instance().SendLog(kCategory, kRewardCommand, detail);

    // The title bound to the rating just left: a mask that stayed at the top looks up the last hurdle.
    const int oldRating = old ? *old : 0;
    // Going from rating 1 to 2 uses hurdle[1], the one just met. An old rating of 4 uses
    // hurdle[3], which keeps the index in range.
    const int hurdle = entry->hurdle[static_cast<std::size_t>(oldRating < kMeisterTopRating ? oldRating : kMeisterTopRating - 1)];
    // An entry and hurdle without a bound title report nothing to the village quests.
    if (const TitleData* title = titles->SerchTitleData_At_MeisterTypes(entry->firstType, entry->secondType,
                                                                       entry->thirdType, hurdle))
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kTitleQuestKind, title->TitleIndex, 0, 0, 0, 0, 0, 0);
}
