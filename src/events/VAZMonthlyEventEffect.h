#pragma once
// The full-screen reward animation of the monthly event: the reward's icon with bursts, sparkles
// and a caption, about seven seconds, after the final point reward and a final or total mission.
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class VAZMonthlyEventEffect : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Event3_effect.UI".
    enum Ctrl {
        kGlow = 1,        // image: grows and pulses behind the reward
        kBurst = 4,       // image: turns behind the reward
        kLoop = 5,        // image: a looping sprite animation
        kSparkle1 = 6,    // images 6 to 9: sparkles in turn
        kSparkle4 = 9,
        kCaption = 10,    // image: frame 1 the final point reward, 0 a mission
        kRise = 11,       // image: rises into place
        kReward = 13,     // image: the reward's icon or picture
    };
    static constexpr const char* kLayout = "Data/UI/Event3_effect.UI";
    static constexpr int kIndex = 273;
    // The whole animation; the popup ends itself then, touched or not.
    static constexpr float kSeconds = 6.8f;

    static VAZMonthlyEventEffect* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthlyEventEffect"; }

    void setShow(bool show, int kind, int type, int subtype, int frame, int caption, const std::string& picture);
    void EndEffect();
    void ChangeCenterPos(engine::Node* node);

private:
    void hideElements();
};
