/*
 * Plays a timed run of star images in a window that hides itself. Reading the layout collects the
 * star controls in m_stars, in the order they are made. setShow then gives each star a delayed
 * show-and-hide sequence and schedules Close after closeDelay, which grows with the number of
 * stars collected.
 */
#include "hud/CSNGCongratulationEffect.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include "ui/CZQWndControler.h"

CSNGCongratulationEffect* CSNGCongratulationEffect::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCongratulationEffect>(WndSlot::CongratulationEffect) : nullptr;
}

CZQBaseSpriteWnd* CSNGCongratulationEffect::getReadChildWnd(int kind, int index)
{
    if (kind != WND_KIND_IMAGE)
        return nullptr;
    CZQBaseSpriteWnd* w = makeControl(kind);
    if (w && index >= kFirstStar && index <= kLastStar)
        m_stars.push_back(w);
    return w;
}

bool CSNGCongratulationEffect::ReadScriptInfo(const char* path)
{
    // Emptied before the base read, because getReadChildWnd refills it as the controls are made.
    m_stars.clear();
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(1);
    engine::Node::setVisible(false);
    return true;
}

int CSNGCongratulationEffect::EventPro(stWndEventPrc event)
{
    (void)event;
    return 1;
}

float CSNGCongratulationEffect::closeDelay() const
{
    // With four stars this gives 0.3 * 4 + 0.2 = 1.4 seconds.
    return kStarStagger * static_cast<float>(m_stars.size()) + kCloseAfterLast;
}

void CSNGCongratulationEffect::setShow()
{
    setVisible(true);
    using namespace engine;
    for (std::size_t k = 0; k < m_stars.size(); ++k) {
        CZQBaseSpriteWnd* star = m_stars[k];
        // Hidden first, so a star stays dark until its own delay ends: k = 2 waits 0.6 seconds.
        star->setVisible(false);
        star->runAction(Sequence::create(DelayTime::create(kStarStagger * static_cast<float>(k)), Show::create(),
                                         DelayTime::create(kStarShown), Hide::create()));
    }
    schedule(schedule_selector(&CSNGCongratulationEffect::Close), 0.0f, 0, closeDelay());
}

void CSNGCongratulationEffect::Close(float dt)
{
    (void)dt;
    setVisible(false);
    unschedule(engine::schedule_selector(&CSNGCongratulationEffect::Close));
}
