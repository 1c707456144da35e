#pragma once
// The plain scroll list: the pages declared inside it in the layout script sit side by side on a
// moving strip, in a row or a column. A drag moves the strip; on release it glides on with
// decaying speed and springs back when it has left its bounds. Drawing is clipped to the list.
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

class CZQScrollWnd : public CZQBaseSpriteWnd {
public:
    // A drag becomes a slide past these distances from the touch-down point.
    static constexpr float kSlideX = 10;
    static constexpr float kSlideY = 20;
    // Pulled this far past an edge, the strip follows at a quarter of the finger's speed.
    static constexpr float kEdgePull = 30;
    static constexpr float kGlideDecay = 0.95f;
    static constexpr float kSpringSeconds = 0.1f;

    CZQScrollWnd();
    ~CZQScrollWnd() override;

    bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info) override;
    using CZQBaseSpriteWnd::CreateWnd;
    // A list made in code around an image.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file);
    virtual CZQBaseSpriteWnd* getMoveWnd() const { return m_moveWnd; }
    virtual void setMoveWnd(CZQBaseSpriteWnd* strip) { m_moveWnd = strip; }
    virtual int getScrollX() const { return m_scrollX; }
    virtual void setScrollX(int v) { m_scrollX = v; }
    virtual int getScrollY() const { return m_scrollY; }
    virtual void setScrollY(int v) { m_scrollY = v; }
    virtual int getScrollW() const { return m_scrollW; }
    virtual void setScrollW(int v) { m_scrollW = v; }
    virtual int getScrollH() const { return m_scrollH; }
    virtual void setScrollH(int v) { m_scrollH = v; }

    void AddPage(CZQBaseSpriteWnd* page);
    void AddPage(CZQBaseSpriteWnd* page, int position);
    const engine::RefArray<CZQBaseSpriteWnd>& getPages() const { return m_pages; }

    bool MessageProc(int message, const engine::Point& point) override;
    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;
    void TouchMove(const engine::Point& point) override;
    // Looks through the pages (the strip is not an index scope of its own).
    CZQBaseSpriteWnd* WndAtIndex(int index) override;
    // End of the spring-back move.
    void EndMove();

    int getState() const { return m_state; }
    int getSlideDirection() const { return m_slideDir; }
    int getMode() const { return m_mode; }
    const engine::Point& getVelocity() const { return m_velocity; }

    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;
    std::string_view kindName() const override { return "CZQScrollWnd"; }
    void describe(std::string& out) const override;

private:
    void updatePage();
    engine::Point getSlidedir(engine::Point delta);
    // How far the strip stands beyond the glide bounds; its x and bottom are held to them.
    engine::Point overBounds() const;
    void glide(float dt);
    void fixItems();
    void ItemsWndMesageProc(int message, const engine::Point& point);
    engine::Point toParent(const engine::Point& world) const;

    CZQBaseSpriteWnd* m_moveWnd = nullptr;  // child of the list
    engine::RefArray<CZQBaseSpriteWnd> m_pages;
    int m_state = SCROLLWND_IDLE;
    int m_slideDir = SCROLLWND_DIR_NONE;
    int m_mode = SCROLLWND_HORIZONTAL;
    engine::Point m_lastPoint;
    engine::Point m_velocity;
    int m_scrollX = 0, m_scrollY = 0, m_scrollW = 0, m_scrollH = 0;
};
