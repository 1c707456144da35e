#pragma once
// The image control (kind 2): an image that can draw through a scissor rectangle, also when it
// sits inside a scroll list or inside another clipping image.
#include "ui/CZQBaseSpriteWnd.h"

class CZQImageWnd : public CZQBaseSpriteWnd {
public:
    CZQImageWnd();

    virtual bool getClipping() const { return m_clipping; }
    virtual void setClipping(bool on) { m_clipping = on; }
    virtual int getClipX() const { return m_clipX; }
    virtual void setClipX(int v) { m_clipX = v; }
    virtual int getClipY() const { return m_clipY; }
    virtual void setClipY(int v) { m_clipY = v; }
    virtual int getClipW() const { return m_clipW; }
    virtual void setClipW(int v) { m_clipW = v; }
    virtual int getClipH() const { return m_clipH; }
    virtual void setClipH(int v) { m_clipH = v; }

    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;
    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;

    // The sprite replaces the own image, scaled to (RectW, RectH).
    void setWndSprite(engine::Sprite* sprite);
    // The clip rectangle is relative to the control's world position; `optList`, `list` and
    // `image` are the enclosing containers when nested (any may be null).
    void fnSetClipping(int x, int y, int w, int h, bool nested, CZQBaseSpriteWnd* optList, CZQBaseSpriteWnd* list,
                       CZQImageWnd* image);
    void fnCloseClipping();
    std::string_view kindName() const override { return "CZQImageWnd"; }

private:
    bool m_clipping = false;
    int m_clipX = 0, m_clipY = 0, m_clipW = 0, m_clipH = 0;        // last scissor, screen points
    int m_reqX = 0, m_reqY = 0, m_reqW = 0, m_reqH = 0;            // requested clip
    CZQBaseSpriteWnd* m_optList = nullptr;
    CZQBaseSpriteWnd* m_list = nullptr;
    CZQImageWnd* m_image = nullptr;
    bool m_nested = false;
};
