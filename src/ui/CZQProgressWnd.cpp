/*
 * Draws a gauge by wrapping the window's own image in a progress timer node, whose percentage and
 * fill shape decide how much of the image shows. Creation runs the base class first, then swaps
 * the image sprite for the timer. Later calls for fill, colour or fading go to that timer and do
 * nothing while there is none.
 */
#include "ui/CZQProgressWnd.h"

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "engine/render/ProgressTimer.h"

CZQProgressWnd::CZQProgressWnd() { m_windType = WND_KIND_PROGRESS; }

bool CZQProgressWnd::buildProgress(uint8_t mode)
{
    if (!m_wndSprite) return false;
    // The sprite is held here because removeChild drops the window's hold on it, and it must
    // survive until the timer takes it over.
    engine::RefPtr<CZQBaseSprite> sprite(m_wndSprite);
    removeChild(m_wndSprite, false);
    m_wndSprite = nullptr;
    sprite->setPosition(0, 0);
    m_progress = engine::ProgressTimer::create(sprite.get());
    if (!m_progress) return false;
    m_progress->setAnchorPoint({0, 0});
    addChild(m_progress, 0, WND_TAG_IMAGE);
    m_wndSprite = sprite.get();  // still the image the bar draws (held by the progress node)
    setProgressMode(mode);
    return true;
}

bool CZQProgressWnd::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    CZQBaseSpriteWnd::CreateWnd(parent, info);
    return buildProgress(m_windInfo->Scroll_Mode);
}

bool CZQProgressWnd::CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info)
{
    if (!CZQBaseSpriteWnd::CreateWnd(parent, info)) return false;
    return buildProgress(PROGRESS_LEFT);
}

void CZQProgressWnd::setProgressMode(uint8_t mode)
{
    if (m_windInfo) m_windInfo->Scroll_Mode = mode;
    if (!m_progress) return;
    using T = engine::ProgressTimer::Type;
    // The midpoint is where the fill grows from, and a rate of 0 keeps that axis at full size:
    // midpoint x 1 with rate {1, 0} grows leftwards from the right edge. An unknown mode leaves
    // the bar's shape as it was.
    switch (mode) {
    case PROGRESS_LEFT: m_progress->setType(T::Bar); m_progress->setMidpoint({0, 0}); m_progress->setBarChangeRate({1, 0}); break;
    case PROGRESS_RIGHT: m_progress->setType(T::Bar); m_progress->setMidpoint({1, 0}); m_progress->setBarChangeRate({1, 0}); break;
    case PROGRESS_TOP: m_progress->setType(T::Bar); m_progress->setMidpoint({0, 1}); m_progress->setBarChangeRate({0, 1}); break;
    case PROGRESS_BOTTOM: m_progress->setType(T::Bar); m_progress->setMidpoint({0, 0}); m_progress->setBarChangeRate({0, 1}); break;
    case PROGRESS_RADIAL: m_progress->setType(T::Radial); m_progress->setMidpoint({0.5f, 0.5f}); m_progress->setBarChangeRate({1, 1}); break;
    default: break;
    }
}

void CZQProgressWnd::setProgress(float current, float maximum)
{
    // A gauge of nothing has no fill to show; dividing would make it infinite.
    if (maximum == 0) return;
    // 30 of 120 gives 25 percent.
    setProgressPercent(current / maximum * 100.0f);
}

void CZQProgressWnd::setProgressPercent(float percent)
{
    if (m_progress) m_progress->setPercentage(percent);
}

void CZQProgressWnd::setColor_Progress(const engine::Color3B& colour)
{
    if (m_progress) m_progress->setColor(colour);
    if (m_progress && m_progress->getSprite()) m_progress->getSprite()->setColor(colour);
}

void CZQProgressWnd::Hide(bool fadeOut)
{
    // A false fadeOut fades the bar in over 0.3 seconds, so this call also brings the gauge back.
    if (!m_progress) return;
    if (fadeOut) m_progress->runAction(engine::FadeOut::create(1.0f));
    else m_progress->runAction(engine::FadeIn::create(0.3f));
}
