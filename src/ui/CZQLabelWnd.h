#pragma once
// The bitmap-font number label (kind 3): a label atlas over a glyph sheet sprite.
#include "ui/CZQBaseSpriteWnd.h"

namespace engine {
class LabelAtlas;
}

// Text alignment of labels.
enum Align : int32_t {
    ALIGN_LEFT = 0,
    ALIGN_CENTER = 1,
    ALIGN_RIGHT = 2,
};

// Commas between groups of three characters counted from the right; every character counts,
// a sign too ("-123" becomes "-,123").
std::string GroupWithCommas(const std::string& text);

class CZQLabelWnd : public CZQBaseSpriteWnd {
public:
    CZQLabelWnd();

    using CZQBaseSpriteWnd::CreateWnd;
    bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info) override;
    bool CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info) override;
    // A label made in code: "ScoreGray.spr" has ten glyphs from '0', other sheets eighteen from '('.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file, int align, uint8_t fixWidth);
    virtual engine::LabelAtlas* getLabelAtlas() const { return m_atlas; }
    virtual void setLabelAtlas(engine::LabelAtlas* atlas) { m_atlas = atlas; }
    virtual int getSignInt() const { return m_signInt; }
    virtual void setSignInt(int n) { m_signInt = n; }
    virtual bool getComma() const { return m_comma; }
    virtual void setComma(bool on) { m_comma = on; }

    void ReRectWnd() override;
    void setWindInfo() override;
    using CZQBaseSpriteWnd::setWindInfo;
    void Hide(bool fadeOut) override;
    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;

    void setString(const std::string& text);
    void setInt(int n);
    void setIntPlus(int n);
    void setIntMinus(int n);
    void setIntSlash(int n);
    void setAlign(int align);
    void setFixWidth(uint8_t width) { m_fixWidth = width; }
    void setMaxCount(int n);
    void setLableColor(uint8_t, uint8_t, uint8_t) {}
    const std::string& getString() const { return m_text; }
    std::string_view kindName() const override { return "CZQLabelWnd"; }

private:
    bool buildAtlas(const std::string& texture, int glyphs, char startChar);
    void applyAnchor();
    float glyphWidth() const;

    engine::LabelAtlas* m_atlas = nullptr;   // child with tag 0
    int m_signInt = 0;
    std::string m_glyphImage;
    int m_align = ALIGN_LEFT;
    int m_startChar = '0';
    uint8_t m_fixWidth = 0;
    bool m_comma = false;
    std::string m_text;
};
