// The scenario quest manager: loading the saved indexes, the hooks the game calls, the progress
// questions, and cafe/reset_tutorial. A save that cannot go out now (low level, or the gate shut)
// waits in the pending list and goes out after the next answer or retry.
#include "quests/CSNGNew_QuestMgr.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "net/RequestParams.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "petcare/PetcareApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"
#include "quests/CSNGAttendanceResultWnd.h"
#include "quests/CSNGAttendanceWnd.h"
#include "quests/CSNGNew_QuestData.h"
#include "quests/QuestsApi.h"

namespace {

// Saves of quest types other than the tutorial wait while the player is at this level or below.
constexpr int kSaveWaitLevel = 2;
// A shut gate: the save is tried again after this long.
constexpr float kSaveRetrySeconds = 1.0f;
// A saved index inside the tutorial's 35-37 block restarts the block.
constexpr int kRestartBlockFirst = 35;
constexpr int kRestartBlockLast = 37;
// The type without a saved index.
constexpr int kUnsavedType = 9;
// The village quest hint the end of the tutorial raises.
constexpr int kQuestStartHint = 23;
// The end of the tutorial: the errand window's next pet kind, and the install-attribution events
// (3 at the end, for players of level 3 or below; 2 with each tutorial step).
constexpr int kErrandNextPetKind = 13;
constexpr int kTrackTutorialEnd = 3;
constexpr int kTrackTutorialStep = 2;
constexpr int kTrackEndMaxLevel = 3;
// Tutorial quest 33 needs guest 2 in the cafe; quest 28 brings the counter to the screen's centre.
constexpr int kGuestQuest = 33;
constexpr int kGuestIndex = 2;
constexpr int kCounterQuest = 28;
constexpr float kCounterMoveSeconds = 0.5f;
const engine::Point kScreenCentre{400, 240};
// Tutorial quests 24 and 26 set the tutorial pet's state: an errand, then hungry again.
constexpr int kTutorialPetSkin = 25;
constexpr int kErrandQuest = 24;
constexpr int kHungryQuest = 26;
constexpr uint8_t kOnErrand = 3;
constexpr uint8_t kHungry = 0;

engine::RefPtr<CSNGNew_QuestMgr>& instance()
{
    static engine::RefPtr<CSNGNew_QuestMgr> mgr;
    return mgr;
}

// The player record's saved index of a quest type; none for a type without a field.
std::optional<int> savedIndex(const UserData& r, int type)
{
    switch (type) {
    case 0: return r.getQIdx_Tuto();
    case 1: return r.getQIdx_Salong();
    case 2: return r.getQIdx_Speedy();
    case 3: return r.getQIdx_Bus();
    case 4: return r.getQIdx_Magic();
    case 5: return r.getQIdx_Expand();
    case 6: return r.getQIdx_Garden();
    case 7: return r.getQIdx_DressShop();
    case 8: return r.getQIdx_Daily();
    case 10: return r.getQIdx_AvataUpgrade();
    case 11: return r.getQIdx_HurdleDelete();
    case 12: return r.getQIdx_UpgradeObj();
    case 13: return r.getQIdx_HotelObj();
    default: return std::nullopt;
    }
}

} // namespace

CSNGNew_QuestMgr* CSNGNew_QuestMgr::getInstance()
{
    auto& mgr = instance();
    // A new game layer or another player drops the quests of the last one, table included.
    if (mgr && (mgr->m_layer != appApi().CZQGameLayer._sm_SharedGameLayer() || (mgr->m_loaded && mgr->m_player != playersvc::player()))) {
        destroyInstance();
        CSNGNew_QuestData::destroyInstance();
    }
    if (!mgr) {
        mgr = engine::RefPtr<CSNGNew_QuestMgr>(new CSNGNew_QuestMgr());
        mgr->release();
        mgr->m_layer = appApi().CZQGameLayer._sm_SharedGameLayer();
        appApi().CZQGameLayer.addChild(mgr.get(), 0);
        mgr->LoadQuestIndex();
    } else if (!mgr->m_loaded) {
        // Asked before the login made the player: load once the record is there.
        mgr->LoadQuestIndex();
    }
    return mgr.get();
}

CSNGNew_QuestMgr* CSNGNew_QuestMgr::existing() { return instance().get(); }

void CSNGNew_QuestMgr::destroyInstance()
{
    auto& mgr = instance();
    if (!mgr)
        return;
    mgr->unscheduleAllSelectors();
    for (auto& [type, record] : mgr->m_quests) {
        record->stopAllActions();
        if (record->getParent())
            record->removeFromParentAndCleanup(true);
    }
    if (mgr->getParent())
        mgr->removeFromParentAndCleanup(true);
    mgr.reset();
}

void CSNGNew_QuestMgr::LoadQuestIndex()
{
    const UserData* r = playersvc::record();
    if (!r)
        return;
    m_loaded = true;
    m_player = playersvc::player();
    std::vector<int> types;
    for (const auto& [type, quests] : CSNGNew_QuestData::getInstance()->getQuests())
        types.push_back(type);
    for (int type : types) {
        if (!m_quests.count(type))
            m_quests[type] = CurrentQuestInfo::create(type);
        int index = savedIndex(*r, type).value_or(0);
        if (index == 0)
            index = 1;
        if (index >= kRestartBlockFirst && index <= kRestartBlockLast)
            index = kRestartBlockFirst;
        m_quests[type]->setQuest(index);
        dropIfEnded(type);
    }
}

void CSNGNew_QuestMgr::dropIfEnded(int type)
{
    const auto found = m_quests.find(type);
    if (found != m_quests.end() && !found->second->getCurrentQuest())
        m_quests.erase(found);
}

CurrentQuestInfo* CSNGNew_QuestMgr::getCurrentQuestInfo(int type) const
{
    const auto found = m_quests.find(type);
    return found == m_quests.end() ? nullptr : found->second.get();
}

CSNGQuestData* CSNGNew_QuestMgr::getCurrentQuest(int type) const
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    CSNGQuestData* quest = record ? record->getCurrentQuest() : nullptr;
    return quest && playersvc::playerLevel() >= quest->getReqLevel() ? quest : nullptr;
}

int CSNGNew_QuestMgr::getCurrentQuestIndex(int type) const
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    CSNGQuestData* quest = record ? record->getCurrentQuest() : nullptr;
    return quest ? quest->getQuestIndex() : 0;
}

CZQBaseSprite* CSNGNew_QuestMgr::getIndicator(int type) const
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    return record && record->getCurrentQuest() ? record->getIndicator() : nullptr;
}

CZQBaseSprite* CSNGNew_QuestMgr::Create_Indicator(int type)
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    return record ? record->Create_Indicator() : nullptr;
}

CZQGuest* CSNGNew_QuestMgr::getSDNpc(int type, int npc)
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    return record && record->getCurrentQuest() ? record->getSDNpc(npc) : nullptr;
}

CZQPet* CSNGNew_QuestMgr::getSDPet(int type, int skin)
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    return record && record->getCurrentQuest() ? record->fnCreatePet(skin) : nullptr;
}

void CSNGNew_QuestMgr::setNextScenario(CZQBaseSprite* marker)
{
    if (!marker)
        return;
    for (auto& [type, record] : m_quests)
        if (record->owns(marker)) {
            // The step may end the chain and so the record: keep it for the call.
            engine::RefPtr<CurrentQuestInfo> held = record;
            held->NextScenario(marker);
            return;
        }
}

void CSNGNew_QuestMgr::rollbackScenario(CZQBaseSprite* marker)
{
    if (!marker)
        return;
    for (auto& [type, record] : m_quests)
        if (record->owns(marker)) {
            engine::RefPtr<CurrentQuestInfo> held = record;
            held->rollbackScenario();
            return;
        }
}

void CSNGNew_QuestMgr::checkCompletQuest(int demand)
{
    if (!playersvc::initEnded())
        return;
    std::vector<engine::RefPtr<CurrentQuestInfo>> records;
    for (auto& [type, record] : m_quests)
        records.push_back(record);
    for (auto& record : records) {
        if (record->getQuestType() != kTutorial && playersvc::onFriendMap())
            continue;
        record->checkCompletQuest(demand);
    }
}

void CSNGNew_QuestMgr::updateQuest()
{
    std::vector<engine::RefPtr<CurrentQuestInfo>> records;
    for (auto& [type, record] : m_quests)
        records.push_back(record);
    // Lowest required level first; records without a quest keep their place.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        const CSNGQuestData* qa = a->getCurrentQuest();
        const CSNGQuestData* qb = b->getCurrentQuest();
        return qa && qb && qa->getReqLevel() < qb->getReqLevel();
    });
    for (auto& record : records)
        record->setQuest(0);
}

bool CSNGNew_QuestMgr::isCurrentQuestComplate(CZQBaseSprite* marker) const
{
    if (!marker || m_quests.empty())
        return true;
    for (const auto& [type, record] : m_quests)
        if (record->owns(marker))
            return record->CurrentQuestCompletCheck();
    return true;
}

void CSNGNew_QuestMgr::InitTuto()
{
    for (auto& [type, record] : m_quests)
        record->setTutorial();
}

// --- cafe/reset_tutorial ---------------------------------------------------------------------

void CSNGNew_QuestMgr::SaveQuestIndex(int type)
{
    CurrentQuestInfo* record = getCurrentQuestInfo(type);
    const UserData* r = playersvc::record();
    if (!record || !r)
        return;
    auto queue = [this, type] {
        if (std::find(m_pending.begin(), m_pending.end(), type) == m_pending.end())
            m_pending.push_back(type);
    };
    if (playersvc::playerLevel() <= kSaveWaitLevel && type != kTutorial) {
        queue();
        return;
    }
    const CSNGQuestData* quest = record->getCurrentQuest();
    const int index = quest ? quest->getQuestIndex() : record->getNextIndex();
    const std::optional<int> saved = savedIndex(*r, type);
    if (type == kTutorial)
        prepareTutorialSave(index);
    if (index <= 0 || (saved && *saved == index))
        return;
    if (!cafereq::passGate(kSaveGate)) {
        // Lost, this save would let the progress fall back at the next start.
        queue();
        scheduleOnce(engine::schedule_selector(&CSNGNew_QuestMgr::retrySave), kSaveRetrySeconds);
        return;
    }
    engine::logf("### nQuestType : %d nQuestIndex : %d ###", type, index);
    RequestParams params(cafereq::playerCafeId());
    params.add(type).add(index);
    m_lastType = type;
    m_lastIndex = index;
    cafereq::send(kCategory, kSaveCommand, params, this,
                  httpresponse_selector(&CSNGNew_QuestMgr::SaveQuestIndex_FromServer), "CSNGNew_QuestMgr::SaveQuestIndex");
}

void CSNGNew_QuestMgr::SaveQuestIndex_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    onSaveAnswer(reply.succeeded());
}

void CSNGNew_QuestMgr::onSaveAnswer(bool succeeded)
{
    if (succeeded) {
        CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
        if (hud && getCurrentQuestIndex(kTutorial) == 0) {
            if (CZQBaseSpriteWnd* list = hud->WndAtIndex(CZQHudInfoLayer::kQuestList); list && !list->isVisible()) {
                hud->setting_VillageQuestScroll();
                questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(kQuestStartHint);
                hud->fnLevelFiveBeforVisible(true);
                tutorialEnded();
            }
        }
        if (const int index = getCurrentQuestIndex(kTutorial); index != 0) {
            tutorialPetAfterSave(index);
            sendPartyTrackJNI(kTrackTutorialStep, std::to_string(index).c_str());
        }
        CZQOrvaneLog::instance().SendLog(kCategory, kSaveCommand,
                                         engine::formatString("QT:%d; QI:%d", m_lastType, m_lastIndex));
    }
    nextPending();
}

void CSNGNew_QuestMgr::tutorialEnded()
{
    // Hidden only: the window's own close would go on to the gift page, which waits below.
    if (CSNGAttendanceWnd* attendance = CSNGAttendanceWnd::shared(); attendance && attendance->isVisible())
        attendance->setVisible(false);
    // The day's gift page waits while the errand window still shows its pets.
    auto& errand = petcareApi().VAZPetErrandEffectWnd;
    if (errand.exists()) {
        errand.fnNextPetShow(true, kErrandNextPetKind, true);
        if (!errand.isVisible())
            if (CSNGAttendanceResultWnd* gifts = CSNGAttendanceResultWnd::shared())
                gifts->setshow_AttendanceResultWnd(true, 1, true, true);
    }
    if (const UserData* r = playersvc::record(); r && r->getLevel() <= kTrackEndMaxLevel)
        sendPartyTrackJNI(kTrackTutorialEnd, "NoData");
}

void CSNGNew_QuestMgr::nextPending()
{
    if (m_pending.empty())
        return;
    const int type = m_pending.front();
    m_pending.pop_front();
    SaveQuestIndex(type);
}

void CSNGNew_QuestMgr::retrySave(float)
{
    nextPending();
}

void CSNGNew_QuestMgr::prepareTutorialSave(int index)
{
    if (index == kGuestQuest) {
        if (CZQGuestMgr* guests = CZQGuestMgr::shared(); guests && !guests->SerchGuestEnter_atGuestIndex(kGuestIndex, true))
            guests->CreateGuest_AtIndex(kGuestIndex, true);
    } else if (index == kCounterQuest) {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        const std::optional<MapObjectView> counter = map ? map->getCounter() : std::nullopt;
        if (view && counter && counter->node && counter->node->getParent()) {
            const engine::Point at = counter->node->getParent()->convertToWorldSpace(counter->node->getPosition());
            view->MoveMap(kCounterMoveSeconds, {kScreenCentre.x - at.x, kScreenCentre.y - at.y});
        }
    }
}

void CSNGNew_QuestMgr::tutorialPetAfterSave(int index)
{
    if (index != kErrandQuest && index != kHungryQuest)
        return;
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* pet = pets ? pets->getSearch_At_PetSkinKind(kTutorialPetSkin) : nullptr;
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    if (index == kHungryQuest) {
        info->setPetState(kHungry);
        return;
    }
    info->setPetState(kOnErrand);
    for (engine::Node* effect : {static_cast<engine::Node*>(pet->getEffErrand()), static_cast<engine::Node*>(pet->getEffErrandItem())})
        if (effect)
            effect->setVisible(true);
}
