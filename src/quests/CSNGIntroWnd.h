#pragma once
// The intro window: a picture book of the illustration's frames, one text a frame, shown when a
// new player's first day begins. A touch turns the frame; closing it after the last frame starts
// the tutorial and the stories of a player still at level 2 or below.
#include "ui/CZQBaseSpriteWnd.h"

class CSNGIntroWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/intro_new02.UI".
    enum Ctrl {
        kPicture = 1,  // image: the illustration, one frame a page
        kSkip = 2,     // button: hidden at the opening; a touch on it turns no page
        kText = 4,     // label: the page's text
        kTextShadow = 5,  // label: the same text beneath it
    };
    static constexpr const char* kLayout = "Data/UI/intro_new02.UI";
    static constexpr int kIndex = 114;
    static constexpr int kFirstText = 550;
    static constexpr int kTutorialLevel = 2;
    static constexpr float kTutorialDelay = 0.3f;

    CSNGIntroWnd();
    ~CSNGIntroWnd() override;

    static CSNGIntroWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setIntroShow(bool show);
    void fnStartTutorial(float dt);

    int getPage() const { return m_page; }
    std::string_view kindName() const override { return "CSNGIntroWnd"; }

private:
    void showPage();
    int pageCount();

    int m_page = 0;
};
