/*
 * Turns touches on a button into a press animation, a click sound and events for its owner.
 * TouchBegin starts ButtonAction, whose action sequence ends in CallBackButtonAction; m_pressing
 * stays set between the two and keeps a second press from restarting the animation. The image
 * frame follows the enabled state and is not changed by a press here.
 */
#include "ui/CZQButtonWnd.h"

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "data/PlayEffect.h"

CZQButtonWnd::CZQButtonWnd() { m_windType = WND_KIND_BUTTON; }

bool CZQButtonWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* file)
{
    return CZQBaseSpriteWnd::CreateWnd(parent, file, 0, false);
}

static void centreSprite(CZQBaseSprite* sprite, const engine::Size& size)
{
    if (!sprite) return;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(size.width / 2, size.height / 2);
}

bool CZQButtonWnd::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    const bool ok = CZQBaseSpriteWnd::CreateWnd(parent, info);
    centreSprite(m_wndSprite, getContentSize());
    return ok;
}

bool CZQButtonWnd::CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info)
{
    const bool ok = CZQBaseSpriteWnd::CreateWnd(parent, info);
    centreSprite(m_wndSprite, getContentSize());
    return ok;
}

void CZQButtonWnd::ChangeBtnFrame(unsigned frame)
{
    if (m_wndSprite) m_wndSprite->ChangeFrame(frame);
}

void CZQButtonWnd::setIsEnable(bool enabled)
{
    CZQBaseSpriteWnd::setIsEnable(enabled);
    ChangeBtnFrame(enabled ? BUTTON_FRAME_NORMAL : BUTTON_FRAME_DISABLED);
}

void CZQButtonWnd::ButtonAction()
{
    // Only the animation is skipped here: TouchBegin still plays its sound and sends its event.
    if (m_pressing || (m_windInfo && m_windInfo->Ani)) return;
    const float sx = m_windInfo ? m_windInfo->ScaleX : 1, sy = m_windInfo ? m_windInfo->ScaleY : 1;
    // Dropping running actions and resetting the scale makes the press start from the record's
    // scale, not from a half-finished one.
    stopAllActions();
    setScaleX(sx);
    setScaleY(sy);
    const engine::Point a = getAnchorPoint();
    if (!(a == engine::Point{0.5f, 0.5f})) {
        // Move the anchor without moving the button on screen.
        const engine::Size s = getContentSize();
        setAnchorPoint({0.5f, 0.5f});
        // For a 100 x 40 button at scale 1 with anchor (0, 1), the position moves by (+50, -20),
        // which offsets the new anchor.
        setPosition(getPositionX() + (0.5f - a.x) * s.width * sx, getPositionY() + (0.5f - a.y) * s.height * sy);
    }
    if (m_wndSprite && m_wndSprite->isGray()) {
        m_began = false;  // a grey button never reports its end
        return;
    }
    // Only the sign of the scale survives, so a mirrored button runs through -1.2, -1, -1.1, -1
    // and stays mirrored.
    const float gx = sx < 0 ? -1.0f : 1.0f, gy = sy < 0 ? -1.0f : 1.0f;
    runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPressStep, 1.2f * gx, 1.2f * gy), engine::ScaleTo::create(kPressStep, gx, gy),
        engine::ScaleTo::create(kPressStep, 1.1f * gx, 1.1f * gy), engine::ScaleTo::create(kPressStep, gx, gy),
        engine::CallFunc::create([this] { CallBackButtonAction(); })));
    m_pressing = true;
}

void CZQButtonWnd::CallBackButtonAction()
{
    m_pressing = false;
    // The sequence ends at 1 or -1, so the record's own scale has to be put back.
    setScaleX(m_windInfo ? m_windInfo->ScaleX : 1);
    setScaleY(m_windInfo ? m_windInfo->ScaleY : 1);
}

void CZQButtonWnd::TouchBegin(const engine::Point& point)
{
    ButtonAction();
    if (!m_disableSound) playEffect(m_soundKind == 0 ? kClickSound : kClickSoundAlt);
    sendEvent(WND_KIND_BUTTON, WND_MSG_BEGAN, m_index, point);
}

void CZQButtonWnd::TouchEnded(const engine::Point& point) { sendEvent(WND_KIND_BUTTON, WND_MSG_ENDED, m_index, point); }

void CZQButtonWnd::TouchMove(const engine::Point& point)
{
    if (!m_isEnable) return;
    sendEvent(WND_KIND_BUTTON, WND_MSG_MOVED, m_index, point);
}
