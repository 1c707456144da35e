#pragma once
// What both scroll lists share: a moving strip, child of the list, that a drag moves along one
// axis. A drag turns into a slide past a small distance; on release the strip glides on with
// decaying speed and springs back when it has left its bounds. Each list keeps its own rows,
// touch routing, spring timing and clip; this class only holds the strip and its mechanics.
#include "engine/core/Array.h"
#include "ui/CZQBaseSpriteWnd.h"

enum SCROLLWNDMODE : int {
    SCROLLWND_HORIZONTAL = 0,  // pages in a row
    SCROLLWND_VERTICAL = 1,    // pages in a column
};

enum SCROLLWND_STATE : int {
    SCROLLWND_IDLE = 0,
    SCROLLWND_SLIDING = 1,
};

// Last direction the strip moved.
enum SCROLLWND_DIR : int {
    SCROLLWND_DIR_NONE = 0,
    SCROLLWND_DIR_LEFT = 1,
    SCROLLWND_DIR_RIGHT = 2,
    SCROLLWND_DIR_UP = 3,
    SCROLLWND_DIR_DOWN = 4,
};

class CZQScrollStrip : public CZQBaseSpriteWnd {
public:
    // A drag becomes a slide past these distances from the touch-down point.
    static constexpr float kSlideX = 10;
    static constexpr float kSlideY = 20;
    // Pulled this far past an edge, the strip follows at a quarter of the finger's speed.
    static constexpr float kEdgePull = 30;
    static constexpr float kGlideDecay = 0.95f;

    // Reads the scroll mode and makes the empty strip.
    bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info) override;
    using CZQBaseSpriteWnd::CreateWnd;
    // A list made in code around an image.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file);
    virtual int getScrollX() const { return m_scrollX; }
    virtual void setScrollX(int v) { m_scrollX = v; }
    virtual int getScrollY() const { return m_scrollY; }
    virtual void setScrollY(int v) { m_scrollY = v; }
    virtual int getScrollW() const { return m_scrollW; }
    virtual void setScrollW(int v) { m_scrollW = v; }
    virtual int getScrollH() const { return m_scrollH; }
    virtual void setScrollH(int v) { m_scrollH = v; }

    // End of the spring-back move.
    void EndMove();

    int getState() const { return m_state; }
    int getMode() const { return m_mode; }

protected:
    CZQScrollStrip() = default;

    // `position` held to 0..count.
    static int clampPosition(int position, int count);
    engine::Point toParent(const engine::Point& world) const;
    // Notes the touch-down point; the strip stands still.
    void restartTouch(const engine::Point& point);
    // Past the slide distances from the touch-down point: the list slides, and no row under the
    // finger may fire as a tap on a later end. True when the slide starts here.
    bool startSlideIfPast(const engine::Point& p, const engine::RefArray<CZQBaseSpriteWnd>& rows);
    // Moves the strip along its axis after the finger, now at `p`.
    void dragTo(const engine::Point& p);
    // Holds a horizontal release speed to the root of the list width; a vertical one has no x.
    void limitFling();
    // Damps a step that pulls the strip past an edge and notes the direction; an undamped step
    // goes on to recycle().
    engine::Point getSlidedir(engine::Point delta);
    // An undamped step of the strip; a list with recycled rows moves them here.
    virtual void recycle(engine::Point /*delta*/) {}
    // How far the strip stands beyond the glide bounds; its x and bottom are held to them.
    engine::Point overBounds() const;
    // One frame of the glide; true when it has come to rest or reached a bound.
    bool glideStep();
    // Whole distance the strip springs back along its axis; 0 when it stands in place.
    float springDistance() const;
    engine::Point springTarget(float d) const;

    CZQBaseSpriteWnd* m_moveWnd = nullptr;  // child of the list
    int m_state = SCROLLWND_IDLE;
    int m_slideDir = SCROLLWND_DIR_NONE;
    int m_mode = SCROLLWND_HORIZONTAL;
    engine::Point m_lastPoint;
    engine::Point m_velocity;
    int m_scrollX = 0, m_scrollY = 0, m_scrollW = 0, m_scrollH = 0;
};
