/*
 * Fills the shared call table with functions that forward to the window controller or test a
 * node's type. The lambdas capture nothing and ask for the controller when called, so linking does
 * not need a controller to exist yet.
 */
#include "ui/UiApi.h"

#include "ui/CZQWndControler.h"

void installUiApi()
{
    UiApi& api = uiApi();

    // Each call finds the shared controller anew; a gone controller answers the absent default.
    api.CZQWndControler.exists.link([] { return CZQWndControler::sharedUIController() != nullptr; });
    api.CZQWndControler.fnPopUpGameServerConnectFail.link([] {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnPopUpGameServerConnectFail();
    });
    // Callers choose only the first five arguments; the rest are fixed to zeros and nulls here.
    // The c_str() pointers stay valid only while the caller's strings live.
    api.CZQWndControler.VAZMessageBox.link([](const std::string& title, const std::string& text, int makeType,
                                              engine::Ref* target, engine::SEL_CallFuncND closed) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZMessageBox(title.c_str(), text.c_str(), makeType, target, closed, 0, 0, nullptr, nullptr, nullptr);
    });
    api.CZQWndControler.getMessageBG.link([]() -> engine::Node* {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        return c ? c->getMessageBG() : nullptr;
    });
    // The getter is passed uncalled, so the link holds no controller pointer that could go stale.
    api.CZQWndControler.ChangeStateObjectInfoWnd.linkMember(CZQWndControler::sharedUIController,
                                                             &CZQWndControler::ChangeStateObjectInfoWnd);
    api.CZQWndControler.CBStartLogin.linkMember(CZQWndControler::sharedUIController, &CZQWndControler::CBStartLogin);
    api.CZQWndControler.fnLackAvataHP.linkMember(CZQWndControler::sharedUIController, &CZQWndControler::fnLackAvataHP);
    // dynamic_cast of a null pointer gives null, so a null node answers false.
    api.CZQBaseSpriteWnd.isWindow.link(
        [](const engine::Node* node) { return dynamic_cast<const CZQBaseSpriteWnd*>(node) != nullptr; });
    api.CZQWndControler.addChild.link([](engine::Node* node, int zOrder, int tag) {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        // A false result means the node was not handed over and is still the caller's concern.
        if (!c || !node)
            return false;
        c->addChild(node, zOrder, tag);
        return true;
    });
}
