#pragma once
// Small answers shared by the buff, reward, package and gacha readers: the server clock, the
// player's level and record and checked formats of language texts.
#include <cstdint>
#include <string>

class UserData;

namespace buffdata {

// The server clock in seconds.
uint32_t now();
// The player record of the game's player; null before login.
UserData* record();
int playerLevel();
// True while the current language writes numbers before names.
bool isPersian();
// A language text used as a format for the given arguments; empty (and logged) when the text
// holds other conversions than the arguments need.
std::string textWithInt(int id, int value);
std::string textWithInts(int id, int first, int second);
std::string textWithNameAndInt(int id, const std::string& name, int value);
std::string textWithIntAndName(int id, int value, const std::string& name);

} // namespace buffdata
