#include "trade/CSNGTourBusScoreWnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Nothing moves for the first seconds; the popup fades from 5 s and closes after 6 s.
constexpr float kStill = 3.0f, kFade = 5.0f, kCloseAfter = 6.0f;
// A small notice, not a popup with the backdrop.
constexpr uint8_t kNoticeType = 1;

int32_t busScore()
{
    const UserData* record = cafereq::playerRecord();
    return record ? record->getTourBusCount() : 0;
}

} // namespace

CSNGTourBusScoreWnd* CSNGTourBusScoreWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGTourBusScoreWnd>(WndSlot::TourBusScoreWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGTourBusScoreWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGTourBusScoreWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(kNoticeType);
    return true;
}

void CSNGTourBusScoreWnd::setshow_TourBusScore(bool show, int gained)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (show) {
        // The count starts from the score before the gain: started from the sum, as the send-off
        // adds the gain to the record right after, it would have nothing to count.
        m_counter = std::max(0, busScore());
        m_target = std::max(0, busScore() + gained);
        m_seconds = 0;
        m_fading = false;
        if (CZQLabelTTFWnd* score = label(kScore))
            score->setInt(m_counter);
        schedule(engine::schedule_selector(&CSNGTourBusScoreWnd::tick), kTickSeconds);
    } else {
        m_seconds = 0;
        unschedule(engine::schedule_selector(&CSNGTourBusScoreWnd::tick));
    }
    setVisible(show);
}

void CSNGTourBusScoreWnd::tick(float dt)
{
    m_seconds += dt;
    if (m_seconds <= kStill)
        return;
    if (m_counter < m_target) {
        ++m_counter;
        if (CZQLabelTTFWnd* score = label(kScore))
            score->setInt(m_counter);
        return;
    }
    if (m_seconds > kCloseAfter) {
        setshow_TourBusScore(false, 0);
        return;
    }
    if (m_seconds > kFade)
        m_fading = true;
}

int CSNGTourBusScoreWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kOk:
    case kClose:
    case kCloseB: setshow_TourBusScore(false, 0); break;
    default: break;
    }
    return 1;
}
