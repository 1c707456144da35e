/*
 * Tracks one store purchase at a time: a raised flag makes start refuse and lets whileShown and
 * refuseClose answer with the stored name, until clear drops both.
 */
#include "shop/PendingStorePurchase.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/JavaCalls.h"
#include "ui/CZQWndControler.h"

namespace {
constexpr std::size_t kTextBuffer = 256;
}

bool PendingStorePurchase::start(const std::string& productCode, const std::string& itemName)
{
    // A second start while one is pending would overwrite the name that the refusal box shows.
    if (m_isInApp || productCode.empty())
        return false;
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    m_InAppItemName = itemName;
    SendShopCode(productCode.c_str());
    m_isInApp = true;
    return true;
}

std::optional<std::string> PendingStorePurchase::whileShown(bool shown) const
{
    if (!shown || !m_isInApp)
        return std::nullopt;
    return m_InAppItemName;
}

bool PendingStorePurchase::refuseClose() const
{
    if (!m_isInApp)
        return false;
    // The box is opened here, so a caller only has to abandon its close on true.
    showRefusal(m_InAppItemName);
    return true;
}

void PendingStorePurchase::showRefusal(const std::string& itemName)
{
    // If formatting yields no value, the box still opens, with its title and an empty body.
    const std::string body =
        formatChecked(text(kTextPendingBody), kTextBuffer, "purchase pending", itemName.c_str())
            .value_or(std::string());
    CZQWndControler::messageBoxText(text(kTextPendingTitle), body);
}

void PendingStorePurchase::clear()
{
    m_isInApp = false;
    m_InAppItemName.clear();
}
