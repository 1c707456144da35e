/*
 * Lets the player pick one of ten languages when none is stored, saves the choice and passes
 * control to the first scene. Init builds the picker only in that case, and StartDownPatch records
 * the scene that handOver needs. With a stored language StartDownPatch hands over at once through
 * CompleteDowLoad; otherwise the hand-over waits for a touch on OK in touchEnded. The table from
 * languageButtons and both sprite arrays share one index, which m_SelectedIndex also uses.
 */
#include "app/CZQDownLoadingLayer.h"

#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "net/SettingsKeys.h"
#include "app/WrenfieldScene.h"

namespace {

constexpr const char* kFallbackLanguage = "Language_en";

// A missing picture still gives a node, so the picker keeps working by position.
engine::Sprite* pictureOrEmpty(const char* file)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

// The rectangle a touch is tested against: centred on the position, the picture's size.
engine::Rect pictureRect(const engine::Sprite* sprite)
{
    // A 100 by 40 picture at (200, 300) gives the rectangle (150, 280, 100, 40).
    const engine::Size size = sprite->getContentSize();
    const engine::Point at = sprite->getPosition();
    return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}

} // namespace

// The order matters: index 0 is the fallback of preselectedIndex. The offsets form two columns at
// -85 and 85 and five rows 50 apart, from 110 down to -90. preselectedIndex can also derive the
// platform code "zt" from language and country.
const std::array<CZQDownLoadingLayer::LanguageButton, CZQDownLoadingLayer::kLanguageCount>&
CZQDownLoadingLayer::languageButtons()
{
    static const std::array<LanguageButton, kLanguageCount> kButtons = {{
        {"Data/sel_language_eng0001.png", "Data/sel_language_eng0002.png", "Language_en", "en", {-85, 110}},
        {"Data/sel_language_cha0001.png", "Data/sel_language_cha0002.png", "Language_zh", "zh", {85, 110}},
        {"Data/sel_language_tha0001.png", "Data/sel_language_tha0002.png", "Language_tw", "tw", {-85, 60}},
        {"Data/sel_language_kor0001.png", "Data/sel_language_kor0002.png", "Language_ko", "ko", {85, 60}},
        {"Data/sel_language_jap0001.png", "Data/sel_language_jap0002.png", "Language_ja", "ja", {-85, 10}},
        {"Data/sel_language_esp0001.png", "Data/sel_language_esp0002.png", "Language_es", "es", {85, 10}},
        {"Data/sel_language_chab0001.png", "Data/sel_language_chab0002.png", "Language_zt", "zt", {-85, -40}},
        {"Data/sel_language_ind0001.png", "Data/sel_language_ind0002.png", "Language_in", "in", {85, -40}},
        {"Data/sel_language_vie0001.png", "Data/sel_language_vie0002.png", "Language_vi", "vi", {-85, -90}},
        {"Data/sel_language_arab0001.png", "Data/sel_language_arab0002.png", "Language_fa", "fa", {85, -90}},
    }};
    return kButtons;
}

CZQDownLoadingLayer::CZQDownLoadingLayer() = default;
CZQDownLoadingLayer::~CZQDownLoadingLayer() = default;

CZQDownLoadingLayer* CZQDownLoadingLayer::create()
{
    auto* layer = new CZQDownLoadingLayer();
    if (!layer->Init()) {  // a successful Init hands the creator's reference to the pool
        delete layer;
        return nullptr;
    }
    return layer;
}

bool CZQDownLoadingLayer::languageStored()
{
    return !readSetting(settings_keys::kInGameLanguage).empty();
}

CZQDownLoadingLayer* CZQDownLoadingLayer::Init()
{
    if (!CZQBaseLayer::init())
        return nullptr;
    // Touches are enabled even when no picker gets built; touchEnded then ignores them because
    // m_Back is still null.
    setTouchEnabled(true);
    if (languageStored())
        return this;

    fnShowProgressJNI(false);
    buildPicker();
    // The preselection is also what OK stores, so the shown choice is the stored one.
    m_SelectedIndex = preselectedIndex();
    SelectLanguage(m_SelectedIndex);
    return this;
}

void CZQDownLoadingLayer::buildPicker()
{
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Point centre(win.width / 2, win.height / 2);

    m_Back = pictureOrEmpty(kBackImage);
    m_Back->setPosition(centre);
    addChild(m_Back);

    m_OkButton = pictureOrEmpty(kOkImage);
    m_OkButton->setPosition(engine::Point(centre.x, centre.y + kOkOffsetY));
    addChild(m_OkButton);

    for (int i = 0; i < kLanguageCount; ++i) {
        const LanguageButton& b = languageButtons()[static_cast<std::size_t>(i)];
        // In a 480 by 320 window the centre is (240, 160), so button 0 lands at (155, 270).
        const engine::Point at(centre.x + b.offset.x, centre.y + b.offset.y);
        // Both pictures of a button sit at the same spot and start visible; SelectLanguage then
        // leaves one of them showing. Each pass stores its sprite in the array that slot points
        // to.
        for (auto [slot, file] : {std::pair{&m_Selected, b.selectedImage}, std::pair{&m_Unselected, b.unselectedImage}}) {
            engine::Sprite* s = pictureOrEmpty(file);
            s->setPosition(at);
            s->setVisible(true);
            addChild(s);
            (*slot)[static_cast<std::size_t>(i)] = s;
        }
    }
}

int CZQDownLoadingLayer::preselectedIndex() const
{
    // A device set to "zh" in country "TW" becomes "zt" and yields index 6, any other "zh" yields
    // 1, and an unlisted code yields 0.
    std::string code = getLanguage();
    if (code == "zh" && getContry() == "TW")
        code = "zt";
    for (int i = 0; i < kLanguageCount; ++i) {
        if (code == languageButtons()[static_cast<std::size_t>(i)].platformCode)
            return i;
    }
    return 0;
}

// Changes only what is shown. The caller must set m_SelectedIndex as well, or OK would store a
// language other than the one displayed. An index out of range is ignored.
void CZQDownLoadingLayer::SelectLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount || !isPickerBuilt())
        return;
    for (int i = 0; i < kLanguageCount; ++i) {
        m_Selected[static_cast<std::size_t>(i)]->setVisible(i == index);
        m_Unselected[static_cast<std::size_t>(i)]->setVisible(i != index);
    }
}

// The scene is recorded before the check because CompleteDowLoad returns early without one. With
// no language stored, nothing more happens until OK is touched.
void CZQDownLoadingLayer::StartDownPatch(engine::Node* scene)
{
    m_Scene = scene;
    if (languageStored())
        CompleteDowLoad();
}

void CZQDownLoadingLayer::handOver()
{
    // The first scene builds the game layer; any other owner has nothing to hand over to.
    if (auto* scene = dynamic_cast<WrenfieldScene*>(m_Scene))
        scene->checkPatch(m_PatchNumber);
}

void CZQDownLoadingLayer::CompleteDowLoad()
{
    engine::logf("CompleteDowLoad");
    if (!m_Scene)
        return;
    handOver();
    EndDownLoad();
}

void CZQDownLoadingLayer::EndDownLoad()
{
    stopAllActions();
    setVisible(false);
    m_Animation = false;
}

void CZQDownLoadingLayer::registerWithTouchDispatcher()
{
    engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
}

bool CZQDownLoadingLayer::touchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)touch;
    (void)event;
    return true;
}

void CZQDownLoadingLayer::touchMoved(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)touch;
    (void)event;
}

void CZQDownLoadingLayer::touchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    (void)event;
    // Once OK has hidden the layer, this test keeps a further touch from storing and handing over
    // again.
    if (!isVisible() || !isPickerBuilt() || !touch)
        return;
    const engine::Point at = convertToNodeSpace(touch->getLocation());

    // Selected pictures first, then the unselected ones: either picture of a button picks it.
    for (const auto* pictures : {&m_Selected, &m_Unselected}) {
        // Visibility is not looked at, so a hidden picture counts too. The first hit in index
        // order wins, and the buttons are tested before OK.
        for (int i = 0; i < kLanguageCount; ++i) {
            if (pictureRect((*pictures)[static_cast<std::size_t>(i)]).containsPoint(at)) {
                SelectLanguage(i);
                m_SelectedIndex = i;
                return;
            }
        }
    }

    if (!pictureRect(m_OkButton).containsPoint(at))
        return;
    const bool known = m_SelectedIndex >= 0 && m_SelectedIndex < kLanguageCount;
    const char* language = known ? languageButtons()[static_cast<std::size_t>(m_SelectedIndex)].storedLanguage
                                 : kFallbackLanguage;
    // The language is stored before the hand-over, so if no scene is recorded yet, a later
    // StartDownPatch finds the language and hands over itself.
    writeSetting(settings_keys::kInGameLanguage, language);  // the write flushes the store
    setVisible(false);
    fnShowProgressJNI(true);
    handOver();
}

// Gives null for an index out of range, and also while no picker is built, since the arrays start
// out null.
engine::Sprite* CZQDownLoadingLayer::getSelectedSprite(int index) const
{
    return index >= 0 && index < kLanguageCount ? m_Selected[static_cast<std::size_t>(index)] : nullptr;
}

engine::Sprite* CZQDownLoadingLayer::getUnselectedSprite(int index) const
{
    return index >= 0 && index < kLanguageCount ? m_Unselected[static_cast<std::size_t>(index)] : nullptr;
}
