/*
 * Builds the store window from its layout, opens and closes it, switches its pages and routes
 * finished touches. While the layout is read, getReadChildWnd creates the controls and keeps
 * pointers to the lists and the first radio, which the page code later fills and checks. setPage
 * hides the page-specific controls first and then shows one page from the item table and
 * MagicStoreState. Touches arrive in EventPro, which remembers the chosen page for the next
 * opening, or hands over to the buy popup, the my-cards panel or the closing path of
 * setshow_MagicShop.
 */
#include "shop/CSNGNewMagicShopWnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "engine/core/Director.h"
#include "data/CZQLocalizaion.h"
#include "outside/OutsideApi.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGMagicGachaItemWnd.h"
#include "shop/CSNGMagicShopItemWnd.h"
#include "shop/CSNGMyNpcCards.h"
#include "shop/CSNGNPCCardExchangeWnd.h"
#include "shop/CSNGNewMagicShopItemExchange.h"
#include "shop/MagicShopItemData.h"
#include "shop/MagicStoreState.h"
#include "net/ServerTime.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/WorldApi.h"

namespace {

using wndctl::showWnd;

// The store's minimap entry and the conditions of its new marks.
constexpr int kMinimapEntry = 3;
// Village quest events of the exchange pages.
constexpr int kVillagePage5 = 110;
constexpr int kVillagePage6 = 116;
// The chosen tab title is green.
constexpr uint8_t kGreen[3] = {0, 255, 0};
// The my-cards list shows 8 rows open in the store and one while it is slid up.
constexpr unsigned kMyCardRows = 8;
// EventPro fills the list with this count when the panel slides open and fnMyCardUIReset restores
// kMyCardRows, so the two have to stay paired.
constexpr unsigned kMyCardRowsOpen = 1;
// States of the last store read whose notice shows on the exchange and on the gacha pages.
bool exchangeNotice(int check) { return check == 0 || check == 3; }
// State 3 satisfies both tests, so its notice shows on the exchange pages and on the gacha page; 0
// counts for exchange only, 2 for gacha only, and 1 for neither.
bool gachaNotice(int check) { return check == 2 || check == 3; }
// The production window opens this far below the building's centre.
constexpr float kBuildingLift = 130.0f;

// The radio number of a page; 0 for the pages without a radio.
int radioOfPage(int page)
{
    // Radio numbers follow the order of the buttons, not the page ids: page 5 is radio 3, while
    // page 3 (gacha) is radio 5. The card trade and hat pages fall to 0.
    switch (page) {
    case MAGIC_SHOP_TAP_SHOP: return 1;
    case MAGIC_SHOP_TAP_EXCHANGE: return 2;
    case MAGIC_SHOP_TAP_EXCHANGE_5: return 3;
    case MAGIC_SHOP_TAP_EXCHANGE_6: return 4;
    case MAGIC_SHOP_TAP_GACHA: return 5;
    default: return 0;
    }
}

// A non-null result also proves that the admin exists, which is why the two helpers below call
// getShareLocalizaion again without testing it.
const tagMINIMAPINFOMATION* minimapEntry()
{
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    return admin ? admin->fnGetInfo(kMinimapEntry) : nullptr;
}

void saveMinimap(eMINIMAP_CONDITION kind)
{
    if (const tagMINIMAPINFOMATION* entry = minimapEntry())
        CZQMiniMapAdmin::getShareLocalizaion()->fnMinimapConditionSaveFile(entry, kind);
}

bool minimapNew(eMINIMAP_CONDITION kind)
{
    const tagMINIMAPINFOMATION* entry = minimapEntry();
    // Without an entry the condition reads as not new, so the mark stays hidden.
    return entry && CZQMiniMapAdmin::getShareLocalizaion()->fnNewHowShowCondition(entry, kind);
}

// Sets the row count before refreshing, so that the refresh works from the new number. A list the
// layout did not supply is skipped, which lets callers pass their pointers unchecked.
void fill(CZQScrollWnd_Optimization* list, std::size_t rows)
{
    if (!list)
        return;
    list->settotalItemCount(static_cast<unsigned>(rows));
    list->updateScrollWnd(true, 0);
}

} // namespace

CSNGNewMagicShopWnd::CSNGNewMagicShopWnd() = default;
CSNGNewMagicShopWnd::~CSNGNewMagicShopWnd() = default;

CSNGNewMagicShopWnd* CSNGNewMagicShopWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGNewMagicShopWnd>(WndSlot::NewMagicShopWnd) : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGNewMagicShopWnd::getReadChildWnd(int kind, int index)
{
    // The kind has to be tested before the index, because row templates have their own numbers: 3
    // is an exchange row here, but as an image it is the first reveal card. An unlisted template
    // becomes a plain scroll item.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kShopRow    ? static_cast<CZQBaseSpriteWnd*>(new CSNGMagicShopItemWnd())
                                : index == kGachaRow ? static_cast<CZQBaseSpriteWnd*>(new CSNGMagicGachaItemWnd())
                                : index == kExchangeRow
                                    ? static_cast<CZQBaseSpriteWnd*>(new CSNGNewMagicShopItemExchange())
                                : index == kMyCardRow ? static_cast<CZQBaseSpriteWnd*>(new CSNGMyNpcCardItem())
                                                      : new CZQScrollItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    // Caught before makeControlOf, which is given only the kind and so cannot pick this class;
    // setPage casts the control to CSNGNPCCardExchangeWnd to call fnShow.
    if (kind == WND_KIND_BASE && index == kCardTrade) {
        CZQBaseSpriteWnd* panel = new CSNGNPCCardExchangeWnd();
        panel->setWindType(WND_KIND_BASE);
        return panel;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
                                               WND_KIND_RADIO, WND_KIND_RADIOWND, WND_KIND_SCROLL_OPT});
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    // Index 316 names two controls: the page group and the my-cards list.
    if (kind == WND_KIND_RADIOWND && index == kPages)
        m_radio = w;
    // selectRadio sets the check of the whole group through this one button.
    if (kind == WND_KIND_RADIO && index == kRadioShop)
        m_radioHead = dynamic_cast<CZQRadioButtonWnd*>(w);
    if (kind == WND_KIND_SCROLL_OPT) {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        switch (index) {
        case kShopList: m_shopList = list; break;
        case kExchangeList: m_exchangeList = list; break;
        case kGachaList: m_gachaList = list; break;
        case kPages: m_myCardList = list; break;
        default: break;
        }
    }
    return w;
}

bool CSNGNewMagicShopWnd::ReadScriptInfo(const char* path)
{
    // The base call creates the controls through getReadChildWnd, so the lookups and effects below
    // depend on it having succeeded.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call hides just the node and bypasses the window's own setVisible, which
    // setshow_MagicShop uses to get the layout read.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // Taken before the panel can slide. Opening and closing both compute from this place, so
    // repeated slides do not drift.
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kMyCards))
        m_myCardsPlace = panel->getPosition();
    buildRevealEffects();
    // The tables are read once, with the layout.
    if (MagicShopItemTable::shared().empty())
        MagicShopItemTable::shared().read();
    MagicStoreState::shared().readTables();
    return true;
}

// --- opening ----------------------------------------------------------------------------------

void CSNGNewMagicShopWnd::setJumpItem(int gtype, int type, int subtype, int frame)
{
    // A gtype of -1 with zeros is the initial state. setPage returns to it after filling an
    // exchange list, so a target has to be set before the page is.
    m_jumpGtype = gtype;
    m_jumpType = type;
    m_jumpSubtype = subtype;
    m_jumpFrame = frame;
}

// The pointer is kept without ownership until the store closes, so the building must live that
// long. Closing clears it, so it serves one visit.
void CSNGNewMagicShopWnd::setOutSlot(engine::Node* building) { m_outSlot = building; }

void CSNGNewMagicShopWnd::setshow_MagicShop(bool show)
{
    // Draws made in the open store stay there after their reveal.
    m_continueAfterReveal = true;
    showWnd(WndAtIndex(kHiddenOnOpen), false);
    // Runs on closing as well as on opening.
    saveMinimap(eMINIMAP_CONDITION_NEW_BUILDING);
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    if (show) {
        // The first show reads the layout; the page needs its controls.
        setVisible(true);
        // Only the first opening without a chosen page starts at the shop. Later ones return to
        // the last page: after a tap on the gacha radio, m_showPage is 3 and the next opening
        // shows page 3.
        if (m_showPage < 0)
            m_showPage = MAGIC_SHOP_TAP_SHOP;
        fill(m_myCardList, kMyCardRows);
        setPage(m_showPage);
        hideBuyPopup();
        if (ui)
            ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        fnNewMarkingCheck();
        m_isBuyNomalItem = false;
        // ReadScriptInfo leaves the node hidden, so the window is set visible again once the page
        // is ready.
        setVisible(true);
        return;
    }
    fnMyCardUIReset();
    hideBuyPopup();
    engine::Node* building = m_outSlot;
    // The return needs both the building and the flag. They are read here, before being cleared,
    // so that a later visit cannot inherit them.
    const bool backToBuilding = building && m_isBuyNomalItem;
    m_isBuyNomalItem = false;
    m_outSlot = nullptr;
    setVisible(false);
    if (backToBuilding) {
        // The shortage that sent the player here is on that building: return to it.
        const engine::Size screen = engine::Director::instance().getWinSize();
        // A node's position is relative to its parent, so it is converted to world space before
        // being compared with the screen; without a parent it is used as it stands.
        const engine::Point at = building->getParent() ? building->getParent()->convertToWorldSpace(building->getPosition())
                                                       : building->getPosition();
        // Passes the offset that brings a point above the building to the screen centre. On a 960
        // x 640 screen with the building at (300, 200) this is (480 - 300, 320 - 330), or (180,
        // -10).
        worldApi().VAZPanZoomLayer.MoveMap(0, {screen.width / 2 - at.x, screen.height / 2 - (at.y + kBuildingLift)});
        outsideApi().CSNGOutFactoryWnd.fnOutFactoryShow(true, building);
    }
}

// --- pages ------------------------------------------------------------------------------------

void CSNGNewMagicShopWnd::showGoldCash(bool parents)
{
    // Without a player record both labels show 0. Otherwise a non-zero real amount wins over the
    // plain one: real 300 with plain 500 shows 300, real 0 with plain 500 shows 500.
    const UserData* player = cafereq::playerRecord();
    for (const auto& [index, value] :
         {std::pair{kGoldLabel, player ? (player->getRealGold() ? player->getRealGold() : player->getGold()) : 0u},
          std::pair{kCashLabel, player ? (player->getRealCash() ? player->getRealCash() : player->getCash()) : 0u}}) {
        CZQBaseSpriteWnd* label = WndAtIndex(index);
        if (auto* ttf = dynamic_cast<CZQLabelTTFWnd*>(label))
            ttf->setInt(static_cast<int>(value));
        // The label's container is switched, not the label. A label placed directly in the window
        // is left out, because its parent is the store itself and hiding that would hide
        // everything.
        if (label && label->getParent() != this)
            if (auto* parent = dynamic_cast<CZQBaseSpriteWnd*>(label->getParent()))
                parent->setVisible(parents);
    }
}

void CSNGNewMagicShopWnd::selectRadio(int page)
{
    if (m_radioHead)
        m_radioHead->SetAllCheck(radioOfPage(page));
}

// Sets m_currentTap, the page on display, but not m_showPage, the page for the next opening;
// EventPro's toPage sets both. A page without a case below, such as the hat page, ends with the
// frames hidden.
void CSNGNewMagicShopWnd::setPage(int page)
{
    m_currentTap = page;
    for (int control : {static_cast<int>(kNotice), static_cast<int>(kShopFrame), static_cast<int>(kExchangeFrame),
                        static_cast<int>(kCardTrade), static_cast<int>(kGachaFrame), static_cast<int>(kChangeTime)})
        showWnd(WndAtIndex(control), false);
    // The three exchange pages share this list, so it is emptied to keep one page's rows from
    // showing on another.
    fill(m_exchangeList, 0);
    showGoldCash(false);
    // Both titles return to their layout colour first; otherwise going from exchange to card trade
    // would leave both green.
    for (int title : {static_cast<int>(kExchangeTitle), static_cast<int>(kTradeTitle)})
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(title)))
            if (const stWndInfo* info = label->getWindInfo())
                label->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    selectRadio(page);
    showWnd(WndAtIndex(kHiddenOnPage), false);
    showWnd(WndAtIndex(kHiddenOnOpen), false);
    MagicStoreState& store = MagicStoreState::shared();
    const int check = store.getCheckUI();
    auto green = [this](int index) {
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(index)))
            label->setLableColor(kGreen[0], kGreen[1], kGreen[2], false);
    };
    switch (page) {
    case MAGIC_SHOP_TAP_SHOP: {
        showWnd(WndAtIndex(kShopFrame), true);
        const std::size_t rows = MagicShopItemTable::shared().fnMagicShopDataWhere(WHERE_MAGICSHOP_SHOP).size();
        // With no goods the list itself is hidden, while its frame stays.
        showWnd(m_shopList, rows > 0);
        fill(m_shopList, rows);
        showGoldCash(true);
        break;
    }
    case MAGIC_SHOP_TAP_EXCHANGE:
    case MAGIC_SHOP_TAP_EXCHANGE_5:
    case MAGIC_SHOP_TAP_EXCHANGE_6: {
        showWnd(WndAtIndex(kNotice), exchangeNotice(check));
        if (page == MAGIC_SHOP_TAP_EXCHANGE_6)
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillagePage6, 0, 0, 0, 0, 0, 0, 0);
        // Settles the visible entries for the current server time, so it has to come before they
        // are counted below.
        store.fnSettingExChangeItem(server_time::serverNow());
        showWnd(WndAtIndex(kExchangeFrame), true);
        green(kExchangeTitle);
        showGoldCash(true);
        // The visible entries of all exchange pages are in one collection, and the tab field holds
        // the page number. With 12 visible entries, 5 of them with tab 1, page 1 gets 5 rows.
        const std::size_t rows = static_cast<std::size_t>(std::count_if(
            store.visibleExchange().begin(), store.visibleExchange().end(),
            [page](const MagicShopData* e) { return e->tab == page; }));
        fill(m_exchangeList, rows);
        setJumpItem(-1, 0, 0, 0);
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kChangeTime))) {
            label->setString(text(kTextChangeTime).c_str());
            label->setVisible(true);
        }
        if (page == MAGIC_SHOP_TAP_EXCHANGE_5)
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillagePage5, 0, 0, 0, 0, 0, 0, 0);
        break;
    }
    case MAGIC_SHOP_TAP_CARD_TRADE:
        // The card trade shares the exchange frame; its list was emptied above, so the trade panel
        // stands there alone.
        showWnd(WndAtIndex(kExchangeFrame), true);
        green(kTradeTitle);
        showWnd(WndAtIndex(kCardTrade), true);
        if (auto* panel = dynamic_cast<CSNGNPCCardExchangeWnd*>(WndAtIndex(kCardTrade)))
            panel->fnShow();
        showGoldCash(true);
        break;
    case MAGIC_SHOP_TAP_GACHA:
        // As with the exchange entries, the boxes are settled for the server time before their
        // number is taken.
        store.fnSettingViewMagicGachaData(server_time::serverNow());
        showWnd(WndAtIndex(kNotice), gachaNotice(check));
        showWnd(WndAtIndex(kGachaFrame), true);
        fill(m_gachaList, store.visibleGacha().size());
        showGoldCash(true);
        break;
    default: break;
    }
}

// Three marks follow saved minimap conditions and the fourth follows the store state. Call it
// after saveMinimap, or a mark that was just seen stays on screen.
void CSNGNewMagicShopWnd::fnNewMarkingCheck()
{
    showWnd(WndAtIndex(kNewExchange), minimapNew(eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM));
    showWnd(WndAtIndex(kNewGacha), minimapNew(eMINIMAP_CONDITION_INTERIOR_GACHA));
    showWnd(WndAtIndex(kNewMatching), minimapNew(eMINIMAP_CONDITION_PET_MATCHING_OBJ));
    showWnd(WndAtIndex(kNewPetMatching), MagicStoreState::shared().fnPetMatchingObjBuyCheck());
}

bool CSNGNewMagicShopWnd::fnMyCardUIReset()
{
    // Does nothing when the panel is closed, so it can be called freely; EventPro uses the result
    // to tell whether the touch was spent on closing.
    if (!m_openMyCard)
        return false;
    m_openMyCard = false;
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kMyCards))
        panel->setPosition(m_myCardsPlace);
    fill(m_myCardList, kMyCardRows);
    return true;
}

// --- touches ----------------------------------------------------------------------------------

int CSNGNewMagicShopWnd::EventPro(stWndEventPrc event)
{
    // Only a finished touch acts; the other phases are answered with 1 and change nothing.
    if (event.message != WND_MSG_ENDED)
        return 1;
    const int control = event.index;
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    // An open panel takes the touch only to close.
    if (fnMyCardUIReset()) {
        // The press closed the panel instead of its own window, so the close control is entered
        // again for the next back key.
        if ((control == kClose || control == kBuyClose) && ui)
            ui->fnADDCLoseUIInfo(this, control, WND_MSG_ENDED);
        return 1;
    }
    auto toPage = [this](int page) {
        m_showPage = page;
        setPage(page);
    };
    switch (control) {
    case kRadioShop: toPage(MAGIC_SHOP_TAP_SHOP); break;
    case kExchangeTitle: toPage(MAGIC_SHOP_TAP_EXCHANGE); break;
    case kRadioExchange:
        // The radio and the title differ here: in state 3 the radio leads to the card trade, while
        // kExchangeTitle still leads to page 1.
        toPage(exchangeNotice(MagicStoreState::shared().getCheckUI()) ? MAGIC_SHOP_TAP_CARD_TRADE
                                                                       : MAGIC_SHOP_TAP_EXCHANGE);
        break;
    case kTradeTitle: toPage(MAGIC_SHOP_TAP_CARD_TRADE); break;
    case kRadioGacha:
        toPage(MAGIC_SHOP_TAP_GACHA);
        // Opening the page counts as having seen its news: the condition is saved first, then the
        // marks are read again.
        saveMinimap(eMINIMAP_CONDITION_INTERIOR_GACHA);
        fnNewMarkingCheck();
        break;
    case kRadioExchange5:
        toPage(MAGIC_SHOP_TAP_EXCHANGE_5);
        saveMinimap(eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM);
        fnNewMarkingCheck();
        break;
    case kRadioExchange6:
        toPage(MAGIC_SHOP_TAP_EXCHANGE_6);
        saveMinimap(eMINIMAP_CONDITION_PET_MATCHING_OBJ);
        fnNewMarkingCheck();
        break;
    case kMyCards:
        if (CZQBaseSpriteWnd* panel = WndAtIndex(kMyCards)) {
            fill(m_myCardList, kMyCardRowsOpen);
            // Reached only with the panel closed, because an open one was put back at the top, so
            // the slide is applied once.
            panel->setPosition(m_myCardsPlace + engine::Point{0, kMyCardsSlide});
            m_openMyCard = true;
        }
        break;
    case kBuyMinus: setting_BuyShopItem_Count(-1); break;
    case kBuyPlus: setting_BuyShopItem_Count(1); break;
    case kBuySend:
        sendserver_buy_mystery_store_item();
        hideBuyPopup();
        break;
    case kBuyClose: hideBuyPopup(); break;
    case kGoldShop:
    case kGoldShop2:
        // The store is closed before the premium shop opens, which also puts back the my-cards
        // panel and the buy popup.
        setshow_MagicShop(false);
        if (ui)
            ui->CB_InAppGoldOpen();
        break;
    case kCashShop:
    case kCashShop2:
        setshow_MagicShop(false);
        if (ui)
            ui->CB_InAppCashOpen();
        break;
    case kClose: setshow_MagicShop(false); break;
    case kHiddenOnOpen:
        // A tap during a reveal shows its result at once.
        fnCardEffInit();
        End_Animation();
        break;
    default: break;
    }
    return 1;
}
