// The order window's touches: item details and bookmarks, the tape's tear, the complete button
// (the VIP question, the guest checks, the readiness, the completion or the shortage popup), the
// ad order and the bonus ad, delete, spice, help and close; and the two answers the window takes.
#include "trade/CSNGCustomerOrderWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/VAZReceiptWnd.h"
#include "hud/CSNGPopUp_Lake.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/AdOrderAnswer.h"
#include "trade/OrderWindowParts.h"
#include "trade/TradeApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

// Tags handed to fnNetworkCountCheck, so that each of the two ad paths asks under its own name.
constexpr const char* kGateBonusAd = "CSNGCustomerOrderWnd::CB_ADView:857";
constexpr const char* kGateAdOrder = "CSNGCustomerOrderWnd::CBCompleteCafeAD:1082";
// The VIP question comes for these guests at a level above the other.
constexpr int kFirstVip = 17, kLastVip = 24;
// The comparison is strict, so the question first comes at level 7, the level from which the pet
// list fills.
constexpr int kVipQuestionLevel = 6;
// Missing goods are pointed at from this level.
constexpr int kBookmarkLevel = 5;
// Tutorial quests with their own close rules.
constexpr int kTapeQuest = 12;
// While either quest runs, onClose refuses to close the window and the spice button does nothing.
constexpr int kHeldQuests[] = {33, 34};
// Kind of the shortage popup that completes a guest order.
constexpr uint8_t kShortageGuest = 1;
// Room for text 239 with a guest's name.
constexpr std::size_t kSealedCapacity = 256;

int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

int tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

// Gives null for an id of 0 or less as well as for a missing table, so callers can pass the id of
// an empty slot straight in.
ObjData* goodsRecord(int id)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return id > 0 && table ? table->FindObjData(CSNGCustomerOrderWnd::kGoodsType, id) : nullptr;
}

// On false both ad paths stop before they touch the pending-ad flag.
bool gate(const char* tag) { return appApi().CZQGameLayer.fnNetworkCountCheck(tag, false, false, false); }

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

} // namespace

// --- touches --------------------------------------------------------------------------------

int CSNGCustomerOrderWnd::itemRowOf(int control)
{
    // The four controls of a row all lead to the same item. The position in this table is the row
    // number given to itemId, so the rows must keep the order that itemId expects.
    static constexpr int kRows[kItems][4] = {{kPanelA, kIconA, kTouchA, kCheckA},
                                             {kPanelB, kIconB, kTouchB, kCheckB},
                                             {kPanelC, kIconC, kTouchC, kCheckC},
                                             {kPanelD, kIconD, kTouchD, kCheckD},
                                             {kSpecial2, kIconE, kTouchE, kCheckE}};
    for (int r = 0; r < kItems; ++r)
        if (std::find(std::begin(kRows[r]), std::end(kRows[r]), control) != std::end(kRows[r]))
            return r;
    return -1;
}

// A touch is followed from its start: the first message stores the point, moves are measured from
// it, and the release acts on the control under it. The result is 1 for every message, handled or
// not.
int CSNGCustomerOrderWnd::EventPro(stWndEventPrc event)
{
    switch (event.message) {
    case WND_MSG_BEGAN: touchBegan(event); break;
    case WND_MSG_MOVED:
        // The difference is signed and horizontal, so a drag to the left or straight down does not
        // build up towards the tear.
        if (static_cast<int>(event.point.x - m_touchBegan.x) > kTearDistance)
            tearTape();
        break;
    case WND_MSG_ENDED: touchEnded(event); break;
    default: break;
    }
    return 1;
}

void CSNGCustomerOrderWnd::touchBegan(const stWndEventPrc& event)
{
    const int row = itemRowOf(event.index);
    if (row >= 0)
        if (ObjData* item = goodsRecord(itemId(m_order, row)))
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->PopUp_Detail(item, event.point, true);
    // Stored for every touch, whether or not it began on an item, since the tear is measured from
    // here.
    m_touchBegan = event.point;
}

void CSNGCustomerOrderWnd::touchEnded(const stWndEventPrc& event)
{
    // A release anywhere hides the bubble; the info button then does not reopen it.
    CZQBaseSpriteWnd* bubble = WndAtIndex(kInfoBubble);
    const bool bubbleWasOpen = bubble && bubble->isVisible();
    if (bubbleWasOpen)
        bubble->setVisible(false);
    if (const int row = itemRowOf(event.index); row >= 0) {
        ObjData* item = goodsRecord(itemId(m_order, row));
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Rows below ODER_INFO::kItems share one count, while the special item has its own.
        const int need = row < ODER_INFO::kItems ? m_order.count : m_order.specialCount;
        // At level 5, with 4 needed and 3 in storage, the item gets its bookmark and the window
        // closes. With 4 in storage, or at level 4, the release does nothing more.
        if (item && playerLevel() >= kBookmarkLevel && storage && storage->getStorage_Obj_Count(item) < need) {
            questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(item->getIndex());
            closeWindow();
        }
        return;
    }
    switch (event.index) {
    case kInfo:
        if (bubble && !bubbleWasOpen)
            bubble->setVisible(true);
        // Runs whether the tap opened the bubble or closed it: if a node with tag 1 hangs on the
        // button, it is passed on to advance the scenario.
        if (CZQBaseSpriteWnd* info = WndAtIndex(kInfo))
            if (engine::Node* pointer = info->getChildByTag(1))
                questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);
        break;
    case kWatchAd: onWatchAd(); break;
    case kDelete:
        // This only asks. The order is deleted in fnPopUpResultDeleteOrder, once the answer comes
        // back.
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZMessageBox(langText(kTextDeleteTitle).c_str(), langText(kTextDeleteBody).c_str(), MSGBOX_YESNO, this,
                             engine::callfuncND_selector(&CSNGCustomerOrderWnd::fnPopUpResultDeleteOrder), 0, 0,
                             nullptr, nullptr, nullptr);
        break;
    case kComplete: onComplete(); break;
    case kClose: onClose(); break;
    case kSpice: {
        const int quest = tutorialQuest();
        if (quest == kHeldQuests[0] || quest == kHeldQuests[1])
            break;
        tradeApi().VAZSpiceWnd.fnSpiceView(true, m_order);
        closeWindow();
        break;
    }
    case kHelp:
        if (tutorialQuest() <= 0)
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->showWndController_HelpWnd(true, kLayout);
        break;
    case kPetSwitchOff: switchPetPart(false); break;
    case kPetSwitchOn: switchPetPart(true); break;
    case kSpecialBtn: {
        // The guest is looked up at the tap, not when the window opened, so the pet list is
        // offered only for a guest the manager can still find.
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        if (guests && guests->SerchGuest_atGuestIndex(m_order.guestIndex)) {
            setShown(kSpecialBtn, false);
            setPetSpecial_ScrollItem();
        } else {
            CZQWndControler::messageBox(kTextNotSeatedTitle, kTextNotSeated);
        }
        break;
    }
    default: break;
    }
}

// These refusals cover the close button alone. Other paths call closeWindow directly and are not
// held back by the tutorial.
void CSNGCustomerOrderWnd::onClose()
{
    const int quest = tutorialQuest();
    if (quest == kTapeQuest && m_tapeImg && m_tapeImg->isVisible()) {
        CZQWndControler::messageBox(kTextNoticeTitle, kTextTapeNotYet);
        return;
    }
    if (quest == kHeldQuests[0] || quest == kHeldQuests[1]) {
        CZQWndControler::messageBox(kTextNoticeTitle, kTextTutorialClose);
        return;
    }
    closeWindow();
}

void CSNGCustomerOrderWnd::onWatchAd()
{
    if (!gate(kGateBonusAd))
        return;
    auto& ad = shopApi().ZQAd;
    // The pending-ad flag closes the gate: it is raised only when a video plays.
    if (!ad.fnADCheck(false))
        return;
    // Raised before fnADShow, so the flag already stands by the time CB_ADView can run.
    appApi().CZQGameLayer.setNetworkCheckAD(true);
    ad.fnADShow(this, engine::callfunc_selector(&CSNGCustomerOrderWnd::CB_ADView));
}

void CSNGCustomerOrderWnd::CB_ADView()
{
    // The window stays open after the bonus video, unlike after an ad order, where
    // CBCompleteCafeAD closes it.
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->complete_watch_ad(m_order.guestIndex);
}

// --- completing -----------------------------------------------------------------------------

void CSNGCustomerOrderWnd::onComplete()
{
    const int guest = m_order.guestIndex;
    // Guest 20 at level 7 with no special item gets the question. Guest 16 or 25, a player at
    // level 6, or an order that already has a special item goes straight on.
    if (guest >= kFirstVip && guest <= kLastVip && m_order.specialItem < 1 && playerLevel() > kVipQuestionLevel) {
        // The two callbacks carry on from here: fnGetSpecialOrderPetCute looks for a pet,
        // fnCompleteCafeOrderStart completes the goods. Until one of them runs, nothing is
        // completed, hence the return.
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZMessageBox(langText(kTextInfoTitle).c_str(), langText(kTextVipQuestion).c_str(), MSGBOX_YES603, this,
                             engine::callfuncND_selector(&CSNGCustomerOrderWnd::fnGetSpecialOrderPetCute), 0, 0,
                             engine::callfuncND_selector(&CSNGCustomerOrderWnd::fnCompleteCafeOrderStart), nullptr,
                             nullptr);
        return;
    }
    if (guest < 1)
        return;
    // A first item of 0 marks an order fulfilled by watching an ad. Its gold and count fields then
    // carry the kind and amount of the reward.
    if (m_order.items[0] == 0) {
        if (!gate(kGateAdOrder))
            return;
        appApi().CZQGameLayer.setNetworkCheckAD(true);
        auto& ad = shopApi().ZQAd;
        // With a video ready, completion waits for CBCompleteCafeAD, which passes true as the last
        // argument. Without one the order is completed at once, with false in that place.
        if (ad.fnADCheck(false)) {
            ad.fnADShow(this, engine::callfunc_selector(&CSNGCustomerOrderWnd::CBCompleteCafeAD));
            return;
        }
        m_adRewardKind = m_order.gold;
        m_adRewardCount = m_order.count;
        if (CZQGuestMgr* guests = CZQGuestMgr::shared())
            guests->complete_cafe_ad(guest, false, false);
        closeWindow();
        return;
    }
    // Zero was handled above, so this stops negative ids only.
    if (m_order.items[0] < 1)
        return;
    completeGoods();
}

// Repeats the guest and item checks, because the VIP question leaves onComplete before it reaches
// them.
void CSNGCustomerOrderWnd::fnCompleteCafeOrderStart(engine::Node*, void*)
{
    if (m_order.guestIndex >= 1 && m_order.items[0] > 0)
        completeGoods();
}

// Last step of a goods order, reached from onComplete or through the VIP question. The seat checks
// come first and leave the window open behind their message; past them the window closes, whether
// the order completes or the shortage popup takes over.
void CSNGCustomerOrderWnd::completeGoods()
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests)
        return;
    const int guest = m_order.guestIndex;
    // A guest the manager does not find skips both seat checks and goes on to the readiness test.
    if (CZQGuest* seated = guests->SerchGuest_atGuestIndex(guest)) {
        CSNGCatInnerChairObj* chair = seated->getSitChair();
        CSNGCatInnerTableObj* table = chair ? chair->getdependencyTable() : nullptr;
        if (table && table->getMatching() && seated->getVipNumber() != 0) {
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->VAZImageMessageBox(0, langText(kTextMatched).c_str(), nullptr, nullptr);
            return;
        }
        if (seated->getSpecialOrderEff() && seated->getSpecialOrderEff()->isVisible()) {
            const std::string name = guests->getGuestName_At_GuestIndex(guest);
            const auto body = formatChecked(langText(kTextSealed), kSealedCapacity, "sealed order", name.c_str());
            // If the text could not be formatted, the box gets an empty body in its place.
            CZQWndControler::messageBoxText(std::string(), body ? *body : std::string());
            return;
        }
    }
    // m_allHeld covers the goods and is as fresh as the last recount; the pet part is tested
    // separately. Failing either one leads to the shortage popup.
    if (!m_allHeld || !guests->fnPetOrderCheck(m_order)) {
        closeWindow();
        if (CSNGPopUp_Lake* shortage = CSNGPopUp_Lake::shared())
            shortage->CheckLake_GuestOrder(m_order, kShortageGuest);
        return;
    }
    guests->CompleteOrder_Guest(guest, 0);
    closeWindow();
}

bool CSNGCustomerOrderWnd::recive_CompleteOrder(const std::string& answer, int guestIndex, bool passed)
{
    auto& game = appApi().CZQGameLayer;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    AnswerDocument doc;
    doc.parseFromFirstTag(answer.c_str());
    // Success needs all three: the request passed, the answer parsed into a document, and its
    // result is 1.
    const bool done = passed && doc.top() && doc.result(0) == 1;
    if (done) {
        const bool applied =
            guests && guests->ComplateOrderList_AtGuestIndex(answer.c_str(), guestIndex, "order", "complete_cafe_order");
        // Even an accepted answer drops the bill if the manager is absent or could not apply it.
        if (!applied)
            dropBill();
    } else {
        // The order stays with the guest manager; the held counts follow the server again.
        dropBill();
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            storage->setEach_Storage(2, nullptr);
    }
    // Cleared on success and failure alike, so a refused order does not leave the flag set.
    game.setCompleteCafeOrder(false);
    return true;
}

// --- ad orders ------------------------------------------------------------------------------

void CSNGCustomerOrderWnd::CBCompleteCafeAD()
{
    // The reward is kept in members because the server's answer is handled separately and may
    // still replace it.
    m_adRewardKind = m_order.gold;
    m_adRewardCount = m_order.count;
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->complete_cafe_ad(m_order.guestIndex, false, true);
    closeWindow();
}

// A reward read from the answer replaces the values copied from the order. When takeAdOrderAnswer
// gives none, the copied values stay, and the result is true either way.
bool CSNGCustomerOrderWnd::complete_cafe_ad_for_server(const std::string& answer, int guestIndex, bool passed)
{
    if (const auto reward = takeAdOrderAnswer(answer, guestIndex, passed)) {
        m_adRewardKind = reward->kind;
        m_adRewardCount = reward->count;
    }
    return true;
}

// --- deleting -------------------------------------------------------------------------------

void CSNGCustomerOrderWnd::fnPopUpResultDeleteOrder(engine::Node*, void* data)
{
    // The message box hands 1 for yes.
    if (reinterpret_cast<intptr_t>(data) != 1)
        return;
    // Taken before closeWindow, so the deletion does not depend on what closing does to m_order.
    const int guest = m_order.guestIndex;
    closeWindow();
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (guests && guests->DeleteOrderList_AtGuestIndex(guest))
        tradeApi().CSNGOrderBoardWnd.setReload();
}
