/*
 * Thin access layer over the game layer, the request code and the quest, timer and log singletons.
 * Each call looks its source up afresh and nothing is cached here, so a player or record that
 * appears or goes away is noticed at the next call. Reads built on the record go through player()
 * and then record(), and each deals with a null record itself.
 */
#include "player/PlayerServices.h"

#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "data/XmlAttr.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "app/AppApi.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"

namespace playersvc {

CSNGUser* player()
{
    return appApi().CZQGameLayer.getUser();
}

UserData* record()
{
    CSNGUser* user = player();
    return user ? user->getUserData() : nullptr;
}

long cafeId()
{
    // The record wins while it exists; the game layer's own id answers while there is no user or
    // the user has no record yet.
    if (UserData* r = record())
        return r->getCafeId();
    return appApi().CZQGameLayer.getCafeId();
}

int playerLevel()
{
    UserData* r = record();
    // Level 0 stands for "no record", so comparisons against a minimum level above 0 fail until
    // the record is there.
    return r ? r->getLevel() : 0;
}

bool gate(const std::string& tag, bool ignoreTruckOrder, bool ignoreSysObjOrder, bool quiet)
{
    return appApi().CZQGameLayer.fnNetworkCountCheck(tag, ignoreTruckOrder, ignoreSysObjOrder, quiet);
}

bool isLoging() { return appApi().CZQGameLayer.getIsLoging(); }

bool initEnded() { return appApi().CZQGameLayer.getbInitEnd(); }

bool onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

void showProgress(bool show) { appApi().CZQGameLayer.fnShowProgress(show); }

void sendAsync(const char* category, const char* command, const RequestParams& params, engine::Ref* target,
               SEL_HttpResponse callback, const char* tag)
{
    AsyncHttpRequest* request = CurlApi::makeGameRequest(category, command, params, target, callback, tag);
    AsyncHttpClient::getInstance()->send(request);
    // Gives up the reference held here once the client has the request; the pointer must not be
    // used after this line.
    request->release();
}

void log(const std::string& category, const std::string& action, const std::string& detail)
{
    CZQOrvaneLog::instance().SendLog(category, action, detail);
}

void villageQuest(int kind, int a, int b, int c, int d, int e, int f, int g)
{
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, a, b, c, d, e, f, g);
}

void messageBox(int titleText, int bodyText)
{
    // Only ids above 0 are looked up as a title, so a negative id also gives a box without one;
    // the body id is looked up in any case.
    messageBox(titleText > 0 ? text(titleText) : std::string(), text(bodyText));
}

void messageBox(const std::string& title, const std::string& body)
{
    if (CZQWndControler* wnd = CZQWndControler::sharedUIController())
        wnd->VAZMessageBox(title.c_str(), body.c_str(), 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
}

unsigned serverTime()
{
    return CZQTimer::getShareLocalizaion()->ServerTime;
}

int tutorialQuestIndex(int line) { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(line); }

std::string attrText(XmlNode* node, const char* name)
{
    const char* v = first_attributeChar(node, name);
    return v ? std::string(v) : std::string();
}

} // namespace playersvc
