#include "ui/UiApi.h"

#include "ui/CZQWndControler.h"

void installUiApi()
{
    UiApi& api = uiApi();

    // Each call finds the shared controller anew; a gone controller answers the absent default.
    api.CZQWndControler.exists.link([] { return CZQWndControler::sharedUIController() != nullptr; });
    api.CZQWndControler.VAZMessageBox.link([](const std::string& title, const std::string& text, int makeType,
                                              engine::Ref* target, engine::SEL_CallFuncND closed) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZMessageBox(title.c_str(), text.c_str(), makeType, target, closed, 0, 0, nullptr, nullptr, nullptr);
    });
}
