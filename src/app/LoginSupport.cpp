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
    // The argument (a typed name, a server text) is what gets cut, on a whole character, so the
    // words around it stay and the text ends in no broken character. Room for the pattern's words and a padded conversion (a width has at most three digits).
    const std::size_t aroundRoom = pattern.size() + 1000;
    const std::size_t around = formatChecked(pattern, aroundRoom, "login text", "").value_or(pattern).size();
    std::size_t keep = argument.size();
    if (capacity > 0 && around < capacity && around + keep > capacity - 1) {
        keep = capacity - 1 - around;
        while (keep > 0 && (static_cast<unsigned char>(argument[keep]) & 0xC0) == 0x80)
            --keep;
    }
    return formatChecked(pattern, capacity, "login text", argument.substr(0, keep).c_str()).value_or(pattern);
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
