/*
 * Runs the title popup around two values, the current tab and the chosen title. Opening resets the
 * tab, takes the chosen title from the player's record and fills the title list. Each refill goes
 * on to setting_Explain, which a touched row calls too; it stores the choice and redraws the buff
 * list, labels and badge from it. Rows read tab and choice back from the window while they are
 * bound, so both must be set before a list is updated.
 */
#include "guests/CSNGAvataTitleWnd.h"

#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "guests/CSNGAvataTitleInfoItemWnd.h"
#include "guests/CSNGAvataTitleListItemWnd.h"
#include "guests/WndLayout.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Room of the game's text buffers for a title's texts.
constexpr std::size_t kTextCapacity = 256;

// The category a tab lists; the tabs are 0, 1 and 3.
int tabOfControl(int control)
{
    // The third tab gives 3, not 2. The value -1 tells EventPro that the control is no tab.
    switch (control) {
    case CSNGAvataTitleWnd::kTab0: return 0;
    case CSNGAvataTitleWnd::kTab1: return 1;
    case CSNGAvataTitleWnd::kTab3: return 3;
    default: return -1;
    }
}

} // namespace

CSNGAvataTitleWnd::CSNGAvataTitleWnd() = default;
CSNGAvataTitleWnd::~CSNGAvataTitleWnd() = default;

CSNGAvataTitleWnd* CSNGAvataTitleWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAvataTitleWnd>(WndSlot::AvataTitleWnd) : nullptr;
}

// Creates the child for a layout entry and keeps typed pointers to the five controls that the
// window fills later. A pointer stays null until its control has been created with the expected
// type, which is why its users check it. Creating a control again replaces the pointer. Kinds not
// listed give null.
CZQBaseSpriteWnd* CSNGAvataTitleWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_BUTTON:
    case WND_KIND_RADIO:
    case WND_KIND_RADIOWND: return makeControl(kind);
    case WND_KIND_IMAGE: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kBadgeHost)
            m_titleImage = dynamic_cast<CZQImageWnd*>(w);
        return w;
    }
    case WND_KIND_LABELTTF: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kName)
            m_titleNameLB = dynamic_cast<CZQLabelTTFWnd*>(w);
        else if (index == kExplain)
            m_titleMainExplainLB = dynamic_cast<CZQLabelTTFWnd*>(w);
        return w;
    }
    case WND_KIND_SCROLL_OPT: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kTitleList)
            m_titleList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        else if (index == kBuffList)
            m_infoList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    case WND_KIND_SCROLLITEM: {
        CZQBaseSpriteWnd* row = nullptr;
        // The template's control index decides the row class: 2 makes title rows, 18 buff rows,
        // and another index a plain window. These rows are not made by makeControl, so their kind
        // is set by hand below.
        if (index == kTitleRow)
            row = new CSNGAvataTitleListItemWnd();
        else if (index == kBuffRow)
            row = new CSNGAvataTitleInfoItemWnd();
        else
            row = new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    default: return nullptr;
    }
}

bool CSNGAvataTitleWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGAvataTitleWnd::setShow_AvataTitle(bool show)
{
    if (!show) {
        setVisible(false);
        return;
    }
    readLayoutHidden(*this);
    setVisible(true);
    if (auto* first = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTab0))) {
        // The check goes through the head of the radio group; a button without a head stands in
        // for it.
        CZQRadioButtonWnd* head = first->getHead() ? first->getHead() : first;
        head->SetAllCheck(head->getNumber());
    }
    m_currentTap = 0;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* record = user ? user->getUserData() : nullptr;
    // The choice starts with the title in the player's record, or 0 without a player. It need not
    // belong to tab 0, which is the tab shown first.
    m_selectTitleIndex = record ? record->getTitleIndex() : 0;
    setting_TitleList();
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGAvataTitleWnd::setting_TitleList()
{
    if (!m_titleList)
        return;
    m_titleList->deleteAll();
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    const int n = titles ? titles->getTitle_Count(m_currentTap) : 0;
    if (n > 0) {
        // One item more than the tab has titles, for row 0: 12 titles make 13 rows. A tab without
        // titles gets no items, so row 0 is missing there too.
        m_titleList->settotalItemCount(static_cast<unsigned>(n + 1));
        m_titleList->updateScrollWnd(true, 0);
        m_titleList->setVisible(true);
    }
    // Runs for an empty tab as well. Changing the tab keeps the chosen title, even if the new tab
    // does not list it.
    setting_Explain(m_selectTitleIndex);
}

std::string CSNGAvataTitleWnd::titleRowText(int titleIndex)
{
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (!titles)
        return std::string();
    const std::string target = text(titles->getTargetExplainIndex_At_TitleIndex(titleIndex));
    // The name text is itself the format and the target its argument: "%s Fan" with the target
    // "Coffee" gives "Coffee Fan".
    return formatChecked(text(titles->getTitleName_At_TitleIndex(titleIndex)), kTextCapacity, "title name",
                         target.c_str())
        .value_or(std::string());
}

void CSNGAvataTitleWnd::setting_Explain(int titleIndex)
{
    if (m_infoList)
        m_infoList->deleteAll();
    // Must come before the buff list is updated: its rows ask the window for the chosen title, and
    // would otherwise show the lines of the previous one.
    m_selectTitleIndex = titleIndex;
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (titleIndex != 0 && titles) {
        setTitleImage_VisibleControll(true);
        int lines = titles->getTitle_Explain_Count(titleIndex);
        if (lines > kMaxBuffLines)
            lines = kMaxBuffLines;
        if (lines > 0 && m_infoList) {
            m_infoList->settotalItemCount(static_cast<unsigned>(lines));
            m_infoList->updateScrollWnd(true, 0);
            m_infoList->setVisible(true);
        }
        const std::string target = text(titles->getTargetExplainIndex_At_TitleIndex(titleIndex));
        if (m_titleNameLB)
            m_titleNameLB->setString(target.c_str());
        if (m_titleMainExplainLB) {
            // The explanation is a format for the target text too. If it does not pass the check,
            // the label is emptied and does not keep the text of the previous title.
            const std::string have =
                formatChecked(text(titles->getHaveExplainIndex_At_TitleIndex(titleIndex)), kTextCapacity,
                              "title explanation", target.c_str())
                    .value_or(std::string());
            m_titleMainExplainLB->setString(have.c_str());
        }
    } else {
        // Title 0 ends here, and so does any title while there is no manager. The buff list was
        // emptied above and stays so.
        setLabel(kExplain, kTextNoTitleExplain);
        setLabel(kName, kTextNoTitleName);
        setTitleImage_VisibleControll(true);
    }
    // Draws from m_selectTitleIndex, not from the parameter, so it relies on the assignment above.
    setting_TitleImage(m_titleImage);
}

void CSNGAvataTitleWnd::setting_TitleImage(engine::Node* host)
{
    // Without a title the background stays: the frame and "No Title" sit on it.
    m_badge.draw(host, m_selectTitleIndex, true);
}

void CSNGAvataTitleWnd::setTitleImage_VisibleControll(bool visible) { m_badge.setVisible(visible); }

void CSNGAvataTitleWnd::setting_TitleListScroll_SelectImageOff()
{
    if (!m_titleList)
        return;
    // Touches only the rows that the list holds as slots now. A row bound later sets its own mark
    // from the window's choice.
    for (CZQBaseSpriteWnd* slot : m_titleList->getSlots())
        if (auto* row = dynamic_cast<CSNGAvataTitleListItemWnd*>(slot))
            row->setSelected(false);
}

void CSNGAvataTitleWnd::setTab(int tab)
{
    m_currentTap = tab;
    setting_TitleList();
}

int CSNGAvataTitleWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose:
    case kClose2: setShow_AvataTitle(false); break;
    case kWear:
        // The window closes only if the call reports success; otherwise it stays open with the
        // choice intact.
        if (CSNGTitleMgr* titles = CSNGTitleMgr::getInstance(); titles && titles->sendserver_set_cafe_title(m_selectTitleIndex))
            setShow_AvataTitle(false);
        break;
    default:
        if (const int tab = tabOfControl(event.index); tab >= 0)
            setTab(tab);
        break;
    }
    return 1;
}
