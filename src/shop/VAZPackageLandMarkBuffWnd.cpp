/*
 * Offers the landmark buff of the current monthly event, or passes the turn to the time sale. One
 * method both opens and closes: a show whose conditions fail takes the same branch as a close, so
 * asking for the offer can bring up the time sale instead. The close and not-today buttons go
 * through that method, while the event button hides the window directly and so starts no time
 * sale.
 */
#include "shop/VAZPackageLandMarkBuffWnd.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;

constexpr int kEventTab = 0;

// The time sale follows unless the attendance scene is up or a time sale already runs.
bool timeSaleMayFollow()
{
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    const CZQBaseSpriteWnd* attendance = ui ? ui->getWnd(WndSlot::AttendanceWnd) : nullptr;
    if (attendance && attendance->isVisible())
        return false;
    return !CZQTimer::getShareLocalizaion()->getisFront();
}

bool endsWith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    // The size test comes first because the subtraction is unsigned and would wrap for a string
    // shorter than the tail. For "pic.png" the last four characters are compared, from position 3.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

VAZPackageLandMarkBuffWnd* VAZPackageLandMarkBuffWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPackageLandMarkBuffWnd>(WndSlot::PackageLandMarkBuffWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZPackageLandMarkBuffWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZPackageLandMarkBuffWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZPackageLandMarkBuffWnd::fnPackageLandMarkBuffShow(bool show)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    auto& month = eventsApi().CZQMonthEventAdmin;
    // The conditions run left to right, so the event's time is asked for only when there is an
    // event. A time of 0 still passes; a negative one means no offer.
    const std::optional<MonthLandMarkBuffOffer> offer =
        show && !readSetting(settings_keys::kpackageLandMark) && month.getCurrentEvent() != nullptr &&
                month.fnCurrentEventaggregationTime() >= 0
            ? month.getLandMarkBuffOffer()
            : std::nullopt;
    if (!offer) {
        setVisible(false);
        if (timeSaleMayFollow())
            shopApi().VAZTimeSaleWnd.fnTimeSaleShow(true, true);
        return;
    }
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture)) {
        if (endsWith(offer->sprite, ".png"))
            picture->setWndImagePNG(offer->sprite.c_str(), true);
        else
            picture->setWndImage(offer->sprite.c_str(), 0, true);
    }
    std::vector<int> ids;
    // "12^34^56" gives three ids. An empty piece counts as id 0, so "12^^56" gives 12, 0 and 56,
    // while an empty list gives no ids at all.
    std::istringstream list(offer->texts);
    for (std::string id; std::getline(list, id, '^');)
        ids.push_back(static_cast<int>(std::strtol(id.c_str(), nullptr, 10)));
    for (int i = 0; i < kShownTexts; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // With fewer than three ids the remaining labels are set to empty, which also clears texts
        // from an earlier show. Ids past the third are ignored.
        const std::string shown = at < ids.size() ? text(ids[at]) : std::string();
        // Each text fills two neighbouring labels: i = 1 writes controls 17 and 18, i = 2 writes
        // 19 and 20.
        putText(WndAtIndex(kTextFirst + 2 * i), shown);
        putText(WndAtIndex(kTextFirst + 2 * i + 1), shown);
    }
    setVisible(true);
}

int VAZPackageLandMarkBuffWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnPackageLandMarkBuffShow(false); break;
    case kNotToday:
        // Stored and flushed before the close, so the choice is already saved when the time sale
        // follows. While it is set, each later request to show the offer takes the closing branch.
        writeSetting(settings_keys::kpackageLandMark, true);
        engine::SettingsStore::instance().flush();
        fnPackageLandMarkBuffShow(false);
        break;
    case kGoToEvent:
        eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent(false, kEventTab);
        setVisible(false);
        break;
    default: break;
    }
    return 1;
}
