// The mailbox's gift commands: the gift list (gift/get_gifts) and taking a whole tab at once
// (gift/send_gifts_to_inven).
#include "social/CSNGMailBoxWnd.h"

#include <cstdlib>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "quests/QuestsApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "gift";
constexpr const char* kListCommand = "get_gifts";
constexpr const char* kListGate = "CSNGMailBoxWnd:get_gifts";
constexpr const char* kListTag = "CSNGMailBoxWnd::recive_get_gift";
constexpr const char* kAllCommand = "send_gifts_to_inven";
constexpr const char* kAllGate = "CSNGMailBoxWnd:send_gifts_to_inven";
constexpr const char* kAllTag = "CSNGMailBoxWnd::CB_send_gifts_to_inven_forServer";
// The local push warns a day before the oldest gift goes: ages in this window register it.
constexpr int64_t kPushFrom = 2509201;
constexpr int64_t kPushTo = 2674799;
// One below kPushFrom, so the difference passed to the push is never zero: an age of 2509201 gives
// 1 and the last age in the window, 2674799, gives 165599.
constexpr int64_t kPushBase = 2509200;
constexpr int kPushKind = 22;
constexpr int kFriendGreetings = 5;
constexpr int kHookTaken = 4;
constexpr int kHookStamps = 96;

} // namespace

// --- gift/get_gifts -------------------------------------------------------------------------

void CSNGMailBoxWnd::sendserver_get_gift()
{
    cafereq::post(kListGate, kCategory, kListCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGMailBoxWnd::recive_get_gift), kListTag);
}

void CSNGMailBoxWnd::recive_get_gift(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Saved rows are positions in the old lists, so they are dropped before the answer is even
    // examined.
    m_saved = {};
    const CurlAnswer reply(response);
    // Two tests with different results: an answer that does not pass leaves the window as it was,
    // while one that passes without succeeding still opens it, with empty tabs.
    if (!reply.passed())
        return;
    openOnAnswer();
    // The player may have turned to the store while the request was out. The records are refreshed
    // all the same, but the gift list and the tab display are left alone.
    const bool gifts = m_section == kSectionGifts;
    if (reply.succeeded()) {
        ReadGiftItem(reply.text().c_str());
        if (gifts && m_giftList)
            m_giftList->setVisible(true);
        // Hidden for the moment; setPresentItemWnd below shows it again if the chosen tab turns
        // out empty.
        showEmptyLabel(false);
    } else {
        m_tabs = {};
        fnPresentNewCountUpdate();
        if (gifts)
            showEmptyLabel(true);
    }
    if (!gifts)
        return;
    // m_lastTab is -1 until a tab has been shown or set, and then the tab sizes decide. Afterwards
    // the player returns to the tab last used.
    int tab = m_lastTab;
    if (tab < 0)
        tab = mailbox::fullestTab({m_tabs[0].size(), m_tabs[1].size(), m_tabs[2].size(), m_tabs[3].size()});
    setPresentItemWnd(tab);
}

bool CSNGMailBoxWnd::ReadGiftItem(const char* xml)
{
    // The reader gets its texts and its random choice as callbacks; the second yields 0 to 4.
    mailbox::ListRead read = mailbox::readGiftList(
        xml, [](int id) { return text(id); }, [] { return static_cast<int>(lrand48() % kFriendGreetings); });
    // Replaces every record, so pointers from findGift or getMailItemInfoAtIndex are dead from
    // here on.
    m_tabs = std::move(read.tabs);
    if (read.oldestAge && *read.oldestAge >= kPushFrom && *read.oldestAge <= kPushTo)
        appApi().CZQGameLayer.fnSetLocalPushWin(kPushKind, static_cast<long>(*read.oldestAge - kPushBase),
                                                text(kTextPushDue));
    fnPresentNewCountUpdate();
    return true;
}

// --- gift/send_gifts_to_inven ---------------------------------------------------------------

void CSNGMailBoxWnd::fnSend_gifts_to_inven()
{
    // m_batchTab doubles as the busy flag: a second press does nothing until the first answer has
    // come in.
    if (!mailbox::takesAll(m_tab) || m_batchTab)
        return;
    std::vector<int32_t> batch;
    for (const MailItemInfo& g : m_tabs[static_cast<std::size_t>(m_tab)])
        if (!g.taken)
            batch.push_back(g.giftIndex);
    if (batch.empty())
        return;
    const int tab = m_tab;
    m_batch = std::move(batch);
    // Set before the request goes out and undone if it cannot be sent, or the button would stay
    // blocked. The request carries just the tab number; m_batch remembers which gifts were on
    // show, so later arrivals are not marked as taken.
    m_batchTab = tab;
    if (!cafereq::post(kAllGate, kCategory, kAllCommand, RequestParams(cafereq::playerCafeId()).add(tab), this,
                       httpresponse_selector(&CSNGMailBoxWnd::CB_send_gifts_to_inven_forServer), kAllTag)) {
        m_batch.clear();
        m_batchTab.reset();
    }
}

void CSNGMailBoxWnd::CB_send_gifts_to_inven_forServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The pending state is moved out and cleared before the answer is judged, so a failure leaves
    // the gifts in place and the button usable again.
    const std::vector<int32_t> batch = std::move(m_batch);
    const std::optional<int> tab = m_batchTab;
    m_batch.clear();
    m_batchTab.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !tab)
        return;
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookTaken, 1, 0, 0, 0, 0, 0, 0);
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t8 = 0, t9 = 0;
    mailbox::Tab& list = m_tabs[static_cast<std::size_t>(*tab)];
    // Looked up by index: a list answer that came in meanwhile has replaced the records.
    for (int32_t idx : batch) {
        for (MailItemInfo& g : list) {
            // Skipping taken gifts keeps one from being added twice, for instance when it was
            // taken singly in the meantime. An index no longer in the list simply matches nothing.
            if (g.giftIndex != idx || g.taken)
                continue;
            g.taken = true;
            // Sums the counts by kind: gifts of kind 1 with 100 and 50 give t1 = 150. A kind not
            // listed is still marked as taken, but adds to no total.
            switch (g.kind) {
            case 1: t1 += g.count; break;
            case 2: t2 += g.count; break;
            case 3:
                t3 += g.count;
                questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookStamps, g.count, 0, 0, 0, 0, 0, 0);
                break;
            case 4: t4 += g.count; break;
            case 5: t5 += g.count; break;
            case 8: t8 += g.count; break;
            case 9: t9 += g.count; break;
            default: break;
            }
        }
    }
    CZQOrvaneLog::instance().SendLog(
        "gift", "send_gifts_to_inven",
        "C:" + std::to_string(t1) + "; G:" + std::to_string(t2) + "; S:" + std::to_string(t3) +
            ", To:" + std::to_string(t4) + "; Sp:" + std::to_string(t5) + "; PH:" + std::to_string(t8) +
            ";, MRR:" + std::to_string(t9) + ";");
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (c)
        c->fnSetPresent(t1, t2, t3, t4, t5, *tab);
    if (*tab == PRESENT_TAP_STAMP && c)
        c->VAZMessageBox(text(kTextTakenTitle).c_str(), text(kTextTakenBody).c_str(), MSGBOX_OK, nullptr, nullptr,
                         static_cast<int>(MESSAGE_KIND::MAIL), 0, nullptr, nullptr, nullptr);
    else if (*tab == PRESENT_TAP_MONEY)
        questsApi().CSNGVillageQuestRewardPopupWnd.setShow_send_gifts_to_inven(true, t1, t2, t4, t8, t9);
    // Erasing waits until the totals are complete, because the loops above hold references into
    // this list. The redraw then turns to the batch's tab, even if the player has moved to
    // another.
    std::erase_if(list, [](const MailItemInfo& g) { return g.taken; });
    setPresentItemWnd(*tab);
}
