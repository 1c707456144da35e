#pragma once
// The help window: the help pages of the window that asked, read anew at every opening from a
// plain CSV named after the caller's layout file. Each page is an illustration, an optional
// second picture and up to three texts; a touch turns the page, control 6 or the last page closes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "ui/CZQBaseSpriteWnd.h"

namespace engine {
class LabelTTF;
class Sprite;
}

// One help page.
struct HelpInfo {
    struct Text {
        bool use = false;
        engine::Point pos;
        uint8_t align = 0;  // 0 left, 1 centre, 2 right
        int32_t textId = 0;
        uint8_t fontSize = 0;
        engine::Size box;
        uint8_t r = 0, g = 0, b = 0;
    };
    std::string image;      // "Data/images/help/<name>.png", or empty
    std::string subImage;
    uint8_t imageScale = 1;
    uint8_t subImageScale = 1;
    bool subImageUse = false;
    engine::Point subImagePos;
    Text texts[3];
};

class CSNGHelpWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/help.UI".
    enum Ctrl {
        kClose = 6,  // button: closes at once (the back key presses it too)
    };
    static constexpr const char* kLayout = "Data/UI/help.UI";
    static constexpr int kIndex = 9800;
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";

    CSNGHelpWnd();
    ~CSNGHelpWnd() override;

    static CSNGHelpWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens the help of a caller's layout ("Data/UI/pethotel.UI") and page set, or closes it.
    void setShow_Help(bool show, const char* callerLayout, int pageSet);
    // The help file of a caller's layout and page set.
    static std::string helpPath(const std::string& callerLayout, int pageSet);
    // The pages of a file; 0 when it is missing, empty or holds no page rows.
    int CSVread_HelpData(const char* path);
    void setting_Page(int page);
    void All_Clear();

    const std::vector<HelpInfo>& getPages() const { return m_pages; }
    int getPage() const { return m_page; }
    // The page's drawn nodes: the picture, the second picture, the three texts (null when none).
    engine::Sprite* getImage() const { return m_image; }
    engine::Sprite* getSubImage() const { return m_subImage; }
    engine::LabelTTF* getText(int n) const { return n >= 0 && n < 3 ? m_texts[n] : nullptr; }
    std::string_view kindName() const override { return "CSNGHelpWnd"; }

private:
    std::vector<HelpInfo> m_pages;
    int m_page = 0;
    engine::Sprite* m_image = nullptr;  // children of the window
    engine::Sprite* m_subImage = nullptr;
    engine::LabelTTF* m_texts[3] = {nullptr, nullptr, nullptr};
};
