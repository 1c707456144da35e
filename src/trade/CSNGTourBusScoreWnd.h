#pragma once
// The tourist bus score, shown for a few seconds after a send-off or a friend's order helped: it
// counts up from the score before the gain to the player's bus score.
#include <cstdint>

#include "ui/CZQBaseSpriteWnd.h"

class CSNGTourBusScoreWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Bus_score.UI".
    enum Ctrl {
        kScore = 1,   // label: the counted score
        kOk = 6,      // buttons 6, 26 and 32: close
        kClose = 26,
        kCloseB = 32,
    };
    static constexpr const char* kLayout = "Data/UI/Bus_score.UI";
    static constexpr int kIndex = 189;
    static constexpr float kTickSeconds = 0.8f;

    static CSNGTourBusScoreWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGTourBusScoreWnd"; }

    // Shown before `gained` joins the player's bus score: it counts from that score up to it
    // plus the gain.
    void setshow_TourBusScore(bool show, int gained);
    void tick(float dt);

    float getShownSeconds() const { return m_seconds; }
    int32_t getCounter() const { return m_counter; }
    int32_t getTarget() const { return m_target; }
    bool getFading() const { return m_fading; }

private:
    float m_seconds = 0;
    int32_t m_counter = 0;
    int32_t m_target = 0;
    bool m_fading = false;
};
