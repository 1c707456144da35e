#include "player/PlayerServices.h"

#include <cstring>

#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "data/TableLinks.h"
#include "data/XmlAttr.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "player/GameLinks.h"
#include "player/PlayerLinks.h"
#include "player/UserData.h"

namespace playersvc {

bool Answer::parse(const char* text)
{
    m_rslt = nullptr;
    m_doc.reset();
    m_buffer.clear();
    if (!text)
        return false;
    const char* start = std::strchr(text, '<');
    if (!start)
        return false;
    m_buffer.assign(start, start + std::strlen(start));
    m_buffer.push_back('\0');
    m_doc = std::make_unique<rapidxml::xml_document<char>>();
    try {
        m_doc->parse<0>(m_buffer.data());
    } catch (const rapidxml::parse_error&) {
        m_doc.reset();
        return false;
    }
    m_rslt = m_doc->first_node("RSLT");
    return m_rslt != nullptr;
}

double Answer::result()
{
    return m_rslt ? first_attributeVal(m_rslt, "Result") : 0.0;
}

CSNGUser* player()
{
    if (CSNGUser* user = gameLinks().player())
        return user;
    CZQGameLayer* layer = CZQGameLayer::_sm_SharedGameLayer;
    return layer ? layer->getUser() : nullptr;
}

UserData* record()
{
    CSNGUser* user = player();
    return user ? user->getUserData() : nullptr;
}

long cafeId()
{
    if (UserData* r = record())
        return r->getCafeId();
    return gameLinks().cafeId();
}

int playerLevel()
{
    UserData* r = record();
    return r ? r->getLevel() : 0;
}

CZQGameLayer* gameLayer() { return CZQGameLayer::_sm_SharedGameLayer; }

bool gate(const std::string& tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet)
{
    CZQGameLayer* layer = gameLayer();
    return !layer || layer->fnNetworkCountCheck(tag, ignoreTruckOrder, ignoreSysObjOrder, quiet);
}

bool isLoging()
{
    CZQGameLayer* layer = gameLayer();
    return layer && layer->getIsLoging();
}

bool initEnded()
{
    CZQGameLayer* layer = gameLayer();
    return layer && layer->getbInitEnd();
}

bool onFriendMap()
{
    CZQGameLayer* layer = gameLayer();
    return layer && layer->getisFriendMap();
}

void showProgress(bool show)
{
    if (CZQGameLayer* layer = gameLayer())
        layer->fnShowProgress(show);
}

void sendAsync(const char* category, const char* command, const RequestParams& params, engine::Ref* target,
               SEL_HttpResponse callback, const char* tag)
{
    AsyncHttpRequest* request = CurlApi::makeGameRequest(category, command, params, target, callback, tag);
    AsyncHttpClient::getInstance()->send(request);
    request->release();
}

void log(const std::string& category, const std::string& action, const std::string& detail)
{
    CZQOrvaneLog::instance().SendLog(category, action, detail);
}

void villageQuest(int kind, int a, int b, int c, int d, int e, int f, int g)
{
    if (playerLinks().checkVillageQuest)
        playerLinks().checkVillageQuest(kind, a, b, c, d, e, f, g);
}

std::string text(int id)
{
    CZQLocalizaion* loc = CZQLocalizaion::getShareLocalizaion();
    return loc ? loc->getLocalizationText(id) : std::string();
}

void messageBox(int titleText, int bodyText)
{
    if (playerLinks().messageBox)
        playerLinks().messageBox(titleText > 0 ? text(titleText) : std::string(), text(bodyText));
}

unsigned serverTime()
{
    return CZQTimer::getShareLocalizaion()->ServerTime;
}

int tutorialQuestIndex(int line) { return TableLinks::instance().questIndex(line); }

std::string attrText(XmlNode* node, const char* name)
{
    const char* v = first_attributeChar(node, name);
    return v ? std::string(v) : std::string();
}

} // namespace playersvc
