/*
 * Fills one popup with either a buff object's effect, score and end date or an item's explanation,
 * and hides it again. Both show methods first make sure the layout is read, then fall back to the
 * hide path when a pointer is null. They share the same controls, so each one also switches off
 * the parts the other uses.
 */
#include "hud/CSNGPettoyInfoWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kWindowType = 5;
constexpr int kEffectText = 3088;
constexpr int kEndCaptionText = 393;
constexpr int kEndDateText = 394;
constexpr int kRateCaptionText = 395;
// The shown rate is always fifty per cent.
constexpr int kShownRate = 50;
constexpr int kZ = 1000000;
constexpr std::size_t kTextCapacity = 256;

} // namespace

CSNGPettoyInfoWnd::CSNGPettoyInfoWnd() = default;
CSNGPettoyInfoWnd::~CSNGPettoyInfoWnd() = default;

CSNGPettoyInfoWnd* CSNGPettoyInfoWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPettoyInfoWnd>(WndSlot::Pettoy_InfoWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPettoyInfoWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPettoyInfoWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call bypasses virtual dispatch, so no override of setVisible runs while the
    // layout is still being read.
    engine::Node::setVisible(false);
    setWindType(kWindowType);
    return true;
}

int CSNGPettoyInfoWnd::EventPro(stWndEventPrc)
{
    return 1;
}

void CSNGPettoyInfoWnd::loadLayout()
{
    // Hiding a window not yet loaded is what makes it read its layout, and it stays invisible
    // meanwhile.
    if (!getPreLoad())
        setVisible(false);
}

void CSNGPettoyInfoWnd::setShow_PettoyInfo(bool show, engine::Point, int, int, bool, ObjData*)
{
    loadLayout();
    if (show)
        return;
    stopAllActions();
    m_openCheck = 0;
    setVisible(false);
}

void CSNGPettoyInfoWnd::setShow_MagicCafe(ObjData* record, const tagMAGICCAFEOBJBUFF* buff)
{
    loadLayout();
    // A null argument hides the popup, so the previous object's texts don't stay on screen.
    if (!record || !buff) {
        setShow_PettoyInfo(false, {}, 0, 0, false, nullptr);
        return;
    }
    setVisible(true);
    setLabel(kTitle, record->getName());
    setShown(kMagicPanel, true);
    setShown(kImageA, false);
    setShown(kImageB, false);
    setShown(kExplain, false);
    setLabel(kEffectCaption, kEffectText);
    setLabel(kScore, std::to_string(record->getQScore()));
    if (CZQMagicCafeBuffData* buffs = CZQMagicCafeBuffData::getShareGameMagicShopBuff()) {
        setLabel(kBuffTarget, buffs->fnGetBuffTargetText(buff));
        setLabel(kBuffInfo, buffs->fnGetBuffInfoTargetText(buff));
    }
    setLabel(kEndCaption, kEndCaptionText);
    if (label(kEndDate)) {
        // The last four decimal digits hold month and day: a value ending in 0507 gives 507 / 100
        // = 5 and 507 % 100 = 7. Higher digits are dropped.
        const int month = (buff->nEndDate % 10000) / 100;
        const int day = buff->nEndDate % 100;
        CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        const std::string fmt = texts ? texts->getLocalizationText(kEndDateText) : std::string();
        // A text that does not take two numbers is left out rather than read past its arguments.
        setLabel(kEndDate, formatChecked(fmt, kTextCapacity, "period_system 394", month, day).value_or(""));
    }
    setLabel(kRateCaption, kRateCaptionText);
    setLabel(kRate, std::to_string(kShownRate) + "%");
    setZOrder(kZ);
}

void CSNGPettoyInfoWnd::setShow_PetMatchingObj(ObjData* record)
{
    loadLayout();
    if (!record) {
        setShow_PettoyInfo(false, {}, 0, 0, false, nullptr);
        return;
    }
    setVisible(true);
    // Undoes what a previous setShow_MagicCafe switched on, as setShow_MagicCafe in turn hides
    // kExplain.
    setShown(kMagicPanel, false);
    setShown(kImageB, false);
    setShown(kImageA, false);
    setShown(kExplain, true);
    setLabel(kTitle, record->getName());
    setLabel(kExplain, record->getExplain());
}
