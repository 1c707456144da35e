#include "trade/TradeApi.h"

#include "trade/CSNGCustomerOrderWnd.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "ui/CZQWndTable.h"

namespace {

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
}

} // namespace

void installTradeApi()
{
    installTradeWindowRows();
    // The order window, found through the window controller on every call.
    auto& order = tradeApi().CSNGCustomerOrderWnd;
    const auto find = &CSNGCustomerOrderWnd::shared;
    order.isVisible.linkMember(find, &engine::Node::isVisible);
    order.ShowCustomerOrder.linkMember(find, &CSNGCustomerOrderWnd::ShowCustomerOrder);
    order.setCustomerOrder.linkMember(find, &CSNGCustomerOrderWnd::setCustomerOrder);
    order.recive_complete_cafe_order.linkMember(find, &CSNGCustomerOrderWnd::recive_CompleteOrder);
    order.recive_complete_cafe_ad.linkMember(find, &CSNGCustomerOrderWnd::complete_cafe_ad_for_server);
    order.fnADWatched.linkMember(find, &CSNGCustomerOrderWnd::fnADWatched);
    order.setPetSpecial_ScrollItem.link([] {
        CSNGCustomerOrderWnd* w = CSNGCustomerOrderWnd::shared();
        if (w && w->isVisible())
            w->setPetSpecial_ScrollItem();
    });

    // The order board, found through the window controller on every call.
    auto& board = tradeApi().CSNGOrderBoardWnd;
    const auto findBoard = &CSNGOrderBoardWnd::shared;
    board.isVisible.linkMember(findBoard, &engine::Node::isVisible);
    board.setShow_OrderBoard.link([] {
        if (CSNGOrderBoardWnd* b = CSNGOrderBoardWnd::shared())
            b->setShow_OrderBoard(true);
    });
    board.settingMenuPage.linkMember(findBoard, &CSNGOrderBoardWnd::settingMenuPage);
    board.RBoardVisible_Allcontrol_false.linkMember(findBoard, &CSNGOrderBoardWnd::RBoardVisible_Allcontrol_false);
    board.setReload.link([] {
        if (CSNGOrderBoardWnd* b = CSNGOrderBoardWnd::shared())
            b->setReLoad(true);
    });
    board.fnADWatched.linkMember(findBoard, &CSNGOrderBoardWnd::fnADWatched);
    board.recive_complete_cafe_order.linkMember(findBoard, &CSNGOrderBoardWnd::recive_CompleteOrder);
    board.recive_complete_cafe_ad.linkMember(findBoard, &CSNGOrderBoardWnd::complete_cafe_ad_for_server);
}
