#pragma once
// The records that the buff and package singleton keeps: landmark buffs, reward cells, sale
// packages and event gachas, and the reward kinds that name every reward of the game.
#include <cstdint>
#include <string>
#include <vector>

// The kind of a reward, a gift, a package content or an event prize. With it go up to three
// small integers (value, subtype, frame); for objects the value is the object type, for the
// other kinds an index of that kind.
enum ePACKAGE_COMPONENTS_TYPE : int {
    PACKAGE_COMPONENTS_OBJECT = 0,            // an object: (type, subtype, frame)
    PACKAGE_COMPONENTS_DROP_8 = 1,            // currency drawn as drop icon frame 8
    PACKAGE_COMPONENTS_DROP_0 = 2,            // currency drawn as drop icon frame 0
    PACKAGE_COMPONENTS_STAMP = 3,
    PACKAGE_COMPONENTS_DROP_18 = 4,           // currency drawn as drop icon frame 18
    PACKAGE_COMPONENTS_DROP_19 = 5,           // currency drawn as drop icon frame 19
    PACKAGE_COMPONENTS_EVENT_GACHA = 6,       // value: the gacha's kind
    PACKAGE_COMPONENTS_FIXED_OBJECT = 7,      // always the object (9, 39, 0)
    PACKAGE_COMPONENTS_PET_CARD = 8,
    PACKAGE_COMPONENTS_MILEAGE = 9,           // event mileage
    PACKAGE_COMPONENTS_PET = 10,              // value: pet kind
    PACKAGE_COMPONENTS_LAB_ITEM = 11,         // value: laboratory kind
    PACKAGE_COMPONENTS_NPC_CARD = 12,         // value: card number from 1
    PACKAGE_COMPONENTS_NPC_CARD_PICTURE = 100,
    PACKAGE_COMPONENTS_NPC_CARD_GROUP_FIRST = 101,  // group (kind - 101) / 8, variant mod 8
    PACKAGE_COMPONENTS_NPC_CARD_GROUP_LAST = 132,
    PACKAGE_COMPONENTS_NPC_BILLBOARD_FIRST = 201,   // billboard number kind - 200
    PACKAGE_COMPONENTS_NPC_BILLBOARD_LAST = 208,
    PACKAGE_COMPONENTS_MAGIC_GACHA_FIRST = 300,     // object (71, 1, kind - 300)
    PACKAGE_COMPONENTS_MAGIC_GACHA_LAST = 399,
    PACKAGE_COMPONENTS_AVATAR_COSTUME = 400,        // value: category * 1000 + item
};

// The premium shop's tabs.
enum eINAPP_TAP : int {
    INAPP_TAP_GOLD = 1,
    INAPP_TAP_CASH = 2,
    INAPP_TAP_SPECIAL = 3,
    INAPP_TAP_PACKAGE = 4,
    INAPP_TAP_EVENT = 5,
};

// One condition, bonus or end condition of a landmark buff.
struct tagBUFFCELL {
    uint8_t type = 0;
    int16_t value = 0;
};

// One landmark buff of the buff table.
struct tagBUFFITEMDATA {
    std::vector<tagBUFFCELL> conditions;     // up to 3, only the used columns
    std::vector<tagBUFFCELL> buffs;          // bonuses, up to 10
    std::vector<tagBUFFCELL> endConditions;  // up to 2
    uint16_t nIndex = 0;
    uint32_t Price = 0;
    uint16_t frame = 0;
    uint16_t PopupDiaImgFrame = 0;
    uint32_t PopupDiaAmount = 0;
    uint16_t PopupBuffSpriteFrame = 0;
    uint16_t UpgradeBuffIndex = 0;
    std::string Name;                        // the text of NameIndex
    std::string Image;
    std::string Text;                        // the description text
    std::string PriceKey;
    std::string DiscountPrice;
    std::string DubleDiscountPrice;
    bool Able = false;                       // for sale
};

// The buff time last seen for a buff index, to notice a renewed buff.
struct tagBUFFUPDATETIME {
    uint16_t nIndex = 0;
    uint32_t time = 0;
};

// One content line of a package, and the reward cell of every other reward.
struct tagPACKAGECELL {
    int32_t kind = 0;   // ePACKAGE_COMPONENTS_TYPE
    int16_t value = 0;
    int16_t subtype = 0;
    int16_t frame = 0;
    int32_t count = 0;
};

// One event window of a package, in server seconds.
struct tagTIMEBUNDLE {
    uint32_t start = 0;
    uint32_t end = 0;
};

// One sale package of the premium shop.
struct tagPACKAGEINFO {
    std::vector<tagPACKAGECELL> cells;
    // The package of the same coupling group with a lower sale price; not owned.
    tagPACKAGEINFO* partner = nullptr;
    uint32_t Start = 0;   // 0 for a level package
    uint32_t end = 0;     // for a level package the player level it is offered from
    int32_t SalePrice = 0;
    int32_t OliginalPrice = 0;
    int32_t Date = 0;
    int32_t SortIndex = 0;
    int32_t NameIndex = 0;
    int32_t ExplainIndex = 0;
    int32_t Coupling = 0;
    int16_t layoutKind = 0;   // 1 three cells, 2 four cells, 3 shares its period with another
    int16_t ItemType = 0;     // identity towards the server and the store
    uint8_t bought = 0;
    std::string PriceKey;
    std::string OliginalPriceKey;
    int32_t BuyType = 0;      // 0: unlimited purchases
    uint16_t BuyCount = 0;    // purchase limit
    uint16_t boughtCount = 0;
    int32_t EventType = 0;    // 2: the discounted twin of a coupled pair
    int32_t ClaTap = 0;       // eINAPP_TAP
    std::vector<tagTIMEBUNDLE> eventWindows;
};

// One possible content of an event gacha with the range of counts seen for it.
struct tagEVENTGACHADATA {
    tagPACKAGECELL cell;   // kind = the row's gtype
    int32_t minCount = 0;
    int32_t maxCount = 0;
};

// One event gacha of the monthly event.
struct tagEVENTGACHALIST {
    uint32_t start = 0;
    uint32_t end = 0;
    int32_t gtype = 6;
    int32_t kind = 0;        // identity; reward kind 6 names it by this
    int32_t amount = 0;
    int32_t sellType = 0;    // 3: sold together with a package
    int32_t price = 0;
    int32_t nameIndex = 0;
    int32_t explainIndex = 0;
    int32_t explainIndex2 = 0;
    int32_t sortIndex = 0;
    std::string sprite;
    std::string priceKey;
    std::vector<tagEVENTGACHADATA> contents;
};
