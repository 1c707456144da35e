#pragma once
// Rare items the server grants with an action's answer. The server counts them in storage at
// once; here they wait in a short queue until the feature that triggered the action lets the
// first one drop visibly, and until then a fresh storage read does not show them. A singleton
// made on first use.
#include <cstddef>
#include <deque>
#include <string>

#include "data/ObjData.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class CSNGRareItemDrop {
public:
    // Items waiting at most; later ones are never shown.
    static constexpr std::size_t kMaxQueued = 5;
    // Where the effect plays, from the screen point of the action.
    static constexpr engine::Point kEffectOffset{60.0f, 5.0f};

    static CSNGRareItemDrop* getInstance();
    // The singleton when it was made; null otherwise (nothing waits then).
    static CSNGRareItemDrop* peekInstance();
    // Drops the singleton and its queue.
    static void destroyInstance();

    // Queues the record (type, subtype, frame) while there is room and the record exists.
    void setRareItems(int type, int subtype, int frame);
    // Drops the first waiting item at `point`: its effect plays and it goes into storage.
    // `name` and `n` are the caller's and unused.
    void RareItemDrop(engine::Point point, const std::string& name = {}, int n = 0);
    // After a storage contents read: each waiting item is taken off storage again once.
    void setStorage();

    const std::deque<engine::RefPtr<ObjData>>& getQueue() const { return m_queue; }

private:
    CSNGRareItemDrop() = default;

    std::deque<engine::RefPtr<ObjData>> m_queue;
};
