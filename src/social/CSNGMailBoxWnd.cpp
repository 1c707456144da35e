/*
 * Builds the mailbox popup from its layout, switches it between the gift section and the stamp
 * store, and draws the four gift tabs. Opening does not show the window at once: setMailItem
 * arranges the controls and sends a request, and openOnAnswer makes the window visible when the
 * gift list's answer comes in. From then on a half-second tick drives the store's countdown until
 * the window is hidden. Touches arrive in EventPro, which hands them to the section, tab, take-all
 * and renewal methods. The tabs, counters and marks are all worked out from m_tabs, while
 * m_section and m_tab tell what an answer or a row index refers to.
 */
#include "social/CSNGMailBoxWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudApi.h"
#include "net/SettingsKeys.h"
#include "player/FriendInfo.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/CSNGPresentItemWnd.h"
#include "social/VAZStampStoreItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// kTabs, kCounts and kNewMarks are read with the same tab number, so their orders must agree. They
// are spelled out because the control indices do not run on: tabs 0 to 2 are 71 to 73, but tab 3
// is 104.
constexpr std::array<int, 4> kTabs{CSNGMailBoxWnd::kTab0, CSNGMailBoxWnd::kTab1, CSNGMailBoxWnd::kTab2,
                                   CSNGMailBoxWnd::kTab3};
constexpr std::array<int, 4> kCounts{CSNGMailBoxWnd::kCount0, CSNGMailBoxWnd::kCount1, CSNGMailBoxWnd::kCount2,
                                     CSNGMailBoxWnd::kCount3};
constexpr std::array<int, 4> kNewMarks{CSNGMailBoxWnd::kNew0, CSNGMailBoxWnd::kNew1, CSNGMailBoxWnd::kNew2,
                                       CSNGMailBoxWnd::kNew3};
// The empty-list label: a box centred over the gift list, above the rows.
constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
constexpr float kEmptyWidth = 300;
constexpr float kEmptyHeight = 40;
constexpr float kEmptyFontSize = 20;
constexpr float kEmptyX = 255;
constexpr float kEmptyY = 233;
constexpr int kEmptyDepth = 780;

void frameOf(CZQBaseSpriteWnd* w, int frame)
{
    if (w)
        w->ChangeFrame(frame);
}

} // namespace

CSNGMailBoxWnd::CSNGMailBoxWnd() = default;
CSNGMailBoxWnd::~CSNGMailBoxWnd() = default;

CSNGMailBoxWnd* CSNGMailBoxWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGMailBoxWnd>(WndSlot::MailBoxWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGMailBoxWnd::getReadChildWnd(int kind, int index)
{
    // Stays null for a kind or index this window does not build, such as panel 9, and that null
    // goes back to the caller.
    CZQBaseSpriteWnd* w = nullptr;
    switch (kind) {
    case WND_KIND_SCROLLITEM:
        if (index == kGiftRow)
            w = new CSNGPresentItemWnd();
        else if (index == kStoreRow)
            w = new VAZStampStoreItemWnd();
        break;
    case WND_KIND_BASE:
        // 9 and 10 belong to layouts of other windows; the gift row template may be a plain panel.
        if (index == kGiftRow)
            w = new CSNGPresentItemWnd();
        else if (index != 9 && index != 10)
            w = makeControl(kind);
        break;
    case WND_KIND_SCROLL_OPT: {
        w = makeControl(kind);
        // Null when makeControl built something else, so both list members can be null and have to
        // be tested before use.
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        if (index == kGiftList)
            m_giftList = list;
        else if (index == kStoreList)
            m_storeList = list;
        break;
    }
    case WND_KIND_BUTTON:
    case WND_KIND_IMAGE:
    case WND_KIND_LABEL:
    case WND_KIND_LABELTTF:
    case WND_KIND_SCROLL: w = makeControl(kind); break;
    default: break; // gauges and radio buttons are not part of the mailbox
    }
    // Rows created with new above bypass makeControl, so the kind is set here for both routes.
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGMailBoxWnd::ReadScriptInfo(const char* path)
{
    // The base class goes first because the calls below look controls up by index. Trouble with
    // the reward table does not fail the layout.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    fnReadStampInfo_forCsv();
    setShown(kGiftBtn, true);
    if (CZQBaseSpriteWnd* b = WndAtIndex(kGiftBtn))
        b->setIsEnable(true);
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGMailBoxWnd::loadLayout()
{
    // Hiding a window that is not loaded yet makes the base class read the layout, so the controls
    // exist before the callers look them up.
    if (!getPreLoad())
        setVisible(false);
}

// --- opening --------------------------------------------------------------------------------

void CSNGMailBoxWnd::setShowMail(bool show)
{
    loadLayout();
    if (show) {
        // Forced, because m_section starts out as the gift section: without it the first opening
        // would pass for a tap on the current section and return before asking the server.
        setMailItem(kSectionGifts, true);
        return;
    }
    appApi().CZQGameLayer.setTouchEnabled(true);
    // Cleared before the shop is shown, so one request to go back there serves one closing.
    if (m_reopenShop) {
        m_reopenShop = false;
        shopApi().CSNGShopWnd.SetShow(true);
    }
    setVisible(false);
}

void CSNGMailBoxWnd::setMailItem(int section, bool force)
{
    loadLayout();
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    setShown(kStampBtn, !friendMap);
    setShown(kGiftBtn, !friendMap);
    // A tap on the section already chosen just puts the button frames right; no request goes out.
    if (section == m_section && !force) {
        frameOf(WndAtIndex(kGiftBtn), m_section == kSectionGifts ? 1 : 0);
        frameOf(WndAtIndex(kStampBtn), m_section == kSectionStore ? 1 : 0);
        return;
    }
    // Read before m_section changes, so that a failed store answer can go back. From gifts to
    // store, m_section becomes 2 and m_sectionLeft 0; CBGetStampShopInfo then either shows the
    // store or puts 0 back.
    const int left = m_section;
    m_section = section;
    setShown(kGiftPanel, false);
    setShown(kHelp, false);
    if (section == kSectionStore) {
        m_sectionLeft = left;
        fnGetStampShopInfo();
        return;
    }
    // Forgets the way back: a store request that fails after the player has returned to the gifts
    // then changes no section.
    m_sectionLeft.reset();
    if (section != kSectionGifts)
        return;
    setShown(kGiftPanel, true);
    if (m_storeList)
        m_storeList->setVisible(false);
    setShown(kStorePicture, false);
    showStoreControls(false);
    frameOf(WndAtIndex(kStampBtn), 0);
    frameOf(WndAtIndex(kGiftBtn), 1);
    // Shows the flag the last count left in the game layer; fnPresentNewCountUpdate works it out
    // afresh once the answer is read.
    setShown(kNewGiftsMark, appApi().CZQGameLayer.getisPresent());
    setShown(kGiftOpenMark, false);
    if (m_giftList)
        m_giftList->setVisible(false);
    showEmptyLabel(true);
    sendserver_get_gift();
}

void CSNGMailBoxWnd::showEmptyLabel(bool shown)
{
    // Created on the first showing and kept; later calls just toggle it, and hiding it before it
    // exists does nothing.
    if (!m_emptyLabel && shown) {
        const bool chinese = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
        const std::string line =
            chinese ? text(kTextEmpty) : appApi().CZQGameLayer.fnPersianNumberChange(text(kTextEmpty));
        m_emptyLabel = engine::LabelTTF::create(line, chinese ? std::string() : std::string(kFont), kEmptyFontSize,
                                                {kEmptyWidth, kEmptyHeight}, engine::TextHAlignment::Center,
                                                engine::TextVAlignment::Center);
        // The label's position is relative to its parent, so it goes beside the gift list and
        // falls back to the window when there is no list.
        engine::Node* parent = m_giftList && m_giftList->getParent() ? m_giftList->getParent() : this;
        if (m_emptyLabel) {
            m_emptyLabel->setAnchorPoint({0.5f, 0.5f});
            m_emptyLabel->setPosition(kEmptyX, kEmptyY);
            parent->addChild(m_emptyLabel, kEmptyDepth);
        }
    }
    if (m_emptyLabel)
        m_emptyLabel->setVisible(shown);
}

void CSNGMailBoxWnd::showStoreControls(bool shown)
{
    for (int control : {kStampCount, kCountdown, kReset, kResetPicture, kResetPrice})
        setShown(control, shown);
}

// The first answer after an opening shows the window.
void CSNGMailBoxWnd::openOnAnswer()
{
    if (isVisible())
        return;
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController()) {
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        // Coming to the front put the backdrop over the HUD; it goes back under this window.
        c->isMessageType_Visible();
    }
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    // Closing does not stop the tick; fnTick unschedules itself the next time it finds the window
    // hidden. A window reopened within that half second still has its tick running, and m_ticking
    // keeps a second one from being scheduled.
    if (!m_ticking) {
        m_ticking = true;
        schedule(engine::schedule_selector(&CSNGMailBoxWnd::fnTick), kTickSeconds);
    }
}

void CSNGMailBoxWnd::fnTick(float)
{
    if (!isVisible()) {
        m_ticking = false;
        unschedule(engine::schedule_selector(&CSNGMailBoxWnd::fnTick));
        return;
    }
    if (m_section == kSectionStore)
        fnStoreCountdown();
}

void CSNGMailBoxWnd::setVisitFriendInfo(FriendInfo* record)
{
    // A copy: the search's record belongs to the friend manager's list, which a later search
    // empties.
    m_visitCafeId = record ? record->getCafeId() : 0;
    m_visitName = record ? record->getName() : std::string();
}

// --- tabs -----------------------------------------------------------------------------------

void CSNGMailBoxWnd::setPresentItemWnd(int tab)
{
    if (appApi().CZQGameLayer.getisFriendMap() || tab < 0 || tab > 3)
        return;
    const auto t = static_cast<std::size_t>(tab);
    m_lastTab = tab;
    const int count = static_cast<int>(m_tabs[t].size());
    if (m_giftList)
        m_giftList->settotalItemCount(static_cast<unsigned>(count));
    // Keeps the saved row inside a list that has shrunk: with row 4 saved and four gifts left it
    // becomes 3, and an empty tab gives 0.
    if (m_saved[t] >= count)
        m_saved[t] = std::max(count - 1, 0);
    // Turning to another tab forgets the saved rows of all four and starts at the top; showing the
    // same tab again returns to its saved row.
    if (tab != m_tab) {
        m_saved = {};
        m_tab = tab;
        if (m_giftList)
            m_giftList->updateScrollWnd(true, 0);
    } else if (m_giftList) {
        m_giftList->updateScrollWnd(m_saved[t] == 0, m_saved[t]);
    }
    showEmptyLabel(count == 0);
    for (std::size_t k = 0; k < kTabs.size(); ++k)
        frameOf(WndAtIndex(kTabs[k]), k == t ? 1 : 0);
    setShown(kTakeAll, mailbox::takesAll(m_tab) && count > 0);
    fnPresentNewCountUpdate();
}

int CSNGMailBoxWnd::fnPresentNewCount(int tab) const
{
    return tab < 0 || tab > 3 ? 0 : mailbox::untaken(m_tabs[static_cast<std::size_t>(tab)]);
}

void CSNGMailBoxWnd::fnPresentNewCountUpdate()
{
    bool any = false;
    for (std::size_t k = 0; k < m_tabs.size(); ++k) {
        const int n = fnPresentNewCount(static_cast<int>(k));
        // At zero the mark is hidden and the count label keeps its old text, since setLabel is
        // skipped.
        setShown(kNewMarks[k], n >= 1);
        if (n >= 1)
            setLabel(kCounts[k], std::to_string(n));
        any = any || n >= 1;
    }
    setShown(kNewGiftsMark, any);
    appApi().CZQGameLayer.setisPresent(any);
}

MailItemInfo* CSNGMailBoxWnd::getMailItemInfoAtIndex(int index, bool)
{
    // The index is unchecked because m_tab is set in setPresentItemWnd, after its range test. The
    // pointer returned leads into the tab's vector, so it must not be kept across a new list
    // answer or a removal.
    mailbox::Tab& tab = m_tabs[static_cast<std::size_t>(m_tab)];
    return index >= 0 && index < static_cast<int>(tab.size()) ? &tab[static_cast<std::size_t>(index)] : nullptr;
}

MailItemInfo* CSNGMailBoxWnd::findGift(int32_t giftIndex)
{
    for (mailbox::Tab& tab : m_tabs)
        for (MailItemInfo& g : tab)
            if (g.giftIndex == giftIndex)
                return &g;
    return nullptr;
}

void CSNGMailBoxWnd::setting_itemlist(int32_t giftIndex)
{
    mailbox::Tab& tab = m_tabs[static_cast<std::size_t>(m_tab)];
    // k stays put after an erase, because the next gift has moved into its place. Removing index 9
    // from 7, 9, 9, 4 erases twice at k = 1, leaves 7, 4 and saves row 1.
    for (std::size_t k = 0; k < tab.size();) {
        if (tab[k].giftIndex == giftIndex) {
            m_saved[static_cast<std::size_t>(m_tab)] = static_cast<int>(k);
            tab.erase(tab.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    // The tab has not changed, so this redraw takes the branch that uses the row saved above.
    setPresentItemWnd(m_tab);
}

// --- touches --------------------------------------------------------------------------------

int CSNGMailBoxWnd::EventPro(stWndEventPrc event)
{
    // Other touch phases are answered with the same 1 but do nothing, so a control acts once, on
    // release.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kGiftBtn:
        if (!appApi().CZQGameLayer.getisFriendMap())
            setMailItem(kSectionGifts, false);
        break;
    case kStampBtn: setMailItem(kSectionStore, false); break;
    case kClose: setShowMail(false); break;
    case kTab0: setPresentItemWnd(0); break;
    case kTab1: setPresentItemWnd(1); break;
    case kTab2: setPresentItemWnd(2); break;
    case kTab3: setPresentItemWnd(3); break;
    case kTakeAll: fnSend_gifts_to_inven(); break;
    case kReset: resetStore(); break;
    case kHelp: hudApi().CSNGRewardListWnd.setShow_Explanation_For_StampStore(true); break;
    default: break;
    }
    return 1;
}
