#include "app/LoginSupport.h"

#include <cstdlib>
#include <cstring>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/NetUpLinks.h"
#include "ui/CZQWndControler.h"

namespace login {

std::string text(int id)
{
    CZQLocalizaion* loc = CZQLocalizaion::getShareLocalizaion();
    return loc ? loc->getLocalizationText(id) : std::string();
}

std::string formatWithText(const std::string& pattern, const std::string& argument, std::size_t capacity)
{
    if (!formatMatches(pattern, "%s"))
        return pattern;
    return formatChecked(pattern, capacity, "login text", argument.c_str()).value_or(pattern);
}

void messageBox(int titleText, int bodyText, engine::Ref* target, engine::SEL_CallFuncND yes, int boxType)
{
    messageBoxText(text(titleText), text(bodyText), target, yes, boxType);
}

void messageBoxText(const std::string& title, const std::string& body, engine::Ref* target,
                    engine::SEL_CallFuncND yes, int boxType)
{
    if (CZQWndControler* c = controller())
        c->VAZMessageBox(title.c_str(), body.c_str(), boxType, target, yes, 0, 0, nullptr, nullptr, nullptr);
}

void connectFail()
{
    if (const auto& open = netUpLinks().connectFail)
        open();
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

Answer::Answer(const std::string& text) : buffer(text.begin(), text.end())
{
    buffer.push_back('\0');
    try {
        doc.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        doc.clear();
        return;
    }
    root = doc.first_node("RSLT");
}

int Answer::result(int fallback) const
{
    if (!root)
        return fallback;
    rapidxml::xml_attribute<char>* a = root->first_attribute("Result");
    if (!a || !a->value() || !*a->value())
        return fallback;
    char* end = nullptr;
    const long v = std::strtol(a->value(), &end, 10);
    return end == a->value() ? fallback : static_cast<int>(v);
}

} // namespace login
