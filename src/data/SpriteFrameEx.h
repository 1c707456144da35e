#pragma once
// One frame of a sprite's frame animation: the engine frame plus what the sprite takes while the
// frame shows (delay, scale, rotation, transparency, tint complement) and its hit rectangles.
// Note: getOffset/setOffset here are the script's offset, not the engine frame's offset, which
// stays reachable as getOffsetInPixels and through a SpriteFrame pointer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"

class SpriteFrameEx : public engine::SpriteFrame {
public:
    // A frame with the texture and geometry of `frame` (nothing when it is null), handed to the
    // autorelease pool so the array it goes into holds the only lasting reference.
    static SpriteFrameEx* create(engine::SpriteFrame* frame);
    // A frame equal to `from` in everything, autoreleased likewise.
    static SpriteFrameEx* createCopy(const SpriteFrameEx& from);

    uint16_t getFrameNo() const { return m_frameNo; }
    void setFrameNo(uint16_t v) { m_frameNo = v; }
    float getDelay() const { return m_delay; }
    void setDelay(float v) { m_delay = v; }
    float getSumDelay() const { return m_sumDelay; }
    void setSumDelay(float v) { m_sumDelay = v; }
    // The moment the frame ends, as a fraction of the whole animation.
    float getFrameDelay() const { return m_frameDelay; }
    void setFrameDelay(float v) { m_frameDelay = v; }
    const engine::Point& getOffset() const { return m_scriptOffset; }
    void setOffset(const engine::Point& v) { m_scriptOffset = v; }
    const engine::Point& getScale() const { return m_scale; }
    void setScale(const engine::Point& v) { m_scale = v; }
    bool getShow() const { return m_show; }
    void setShow(bool v) { m_show = v; }
    // Transparency: the sprite's opacity is 255 - alpha while the frame shows.
    uint8_t getAlpha() const { return m_alpha; }
    void setAlpha(uint8_t v) { m_alpha = v; }
    // Complement of the tint: the sprite's colour is 255 - each channel.
    uint8_t getRGB_R() const { return m_red; }
    void setRGB_R(uint8_t v) { m_red = v; }
    uint8_t getRGB_G() const { return m_green; }
    void setRGB_G(uint8_t v) { m_green = v; }
    uint8_t getRGB_B() const { return m_blue; }
    void setRGB_B(uint8_t v) { m_blue = v; }
    bool getMirror() const { return m_mirror; }
    void setMirror(bool v) { m_mirror = v; }
    float getRotate() const { return m_rotation; }
    void setRotate(float v) { m_rotation = v; }
    const std::string& getSource() const { return m_source; }
    void setSource(const std::string& v) { m_source = v; }

    std::vector<engine::Rect>& hitRects() { return m_rects; }
    const std::vector<engine::Rect>& hitRects() const { return m_rects; }
    std::vector<uint8_t>& hitRectTypes() { return m_rectTypes; }
    const std::vector<uint8_t>& hitRectTypes() const { return m_rectTypes; }

private:
    uint16_t m_frameNo = 0;
    float m_delay = 0;
    float m_sumDelay = 0;
    float m_frameDelay = 0;
    engine::Point m_scriptOffset;
    engine::Point m_scale;
    bool m_show = true;
    uint8_t m_alpha = 0;
    uint8_t m_red = 0, m_green = 0, m_blue = 0;
    bool m_mirror = false;
    float m_rotation = 0;
    std::string m_source;
    std::vector<engine::Rect> m_rects;
    std::vector<uint8_t> m_rectTypes;
};
