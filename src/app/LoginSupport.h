#pragma once
// Small helpers the login windows share: text patterns, message boxes and loading-time stamps.
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "engine/core/Selectors.h"

class CZQGameLayer;
class CZQWndControler;
class KeptLoginAnswers;

// The kept login answers: the settings window's store while it exists, else the login's own.
KeptLoginAnswers& keptLoginAnswers();

namespace login {

using XmlNode = rapidxml::xml_node<char>;

// A data text used as a printf pattern with one text argument; the text itself when it does not
// hold exactly one "%s" (it is then shown plain, never used as a pattern). The result fits a
// buffer of `capacity` bytes: a long argument is cut on a whole character, the words around it stay.
std::string formatWithText(const std::string& pattern, const std::string& argument, std::size_t capacity);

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

} // namespace login
