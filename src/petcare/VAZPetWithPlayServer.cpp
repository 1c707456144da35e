// pet/play_pet: the one report of a won game. Its answer stamps the pet's last play (PT) or walk
// (WT), grants the reward and counts the missions; a refused gate or a failed answer changes
// nothing and the player is told.
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/VAZPetWithPlay.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "pet";
constexpr const char* kCommand = "play_pet";
constexpr const char* kGate = "VAZPetWithPlay:1609";

// Monthly counters, daily missions and village kinds of a care game and of a walk.
constexpr int kMonthPlay = 11;
constexpr int kMonthType2Play = 8;
constexpr int kDailyPlay = 21;
constexpr int kVillagePlay = 19;
constexpr int kVillagePlayKind = 63;
constexpr int kMonthWalk = 10;
constexpr int kMonthType2Walk = 7;
constexpr int kDailyWalk = 10;
constexpr int kDailyWalkTen = 14;
constexpr int kVillageWalk = 18;
constexpr int kVillageWalkKind = 62;
constexpr int kPointsWalk = 3;

// Reward kinds of a care game; reward types of a walk.
constexpr int kRewardGold = 1;
constexpr int kRewardExp = 2;
constexpr int kRewardHp = 3;
constexpr int kWalkGold = 19;
constexpr int kWalkExp = 18;

// The player is told when the won game could not be reported.
constexpr int kTextNotReported = 12600;
constexpr int kFadeSize = 20;
constexpr engine::Color3B kFadeColour{255, 80, 80};

constexpr int kProductStorage = 3;
constexpr int kMaterialStorage = 2;

} // namespace

// Sends the cafe, the pet's index and the game kind. A pet without info is not posted at all and
// ends in the same message as a refused gate.
void VAZPetWithPlay::fnplay_pet()
{
    CZQPet* pet = m_carePet.get();
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    RequestParams p(cafereq::playerCafeId());
    if (info)
        p.add(info->getIndex()).add(m_playKind);
    if (info && cafereq::post(kGate, kCategory, kCommand, p, this, httpresponse_selector(&VAZPetWithPlay::CB_play_pet),
                              kCommand)) {
        // Pet and kind are noted for the answer, which may come after the window has closed or
        // opened for another pet. The reference keeps the pet object alive until then.
        m_playAsked = pet;
        m_playAskedKind = m_playKind;
        return;
    }
    // The game still ends, but nothing was reported: no reward, PT and WT stay as they are.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setActionLabel_Fade(kFadeSize, text(kTextNotReported).c_str(), kFadeColour);
}

void VAZPetWithPlay::CB_play_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // Lets go of the pet, as this request will bring no reward.
        m_playAsked = nullptr;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->setActionLabel_Fade(kFadeSize, text(kTextNotReported).c_str(), kFadeColour);
        return;
    }
    CB_play_pet_Data(reply.text());
    // Set after an answer that arrived, even when CB_play_pet_Data turned it down; a failed
    // transfer leaves the flag as it was.
    m_networkCheck = true;
}

void VAZPetWithPlay::CB_play_pet_Data(const std::string& answer)
{
    // Moved out before the answer is read, so the member is empty whichever way the method ends,
    // and a repeated answer finds no pet and grants nothing twice.
    const engine::RefPtr<CZQPet> pet = std::move(m_playAsked);
    const int kind = m_playAskedKind;
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    if (!root || attributeAs<int>(root, "Result") == -1 || !pet || !pet->getPetInfo())
        return;
    // A pet that left the shown cafe meanwhile is not touched.
    CZQPetMgr* pets = CZQPetMgr::shown();
    // Compares the object and not just the index: a new pet object made under the same index is
    // turned away as well.
    if (!pets || pets->getSearchPetAtIndex(pet->getPetInfo()->getIndex()) != pet.get())
        return;
    PetInfo* info = pet->getPetInfo();
    // The server's time, not the device's. A care game stores it unchanged as PT; a walk stores it
    // less the charm bonus, so a stamp of 10000 with a bonus of 300 gives a WT of 9700.
    const int32_t stamp = attributeAs<int32_t>(root, "timestamp");
    auto& month = eventsApi().CZQMonthEventAdmin;
    auto& village = questsApi().CSNGVillageQuestMgr;
    const int subSpecies = pet->getPetData() ? pet->getPetData()->getSubSpecies() : 0;
    AnswerDocument::Node* play = root->first_node("PlayPet");
    // Read before the reward changes it, because both logs report the difference.
    const int hpBefore = info->getHP_Current();
    // Every kind but the two walks is treated as a care game, the germ game included.
    if (kind != kWalk && kind != kTutorialWalk) {
        month.fnCurrentMissionCountUp(kMonthPlay, 1, 0, 0, 0, 0, 0);
        month.fnType2CurrentMissionCountUp(kMonthType2Play, 1, 0);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyPlay, 1);
        info->setPT(stamp);
        // Without a PlayPet element the missions above and PT stand, but there is no reward, log
        // or village quest. The walk below differs: it still counts its daily missions and village
        // quests.
        if (!play)
            return;
        const int reward = attributeAs<int>(play, "R");
        const int exp = attributeAs<int>(play, "E");
        const int hp = attributeAs<int>(play, "H");
        // R names a single reward, so at most one of these three cases applies. Gold is shown even
        // when G is 0, while experience and health need at least 1.
        if (reward == kRewardGold && attributeAs<int>(play, "G") >= 0)
            pet->rewardFlyOut(0, attributeAs<int>(play, "G"));
        if (reward == kRewardExp && exp >= 1) {
            info->setEXP(info->getEXP() + exp);
            // The bonus stat comes only together with experience; B is not read for the other
            // rewards.
            info->setBonusStat(info->getBonusStat() + attributeAs<int>(play, "B"));
        }
        if (reward == kRewardHp && hp >= 1)
            info->setHP_Current(info->getHP_Current() + hp);
        pets->fnPetHpLvLog(static_cast<unsigned>(info->getIndex()), info->getHP_Current() - hpBefore, 0);
        CZQOrvaneLog::instance().SendLog("pet", "play_pet_p", "");
        village.CheckVillageQuest(kVillagePlay, 0, 0, 0, 0, 0, 0, 0);
        village.CheckVillageQuest(kVillagePlayKind, subSpecies, 0, 0, 0, 0, 0, 0);
        return;
    }
    month.fnCurrentMissionCountUp(kMonthWalk, 1, 0, 0, 0, 0, 0);
    month.fnType2CurrentMissionCountUp(kMonthType2Walk, 1, 0);
    // The charm bonus brings the next walk that many seconds sooner.
    info->setWT(stamp - pet->fnGetCalculAddDetail(CZQPet::PET_SKILL_CHARM));
    if (play) {
        const int type = attributeAs<int>(play, "T");
        const int subtype = attributeAs<int>(play, "S");
        const int frame = attributeAs<int>(play, "F");
        const int count = attributeAs<int>(play, "C");
        if (type == kWalkGold) {
            pet->rewardFlyOut(0, count);
        } else if (type == kWalkExp) {
            // Experience goes through the same call as gold, told apart by the first argument: 8
            // here, 0 for gold.
            pet->rewardFlyOut(8, count);
        } else if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr()) {
            // Any type other than 19 and 18 comes here. The count is not used, and both storages
            // are called for whatever the type is.
            storage->setEach_Storage(kProductStorage);
            storage->setEach_Storage(kMaterialStorage);
        }
        // After a walk H is the new total, not an amount to add: 40 health and an H of 55 give 55,
        // and the log gets 15.
        info->setHP_Current(attributeAs<int>(play, "H"));
        // Stays 0 when the answer has no ME element; the points call is then left out and the log
        // says MP:0.
        int points = 0;
        if (AnswerDocument::Node* me = root->first_node("ME")) {
            points = attributeAs<int>(me, "P");
            month.fnPointFromAction(kPointsWalk, {400, 240}, points, 0, false);
        }
        pets->fnPetHpLvLog(static_cast<unsigned>(info->getIndex()), info->getHP_Current() - hpBefore, 0);
        CZQOrvaneLog::instance().SendLog("pet", "play_pet_w",
                                         "T:" + std::to_string(type) + "; S:" + std::to_string(subtype) + "; F:" +
                                             std::to_string(frame) + "; MP:" + std::to_string(points));
    }
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyWalk, 1);
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyWalkTen, 10);
    // Comes after the new WT has been stored, and also runs when the answer had no PlayPet
    // element.
    pets->fnAllPetsWalkTimeCimpleted();
    village.CheckVillageQuest(kVillageWalk, 0, 0, 0, 0, 0, 0, 0);
    village.CheckVillageQuest(kVillageWalkKind, subSpecies, 0, 0, 0, 0, 0, 0);
}
