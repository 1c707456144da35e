#include "petcare/CSNGSecretGardenEnterWnd.h"

#include <utility>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/CZQTimer.h"
#include "petcare/PetcareApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr std::size_t kTextCapacity = 128;
constexpr const char* kPersianLanguage = "Language_fa";

} // namespace

std::string CSNGSecretGardenEnterWnd::timeLeftText(int seconds, const std::string& language)
{
    int first = seconds / 3600;
    int second = (seconds % 3600) / 60;
    int id = kTextHoursMinutes;
    if (first == 0) {
        first = second;
        second = seconds % 60;
        id = kTextMinutesSeconds;
    }
    if (first == 0)
        return formatChecked(text(kTextSeconds), kTextCapacity, "garden time", seconds % 60).value_or("");
    if (language == kPersianLanguage)
        std::swap(first, second);
    return formatChecked(text(id), kTextCapacity, "garden time", first, second).value_or("");
}

CSNGSecretGardenEnterWnd::CSNGSecretGardenEnterWnd() = default;
CSNGSecretGardenEnterWnd::~CSNGSecretGardenEnterWnd() = default;

CSNGSecretGardenEnterWnd* CSNGSecretGardenEnterWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSecretGardenEnterWnd>(WndSlot::SecretGardenEnterWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGSecretGardenEnterWnd::getReadChildWnd(int kind, int index)
{
    // No sub-windows, radio groups or lists: only buttons, images, labels and four gauges.
    if (kind == WND_KIND_PROGRESS) {
        if (index != kBlockProgress && index != kMeterProgress && index != kItemProgress && index != kTimeProgress)
            return nullptr;
        auto* bar = new CZQProgressWnd();
        switch (index) {
        case kBlockProgress: m_blockProgress = bar; break;
        case kMeterProgress: m_meterProgress = bar; break;
        case kItemProgress: m_itemProgress = bar; break;
        default: m_timeProgress = bar; break;
        }
        return bar;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (index == kTimeLB)
        m_timeLB = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGSecretGardenEnterWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGSecretGardenEnterWnd::setShow(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        unschedule(engine::schedule_selector(&CSNGSecretGardenEnterWnd::tick));
        setVisible(false);
        return;
    }
    setVisible(true);
    petcareApi().CSNGSecretGardenWnd.SendServer_get_secret_garden_info(false, false);
    schedule(engine::schedule_selector(&CSNGSecretGardenEnterWnd::tick), kTickPeriod);
    tick(0);
}

void CSNGSecretGardenEnterWnd::tick(float)
{
    // Closed: this call is the last.
    if (!isVisible())
        unschedule(engine::schedule_selector(&CSNGSecretGardenEnterWnd::tick));
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    const int left = clock ? clock->getMidNightTime() : -1;
    if (left < 0)
        return;
    if (m_timeLB)
        m_timeLB->setString(timeLeftText(left, CZQLocalizaion::getCurrentLanguageName()).c_str());
}
