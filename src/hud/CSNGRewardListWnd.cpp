/*
 * Shows a popup that displays one of several panels: a reward list, a ranking or an explanation
 * text. The reward lists come from a table that is read together with the layout, so the layout
 * must be loaded before a list can be looked up or a label set. The public show methods choose a
 * panel and go through showPanel, which loads on first use, hides the other panels and registers
 * the back key. For rewards, IsHaveRewardItemList finds the row by layout name and
 * setting_RewardItemList fills up to three groups of icons. A finished touch closes the popup and
 * passes control back to the garden or pet window if one is visible.
 */
#include "hud/CSNGRewardListWnd.h"

#include <optional>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/ObjData.h"
#include "data/CZQObjectInfo.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "petcare/PetcareApi.h"
#include "ui/CZQWndControler.h"

namespace {

// showPanel hides every panel of this list but the chosen one, so a new panel has to be added here
// or it would stay visible beside the others.
constexpr int kPanels[] = {CSNGRewardListWnd::kPanelRewards,      CSNGRewardListWnd::kPanelRanking,
                           CSNGRewardListWnd::kPanelOther5,       CSNGRewardListWnd::kPanelEventRanking,
                           CSNGRewardListWnd::kPanelOther94,      CSNGRewardListWnd::kPanelOther131,
                           CSNGRewardListWnd::kPanelExplanation};
// Goods of the item indices.
constexpr int kTypeGoods = 9;
// The popup registers with no control: the back key hides it.
constexpr int kBackHides = -1;

} // namespace

CSNGRewardListWnd::CSNGRewardListWnd() = default;
CSNGRewardListWnd::~CSNGRewardListWnd() = default;

CSNGRewardListWnd* CSNGRewardListWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGRewardListWnd>(WndSlot::RewardListWnd) : nullptr;
}

// --- layout and table -----------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGRewardListWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGRewardListWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    ReadCSV_RewardItemList();
    // Goes straight to Node, so loading the layout does not leave the popup on screen.
    engine::Node::setVisible(false);
    return true;
}

void CSNGRewardListWnd::ReadCSV_RewardItemList()
{
    // Emptied first, so reading again does not double the rows, and a failed read leaves an empty
    // table, for which IsHaveRewardItemList returns false.
    m_table.clear();
    std::optional<DataText> text = ReadDataFile(kTable, true);
    if (!text || text->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", kTable);
        return;
    }
    CsvReader csv;
    if (!csv.CSVRead(std::move(*text))) {
        engine::AlertBox::show(" --CSVread_RewardItemList Read Fail--", "CSV Read Fail");
        return;
    }
    // Row 0 holds the column names, so the data starts at 1.
    for (int r = 1; r < csv.getRowCount(); ++r) {
        auto row = std::make_unique<RewardItemList>();
        const char* file = csv.getDataChar(r, "UI_FileName");
        // A std::string must not be built from a null pointer, so a missing cell becomes an empty
        // name.
        row->UI_FileName = file ? file : "";
        row->TitleIndex = csv.getDataInt(r, "TitleIndex");
        row->SubTitleIndex = csv.getDataInt(r, "SubTitleIndex");
        for (int g = 0; g < 3; ++g) {
            // Column names count from 1: for g = 1 and k = 2 the index comes from
            // "2_Item_3_Index", and the group's texts from "2_Item_Title" and "2_Item_Text".
            const std::string prefix = std::to_string(g + 1) + "_Item_";
            for (int k = 0; k < 4; ++k)
                row->items[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)] =
                    static_cast<int16_t>(csv.getDataInt(r, (prefix + std::to_string(k + 1) + "_Index").c_str()));
            row->itemTitle[static_cast<std::size_t>(g)] = csv.getDataInt(r, (prefix + "Title").c_str());
            row->itemText[static_cast<std::size_t>(g)] = csv.getDataInt(r, (prefix + "Text").c_str());
        }
        m_table.push_back(std::move(row));
    }
}

// --- shows ----------------------------------------------------------------------------------

void CSNGRewardListWnd::showPanel(int panel)
{
    // The first show reads the layout and the table.
    if (!getPreLoad() && !WndAtIndex(kPanelRewards)) {
        // The base call loads the controls, and the next line hides the node again until the right
        // panel has been chosen.
        CZQBaseSpriteWnd::setVisible(true);
        engine::Node::setVisible(false);
    }
    for (int p : kPanels)
        setShown(p, p == panel);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kBackHides, WND_MSG_ENDED);
    // Comes last, so the popup appears with its panel already selected.
    setVisible(true);
}

// Returns true only if a reward list was found and shown. Hiding returns false, and so does a
// layout name without a row in the table.
bool CSNGRewardListWnd::setShow_RewardList(bool show, const std::string& layoutName)
{
    if (!show) {
        setVisible(false);
        return false;
    }
    // The popup's own layout is turned away before anything is loaded or looked up.
    if (layoutName == kLayout)
        return false;
    // The first call reads the layout and with it the table.
    if (!getPreLoad() && !WndAtIndex(kPanelRewards)) {
        CZQBaseSpriteWnd::setVisible(true);
        engine::Node::setVisible(false);
    }
    return IsHaveRewardItemList(layoutName);
}

void CSNGRewardListWnd::setShow_RewardList_For_Ranking(bool show)
{
    if (show)
        showPanel(kPanelRanking);
    else
        setVisible(false);
}

void CSNGRewardListWnd::setShow_RewardList_For_EventRanking(bool show)
{
    if (show)
        showPanel(kPanelEventRanking);
    else
        setVisible(false);
}

void CSNGRewardListWnd::setShow_RewardList_For_EventRanking_OrderComplete(bool show)
{
    setShow_RewardList_For_EventRanking(show);
}

void CSNGRewardListWnd::showExplanation(const int (&texts)[7])
{
    // The panel comes first because this call may be the one that loads the labels filled below.
    // The parameter is a reference to an array of exactly seven, so a list of another length does
    // not compile.
    showPanel(kPanelExplanation);
    for (int k = 0; k < 7; ++k)
        setLabel(kExplanationLabels[k], texts[k]);
}

void CSNGRewardListWnd::setShow_Explanation_For_StampStore(bool show)
{
    if (show)
        showExplanation(kStampStoreTexts);
    else
        setVisible(false);
}

void CSNGRewardListWnd::setShow_Explanation_For_LandMarkFavor(bool show)
{
    if (show)
        showExplanation(kLandMarkFavorTexts);
    else
        setVisible(false);
}

// --- the reward list ------------------------------------------------------------------------

bool CSNGRewardListWnd::IsHaveRewardItemList(const std::string& layoutName)
{
    if (m_table.empty())
        return false;
    auto& game = petcareApi().VAZPetWithPlay;
    for (const auto& row : m_table) {
        // A running care mini-game takes no reward list.
        if (game.isVisible() && game.getGameKind() != 0)
            return false;
        // The first row with this name wins; a later duplicate is never reached.
        if (row->UI_FileName == layoutName) {
            showPanel(kPanelRewards);
            // Runs after showPanel, which has made sure that the controls exist.
            setting_RewardItemList(*row);
            return true;
        }
    }
    return false;
}

// Hides all icons and labels of the list, so that a short list does not show leftovers of a longer
// one. The filling code turns on again what it needs.
void CSNGRewardListWnd::reset_All_Items()
{
    for (const GroupControls& g : kGroups) {
        for (int i : g.three)
            setShown(i, false);
        for (int i : g.four)
            setShown(i, false);
    }
    for (int label = 19; label <= 26; ++label)
        setShown(label, false);
}

void CSNGRewardListWnd::setting_RewardItemList(const RewardItemList& row)
{
    reset_All_Items();
    int groups = 0;
    // Groups count up to the first one whose first item is 0. If group 2 starts with 0, group 3 is
    // not shown even if it has items.
    while (groups < 3 && row.items[static_cast<std::size_t>(groups)][0] != 0)
        ++groups;
    for (int g = 0; g < groups; ++g) {
        const GroupControls& c = kGroups[g];
        const auto& items = row.items[static_cast<std::size_t>(g)];
        // The non-zero indices, in their order.
        std::vector<int> placed;
        for (int16_t index : items)
            if (index != 0)
                placed.push_back(index);
        std::vector<int> images;
        // The group has two sets of places, three and four wide, and the choice keeps the icons
        // centred. Items 5, 0, 7, 0 leave two entries, which take the two inner places of four; a
        // single one takes the middle of three.
        switch (placed.size()) {
        case 1: images = {c.three[1]}; break;
        case 2: images = {c.four[1], c.four[2]}; break;
        case 3: images = {c.three[0], c.three[1], c.three[2]}; break;
        // This means four: a counted group has at least its first item, and a row holds no more
        // than four per group.
        default: images = {c.four[0], c.four[1], c.four[2], c.four[3]}; break;
        }
        for (std::size_t k = 0; k < images.size() && k < placed.size(); ++k)
            fnSetiConSlot(WndAtIndex(images[k]), placed[k]);
        setShown(c.title, true);
        setShown(c.text, true);
        setLabel(c.title, row.itemTitle[static_cast<std::size_t>(g)]);
        setLabel(c.text, row.itemText[static_cast<std::size_t>(g)]);
    }
    setShown(kTitle, true);
    setShown(kSubTitle, true);
    setLabel(kTitle, row.TitleIndex);
    setLabel(kSubTitle, row.SubTitleIndex);
}

// Maps four negative item codes to frames of the currency sprite; any other value, 0 included,
// gives frame 0.
int CSNGRewardListWnd::fnDrapiconFrameNum(int index)
{
    switch (index) {
    case -1005: return 19;
    case -1004: return 18;
    case -1003: return 15;
    case -1002: return 8;
    default: return 0;
    }
}

void CSNGRewardListWnd::fnSetiConSlot(CZQBaseSpriteWnd* image, int index)
{
    if (!image)
        return;
    // Positive indices are goods looked up in the object table; zero and negative ones are drawn
    // from the currency sprite.
    if (index <= 0) {
        if (image->setWndImage(kCurrencySprite, static_cast<unsigned>(fnDrapiconFrameNum(index)), true))
            image->setVisible(true);
        return;
    }
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjData* item = table ? table->FindObjData(kTypeGoods, index) : nullptr;
    // An unknown item leaves the icon hidden, as reset_All_Items left it. The same holds below if
    // the picture cannot be set.
    if (!item || !files)
        return;
    if (image->setWndImage(files->getFilename(item->getType(), item->getSubtype()).c_str(), item->getSpriteframe(), true))
        image->setVisible(true);
}

// --- touches --------------------------------------------------------------------------------

int CSNGRewardListWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Any finished touch closes the popup, whichever control it hit. It is hidden before the
    // garden or the pet game is called, so they go on without it on screen.
    setVisible(false);
    auto& garden = petcareApi().CSNGSecretGardenWnd;
    if (garden.isVisible())
        garden.fnTextAction();
    auto& game = petcareApi().VAZPetWithPlay;
    if (game.isVisible())
        game.fnPetWalkTick();
    return 1;
}
