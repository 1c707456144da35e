/*
 * Plays a timed celebration around one picture and then hands over to the upgrade result window.
 * fnUpgradeEffect does both halves: with true it shows the window, centres the picture, turns
 * touches off and starts the shared timeline, and with false it undoes this and shows the result
 * window. The timeline's end arrives through EndEffect_Upgrade and a tap through EventPro, and
 * both use the false branch.
 */
#include "petcare/CSNGUpgradeObjectEffect.h"

#include "engine/actions/Actions.h"
#include "outside/CSNGUpgradeResultWnd.h"
#include "petcare/CSNGGradeUpWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace et = effect_timeline;

namespace {

// The picture comes in after 1 s and beats 6 times: 1.15 and back in 0.5 s each.
constexpr float kPictureDelay = 1.0f;
constexpr float kPictureBeat = 0.5f;
constexpr float kPictureScale = 1.15f;
constexpr int kPictureBeats = 6;

} // namespace

CSNGUpgradeObjectEffect::CSNGUpgradeObjectEffect() = default;
CSNGUpgradeObjectEffect::~CSNGUpgradeObjectEffect() = default;

CSNGUpgradeObjectEffect* CSNGUpgradeObjectEffect::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGUpgradeObjectEffect>(WndSlot::UpgradeObjEffect) : nullptr;
}

CZQBaseSpriteWnd* CSNGUpgradeObjectEffect::getReadChildWnd(int kind, int) { return et::makeChild(kind); }

bool CSNGUpgradeObjectEffect::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    m_sparkleCopy = et::readLayout(this);
    return true;
}

void CSNGUpgradeObjectEffect::fnUpgradeEffect(bool show, const std::string& file)
{
    // One show and hide gets the layout read on the first call, so the controls looked up further
    // down exist.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController()) {
            ctrl->setCloseUILock(false);
            if (CSNGGradeUpWnd* gradeUp = CSNGGradeUpWnd::shared())
                ctrl->fnADDCLoseUIInfo(gradeUp, -1, WND_MSG_ENDED);
        }
        et::hideAll(this, m_sparkleCopy);
        setVisible(false);
        et::setTouches(true);
        if (CSNGUpgradeResultWnd* result = CSNGUpgradeResultWnd::shared())
            result->setVisible(true);
        return;
    }
    // Shown first: the window's show steps would show its picture again.
    setVisible(true);
    CZQBaseSpriteWnd* picture = WndAtIndex(et::kCentreAnchor);
    if (picture) {
        // An empty name keeps the layout's picture.
        if (!file.empty())
            picture->setWndImage(file.c_str(), 0, true);
        picture->setVisible(false);
        // Runs only while the anchor is not yet the centre, so a replay does not shift the picture
        // twice. The layout position is taken as the top-left corner: a 100 x 80 picture at (350,
        // 280) moves to (400, 240).
        if (picture->getAnchorPoint() != engine::Point{0.5f, 0.5f}) {
            const engine::Size size = picture->getContentSize();
            const stWndInfo* info = picture->getWindInfo();
            const engine::Point p = info ? engine::Point{static_cast<float>(info->PosX), static_cast<float>(info->PosY)}
                                         : picture->getPosition();
            picture->setAnchorPoint({0.5f, 0.5f});
            picture->setPosition({p.x + size.width / 2, p.y - size.height / 2});
        }
    }
    // The closing branch turns touches on again, so every way out of the effect has to pass
    // through it.
    et::setTouches(false);
    et::play(this, m_sparkleCopy, et::timesOf(this), [this] { EndEffect_Upgrade(); });
    // The picture was hidden above and appears after the delay; 1 s plus 6 beats of 1 s ends its
    // part at 7 s.
    if (picture)
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPictureDelay), engine::Show::create(),
            engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(kPictureBeat, kPictureScale),
                                                            engine::ScaleTo::create(kPictureBeat, 1.0f)),
                                   kPictureBeats)));
}

void CSNGUpgradeObjectEffect::EndEffect_Upgrade()
{
    fnUpgradeEffect(false, "");
    et::setTouches(true);
    // Hands the map an empty touch list, so no touch from before the effect carries on.
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->settouches({});
}

int CSNGUpgradeObjectEffect::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        fnUpgradeEffect(false, "");
    return 1;
}
