// The village quests' server steps: a quest completed with cafe/complete_quest, one sub-quest
// passed for ribbons with cafe/complete_quest_with_ribbon. Counters and quest numbers change only
// on Result 1; every other road forgets what it was waiting for.
#include "quests/CSNGVillageQuestMgr.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "engine/platform/Log.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "quests/CSNGVillageQuestData.h"
#include "quests/CSNGVillageQuestRewardPopupWnd.h"
#include "quests/CSNGVillageQuestWnd.h"
#include "shop/ShopApi.h"

// --- cafe/complete_quest ---------------------------------------------------------------------

void CSNGVillageQuestMgr::sendserver_complete_quest(const VQuestData* quest)
{
    // The null test comes first, so the gate is not asked on behalf of a quest that does not
    // exist.
    if (!quest || !cafereq::passGate(kCompleteGate))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(int{quest->QuestMainType}).add(int{quest->QuestIndex});
    // The callback receives only the response, so the quest is remembered here. It is a borrowed
    // pointer, and the quest data has to outlive the request.
    m_completing = quest;
    cafereq::send(kCategory, kCompleteCommand, params, this,
                  httpresponse_selector(&CSNGVillageQuestMgr::Recive_complete_quest),
                  "CSNGVillageQuestMgr::Recive_complete_quest");
}

void CSNGVillageQuestMgr::Recive_complete_quest(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken and cleared before the reply is judged, so a failed answer leaves no quest pending
    // either.
    const VQuestData* quest = m_completing;
    m_completing = nullptr;
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !quest)
        return;
    const int line = quest->QuestMainType;
    const int index = quest->QuestIndex;
    // Has to run before the popup opens: the popup's confirm asks for the current quest index of
    // this line to show the next quest.
    Complete_VillageQuest(line, index);
    if (CSNGVillageQuestRewardPopupWnd* popup = CSNGVillageQuestRewardPopupWnd::shared())
        popup->setShow_VillageQuestRewardWnd(true, quest, CSNGVillageQuestData::getInstance()->getQuestRewardData(line, index));
    appApi().CZQGameLayer.setisPresent(true);
}

// --- cafe/complete_quest_with_ribbon ---------------------------------------------------------

void CSNGVillageQuestMgr::sendserver_complete_quest_with_ribbon(const VQuestData* sub, int subNumberPlus1, int ribbons)
{
    // Allows one ribbon pass at a time; while a sub-quest and its number are both held, another
    // request is logged and dropped.
    if (m_clearQuestData && m_clearQuestNumber != 0) {
        engine::logf("### _pClearQuestData != NULL ###");
        engine::logf("### _pClearQuestData != 0 ###");
        return;
    }
    if (!sub)
        return;
    // Stored before the charge window opens, because its callback is given no data and
    // complete_quest_with_ribbon finds the sub-quest through these two members.
    m_clearQuestData = sub;
    m_clearQuestNumber = subNumberPlus1;
    shopApi().VAZCharge.fnChargeShow(true, kChargeQuestPass, ribbons, this,
                                     engine::callfuncND_selector(&CSNGVillageQuestMgr::complete_quest_with_ribbon), nullptr);
}

void CSNGVillageQuestMgr::init_Clear_QuestData()
{
    m_clearQuestData = nullptr;
    m_clearQuestNumber = 0;
}

void CSNGVillageQuestMgr::complete_quest_with_ribbon(engine::Node*, void*)
{
    if (!m_clearQuestData)
        return;
    // A refused gate sends nothing; the pass is forgotten so that the next one may start.
    if (!cafereq::passGate(kRibbonGate)) {
        init_Clear_QuestData();
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    // The server gets the line, the QuestSubType and the sub-quest number counted from 1, whereas
    // complete_quest sends the line and the QuestIndex.
    params.add(int{m_clearQuestData->QuestMainType}).add(int{m_clearQuestData->QuestSubType}).add(m_clearQuestNumber);
    cafereq::send(kCategory, kRibbonCommand, params, this,
                  httpresponse_selector(&CSNGVillageQuestMgr::Recive_complete_quest_with_ribbon),
                  "CSNGVillageQuestMgr::Recive_complete_quest_with_ribbon");
}

void CSNGVillageQuestMgr::Recive_complete_quest_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Copied before the members are cleared, so that each exit below releases the pass while the
    // success branch can still use the values.
    const VQuestData* sub = m_clearQuestData;
    const int number = m_clearQuestNumber;
    init_Clear_QuestData();
    const CurlAnswer reply(response);
    if (!reply.passed()) {
        engine::logf("### Recive_complete_quest_with_ribbon false ###");
        return;
    }
    if (!reply.succeeded()) {
        engine::logf("### Recive_complete_quest_with_ribbon result = %d ###", static_cast<int>(reply.result()));
        return;
    }
    if (sub) {
        const int line = sub->QuestMainType;
        const int position = number - 1;
        // Adds just what is missing: with a Count of 10 and a counter at 4, it adds 6 and lands on
        // 10. The counters are numbered from 0, so number 1 means position 0.
        AddQuestCount(line, position, sub->Count - getQuestCount(line, position));
    }
    // The quest window and the HUD are refreshed after the counter has changed, so they read the
    // new count.
    if (CSNGVillageQuestWnd* window = CSNGVillageQuestWnd::shared())
        window->setting_MainPage();
    CZQOrvaneLog::instance().SendLog(kCategory, kRibbonCommand, "");
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->Autoset_QuestScroll_State();
}
