#pragma once
// Ground of the edit-mode bar tests: the edit-mode map of the world tests (sample tables, a main
// layer, the local game server on demand), a window controller holding the message box, the
// icon bar, the placement bar and the confirm list read from the build's layouts, texts that
// name their id, and the game layer's commit and turn recorded.
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/platform/SettingsStore.h"
#include "guests/GuestWindowGround.h"
#include "hud/CSNGConfirmItemsWnd.h"
#include "hud/CSNGPutObjectWnd.h"
#include "hud/CSNGRedsignIconsWnd.h"
#include "player/CSNGObjectInfo.h"
#include "world/EditFixture.h"

namespace editbars {

// Formats that name their text id; 12091 takes (name, price), its Chinese text (price, name).
constexpr const char* kTexts = "Index,Text\n"
                               "116,T116\n117,T117\n118,C118:%d\n119,G119:%d\n355,T355\n360,T360\n"
                               "3173,T3173\n12044,T12044\n12045,T12045\n12086,T12086\n12087,T12087\n"
                               "12088,T12088\n12089,T12089\n12090,T12090\n12091,S:%s/%d\n12092,T12092\n"
                               "12093,T12093\n12094,T12094\n12095,T12095\n2982,T2982\n";
constexpr const char* kTextsZh = "Index,Text\n12091,Z:%d/%s\n12092,T12092\n";

class EditBarsTest : public edittest::EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        if (HasFatalFailure())
            return;
        // The bars' button sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        writeTexts("Data/Language_en.csv", kTexts);
        writeTexts("Data/Language_zh.csv", kTextsZh);
        useLanguage("Language_en");

        auto& game = appApi().CZQGameLayer;
        game.getbInitEnd.link([] { return true; });
        game.getLanguage.link([this] { return language; });
        // The commit leaves the object where it stands and drops the pick, as the game layer's.
        game.SetObjectPut.link([this] {
            calls.push_back("put");
            cafe->setSelectObject(nullptr);
            cafe->setPlacementActive(false);
        });
        // The turn mirrors the held object, as the game layer's does.
        game.SetObjectRotate.link([this] {
            calls.push_back("rotate");
            if (auto* held = dynamic_cast<PlaceableObject*>(cafe->getSelectObject()))
                held->getObjInfo()->setMirror(held->getObjInfo()->getMirror() ? 0 : 1);
        });

        ctrl = new CZQWndControler();
        scene->addChild(ctrl, 100);
        windowground::installMessageBox(ctrl);
        icons = windowground::install(ctrl, new CSNGRedsignIconsWnd(), WndSlot::RedsignIconsWnd,
                                      CSNGRedsignIconsWnd::kLayout, CSNGRedsignIconsWnd::kIndex, 1);
        bar = windowground::install(ctrl, new CSNGPutObjectWnd(), WndSlot::PutObjectWnd, CSNGPutObjectWnd::kLayout,
                                    CSNGPutObjectWnd::kIndex, 2);
        list = windowground::install(ctrl, new CSNGConfirmItemsWnd(), WndSlot::ConfirmItemsWnd,
                                     CSNGConfirmItemsWnd::kLayout, CSNGConfirmItemsWnd::kIndex, 3);
        // Read once, as their first show does.
        for (CZQBaseSpriteWnd* w : {static_cast<CZQBaseSpriteWnd*>(icons), static_cast<CZQBaseSpriteWnd*>(bar),
                                    static_cast<CZQBaseSpriteWnd*>(list)}) {
            w->setVisible(true);
            w->setVisible(false);
        }
        ASSERT_NE(bar->WndAtIndex(CSNGPutObjectWnd::kConfirm), nullptr) << "layout not read";
        ASSERT_NE(icons->WndAtIndex(CSNGRedsignIconsWnd::kModeToggle), nullptr) << "layout not read";
        ASSERT_EQ(VAZPanZoomLayer::current(), cafe);
    }
    void TearDown() override
    {
        if (ctrl) {
            ctrl->removeFromParentAndCleanup(true);
            ctrl->release();
            ctrl = nullptr;
        }
        CZQLocalizaion::DeleteShareLocalizaion();
        EditTest::TearDown();
    }

    void writeTexts(const std::string& file, const std::string& texts)
    {
        auto packed =
            CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(texts.data()), texts.size());
        ASSERT_TRUE(packed.has_value());
        writeResource(file, std::string(packed->begin(), packed->end()));
    }
    void useLanguage(const std::string& name)
    {
        language = name;
        engine::SettingsStore::instance().setString("InGameLanguage", name);
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    // The view in edit mode (map mode 3 or 4), or outside it (any other mode), holding `held` for
    // a placement of that type.
    void hold(engine::Node* held, uint8_t putType, int mode)
    {
        const bool editing = mode == VAZPanZoomLayer::kModeRedesign || mode == VAZPanZoomLayer::kModeExchange;
        // A placement type enters edit mode by itself: the mode is set after it.
        cafe->setPutType(putType);
        cafe->setReDesignFlag(editing);
        if (editing)
            cafe->setRedesignMapMode(mode);
        else
            cafe->setOutsideMapMode(mode);
        cafe->setSelectObject(held);
        cafe->setPlacementActive(held != nullptr);
    }

    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = bar->WndAtIndex(index);
        return w && w->isVisible();
    }
    bool enabled(int index) const { return CSNGPutObjectWnd::isEnabled(bar->WndAtIndex(index)); }
    // The back key's record of the bar on the close stack; 0 when it has none.
    int backKeyIndex() const
    {
        for (const tagCLOSEUIINFO& r : ctrl->getCloseStack())
            if (r.wnd == bar)
                return r.index;
        return 0;
    }
    void release(CZQBaseSpriteWnd* wnd, int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_BEGAN;
        wnd->EventPro(e);
        e.message = WND_MSG_ENDED;
        wnd->EventPro(e);
    }
    bool boxShows(const std::string& title, const std::string& body) const
    {
        return windowground::boxShowsText(ctrl, title, body);
    }
    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    CZQWndControler* ctrl = nullptr;
    CSNGRedsignIconsWnd* icons = nullptr;  // held by the controller
    CSNGPutObjectWnd* bar = nullptr;
    CSNGConfirmItemsWnd* list = nullptr;
    std::string language = "Language_en";
    std::vector<std::string> calls;
};

} // namespace editbars
