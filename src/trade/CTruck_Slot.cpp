/*
 * Shows one product of an order's cargo, or an empty label, and passes a tap on it to the order
 * window for removal. initSlot has to run once the children exist, as it finds the controls that
 * setSlot and EventPro use. The slot only points at the product and does not own it.
 */
#include "trade/CTruck_Slot.h"

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "trade/CSNGMarket_OrderWnd.h"

void CTruck_Slot::initSlot()
{
    for (CZQBaseSpriteWnd* w : childWindows()) {
        const int i = w->getIndex();
        const bool picture = i >= kPictureFirst && i <= kPictureLast && i != 65;
        // The first match wins for each control. Index 65 lies inside the picture range but is not
        // a picture, so it is left out.
        if (!m_picture && w->getWindType() == WND_KIND_BUTTON && picture)
            m_picture = w;
        else if (!m_remove && w->getWindType() == WND_KIND_BUTTON && i >= kRemoveFirst && i <= kRemoveLast)
            m_remove = w;
        else if (!m_empty && w->getWindType() == WND_KIND_LABELTTF)
            m_empty = w;
    }
    if (m_empty)
        m_empty->setVisible(true);
    for (CZQBaseSpriteWnd* w : {m_picture, m_remove})
        if (w)
            w->setVisible(false);
    setIsEnable(false);
}

void CTruck_Slot::setSlot(ObjData* product, bool trucksView)
{
    // The same product again changes nothing. For null this holds only while the empty label is
    // visible; otherwise the slot is dressed as empty once more.
    if (product == m_product && (product || (m_empty && m_empty->isVisible())))
        return;
    m_product = product;
    if (m_empty)
        m_empty->setVisible(!product);
    if (m_picture) {
        m_picture->setVisible(product != nullptr);
        if (product && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(product->getType(), product->getSubtype());
            if (!file.empty())
                m_picture->setWndImage(file.c_str(), product->getSpriteframe(), true);
        }
    }
    if (m_remove)
        m_remove->setVisible(product != nullptr && !trucksView);
    setIsEnable(product != nullptr && !trucksView);
}

int CTruck_Slot::EventPro(stWndEventPrc event)
{
    const bool ours = (m_picture && event.index == m_picture->getIndex()) || (m_remove && event.index == m_remove->getIndex());
    // A tap on picture or remove button takes the product off. Without a product, the event goes
    // to the base class.
    if (ours && event.message == WND_MSG_ENDED && m_product) {
        if (CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared())
            window->SubDeliveryObj(m_product);
        return 1;
    }
    return CZQImageWnd::EventPro(event);
}
