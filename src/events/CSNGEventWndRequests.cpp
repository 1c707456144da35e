// The event windows' requests: the delivery of the selected items (gate first, storage and gauge
// put back on a failed answer), the reward fly-out and tier marks, and the event ranking with
// its rows. Only Result 1 changes state.
#include "events/CSNGEventWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "events/CSNGEventMgr.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

constexpr const char* kCafe = "cafe";
constexpr const char* kRanking = "ranking";
// One item moves into the gauge every 0.05 s.
constexpr float kDeliveryStep = 0.05f;
// The reward flies from the gauge frame into storage.
constexpr int kFlyKind = 16;
constexpr float kFlyTime = 0.3f;
// The clear mark pops in: from twice its size down with two small bounces.
constexpr float kMarkStart = 2.0f;

std::string nameOfRecord()
{
    UserData* record = cafereq::playerRecord();
    return record ? record->getName() : std::string();
}

} // namespace

// --- cafe/reward_cafe_event ------------------------------------------------------------------

void CSNGEventWnd::set_Delivery(engine::Node*, void*)
{
    CSNGEventMgr* mgr = CSNGEventMgr::getInstance();
    const int goal = finalGoal();
    // A press while items are still moving sends no second request: it skips this block and just
    // runs another step.
    if (!m_delivering) {
        // Cuts the selection to what is still missing, so no item is spent past the final goal.
        // With goal 100, count 95 and 10 selected, 95 + 10 reaches 100 and the selection becomes
        // 5. Past the goal the difference is negative and max gives 0, which ends the delivery
        // below.
        if (mgr->getnEventCount() + nSelectCount >= goal)
            nSelectCount = std::max(0, goal - mgr->getnEventCount());
        CEventItemBtn* b = box(nSelectBox);
        ObjData* item = b ? b->getpObjData() : nullptr;
        if (!item || nSelectCount < 1)
            return;
        // The gate first: a refused request takes nothing and moves nothing.
        const int count = nSelectCount;
        // Both numbers are copied before the first step, because deliveryStep counts nSelectCount
        // down while the answer is still under way, and a failed answer needs the amounts as they
        // stood.
        const int before = mgr->getnEventCount();
        reward_cafe_event(item);
        if (!m_deliveryAsked)
            return;
        // The record gets the same amount that storage gives up, so recive_reward_cafe_event can
        // return exactly what was taken.
        CSNGStorageMgr::getStorageMgr()->SubStorage_Obj(item, count);
        m_deliveryAsked->taken = count;
        m_deliveryAsked->countBefore = before;
        m_delivering = true;
    }
    deliveryStep(0);
}

void CSNGEventWnd::deliveryStep(float)
{
    // The call after the last item lands here. With 5 items the first moves at once, four follow
    // 0.05 s apart, and the sixth call, after 0.25 s, finds 0 and greys the button. The answer may
    // arrive before or after that.
    if (nSelectCount < 1) {
        m_delivering = false;
        clearSelection();
        if (CZQBaseSpriteWnd* deliver = WndAtIndex(kDeliver))
            deliver->setGray(true, true);
        return;
    }
    MoveArrow(1);
    // Lowered before the labels are written, so they show the state after this item. With 20 in
    // stock and 5 selected, storage already holds 15: the box label reads 15 + 4 = 19 after the
    // first step and 15 after the last.
    --nSelectCount;
    setLabel(kSelectedCount, std::to_string(nSelectCount));
    // The items left storage at once; the label counts down with the ones still to move.
    if (nSelectBox >= 1 && nSelectBox <= 3)
        setLabel(countControl(nSelectBox), std::to_string(stockOf(nSelectBox) + nSelectCount));
    scheduleOnce(engine::schedule_selector(&CSNGEventWnd::deliveryStep), kDeliveryStep);
}

void CSNGEventWnd::reward_cafe_event(ObjData* item)
{
    if (!item)
        return;
    // Kept apart from nSelectCount, which deliveryStep lowers: this is the amount that was sent.
    nSendCount = nSelectCount;
    RequestParams params(cafereq::playerCafeId());
    params.add(item->getType()).add(item->getSubtype()).add(item->getSpriteframe()).add(nSendCount);
    // A record is made only for an accepted post. Its taken starts at 0 and is filled in once
    // storage has given up the items, so a failed answer never returns more than was removed.
    if (cafereq::post(deliveryGate(), kCafe, deliveryCommand(), params, this,
                      httpresponse_selector(&CSNGEventWnd::recive_reward_cafe_event), deliveryCommand()))
        m_deliveryAsked = Delivery{.item = item, .taken = 0, .countBefore = 0};
}

void CSNGEventWnd::recive_reward_cafe_event(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken out first, so the record is gone on both the good and the failed path. The reset is
    // needed because an optional that was moved from still counts as filled.
    const auto asked = std::move(m_deliveryAsked);
    m_deliveryAsked.reset();
    const CurlAnswer reply(response);
    if (!asked)
        return;
    if (reply.succeeded()) {
        readserver_reward_cafe_event(reply.text().c_str());
        return;
    }
    // The server kept nothing: the items go back to storage and the gauge to where it stood.
    unschedule(engine::schedule_selector(&CSNGEventWnd::deliveryStep));
    // The step timer is taken off before anything is put back: a step still due would move another
    // item after the count was restored.
    m_delivering = false;
    if (asked->item && asked->taken > 0)
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(asked->item.get(), asked->taken, false);
    CSNGEventMgr::getInstance()->setnEventCount(asked->countBefore);
    clearSelection();
    if (const EventDataItem* item = eventData()) {
        setting_Gage(item);
        setting_Box(item);
    }
    MoveArrow(0);
}

void CSNGEventWnd::readserver_reward_cafe_event(const char* answer)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = answer && doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    AnswerDocument::Node* gift = root ? root->first_node("Gift") : nullptr;
    // Without a Gift node nothing follows, and the same goes for an object the client's table does
    // not know: no storage entry, no fly-out and no tier mark.
    if (!root || doc.result() == -1 || !gift)
        return;
    const int type = attributeAs<int>(gift, "T");
    const int subtype = attributeAs<int>(gift, "ST");
    const int frame = attributeAs<int>(gift, "F");
    const int count = attributeAs<int>(gift, "C");
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    ObjData* reward = objects ? objects->FindObjData(type, subtype, frame) : nullptr;
    if (!reward)
        return;
    // The server put the reward into storage: the client's copy follows.
    if (reward->getInven() == CSNGStorageMgr::kMaterial || reward->getInven() == CSNGStorageMgr::kProduct)
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(reward, count, false);
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo
                                 ? CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(reward->getType(), reward->getSubtype())
                                 : std::string();
    if (CZQBaseSprite* sprite = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str())) {
        sprite->ChangeFrame(reward->getSpriteframe());
        CZQBaseSpriteWnd* frameWnd = WndAtIndex(kGaugeFrame);
        engine::Point from = frameWnd ? frameWnd->boundingBox().origin : engine::Point();
        if (frameWnd) {
            // The bounding box is in the parent's coordinates, so its centre goes through the
            // parent to reach world space.
            const engine::Rect r = frameWnd->boundingBox();
            from = frameWnd->getParent() ? frameWnd->getParent()->convertToWorldSpace({r.midX(), r.midY()})
                                         : engine::Point(r.midX(), r.midY());
        }
        CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(sprite, from, kFlyKind, kFlyTime, kFlyTime, count,
                                                                      reward->getInven(), false, 1.0f, "", 71, 200, 62);
    }
    // One answer completes at most one tier, the first whose mark is still hidden. With tier 1
    // visible and tier 2 hidden, tier 2 pops in and tier 3 stays as it is.
    for (int tier = 1; tier <= 3; ++tier) {
        CZQBaseSprite* mark = clearMark(tier);
        if (mark && !mark->isVisible()) {
            completeAction(tier);
            return;
        }
    }
}

void CSNGEventWnd::completeAction(int tier)
{
    if (CZQBaseSprite* mark = clearMark(tier))
        runClearAction(mark);
}

void CSNGEventWnd::runClearAction(CZQBaseSprite* mark)
{
    using namespace engine;
    // Scaled before the sequence starts, so the mark is already large when Show reveals it. It
    // shrinks to 0.6 in 0.2 s, then goes to 0.8, 0.7 and 0.8 in 0.05 s each. Once shown, the tier
    // is passed over by the next delivery answer.
    mark->setScale(kMarkStart);
    mark->runAction(Sequence::create(Show::create(), ScaleTo::create(0.2f, 0.6f), ScaleTo::create(0.05f, 0.8f),
                                     ScaleTo::create(0.05f, 0.7f), ScaleTo::create(0.05f, 0.8f)));
}

// --- ranking/get_rank_for_event --------------------------------------------------------------

void CSNGEventWnd::get_rank()
{
    // The list stays hidden until recive_get_rank gets a good answer; a failed request leaves it
    // hidden.
    if (m_rankList)
        m_rankList->setVisible(false);
    RequestParams params(cafereq::playerCafeId());
    params.add(0).add(0).add(0);
    cafereq::post(rankGate(), kRanking, rankCommand(), params, this, httpresponse_selector(&CSNGEventWnd::recive_get_rank),
                  rankCommand());
}

void CSNGEventWnd::recive_get_rank(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    if (m_rankList)
        m_rankList->setVisible(true);
    ReadServerData_get_rank(reply.text().c_str());
}

void CSNGEventWnd::ReadServerData_get_rank(const char* answer)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = answer && doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    // An answer that cannot be parsed keeps the old ranking, since vecRank is cleared only after
    // this check.
    if (!root)
        return;
    vecRank.clear();
    AnswerDocument::Node* ranks = root->first_node("RANKS");
    int own = 0, ownScore = 0;
    if (ranks) {
        own = attributeAs<int>(ranks, "MR");
        ownScore = attributeAs<int>(ranks, "MS");
        for (AnswerDocument::Node* r = ranks->first_node("RANK"); r; r = r->next_sibling("RANK")) {
            Rank_Info e;
            e.rank = attributeAs<int>(r, "NO");
            e.cafeId = attributeAs<int>(r, "ID");
            e.level = attributeAs<int>(r, "CL");
            e.score = attributeAs<int>(r, "SC");
            const char* name = first_attributeChar(r, "NM");
            e.name = name ? CurlApi::base64_decode(name) : std::string();
            const char* country = first_attributeChar(r, "LC");
            if (country && *country)
                e.country = country;
            vecRank.push_back(std::move(e));
        }
    }
    setMyRankInfo(own, ownScore);
    if (m_rankList) {
        // vecRank is complete before the count is handed over, because the rows look up their
        // entry in it by index.
        m_rankList->settotalItemCount(static_cast<unsigned>(vecRank.size()));
        m_rankList->updateScrollWnd(true, 0);
    }
}

void CSNGEventWnd::setMyRankInfo(int rank, int score)
{
    // Rank 1 with score 0 hides the own row; rank 1 with points, or rank 2 with score 0, shows it.
    if (rank == 1 && score == 0) {
        setShown(kOwnRow, false);
        return;
    }
    setShown(kOwnRow, true);
    if (CZQBaseSpriteWnd* medal = WndAtIndex(kOwnMedal)) {
        // Ranks 1 to 3 map to frames 0 to 2. The range check also keeps rank 0 from turning into a
        // huge unsigned frame number.
        medal->setVisible(rank >= 1 && rank <= 3);
        if (rank >= 1 && rank <= 3)
            if (CZQBaseSprite* s = medal->getWndSprite())
                s->ChangeFrame(static_cast<unsigned>(rank - 1));
    }
    UserData* record = cafereq::playerRecord();
    setLabel(kOwnRank, std::to_string(rank));
    setLabel(kOwnLevel, std::to_string(record ? record->getLevel() : 0));
    setLabel(kOwnName, nameOfRecord());
    setLabel(kOwnScore, std::to_string(score));
}

void CSNGEventWnd::ScrollItem_All_VisitOff()
{
    if (!m_rankList)
        return;
    for (CZQBaseSpriteWnd* slot : m_rankList->getSlots())
        if (slot)
            slot->setShown(CSNGEventItemWnd::kVisit, false);
}

void CSNGEventWnd::openRewardList()
{
    // Types 6, 8 and 9 open the ranking list; other types fall through to the order-complete list.
    const int type = eventType();
    auto& list = hudApi().CSNGRewardListWnd;
    if (type == 6 || type == 8 || type == 9)
        list.setShow_RewardList_For_EventRanking(true);
    else
        list.setShow_RewardList_For_EventRanking_OrderComplete(true);
}

// --- rows ------------------------------------------------------------------------------------

CSNGEventWnd* CSNGEventItemWnd::window() const
{
    // Climbs through the parents to the nearest event window. A row outside one gets null, which
    // setItemWnd and EventPro both check.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<CSNGEventWnd*>(n))
            return w;
    return nullptr;
}

CZQBaseSpriteWnd* CSNGEventItemWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGEventItemWnd::setItemWnd(int index)
{
    CSNGEventWnd* w = window();
    // The choice between the call and an empty vector yields a temporary, which this reference
    // keeps alive until the function ends. The entry read below may point into it, but must not be
    // kept any longer.
    const auto& ranks = w ? w->getRanks() : std::vector<Rank_Info>();
    if (index < 0 || index >= static_cast<int>(ranks.size()))
        return;
    CZQScrollItemWnd::setItemWnd(index);
    const Rank_Info& e = ranks[static_cast<std::size_t>(index)];
    // An entry with neither rank nor score hides its row and leaves the labels and m_cafeId at
    // their former values.
    if (e.rank == 0 && e.score == 0) {
        setVisible(false);
        return;
    }
    if (CZQBaseSpriteWnd* medal = WndAtIndex(kMedal)) {
        medal->setVisible(e.rank >= 1 && e.rank <= 3);
        if (e.rank >= 1 && e.rank <= 3)
            if (CZQBaseSprite* s = medal->getWndSprite())
                s->ChangeFrame(static_cast<unsigned>(e.rank - 1));
    }
    setLabel(kRank, std::to_string(e.rank));
    setLabel(kLevel, std::to_string(e.level));
    setLabel(kName, e.name);
    setLabel(kScore, std::to_string(e.score));
    m_cafeId = e.cafeId;
    // A row can be filled again for another index, so a visit button opened for the former entry
    // must not carry over.
    setShown(kVisit, false);
}

int CSNGEventItemWnd::EventPro(stWndEventPrc event)
{
    CSNGEventWnd* w = window();
    engine::logf("CSNGEventWnd::enumMSGType %d", static_cast<int>(event.message));
    if (event.message != WND_MSG_ENDED || !w)
        return 1;
    CZQBaseSpriteWnd* visit = WndAtIndex(kVisit);
    // The first tap on a row shows its visit button, the second one travels. Hiding comes first
    // because it covers this row too: in the other order the new button would vanish at once. A
    // row without a visit control goes straight on to the visit.
    if (visit && !visit->isVisible()) {
        w->ScrollItem_All_VisitOff();
        visit->setVisible(true);
        return 1;
    }
    if (m_cafeId == 0)
        return 1;
    w->setShow_Event(false);
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr)
        friends->move_FriendCafe(m_cafeId, true);
    return 1;
}
