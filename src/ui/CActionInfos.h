#pragma once
// The open animations of windows: numbered records (movement, easing curve, duration) read from
// "Data/UI/ActionInfo.xml". A layout script names the record its window plays when shown.
#include <cstdint>

#include "data/CZQBaseScript.h"
#include "engine/core/Ref.h"

enum ActionType : int32_t {
    ACTION_NONE = 0,
    ACTION_SLIDE_LEFT = 1,   // in from the left edge
    ACTION_SLIDE_RIGHT = 2,  // in from the right edge
    ACTION_SLIDE_TOP = 3,    // in from the top edge
    ACTION_SLIDE_BOTTOM = 4, // in from the bottom edge
    ACTION_ZOOM = 5,         // zoom up from the centre
};

enum ActionEaseType : int32_t {
    EASE_NONE = 0,
    EASE_IN = 1,
    EASE_OUT = 2,
    EASE_IN_OUT = 3,
    EASE_EXPONENTIAL_IN = 4,
    EASE_EXPONENTIAL_OUT = 5,
    EASE_EXPONENTIAL_IN_OUT = 6,
    EASE_SINE_IN = 7,
    EASE_SINE_OUT = 8,
    EASE_SINE_IN_OUT = 9,
    EASE_ELASTIC_IN = 10,
    EASE_ELASTIC_OUT = 11,
    EASE_ELASTIC_IN_OUT = 12,
    EASE_BOUNCE_IN = 13,
    EASE_BOUNCE_OUT = 14,
    EASE_BOUNCE_IN_OUT = 15,
    EASE_BACK_IN = 16,
    EASE_BACK_OUT = 17,
    EASE_BACK_IN_OUT = 18,
};

// One animation record.
class ActionInfoData : public engine::Ref {
public:
    bool init() { return true; }

    uint32_t getIndex() const { return m_index; }
    void setIndex(uint32_t index) { m_index = index; }
    ActionType getActionType() const { return m_type; }
    void setActionType(ActionType type) { m_type = type; }
    ActionEaseType getActionEaseType() const { return m_ease; }
    void setActionEaseType(ActionEaseType ease) { m_ease = ease; }
    float getActionTime() const { return m_time; }
    void setActionTime(float seconds) { m_time = seconds; }

private:
    uint32_t m_index = 0;
    ActionType m_type = ACTION_NONE;
    ActionEaseType m_ease = EASE_NONE;
    float m_time = 0;
};

class CActionInfos : public CZQBaseScript {
public:
    static constexpr const char* kFileName = "Data/UI/ActionInfo.xml";

    // The shared table; the first call creates it and reads kFileName.
    static CActionInfos* getShareGameActionInfo();
    // Drops the shared table (tests, and the game layer when it goes).
    static void DeleteShareGameActionInfo();

    // Becomes the shared table when there is none.
    CActionInfos();
    ~CActionInfos() override;

    // True on success, false when the file is missing or empty.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    // Stores the record under its Index; Index 0 takes the next number after the highest so far.
    void addActionInfo(ActionInfoData* record);
    ActionInfoData* ActionInfoAtIndex(int index) const;
    int getMaxIndex() const { return m_maxIndex; }

private:
    static CActionInfos* s_shared;
    int m_maxIndex = 0;
};
