/*
 * Connects the order, bus, sell-stand and express-delivery windows to their callers in two stages.
 * First it registers rows that tell the window table how to construct the windows, then it fills
 * the links that other subsystems call. A call passes from the link to the window's shared lookup
 * and on to the method, so callers hold no window pointer. One link goes into the ui table instead
 * of the trade table, and it calls back into a trade link.
 */
#include "trade/TradeApi.h"

#include "guests/GuestsApi.h"

#include "trade/CSNGBusPopupAfter_Wnd.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGCatalogueWnd.h"
#include "trade/CSNGPopUp_SellStandWnd.h"
#include "trade/CSNGBusPopupBefore_Wnd.h"
#include "trade/CSNGCustomerOrderWnd.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/CSNGSpeedyTalkWnd.h"
#include "trade/CSNGSpeedyWnd.h"
#include "trade/CSNGTourBusScoreWnd.h"
#include "trade/CSNGTouristBusWnd.h"
#include "trade/VAZCalculator.h"
#include "trade/VAZSpiceWnd.h"
#include "trade/CSNGAddWnd_Sell.h"
#include "ui/CZQWndTable.h"
#include "ui/UiApi.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// Each row ties a slot to its layout, index, step and factory. The steps are 36, 37 and 64 to 75,
// no number twice, but the calls do not follow that order: 73 comes before 72, and 70 is last. The
// make lambdas put off construction until they are run, and the cast gives them all the same
// return type, CZQBaseSpriteWnd*.
void installTradeWindowRows()
{
    // The guest order window; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::CustomerOrderWnd, .layout = CSNGCustomerOrderWnd::kLayout,
                          .index = CSNGCustomerOrderWnd::kIndex, .batch = WndBatch::Game, .step = 36,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCustomerOrderWnd()); },
                          .afterCreate = nullptr});
    // The order board; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::OrderBoardWnd, .layout = CSNGOrderBoardWnd::kLayout,
                          .index = CSNGOrderBoardWnd::kIndex, .batch = WndBatch::Game, .step = 37,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGOrderBoardWnd()); },
                          .afterCreate = nullptr});
    // The tourist bus board and its score are read during loading; the two bus popups on their
    // first opening.
    CZQWndTable::install({.slot = WndSlot::TouristBusWnd, .layout = CSNGTouristBusWnd::kLayout,
                          .index = CSNGTouristBusWnd::kIndex, .batch = WndBatch::Game, .step = 64,
                          .flags = WND_ROW_PRELOAD,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGTouristBusWnd()); },
                          .afterCreate = nullptr});
    // This row and the next leave out WND_ROW_PRELOAD, which is what sets the two popups apart
    // from the board and the score.
    CZQWndTable::install({.slot = WndSlot::BusPopupBeforeWnd, .layout = CSNGBusPopupBefore_Wnd::kLayout,
                          .index = CSNGBusPopupBefore_Wnd::kIndex, .batch = WndBatch::Game, .step = 65,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGBusPopupBefore_Wnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::BusPopupAfterWnd, .layout = CSNGBusPopupAfter_Wnd::kLayout,
                          .index = CSNGBusPopupAfter_Wnd::kIndex, .batch = WndBatch::Game, .step = 66,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGBusPopupAfter_Wnd()); },
                          .afterCreate = nullptr});
    // The score carries the preload flag like the board, although its step follows those of the
    // two popups that do not.
    CZQWndTable::install({.slot = WndSlot::TourBusScoreWnd, .layout = CSNGTourBusScoreWnd::kLayout,
                          .index = CSNGTourBusScoreWnd::kIndex, .batch = WndBatch::Game, .step = 67,
                          .flags = WND_ROW_PRELOAD,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGTourBusScoreWnd()); },
                          .afterCreate = nullptr});
    // The express delivery's talk window and picker; their layouts are read on first opening.
    CZQWndTable::install({.slot = WndSlot::SpeedyTalkWnd, .layout = CSNGSpeedyTalkWnd::kLayout,
                          .index = CSNGSpeedyTalkWnd::kIndex, .batch = WndBatch::Game, .step = 68,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSpeedyTalkWnd()); },
                          .afterCreate = nullptr});
    // The picker has its own slot and row, separate from the talk window; the links set further
    // down reach only the talk window.
    CZQWndTable::install({.slot = WndSlot::SpeedyWnd, .layout = CSNGSpeedyWnd::kLayout,
                          .index = CSNGSpeedyWnd::kIndex, .batch = WndBatch::Game, .step = 69,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSpeedyWnd()); },
                          .afterCreate = nullptr});
    // The sell stand; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::SellStandWnd, .layout = CSNGSellStandWnd::kLayout,
                          .index = CSNGSellStandWnd::kIndex, .batch = WndBatch::Game, .step = 71,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSellStandWnd()); },
                          .afterCreate = nullptr});
    // The sell-stand catalogue; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::CatalogueWnd, .layout = CSNGCatalogueWnd::kLayout,
                          .index = CSNGCatalogueWnd::kIndex, .batch = WndBatch::Game, .step = 73,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCatalogueWnd()); },
                          .afterCreate = nullptr});
    // The order spice popup; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::Spice, .layout = VAZSpiceWnd::kLayout,
                          .index = VAZSpiceWnd::kIndex, .batch = WndBatch::Game, .step = 72,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZSpiceWnd()); },
                          .afterCreate = nullptr});
    // The sell stand's add-item popup; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::AddSellStandWnd, .layout = CSNGAddSellStandWnd::kLayout,
                          .index = CSNGAddSellStandWnd::kIndex, .batch = WndBatch::Game, .step = 74,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAddSellStandWnd()); },
                          .afterCreate = nullptr});
    // The popup of one listed slot; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::PopupSellStandWnd, .layout = CSNGPopUp_SellStandWnd::kLayout,
                          .index = CSNGPopUp_SellStandWnd::kIndex, .batch = WndBatch::Game, .step = 75,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPopUp_SellStandWnd()); },
                          .afterCreate = nullptr});
    // The keypad of the sell-stand windows; its layout is read on its first opening.
    CZQWndTable::install({.slot = WndSlot::Calculator, .layout = VAZCalculator::kLayout,
                          .index = VAZCalculator::kIndex, .batch = WndBatch::Game, .step = 70,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZCalculator()); },
                          .afterCreate = nullptr});
}

} // namespace

// Registers the rows, then sets the links group by group. linkMember serves where the link's
// arguments can go straight to a method. A lambda stands in where an argument has to be added,
// dropped or converted, where the window must also be visible, or where several windows are
// involved. Such a lambda has to test the result of shared itself, as it is null while the window
// does not exist.
void installTradeApi()
{
    installTradeWindowRows();
    // The order window, found through the window controller on every call.
    auto& order = tradeApi().CSNGCustomerOrderWnd;
    // Only the address of shared is taken; it is not run during the install, so the window need
    // not exist yet.
    const auto find = &CSNGCustomerOrderWnd::shared;
    // isVisible is a member of engine::Node, so the pointer names that base and not the window
    // class.
    order.isVisible.linkMember(find, &engine::Node::isVisible);
    order.ShowCustomerOrder.linkMember(find, &CSNGCustomerOrderWnd::ShowCustomerOrder);
    order.setCustomerOrder.linkMember(find, &CSNGCustomerOrderWnd::setCustomerOrder);
    // The method's bool has to reach the caller: true means the window took the answer, while
    // false leaves it to the guest manager. The link and the method differ in name here and on the
    // next line.
    order.recive_complete_cafe_order.linkMember(find, &CSNGCustomerOrderWnd::recive_CompleteOrder);
    order.recive_complete_cafe_ad.linkMember(find, &CSNGCustomerOrderWnd::complete_cafe_ad_for_server);
    order.fnADWatched.linkMember(find, &CSNGCustomerOrderWnd::fnADWatched);
    // A hidden window is left alone, so a restored pet HP refills the list only while the guest
    // order window is open.
    order.setPetSpecial_ScrollItem.link([] {
        CSNGCustomerOrderWnd* w = CSNGCustomerOrderWnd::shared();
        if (w && w->isVisible())
            w->setPetSpecial_ScrollItem();
    });

    // The order board, found through the window controller on every call.
    auto& board = tradeApi().CSNGOrderBoardWnd;
    const auto findBoard = &CSNGOrderBoardWnd::shared;
    board.isVisible.linkMember(findBoard, &engine::Node::isVisible);
    // The link has no parameter and the lambda fills in true, so this link can open the board but
    // not close it.
    board.setShow_OrderBoard.link([] {
        if (CSNGOrderBoardWnd* b = CSNGOrderBoardWnd::shared())
            b->setShow_OrderBoard(true);
    });
    board.settingMenuPage.linkMember(findBoard, &CSNGOrderBoardWnd::settingMenuPage);
    board.RBoardVisible_Allcontrol_false.linkMember(findBoard, &CSNGOrderBoardWnd::RBoardVisible_Allcontrol_false);
    // As with opening, the flag is fixed to true: callers can ask for a reload but cannot withdraw
    // the request through this link.
    board.setReload.link([] {
        if (CSNGOrderBoardWnd* b = CSNGOrderBoardWnd::shared())
            b->setReLoad(true);
    });
    board.fnADWatched.linkMember(findBoard, &CSNGOrderBoardWnd::fnADWatched);
    // Same contract as for the guest order window: the returned bool tells the caller whether the
    // board dealt with the answer or the guest manager still has to.
    board.recive_complete_cafe_order.linkMember(findBoard, &CSNGOrderBoardWnd::recive_CompleteOrder);
    board.recive_complete_cafe_ad.linkMember(findBoard, &CSNGOrderBoardWnd::complete_cafe_ad_for_server);

    // The tourist bus board, found through the window controller on every call.
    auto& bus = tradeApi().CSNGTouristBusWnd;
    const auto findBus = &CSNGTouristBusWnd::shared;
    bus.get_bus_order_for_login.linkMember(findBus, &CSNGTouristBusWnd::get_bus_order_for_login);
    // The optional keeps three answers apart: true or false from an existing board, and nullopt
    // when there is none. Returning a plain false without a board would look like a bus that is
    // driving.
    bus.getisPossible.link([]() -> std::optional<bool> {
        const CSNGTouristBusWnd* b = CSNGTouristBusWnd::shared();
        return b ? std::optional<bool>(b->getisPossible()) : std::nullopt;
    });
    bus.setisPossible.linkMember(findBus, &CSNGTouristBusWnd::setisPossible);
    bus.get_bus_order.linkMember(findBus, &CSNGTouristBusWnd::get_bus_order);
    bus.setShow_BusOrderBoard.linkMember(findBus, &CSNGTouristBusWnd::setShow_BusOrderBoard);
    bus.isVisible.linkMember(findBus, &engine::Node::isVisible);
    bus.End_CheckLake_OK.linkMember(findBus, &CSNGTouristBusWnd::End_CheckLake_OK);

    // The controller group is not answered by one class: the catalogue takes this link, and the
    // add-item popup, the listing popup and the stand take others below.
    tradeApi().CZQWndControler.setShow_CatalogueWnd.linkMember(&CSNGCatalogueWnd::shared, &CSNGCatalogueWnd::setShow);

    // The spice popup of the order windows.
    auto& spice = tradeApi().VAZSpiceWnd;
    // The link takes the order by reference and the popup by pointer. The pointer is to the
    // caller's own order, so it is valid only as long as that order lives.
    spice.fnSpiceView.link([](bool show, const ODER_INFO& shown) {
        if (VAZSpiceWnd* w = VAZSpiceWnd::shared())
            w->fnSpiceView(show, &shown);
    });
    // The storage can be read again while the popup is closed; only a visible popup has its slots
    // refilled.
    spice.fnSetSlot.link([] {
        if (VAZSpiceWnd* w = VAZSpiceWnd::shared(); w && w->isVisible())
            w->fnSetSlot();
    });

    // The sell stand, found through the window controller on every call.
    auto& stand = tradeApi().CSNGSellStandWnd;
    stand.setItemInfos.linkMember(&CSNGSellStandWnd::shared, &CSNGSellStandWnd::setItemInfos);
    stand.setGoldAndDiaUpDataAction.linkMember(&CSNGSellStandWnd::shared, &CSNGSellStandWnd::setGoldAndDiaUpDataAction);
    stand.setNeighbourFriends.linkMember(&CSNGSellStandWnd::shared, &CSNGSellStandWnd::setNeighbourFriends);
    stand.fnGetSellStandNpcObjForLogin.linkMember(&CSNGSellStandWnd::shared,
                                                  &CSNGSellStandWnd::fnGetSellStandNpcObjForLogin);
    // A closed window answers null whatever stand it was last opened on, so a caller that wants to
    // reopen the stand after buying a slot does so only if it was on screen.
    stand.getShownStand.link([]() -> engine::Node* {
        const CSNGSellStandWnd* w = CSNGSellStandWnd::shared();
        return w && w->isVisible() ? w->getShownStand() : nullptr;
    });
    // setShowFor gets both link arguments, the show flag and the slot position.
    tradeApi().CZQWndControler.setShow_AddSellStandWnd.linkMember(&CSNGAddSellStandWnd::shared,
                                                                 &CSNGAddSellStandWnd::setShowFor);
    // The price label travels as a pointer to a pointer, so the popup receives the address of the
    // caller's label variable and not just the label.
    tradeApi().CZQWndControler.setShow_Popup_SellStand.linkMember(&CSNGPopUp_SellStandWnd::shared,
                                                                 &CSNGPopUp_SellStandWnd::setShow);
    // The caller passes only the object. The second argument is the negated visibility: true for a
    // hidden window, false for a visible one.
    tradeApi().CZQWndControler.setShow_SellStandWnd.link([](engine::Node* object) {
        if (CSNGSellStandWnd* w = CSNGSellStandWnd::shared())
            w->setShow(object, !w->isVisible());
    });
    // The two tests are independent, so both popups get the time if both are visible. The add-item
    // popup must also have a sell pane, since getSellPane can give null; without one only the
    // listing popup is considered.
    tradeApi().CZQWndControler.setAdTime.link([](float seconds) {
        if (CSNGAddSellStandWnd* add = CSNGAddSellStandWnd::shared(); add && add->isVisible() && add->getSellPane())
            add->getSellPane()->setAdTime(seconds);
        if (CSNGPopUp_SellStandWnd* popup = CSNGPopUp_SellStandWnd::shared(); popup && popup->isVisible())
            popup->setAdTime(seconds);
    });
    // A visit's map is up: a stand or catalogue left open shows the stand of the map now shown.
    uiApi().CZQWndControler.SellStand_visibel.link([] {
        CSNGSellStandWnd* w = CSNGSellStandWnd::shared();
        CSNGCatalogueWnd* catalogue = CSNGCatalogueWnd::shared();
        const bool catalogueShown = catalogue && catalogue->isVisible();
        // With neither window on screen there is nothing to do, and the map is not searched.
        if (!(w && w->isVisible()) && !catalogueShown)
            return;
        // The catalogue is hidden before the map is searched, so it closes even if the map has no
        // stand.
        if (catalogueShown)
            catalogue->setShow(false);
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        // With no shown map the result is nullopt, the same as for a map without a stand, so one
        // test below covers both.
        const auto found =
            map ? map->getObject(CSNGSellStandWnd::kStandType, CSNGSellStandWnd::kStandSubtype, 0) : std::nullopt;
        // An entry can be found and still have no node, hence the second test. The call goes
        // through the same link that a tapped stand uses.
        if (found && found->node)
            tradeApi().CZQWndControler.setShow_SellStandWnd(found->node);
    });

    // The express delivery's talk window; a tap on the returned speedy pet collects its run.
    auto& speedy = tradeApi().CSNGSpeedyTalkWnd;
    const auto findTalk = &CSNGSpeedyTalkWnd::shared;
    // The pet is accepted because the link's signature has it, but it is not used: the window's
    // method takes no argument.
    speedy.complete_quest_speedy.link([](engine::Node*) {
        if (CSNGSpeedyTalkWnd* talk = CSNGSpeedyTalkWnd::shared())
            talk->complete_quest_speedy();
    });
    speedy.get_quest_speedy_for_login.linkMember(findTalk, &CSNGSpeedyTalkWnd::get_quest_speedy_for_login);
    speedy.setshow_SpeedyTalk.linkMember(findTalk, &CSNGSpeedyTalkWnd::setshow_SpeedyTalk);
}
