/*
 * Runs a short-lived needle gauge whose shown count can run ahead of its needle. initGage and
 * addShownCount change only the stored numbers and, for initGage, the target angle; setShow draws
 * them and starts the timer, and NeedleMoveAction brings label and target up to date later. tick
 * then walks the needle to the target and uses m_elapsed to first refuse new values and then hide
 * the gauge.
 */
#include "hud/CSNGStorageGageWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

CSNGStorageGageWnd::CSNGStorageGageWnd() = default;
CSNGStorageGageWnd::~CSNGStorageGageWnd() = default;

CSNGStorageGageWnd* CSNGStorageGageWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGStorageGageWnd>(WndSlot::StorageGageWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGStorageGageWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (kind == WND_KIND_IMAGE && index == kNeedle)
        m_needle = w;
    else if (kind == WND_KIND_LABELTTF && index == kFill)
        m_fill = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGStorageGageWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The needle turns about its centre; moved by half its size it stays where it was drawn.
    if (m_needle) {
        const engine::Size size = m_needle->getContentSize();
        const engine::Point anchor = m_needle->getAnchorPoint();
        // Changing the anchor alone would shift the image, so the position makes up for it: a
        // needle 40 wide with anchor x 0 moves right by 40 * 0.5 = 20.
        m_needle->setAnchorPoint({0.5f, 0.5f});
        m_needle->setPosition(m_needle->getPositionX() + size.width * (0.5f - anchor.x),
                              m_needle->getPositionY() + size.height * (0.5f - anchor.y));
    }
    engine::Node::setVisible(false);
    return true;
}

int CSNGStorageGageWnd::EventPro(stWndEventPrc) { return 0; }

bool CSNGStorageGageWnd::IsTouch(const engine::Point&) { return false; }

// --- values ---------------------------------------------------------------------------------

int CSNGStorageGageWnd::angleFor() const
{
    if (m_capacity <= 0)
        return kRestAngle;
    // 50 of 200 gives 0.25 * 180 + 1800 = 1845; 300 of 200 is clamped to a full 1980.
    const float fill = std::clamp(m_count / m_capacity, 0.0f, 1.0f);
    return static_cast<int>(fill * kFullTurn + kRestAngle);
}

float CSNGStorageGageWnd::getNeedleAngle() const { return m_needle ? m_needle->getRotation() : 0.0f; }

void CSNGStorageGageWnd::initGage(int capacity, int count)
{
    // While closing, the old values stay; setShow clears the flag.
    if (m_closing)
        return;
    m_capacity = static_cast<float>(capacity);
    m_count = static_cast<float>(count);
    m_target = angleFor();
}

void CSNGStorageGageWnd::addShownCount(float count)
{
    if (!m_closing)
        m_count += count;
}

void CSNGStorageGageWnd::setShow(bool show)
{
    // Stopping the timer first means a repeated show restarts it instead of adding to a running
    // one.
    unschedule(engine::schedule_selector(&CSNGStorageGageWnd::tick));
    m_closing = false;
    if (!show) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_elapsed = 0;
    if (m_fill) {
        char line[64];
        std::snprintf(line, sizeof line, "%0.f/%0.f", static_cast<double>(m_count), static_cast<double>(m_capacity));
        m_fill->setString(line);
    }
    // On a show the needle jumps straight to the target; only later changes are walked by tick.
    if (m_needle)
        m_needle->setRotation(static_cast<float>(m_target));
    schedule(engine::schedule_selector(&CSNGStorageGageWnd::tick), kTickSeconds);
}

// Works while closing too, but then only repeats the values already stored.
void CSNGStorageGageWnd::NeedleMoveAction()
{
    if (!isVisible())
        return;
    m_target = std::min(angleFor(), kRestAngle + kFullTurn);
    if (m_fill) {
        char line[64];
        std::snprintf(line, sizeof line, "%d/%d", static_cast<int>(m_count), static_cast<int>(m_capacity));
        m_fill->setString(line);
    }
}

void CSNGStorageGageWnd::tick(float dt)
{
    m_elapsed += dt;
    if (m_needle) {
        // Needle and target are both whole degrees, so steps of 1 land exactly on the target and
        // then stop.
        const float now = m_needle->getRotation();
        if (static_cast<float>(m_target) > now)
            m_needle->setRotation(now + 1);
        else if (static_cast<float>(m_target) < now)
            m_needle->setRotation(now - 1);
    }
    if (m_elapsed > kTakeSeconds && !m_closing)
        m_closing = true;
    // Hiding goes through setShow, which also stops this timer and clears m_closing for the next
    // show.
    if (m_elapsed > kHideSeconds && m_closing)
        setShow(false);
}
