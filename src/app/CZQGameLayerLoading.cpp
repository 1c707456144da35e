// The login stage of the game layer and the login reads: from the title screen to the start of
// the loading chain (the chain's steps are in CZQGameLayerLoadingChain.cpp).
#include <cstdlib>
#include <memory>
#include <utility>

#include "net/CZQConfig.h"
#include "app/CZQDownLoadingLayer.h"
#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "app/WrenfieldScene.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"

namespace {

constexpr const char* kTipFont = "Data/Font/NotoSans-Bold.ttf";
// The platform's own font: the bundled one has no Chinese glyphs.
constexpr const char* kPlatformFont = "Arial";
// Compared with m_Language in Gameinit to choose the tip label's font.
constexpr const char* kChineseLanguage = "Language_zh";
// Tags that find the tip nodes again after a reset dropped the layer's children.
constexpr int kLoadingTipLabelTag = 0x71b1;
constexpr int kLoadingTipBackTag = 0x71b2;
constexpr float kLoadingTipY = 50.0f;
constexpr float kLoadingTipBackY = 45.0f;
// The login code of a Google Play sign-in.
constexpr const char* kGoogleLoginCode = "101";

// Loading-time checkpoints around the login reads.
constexpr eLOADGING_SECTION kSectionReadsStart = 27;
// Read 2 has no checkpoint of its own, so the numbering runs 28 after read 1 and then 29 after
// read 3.
constexpr eLOADGING_SECTION kSectionAfterRead1 = 28;
// After read n (n >= 3) the checkpoint is this + n: 29 after read 3 ... 44 after read 18.
constexpr eLOADGING_SECTION kSectionAfterReadBase = 26;
// The table's 18 reads end at checkpoint 44. A twentieth read would reach 26 + 20 = 46 and collide
// with this one.
constexpr eLOADGING_SECTION kSectionBalloonAd = 46;

// When a login read's answer is kept.
enum class Keep {
    ResultOne,        // Result = 1
    ResultOneOrZero,  // Result = 1 or 0
    NotNegative,      // Result >= 0
    Delivered,        // whenever an answer came back
};

// One row of the login table: what to ask, the optional extra parameter, and which property takes
// the answer under which rule. A new login read is a new row, and its place in the table shifts
// the checkpoint numbers of the rows after it.
struct LoginRead {
    const char* category;
    const char* command;
    int extra;  // a second parameter after the cafe id; -1 for none
    // The setter that receives the raw response XML; it is called only when the rule accepts the
    // result.
    void (CZQGameLayer::*keep)(std::string);
    Keep rule;
};

// In the order they go out.
const LoginRead kLoginReads[] = {
    {"cafe", "get_cafe_login_info", -1, &CZQGameLayer::setget_cafe_login_info, Keep::ResultOne},
    {"event", "get_event_login_info", -1, &CZQGameLayer::setget_event_login_info, Keep::ResultOne},
    {"event", "get_monthly_event_info", -1, &CZQGameLayer::setget_event_login_data, Keep::ResultOne},
    {"friend", "get_friend_login_info", -1, &CZQGameLayer::setget_friend_login_info, Keep::ResultOne},
    {"post", "get_post_login_info", 0, &CZQGameLayer::setget_post_login_info, Keep::ResultOne},
    {"sell_stand", "get_sell_stand_login_info", -1, &CZQGameLayer::setget_sell_stand_login_info, Keep::ResultOneOrZero},
    {"bill", "get_payment_history", -1, &CZQGameLayer::setget_payment_history, Keep::NotNegative},
    {"cafe", "get_cafe_event", -1, &CZQGameLayer::setget_cafe_event, Keep::ResultOne},
    {"collection", "get_pet_cols", -1, &CZQGameLayer::setget_pet_cols, Keep::ResultOne},
    {"friend", "get_favor_landmark", -1, &CZQGameLayer::setget_favor_landmark, Keep::ResultOne},
    {"npc", "get_npc", -1, &CZQGameLayer::setget_npc, Keep::ResultOne},
    {"order", "get_cafe_order_for_login", -1, &CZQGameLayer::setget_cafe_order_for_login, Keep::ResultOne},
    {"order", "get_bus_order_for_login", -1, &CZQGameLayer::setget_bus_order_for_login, Keep::ResultOne},
    {"pet_hotel", "get_pet_hotel_info", -1, &CZQGameLayer::setget_pet_hotel_info, Keep::ResultOne},
    {"quest_speedy", "get_quest_speedy", -1, &CZQGameLayer::setget_quest_speedy, Keep::ResultOneOrZero},
    {"mystery_store", "get_mystery_store_info_for_login", 1, &CZQGameLayer::setget_mystery_store_info_for_login,
     Keep::Delivered},
    {"secret_garden", "get_secret_garden_info", -1, &CZQGameLayer::setget_secret_garden_info, Keep::ResultOne},
    {"system_objs", "get_sys_objs_info", -1, &CZQGameLayer::setget_sys_objs_info, Keep::ResultOne},
};

// Tells whether an answer may replace the stored one. A result of 0, for example, passes
// ResultOneOrZero and NotNegative but fails ResultOne, while Delivered ignores the number
// altogether.
bool kept(Keep rule, double result)
{
    switch (rule) {
    case Keep::ResultOne: return result == 1;
    case Keep::ResultOneOrZero: return result == 1 || result == 0;
    case Keep::NotNegative: return result >= 0;
    case Keep::Delivered: return true;
    }
    // Reached only by a value outside the enumeration, which keeps nothing.
    return false;
}

} // namespace

// Unpacks a decimal colour with three digits per channel: 255128064 gives 255 from the millions,
// 128 from the thousands and 64 from the rest.
engine::Color3B CZQGameLayer::fnLoadingTipColor(long value)
{
    // Three decimal digits can hold up to 999, so each part is clamped before it is narrowed to a
    // byte; 300 becomes 255 instead of wrapping to 44. A negative value gives negative parts,
    // which become 0.
    const auto part = [](long v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return {part(value / 1000000), part((value % 1000000) / 1000), part(value % 1000)};
}

// Hands the schedule from one loading step to the next within a single call, so two steps are not
// left running side by side. A null successor simply stops the chain.
void CZQGameLayer::nextStep(engine::SEL_SCHEDULE current, engine::SEL_SCHEDULE next)
{
    unschedule(current);
    if (next)
        schedule(next);
}

void CZQGameLayer::failStep(engine::SEL_SCHEDULE step, const char* what)
{
    // The step has to stop first: left scheduled, it would fail again on the next frame behind the
    // open message box. The retry schedules the same step anew, so it runs again from its
    // beginning.
    unschedule(step);
    fnLoadingStepFailed(what, [this, step] { schedule(step); });
}

// Shared by the scheduled steps, through failStep, and by finishTitleScreen, which passes itself
// as the retry. Only one retry is held at a time, and a later failure replaces it.
void CZQGameLayer::fnLoadingStepFailed(const char* what, std::function<void()> retry)
{
    engine::logf("Loading step failed: %s", what ? what : "");
    m_LoadingRetry = std::move(retry);
    // The spinner comes down before the question goes up, as the step is now waiting for the
    // player.
    fnShowProgress(false);
    const std::string title = text(kTextLoadingFailTitle);
    const std::string body = text(kTextLoadingFailBody);
    // The layer's own controller is preferred, with the shared one as a fallback. Yes leads to
    // CBRetryLoadingStep and no to CBQuitLoading.
    if (CZQWndControler* ui = m_WndControler ? m_WndControler : CZQWndControler::sharedUIController()) {
        ui->VAZMessageBox(title.c_str(), body.c_str(), MSGBOX_YESNO, this,
                          engine::callfuncND_selector(&CZQGameLayer::CBRetryLoadingStep), 0, 0,
                          engine::callfuncND_selector(&CZQGameLayer::CBQuitLoading), nullptr, nullptr);
        return;
    }
    // No window layer yet: the platform's own dialog, which closes the game.
    showDialog_QuitJNI(body.c_str(), title.c_str());
}

void CZQGameLayer::CBRetryLoadingStep(engine::Node*, void*)
{
    // The stored retry is emptied before it runs. It may fail at once and store a new retry, as
    // finishTitleScreen does, and clearing the member afterwards would throw that one away.
    std::function<void()> retry = std::exchange(m_LoadingRetry, nullptr);
    if (retry)
        retry();
}

void CZQGameLayer::CBQuitLoading(engine::Node*, void*)
{
    m_LoadingRetry = nullptr;
    fnAppExit(0);
}

// Prepares the layer for the title screen and schedules the first step, returning 1, or returns 0
// with nothing scheduled when the engine's set-up fails. After a logout the same layer is used
// again, so the set-up guarded by m_GameLogout is skipped.
int CZQGameLayer::Logininit(WrenfieldScene* scene)
{
    engine::logf("Logininit");
    CZQLocalizaion::getShareLocalizaion()->setReload(true);

    if (!m_GameLogout) {
        // The engine layer's own set-up only: the studio base's init would hand the layer to
        // the pool a second time.
        if (!engine::Layer::init()) {
            engine::logf("Logininit 3333333333");
            return 0;
        }
        setTouchEnabled(true);
    }
    // Tested on its own because this also runs after a logout, when the keypad may still be
    // enabled.
    if (!isKeypadEnabled())
        setKeypadEnabled(true);
    if (!m_GameLogout) {
        if (!m_SpriteMemMgr) {
            auto* registry = new CZQLoadingSpriteMemMgr();
            setSpriteMemMgr(registry);
            // Gives up the reference that new left with this function. It must follow the setter,
            // as releasing first could destroy the registry before the layer has it.
            registry->release();
        }
        m_GameLogoutandAccountout = false;
    }

    CZQSprPacker* packer = CZQSprPacker::getPacker();
    // Back from the premium shop the pack is already in the cache.
    if (!m_SleepModeTimeCal)
        packer->ReadSprPackerEntries(kUiPack);

    m_UiSprCount = static_cast<int>(m_UiSprList.size());
    // Kept for CreateInitUI and Gameinit, which cast it back to the scene type and skip their
    // scene work if the cast fails.
    m_WrenfieldScene = scene;
    m_LoadingProgress = 0;
    schedule(engine::schedule_selector(&CZQGameLayer::CreateUiSpr));
    return 1;
}

void CZQGameLayer::CreateUiSpr(float dt)
{
    (void)dt;
    engine::logf("CreateUiSpr");
    // Nothing fills the list: the UI sprites come from the pack the login stage read.
    if (m_UiSprList.empty())
        engine::logf("Empty");
    // This step has no failure path; it passes on to CreateInitUI whether or not the list has
    // entries.
    nextStep(engine::schedule_selector(&CZQGameLayer::CreateUiSpr),
             engine::schedule_selector(&CZQGameLayer::CreateInitUI));
}

void CZQGameLayer::CreateInitUI(float dt)
{
    (void)dt;
    // readBadWords appends, so the empty test keeps a second login from doubling the list.
    if (!m_SleepModeTimeCal && m_BadWords.empty())
        readBadWords();

    engine::logf("CreateInitUI 1");
    // No successor is scheduled. The chain rests at the title screen until Gameinit schedules
    // initObject.
    unschedule(engine::schedule_selector(&CZQGameLayer::CreateInitUI));
    if (auto* first = dynamic_cast<WrenfieldScene*>(m_WrenfieldScene))
        first->ChangeLayer();

    // The window controller has to be in place before finishTitleScreen, which looks up the login
    // window through it.
    fnCreateWndControler();
    engine::logf("CreateInitUI 3");

    m_LoadingStep = 0;
    m_LoadingProgress = 0;
    finishTitleScreen();
}

// Loads the tables in order and stops at the first that fails, so the message names one file. A
// retry calls this whole method again straight from the message box, without going through the
// scheduler.
void CZQGameLayer::finishTitleScreen()
{
    // Without these tables the title screen would have no start button.
    const char* missing = nullptr;
    if (!ensureTable(m_ObjectInfo, "Data/Object.xml"))
        missing = "Data/Object.xml";
    else if (!ensureTable(m_ObjectData, "Data/ObjectData.csv"))
        missing = "Data/ObjectData.csv";
    else if (!ensureTable(m_AvataCosData, "Data/AvataDress.csv"))
        missing = "Data/AvataDress.csv";
    else if (!ensureTable(m_PetData, "Data/PetData.csv"))
        missing = "Data/PetData.csv";
    if (missing) {
        fnLoadingStepFailed(missing, [this] { finishTitleScreen(); });
        return;
    }

    // The start window is the title screen's login window.
    if (auto* start = m_WndControler ? m_WndControler->getWndAs<CZQHudLoginBtnWnd>(WndSlot::LoginBtnWnd) : nullptr) {
        // Three cases: a finished Google sign-in logs in at once, no sign-in under way shows the
        // login window, and one that has started but not finished leaves the window as it is.
        if (m_IsGoogleLogin) {
            engine::logf("### getGoogleUserInfo getIsGoogleLogin true 1 ###");
            start->Login(kGoogleLoginCode, 0);
        } else if (!m_IsGoogleLoginStart) {
            start->setVisible(true);
        }
    }
    C_JavaControlType(kJavaControlLoginWnd);
    fnShowProgress(false);
}

// Shows one random loading tip on the nodes that Gameinit created hidden. It returns quietly if
// the label is not there, so it may be called before Gameinit.
void CZQGameLayer::fnFristLoding()
{
    auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kLoadingTipLabelTag));
    auto* back = dynamic_cast<engine::Sprite*>(getChildByTag(kLoadingTipBackTag));
    if (!label)
        return;
    // An empty list must leave here, because the modulo below would divide by zero. The label
    // stays visible but blank and its backing is hidden.
    if (m_LoadingTipIds.empty()) {
        label->setString("");
        label->setVisible(true);
        if (back)
            back->setVisible(false);
        return;
    }
    // lrand48 gives no negative numbers, so the remainder is a valid index: a draw of 10 with 4
    // tips picks index 2, the third tip.
    const std::size_t pick = static_cast<std::size_t>(lrand48()) % m_LoadingTipIds.size();
    label->setString(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(m_LoadingTipIds[pick]));
    label->setScale(1.0f);
    label->setVisible(true);
    if (back)
        back->setVisible(true);
}

// Takes over once the login is through: runs the login reads, locks input, builds the tip nodes
// and starts the loading chain with initObject.
int CZQGameLayer::Gameinit()
{
    engine::logf("Gameinit()");
    // Each answer is taken as soon as its call returns, so all the reads finish one after another
    // before anything below runs. This call is therefore as slow as the sum of them.
    fnNetworkIntiEndData();

    m_StartLoginBtn = true;
    // Touch goes off for both the windows and the layer and stays off through the chain; initEnd
    // turns both on again.
    if (m_WndControler)
        m_WndControler->setTouchEnabled(false);
    setTouchEnabled(false);

    // The reader appends to the tip list, so running it again after a logout would list each tip
    // twice.
    if (!m_GameLogout)
        readLoadingTips();

    if (auto* first = dynamic_cast<WrenfieldScene*>(m_WrenfieldScene))
        if (CZQDownLoadingLayer* download = first->getDownLoadingLayer())
            m_CSizeBox = download->getCBoxSize();

    // A second hand-over in one session replaces the tip nodes of the first.
    for (int tag : {kLoadingTipLabelTag, kLoadingTipBackTag})
        if (engine::Node* old = getChildByTag(tag))
            removeChild(old, true);

    const float centreX = engine::Director::instance().getWinSize().width / 2;
    const char* font = m_Language == kChineseLanguage ? kPlatformFont : kTipFont;
    // Created blank and hidden; fnFristLoding fills in the text. The box size taken from the
    // download layer above limits the line width, so it must be set first.
    m_LoadingTipLabel = engine::LabelTTF::create("", font, static_cast<float>(m_LoadingTipSize), m_CSizeBox,
                                                 engine::TextHAlignment::Center);
    if (m_LoadingTipLabel) {
        m_LoadingTipLabel->setColor(m_LoadingTipColor);
        // Anchored at the bottom centre, so the text's box keeps its lower edge at y = 50 and
        // grows upwards when a tip needs more lines.
        m_LoadingTipLabel->setAnchorPoint({0.5f, 0.0f});
        m_LoadingTipLabel->setPosition({centreX, kLoadingTipY});
        m_LoadingTipLabel->setVisible(false);
        addChild(m_LoadingTipLabel, kLoadingTipZ, kLoadingTipLabelTag);
    }
    // A missing image leaves only the text; the users of this pointer test it for null.
    m_LoadingTipBack = engine::Sprite::create(kLoadingTipBackImage);
    if (m_LoadingTipBack) {
        m_LoadingTipBack->setAnchorPoint({0.5f, 0.25f});
        m_LoadingTipBack->setPosition({centreX, kLoadingTipBackY});
        m_LoadingTipBack->setVisible(false);
        addChild(m_LoadingTipBack, kLoadingTipBackZ, kLoadingTipBackTag);
    }

    schedule(engine::schedule_selector(&CZQGameLayer::initObject));
    // Cleared only now, because the test before readLoadingTips still needs to know that this
    // start follows a logout.
    m_GameLogout = false;
    return 1;
}

// Sends the login reads in table order and stores the accepted answers as XML in the layer's
// properties for the loading chain to use. A failed read does not stop the ones after it.
void CZQGameLayer::fnNetworkIntiEndData()
{
    CZQConfig& config = CZQConfig::instance();
    const UserData* record = m_User ? m_User->getUserData() : nullptr;
    // Before the player record exists only the login's cafe id is known.
    const long cafeId = record ? static_cast<long>(record->getCafeId()) : m_CafeId;

    config.fnLoadingTimeCheck(kSectionReadsStart, 0);
    // Counts from 1 and includes failed reads, so a checkpoint number belongs to the same read on
    // every login.
    int number = 0;
    for (const LoginRead& read : kLoginReads) {
        ++number;
        RequestParams params(cafeId);
        // The test is against -1 and not for zero, since 0 is a real parameter:
        // get_post_login_info sends it.
        if (read.extra >= 0)
            params.add(read.extra);
        // A fresh object for each read, so a result or response of the previous one cannot be
        // mistaken for this one's.
        CurlApi api;
        // A read that does not come back keeps the answer the property had.
        if (api.easyCmdCurlByPost(read.category, read.command, params.text(), false) && kept(read.rule, api.getResult()))
            (this->*read.keep)(api.getResponseXml());
        // Read 1 reports 28, read 2 reports nothing, and read 3 reports 26 + 3 = 29.
        if (number == 1)
            config.fnLoadingTimeCheck(kSectionAfterRead1, 0);
        else if (number >= 3)
            config.fnLoadingTimeCheck(kSectionAfterReadBase + number, 0);
    }

    ZQBollonAdMgr::getShareUpgradeObjectData()->get_baloon_ad(true);
    config.fnLoadingTimeCheck(kSectionBalloonAd, 0);
    ZQAd* ad = ZQAd::getShareLocalizaion();
    ad->get_cafe_ad_info(true);
    ad->fnAppLovinInit();
    ad->setLoginCheck(true);
    engine::logf("### Loading Time Check 04 ###");
}

// A missing file or root leaves size and colour as they were and the list empty, which
// fnFristLoding handles by showing a blank label.
void CZQGameLayer::readLoadingTips()
{
    // The parsed nodes belong to this object, so it has to live until the last tip has been read.
    std::unique_ptr<XmlTable> file = XmlTable::read(kLoadingTipFile);
    rapidxml::xml_node<char>* root = file ? file->root("LoadingMsg") : nullptr;
    if (!root)
        return;
    // A size of 0 or less is ignored and the size already set stays.
    if (const int size = attributeAs<int>(root, "Size"); size > 0)
        m_LoadingTipSize = size;
    // The attribute is a decimal number for fnLoadingTipColor. Text that is no number parses as 0,
    // which gives black.
    if (const char* colour = first_attributeChar(root, "Color"))
        m_LoadingTipColor = fnLoadingTipColor(std::strtol(colour, nullptr, 10));
    for (auto* tip = root->first_node("Data"); tip; tip = tip->next_sibling("Data"))
        m_LoadingTipIds.push_back(attributeAs<int>(tip, "LoadingText"));
}

void CZQGameLayer::readBadWords()
{
    std::unique_ptr<XmlTable> file = XmlTable::read(kBadWordFile);
    rapidxml::xml_node<char>* root = file ? file->root("BadWord") : nullptr;
    if (!root)
        return;
    // Words without a Name attribute are skipped. Nothing here checks for duplicates, so the
    // caller's empty test is what keeps the list single.
    for (auto* word = root->first_node("Word"); word; word = word->next_sibling("Word"))
        if (const char* name = first_attributeChar(word, "Name"))
            m_BadWords.emplace_back(name);
}
