#pragma once
// What the inventory, friend, storage and truck managers share: answer parsing, the player's
// own cafe and record, the game layer's gate and states, sends and the analytics record.
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "net/AsyncHttpRequest.h"
#include "net/RequestParams.h"

class CSNGUser;
class CZQGameLayer;
class UserData;

namespace playersvc {

using XmlNode = rapidxml::xml_node<char>;

// One parsed answer: its own copy of the text from the first "<" on, and the `RSLT` root.
class Answer {
public:
    // False for no text, a text that does not parse, or a root other than `RSLT`.
    bool parse(const char* text);
    bool parse(const std::string& text) { return parse(text.c_str()); }
    XmlNode* rslt() const { return m_rslt; }
    // The `Result` attribute of the root (taken off it); 0 when missing.
    double result();

private:
    std::vector<char> m_buffer;
    std::unique_ptr<rapidxml::xml_document<char>> m_doc;
    XmlNode* m_rslt = nullptr;
};

CSNGUser* player();
UserData* record();
// The player's cafe id: the record's, else the game layer's.
long cafeId();
int playerLevel();
CZQGameLayer* gameLayer();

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
std::string text(int id);
void messageBox(int titleText, int bodyText);
unsigned serverTime();
int tutorialQuestIndex(int line);

// Attribute reads that keep the name's text (first_attributeChar) as a string; empty when missing.
std::string attrText(XmlNode* node, const char* name);

} // namespace playersvc
