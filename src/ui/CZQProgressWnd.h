#pragma once
// The gauge (kind 5): a progress node over the window's image; Scroll_Mode is its fill mode.
#include "ui/CZQBaseSpriteWnd.h"

namespace engine {
class ProgressTimer;
}

enum PROGRESSMODE : uint8_t {
    PROGRESS_LEFT = 0,    // bar filling from the left
    PROGRESS_RIGHT = 1,   // bar filling from the right
    PROGRESS_TOP = 2,     // bar filling from the top
    PROGRESS_BOTTOM = 3,  // bar filling from the bottom
    PROGRESS_RADIAL = 4,  // clockwise around the centre
};

class CZQProgressWnd : public CZQBaseSpriteWnd {
public:
    CZQProgressWnd();

    using CZQBaseSpriteWnd::CreateWnd;
    bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info) override;
    bool CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info) override;
    virtual float getPercent() const { return m_percent; }
    virtual void setPercent(float p) { m_percent = p; }
    void Hide(bool fadeOut) override;

    // A maximum of 0 changes nothing.
    void setProgress(float current, float maximum);
    void setProgressPercent(float percent);
    void setProgressMode(uint8_t mode);
    void setColor_Progress(const engine::Color3B& colour);
    engine::ProgressTimer* getProgressTimer() const { return m_progress; }
    std::string_view kindName() const override { return "CZQProgressWnd"; }

private:
    bool buildProgress(uint8_t mode);

    engine::ProgressTimer* m_progress = nullptr;  // child with tag 0
    float m_percent = 0;
};
