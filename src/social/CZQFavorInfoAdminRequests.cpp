// The three favour requests that change an entry: asking friends (or withdrawing), doing a
// visited friend's favour, and collecting a favour a friend did.
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"
#include "guests/VAZStandPopStatusWnd.h"
#include "hud/HudApi.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/CSNGFriendvisit.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "trade/CSNGMachineWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

// Sends the favour requests and applies their answers to m_lists, to the target's effect and to
// the quest and mission counters. describeTarget turns a target into the type and ids used both
// for sending and for finding the entry afterwards. Between the two, the target waits in m_asking,
// m_doing or m_collecting, and the answer is parsed while that state is still set. Doing a favour
// may first stop at a prompt or the charge window, whose callbacks call fnDo_favor_sys_obj again
// to resume it. When doing or collecting fails, the lists are requested anew.
constexpr const char* kCategory = "friend";
constexpr const char* kCmdAsk = "req_favor_sys_obj";
constexpr const char* kCmdDo = "do_favor_sys_obj";
constexpr const char* kCmdDoNpc = "do_favor_sys_obj_for_npc";
constexpr const char* kCmdCollect = "done_favor_sys_obj";
constexpr const char* kGateAsk = "CZQFavorInfoAdmin:435";
constexpr const char* kGateDo = "CZQFavorInfoAdmin:1156";
constexpr const char* kGateCollect = "CZQFavorInfoAdmin:1576";
constexpr const char* kTagLists = "CZQFavorInfoAdmin::get_favors";
constexpr const char* kTagDo = "CZQFavorInfoAdmin::do_favor_sys_obj";

// A visited cafe with this id gets the do_favor_sys_obj_for_npc command instead of the usual one.
constexpr long kNpcCafe = 1;
// At most five open requests at once.
constexpr int kOpenRequests = 5;
// From the 101st favour of a day the player is asked once whether to go on.
constexpr int kFavoursBeforeAsking = 99;
// A friend takes five favours a day; the fifth clears the marks of the visited cafe.
constexpr int kFavoursPerFriend = 5;
// Only a favour item of this type goes through the charge prompt; subtype 35 is charge kind 5.
constexpr int kFavourItemType = 9;
constexpr int kFavourItemRibbonSubtype = 35;
constexpr int kChargeRibbonItem = 5;
constexpr int kChargeFavourItem = 4;
constexpr int kTextManyTitle = 637;
constexpr int kTextManyBody = 638;
constexpr int kFavorsAsync = 1;

// Effects of the targets.
constexpr int kMachineAsked = 28;
constexpr int kMachineWithdrawn = 29;
constexpr int kMachineDone = 6;
constexpr int kPetAsked = 17;
constexpr int kPetWithdrawn = 18;
constexpr int kPetDone = 7;
constexpr int kPetCollected = 16;
// Fly-outs of a favour's rewards and rising numbers of a collected one.
constexpr int kFlyExp = 13;
constexpr int kFlyStamp = 21;
constexpr float kFlyStep = 0.3f;
constexpr float kFlyStampDelay = 1.5f;
constexpr int kRiseNpc = 23;
constexpr float kRiseNpcSeconds = 1.5f;
constexpr int kRisePet = 1;
constexpr int kPushFavourKind = 12;
constexpr int kPushFavourText = 9121;
constexpr int kVillageQuestFavour = 38;
constexpr int kVillageQuestNpc = 31;
constexpr int kQuestDemandAsk = 31;
constexpr int kQuestDemandDone = 33;

// What a target sends: its type and its id when asking, doing and collecting.
struct Described {
    // Stays false until the type and ids have been read. Callers test it before they use the other
    // fields, cast the target or index m_lists with the kind.
    bool ok = false;
    int type = 0;
    // The three ids are equal for machines, buildings and pets; they differ for an NPC stand.
    long askId = 0;
    long doId = 0;
    long collectId = 0;
};

// The kind chooses the class to cast to, and a null target or one of another class is refused. A
// result with ok set therefore also justifies the plain static_casts the answer handlers make for
// the same kind and target.
Described describeTarget(int kind, engine::Node* target)
{
    Described d;
    switch (kind) {
    case FAVOR_KIND_MACHINE: {
        auto* machine = dynamic_cast<CSNGCatInnerObj*>(target);
        if (!machine || !machine->getObjData() || !machine->getObjInfo())
            return d;
        d.type = machine->getObjData()->getType();
        d.askId = d.doId = d.collectId = static_cast<long>(machine->getObjInfo()->getObjsId());
        break;
    }
    case FAVOR_KIND_OUTSIDE: {
        auto* building = dynamic_cast<CSNGCatOutObj*>(target);
        if (!building || !building->getVazObjData() || !building->getVazObjInfo())
            return d;
        d.type = building->getVazObjData()->getType();
        d.askId = d.doId = d.collectId = building->getVazObjInfo()->getObjsId();
        break;
    }
    case FAVOR_KIND_NPC: {
        auto* stand = dynamic_cast<CSNGCatInnerObj*>(target);
        if (!stand)
            return d;
        // A stand with billboard number 7 and object id 120 sends type 7 throughout, with id 0
        // when asking, 7 when doing and 120 when collecting. Without object info the collecting id
        // is 0, and that is not treated as a failure.
        d.type = stand->getNPCBillBoardVIPNum();
        d.askId = 0;
        d.doId = d.type;
        d.collectId = stand->getObjInfo() ? static_cast<long>(stand->getObjInfo()->getObjsId()) : 0;
        break;
    }
    case FAVOR_KIND_PET: {
        auto* pet = dynamic_cast<CZQPet*>(target);
        if (!pet || !pet->getPetData() || !pet->getPetInfo())
            return d;
        d.type = pet->getPetData()->getSubSpecies();
        d.askId = d.doId = d.collectId = pet->getPetInfo()->getIndex();
        break;
    }
    // An unknown kind leaves ok false, which also keeps it from being used as an index into
    // m_lists.
    default: return d;
    }
    d.ok = true;
    return d;
}

// Returns a friend only on the friend map and only when its FriendInfo exists, so callers can read
// that info without testing it again.
CSNGFriend* visitedFriend()
{
    if (!appApi().CZQGameLayer.getisFriendMap())
        return nullptr;
    auto* f = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return f && f->getFriendInfo() ? f : nullptr;
}

CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

// A missing element reads as 0, so callers cannot tell it from a real zero.
int numberOf(AnswerDocument::Node* top, const char* element, const char* attribute)
{
    AnswerDocument::Node* n = top ? top->first_node(element) : nullptr;
    return n ? attributeAs<int>(n, attribute) : 0;
}

void dailyMission(int mission, int count) { questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(mission, count); }

// The cafe whose lists are on screen: the visited friend's, else the own.
long cafeOnScreen()
{
    const CSNGFriend* f = visitedFriend();
    return f ? static_cast<long>(f->getFriendInfo()->getCafeId()) : cafereq::playerCafeId();
}

} // namespace

// --- friend/req_favor_sys_obj ---

int CZQFavorInfoAdmin::fnReq_favor_sys_obj_ToServer(int kind, engine::Node* target, int mode)
{
    if (!cafereq::passGate(kGateAsk))
        return 0;
    // Mode 1 asks and mode 0 withdraws. A kind of 0 or more in m_asking means an answer is still
    // awaited, so a second request is refused. The limit of open requests applies to asking alone;
    // with five open the player can still withdraw one.
    if (mode > 1 || mode < 0 || m_asking.kind >= 0 || (mode == 1 && fnFavorReqCount() >= kOpenRequests))
        return 0;
    const Described d = describeTarget(kind, target);
    if (!d.ok)
        return 0;
    // The RefPtr holds a reference to the target, so the node still exists when the answer comes,
    // even if it has left the screen.
    m_asking = {kind, engine::RefPtr<engine::Node>(target), mode};
    RequestParams params(cafereq::playerCafeId());
    params.add(kind).add(d.type).add(d.askId).add(mode);
    cafereq::send(kCategory, kCmdAsk, params, this, httpresponse_selector(&CZQFavorInfoAdmin::fnReq_favor_sys_obj_FromServer),
                  kTagLists);
    // Tells that the request was handed over, not that the server accepted it.
    return 1;
}

void CZQFavorInfoAdmin::fnReq_favor_sys_obj_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const FavourTarget asked = std::move(m_asking);
    // Cleared before the answer is looked at, since a kind left in m_asking would block each later
    // request, also after a failure.
    m_asking = {};
    const CurlAnswer reply(response);
    if (reply.succeeded() && asked.kind >= 0) {
        AnswerDocument doc;
        if (doc.parseFromFirstTag(reply.text().c_str()) && doc.top()) {
            const auto time = attributeAs<unsigned>(doc.top(), "timestamp");
            m_asking = asked;  // the parse reads the target it answers
            // An answer without REQFV gives index 0, which matches no building, as the count
            // starts at 1.
            fnReq_favor_sys_obj_FromServer_XML(time, numberOf(doc.top(), "REQFV", "IDX"));
            m_asking = {};
        }
    }
    // Success or not, the window that asked shows the lists as they are now.
    switch (asked.kind) {
    case FAVOR_KIND_OUTSIDE:
        if (CSNGOutFactoryWnd* w = CSNGOutFactoryWnd::shared())
            w->fnFavorCheck();
        break;
    case FAVOR_KIND_NPC:
        if (VAZStandPopStatusWnd* w = VAZStandPopStatusWnd::shared())
            w->CheckFavor();
        break;
    case FAVOR_KIND_MACHINE:
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->fnFavorCheck();
        break;
    default: break;
    }
}

void CZQFavorInfoAdmin::fnReq_favor_sys_obj_FromServer_XML(unsigned time, int index)
{
    const int kind = m_asking.kind;
    // Described again from the held target, because neither the type nor the ids are kept with the
    // request.
    const Described d = describeTarget(kind, m_asking.target.get());
    if (!d.ok)
        return;
    const bool asking = m_asking.mode == 1;
    auto& entries = m_lists[static_cast<std::size_t>(kind)];
    tagFAVORINFOCELL* entry = nullptr;
    // A withdrawal looks for the entry holding the target's id. Asking cannot do so, since the id
    // is written into the entry further down, so it goes by type.
    if (!asking) {
        for (tagFAVORINFOCELL& c : entries)
            if (c.objectId == static_cast<uint32_t>(d.askId) && !entry)
                entry = &c;
    } else if (kind == FAVOR_KIND_OUTSIDE) {
        // IDX counts the entries of the building's type from 1.
        int n = 0;
        // With type 8, IDX 2 and entries of types 8, 3 and 8, the count goes to 1, stays there for
        // the 3 and reaches 2 on the last entry, which is taken. The type test must stay first, or
        // entries of other types would be counted too.
        for (tagFAVORINFOCELL& c : entries)
            if (c.type == d.type && ++n == index && !entry)
                entry = &c;
    } else {
        // Outside buildings aside, the first entry of the type is taken and IDX is not used.
        for (tagFAVORINFOCELL& c : entries)
            if (c.type == d.type && !entry)
                entry = &c;
    }
    if (entry) {
        entry->time = asking ? time : 0;
        // A state of 0 is a free entry and 1 an open request; once a friend has done the favour,
        // the state holds that friend's cafe id.
        entry->state = asking ? 1 : 0;
        entry->objectId = asking ? static_cast<uint32_t>(d.askId) : 0;
        if (asking && kind != FAVOR_KIND_OUTSIDE && questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(4) == 6)
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kQuestDemandAsk);
    }
    // The effect is shown even when no entry was found. The casts rely on describeTarget having
    // accepted this kind and target above.
    engine::Node* target = m_asking.target.get();
    switch (kind) {
    case FAVOR_KIND_MACHINE:
        static_cast<CSNGCatInnerObj*>(target)->SetObjEffect(asking ? kMachineAsked : kMachineWithdrawn);
        break;
    case FAVOR_KIND_OUTSIDE:
        static_cast<CSNGCatOutObj*>(target)->fnSetObjEffect(asking ? kOutEffectFavor : kOutEffectFavorOff);
        break;
    // A withdrawn NPC request shows the same effect as an asked one.
    case FAVOR_KIND_NPC: static_cast<CSNGCatInnerObj*>(target)->SetObjEffect(kMachineAsked); break;
    case FAVOR_KIND_PET: static_cast<CZQPet*>(target)->SetPetEffect(asking ? kPetAsked : kPetWithdrawn); break;
    default: break;
    }
    hudApi().CZQHudInfoLayer.setUserdata(cafereq::playerRecord());
}

// --- friend/do_favor_sys_obj ---

void CZQFavorInfoAdmin::clearDoing()
{
    // Both parts go together: a remembered kind left behind would make the next call of
    // fnDo_favor_sys_obj resume the old favour instead of storing its own target.
    m_doing = {};
    m_rememberedKind = -1;
}

void CZQFavorInfoAdmin::openFavourCharge()
{
    const ObjData* item = m_doing.item;
    // Only a favour item opens the charge prompt; without one nothing waits behind it.
    if (!item || item->getType() != kFavourItemType) {
        clearDoing();
        return;
    }
    // The charge window stands between the choice and the request: its success callback sends the
    // favour, its failure callback forgets it.
    const int kind = item->getSubtype() == kFavourItemRibbonSubtype ? kChargeRibbonItem : kChargeFavourItem;
    shopApi().VAZCharge.fnChargeShow(true, kind, 1, this,
                                     engine::callfuncND_selector(&CZQFavorInfoAdmin::CBDo_favor_sys_obj_with_ribbon_success),
                                     engine::callfuncND_selector(&CZQFavorInfoAdmin::CBDo_favor_sys_obj_fail));
}

int CZQFavorInfoAdmin::fnDo_favor_sys_obj(int kind, engine::Node* target, ObjData* item, int payment)
{
    // Two values mean a plain favour; folding them into one lets CBDo_favor_sys_obj_success test
    // for a single value.
    if (payment == DO_FAVOR_PLAIN_0)
        payment = DO_FAVOR_PLAIN;
    // A favour is always on the visited friend's cafe: without one there is no cafe to send.
    const CSNGFriend* visited = visitedFriend();
    if (!visited) {
        // Also drops a favour still waiting behind a prompt, in case the player has left the
        // friend meanwhile.
        clearDoing();
        return 0;
    }
    // A negative remembered kind means a new favour. Otherwise the call resumes one that waited
    // behind a prompt, and what was stored in m_doing counts, not the arguments.
    if (m_rememberedKind < 0) {
        m_doing = {kind, engine::RefPtr<engine::Node>(target), item, payment};
        const UserData* record = cafereq::playerRecord();
        // A count of 99 goes through and 100 brings the prompt. m_confirmShown is set along with
        // it, so the resumed call and later favours are not asked again.
        if (record && record->getFavoerCount() > kFavoursBeforeAsking && !m_confirmShown) {
            // The kind moves to m_rememberedKind while the prompt is open, so m_doing does not
            // look like a request already sent; the target, item and payment stay in m_doing.
            m_doing.kind = -1;
            m_rememberedKind = kind;
            m_confirmShown = true;
            CZQWndControler* ctrl = CZQWndControler::sharedUIController();
            CSNGMessageBox* box = ctrl ? ctrl->getMessageBox() : nullptr;
            if (box) {
                // Without the text table the box opens with an empty title and body.
                CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
                const std::string title = texts ? texts->getLocalizationText(kTextManyTitle) : std::string();
                const std::string body = texts ? texts->getLocalizationText(kTextManyBody) : std::string();
                box->VAZMessageBox(title.c_str(), body.c_str(), MSGBOX_YESNO, this,
                                   engine::callfuncND_selector(&CZQFavorInfoAdmin::CBDo_favor_sys_obj_success), 0, 0,
                                   engine::callfuncND_selector(&CZQFavorInfoAdmin::CBDo_favor_sys_obj_fail), nullptr,
                                   nullptr);
            }
            return 0;
        }
        // A favour paid with an item sends nothing yet; it goes on when the charge window reports
        // success.
        if (payment == DO_FAVOR_ITEM) {
            m_doing.kind = -1;
            m_rememberedKind = kind;
            openFavourCharge();
            return 0;
        }
    } else {
        // Taking the kind back and clearing the remembered one makes the next call a new favour
        // again. This branch passes over both prompts, so neither can open twice for one favour.
        m_doing.kind = m_rememberedKind;
        m_rememberedKind = -1;
    }
    // Read at sending time, after any prompt, so the type and ids are the target's current ones.
    const Described d = describeTarget(m_doing.kind, m_doing.target.get());
    if (!d.ok) {
        clearDoing();
        return 0;
    }
    const long friendCafe = static_cast<long>(visited->getFriendInfo()->getCafeId());
    RequestParams params(friendCafe);
    // The visited cafe leads the parameters and the player's own follows the type, the reverse of
    // asking and collecting, where the own cafe leads.
    params.add(m_doing.kind).add(d.type).add(cafereq::playerCafeId()).add(d.doId).add(0).add(0).add(0);
    if (!cafereq::post(kGateDo, kCategory, friendCafe == kNpcCafe ? kCmdDoNpc : kCmdDo, params, this,
                       httpresponse_selector(&CZQFavorInfoAdmin::fnDo_favor_sys_obj_FromServer), kTagDo)) {
        // A refused post brings no answer that could clear the pending favour, so it is cleared
        // here.
        clearDoing();
        return 0;
    }
    return 1;
}

void CZQFavorInfoAdmin::CBDo_favor_sys_obj_success(engine::Node*, void*)
{
    // Reached when the player agrees to go on past the daily prompt. A plain favour is sent at
    // once, while one paid with an item still has to pass the charge window.
    if (m_doing.payment == DO_FAVOR_PLAIN) {
        fnDo_favor_sys_obj(m_rememberedKind, m_doing.target.get(), m_doing.item, DO_FAVOR_PLAIN);
        return;
    }
    openFavourCharge();
}

void CZQFavorInfoAdmin::CBDo_favor_sys_obj_with_ribbon_success(engine::Node*, void*)
{
    // The remembered kind is still set here, so the call takes the resuming branch and sends the
    // request without a further prompt.
    fnDo_favor_sys_obj(m_rememberedKind, m_doing.target.get(), m_doing.item, DO_FAVOR_PAID);
}

void CZQFavorInfoAdmin::CBDo_favor_sys_obj_fail(engine::Node*, void*) { clearDoing(); }

void CZQFavorInfoAdmin::fnDo_favor_sys_obj_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A kind below 0 means no sent favour is pending, so the answer has no target to apply to and
    // is handled like a failure.
    if (!reply.succeeded() || m_doing.kind < 0) {
        m_doing = {};
        // The local entries may no longer match the server, so the lists of the cafe on screen are
        // requested again.
        m_refresh = true;
        fnGetfavorsToServer(cafeOnScreen(), kFavorsAsync);
        return;
    }
    dailyMission(19, 1);
    CSNGFriend* visited = visitedFriend();
    FriendInfo* record = visited ? visited->getFriendInfo() : nullptr;
    if (record) {
        // The first favour on this friend also notes the server's time: a count going from 0 to 1
        // sets it, later ones leave it alone.
        record->setFVC(record->getFVC() + 1);
        if (record->getFVC() == 1)
            record->setFVT(static_cast<int32_t>(server_time::serverNow()));
    }
    if (CSNGFriendMgr* friends = friendMgr())
        friends->setTotalFVC(friends->getTotalFVC() + 1);
    // Has to run while m_doing still holds the kind and target, which is why m_doing is cleared at
    // the very end.
    const int stamps = fnDo_favor_sys_obj_FromServer_XML(reply.text().c_str());
    // Comes after the parse, which has just put the done effect on the target; resetting earlier
    // would leave that mark standing after the fifth favour.
    if (record && record->getFVC() >= kFavoursPerFriend)
        fnFavorEffectReset();
    if (record) {
        appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(record->getCafeId()), kPushFavourKind, kPushFavourText);
        socialApi().CSNGFriendvisit.fnFavorCountUpdate();
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestFavour, 0, 0, 0, 0, 0, 0, 0);
    }
    const UserData* own = cafereq::playerRecord();
    // Sent after the parse because m_lastEventPoints is filled there. Missing records are logged
    // as 0.
    CZQOrvaneLog::instance().SendLog(
        "friend", "do_favor_sys_obj",
        "stamp:" + std::to_string(stamps) + "; total:" + std::to_string(own ? own->getFavoerCount() : 0) +
            "; title:" + std::to_string(own ? own->getTitleIndex() : 0) +
            "; F:" + std::to_string(record ? record->getCafeId() : 0) + "; MP:" + std::to_string(m_lastEventPoints));
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(6, 1, 0, 0, 0, 0, 0);
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(12, 1, 0);
    m_doing = {};
}

int CZQFavorInfoAdmin::fnDo_favor_sys_obj_FromServer_XML(const char* text)
{
    AnswerDocument doc;
    // An unreadable answer reports 0 stamps and leaves the entries and the target's effect
    // untouched.
    if (!text || !doc.parseFromFirstTag(text) || !doc.top())
        return 0;
    AnswerDocument::Node* top = doc.top();
    const auto time = attributeAs<unsigned>(top, "timestamp");
    const int kind = m_doing.kind;
    const Described d = describeTarget(kind, m_doing.target.get());
    const UserData* own = cafereq::playerRecord();
    const auto ownCafe = static_cast<uint32_t>(cafereq::playerCafeId());
    if (d.ok) {
        auto& entries = m_lists[static_cast<std::size_t>(kind)];
        tagFAVORINFOCELL* entry = nullptr;
        // Machines, pets and NPCs are found by type. Buildings go by object id, and only while the
        // state is 0 or 1, since a higher state is the cafe id of a friend who already did the
        // favour.
        for (tagFAVORINFOCELL& c : entries) {
            if (entry)
                break;
            if (kind == FAVOR_KIND_NPC)
                entry = c.type == d.type ? &c : nullptr;
            else if (kind == FAVOR_KIND_OUTSIDE)
                entry = c.objectId == static_cast<uint32_t>(d.doId) && c.state <= 1 ? &c : nullptr;
            else
                entry = c.type == d.type ? &c : nullptr;
        }
        // An open entry may not carry this building's id. For id 41 of type 8, the first entry of
        // type 8 with state 0 or 1 is taken and given id 41, so later searches by id find it.
        if (!entry && kind == FAVOR_KIND_OUTSIDE)
            for (tagFAVORINFOCELL& c : entries)
                if (!entry && c.type == d.type && c.state <= 1) {
                    entry = &c;
                    c.objectId = static_cast<uint32_t>(d.doId);
                }
        if (entry) {
            entry->time = time;
            // The player's own cafe id marks who did the favour, and takes the entry out of the
            // open states.
            entry->state = ownCafe;
            // This amount is what collecting falls back on when the answer names no value.
            entry->amount = kind == FAVOR_KIND_NPC ? 1 : 5;
            entry->name = own ? own->getName() : std::string();
        }
        engine::Node* target = m_doing.target.get();
        switch (kind) {
        case FAVOR_KIND_MACHINE:
        case FAVOR_KIND_NPC: {
            auto* object = static_cast<CSNGCatInnerObj*>(target);
            // The object itself also carries who did the favour; without a player record both
            // fields are emptied, not left with an earlier friend's data.
            if (CSNGObjectInfo* info = object->getObjInfo()) {
                info->setFavorFacebookId(own ? own->getFacebookId() : std::string());
                info->setFavorName(own ? own->getName() : std::string());
            }
            object->SetObjEffect(kMachineDone);
            break;
        }
        case FAVOR_KIND_OUTSIDE: {
            auto* building = static_cast<CSNGCatOutObj*>(target);
            if (CSNGOutObjectInfo* info = building->getVazObjInfo()) {
                info->setFavorFaceBookId(own ? own->getFacebookId() : std::string());
                info->setFavorName(own ? own->getName() : std::string());
            }
            building->fnSetObjEffect(kOutEffectFriendProfile);
            break;
        }
        case FAVOR_KIND_PET: static_cast<CZQPet*>(target)->SetPetEffect(kPetDone); break;
        default: break;
        }
    }
    // Each answer attribute is read once: the reader takes it as it reads it.
    const int stamps = numberOf(top, "Stamp", "CNT");
    // The rewards start from the target's own origin in world coordinates, or from 0,0 when no
    // target is held.
    const engine::Point at = m_doing.target ? m_doing.target->convertToWorldSpace({0, 0}) : engine::Point{};
    // Rewards fly only while the visit overlay is there with its button for going home.
    if (CSNGFriendvisit* overlay = CSNGFriendvisit::shared(); overlay && overlay->getBackHomeBtn())
        flyFavourRewards(at, stamps);
    // Kept in a member because the log line is written by the caller, after this method has
    // returned.
    m_lastEventPoints = numberOf(top, "ME", "P");
    eventsApi().CZQMonthEventAdmin.fnPointFromAction(8, at, m_lastEventPoints, 0, false);
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == 43) {
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kQuestDemandDone);
        hudApi().VAZFavorWnd.fnShow_Favor_IncafeObj(false, nullptr);  // closes the bubble
    }
    return stamps;
}

void CZQFavorInfoAdmin::flyFavourRewards(engine::Point from, int stamps) const
{
    CZQEffectAction* fx = CZQEffectAction::GetInstance();
    const UserData* own = cafereq::playerRecord();
    // Experience is the record's present value less the one noted before: 1250 against 1200 flies
    // 50. No gain flies nothing.
    const int64_t exp = (own ? own->getREXP() : 0) - appApi().CZQGameLayer.getBeforeServerExp();
    if (exp > 0)
        fx->SetEffectActionUI(from, kFlyExp, kFlyStep, kFlyStep, static_cast<int>(exp));
    // Stamps fly up to a favour count of 99. CNT is a total, so 43 with 40 noted before gives 3; a
    // difference of 0 is still shown as one stamp.
    if (own && own->getFavoerCount() <= kFavoursBeforeAsking) {
        const int gained = stamps - appApi().CZQGameLayer.getBeforFavorStamp();
        fx->SetEffectActionUI(from, kFlyStamp, kFlyStep, kFlyStampDelay, gained == 0 ? 1 : gained);
    }
    appApi().CZQGameLayer.setisPresent(true);
}

// --- friend/done_favor_sys_obj ---

int CZQFavorInfoAdmin::fnDone_favor_sys_obj(int kind, engine::Node* target)
{
    const Described d = describeTarget(kind, target);
    if (!d.ok)
        return 0;
    // Stored before posting, so the answer handler finds the target; a refused post clears it
    // again below.
    m_collecting = {kind, engine::RefPtr<engine::Node>(target), 0};
    unsigned favouring = 0;
    // What fnFavorCheck returns is sent as the third value after the cafe. Machines and buildings
    // are passed along with their id, while an NPC is looked up by its type instead of an object
    // id.
    switch (kind) {
    case FAVOR_KIND_MACHINE:
        favouring = fnFavorCheck(kind, static_cast<unsigned>(d.collectId), static_cast<CSNGCatInnerObj*>(target), nullptr, 0);
        break;
    case FAVOR_KIND_OUTSIDE:
        favouring = fnFavorCheck(kind, static_cast<unsigned>(d.collectId), nullptr, static_cast<CSNGCatOutObj*>(target), 0);
        break;
    case FAVOR_KIND_NPC: favouring = fnFavorCheck(kind, static_cast<unsigned>(d.type), nullptr, nullptr, d.type); break;
    case FAVOR_KIND_PET: favouring = fnFavorCheck(kind, static_cast<unsigned>(d.collectId), nullptr, nullptr, 0); break;
    default: break;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(kind).add(d.type).add(static_cast<long>(favouring)).add(d.collectId);
    if (!cafereq::post(kGateCollect, kCategory, kCmdCollect, params, this,
                       httpresponse_selector(&CZQFavorInfoAdmin::fnDone_favor_sys_obj_FromServer), kTagLists)) {
        m_collecting = {};
        return 0;
    }
    return 1;
}

void CZQFavorInfoAdmin::fnDone_favor_sys_obj_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Handled as when doing a favour fails: the pending target is dropped and the lists on screen
    // are loaded again.
    if (!reply.succeeded() || m_collecting.kind < 0) {
        m_collecting = {};
        m_refresh = true;
        fnGetfavorsToServer(cafeOnScreen(), kFavorsAsync);
        return;
    }
    // Parsed before m_collecting is cleared, as the parse takes its kind and target from there.
    fnDone_favor_sys_obj_FromServer_XML(reply.text().c_str());
    m_collecting = {};
}

void CZQFavorInfoAdmin::fnDone_favor_sys_obj_FromServer_XML(const char* text)
{
    AnswerDocument doc;
    if (!text || !doc.parseFromFirstTag(text) || !doc.top())
        return;
    AnswerDocument::Node* top = doc.top();
    const auto time = attributeAs<unsigned>(top, "timestamp");
    const int odd = numberOf(top, "Favor", "ODD");
    const int bonus = numberOf(top, "Favor", "B");
    const int level = numberOf(top, "Favor", "L");
    const int kind = m_collecting.kind;
    engine::Node* target = m_collecting.target.get();
    const Described d = describeTarget(kind, target);
    if (!d.ok)
        return;

    // Entries are matched by type, except for buildings, where the object id replaces it below
    // because several buildings can share one type.
    int key = d.type;
    NpcInfo* npc = nullptr;
    switch (kind) {
    case FAVOR_KIND_MACHINE:
        static_cast<CSNGCatInnerObj*>(target)->SetObjEffect(0);
        dailyMission(7, 1);
        break;
    case FAVOR_KIND_OUTSIDE:
        static_cast<CSNGCatOutObj*>(target)->fnSelectAction(kOutEffectNone);
        key = static_cast<int>(d.collectId);
        dailyMission(17, 1);
        break;
    case FAVOR_KIND_NPC: {
        static_cast<CSNGCatInnerObj*>(target)->SetObjEffect(0);
        dailyMission(15, 2);
        CSNGAvataWnd* avata = CSNGAvataWnd::shared();
        // Without the guest window, or with no NPC under this number, npc stays null; the
        // friendliness steps are skipped and the rest goes on.
        npc = avata ? avata->getVector_NpcInfo_AtVipIndex(d.type) : nullptr;
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        if (npc && tables) {
            // The level is looked up for the experience after this favour: with 9 points it asks
            // for 10, and the points are raised to 10 two lines on.
            const int friendliness = tables->getUserInfo_ChangeFriendlyLevel(static_cast<int>(npc->friendlyExp) + 1);
            npc->friendlyLevel = static_cast<uint8_t>(friendliness);
            npc->friendlyExp += 1;
            // avata needs no test of its own here, because npc could only have come from it.
            hudApi().CZQHudInfoLayer.setScaleAction_OnOff(avata->get_Do_OpenNpc());
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestNpc, d.type, friendliness, 0, 0, 0, 0, 0);
        }
        break;
    }
    default: break;
    }

    auto& entries = m_lists[static_cast<std::size_t>(kind)];
    tagFAVORINFOCELL* entry = nullptr;
    for (tagFAVORINFOCELL& c : entries)
        if (!entry && (kind == FAVOR_KIND_OUTSIDE ? c.objectId == static_cast<uint32_t>(key) : c.type == key))
            entry = &c;
    // By now the target's effect and the daily mission are already done; without an entry there is
    // no repair, no experience and no log line.
    if (!entry)
        return;
    // Without a value in the answer the entry's own amount is given, except on a pet.
    const int value = odd != 0 || kind == FAVOR_KIND_PET ? odd : static_cast<int>(entry->amount);
    std::string detail;
    // An ODD of 0 with an entry amount of 5 gives a value of 5, but 0 for a pet. The value is
    // fixed before the entry is cleared at the end.
    switch (kind) {
    case FAVOR_KIND_MACHINE: {
        auto* machine = static_cast<CSNGCatInnerObj*>(target);
        // The value goes in negated, 5 as -5, and the number returned is logged as the state after
        // the repair.
        const int after = outsideApi().ZQUpgradeObjectData.fnDurabilityValue(machine, -value);
        machine->SetObjEffect(0);
        machine->fnRepairObj();
        detail = "INCAFE Value:" + std::to_string(value) + "; ObjType:" + std::to_string(d.type) +
                 "; AFD:" + std::to_string(after);
        break;
    }
    case FAVOR_KIND_OUTSIDE: {
        auto* building = static_cast<CSNGCatOutObj*>(target);
        int after = 0;
        // Only slot buildings have their durability changed; for another building the log shows 0,
        // while its effect and repair calls still run.
        if (auto* slot = dynamic_cast<CSNGSlotOutObj*>(building))
            after = ZQUpgradeObjectData::getShareUpgradeObjectData()->fnDurabilityValue_Out(slot, -value);
        building->fnSelectAction(kOutEffectNone);
        building->fnRepairObj();
        detail = "OUTCAFE Value:" + std::to_string(value) + "; ObjType:" + std::to_string(d.type) +
                 "; AFD:" + std::to_string(after);
        break;
    }
    case FAVOR_KIND_NPC: {
        // Added on top of the single point given above, to the same NpcInfo.
        if (npc)
            npc->friendlyExp += static_cast<uint32_t>(value);
        auto* stand = static_cast<CSNGCatInnerObj*>(target);
        CZQEffectAction::GetInstance()->SetEffectAction_UpAni(stand, kRiseNpc, kRiseNpcSeconds, 0, value, nullptr, 0);
        stand->SetObjEffect(0);
        stand->fnRepairObj();
        detail = "NPC Value:" + std::to_string(value) + "; NPC:" + std::to_string(d.type) +
                 "; NPCExp:" + std::to_string(npc ? npc->friendlyExp : 0);
        break;
    }
    case FAVOR_KIND_PET: {
        auto* pet = static_cast<CZQPet*>(target);
        pet->SetPetEffect(kPetCollected);
        // A pet whose answer has no ODD gets no rising number, and its experience is written back
        // unchanged.
        if (value > 0)
            CZQEffectAction::GetInstance()->SetEffectAction_UpAni(pet, kRisePet, 0, 0, value, nullptr, 0);
        PetInfo* info = pet->getPetInfo();
        info->setEXP(info->getEXP() + value);
        // The level only goes up: a pet at 3 moves to an answered 4, while a missing L reads as 0
        // and changes nothing. The bonus is taken together with a new level alone, and both are
        // set before setHP_Max runs.
        if (info->getLevel() < level) {
            info->setLevel(level);
            info->setBonusStat(bonus);
            pet->setHP_Max(false);
            pet->StartLevelUpAni(false);
        }
        detail = "PET Value:" + std::to_string(value) + "; Pet:" + std::to_string(d.type) +
                 "; EXP:" + std::to_string(info->getEXP());
        break;
    }
    default: break;
    }
    // The entry becomes free for a new request. Its time is that of this answer, whereas a
    // withdrawal sets it to 0.
    entry->time = time;
    entry->state = 0;
    entry->objectId = 0;
    entry->amount = 0;
    CZQOrvaneLog::instance().SendLog("friend", "done_favor_sys_obj", detail);
}
