#pragma once
// The player's records of the eight VIP NPCs, their billboard records and the owned avatar
// costumes, as the avatar window keeps them for the whole run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

// One NPC's billboard record: the stand that shows it, the grade mounted and the billboards owned
// per grade.
struct tagNPCBILLBOARDINFO {
    static constexpr int kGrades = 10;
    engine::Point position;                    // tile of the stand (NBX, NBY)
    uint16_t state = 0;                        // mounted grade: 0 none, else grade index + 1 (NBS)
    std::array<uint16_t, kGrades> count{};     // owned per grade index 0 to 9 ("NB%d_%d", grades 1 to 10)
};

// One VIP NPC of the player.
struct NpcInfo {
    std::unique_ptr<tagNPCBILLBOARDINFO> billboard;
    uint8_t vipIndex = 0;       // 1 to 8
    uint8_t sortIndex = 0;      // place in the NPC list
    uint8_t opened = 0;         // 1 once the player opened it (NO)
    uint8_t friendlyLevel = 0;  // from friendlyExp
    uint32_t friendlyExp = 0;   // NE
    uint8_t lockType = 0;       // the item that opens the NPC
    uint8_t lockSubType = 0;
    uint8_t lockFrame = 0;
    uint32_t needQScore = 0;    // the cafe appeal it needs
    uint16_t rewardLevel = 0;   // friendliness rewards taken (NR)
    std::string name;
};

// One owned costume.
struct AVATA_INVEN_INFO {
    uint8_t part = 0;   // avatar body part 20 to 26
    uint8_t look = 0;
    uint8_t count = 0;
};

// What CSNGAvataWnd::fnBillBoardMountCheck answers; other windows use the numbers as they stand.
enum eNPC_OPEN_STATE : int {
    NPC_OPENED = 0,
    NPC_FRIEND_TOO_LOW = 1,   // another NPC's friendliness is too low
    NPC_APPEAL_TOO_LOW = 2,   // the cafe appeal is below the NPC's need
    NPC_CAN_OPEN = 4,
    NPC_NONE = 5,             // no record of that VIP
};
