#pragma once
// One order of the tourist bus, as an order answer lists it for slot n ("idx_n" …). The order
// list keeps copies and each board page keeps its own.
#include <array>
#include <cstdint>
#include <string>

#include <rapidxml/rapidxml.hpp>

struct BUSODER_INFO {
    static constexpr const char* kDefaultPicture = "Data/images/aUI/profile_default_pic.png";
    static constexpr int kParts = 7;
    // Look-part kinds of the helper's avatar: 20 to 26.
    static constexpr int kFirstPart = 20;

    uint16_t idx = 0;  // goods index (type 9); 0: an empty slot
    uint16_t exp = 0;
    uint16_t gold = 0;
    uint8_t cnt = 0;
    int32_t help = 0;  // 0 none, 1 asked, above 1 the cafe id of the friend who filled it
    std::string helpUrl = kDefaultPicture;
    std::string helpName;
    int16_t compl_ = 0;  // 0 open, 1 filled; 2 also counts as a used help request
    std::array<int32_t, kParts> avPart{20, 21, 22, 23, 24, 25, 26};
    std::array<int32_t, kParts> avLook{4, 2, 2, 2, 2, 2, 2};

    // A friend filled it (the board shows the friend's portrait).
    bool filledByFriend() const { return help > 1 && compl_ == 1; }

    // Slot `n`'s attributes of an order answer's BusOrder element; absent ones keep the defaults.
    static BUSODER_INFO fromAnswer(rapidxml::xml_node<char>* busOrder, int n);
    // The "^"-joined looks: each v sets part v / 1000 + 19 to look v % 1000; other parts are
    // ignored.
    void setLooks(const std::string& joined);
};
