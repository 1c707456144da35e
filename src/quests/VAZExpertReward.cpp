/*
 * Fills and shows the popup that reports a claim, and hides it again on a touch.
 * fnExpertRewardView loads the layout if needed, has fnSettingForExpertData fill the controls
 * through VAZExpertWnd, then shows the popup above that window. The entry must already carry its
 * new rating, because the earlier one is worked out by stepping back from it. m_entry is borrowed
 * and goes back to null on hiding.
 */
#include "quests/VAZExpertReward.h"

#include "quests/VAZExpertWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

CZQLabelTTFWnd* labelAt(CZQBaseSpriteWnd* parent, int index)
{
    return dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index));
}

void setPair(CZQBaseSpriteWnd* popup, int plain, int lit, const std::string& value, int rating)
{
    if (CZQLabelTTFWnd* l = labelAt(popup, plain))
        l->setString(value.c_str());
    if (CZQLabelTTFWnd* l = labelAt(popup, lit)) {
        l->setString(value.c_str());
        VAZExpertWnd::fnExpertTextColor(l, rating);
    }
}

} // namespace

VAZExpertReward* VAZExpertReward::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZExpertReward>(WndSlot::ExpertRewardWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZExpertReward::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZExpertReward::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Names the engine node's setVisible directly, so no override of it in a window class runs
    // here.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZExpertReward::fnExpertRewardView(MeisterInfo* entry, bool show)
{
    if (!show || !entry) {
        m_entry = nullptr;
        setVisible(false);
        return;
    }
    // Showing and hiding once makes a popup that was never shown read its layout. Without this the
    // controls filled below would not exist yet.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    fnSettingForExpertData(entry);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    setVisible(true);
    // One z step above the window it reports on (showing brought it to the popups' z).
    if (VAZExpertWnd* window = VAZExpertWnd::shared())
        setZOrder(window->getZOrder() + 1);
}

void VAZExpertReward::fnSettingForExpertData(MeisterInfo* entry)
{
    m_entry = entry;
    VAZExpertWnd* w = VAZExpertWnd::shared();
    if (!w || !entry)
        return;
    // A group's name comes straight from subjectName. The item setters write into a label instead,
    // so the popup's own name label serves as scratch and is read back; the icon is null because
    // only the name is wanted.
    const std::string name = entry->isGroup() ? w->subjectName(entry) : [&] {
        CZQLabelTTFWnd* probe = labelAt(this, kName);
        switch (entry->firstType) {
        case VAZExpertWnd::kNpc: w->fnNPCSetting(entry, nullptr, probe); break;
        case VAZExpertWnd::kPet: w->fnPetSetting(entry, nullptr, probe); break;
        default: w->fnObjSetting(entry, nullptr, probe); break;
        }
        return probe ? probe->getString() : std::string();
    }();
    if (CZQLabelTTFWnd* l = labelAt(this, kName))
        l->setString(name.c_str());
    if (CZQLabelTTFWnd* l = labelAt(this, kNameEcho))
        l->setString(name.c_str());
    const int rating = w->fnRatingNumber(entry);
    // With a present rating of 2, the before pair shows the text one step back in the colour of 1,
    // and the after pair shows the present text in the colour of 2.
    setPair(this, kBefore, kBeforeLit, w->fnRatingText(entry, -1), rating - 1);
    setPair(this, kAfter, kAfterLit, w->fnRatingText(entry, 0), rating);
    w->fnRewardSetting(entry, WndAtIndex(kRewardIcon), labelAt(this, kRewardCount), labelAt(this, kRewardText), -1, true);
}

int VAZExpertReward::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        fnExpertRewardView(nullptr, false);
    return 1;
}

void VAZExpertReward::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " popup_workmanship";
    if (!m_entry)
        return;
    // labelAt takes a non-const parent; the labels are only read through this pointer.
    auto* self = const_cast<VAZExpertReward*>(this);
    out += " entry=" + std::to_string(m_entry->firstType) + "/" + std::to_string(m_entry->secondType) + "/" +
           std::to_string(m_entry->thirdType);
    if (CZQLabelTTFWnd* l = labelAt(self, kBeforeLit))
        out += " before=\"" + l->getString() + "\"";
    if (CZQLabelTTFWnd* l = labelAt(self, kAfterLit))
        out += " after=\"" + l->getString() + "\"";
    if (CZQLabelTTFWnd* l = labelAt(self, kRewardCount); l && l->isVisible())
        out += " reward=\"" + l->getString() + "\"";
}
