// The settings window as the player meets it: first-start defaults, the switches through touches
// and their survival across a restart, the language rows and flag, the sign-in switches, web
// pages, the masked user key, the language change, leaving the account, and the links other
// subsystems reach it through.
#include "OptionFixture.h"

#include "support/EngineFixture.h"
#include "world/VAZPanZoomLayer.h"
#include "app/AppApi.h"
#include "guests/GuestsApi.h"
#include "quests/QuestsApi.h"

namespace optiontest {
namespace {

using W = CSNGOptionWnd;

TEST_F(OptionTest, FirstStartStoresEverySwitchOnButZoom)
{
    // The fixture's controller read the layout on an empty store.
    using namespace settings_keys;
    // The keys are listed by address so that one loop can check them and name the failing one.
    // Zoom is left out because it is the one switch here that starts off.
    for (const auto* key : {&kIsBGM, &kIsFX, &kIsAlarm, &kisFristLogin, &kpushChar, &kpushObj, &kpushTruck, &kpushPet,
                            &kpushSocial, &kpushBus, &kpushKiosk}) {
        EXPECT_TRUE(readSetting(*key)) << key->name;
    }
    EXPECT_FALSE(readSetting(kIsZoom));
    EXPECT_TRUE(option()->getIsBgm());
    EXPECT_FALSE(option()->getZoom());

    // A later start keeps what the player chose.
    writeSetting(kIsBGM, false);
    // One audio switch, one push switch and the account number stand for the stored values. Each
    // differs from what a first start would give, so a start that wrote its defaults again would
    // be noticed.
    writeSetting(kpushPet, false);
    writeSetting(kLoginAccoutId, 77);
    restartStore();
    // A second window reads the same layout on the filled store. ReadScriptInfo is the step that
    // fills in defaults, so this call is where a stored false could be lost.
    auto* again = new CSNGOptionWnd();
    ASSERT_TRUE(again->ReadScriptInfo(W::kLayout));
    EXPECT_FALSE(again->getIsBgm());
    EXPECT_FALSE(readSetting(kpushPet));
    EXPECT_EQ(again->getAccount(), 77u);
    // The window was made with new and never added to a parent, so the test gives back the one
    // reference it holds.
    again->release();
}

TEST_F(OptionTest, MusicAndSoundSwitchesFollowTouchesAndSurviveARestart)
{
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.playBackgroundMusic("bgm_main.mp3", true);
    // The looping effect's id is kept because the test looks the same effect up again after each
    // tap on the sound switch.
    const unsigned loop = audio.playEffect("pet_loop.wav", true);
    openOption();
    // For music, frame 0 is on and frame 1 is off. The push rows and the sign-in switches run the
    // other way, with frame 1 for on, so the expected frames cannot be copied between these tests.
    EXPECT_EQ(frameOf(option(), W::kMusicSwitch), 0);
    EXPECT_EQ(labelText(option(), W::kMusicLabel), text(W::kTextMusicOn));

    tapControl(option(), W::kMusicSwitch);
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Paused);
    EXPECT_EQ(frameOf(option(), W::kMusicSwitch), 1);
    EXPECT_EQ(labelText(option(), W::kMusicLabel), text(W::kTextMusicOff));
    tapControl(option(), W::kSoundSwitch);
    // The loop is paused and not stopped, so it stays in loopingEffects under its id and at()
    // still finds it; the second tap makes the same loop play again.
    EXPECT_EQ(audio.loopingEffects().at(loop).state, engine::AudioEngine::EffectState::Paused);
    EXPECT_EQ(labelText(option(), W::kSoundLabel), text(W::kTextSoundOff));

    // The store on disk has both off: a new start reads them and keeps the music paused on show.
    restartStore();
    EXPECT_FALSE(readSetting(settings_keys::kIsBGM));
    EXPECT_FALSE(readSetting(settings_keys::kIsFX));
    auto* next = new CSNGOptionWnd();
    ASSERT_TRUE(next->ReadScriptInfo(W::kLayout));
    // The new window takes its flags from the store alone, since it has seen none of the touches.
    EXPECT_FALSE(next->getIsBgm());
    EXPECT_FALSE(next->getIsFx());
    next->release();

    tapControl(option(), W::kSoundSwitch);
    EXPECT_EQ(audio.loopingEffects().at(loop).state, engine::AudioEngine::EffectState::Playing);
    tapControl(option(), W::kMusicSwitch);
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);
    // The second restart checks the way back as well: switching on has to be stored just like
    // switching off.
    restartStore();
    EXPECT_TRUE(readSetting(settings_keys::kIsBGM));
    EXPECT_TRUE(readSetting(settings_keys::kIsFX));
}

TEST_F(OptionTest, ShowPausesMusicThatTheStoredSwitchHasOff)
{
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.playBackgroundMusic("bgm_main.mp3", true);
    // The music is already playing when the switch goes off, and the pause is checked only after
    // the window opens, so it is the show that has to bring the player in line with the setting.
    option()->setIsBgm(false);
    openOption();
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Paused);
    EXPECT_EQ(frameOf(option(), W::kMusicSwitch), 1);
    EXPECT_EQ(labelText(option(), W::kVersion), "ver." + CZQConfig::instance().getBundleVersion());
    for (int hidden : {W::kHiddenA, W::kHiddenB, W::kHiddenC, W::kHiddenD})
        EXPECT_FALSE(option()->WndAtIndex(hidden)->isVisible()) << hidden;
}

// One stored language and what the window must show for it. "Language_ja" expects flag frame 2 and
// a mark on kChoiceJa; "Language_fa" expects flag frame 9 and no change to the choices, since it
// has no choice image.
struct LanguageCase {
    const char* stored;
    int flag;
    int checked;  // the choice image showing frame 1; 0 when the choices are left alone
};

class OptionLanguageRows : public OptionTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OptionLanguageRows, FlagAndChoiceShowTheStoredLanguage)
{
    const LanguageCase c = GetParam();
    // The language table is in use before, as in the game: its start fills an empty setting.
    ASSERT_FALSE(text(W::kTextCaption).empty());
    // This has to come after the text lookup above. Written earlier, the empty case would be
    // filled in by the language table and would no longer test an empty setting.
    writeSetting(settings_keys::kInGameLanguage, std::string(c.stored));
    // A marker the choices keep when the stored language is not one of the five.
    option()->WndAtIndex(W::kChoiceKo)->ChangeFrame(1);
    openOption();
    EXPECT_EQ(frameOf(option(), W::kFlag), c.flag);
    for (int choice : {W::kChoiceKo, W::kChoiceEn, W::kChoiceZh, W::kChoiceTw, W::kChoiceJa}) {
        // With "Language_ja" the marker on kChoiceKo must be cleared and kChoiceJa must show 1.
        // With "Language_fa", checked is 0, so kChoiceKo keeps its marker 1 and the other four
        // show 0. Using 0 for "left alone" works only while no choice control has index 0.
        const int expected = c.checked ? (choice == c.checked ? 1 : 0) : (choice == W::kChoiceKo ? 1 : 0);
        EXPECT_EQ(frameOf(option(), choice), expected) << "choice " << choice;
    }
}

// The empty setting counts as Korean: flag 0 and the Korean choice. The last two cases have a flag
// but no choice, so they take the marker branch.
INSTANTIATE_TEST_SUITE_P(Stored, OptionLanguageRows,
                         ::testing::Values(LanguageCase{"", 0, W::kChoiceKo}, LanguageCase{"Language_en", 1, W::kChoiceEn},
                                           LanguageCase{"Language_ja", 2, W::kChoiceJa},
                                           LanguageCase{"Language_tw", 4, W::kChoiceTw},
                                           LanguageCase{"Language_fa", 9, 0}, LanguageCase{"Language_es", 7, 0}));

TEST_F(OptionTest, ChoosingTheStoredLanguageAsksButChangesNothing)
{
    int logins = 0;
    // The link stands in for the login stage, so the count tells whether a language change started
    // it again.
    appApi().CZQGameLayer.Logininit.link([&](engine::Node*) { ++logins; });
    openOption();
    tapControl(option(), W::kChoiceEn);
    EXPECT_TRUE(boxShows(text(408)));
    answerOnTop(true);
    frames(2);
    // Even a Yes must do nothing when the chosen language is the stored one: no login stage and no
    // rebuilt layer.
    EXPECT_EQ(readSetting(settings_keys::kInGameLanguage), "Language_en");
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(CZQWndControler::sharedUIController(), ctrl) << "the windows stay";
}

TEST_F(OptionTest, ANewLanguageIsStoredAndTheLoginStageRunsAgain)
{
    std::vector<engine::Node*> loginScenes;
    appApi().CZQGameLayer.Logininit.link([&](engine::Node* first) { loginScenes.push_back(first); });
    // The layer must know its scene before the change, because this scene is what the login stage
    // is expected to receive.
    layer->setWrenfieldScene(scene);
    openOption();
    tapControl(option(), W::kChoiceKo);
    EXPECT_TRUE(boxShows(text(409)));
    answerOnTop(false);
    // The first answer is No, to show that the tap alone stores nothing. The choice is then tapped
    // again for the Yes.
    EXPECT_EQ(readSetting(settings_keys::kInGameLanguage), "Language_en") << "no keeps the language";

    tapControl(option(), W::kChoiceKo);
    answerOnTop(true);
    // The rebuilt layer is looked at only after two more frames have run.
    frames(2);
    restartStore();
    EXPECT_EQ(readSetting(settings_keys::kInGameLanguage), "Language_ko");
    ASSERT_EQ(loginScenes.size(), 1u);
    EXPECT_EQ(loginScenes[0], scene);
    // The window and its controller are gone from here on, so the remaining checks go through the
    // layer alone.
    EXPECT_EQ(CZQWndControler::sharedUIController(), nullptr) << "the layer was rebuilt without its windows";
    // Only the fresh version label of the rebuilt layer is left.
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildren().at(0)->kindName(), "LabelTTF");
}

TEST_F(OptionTest, GooglePlaySwitch)
{
    // Signed in: the tap signs out and stores it.
    layer->setIsGoogleLogin(true);
    openOption();
    // Frame 1 means signed in for this button, and the label has to change together with it.
    EXPECT_EQ(frameOf(option()->getGoogleBtn()), 1);
    EXPECT_EQ(labelText(option(), W::kGoogleLabel), text(W::kTextGoogleIn));
    tapControl(option(), W::kGoogleBtn);
    EXPECT_EQ(calls("GooglesignOut"), 1u);
    EXPECT_FALSE(layer->getIsGoogleLogin());
    EXPECT_EQ(frameOf(option()->getGoogleBtn()), 0);
    EXPECT_EQ(labelText(option(), W::kGoogleLabel), text(W::kTextGoogleOut));
    // The sign-out is read back from a restarted store, so the next start must find the player
    // signed out.
    restartStore();
    EXPECT_FALSE(readSetting(settings_keys::kIsLogin_GooglePlay));

    // Signed out with a known account: a sign-in.
    layer->setGoogleId("g-100");
    // The account id decides the way in: with an id the platform sign-in is called directly and
    // the app keeps running.
    tapControl(option(), W::kGoogleBtn);
    EXPECT_EQ(calls("GooglesignIn"), 1u);
    EXPECT_EQ(calls("RestartApp"), 0u);
    EXPECT_TRUE(readSetting(settings_keys::kIsLogin_GooglePlay));

    // Without an account id the app restarts to sign in.
    tapControl(option(), W::kGoogleBtn);
    // The tap just above signs out again, because the sign-in before it left the switch on. Only
    // then is the id cleared, so the next tap is a sign-in without an id: it must restart the app,
    // and GooglesignIn stays at its single call.
    layer->setGoogleId("");
    tapControl(option(), W::kGoogleBtn);
    EXPECT_EQ(calls("RestartApp"), 1u);
    EXPECT_EQ(calls("GooglesignIn"), 1u);
}

TEST_F(OptionTest, SocialSwitchSignsOutOrAsksThePlatform)
{
    layer->setisFacebookLogin(true);
    // The sign-in state is held twice, on the layer and in the store. Both are set here so that
    // the sign-out can be seen to clear both.
    writeSetting(settings_keys::kIsFacebook_Login, true);
    openOption();
    EXPECT_EQ(frameOf(option(), W::kSocialSwitch), 1);
    EXPECT_EQ(labelText(option(), W::kSocialLabel2), text(W::kTextSocialIn));
    tapControl(option(), W::kSocialSwitch);
    EXPECT_EQ(calls("LogOut"), 1u);
    EXPECT_FALSE(layer->getisFacebookLogin());
    EXPECT_FALSE(readSetting(settings_keys::kIsFacebook_Login));
    EXPECT_EQ(frameOf(option(), W::kSocialSwitch), 0);
    EXPECT_EQ(labelText(option(), W::kSocialLabel2), text(W::kTextSocialOut));

    tapControl(option(), W::kSocialSwitch);
    EXPECT_EQ(calls("FaceBookLogin"), 1u);
    // The switch turns as soon as the platform has been asked; this test supplies no profile. What
    // happens when a profile arrives is covered by the next test.
    EXPECT_EQ(frameOf(option(), W::kSocialSwitch), 1);
}

TEST_F(OptionTest, SocialProfileFromThePlatformIsSentWithThePlayersCafe)
{
    // The id is put on the layer first, because setFacebook_Login_Out gets only a flag and the id
    // has to come from the layer's user data.
    layer->getFacebookUserData()->setFacebookId("fb-31");
    option()->setFacebook_Login_Out(true);
    // The order of the fields matters: the cafe number first, then the social id.
    EXPECT_EQ(fields("auth/login_facebook"), (std::vector<std::string>{std::to_string(kCafe), "fb-31"}));

    // Without a player record nothing is sent.
    layer->setUser(nullptr);
    option()->setFacebook_Login_Out(true);
    // The count stays at the one request from the first call, so the call without a player added
    // none.
    EXPECT_EQ(server.requestsFor("auth/login_facebook").size(), 1u);
}

TEST_F(OptionTest, BackKeyClosesAndRegistersThePushIdOnlyWhenTheSocialPushChanged)
{
    openOption();
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    frames(2);
    EXPECT_FALSE(option()->isVisible());
    // The first round changes nothing between show and close, so it must not send a request.
    EXPECT_TRUE(server.requestsFor("auth/set_rid").empty());

    openOption();
    // The switch is changed after the window has opened, so that it differs from what was stored
    // at that time. Writing it before openOption would make it the starting value and no change at
    // all.
    writeSetting(settings_keys::kpushSocial, false);
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    // The frames run until the request shows up, and its first field must be the cafe number.
    ASSERT_TRUE(framesUntilRequest("auth/set_rid"));
    EXPECT_FALSE(option()->isVisible());
    const auto sent = fields("auth/set_rid");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], std::to_string(kCafe));
}

// One control tapped under one game language and the address that must open. The short words stand
// for addresses set by the test; the English terms page is the one real path.
struct PageCase {
    const char* language;
    int control;
    const char* expected;  // the address opened; "" for none
};

class OptionWebPages : public OptionTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OptionWebPages, OpenByTheGameLanguage)
{
    const PageCase c = GetParam();
    // pages() gives a reference to addresses shared by every window, so the test keeps a copy and
    // puts it back. The terms entry is carried over unchanged, because the English case expects
    // its real path.
    OptionPages saved = CSNGOptionWnd::pages();
    CSNGOptionWnd::pages() = OptionPages{"notice", "menu", "community", "publisher", "social", "social-ja",
                                         saved.termsOfService};
    layer->setLanguage(c.language);
    // The flag starts off so that the check at the end shows that opening the page is what turned
    // it on.
    layer->setSleepModeTimeCal(false);
    openOption();
    tapControl(option(), c.control);
    CSNGOptionWnd::pages() = saved;
    const auto opened = textArgs("goUrlPage");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.expected);
    EXPECT_TRUE(layer->getSleepModeTimeCal());
}

// The language can redirect a control: the social control opens "menu" in Korean, "social-ja" in
// Japanese and "social" in English. The community control has its own address in Korean and falls
// back to a social page in Japanese and Chinese.
INSTANTIATE_TEST_SUITE_P(
    Controls, OptionWebPages,
    ::testing::Values(PageCase{"Language_ko", W::kTermsPage, "notice"},
                      PageCase{"Language_en", W::kTermsPage, "Data/Terms_of_Service-En.files/TermsOfService-En.html"},
                      PageCase{"Language_ja", W::kSocialPage, "social-ja"}, PageCase{"Language_ko", W::kSocialPage, "menu"},
                      PageCase{"Language_en", W::kSocialPage, "social"},
                      PageCase{"Language_en", W::kPublisherPage, "publisher"},
                      PageCase{"Language_ko", W::kCommunityPage, "community"},
                      PageCase{"Language_ja", W::kCommunityPage, "social-ja"},
                      PageCase{"Language_zh", W::kCommunityPage, "social"}));

TEST_F(OptionTest, AnUnsetAddressOpensNothing)
{
    OptionPages saved = CSNGOptionWnd::pages();
    // Only this one address is emptied. The shared set is copied before and restored before the
    // checks.
    CSNGOptionWnd::pages().publisherCommunity.clear();
    openOption();
    tapControl(option(), W::kPublisherPage);
    CSNGOptionWnd::pages() = saved;
    EXPECT_EQ(calls("goUrlPage"), 0u);
    // With nothing opened, the sleep flag must stay off as well, unlike in the test that opens a
    // page.
    EXPECT_FALSE(layer->getSleepModeTimeCal());
}

TEST(OptionUserKeyMask, HidesAllButTheLastFourCharacters)
{
    // A key of up to four characters is hidden completely, since its last four would be the whole
    // key. "abcde" gets 5 - 4 = 1 star, and the 14 characters of the last case get 10 stars before
    // "77B0". The dashes are masked like other characters.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {"3F2A-99C1-77B0", "**********77B0"},
    };
    for (const auto& [key, shown] : cases)
        EXPECT_EQ(CSNGOptionWnd::maskUserKey(key), shown) << key;
}

TEST_F(OptionTest, UserKeyShowsMaskedUntilTappedAndMaskedAgainOnTheNextShow)
{
    const std::string key = "UK-5f3a9c0d1e2b";
    layer->setUKey(key);
    // The capture starts before the window opens, so it covers the show and every tap; the full
    // key may not be logged even while it is visible on the label.
    testsupport::LogCapture log;
    openOption();
    EXPECT_EQ(labelText(option(), W::kUserKey), "User Key : " + CSNGOptionWnd::maskUserKey(key));
    // The whole running scene is searched and not just the label, so the key may not sit in
    // another node while it is masked.
    EXPECT_EQ(engine::SceneDump::running().find(key), std::string::npos);

    tapControl(option(), W::kUserKey);
    EXPECT_EQ(labelText(option(), W::kUserKey), "User Key : " + key);
    tapControl(option(), W::kUserKey);
    EXPECT_EQ(labelText(option(), W::kUserKey), "User Key : " + CSNGOptionWnd::maskUserKey(key));
    // This third tap leaves the key readable on purpose. The window is then hidden and shown
    // again, and the show has to bring the mask back.
    tapControl(option(), W::kUserKey);
    option()->SetShow(false);
    openOption();
    EXPECT_EQ(labelText(option(), W::kUserKey), "User Key : " + CSNGOptionWnd::maskUserKey(key));
    EXPECT_FALSE(log.contains(key));
}

TEST_F(OptionTest, CouponButtonSwapsTheWindowForTheCouponPopup)
{
    // The popup is checked for existence first, because the last line of the test reads its
    // visibility through the pointer.
    ASSERT_NE(coupon(), nullptr);
    openOption();
    tapControl(option(), W::kCoupon);
    EXPECT_FALSE(option()->isVisible());
    EXPECT_TRUE(coupon()->isVisible());
}

TEST_F(OptionTest, NameWindowButtonOpensItThroughItsLink)
{
    int shown = 0;
    guestsApi().CSNGAvataNameWnd.setShow_AvataNameWnd.link([&](bool show, int mode, int kind) {
        EXPECT_TRUE(show);
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(kind, 0);
        ++shown;
    });
    openOption();
    tapControl(option(), W::kNameWnd);
    EXPECT_EQ(shown, 1);
}

TEST_F(OptionTest, TutorialGuidesHideWhileTheWindowShowsOnceLoadingHasEnded)
{
    // One guide starts visible and the other hidden, which is what tells hiding and restoring
    // apart from simply showing every guide.
    engine::RefPtr<engine::Node> a(engine::Node::create());
    engine::RefPtr<engine::Node> b(engine::Node::create());
    b->setVisible(false);
    // Only kind 0 has guides here; any other kind gets an empty list, which the window has to
    // accept.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestInfo.link([&](int kind) {
        return kind == 0 ? std::vector<engine::Node*>{a.get(), b.get()} : std::vector<engine::Node*>{};
    });
    // The flag is set before the window opens, since the guides are to be hidden only once loading
    // has ended.
    layer->setbInitEnd(true);
    openOption();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    option()->SetShow(false);
    EXPECT_TRUE(a->isVisible());
    // This guide was hidden before the window came, so closing may not show it. Only what the show
    // itself hid comes back.
    EXPECT_FALSE(b->isVisible());
}

// One server result and its outcome. The save result counts only after the answer "1": with true
// the app restarts, with false it does not. The "-2" and "-7" rows bring up a message box and
// never restart.
struct LeaveCase {
    const char* answer;     // result of the first leave request
    bool worldLogOut;       // what the game layer's script save gives
    bool restarts;
    int boxTitle;           // 0: no message box
};

class OptionLeave : public OptionTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(OptionLeave, LeaveCafeAnswers)
{
    const LeaveCase c = GetParam();
    server.setAnswer("auth/leave_cafe", std::string("<RSLT Result=\"") + c.answer + "\" timestamp=\"1700000000\"> </RSLT>");
    engine::RefPtr<engine::Node> map(engine::Node::create());
    // The layer is given a map for the length of the leave. It is set back to null right after the
    // frames, before the test's own reference to the node ends.
    layer->setCurrentMap(map.get());
    engine::AudioEngine::instance().playBackgroundMusic("bgm_main.mp3", true);
    int logOuts = 0;
    appApi().CZQGameLayer.SaveAllScriptInfo.link([&] {
        ++logOuts;
        return c.worldLogOut;
    });
    // The second argument is used as a flag and not as a pointer to anything: null means not
    // confirmed, and the value 1 below means confirmed.
    option()->AcountOutGame(nullptr, nullptr);
    EXPECT_TRUE(server.requestsFor("auth/leave_cafe").empty()) << "only a confirmed leave is sent";

    option()->AcountOutGame(nullptr, reinterpret_cast<void*>(1));
    frames(2);
    layer->setCurrentMap(nullptr);
    // The second field tells the two leaves apart: "1" is the first request, while the one sent
    // after the last warning carries "0".
    EXPECT_EQ(fields("auth/leave_cafe"), (std::vector<std::string>{std::to_string(kCafe), "1"}));
    EXPECT_EQ(calls("RestartApp"), c.restarts ? 1u : 0u);
    if (c.boxTitle) {
        EXPECT_TRUE(boxShows(text(c.boxTitle)));
    }
    if (c.restarts) {
        EXPECT_EQ(CZQWndControler::sharedUIController(), nullptr);
        EXPECT_EQ(engine::AudioEngine::instance().musicState(), engine::AudioEngine::MusicState::Paused);
    }
    // The scripts are saved only once the server has accepted the leave; a refused one must not
    // reach the save at all.
    EXPECT_EQ(logOuts, std::string(c.answer) == "1" ? 1 : 0);
}

// The first two rows differ only in the save result, which shows that it decides the restart. No
// box is checked for either, as their title is 0.
INSTANTIATE_TEST_SUITE_P(Results, OptionLeave,
                         ::testing::Values(LeaveCase{"1", true, true, 0}, LeaveCase{"1", false, false, 0},
                                           LeaveCase{"-2", true, false, CSNGOptionWnd::kTextLeaveLastTitle},
                                           LeaveCase{"-7", true, false, CSNGOptionWnd::kTextLeaveFailTitle}));

TEST_F(OptionTest, LastChanceConfirmationSendsTheSecondLeave)
{
    // Two answers are queued because the test expects two requests, and both are -2 to show that
    // the same result is handled differently the second time.
    server.queueAnswer("auth/leave_cafe", "<RSLT Result=\"-2\" timestamp=\"1700000000\"> </RSLT>");
    server.queueAnswer("auth/leave_cafe", "<RSLT Result=\"-2\" timestamp=\"1700000000\"> </RSLT>");
    option()->AcountOutGame(nullptr, reinterpret_cast<void*>(1));
    frames(2);
    ASSERT_TRUE(boxShows(text(CSNGOptionWnd::kTextLeaveLastBody)));
    answerOnTop(true);
    ASSERT_EQ(server.requestsFor("auth/leave_cafe").size(), 2u);
    // Index 1 picks the second request. Its last field is "0", where the first leave sends "1".
    EXPECT_EQ(fields("auth/leave_cafe", 1), (std::vector<std::string>{std::to_string(kCafe), "0"}));
    // The second -2 only informs: OK, and nothing more is sent.
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->getMakeType(), MSGBOX_OK);
    answerOnTop(true);
    // The count is still two after the OK, so the final box must not start another round.
    EXPECT_EQ(server.requestsFor("auth/leave_cafe").size(), 2u);
}

TEST_F(OptionTest, LinksReachTheWindowWhileItExists)
{
    // The login's kept answers land in the window's own store; the map and the friend visit read it.
    keptLoginAnswers().setMapScript("<RSLT map/>");
    // The pointer is asserted before the text is compared, so that a missing map stops the test
    // here.
    ASSERT_NE(option()->getKeptAnswers().getServerMap(), nullptr);
    EXPECT_STREQ(option()->getKeptAnswers().getServerMap(), "<RSLT map/>");
    HudApi::CSNGOptionWndLinks& links = hudApi().CSNGOptionWnd;
    // The link must hand out the window's own store and not a copy, which is why the addresses are
    // compared.
    EXPECT_EQ(links.getKeptAnswers(), &option()->getKeptAnswers());
    // The zoom is switched both ways, so a link that gave a fixed answer would fail one of the
    // checks.
    option()->setZoom(true);
    EXPECT_TRUE(links.getZoom());
    option()->setZoom(false);
    EXPECT_FALSE(links.getZoom());
    // Zoom is left on before the window goes. The false expected afterwards can then only come
    // from the missing window and not from the last value set.
    option()->setZoom(true);

    // Once the windows are gone every link answers "no window", and the login keeps its own store.
    layer->removeAllChildrenWithCleanup(true);
    frames(1);
    EXPECT_EQ(links.getKeptAnswers(), nullptr);
    EXPECT_FALSE(links.getZoom());
    keptLoginAnswers().setMapScript("<RSLT own/>");
    // The login side still has to keep and return its answers without a window, now from its own
    // store.
    EXPECT_STREQ(keptLoginAnswers().getServerMap(), "<RSLT own/>");
}

} // namespace
} // namespace optiontest
