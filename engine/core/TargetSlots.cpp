#include "engine/core/TargetSlots.h"

#include <algorithm>
#include <vector>

namespace engine::target_slots {

namespace {
// Owners live on the main thread; there are one or two at a time (the director's, a test's).
std::vector<uint64_t>& liveOwners()
{
    static std::vector<uint64_t> owners;
    return owners;
}
uint64_t g_nextId = 0;
} // namespace

uint64_t claimOwnerId()
{
    const uint64_t id = ++g_nextId;
    liveOwners().push_back(id);
    return id;
}

void releaseOwnerId(uint64_t id)
{
    std::erase(liveOwners(), id);
}

bool ownerAlive(uint64_t id)
{
    const auto& owners = liveOwners();
    return id != 0 && std::find(owners.begin(), owners.end(), id) != owners.end();
}

} // namespace engine::target_slots
