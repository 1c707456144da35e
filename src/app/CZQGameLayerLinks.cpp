// What the game layer answers to the subsystems below it while it lives: the server link, the
// player object and analytics log, the window framework and the tables.
#include "app/CZQGameLayer.h"

#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "data/TableLinks.h"
#include "net/NetUpLinks.h"
#include "player/CSNGUser.h"
#include "player/GameLinks.h"
#include "player/UserData.h"
#include "ui/CZQWndControler.h"
#include "ui/UiLinks.h"

// Every answer goes through the singleton, so nothing follows a layer that has gone.
class GameLayerLinks : public GameLinks {
public:
    // Read afresh on each call and possibly null, so the answers below test it before use.
    static CZQGameLayer* layer() { return CZQGameLayer::_sm_SharedGameLayer; }

    CSNGUser* player() override { return layer() ? layer()->getUser() : nullptr; }
    // Numbers fall back to 0 and flags to false without a layer, so a caller cannot tell a missing
    // layer from a real zero.
    long cafeId() override { return layer() ? layer()->getCafeId() : 0; }
    SocialProfile socialProfile() override
    {
        UserFacebookData* d = layer() ? layer()->getFacebookUserData() : nullptr;
        // Missing Facebook data and a missing layer give the same empty profile.
        if (!d)
            return {};
        return {d->getFacebookId(), d->getFacebookName(), d->getFacebookUrl()};
    }
    bool isGoogleLogin() override { return layer() && layer()->getIsGoogleLogin(); }
    int attendanceKind() override { return layer() ? layer()->getAttendanceKind() : 0; }
    bool isReset() override { return layer() && layer()->getIsReset(); }
    int beforeServerExp() override { return layer() ? layer()->getBeforeServerExp() : 0; }
    void setBeforeServerExp(int v) override { if (layer()) layer()->setBeforeServerExp(v); }
    int beforeServerLv() override { return layer() ? layer()->getBeforeServerLv() : 0; }
    void setBeforeServerLv(int v) override { if (layer()) layer()->setBeforeServerLv(v); }
    int beforeServerAvataHP() override { return layer() ? layer()->getBeforeServerAvataHP() : 0; }
    void setBeforeServerAvataHP(int v) override { if (layer()) layer()->setBeforeServerAvataHP(v); }
    void setLocalPush(int kind, long seconds, const std::string& text) override
    {
        // Negative delays are dropped before the cast, because -1 would turn into 4294967295
        // seconds as a 32-bit unsigned value.
        if (layer() && seconds >= 0)
            layer()->fnSetLocalPushWin(kind, static_cast<unsigned>(seconds), text);
    }

    // What setGameLinks returned when this object was installed; unlinkNeighbours hands it back.
    GameLinks* previous = nullptr;
};

namespace {

// The callbacks below capture nothing and ask this at the moment they run, so they hold no pointer
// to the layer that installed them.
CZQGameLayer* L() { return CZQGameLayer::_sm_SharedGameLayer; }

} // namespace

// Installs the answers once, and only for the layer that is already the shared one, so
// _sm_SharedGameLayer must be set before the call. Without the m_links test a second call would
// lose the first links object and record it as its own predecessor.
void CZQGameLayer::linkNeighbours()
{
    if (_sm_SharedGameLayer != this || m_links)
        return;
    m_links = new GameLayerLinks();
    m_links->previous = setGameLinks(m_links);
    linkServices();

    NetUpLinks& net = netUpLinks();
    net.gameLayerExists = [] { return L() != nullptr; };
    net.setNetworkTimer = [](unsigned s) { if (L()) L()->setNetworkTimer(s); };
    // One null test covers the three setters, so a snapshot is taken over whole or not at all.
    net.keepBeforeAnswer = [](const BeforeAnswerSnapshot& s) {
        if (!L())
            return;
        L()->setBeforeServerFruite(s.fruit);
        L()->setBeforeServerPetBox(s.petBox);
        L()->setBeforFavorStamp(s.favorStamp);
    };
    net.showProgressOn = [] { if (L()) L()->fnShowProgress_On(); };
    net.initEnded = [] { return L() && L()->getbInitEnd(); };
    net.setShowDaily = [](bool v) { if (L()) L()->setShowDaily(v); };
    // Needs both the layer and the window controller and does nothing without either. Missing
    // localization only empties the title and body; the box still appears and its callback leads
    // to QuitApp_For_Network.
    net.restartMessageBox = [](int title, int body) {
        CZQWndControler* ui = CZQWndControler::sharedUIController();
        if (!L() || !ui)
            return;
        CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        const std::string t = texts ? texts->getLocalizationText(title) : std::string();
        const std::string b = texts ? texts->getLocalizationText(body) : std::string();
        ui->VAZMessageBox(t.c_str(), b.c_str(), 0, L(), engine::callfuncND_selector(&CZQGameLayer::QuitApp_For_Network),
                          0, 0, nullptr, nullptr, nullptr);
    };

    UiLinks& ui = UiLinks::instance();
    // Flags read as false when the layer is gone, and the setters beside them then do nothing.
    ui.isFriendMap = [] { return L() && L()->getisFriendMap(); };
    ui.sleepModeTimeCal = [] { return L() && L()->getSleepModeTimeCal(); };
    ui.setSleepModeTimeCal = [](bool v) { if (L()) L()->setSleepModeTimeCal(v); };
    ui.gameStartIntro = [] { return L() && L()->getStartIntro(); };
    ui.setGameLanguage = [](const std::string& country, const std::string& language) {
        if (!L())
            return;
        L()->setCountry(country);
        L()->setLanguage(language);
    };

    TableLinks& tables = TableLinks::instance();
    tables.countDownExpentTime = [] { return L() ? L()->getCountDownExpentTime() : 0; };
    // Level 0 stands for no layer, no player or no player record yet.
    tables.userLevel = [] {
        CSNGUser* user = L() ? L()->getUser() : nullptr;
        return user && user->getUserData() ? static_cast<int>(user->getUserData()->getLevel()) : 0;
    };
}

// Undoes linkNeighbours. The m_links test matters: a layer that did not link must not wipe the
// callbacks another layer installed.
void CZQGameLayer::unlinkNeighbours()
{
    if (!m_links)
        return;
    // The predecessor goes back in before the delete, so the global link does not point at a freed
    // object in between.
    setGameLinks(m_links->previous);
    delete m_links;
    m_links = nullptr;
    unlinkServices();

    NetUpLinks& net = netUpLinks();
    // These callbacks are emptied, not restored to earlier values as the game links are. The lists
    // here mirror linkNeighbours line by line, so a callback added there needs its reset here.
    net.gameLayerExists = nullptr;
    net.setNetworkTimer = nullptr;
    net.keepBeforeAnswer = nullptr;
    net.showProgressOn = nullptr;
    net.initEnded = nullptr;
    net.setShowDaily = nullptr;
    net.restartMessageBox = nullptr;

    UiLinks& ui = UiLinks::instance();
    ui.isFriendMap = nullptr;
    ui.sleepModeTimeCal = nullptr;
    ui.setSleepModeTimeCal = nullptr;
    ui.gameStartIntro = nullptr;
    ui.setGameLanguage = nullptr;

    TableLinks& tables = TableLinks::instance();
    tables.countDownExpentTime = nullptr;
    tables.userLevel = nullptr;
}
