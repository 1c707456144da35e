#pragma once
// The delivery truck: not part of the cafe layout. The delivery manager makes one per delivery; it
// drives away from the truck stand, waits out the delivery time hidden and comes back with the
// goods, then leaves the map.
#include <string>

#include "cafe/CSNGCatInnerObj.h"

struct CafeApi;

class CSNGCatInnerTruckObj : public CSNGCatInnerObj {
public:
    // Child tags of the truck's part sprites; each part's z-order is its tag.
    enum PartTag {
        kTagMouth = 13,
        kTagWheel = 14,
        kTagBack = 15,
        kTagGoods = 16,  // return leg only
        kTagBody = 17,
        kTagEye = 18,
    };
    // The table row of the truck.
    static constexpr int kType = 39;
    static constexpr int kSubtype = 1;
    static constexpr int kFrame = 0;
    // The road: the stand, the far end of the outward leg, the start of the return leg.
    static constexpr engine::Point kStandTile{-12, 14};
    static constexpr engine::Point kFarTile{-12, 50};
    static constexpr engine::Point kReturnTile{-12, -50};
    static constexpr float kLegSeconds = 5;
    // Where the truck stands in the world view.
    static constexpr int kViewZ = 3;
    static constexpr int kViewTag = 12;
    // The tag of the running leg's action.
    static constexpr int kTagLegAction = 3901;
    static constexpr const char* kDriveSound = "Data/Sound/11-01.mp3";
    static constexpr const char* kArriveSound = "Data/Sound/10.mp3";

    // Where the truck is in its delivery.
    enum class Leg { Standing, Outward, Waiting, Return, Arrived };

    CSNGCatInnerTruckObj();
    ~CSNGCatInnerTruckObj() override;

    // A new truck at the stand (autoreleased); null when the table has no truck row.
    static CSNGCatInnerTruckObj* create();

    bool CreateInnerObj(CSNGObjectInfo* info) override;
    bool CreateInnerObj(const char* file, int frame, int type, int subtype, int mirror) override;
    void Update(float dt) override;

    // Builds the truck from its table row and stands it at the stand; false without the row.
    bool createTruck();
    // The outward leg.
    void setStartDriving();
    // Starts the return leg; false (nothing changed) while it must wait: a friend's cafe is shown
    // or the arrived-goods window is open.
    bool EndDelivery(bool withoutGoods);
    // Ends the waiting at once.
    void Commit_Delivery();
    void GoFinshOrder() {}
    // Action callbacks: a fresh set of part sprites; the end of a leg (data non-null: return).
    void setTruck_StopAnimation(engine::Node* node, void* data);
    void EndAnimation(engine::Node* node, void* data);

    float getElapsed() const { return m_elapsed; }
    void setElapsed(float seconds) { m_elapsed = seconds; }
    float getDuration() const { return m_duration; }
    // The trip duration, counted again from 0.
    void setDuration(float seconds);
    // The waiting time is over (or the return already began).
    bool isTimeOver() const { return getCompleteFlag() || m_elapsed >= m_duration; }
    bool getWithoutGoods() const { return m_withoutGoods; }
    Leg getLeg() const { return m_leg; }
    static const char* legName(Leg leg);

    std::string_view kindName() const override { return "CSNGCatInnerTruckObj"; }
    void describe(std::string& out) const override;

private:
    // Hidden, not complete, its per-frame work scheduled once.
    void readyForTrip();
    bool inWorldView() const;
    void runLeg(engine::Point to, bool returning);
    void addPart(const char* script, int tag);

    float m_elapsed = 0;
    float m_duration = 0;
    bool m_updateScheduled = false;
    bool m_withoutGoods = false;
    Leg m_leg = Leg::Standing;
    // The return leg began, or the completion of a truck off the world view was reported: the
    // truck never ends its delivery twice.
    bool m_ended = false;
    // The removal after the return leg waits for the next frame: the leg's own action callback
    // must not take the truck off the map.
    bool m_removePending = false;
};

// Links the delivery manager's calls on the trucks and the world view's on the tourist bus.
void installTruckBusLinks(CafeApi& api);
