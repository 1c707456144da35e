#include "hud/CSNGSlot_LakeWnd.h"

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The next slot position's parts follow at these steps.
constexpr int kCountStep = 2;
constexpr int kMarkStep = 3;

bool isAt(int index, int first, int step)
{
    for (int i = 0; i < CSNGSlot_LakeWnd::kPositions; ++i)
        if (index == first + i * step)
            return true;
    return false;
}

// The detail popup's caption for a slot's item.
constexpr const char* kDetailCaption = "아이템 설명";

} // namespace

void CSNGSlot_LakeWnd::initSlot()
{
    // childWindows skips the reserved tags 0 to 3 (the sprite and its overlays).
    for (CZQBaseSpriteWnd* child : childWindows()) {
        const int index = child->getIndex();
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(child);
        switch (child->getWindType()) {
        case WND_KIND_IMAGE:
            if (!m_image && isAt(index, kFirstImage, 1))
                m_image = child;
            else if (!m_markIcon && isAt(index, kFirstMarkIcon, kMarkStep))
                m_markIcon = child;
            break;
        case WND_KIND_LABELTTF:
            if (!m_held && label && isAt(index, kFirstHeld, kCountStep))
                m_held = label;
            else if (!m_need && label && isAt(index, kFirstNeed, kCountStep))
                m_need = label;
            else if (!m_markLabel && label && isAt(index, kFirstMarkLabel, kMarkStep))
                m_markLabel = label;
            break;
        case WND_KIND_BUTTON:
            if (!m_markButton && isAt(index, kFirstMarkButton, kMarkStep))
                m_markButton = child;
            break;
        default: break;
        }
    }
}

void CSNGSlot_LakeWnd::setSlot(ObjData* item, int held, int need)
{
    m_item = item;
    // The bookmark rows are not built: the button stays hidden.
    if (m_markButton)
        m_markButton->setVisible(false);
    if (!item || need - held <= 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (m_image && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
        if (!file.empty())
            m_image->setWndImage(file.c_str(), item->getSpriteframe(), true);
    }
    if (m_held) {
        m_held->setInt(held);
        if (held < need)
            m_held->setLableColor(255, 0, 0, false);
        else
            m_held->setLableColor(0, 0, 0, false);
    }
    if (m_need)
        m_need->setInt(need);
}

int CSNGSlot_LakeWnd::EventPro(stWndEventPrc event)
{
    // A touch on the item's picture explains the item while the finger stays.
    if (event.message == WND_MSG_BEGAN && m_item && m_image && event.index == m_image->getIndex())
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(m_item, event.point, true, kDetailCaption, {}, 0, 0, 0);
    return CZQImageWnd::EventPro(event);
}
