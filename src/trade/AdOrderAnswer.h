#pragma once
#include <optional>
#include <string>

// The reward an ad order's answer names.
struct AdOrderReward {
    int kind = 0;
    int count = 0;
};

// The answer of order/complete_cafe_ad, taken alike from the guest order window and the order
// board: a failed one reloads the orders; a passed one sends the guest out, counts the order and
// the ad for the missions and quests, and shows the reward it names (none without `CAD`).
std::optional<AdOrderReward> takeAdOrderAnswer(const std::string& answer, int guestIndex, bool passed);
