/*
 * Shows help pages that belong to the calling window. setShow_Help has helpPath derive a CSV path
 * from the caller's layout, CSVread_HelpData parse it into m_pages, and setting_Page build the
 * nodes of one page. EventPro steps m_page forward and rebuilds, or closes through setShow_Help.
 * All_Clear removes the nodes of the previous page, so it runs before each page is built and again
 * on closing.
 */
#include "quests/CSNGHelpWnd.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "net/SettingsKeys.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kHelpFolder = "Data/HelpData";
// Ends in a slash because imageFile appends the name directly, while helpPath adds its own slash
// to kHelpFolder.
constexpr const char* kImageFolder = "Data/images/help/";
// Page sets 1 to 7 have files of their own; any other set reads the plain one.
constexpr int kFirstPageSet = 1;
constexpr int kLastPageSet = 7;
constexpr int kImageZ = 5;
// Lower than kImageZ, so the second picture lies behind the main one where they overlap; the texts
// take 6 to 8, in front of both.
constexpr int kSubImageZ = 2;

// "intro" becomes "Data/images/help/intro.png". A null or empty name gives an empty string, which
// setting_Page takes as no picture.
std::string imageFile(const char* name) { return name && *name ? std::string(kImageFolder) + name + ".png" : std::string(); }

engine::TextHAlignment alignment(uint8_t a)
{
    switch (a) {
    case 1: return engine::TextHAlignment::Center;
    case 2: return engine::TextHAlignment::Right;
    default: return engine::TextHAlignment::Left;
    }
}

// Takes the pointer by reference to null it, so dropping the same variable twice is harmless.
void drop(engine::Node*& n)
{
    if (n) {
        n->removeFromParentAndCleanup(true);
        n = nullptr;
    }
}

} // namespace

CSNGHelpWnd::CSNGHelpWnd() = default;
CSNGHelpWnd::~CSNGHelpWnd() = default;

CSNGHelpWnd* CSNGHelpWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGHelpWnd>(WndSlot::HelpWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGHelpWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGHelpWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

std::string CSNGHelpWnd::helpPath(const std::string& callerLayout, int pageSet)
{
    std::string name = callerLayout;
    // The folders go first, so that a dot in a folder name can't be taken for the extension.
    // "Data/UI/pethotel.UI" with set 3 becomes "pethotel.UI", then "pethotel", and ends as
    // "Data/HelpData/pethotel_3_Help.csv"; with set 0 it is "Data/HelpData/pethotel_Help.csv".
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    // The folder and the name always meet at one "/", also for a caller path without one.
    std::string path = std::string(kHelpFolder) + "/" + name;
    if (pageSet >= kFirstPageSet && pageSet <= kLastPageSet)
        return path + "_" + std::to_string(pageSet) + "_Help.csv";
    return path + "_Help.csv";
}

void CSNGHelpWnd::setShow_Help(bool show, const char* callerLayout, int pageSet)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        All_Clear();
        m_page = 0;
        m_pages.clear();
        setVisible(false);
        return;
    }
    // Building a std::string from a null pointer is undefined, so a null layout becomes an empty
    // name.
    const std::string path = helpPath(callerLayout ? callerLayout : "", pageSet);
    m_page = 0;
    // With no pages the call ends here, before the back key is registered or the window is shown.
    if (CSVread_HelpData(path.c_str()) == 0)
        return;
    setting_Page(0);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int CSNGHelpWnd::CSVread_HelpData(const char* path)
{
    m_pages.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"ImageFileName"}, false);
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return 0;
    }
    auto num = [&](int row, const std::string& column) { return csv->getDataVal(row, column.c_str()); };
    // Row 0 holds the column names, so row 1 becomes page 0.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        HelpInfo page;
        page.image = imageFile(csv->getDataChar(row, "ImageFileName"));
        // The field is an eight-bit integer, so a page can't ask for a fractional scale.
        page.imageScale = clampTo<uint8_t>(num(row, "ImageScale"));
        if (num(row, "SubImageUse") != 0) {
            page.subImageUse = true;
            page.subImage = imageFile(csv->getDataChar(row, "SubImageFileName"));
            page.subImageScale = clampTo<uint8_t>(num(row, "SubImageScale"));
            page.subImagePos = {static_cast<float>(num(row, "SubImagePos_X")), static_cast<float>(num(row, "SubImagePos_Y"))};
        }
        for (int n = 0; n < 3; ++n) {
            // Text 0 reads the columns "T1_Use", "T1_Pos_X" and so on. A slot whose Use is 0 keeps
            // its defaults, and setting_Page skips it.
            const std::string p = "T" + std::to_string(n + 1) + "_";
            HelpInfo::Text& t = page.texts[n];
            if (num(row, p + "Use") == 0)
                continue;
            t.use = true;
            t.pos = {static_cast<float>(num(row, p + "Pos_X")), static_cast<float>(num(row, p + "Pos_Y"))};
            t.align = clampTo<uint8_t>(num(row, p + "Type"));
            t.textId = clampTo<int32_t>(num(row, p + "Index"));
            // This string is the lookup key, so its spelling has to match the column name in the
            // file.
            t.fontSize = clampTo<uint8_t>(num(row, p + "PontSize"));
            t.box = {static_cast<float>(num(row, p + "Width")), static_cast<float>(num(row, p + "Height"))};
            t.r = clampTo<uint8_t>(num(row, p + "Color_R"));
            t.g = clampTo<uint8_t>(num(row, p + "Color_G"));
            t.b = clampTo<uint8_t>(num(row, p + "Color_B"));
        }
        m_pages.push_back(std::move(page));
    }
    // A file of column names only has no page 0 to show.
    return m_pages.empty() ? 0 : static_cast<int>(m_pages.size());
}

void CSNGHelpWnd::All_Clear()
{
    // The array holds copies of the member pointers, because drop needs a Node*& and can't bind to
    // a Sprite* or LabelTTF*. Dropping nulls only the copies, so the members are reset by hand
    // below; otherwise the next All_Clear would work on nodes already removed.
    engine::Node* nodes[] = {m_image, m_subImage, m_texts[0], m_texts[1], m_texts[2]};
    for (engine::Node*& n : nodes)
        drop(n);
    m_image = nullptr;
    m_subImage = nullptr;
    for (auto*& t : m_texts)
        t = nullptr;
}

void CSNGHelpWnd::setting_Page(int index)
{
    // Clearing comes before the range check, so an index out of range leaves a blank page.
    All_Clear();
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    const HelpInfo& page = m_pages[static_cast<std::size_t>(index)];
    // The assignment inside the condition leaves m_image null when creation fails, and an empty
    // path never reaches create.
    if (!page.image.empty() && (m_image = engine::Sprite::create(page.image)) != nullptr) {
        m_image->setAnchorPoint({0, 0});
        m_image->setPosition({0, 0});
        m_image->setScale(page.imageScale);
        addChild(m_image, kImageZ);
    }
    if (page.subImageUse && !page.subImage.empty() && (m_subImage = engine::Sprite::create(page.subImage)) != nullptr) {
        m_subImage->setAnchorPoint({0.5f, 0.5f});
        m_subImage->setPosition(page.subImagePos);
        m_subImage->setScale(page.subImageScale);
        addChild(m_subImage, kSubImageZ);
    }
    // With this language setting the words skip fnPersianNumberChange and the label is not given
    // kFont.
    const bool chinese = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
    for (int n = 0; n < 3; ++n) {
        const HelpInfo::Text& t = page.texts[n];
        if (!t.use)
            continue;
        std::string words = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(t.textId);
        if (!chinese)
            words = appApi().CZQGameLayer.fnPersianNumberChange(words);
        engine::LabelTTF* label = engine::LabelTTF::create(words, chinese ? std::string() : std::string(kFont), t.fontSize,
                                                           t.box, alignment(t.align), engine::TextVAlignment::Center);
        // A label that fails leaves its m_texts slot null, and the other texts are still built.
        if (!label)
            continue;
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(t.pos);
        label->setColor({t.r, t.g, t.b});
        addChild(label, kImageZ + n + 1);
        m_texts[n] = label;
    }
}

int CSNGHelpWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The test comes before the increment, so m_page never passes the last page. With three pages,
    // two releases reach page 2 and the third closes, since 2 + 1 < 3 is false.
    if (event.index != kClose && m_page + 1 < static_cast<int>(m_pages.size())) {
        ++m_page;
        setting_Page(m_page);
        return 1;
    }
    setShow_Help(false, nullptr, 0);
    return 1;
}
