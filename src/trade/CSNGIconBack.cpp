#include "trade/CSNGIconBack.h"

#include <cmath>
#include <cstdio>

#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "trade/CSNGMachineWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kPictureScale = 1.2f;

// A named child of a recipe button.
CZQBaseSpriteWnd* part(CZQBaseSpriteWnd* button, const char* name)
{
    return button ? button->WndAtName(name) : nullptr;
}

void setPartShown(CZQBaseSpriteWnd* button, const char* name, bool shown)
{
    if (CZQBaseSpriteWnd* w = part(button, name))
        w->setVisible(shown);
}

void setPartText(CZQBaseSpriteWnd* button, const char* name, const std::string& text)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(part(button, name)))
        l->setString(text.c_str());
}

} // namespace

CZQBaseSpriteWnd* CSNGIconBack::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

CZQBaseSpriteWnd* CSNGIconBack::button(int k) const
{
    for (CZQBaseSpriteWnd* w : childWindows()) {
        if (w->getWindType() == WND_KIND_BUTTON && w->getIndex() == k)
            return w;
    }
    return nullptr;
}

void CSNGIconBack::initIcons()
{
    for (int k = kRecipeFirst; k <= kRecipeLast; ++k)
        if (CZQBaseSpriteWnd* b = button(k))
            m_places[static_cast<std::size_t>(k - 1)] = b->getPosition();
}

void CSNGIconBack::setIcon(int page)
{
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    const engine::RefArray<ObjData>* recipes = window ? &window->getRecipes() : nullptr;
    const int n = recipes ? static_cast<int>(recipes->size()) : 0;
    const int pages = (n + kPerPage - 1) / kPerPage;
    // One page has nowhere else to go: the button would only redraw it.
    setShown(kNextPage, pages > 1);
    if (page < 0 || page >= pages)
        page = 0;
    m_page = static_cast<uint8_t>(page);
    const int level = playersvc::playerLevel();
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    for (int k = kRecipeFirst; k <= kRecipeLast; ++k) {
        CZQBaseSpriteWnd* b = button(k);
        if (!b)
            continue;
        const int at = k - 1 + kPerPage * page;
        ObjData* recipe = at < n ? (*recipes)[static_cast<std::size_t>(at)] : nullptr;
        if (!recipe) {
            b->setVisible(false);
            continue;
        }
        b->setVisible(true);
        b->setPosition(m_places[static_cast<std::size_t>(k - 1)]);
        if (CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(recipe->getType(), recipe->getSubtype());
            if (!file.empty())
                b->setWndImage(file.c_str(), recipe->getSpriteframe(), true);
        }
        b->setScale(kPictureScale);
        setPartText(b, "num_endu", std::to_string(tables->getNeedRibbonAtOrderTime(recipe->getBuildTime())));
        const bool locked = recipe->getReqLevel() > level;
        b->setGray(locked, true);
        setPartShown(b, "slot_market_a", !locked);
        setPartShown(b, "arrow", !locked);
        setPartShown(b, "num", !locked);
        if (!locked)
            setPartText(b, "num", std::to_string(storage ? storage->getStorage_Obj_Count(recipe) : 0));
    }
}

void CSNGIconBack::resetDrag()
{
    if (m_dragIndex >= kRecipeFirst && m_dragIndex <= kRecipeLast)
        if (CZQBaseSpriteWnd* b = button(m_dragIndex))
            b->setPosition(m_places[static_cast<std::size_t>(m_dragIndex - 1)]);
    m_dragIndex = 0;
    m_fired = false;
    m_offset = {};
}

void CSNGIconBack::dragMove(const engine::Point& point)
{
    if (m_dragIndex == 0)
        return;
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    if (!window)
        return;
    const engine::Point delta{point.x - m_last.x, point.y - m_last.y};
    m_last = point;
    m_offset = {m_offset.x + delta.x, m_offset.y + delta.y};
    const bool inside = window->containsWorldPoint(point);
    if (std::fabs(m_offset.x) < kFireDistance && std::fabs(m_offset.y) < kFireDistance && inside) {
        if (CZQBaseSpriteWnd* b = button(m_dragIndex))
            b->setPosition(b->getPositionX() + delta.x, b->getPositionY() + delta.y);
        return;
    }
    m_offset = {m_offset.x - delta.x, m_offset.y - delta.y};
    if (!inside) {
        resetDrag();
        return;
    }
    if (m_fired)
        return;
    m_fired = true;
    const int index = m_dragIndex - 1 + kPerPage * m_page;
    if (!window->Production(index))
        if (CZQBaseSpriteWnd* b = button(m_dragIndex))
            b->setPosition(m_places[static_cast<std::size_t>(m_dragIndex - 1)]);
    stopAllActions();
}

int CSNGIconBack::EventPro(stWndEventPrc event)
{
    const bool recipeButton = event.kind == WND_KIND_BUTTON && event.index >= kRecipeFirst && event.index <= kRecipeLast;
    if (recipeButton && event.message == WND_MSG_BEGAN) {
        resetDrag();
        CSNGMachineWnd* window = CSNGMachineWnd::shared();
        const engine::RefArray<ObjData>* recipes = window ? &window->getRecipes() : nullptr;
        const int at = event.index - 1 + kPerPage * m_page;
        ObjData* recipe =
            recipes && at < static_cast<int>(recipes->size()) ? (*recipes)[static_cast<std::size_t>(at)] : nullptr;
        if (!recipe)
            return 1;
        m_dragIndex = event.index;
        m_last = event.point;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(recipe, event.point, false);
        // A locked recipe shows what it is and is never ordered.
        if (recipe->getReqLevel() > playersvc::playerLevel())
            resetDrag();
        return 1;
    }
    // Moves are followed through the machine window, which sees the finger anywhere.
    if (recipeButton && event.message == WND_MSG_MOVED)
        return 1;
    if (recipeButton && event.message == WND_MSG_ENDED) {
        resetDrag();
        return 1;
    }
    if (event.kind == WND_KIND_BUTTON && event.index == kNextPage) {
        if (event.message == WND_MSG_ENDED)
            setIcon(m_page + 1);
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}
