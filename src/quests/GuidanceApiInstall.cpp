// Links the guidance calls (pointers, highlights, bookmarks, the guide popup, the to-do list) and
// adds the guide popup's and the to-do list's window rows.
#include "quests/GuidanceApiInstall.h"

#include "quests/CSNGDaily_GuideWnd.h"
#include "quests/CSNGIndicatorMgr.h"
#include "quests/CSNGTodoListWnd.h"
#include "quests/CSNGTodoMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndTable.h"

namespace {

// Given to the links as a function, so linking does not itself ask for the manager.
CSNGIndicatorMgr* marks() { return CSNGIndicatorMgr::getInstance(); }

void installGuidanceRows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::Daily_GuideWnd, .layout = CSNGDaily_GuideWnd::kLayout,
                          .index = CSNGDaily_GuideWnd::kIndex, .batch = WndBatch::Game, .step = 48,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGDaily_GuideWnd()); },
                          .afterCreate = nullptr});
    // The only row here with a z of its own, taken from the window's class.
    CZQWndTable::install({.slot = WndSlot::TodoListWnd, .layout = CSNGTodoListWnd::kLayout,
                          .index = CSNGTodoListWnd::kIndex, .batch = WndBatch::Game, .step = 49,
                          .z = CSNGTodoListWnd::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGTodoListWnd()); },
                          .afterCreate = nullptr});
}

// The to-do manager's counterpart of marks(), used the same way by the links below.
CSNGTodoMgr* todo() { return CSNGTodoMgr::getInstance(); }

} // namespace

// Fills the link groups for the pointers, the guide popup and the to-do list, then adds the window
// rows. The two managers are reached through getInstance, the windows through shared(), which may
// give null while a window does not exist.
void installGuidanceApi()
{
    auto& m = questsApi().CSNGIndicatorMgr;
    m.Clear_IndicatorEffect.linkMember(&marks, &CSNGIndicatorMgr::Clear_IndicatorEffect);
    m.Clear_Indicator.linkMember(&marks, &CSNGIndicatorMgr::Clear_Indicator);
    m.Add_Indicator.link([](engine::Node* node, engine::Point at) { marks()->Add_Indicator(node, at); });
    m.Check_UI_IndicatorEffect.linkMember(&marks, &CSNGIndicatorMgr::Check_UI_IndicatorEffect);
    m.setting_UI_OpenEffect.linkMember(&marks, &CSNGIndicatorMgr::setting_UI_OpenEffect);
    m.getBookMarkType_At_Index.linkMember(&marks, &CSNGIndicatorMgr::getBookMarkType_At_Index);
    // The method writes the name into a string it is given, while the link returns one; the lambda
    // bridges the two.
    m.getSpriteName_At_Index.link([](int index) {
        std::string name;
        marks()->getSpriteName_At_Index(index, name);
        return name;
    });
    m.getSpriteFrame_At_Index.linkMember(&marks, &CSNGIndicatorMgr::getSpriteFrame_At_Index);
    m.getIconName_At_Index.linkMember(&marks, &CSNGIndicatorMgr::getIconName_At_Index);
    m.Make_BookMark_At_Index.linkMember(&marks, &CSNGIndicatorMgr::Make_BookMark_At_Index);
    m.Make_BookMark_for_PetSalon.linkMember(&marks, &CSNGIndicatorMgr::Make_BookMark_for_PetSalon);
    // The link's name differs from the method's: calls arrive as Serch_Object and go to
    // Serch_Object_Node.
    m.Serch_Object.link([](engine::Node* object) { marks()->Serch_Object_Node(object); });

    auto& guide = questsApi().CSNGDaily_GuideWnd;
    const auto findGuide = &CSNGDaily_GuideWnd::shared;
    guide.setShow_QuestGuide.linkMember(findGuide, &CSNGDaily_GuideWnd::setShow_QuestGuide);
    guide.setShow_DailyGuide.linkMember(findGuide, &CSNGDaily_GuideWnd::setShow_DailyGuide);
    guide.setShow_MonthlyGuide.linkMember(findGuide, &CSNGDaily_GuideWnd::setShow_MonthlyGuide);

    auto& list = questsApi().CSNGTodoMgr;
    list.Check_Todo_List.linkMember(&todo, &CSNGTodoMgr::Check_Todo_List);
    list.MoveTodo_Guide.linkMember(&todo, &CSNGTodoMgr::MoveTodo_Guide);
    // Answered by the window and not by the manager; a window not yet made counts as not shown.
    list.isTodoListVisible.link([] {
        CSNGTodoListWnd* w = CSNGTodoListWnd::shared();
        return w && w->isVisible();
    });
    // Closes the list only when it is shown and the point lies outside it, so a touch on the list
    // itself leaves it open. With no window the call does nothing.
    list.closeTodoList.link([](engine::Point point) {
        if (CSNGTodoListWnd* w = CSNGTodoListWnd::shared(); w && w->isVisible() && !w->IsTouch(point))
            w->setShow_TodoListWnd(false);
    });

    installGuidanceRows();
}
