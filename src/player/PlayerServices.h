#pragma once
// What the inventory, friend, storage and truck managers share: the player's own cafe and
// record, the game layer's gate and states, sends and the analytics record.
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "net/AsyncHttpRequest.h"
#include "net/RequestParams.h"

class CSNGUser;
class UserData;

namespace playersvc {

using XmlNode = rapidxml::xml_node<char>;

CSNGUser* player();
UserData* record();
// The player's cafe id: the record's, else the game layer's.
long cafeId();
int playerLevel();

// The game layer's request gate; passes when there is no game layer to guard.
bool gate(const std::string& tag, bool ignoreTruckOrder = false, bool ignoreSysObjOrder = false, bool quiet = false);
bool isLoging();
bool initEnded();
bool onFriendMap();
void showProgress(bool show);

void sendAsync(const char* category, const char* command, const RequestParams& params, engine::Ref* target,
               SEL_HttpResponse callback, const char* tag);
void log(const std::string& category, const std::string& action, const std::string& detail);
void villageQuest(int kind, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0, int g = 0);
// The window controller's box with the texts of these ids (no title for 0), or these texts.
void messageBox(int titleText, int bodyText);
void messageBox(const std::string& title, const std::string& body);
unsigned serverTime();
int tutorialQuestIndex(int line);

// Attribute reads that keep the name's text (first_attributeChar) as a string; empty when missing.
std::string attrText(XmlNode* node, const char* name);

} // namespace playersvc
