/*
 * Shows one place of the building's order queue and lets the player cancel it. initSlot finds the
 * picture and the empty marker once; after that the factory window calls setSlot on each refresh
 * and setItemScale for the running order. EventPro opens the product's detail on a press and asks
 * before cancelling on a release, and the answer goes back to the window with the order id stored
 * here.
 */
#include "outside/CSNGOutFactorySlot.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kRunningScale = 1.2f;
// The picture stands on its lower edge, a little below the slot's middle.
constexpr float kPictureAnchorY = 0.92f;
constexpr float kPictureSort = -0.15f;

} // namespace

// The first match wins for each part, so the order of the children matters. The cancel button is a
// button too and is left out by its index.
void CSNGOutFactorySlot::initSlot()
{
    for (CZQBaseSpriteWnd* w : childWindows()) {
        if (!m_picture && w->getWindType() == WND_KIND_BUTTON && w->getIndex() != kCancel)
            m_picture = w;
        else if (!m_empty && w->getWindType() == WND_KIND_LABELTTF)
            m_empty = w;
    }
    if (m_empty)
        m_empty->setVisible(true);
}

// Without a product the id is forced to 0, which EventPro takes as nothing to cancel. The marker
// and the cancel button are updated before the early returns, so they stay right even if the slot
// has no picture.
void CSNGOutFactorySlot::setSlot(ObjData* product, uint32_t orderId)
{
    m_product = product;
    m_orderId = product ? orderId : 0;
    if (m_empty)
        m_empty->setVisible(!product);
    setShown(kCancel, product != nullptr);
    if (!m_picture)
        return;
    // Undoes an earlier setItemScale; the window therefore has to enlarge the running order after
    // this call, not before.
    m_picture->setScale(1.0f);
    m_picture->setVisible(product != nullptr);
    if (!product || !CZQObjectInfo::_sm_SharedGameObjInfo)
        return;
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(product->getType(), product->getSubtype());
    if (!file.empty() && m_picture->setWndImage(file.c_str(), product->getSpriteframe(), true)) {
        m_picture->setAnchorPoint({0, kPictureAnchorY});
        m_picture->fnImgSort(kPictureSort);
    }
}

void CSNGOutFactorySlot::setItemScale()
{
    if (m_picture)
        m_picture->setScale(kRunningScale);
}

int CSNGOutFactorySlot::EventPro(stWndEventPrc event)
{
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    CSNGSlotOutObj* building = window ? window->getOutObj() : nullptr;
    if (m_picture && event.index == m_picture->getIndex() && event.message == WND_MSG_BEGAN && m_product) {
        const int used = building && building->getVazObjInfo() ? building->getVazObjInfo()->getDRB() : 0;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(m_product, event.point, false, text(kTextDetailCaption), {}, 0, used, 0);
        return 1;
    }
    if (event.index == kCancel && event.message == WND_MSG_ENDED) {
        // An empty slot or a window without a building raises no question.
        if (building && m_orderId != 0)
            CZQWndControler::messageBox(kTextCancelTitle, kTextCancelBody, this,
                                        engine::callfuncND_selector(&CSNGOutFactorySlot::fnCancelAnswer), MSGBOX_YESNO);
        return 1;
    }
    return CZQImageWnd::EventPro(event);
}

// The id is read when the answer comes. The window ignores 0 and ids no longer queued, so a slot
// emptied meanwhile sends no cancel.
void CSNGOutFactorySlot::fnCancelAnswer(engine::Node*, void*)
{
    if (CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared())
        window->cancel_sys_obj_order(m_orderId);
}
