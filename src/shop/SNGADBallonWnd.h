#pragma once
// The gift popup of the balloon: the gift with its count, and either "take it" (a free balloon)
// or "watch a video" and "another balloon" (an ad balloon).
#include "ui/CZQBaseSpriteWnd.h"

class SNGADBallonWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/baloonbox_effect.UI".
    enum Ctrl {
        kShine = 5,      // turning shine behind the gift
        kGiftIcon = 6,   // the gift's icon
        kWatchAd = 7,    // watch the video for the gift
        kTitle = 9,      // title label
        kTakeGift = 10,  // take the free gift
        kCount = 12,     // gift count
        kCountShadow = 13,  // gift count, second layer
        kAnother = 14,   // ask for another balloon
        kText = 17,      // explanation label
    };
    // Texts of the two faces.
    enum Text {
        kFreeTitle = 3239,
        kFreeText = 3330,
        kAdTitle = 3681,
        kAdText = 3331,
    };
    static constexpr int kIndex = 310;
    static constexpr const char* kLayout = "Data/UI/baloonbox_effect.UI";
    // The gift rises this far into place when the popup opens.
    static constexpr float kIconRise = 50.0f;

    // The popup the window controller keeps; null before it is made.
    static SNGADBallonWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnShowADBallon(bool show);
    // The video's reward: the watched balloon is completed.
    void fnWatchAD();

    std::string_view kindName() const override { return "SNGADBallonWnd"; }

private:
    void playOpening();

    // Where the gift icon rests; the opening starts it lower from here every time.
    engine::Point m_iconHome;
    bool m_iconHomeKept = false;
};
