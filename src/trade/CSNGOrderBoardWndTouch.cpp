// The board's touches: selecting a page, completing (the VIP question, the guest checks, the
// readiness, the completion or the shortage popup), the ad order, cancelling, the cool-down's
// ribbons; and the two answers the board takes.
#include "trade/CSNGOrderBoardWnd.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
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
#include "trade/CSNGOrderPageWnd.h"
#include "trade/AdOrderAnswer.h"
#include "trade/OrderWindowParts.h"
#include "trade/TradeApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "world/WorldApi.h"

namespace {

constexpr int kGoodsType = 9;
constexpr const char* kGateAdOrder = "CSNGOrderBoardWnd:1094";
constexpr const char* kGateBonusAd = "CSNGOrderBoardWnd:1070";
// Both ends belong to the range: onComplete tests guest indices 17 to 24 inclusive.
constexpr int kFirstVip = 17, kLastVip = 24;
// Compared with a strict greater-than, so the question first appears at level 7.
constexpr int kVipQuestionLevel = 6;
constexpr uint8_t kShortageGuest = 1;
constexpr int kVillageCancelled = 87;
constexpr std::size_t kSealedCapacity = 256;
// The monthly event's help opens on the page about orders.
constexpr int kMonthlyHelpPage = 1;

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// Gives 0 while there is no player record, which keeps level-bound steps such as the VIP question
// switched off.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

// A false result makes the caller leave before it changes any state or starts a video.
bool gate(const char* tag) { return appApi().CZQGameLayer.fnNetworkCountCheck(tag, false, false, false); }

} // namespace

// Rows below kItems read the order's item list, and row kItems itself stands for the special item,
// which is why the range check lets it through. A missing selection, a row of -1, an id of 0 or
// less and an unloaded object table all give null, so callers need just one test.
ObjData* CSNGOrderBoardWnd::selectedGood(int row) const
{
    if (!m_selectPage || row < 0 || row > ODER_INFO::kItems)
        return nullptr;
    const ODER_INFO& order = m_selectPage->getOrder();
    const int id = row < ODER_INFO::kItems ? order.items[row] : order.specialItem;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return id > 0 && table ? table->FindObjData(kGoodsType, id) : nullptr;
}

int CSNGOrderBoardWnd::EventPro(stWndEventPrc event)
{
    // Item icons 40, 43, 46, 49, 52: the detail popup on a touch, the way to a missing good on a release.
    const int iconRow = event.index >= kIconA && event.index <= kIconA + 12 && (event.index - kIconA) % 3 == 0
                            ? (event.index - kIconA) / 3
                            : -1;
    if (event.message == WND_MSG_BEGAN) {
        // The row comes from the index: 46 is 6 past kIconA, divides by 3 and gives row 2, while
        // 47, a held-count label, leaves a remainder and gives -1. selectedGood turns -1 into
        // null, so touches elsewhere open no popup.
        if (ObjData* item = selectedGood(iconRow))
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->PopUp_Detail(item, event.point, true);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Icons are settled before the switch. An icon whose slot is empty falls through to it and
    // ends in the default case.
    if (ObjData* item = selectedGood(iconRow)) {
        const ODER_INFO& order = m_selectPage->getOrder();
        const bool special = iconRow == ODER_INFO::kItems;
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // The special item has its own needed count, while the ordinary goods share order.count.
        // With a count of 5, holding 3 sets the bookmark and closes the board; holding 5 leaves
        // the board as it is.
        if (storage && storage->getStorage_Obj_Count(item) < (special ? order.specialCount : order.count)) {
            questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(special ? order.specialItem : order.items[iconRow]);
            closeBoard();
        }
        return 1;
    }
    switch (event.index) {
    case kPetOff:
    case kPetOn:
        if (m_selectPage) {
            // A reference, so the new pet flag lands in the page's own copy of the order.
            ODER_INFO& order = m_selectPage->getOrder();
            order.petOrderPass = event.index == kPetOn ? 1 : 0;
            // The manager gets the flag before settingMenuPage runs, because that call rebuilds
            // the pages from the manager's list and a flag kept just in the page's copy would be
            // lost.
            if (CZQGuestMgr* guests = CZQGuestMgr::shared())
                guests->fnPetOrderPassSave(order.guestIndex, order.petOrderPass != 0);
            worldApi().CSNGBaseMapMgr.setMenu();
            settingMenuPage(false);
        }
        break;
    case kSpice:
        if (m_selectPage) {
            tradeApi().VAZSpiceWnd.fnSpiceView(true, m_selectPage->getOrder());
            closeBoard();
        }
        break;
    case kHelp:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
        break;
    case kSpecialBtn: {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        // Without a selection the index is 0. The button does nothing unless the guest is found
        // seated and has a nonzero VIP number; the board then stays open.
        const int guest = m_selectPage ? m_selectPage->getOrder().guestIndex : 0;
        CZQGuest* seated = guests ? guests->SerchGuest_atGuestIndex(guest) : nullptr;
        if (seated && seated->getVipNumber() != 0) {
            const CZQBaseSprite* effect = seated->getSpecialOrderEff();
            tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder(true, guest, effect && effect->isVisible(), false);
            closeBoard();
        }
        break;
    }
    case kMonthlyHelp: eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, kMonthlyHelpPage); break;
    case kClose: closeBoard(); break;
    case kComplete: onComplete(); break;
    case kCancel: onCancel(); break;
    case kCoolFinish: onFinishCoolDown(); break;
    case kWatchAd:
        // A selection is required up front because CB_ADView credits the bonus to the guest of the
        // selected page. When no video can play, the button does nothing, unlike the ad order in
        // onComplete, which completes without one.
        if (!gate(kGateBonusAd) || !m_selectPage)
            break;
        // The pending-ad flag closes the gate: it is raised only when a video plays.
        if (shopApi().ZQAd.fnADCheck(false)) {
            appApi().CZQGameLayer.setNetworkCheckAD(true);
            shopApi().ZQAd.fnADShow(this, engine::callfunc_selector(&CSNGOrderBoardWnd::CB_ADView));
        }
        break;
    default: break;
    }
    return 1;
}

void CSNGOrderBoardWnd::CB_ADView()
{
    // The selection is read again when the callback runs, not remembered from the tap, so with no
    // page selected by then nothing is credited.
    if (CZQGuestMgr* guests = CZQGuestMgr::shared(); guests && m_selectPage)
        guests->complete_watch_ad(m_selectPage->getOrder().guestIndex);
}

// --- completing -----------------------------------------------------------------------------

void CSNGOrderBoardWnd::onComplete()
{
    if (!m_selectPage)
        return;
    const ODER_INFO& order = m_selectPage->getOrder();
    // An ad order is recognised by a real guest index together with an empty first item slot; it
    // takes its own path and never reaches the goods checks.
    if (order.guestIndex > 0 && order.items[0] == 0) {
        if (!gate(kGateAdOrder))
            return;
        m_completePage = m_selectPage;
        // In an ad order the gold field carries the kind of the reward and the count field its
        // amount, not gold and a needed count.
        m_adRewardKind = order.gold;
        m_adRewardCount = order.count;
        auto& ad = shopApi().ZQAd;
        // The pending-ad flag closes the gate: it is raised only when a video plays.
        if (!ad.fnADCheck(false)) {
            // The last argument tells the manager whether a video was shown: false here, true from
            // CBCompleteCafeAD.
            if (CZQGuestMgr* guests = CZQGuestMgr::shared())
                guests->complete_cafe_ad(order.guestIndex, true, false);
            closeBoard();
            return;
        }
        appApi().CZQGameLayer.setNetworkCheckAD(true);
        ad.fnADShow(this, engine::callfunc_selector(&CSNGOrderBoardWnd::CBCompleteCafeAD));
        // The board stays open during the video; CBCompleteCafeAD closes it afterwards.
        return;
    }
    // Asks first when a VIP's order has no special item yet. Guest 20 at level 7 gets the
    // question, while the same guest at level 6, or guest 16 at any level, goes straight to
    // completeGoods. One callback leads to the special order window, the other completes the order
    // as it stands.
    if (order.guestIndex >= kFirstVip && order.guestIndex <= kLastVip && order.specialItem < 1 &&
        playerLevel() > kVipQuestionLevel) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZMessageBox(langText(kTextInfoTitle).c_str(), langText(kTextVipQuestion).c_str(), MSGBOX_YES603, this,
                             engine::callfuncND_selector(&CSNGOrderBoardWnd::fnGetSpecialOrderPetCute), 0, 0,
                             engine::callfuncND_selector(&CSNGOrderBoardWnd::fnCompleteCafeOrderStart), nullptr, nullptr);
        return;
    }
    completeGoods();
}

void CSNGOrderBoardWnd::fnCompleteCafeOrderStart(engine::Node*, void*) { completeGoods(); }

// Reached directly or from the VIP question, so it checks the selection again. The guards run in
// order: a matched table, a sealed special order, missing goods. Each one that applies shows its
// own popup and ends the attempt before a request is made.
void CSNGOrderBoardWnd::completeGoods()
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests || !m_selectPage)
        return;
    // Copied by value, unlike in onComplete, so the shortage popup can still read the order after
    // the board has been closed.
    const ODER_INFO order = m_selectPage->getOrder();
    // A guest who is not found seated skips both guest checks, and the order can still be
    // completed.
    if (CZQGuest* seated = guests->SerchGuest_atGuestIndex(order.guestIndex)) {
        CSNGCatInnerChairObj* chair = seated->getSitChair();
        CSNGCatInnerTableObj* table = chair ? chair->getdependencyTable() : nullptr;
        // Matching blocks VIP guests only; a missing chair or table counts as not matching.
        if (table && table->getMatching() && seated->getVipNumber() != 0) {
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->VAZImageMessageBox(0, langText(kTextMatched).c_str(), nullptr, nullptr);
            return;
        }
        if (seated->getSpecialOrderEff() && seated->getSpecialOrderEff()->isVisible()) {
            // If the text cannot be formatted the box still opens with an empty body, so its
            // callback can still lead to the order window.
            const auto body = formatChecked(langText(kTextSealed), kSealedCapacity, "sealed order",
                                            guests->getGuestName_At_GuestIndex(order.guestIndex).c_str());
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->VAZImageMessageBox(0, body ? body->c_str() : "", this,
                                      engine::callfuncND_selector(&CSNGOrderBoardWnd::CBSpecialOrderNotOpen));
            return;
        }
    }
    // The check mark's rule, pet included: a ready mark and a refused completion never disagree.
    if (!CSNGOrderPageWnd::isReady(order)) {
        closeBoard();
        if (CSNGPopUp_Lake* shortage = CSNGPopUp_Lake::shared())
            shortage->CheckLake_GuestOrder(order, kShortageGuest);
        setShown(kNothingSelected, true);
        setShown(kGuestB, false);
        setShown(kGuestA, false);
        return;
    }
    // Set before the request, because recive_CompleteOrder treats an answer as a success only
    // while this page is not null.
    m_completePage = m_selectPage;
    guests->CompleteOrder_Board(order.guestIndex, 0);
    closeBoard();
}

void CSNGOrderBoardWnd::fnGetSpecialOrderPetCute(engine::Node*, void*)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    const int guest = m_selectPage ? m_selectPage->getOrder().guestIndex : 0;
    CZQGuest* seated = guests ? guests->SerchGuest_atGuestIndex(guest) : nullptr;
    // The guest is looked up again because the question box was open in between. If the guest is
    // no longer seated or is not a VIP, a message replaces the order window and the board stays
    // open.
    if (!seated || seated->getVipNumber() == 0) {
        CZQWndControler::messageBox(603, 249);
        return;
    }
    const CZQBaseSprite* effect = seated->getSpecialOrderEff();
    tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder(true, guest, effect && effect->isVisible(), false);
    closeBoard();
}

void CSNGOrderBoardWnd::CBSpecialOrderNotOpen(engine::Node*, void*)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    const int guest = m_selectPage ? m_selectPage->getOrder().guestIndex : 0;
    CZQGuest* seated = guests && guest > 0 ? guests->SerchGuest_atGuestIndex(guest) : nullptr;
    const CZQBaseSprite* effect = seated ? seated->getSpecialOrderEff() : nullptr;
    // Needs just a positive guest index, not a seated VIP; for a guest who is not found the window
    // is told that the effect is not visible.
    if (guest > 0)
        tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder(true, guest, effect && effect->isVisible(), false);
}

bool CSNGOrderBoardWnd::recive_CompleteOrder(const std::string& answer, int guestIndex, bool passed)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    AnswerDocument doc;
    doc.parseFromFirstTag(answer.c_str());
    const bool done = passed && doc.top() && doc.result(0) == 1;
    // The manager's call stands last in the condition, so it applies the answer only after the
    // answer has passed, parsed and reported result 1, and while a completion is pending.
    if (done && m_completePage && guests &&
        guests->ComplateOrderList_AtGuestIndex(answer.c_str(), guestIndex, "order", "complete_cafe_order")) {
        m_reLoad = true;
        worldApi().CSNGBaseMapMgr.setMenu();
        closeBoard();
    } else {
        // Also reached when the answer was good but the manager did not take it; the storage is
        // then not requested again, since done is true.
        dropBill();
        // The board says product storage but asks for kind 2, the materials: the goods of an order.
        if (!done)
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
                storage->setEach_Storage(2, nullptr);
    }
    appApi().CZQGameLayer.setCompleteCafeOrder(false);
    // Cleared on success and failure alike. A second answer without a new completion would find
    // null here and take the failure branch.
    m_completePage = nullptr;
    return true;
}

// --- ad orders ------------------------------------------------------------------------------

void CSNGOrderBoardWnd::CBCompleteCafeAD()
{
    // The selection is checked afresh after the video, and the request goes out only if it is
    // still an ad order. The board closes either way.
    const ODER_INFO* order = m_selectPage ? &m_selectPage->getOrder() : nullptr;
    if (order && order->guestIndex > 0 && order->items[0] == 0)
        if (CZQGuestMgr* guests = CZQGuestMgr::shared())
            guests->complete_cafe_ad(order->guestIndex, true, true);
    closeBoard();
}

bool CSNGOrderBoardWnd::complete_cafe_ad_for_server(const std::string& answer, int guestIndex, bool passed)
{
    // Without a reward in the answer, the kind and count that onComplete took from the order stay
    // in place.
    if (const auto reward = takeAdOrderAnswer(answer, guestIndex, passed)) {
        m_adRewardKind = reward->kind;
        m_adRewardCount = reward->count;
    }
    return true;
}

// --- cancelling -----------------------------------------------------------------------------

void CSNGOrderBoardWnd::onCancel()
{
    // Nothing is deleted yet; fnPopUpResultDeleteOrder does the work and checks the selection
    // itself.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->VAZMessageBox(langText(kTextDeleteTitle).c_str(), langText(kTextDeleteBody).c_str(), MSGBOX_YESNO, this,
                         engine::callfuncND_selector(&CSNGOrderBoardWnd::fnPopUpResultDeleteOrder), 0, 0, nullptr,
                         nullptr, nullptr);
}

void CSNGOrderBoardWnd::fnPopUpResultDeleteOrder(engine::Node*, void* data)
{
    // The message box hands 1 for yes.
    if (reinterpret_cast<intptr_t>(data) != 1 || !m_selectPage)
        return;
    ODER_INFO& order = m_selectPage->getOrder();
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    // A first item of 0 passes, so ad orders can be cancelled too; an entry without a real guest
    // index cannot.
    if (order.guestIndex < 1 || order.items[0] < 0 || !guests)
        return;
    // The manager must remove the order first: it needs the real guest index, which is overwritten
    // below, and on a refusal the page stays untouched.
    if (!guests->DeleteOrderList_AtGuestIndex(order.guestIndex))
        return;
    m_selectPage->stopAllActions();
    m_selectPage->setVisible(false);
    // The guest index now becomes a marker for the kind of entry left behind: an order whose first
    // item is nonzero turns into kTimedEntry, an ad order with 0 there into kAdGuest.
    order.guestIndex = order.items[0] != 0 ? ODER_INFO::kTimedEntry : ODER_INFO::kAdGuest;
    settingMenuPage(false);
    setSelect_CancelOrder(order);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageCancelled, 0, 0, 0, 0, 0, 0, 0);
    setShown(kSelectedC, false);
}
