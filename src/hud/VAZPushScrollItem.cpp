/*
 * Binds one list row to one of seven boolean settings. setItemWnd() looks up the row's key, labels
 * the row and draws the stored value; on WND_MSG_ENDED EventPro() reads the setting again,
 * inverts, redraws and stores it. getReadChildWnd() supplies the child pointers, and until it has
 * run the label and switch steps are skipped.
 */
#include "hud/VAZPushScrollItem.h"

#include <array>

#include "data/CZQLocalizaion.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

// The position is the row number, and the labels count up alongside it: row 6 is kpushKiosk and
// shows text 3298 + 6 = 3304.
const std::array<const SettingsKey<bool>*, 7>& rowKeys()
{
    using namespace settings_keys;
    static const std::array<const SettingsKey<bool>*, 7> keys = {
        &kpushChar, &kpushObj, &kpushTruck, &kpushPet, &kpushSocial, &kpushBus, &kpushKiosk,
    };
    return keys;
}

} // namespace

const SettingsKey<bool>* VAZPushScrollItem::keyOfRow(int row)
{
    return row >= 0 && row < static_cast<int>(rowKeys().size()) ? rowKeys()[static_cast<std::size_t>(row)] : nullptr;
}

CZQBaseSpriteWnd* VAZPushScrollItem::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (kind == WND_KIND_LABELTTF && index == kName)
        m_label = dynamic_cast<CZQLabelTTFWnd*>(w);
    else if (kind == WND_KIND_IMAGE && index == kSwitch)
        m_switch = dynamic_cast<CZQImageWnd*>(w);
    return w;
}

void VAZPushScrollItem::showValue(bool on)
{
    // The switch shows the value, the row behind it the other frame.
    if (m_switch)
        m_switch->ChangeFrame(on ? 1 : 0);
    ChangeFrame(on ? 0 : 1);
}

void VAZPushScrollItem::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    m_key = keyOfRow(row);
    if (m_label)
        m_label->setString(text(kTextFirstName + row).c_str());
    if (m_key)
        showValue(readSetting(*m_key));
}

int VAZPushScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || !m_key)
        return 1;
    bool value = readSetting(*m_key);
    // Without a switch image the value is not inverted, and the setting is written back as it was
    // read.
    if (m_switch) {
        value = !value;
        showValue(value);
    }
    writeSetting(*m_key, value);
    return 1;
}
