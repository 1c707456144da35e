/*
 * Manages the one image sprite a window shows and the effects laid on it. The image setters load a
 * sprite, scale and centre it in the content size, then keep it both in m_wndSprite and as a child
 * with the image tag, so pointer and child have to change together. Frame, grey, green and overlay
 * calls work through m_wndSprite and skip a null one. The stroke and the pulsing scale act on the
 * window node instead: one adds a further child, the other runs actions on it.
 */
#include "ui/CZQBaseSpriteWnd.h"

#include <algorithm>
#include <string>

#include "data/CZQBaseSprite.h"
#include "data/CZQOutLine.h"
#include "data/SpriteFrameEx.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "ui/WndScriptNumbers.h"

// --- images -----------------------------------------------------------------------------------

void CZQBaseSpriteWnd::replaceWndSprite(CZQBaseSprite* sprite)
{
    // The child list holds the sprite, so the old one may be gone after this call and the pointer
    // has to be overwritten at once. The new sprite is only stored here; adding it as a child is
    // left to the caller.
    if (m_wndSprite) removeChild(m_wndSprite, true);
    m_wndSprite = sprite;
}

bool CZQBaseSpriteWnd::setWndImage(const char* file, unsigned frame, bool fit)
{
    if (!file) return false;
    // Keeping the sprite saves a reload when just the frame changes. One without sprite info is
    // loaded afresh even from the same file.
    const bool keep = m_wndSprite && m_sprFileName == file && m_wndSprite->getSpriteInfo();
    if (!keep) {
        CZQBaseSprite* sprite = loadSprite(file, true);
        // The old sprite goes even when loading failed, so a false result from here leaves the
        // window without an image.
        replaceWndSprite(nullptr);
        if (!sprite) return false;
        addChild(sprite, 0, WND_TAG_IMAGE);
        m_wndSprite = sprite;
        m_sprFileName = file;
        if (m_windInfo) m_windInfo->FileName = file;
    }
    m_wndSprite->ChangeFrame(frame);
    const engine::Size ws = getContentSize();
    const engine::Size ss = m_wndSprite->getContentSize();
    // The smaller ratio keeps the whole image inside and in proportion, and it also enlarges: 50 x
    // 50 in a 200 x 100 window gets min(4, 2) = 2. The size tests keep zero out of the divisions.
    if (fit && ss.width > 0 && ss.height > 0 && !(ss == ws))
        m_wndSprite->setScale(std::min(ws.width / ss.width, ws.height / ss.height), true);
    m_wndSprite->setAnchorPoint({0.5f, 0.5f});
    m_wndSprite->setPosition(ws.width / 2, ws.height / 2);
    return true;
}

bool CZQBaseSpriteWnd::setWndImage(CZQBaseSprite* source, bool fit)
{
    if (!source || !source->getSpriteInfo()) return false;
    const std::string name = source->getSpriteInfo()->scriptName;
    const unsigned frame = source->getCurFrame();
    if (!setWndImage(name.c_str(), frame, fit)) return false;
    // Centred as the source shows it: shifted by the offset of its current animation frame.
    const auto& frames = source->getAniFrames();
    // A frame past the animation list keeps the centred place set above. Otherwise half the offset
    // is taken off: a window 100 wide and an offset of 10 give x = 45.
    if (frame < frames.size()) {
        const engine::Point offset = frames[frame]->getOffset();
        const engine::Size ws = getContentSize();
        m_wndSprite->setPosition((ws.width - offset.x) / 2, (ws.height - offset.y) / 2);
    }
    m_wndSprite->setGray(source->isGray());
    return true;
}

bool CZQBaseSpriteWnd::setWndImagePNG(const char* file, bool fit)
{
    removeChildByTag(WND_TAG_IMAGE, true);
    m_wndSprite = nullptr;
    CZQBaseSprite* sprite = file ? loadSprite(file, false) : nullptr;
    if (!sprite) {
        engine::logLine("CZQImageWnd Fail");
        return false;
    }
    const engine::Size ws = getContentSize();
    const engine::Size ss = sprite->getContentSize();
    // Unlike setWndImage this only shrinks: 400 x 100 in a 200 x 100 window gets 0.5, while 50 x
    // 50 keeps its size.
    if (fit && ss.width > 0 && ss.height > 0 && (ss.width > ws.width || ss.height > ws.height))
        sprite->setScale(std::min(ws.width / ss.width, ws.height / ss.height));
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(ws.width / 2, ws.height / 2);
    addChild(sprite, 0, WND_TAG_IMAGE);
    m_wndSprite = sprite;
    m_sprFileName = file;
    return true;
}

void CZQBaseSpriteWnd::ChangeFrame(unsigned frame)
{
    if (m_wndSprite) m_wndSprite->ChangeFrame(frame);
}

void CZQBaseSpriteWnd::setGray(bool gray, bool withChildren)
{
    if (m_wndSprite) m_wndSprite->setGray(gray);
    if (withChildren)
        for (CZQBaseSpriteWnd* c : childWindows()) c->setGray(gray, withChildren);
}

void CZQBaseSpriteWnd::setGreen(bool green)
{
    if (m_wndSprite) m_wndSprite->setGreen(green);
}

void CZQBaseSpriteWnd::fnBlindImg(const char* overlay, int frame, float scale)
{
    if (!m_wndSprite) return;
    constexpr int kOverlayTag = 820;
    const std::string name = overlay ? overlay : "";
    // An overlay already present is kept whatever its name, so repeated calls do not stack them.
    // The larger ratio makes it cover the sprite before the scale argument is applied: 50 x 50 on
    // a 100 x 50 sprite gets 2 * scale.
    auto showOverlay = [&] {
        if (m_wndSprite->getChildByTag(kOverlayTag)) return;
        CZQBaseSprite* o = CZQBaseSprite::create(name.c_str());
        if (!o) return;
        const engine::Size ss = m_wndSprite->getContentSize(), os = o->getContentSize();
        if (os.width > 0 && os.height > 0) o->setScale(std::max(ss.width / os.width, ss.height / os.height) * scale);
        o->setPosition(ss.width / 2, ss.height / 2);
        m_wndSprite->addChild(o, 1, kOverlayTag);
    };
    // -1 leaves the frame alone and switches the blackout: a name tints the sprite black under the
    // overlay, no name takes off both tint and overlay.
    if (frame == -1) {
        if (name.empty()) {
            m_wndSprite->setColor({255, 255, 255});
            m_wndSprite->removeChildByTag(kOverlayTag, true);
        } else {
            m_wndSprite->setColor({0, 0, 0});
            showOverlay();
        }
        return;
    }
    if (frame < 0 || static_cast<std::size_t>(frame) >= m_wndSprite->getBaseFrames().size()) return;
    m_wndSprite->ChangeFrame(static_cast<unsigned>(frame));
    // A name under five characters counts as none here and clears the overlay; the tint stays as
    // it is.
    if (name.size() >= 5) showOverlay();
    else m_wndSprite->removeChildByTag(kOverlayTag, true);
}

engine::RenderTexture* CZQBaseSpriteWnd::createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                                      uint8_t opacity)
{
    if (!sprite || !sprite->getTexture() || width < 0)
        return nullptr;
    const engine::Size size = sprite->getTexture()->getContentSize();
    // The outline needs its width on both sides: a 100 x 20 texture with width 2 gives a 104 x 24
    // canvas.
    engine::RenderTexture* stroke =
        engine::RenderTexture::create(static_cast<int>(size.width) + 2 * width, static_cast<int>(size.height) + 2 * width);
    if (!stroke)
        return nullptr;
    // Text keeps its own blend: added light would wash a dark outline out to the text colour.
    const bool text = getWindType() == WND_KIND_LABELTTF;
    CZQOutLine::drawCopies(stroke, sprite, size, width, colour, opacity, !text);
    stroke->getTexture()->setAntiAliasTexParameters();
    engine::Point at = sprite->getPosition();
    if (text) {
        // The label hangs from its corner while the texture shows centred on its position.
        at.x += size.width / 2;
        // A label at (10, 20) with a 60 x 20 texture puts the stroke at (40, 30).
        at.y += size.height / 2;
    }
    stroke->setPosition(at);
    addChild(stroke, sprite->getZOrder() + 1, WND_TAG_IMAGE);
    return stroke;
}

void CZQBaseSpriteWnd::setScaleAction(bool on)
{
    const float sx = m_windInfo ? m_windInfo->ScaleX : 1, sy = m_windInfo ? m_windInfo->ScaleY : 1;
    if (on) {
        const engine::Size s = getContentSize();
        const engine::Point a = getAnchorPoint();
        setAnchorPoint({0.5f, 0.5f});
        // Moves the position along with the anchor so the window does not jump: anchor (0, 1),
        // size 100 x 40, scale 1 and position (20, 80) become (70, 60).
        setPosition(getPositionX() + (0.5f - a.x) * s.width * getScaleX(),
                    getPositionY() + (0.5f - a.y) * s.height * getScaleY());
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, sx + 0.2f, sy + 0.2f), engine::ScaleTo::create(0.2f, sx, sy),
            engine::DelayTime::create(1.0f))));
    } else {
        // Ends every action on the window, not just the pulse, which may stop at any scale; hence
        // the scale is set back from the record below.
        stopAllActions();
        setAnchorPoint({0, 1});
        if (m_windInfo) setPosition(m_windInfo->PosX, m_windInfo->PosY);
        setScaleX(sx);
        setScaleY(sy);
    }
}

void CZQBaseSpriteWnd::fnImgSort(float value)
{
    if (m_wndSprite && m_windInfo)
        m_wndSprite->fnImgSort(static_cast<int>(wndnum::toInt32(m_windInfo->RectW)), static_cast<int>(wndnum::toInt32(m_windInfo->RectH)), value);
}
