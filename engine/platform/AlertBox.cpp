/*
 * Appends each alert to one list, then hands it to the listener if one is set.
 */
#include "engine/platform/AlertBox.h"

namespace engine {
namespace {

std::vector<AlertBox::Alert>& alerts()
{
    static std::vector<AlertBox::Alert> list;
    return list;
}

AlertBox::Listener& listener()
{
    static AlertBox::Listener l;
    return l;
}

} // namespace

void AlertBox::show(const std::string& message, const std::string& title)
{
    // The listener gets this local object, so a listener that calls clear() does not invalidate
    // the alert it is reading.
    const Alert alert{message, title};
    alerts().push_back(alert);
    if (listener())
        listener()(alert);
}

const std::vector<AlertBox::Alert>& AlertBox::shown() { return alerts(); }

void AlertBox::clear() { alerts().clear(); }

AlertBox::Listener AlertBox::setListener(Listener l)
{
    Listener old = std::move(listener());
    listener() = std::move(l);
    return old;
}

} // namespace engine
