// The world view's side of a tap on a pet at touch began: which bubble or body was hit and what
// that starts (care, attraction play, baby care, errand reward, talk bubble, favours), or the pet
// is taken up to be carried (during the pet tutorials with the tutorial's progress saved).
#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/input/Touch.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Tutorial quests during which pets take taps; any other tutorial quest refuses them.
constexpr int kPetTutorials[] = {16, 24, 26};
constexpr int kTutorialRefusalText = 85;
constexpr int kTutorialRefusalSize = 20;
constexpr engine::Color3B kTutorialRefusalColour{0, 255, 255};
// The scenario guide attached to a pet.
constexpr int kTagScenario = 1;
// The stranger's-cafe notice.
constexpr int kStrangerTitle = 221;
constexpr int kStrangerBody = 658;
// Favour mode of pets.
constexpr int kFavorPet = 3;
// The milk a baby is fed with at care step 1, and the errand rewards.
constexpr int kGoodsType = 9;
constexpr int kMilkSubtype = 2;
constexpr int kDefaultErrandSubtype = 19;
constexpr int kFedStep = 1;
constexpr int kRubStep3 = 3;
constexpr int kRubStep4 = 4;
constexpr int kStatusHint = 7;
// The tutorial quests whose progress a carried pet saves, on the tutorial's quest line.
constexpr int kResetTutorials[] = {24, 16};
constexpr int kTutorialLine = 0;
constexpr const char* kTutorialResetGate = "VAZPanZoomLayer:3225";

bool tutorialRefuses()
{
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (!quests.isTutorialQuest())
        return false;
    const int current = quests.getCurrentQuestIndex(0);
    for (int allowed : kPetTutorials)
        if (current == allowed)
            return false;
    return true;
}

void advanceScenario(engine::Node* pet)
{
    if (engine::Node* guide = pet->getChildByTag(kTagScenario))
        questsApi().CSNGNew_QuestMgr.setNextScenario(guide);
}

bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// The visited cafe is the built-in friend or one of the player's friends.
bool visitingAFriend()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    const CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    const FriendInfo* record = visited ? visited->getFriendInfo() : nullptr;
    if (!record)
        return false;
    return record->getCafeId() == CSNGFriendMgr::kNpcCafeId || friends->fnGetFriendForLogin(record->getCafeId());
}

ObjData* goods(int subtype)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(kGoodsType, subtype) : nullptr;
}

// Care steps of a care or baby-care bubble; true when the tap was used.
bool careSteps(engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    if (pets.getSellLock(pet))
        return true;
    pets.clearBabyCareStart(pet);
    advanceScenario(pet);
    switch (pets.getSubCareState(pet)) {
    case kRubStep3:
    case kRubStep4: petcareApi().CSNGCarepopupWnd.setShowTouchCare(true, pet); break;
    case kFedStep: {
        ObjData* milk = goods(kMilkSubtype);
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // The care's answer takes the milk: a refused or failed care keeps it.
        if (milk && storage && storage->getStorage_Obj_Count(milk) > 0) {
            pets.Reward_BabyCare(pet, false);
        } else {
            uiApi().CZQWndControler.CheckLake_At_OneObj(pet, milk, 1, 2);
        }
        break;
    }
    default: pets.Reward_BabyCare(pet, false); break;
    }
    return true;
}

// Errand steps of an errand bubble; true when the tap was used.
bool errandSteps(engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    const int kind = pets.getDataKind(pet);
    if (pets.getSellLock(pet) && kind != 0)
        return false;
    if (kind == 0) {
        tradeApi().CSNGSpeedyTalkWnd.complete_quest_speedy(pet);
        return true;
    }
    const int subtype = pets.getErrand(pet);
    ObjData* reward = goods(subtype != 0 ? subtype : kDefaultErrandSubtype);
    const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (reward && storage && storage->getStorageCount(reward->getInven()) >= storage->getStorageMaxCount(reward->getInven()))
        outsideApi().CSNGPopUp_Extend.setShow_Lake(reward->getInven(), nullptr, nullptr, true);
    else
        pets.send_complete_errand_pet(pet);
    return true;
}

// The tutorial reset's answer goes to the quest manager; the request holds this until then.
class TutorialResetAnswer : public engine::Ref {
public:
    void answered(AsyncHttpClient*, AsyncHttpResponse* response)
    {
        const CurlAnswer reply(response);
        questsApi().CSNGNew_QuestMgr.SaveQuestIndex_FromServer(reply.passed() ? static_cast<int>(reply.result()) : 0,
                                                               reply.text());
    }
};

bool tutorialResetCurrent()
{
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (!quests.isTutorialQuest())
        return false;
    const int current = quests.getCurrentQuestIndex(kTutorialLine);
    for (int quest : kResetTutorials)
        if (current == quest)
            return true;
    return false;
}

// cafe/reset_tutorial: the cafe, the quest line and its current quest.
void sendTutorialReset()
{
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kTutorialResetGate, false, false, false))
        return;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    RequestParams p(record ? static_cast<long>(record->getCafeId()) : appApi().CZQGameLayer.getCafeId());
    p.add(kTutorialLine).add(questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kTutorialLine));
    engine::RefPtr<TutorialResetAnswer> target(new TutorialResetAnswer());
    target->release();
    AsyncHttpRequest* request =
        CurlApi::makeGameRequest("cafe", "reset_tutorial", p, target.get(),
                                 httpresponse_selector(&TutorialResetAnswer::answered), "VAZPanZoomLayer::reset_tutorial");
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

bool caredOrBaby(engine::Node* pet)
{
    auto& pets = petsApi().CZQPet;
    return pets.isBubbleShown(pet, PetBubble::Care) || pets.isBubbleShown(pet, PetBubble::BabyCare);
}

} // namespace

bool VAZPanZoomLayer::SetSelectTouchPet(engine::Touch* touch)
{
    if (m_inputLock)
        return true;
    if (m_reDesign)
        return false;
    SetSelectMapLayer(touch);
    const engine::Point at = gettouchPositionInLayer();
    auto& pets = petsApi().CZQPet;
    engine::Node* pet = petsApi().CZQPetMgr.getSearchPetIconAtTouch(at);
    const bool bubbleHit = pet != nullptr;
    if (!pet)
        pet = petsApi().CZQPetMgr.getSearchPetAtTouch(at);
    if (!pet)
        return false;

    if (tutorialRefuses()) {
        if (CZQWndControler* windows = CZQWndControler::sharedUIController())
            windows->setActionLabel_Fade(kTutorialRefusalSize, text(kTutorialRefusalText).c_str(),
                                         kTutorialRefusalColour);
        return false;
    }
    pets.select(pet);
    const bool own = !friendMap();

    if (bubbleHit) {
        if (pets.getWaitNPC(pet)) {
            pets.setMatchText(pet, 0);
            return false;
        }
        if (own && pets.isBubbleShown(pet, PetBubble::Favor)) {
            pets.hideBubble(pet, PetBubble::Favor);
            pets.setCare(pet, true);
            pets.ServerPostCareAfterGauge(pet);
            advanceScenario(pet);
            return true;
        }
        if (!own && pets.isBubbleShown(pet, PetBubble::AttrMatch)) {
            petsApi().CZQPetMgr.ReturnEffVisibleAttrIcon();
            cafeApi().CSNGCatInnerObjMgr.getAttrStateCheck(pet);
            pets.ActionAttrAfterGauge(pet);
            advanceScenario(pet);
            return true;
        }
        if (own && caredOrBaby(pet))
            return careSteps(pet);
        if (own && pets.isBubbleShown(pet, PetBubble::Errand) && errandSteps(pet))
            return true;
        if (pets.getPetTalkState(pet)) {
            pets.fnPetTalkEffectSetting(pet);
            return true;
        }
    }

    // A body hit (or a bubble hit that nothing took).
    if (pets.hasWaitGauge(pet)) {
        advanceScenario(pet);
        return true;
    }
    if (!own) {
        if (visitingAFriend())
            hudApi().VAZFavorWnd.fnShow_Favor_Pet(true, pet);
        else
            uiApi().CZQWndControler.VAZMessageBox(text(kStrangerTitle), text(kStrangerBody), 0, nullptr, nullptr);
        return false;
    }
    if (pets.getWaitNPC(pet)) {
        pets.setMatchText(pet, 0);
        return false;
    }
    if (pets.getSellLock(pet)) {
        if (pets.getWelcome(pet))
            pets.setMatchText(pet, 1);
        return false;
    }
    if (pets.isBubbleShown(pet, PetBubble::AttrMatch)) {
        pets.hideBubble(pet, PetBubble::AttrMatch);
        pets.RewardPetToy(pet);
        advanceScenario(pet);
        return true;
    }
    if (caredOrBaby(pet))
        return careSteps(pet);
    if (pets.isBubbleShown(pet, PetBubble::Errand) && errandSteps(pet))
        return true;
    if (pets.isBubbleShown(pet, PetBubble::UpStatus)) {
        petcareApi().CSNGNew_PetInfo.setShow(pet);
        pets.hideBubble(pet, PetBubble::UpStatus);
        auto& hints = questsApi().CSNGCheckQuestMgr;
        if (hints.getCheckQuestCount() > kStatusHint - 1 && hints.getCheckQuest_State(kStatusHint) <= 1)
            hints.startTutorial(kStatusHint);
        return true;
    }
    if (pets.isBubbleShown(pet, PetBubble::FriendFavor) &&
        socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorPet, pets.getIndex(pet), nullptr, nullptr, 0) > 1) {
        socialApi().CZQFavorInfoAdmin.fnDone_favor_sys_obj(kFavorPet, pet);
        return true;
    }
    m_touchedPetIndex = pets.getIndex(pet);
    if (tutorialResetCurrent())
        sendTutorialReset();
    return true;
}
