#pragma once
// State 11: the street walk outside the cafe, tile by tile between the street's ends and corners;
// at the approach tile a walker may become a visitor and walk in through the door.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "pets/IState.h"

class CZQGuest;

class FSG_MoveCafe : public fsm::IState<CZQGuest>, public engine::Node {
public:
    // Street tiles of the map's outer area.
    static constexpr engine::Point kEndA{-7, 50};   // exit and start at one end
    static constexpr engine::Point kEndB{44, -7};   // exit and start at the other
    static constexpr engine::Point kCornerA{-7, 46};
    static constexpr engine::Point kCornerB{-7, -7};
    static constexpr engine::Point kCornerC{40, -7};
    static constexpr engine::Point kCornerD{40, 46};
    static constexpr engine::Point kApproach{12, -7};      // in front of the cafe
    static constexpr engine::Point kApproachWest{11, -7};  // when the guest faces 3

    std::string_view kindName() const override { return "FSG_MoveCafe"; }
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;

    // The decisions of the walk, run when a street step ends (and again after a door wait).
    void stepEnd(engine::Node* node);

    engine::Point current() const { return m_current; }
    engine::Point next() const { return m_next; }
    engine::Point end() const { return m_end; }

private:
    CZQGuest* m_guest = nullptr;
    engine::Point m_current;
    engine::Point m_next;
    engine::Point m_end;
    uint8_t m_walkDirection = 0;
};
