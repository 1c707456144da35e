/*
 * Ties a list row to one entry of the profile window's costume list and passes taps back to that
 * window. Binding finds the costume data and the icon by the entry's part and look. A tap hands
 * over the data kept from the last bind, so the row must be bound before it can choose a costume.
 */
#include "guests/CSNGAvataCosItemWnd.h"

#include <string>

#include "data/CLoadData.h"
#include "data/CZQAvataCosData.h"
#include "guests/CSNGAvataWnd.h"

namespace {

// The profile window that owns the row: the one of its chain, else the controller's.
CSNGAvataWnd* profileOf(CZQBaseSpriteWnd* row)
{
    // The climb starts at the row itself and follows the owner links, so the nearest profile
    // window wins over the shared one.
    for (CZQBaseSpriteWnd* w = row; w; w = w->getOwnerWnd())
        if (auto* profile = dynamic_cast<CSNGAvataWnd*>(w))
            return profile;
    return CSNGAvataWnd::shared();
}

} // namespace

CSNGAvataCosItemWnd::CSNGAvataCosItemWnd() = default;
CSNGAvataCosItemWnd::~CSNGAvataCosItemWnd() = default;

CZQBaseSpriteWnd* CSNGAvataCosItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
}

CZQBaseSpriteWnd* CSNGAvataCosItemWnd::getItemImage() const
{
    return const_cast<CSNGAvataCosItemWnd*>(this)->WndAtIndex(kIcon);
}

CZQBaseSpriteWnd* CSNGAvataCosItemWnd::getSelectImage() const
{
    return const_cast<CSNGAvataCosItemWnd*>(this)->WndAtIndex(kSelect);
}

void CSNGAvataCosItemWnd::setItemWnd(int row)
{
    CSNGAvataWnd* profile = profileOf(this);
    if (!profile || row < 0)
        return;
    // The row number counts within the part shown now, so the list is asked for on every bind:
    // after a change of part, row 0 can be another costume.
    const std::vector<AVATA_INVEN_INFO> listed = profile->listedCostumes(profile->getCurrentParts());
    if (static_cast<std::size_t>(row) >= listed.size())
        return;
    CZQScrollItemWnd::setItemWnd(row);
    const AVATA_INVEN_INFO& entry = listed[static_cast<std::size_t>(row)];
    const CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
    m_cosData = costumes ? costumes->getAvataCosData(entry.part, entry.look) : nullptr;
    if (!m_cosData)
        return;
    const _PETSPRINFO* files = CLoadData::getInstance()->lookFiles(entry.part, entry.look);
    CZQBaseSpriteWnd* icon = getItemImage();
    // The icon's file name is the look's sprite name plus a suffix: "hat" becomes "hat_icon.spr".
    if (files && !files->spr.empty() && icon)
        icon->setWndImage((files->spr + "_icon.spr").c_str(), 0, true);
}

int CSNGAvataCosItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CSNGAvataWnd* profile = profileOf(this);
    if (!profile)
        return 1;
    profile->init_ScrollItem();
    // The mark is shown after `init_ScrollItem`, so nothing that call does to the rows can hide it
    // again.
    if (CZQBaseSpriteWnd* mark = getSelectImage())
        mark->setVisible(true);
    profile->setting_Now_Select_ItemInfo(m_cosData.get());
    return 1;
}
