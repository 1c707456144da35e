#pragma once
// The plain scroll list: the pages declared inside it in the layout script sit side by side on a
// moving strip, in a row or a column. A drag moves the strip; on release it glides on with
// decaying speed and springs back when it has left its bounds. Drawing is clipped to the list.
#include "engine/core/Array.h"
#include "ui/CZQScrollStrip.h"

class CZQScrollWnd : public CZQScrollStrip {
public:
    // The plain list springs back faster than the optimised one.
    static constexpr float kSpringSeconds = 0.1f;

    CZQScrollWnd();
    ~CZQScrollWnd() override;

    virtual CZQBaseSpriteWnd* getMoveWnd() const { return m_moveWnd; }
    virtual void setMoveWnd(CZQBaseSpriteWnd* strip) { m_moveWnd = strip; }

    void AddPage(CZQBaseSpriteWnd* page);
    void AddPage(CZQBaseSpriteWnd* page, int position);
    const engine::RefArray<CZQBaseSpriteWnd>& getPages() const { return m_pages; }

    bool MessageProc(int message, const engine::Point& point) override;
    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;
    void TouchMove(const engine::Point& point) override;
    // Looks through the pages (the strip is not an index scope of its own).
    CZQBaseSpriteWnd* WndAtIndex(int index) override;

    int getSlideDirection() const { return m_slideDir; }
    const engine::Point& getVelocity() const { return m_velocity; }

    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;
    std::string_view kindName() const override { return "CZQScrollWnd"; }
    void describe(std::string& out) const override;

private:
    void updatePage();
    void glide(float dt);
    void fixItems();
    void ItemsWndMesageProc(int message, const engine::Point& point);

    engine::RefArray<CZQBaseSpriteWnd> m_pages;
};
