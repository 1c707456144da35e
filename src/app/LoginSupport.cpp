#include "app/LoginSupport.h"

#include <cstring>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "ui/UiApi.h"
#include "ui/CZQWndControler.h"
#include "hud/CSNGOptionWnd.h"
#include "net/KeptLoginAnswers.h"

KeptLoginAnswers& keptLoginAnswers()
{
    if (CSNGOptionWnd* option = CSNGOptionWnd::shared())
        return option->getKeptAnswers();
    static KeptLoginAnswers own;
    return own;
}

namespace login {

std::string formatWithText(const std::string& pattern, const std::string& argument, std::size_t capacity)
{
    if (!formatMatches(pattern, "%s"))
        return pattern;
    return formatChecked(pattern, capacity, "login text", argument.c_str()).value_or(pattern);
}

void connectFail()
{
    uiApi().CZQWndControler.fnPopUpGameServerConnectFail();
}

void stamp(int section) { CZQConfig::instance().fnLoadingTimeCheck(section, 0); }

CZQGameLayer* gameLayer() { return CZQGameLayer::_sm_SharedGameLayer; }

CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

void startGameLayer(bool withTip)
{
    CZQGameLayer* layer = gameLayer();
    if (!layer)
        return;
    layer->setAttentionInfo();
    layer->Gameinit();
    if (withTip)
        layer->fnFristLoding();
}

} // namespace login
