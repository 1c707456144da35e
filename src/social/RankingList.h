#pragma once
// Ranking entries and the rules of the rankings window apart from the window: which command a
// period and tab ask, the country flags and names, and the player's own row.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/AnswerDocument.h"

// One ranking entry, owned by the window that read it.
struct Rank_Info {
    int cafeId = 0;
    std::string name;
    std::string country = "KR";
    int score = 0;
    int level = 0;
    int rank = 0;
};

namespace ranking {

// Frames of the flag sprite: one per country of the table.
constexpr int kFlagFrames = 245;
// The frame a code without its own flag shows (South Korea's).
constexpr int kFallbackFlag = 29;

// The ranking command of a period (0 weekly, 2 all-time) and tab; null for period 1, another
// period or a tab above 5.
const char* command(int period, int tab);

// The table position of a country code, or of the language codes "ko", "en", "cn", "th"; none
// for a code outside it.
std::optional<int> flagOf(std::string_view code);
// The frame to show: the code's position, else 29, also for a frame the sprite lacks.
int flagFrame(std::string_view code, int spriteFrames = kFlagFrames);
// The English name of a table position; empty outside the table.
std::string_view countryName(int frame);

struct RankRead {
    bool hasRanks = false;             // RSLT/RANKS was there
    int myRank = 0;                    // MR
    int myScore = 0;                   // MS
    std::vector<Rank_Info> entries;
    std::optional<std::size_t> own;    // the entry whose cafe id is the player's
};
// The RANKS node of an answer; with scope 2 each entry whose code has a flag is named by its
// country.
RankRead readRanks(AnswerDocument::Node* root, int scope, int playerCafe);

// The medal frame of ranks 1 to 3; none below.
std::optional<int> medalFrame(int rank);

} // namespace ranking
