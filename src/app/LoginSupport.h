#pragma once
// Small helpers the login windows share: language texts, message boxes, loading-time stamps and
// a parsed copy of an answer that the readers walk without touching the kept text.
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "engine/core/Selectors.h"

class CZQGameLayer;
class CZQWndControler;

namespace login {

using XmlNode = rapidxml::xml_node<char>;

// The text of a language text id (empty when there is no table or no such text).
std::string text(int id);

// A data text used as a printf pattern with one text argument; the text itself when it does not
// hold exactly one "%s" (it is then shown plain, never used as a pattern).
std::string formatWithText(const std::string& pattern, const std::string& argument, std::size_t capacity);

// Opens the shared message box with two language texts (box type 0: one OK button).
void messageBox(int titleText, int bodyText, engine::Ref* target = nullptr, engine::SEL_CallFuncND yes = nullptr,
                int boxType = 0);
// The same with the body already formed.
void messageBoxText(const std::string& title, const std::string& body, engine::Ref* target = nullptr,
                    engine::SEL_CallFuncND yes = nullptr, int boxType = 0);

// The connection-failure window (the window controller's fnPopUpGameServerConnectFail).
void connectFail();

// One mark of the loading-time log.
void stamp(int section);

CZQGameLayer* gameLayer();
CZQWndControler* controller();

// The hand-over to the game layer once the player is in: the attendance requests, then the
// eighteen login reads that start the loading chain, then (unless `withTip` is false, as after
// a logout with an account change) the loading tip.
void startGameLayer(bool withTip = true);

// An answer parsed from its own copy; `root` is the top-level RSLT, null when the text is not
// XML or has no RSLT.
struct Answer {
    explicit Answer(const std::string& text);
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    std::vector<char> buffer;
    rapidxml::xml_document<char> doc;
    XmlNode* root = nullptr;

    // The decimal integer of RSLT's Result; `fallback` when it is missing or not a number.
    int result(int fallback = 0) const;
};

} // namespace login
