/*
 * Shows one product of a machine's queue as a picture with a cancel button, or a marker when there
 * is none. initSlot has to run first, since it finds the picture and marker that setSlot switches
 * between. EventPro turns a press on the picture into a detail popup and a release on cancel into
 * a question, whose callback goes to the machine then selected in CSNGMachineWnd.
 */
#include "trade/CSNGSlot.h"

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "player/PlayerServices.h"
#include "trade/CSNGMachineWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kRunningScale = 1.2f;

} // namespace

void CSNGSlot::initSlot()
{
    // The window children skip the image and decorations (tags 0 to 3).
    for (CZQBaseSpriteWnd* w : childWindows()) {
        // The cancel control is a button too, so it must be excluded by index. Later matches are
        // ignored once a pointer is set.
        if (!m_picture && w->getWindType() == WND_KIND_BUTTON && w->getIndex() != kCancel)
            m_picture = w;
        else if (!m_empty && w->getWindType() == WND_KIND_LABELTTF)
            m_empty = w;
    }
}

bool CSNGSlot::setSlot(ObjData* product, int secondsLeft)
{
    if (!product) {
        m_product = nullptr;
        m_secondsLeft = 0;
        if (m_empty)
            m_empty->setVisible(true);
        if (m_picture) {
            m_picture->setVisible(false);
            // Undoes setItemScale, so the next product starts at normal size.
            m_picture->setScale(1.0f);
        }
        setShown(kCancel, false);
        return false;
    }
    // Only an empty slot takes a product.
    if (m_empty && !m_empty->isVisible())
        return false;
    // A filled slot has to be emptied with a null product before it takes another.
    if (m_product)
        return false;
    m_product = product;
    m_secondsLeft = secondsLeft;
    if (m_empty)
        m_empty->setVisible(false);
    if (m_picture) {
        m_picture->setVisible(true);
        if (CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(product->getType(), product->getSubtype());
            if (!file.empty())
                m_picture->setWndImage(file.c_str(), product->getSpriteframe(), true);
        }
    }
    // Cancel is offered only while the tutorial index is 0 or less; EventPro repeats this test
    // before asking.
    setShown(kCancel, playersvc::tutorialQuestIndex(0) <= 0);
    return true;
}

void CSNGSlot::setItemScale()
{
    if (m_picture)
        m_picture->setScale(kRunningScale);
}

int CSNGSlot::EventPro(stWndEventPrc event)
{
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    if (m_picture && event.index == m_picture->getIndex() && event.message == WND_MSG_BEGAN && m_product) {
        CSNGCatInnerObj* machine = window ? window->getSelectObj() : nullptr;
        // Stays 0 when no machine is selected or it has no object info.
        const int used = machine && machine->getObjInfo() ? machine->getObjInfo()->getDRB() : 0;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(m_product, event.point, true, {}, {}, 0, used, 0);
        return 1;
    }
    if (event.index == kCancel && event.message == WND_MSG_ENDED) {
        if (playersvc::tutorialQuestIndex(0) <= 0 && window && window->getSelectObj())
            CZQWndControler::messageBox(kTextCancelTitle, kTextCancelBody, this,
                                        engine::callfuncND_selector(&CSNGSlot::fnCancelPopupResult), MSGBOX_YESNO);
        return 1;
    }
    return CZQImageWnd::EventPro(event);
}

void CSNGSlot::fnCancelPopupResult(engine::Node*, void*)
{
    // The machine is looked up again because the selection may have changed while the question was
    // open.
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    if (CSNGCatInnerObj* machine = window ? window->getSelectObj() : nullptr)
        machine->cancel_sys_obj_order();
}
