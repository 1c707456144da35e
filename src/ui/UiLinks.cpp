/*
 * Gives the window framework one shared set of optional callbacks and a guarded way to call them.
 * Each call method tests its std::function first, because invoking an empty one throws
 * std::bad_function_call. Without a link, actions do nothing, questions answer false or null, and
 * the two text calls fall back to the localisation data.
 */
#include "ui/UiLinks.h"

#include "data/PersianNumber.h"
#include "data/CZQLocalizaion.h"

UiLinks& UiLinks::instance()
{
    static UiLinks links;
    return links;
}

// Assigns over the same object, so references from instance() stay valid while every link in it
// becomes empty. Do not call it from inside a link, since that would destroy the function being
// run.
void UiLinks::reset() { instance() = UiLinks{}; }

bool UiLinks::callIsController(const engine::Node* node) const { return isController ? isController(node) : false; }
void UiLinks::callAddShineWnd(CZQBaseSpriteWnd* w) const { if (addShineWnd) addShineWnd(w); }
void UiLinks::callShineWndsVisible(bool v) const { if (shineWndsVisible) shineWndsVisible(v); }
void UiLinks::callReorderChildUI(CZQBaseSpriteWnd* w) const { if (reorderChildUI) reorderChildUI(w); }
void UiLinks::callDeleteCloseUIInfo(CZQBaseSpriteWnd* owner, int index) const
{
    if (deleteCloseUIInfo) deleteCloseUIInfo(owner, index);
}
void UiLinks::callDeleteCloseUiInfoVisibleFalse() const { if (deleteCloseUiInfoVisibleFalse) deleteCloseUiInfoVisibleFalse(); }
// Null covers both an unset link and a linked answer of no backdrop, so callers must test the
// result.
CZQBaseSpriteWnd* UiLinks::callMessageBG() const { return messageBG ? messageBG() : nullptr; }
bool UiLinks::callIsMessageTypeVisible() const { return isMessageTypeVisible ? isMessageTypeVisible() : false; }
void UiLinks::callShowRewardList(bool show, const std::string& file) const { if (showRewardList) showRewardList(show, file); }
void UiLinks::callRunActionUI(CZQBaseSpriteWnd* w, int index, bool enabled) const
{
    if (runActionUI) runActionUI(w, index, enabled);
}
void UiLinks::callAddScrollPage(CZQBaseSpriteWnd* list, CZQBaseSpriteWnd* page) const
{
    if (addScrollPage) addScrollPage(list, page);
}
std::string UiLinks::callCurrentLanguage() const
{
    return currentLanguage ? currentLanguage() : CZQLocalizaion::getCurrentLanguageName();
}
std::string UiLinks::callPersianNumberChange(const std::string& text) const
{
    // The fallback takes its language from callCurrentLanguage(), so a linked currentLanguage
    // still decides the digits when only persianNumberChange is unset.
    return persianNumberChange ? persianNumberChange(text) : fnPersianNumberChange(text, callCurrentLanguage());
}
void UiLinks::callQuestNextScenario(engine::Node* pointer) const { if (questNextScenario) questNextScenario(pointer); }
void UiLinks::callQuestRollbackScenario(engine::Node* pointer) const { if (questRollbackScenario) questRollbackScenario(pointer); }
void UiLinks::callClearIndicatorEffect(const std::string& file) const { if (clearIndicatorEffect) clearIndicatorEffect(file); }
void UiLinks::callSetWorldTouchTaken() const { if (setWorldTouchTaken) setWorldTouchTaken(); }
