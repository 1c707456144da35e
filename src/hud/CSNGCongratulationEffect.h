#pragma once
// The star burst played whenever the level-up or the new-pet popup opens: its star images light
// one after the other, then the window closes itself.
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class CSNGCongratulationEffect : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/star_effect.UI";
    static constexpr int kIndex = 117;
    static constexpr int kZ = 1001;
    // Star images are the layout's images 1 to 4.
    static constexpr int kFirstStar = 1;
    static constexpr int kLastStar = 4;
    // Each star waits this much longer than the one before, shows this long.
    static constexpr float kStarStagger = 0.3f;
    static constexpr float kStarShown = 0.6f;
    static constexpr float kCloseAfterLast = 0.2f;

    static CSNGCongratulationEffect* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Plays the burst once.
    void setShow();
    void Close(float dt);
    // When the scheduled close comes, in seconds after setShow.
    float closeDelay() const;
    const std::vector<CZQBaseSpriteWnd*>& getStars() const { return m_stars; }

    std::string_view kindName() const override { return "CSNGCongratulationEffect"; }

private:
    std::vector<CZQBaseSpriteWnd*> m_stars;  // children of the window
};
