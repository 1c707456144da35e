#pragma once
// What a scheduler and an action manager keep about a target inside the target itself. A node
// pauses and resumes its entries and actions on every exit and enter (each part sprite of a
// motion switch), and looking the node up by its pointer in a hash table was most of that cost.
// A slot belongs to one live owner at a time; another owner of the same target keeps its record
// in its own table.
#include <cstdint>

namespace engine {

// A scheduler's record of a target: the pause and the entries that follow it.
struct SchedulerRecord {
    bool paused = false;   // paused by pauseTarget until resumeTarget
    uint64_t changed = 0;  // the pause or resume that set it
    int entries = 0;       // entries in the lists, removed ones until they are dropped
};

struct SchedulerSlot {
    uint64_t owner = 0;  // the owning scheduler's id; 0 for none
    uint64_t era = 0;    // the owner's era it was made in (unscheduleAll starts a new one)
    SchedulerRecord record;
};

struct ActionSlot {
    uint64_t owner = 0;       // the owning action manager's id; 0 for none
    void* element = nullptr;  // that manager's element of the target
};

// Ids of schedulers and action managers, never given twice in a process.
namespace target_slots {
uint64_t claimOwnerId();
void releaseOwnerId(uint64_t id);
// An owner that is gone leaves its slots to whoever comes next.
bool ownerAlive(uint64_t id);
} // namespace target_slots

} // namespace engine
