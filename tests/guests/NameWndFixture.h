#pragma once
// Ground of the cafe name window tests: the login ground (sample data, the local game server, a
// recording Java side, the game layer and its controller with the login batch, where the name
// window is made from the sample layout), plus a player record, a user key, a listed bad word,
// and recorders on the two calls whose subsystems are not built yet (the HUD's cafe name label
// and the avatar's name).
#include "app/LoginFixture.h"

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/TextField.h"
#include "guests/CSNGAvataNameWnd.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "ui/CZQLabelTTFWnd.h"

namespace nametest {

constexpr long kCafe = 4242;
constexpr const char* kOldName = "OldCafe";
constexpr const char* kUserKey = "guest-key-7";
constexpr const char* kRenameKey = "cafe/update_cafe_name";

struct AvatarRename {
    std::string name;
    bool titleFlag;
    int n;
    bool operator==(const AvatarRename&) const = default;
};

class NameWndTest : public logintest::LoginTest {
protected:
    using W = CSNGAvataNameWnd;

    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setName(kOldName);
        record->setLoginId(kOldName);
        user->setUserData(record);
        record->release();
        layer->setUser(user);
        layer->setCafeId(kCafe);
        layer->setUKey(kUserKey);
        layer->InsertBadWord("meanie");

        auto* label = new CZQLabelTTFWnd();
        auto* info = new stWndInfo();  // the label takes it over
        info->RectW = 200;
        info->RectH = 30;
        label->CreateWnd(nullptr, info);
        hudLabel = label;
        label->release();
        hudApi().CZQHudInfoLayer.getText_CafeName.link([this] { return hudLabel.get(); });
        guestsApi().CZQAvata.changeName.link(
            [this](const std::string& name, bool flag, int n) { avatarRenames.push_back({name, flag, n}); });
    }
    void TearDown() override
    {
        hudLabel = nullptr;
        ZQBuffData::deleteShareGameBuffData();
        LoginTest::TearDown();
    }

    W* wnd() const { return W::shared(); }
    engine::TextField* field() const { return wnd() ? wnd()->getTextField() : nullptr; }
    UserData* record() const { return user->getUserData(); }

    // Opens the window in a mode through its link, as the settings and profile windows do.
    void open(int mode, bool attendance = false)
    {
        guestsApi().CSNGAvataNameWnd.setShow_AvataNameWnd(true, mode, attendance ? 1 : 0);
        frames(1);
    }
    // Opens it in a mode with a typed text and presses OK.
    void typeAndPressOk(int mode, const std::string& typed)
    {
        open(mode);
        ASSERT_NE(field(), nullptr);
        field()->setString(typed);
        tapControl(wnd(), W::kOk);
    }
    bool boxShowsTexts(int title, int body) const { return boxShows(text(title)) && boxShows(text(body)); }
    // Answers the shown message box. Without a HUD the controller keeps windows in the order they
    // were last raised, so the box is raised above the name window first, as the game's
    // controller does once the HUD exists.
    void answerOnTop(bool yes)
    {
        ASSERT_NE(box(), nullptr);
        ctrl->reorderChild(box(), 100000);
        answerBox(yes);
    }

    CSNGUser* user = nullptr;
    engine::RefPtr<CZQLabelTTFWnd> hudLabel;
    std::vector<AvatarRename> avatarRenames;
};

} // namespace nametest
