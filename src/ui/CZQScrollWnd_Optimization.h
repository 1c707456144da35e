#pragma once
// The list control of shops, inventories, friends, rankings and mail: any number of items shown
// with a handful of rows. Rows sit on a strip as long as all items together; a row that leaves
// the view on one side moves to the other side and is bound to the item that belongs there.
// Also drives an optional page indicator, animated jumps to an item and a call-back when the
// list is pulled past its end.
#include "engine/core/Array.h"
#include "engine/core/Selectors.h"
#include "ui/CZQScrollStrip.h"
#include "ui/CZQScrollWnd.h"

class CZQScrollItemWnd;

enum SCROLLWND_MODE : int {
    SCROLLWND_MODE_HORIZONTAL = 0,
    SCROLLWND_MODE_VERTICAL = 1,
};
static_assert(SCROLLWND_MODE_HORIZONTAL == static_cast<int>(SCROLLWND_HORIZONTAL) &&
              SCROLLWND_MODE_VERTICAL == static_cast<int>(SCROLLWND_VERTICAL));

class CZQScrollWnd_Optimization : public CZQScrollStrip {
public:
    // Slower than the plain list's spring-back.
    static constexpr float kSpringSeconds = 0.2f;
    static constexpr float kMaxVerticalFling = 20;
    // Jumps further than this first rebind the rows close to the target.
    static constexpr int kLongJump = 20;

    CZQScrollWnd_Optimization();
    ~CZQScrollWnd_Optimization() override;

    virtual unsigned gettotalItemCount() const { return m_totalItemCount; }
    virtual void settotalItemCount(unsigned count) { m_totalItemCount = count; }
    // Set: the list draws without its own clip.
    virtual bool getClippingUse() const { return m_clippingUse; }
    virtual void setClippingUse(bool on) { m_clippingUse = on; }

    // Only the first page (position 0) is taken: it becomes the template row.
    void AddPage(CZQBaseSpriteWnd* page);
    void AddPage(CZQBaseSpriteWnd* page, int position);
    // Rebuilds for the current item count; `reset` starts from item 0, `first` >= 1 starts the
    // rows from that item (held so that the view stays full).
    void updateScrollWnd(bool reset, int first);
    void deleteAll();
    // Scrolls so that item `page` is the first visible one, then calls `function` on `target`.
    void MoveToPage(int page, bool relative, engine::Ref* target, engine::SEL_CallFunc function, bool immediate);
    int getCurrentPageNum() const;
    // Called when the list springs back from beyond its end.
    void fnSettingCBInfo(engine::Ref* target, engine::SEL_CallFunc function);

    bool MessageProc(int message, const engine::Point& point) override;
    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;
    void TouchMove(const engine::Point& point) override;
    CZQBaseSpriteWnd* WndAtIndex(int index) override;
    void EndMovePage();

    CZQBaseSpriteWnd* getMoveWnd() const { return m_moveWnd; }
    CZQBaseSpriteWnd* getTemplateRow() const { return m_template.get(); }
    const engine::RefArray<CZQBaseSpriteWnd>& getSlots() const { return m_slots; }
    bool isJumping() const { return m_busy; }
    // Rows that fit in the view, a partial row not counted.
    int rowsPerView() const;

    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;
    std::string_view kindName() const override { return "CZQScrollWnd_Optimization"; }
    void describe(std::string& out) const override;

private:
    // The target is not retained: it is the feature window that owns the list, and holding it
    // would keep both alive for ever.
    struct Callback {
        engine::Ref* target = nullptr;
        engine::SEL_CallFunc function = nullptr;
        void call() const
        {
            if (target && function)
                (target->*function)();
        }
    };

    bool beginTouch(const engine::Point& point);
    float rowSize() const;   // along the scrolling axis
    float viewSize() const;  // along the scrolling axis
    int clampPage(int page) const;
    engine::Point jumpTarget(int page) const;
    // Direction and bounds of a jump from the strip's position to `target`.
    engine::Point boundJump(engine::Point target);
    void fnMoveToPageNow(int page);
    // Moves a row that has left the view to the other side and binds it to its new item.
    void recycle(engine::Point delta) override;
    // Binds the rows to the items in view wherever one is missing (jumps move faster than one
    // row a frame).
    void rebindToView();
    void bindSlot(CZQBaseSpriteWnd* slot, int item);
    void glide(float dt);
    void jumpStep(float dt);
    void fixItems();
    void ItemsWndMesageProc(int message, const engine::Point& point);
    void refreshIndicator();
    void refreshIndicatorNow();

    engine::RefPtr<CZQBaseSpriteWnd> m_template;
    engine::RefArray<CZQBaseSpriteWnd> m_slots;
    unsigned m_totalItemCount = 0;
    bool m_busy = false;
    CZQBaseSpriteWnd* m_indicator = nullptr;  // a sibling window, held by its parent
    bool m_clippingUse = false;
    Callback m_endCallback;
    Callback m_jumpCallback;
    bool m_touchLock = false;
    bool m_updating = false;
};

// A window built (or copied) under a list (plain or optimised) becomes one of its pages.
void AddScrollPage(CZQBaseSpriteWnd* list, CZQBaseSpriteWnd* page);
