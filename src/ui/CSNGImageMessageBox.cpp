/*
 * Runs one popup with two faces: a talk panel with a message and up to two answers, and a repair
 * panel that offers a repair or counts one down. Each opening path stops the timer and sets which
 * panel is shown, and EventPro picks its handling by the visible panel. Talk answers go to a
 * retained target at most once per message. The countdown asks for the object's state again on
 * each tick, and setRepairWnd with a null object is the common way to close the repair panel.
 */
#include "ui/CSNGImageMessageBox.h"

#include <cstdio>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "cafe/CafeApi.h"
#include "shop/ShopApi.h"

namespace {

constexpr std::size_t kTextCapacity = 256;

// A language text with the object's name in it; empty when the text does not take exactly one name.
std::string textWithName(int id, const std::string& name)
{
    return formatChecked(text(id), kTextCapacity, "CSNGImageMessageBox", name.c_str()).value_or("");
}

} // namespace

CSNGImageMessageBox::CSNGImageMessageBox() = default;
CSNGImageMessageBox::~CSNGImageMessageBox() = default;

// The number is appended without padding, so 7 gives "NPC007.spr"; 0 selects a portrait of its
// own.
std::string CSNGImageMessageBox::portraitFile(int npc)
{
    if (npc == 0)
        return "NPC050.spr";
    char name[32];
    std::snprintf(name, sizeof name, "NPC00%d.spr", npc);
    return name;
}

CZQBaseSpriteWnd* CSNGImageMessageBox::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    // Controls the code uses later are created by index, so their typed pointers can be kept
    // without a cast. They bypass makeControlOf, so the kind is set by hand below.
    switch (index) {
    case kPortrait: m_npcImg = new CZQImageWnd(); w = m_npcImg; break;
    case kText: m_innerMsg = new CZQLabelTTFWnd(); w = m_innerMsg; break;
    case kAnswerNo: m_answerNo = new CZQButtonWnd(); w = m_answerNo; break;
    case kAnswerYes: m_answerYes = new CZQButtonWnd(); w = m_answerYes; break;
    case kGauge: m_gauge = new CZQProgressWnd(); w = m_gauge; break;
    default:
        // Other kinds are not part of the box.
        return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    }
    w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGImageMessageBox::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    setVisible(false);
    return true;
}

// A control absent from the layout counts as hidden.
bool CSNGImageMessageBox::shown(int index)
{
    CZQBaseSpriteWnd* w = WndAtIndex(index);
    return w && w->isVisible();
}

void CSNGImageMessageBox::open(int npc)
{
    if (m_npcImg)
        m_npcImg->setWndImage(portraitFile(npc).c_str(), 0, true);
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGImageMessageBox::close()
{
    unschedule(schedule_selector(&CSNGImageMessageBox::tick));
    setVisible(false);
}

void CSNGImageMessageBox::VAZImageMessageBox(int npc, const char* message, engine::Ref* target,
                                             engine::SEL_CallFuncND callback)
{
    // An empty message changes nothing: a box already open keeps its text and callback.
    if (!message || !*message)
        return;
    if (!getPreLoad() && !getUILoadingFileName().empty())
        setVisible(false);  // the first hide reads the layout script
    unschedule(schedule_selector(&CSNGImageMessageBox::tick));
    m_object.reset();
    setShown(kTalkPanel, true);
    setShown(kRepairPanel, false);
    setShown(kAnswerYes, false);
    setShown(kAnswerNo, false);
    // Disarmed until the new target and callback are stored, so an answer cannot reach the
    // previous caller in between.
    m_call = false;
    if (m_innerMsg)
        m_innerMsg->setString(message);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setOff_UI();
    open(npc);
    m_target = engine::RefPtr<engine::Ref>(target);
    m_callback = callback;
    m_call = target && callback;
}

// Call this after VAZImageMessageBox, which hides both answers. A null or empty caption leaves its
// button as it is.
void CSNGImageMessageBox::setBtn(const char* captionNo, const char* captionYes)
{
    if (captionNo && *captionNo) {
        setShown(kAnswerNo, true);
        setLabel(kAnswerNoCaption, captionNo);
    }
    if (captionYes && *captionYes) {
        setShown(kAnswerYes, true);
        setLabel(kAnswerYesCaption, captionYes);
    }
}

void CSNGImageMessageBox::setRepairWnd(int npc, engine::Node* object)
{
    unschedule(schedule_selector(&CSNGImageMessageBox::tick));
    m_object = engine::RefPtr<engine::Node>(object);
    RepairObjectInfo info;
    // A null object stops here before it is queried, so setRepairWnd(0, nullptr) just stops the
    // timer, releases the object and hides the box.
    if (!object || !cafeApi().CSNGCatInnerObj.describeRepairObject(object, info)) {
        m_object.reset();
        setVisible(false);
        return;
    }
    if (!getPreLoad() && !getUILoadingFileName().empty())
        setVisible(false);
    // State 0 offers the repair, and state 1 with repairing set shows the countdown. Any other
    // combination closes the box.
    const bool idle = info.state == 0;
    const bool repairing = info.state == 1 && info.repairing;
    if (!idle && !repairing) {
        m_object.reset();
        setVisible(false);
        return;
    }
    setShown(kTalkPanel, false);
    setShown(kRepairPanel, true);
    for (int offer : {kPriceCaption, kPricePanel, kStartRepair})
        setShown(offer, idle);
    for (int countdown : {kGauge, kFinishNow, kCountdownPanel, kRemaining})
        setShown(countdown, repairing);
    if (idle) {
        setLabel(kRepairName, info.titleName);
        setLabel(kPrice, std::to_string(info.gold));
        setLabel(kRepairText, textWithName(kAskRepair, info.name));
    } else {
        setLabel(kRepairText, textWithName(kRepairing, info.name));
        setLabel(kRepairName, text(kRepairingCaption));
        schedule(schedule_selector(&CSNGImageMessageBox::tick));
    }
    open(npc);
    // Must follow open: tick unschedules itself when the box is not visible, which would end the
    // countdown at once.
    if (repairing)
        tick(0);  // the first frame already shows the time left
}

void CSNGImageMessageBox::tick(float dt)
{
    (void)dt;
    RepairObjectInfo info;
    if (!m_object || !isVisible() || !cafeApi().CSNGCatInnerObj.describeRepairObject(m_object.get(), info)) {
        unschedule(schedule_selector(&CSNGImageMessageBox::tick));
        return;
    }
    // Clamped to int before the subtraction. With a build time of 60 and 45 elapsed, 15 are left
    // and the gauge stands at 75 percent.
    const int elapsed = clampTo<int>(info.elapsed);
    const int left = info.buildTime - elapsed;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        setLabel(kRemaining, c->getTimeText(left));
    // A negative remainder is priced as 0, since converting it to unsigned would give a huge time.
    // The price is kept because the finish button charges this amount.
    m_finishPrice = CZQObjectTables::getObjTables()->getFacility_NeedCount(left > 0 ? static_cast<unsigned>(left) : 0u);
    setLabel(kFinishPrice, std::to_string(m_finishPrice));
    // A repair time of 0 is already over.
    const float percent = info.buildTime > 0 ? static_cast<float>(elapsed) * 100.0f / static_cast<float>(info.buildTime) : 101.0f;
    // Exactly 100 percent keeps the box open; with a build time of 60 it closes once 61 have
    // elapsed.
    if (percent > 100.0f) {
        if (m_gauge)
            m_gauge->setProgressPercent(0);
        setRepairWnd(0, nullptr);
        return;
    }
    if (m_gauge)
        m_gauge->setProgressPercent(percent);
}

// Passes the answer as a number inside the pointer argument, 1 for yes and 0 for no, so the
// callback must not dereference it. The node argument is null when the target is not a Node.
void CSNGImageMessageBox::answer(intptr_t data)
{
    if (!m_call)
        return;
    // Cleared before the call, so a callback that opens the box again does not have its new m_call
    // overwritten afterwards.
    m_call = false;
    // Held for the call: the callback may open the box again with a new target.
    engine::RefPtr<engine::Ref> target = m_target;
    engine::SEL_CallFuncND callback = m_callback;
    (target.get()->*callback)(dynamic_cast<engine::Node*>(target.get()), reinterpret_cast<void*>(data));
}

int CSNGImageMessageBox::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (shown(kTalkPanel) && isVisible()) {
        const bool buttons = shown(kAnswerYes) || shown(kAnswerNo);
        // Hidden before answer runs, so a message opened by the callback stays on screen. Without
        // buttons any touch counts as yes; with buttons, a touch elsewhere closes the box and
        // calls nobody.
        setVisible(false);
        if (event.index == kAnswerYes)
            answer(1);
        else if (event.index == kAnswerNo)
            answer(0);
        else if (!buttons)
            answer(1);
        return 1;
    }
    if (!shown(kRepairPanel) || !isVisible())
        return 1;
    switch (event.index) {
    case kClose:
        setRepairWnd(0, nullptr);
        break;
    case kStartRepair:
        // The repair starts before the box closes, because closing releases m_object.
        if (m_object)
            cafeApi().CSNGCatInnerObj.StartRepair(m_object.get());
        setRepairWnd(0, nullptr);
        break;
    case kFinishNow: {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        // The panel stays open while the charge is pending; CBCompleteSoon does the unlocking and
        // closing.
        if (c && c->fnCheckCashGold(kFinishCurrency, m_finishPrice))
            shopApi().VAZCharge.fnChargeShow(true, kFinishChargeKind, m_finishPrice, this,
                                             callfuncND_selector(&CSNGImageMessageBox::CBCompleteSoon), nullptr);
        break;
    }
    default:
        break;
    }
    return 1;
}

void CSNGImageMessageBox::CBCompleteSoon(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // The countdown may have run out in the meantime and released the object; then there is
    // nothing to unlock and the box just closes.
    if (m_object)
        cafeApi().CSNGCatInnerObj.unlock_cafe_system_with_ribbon(m_object.get());
    setRepairWnd(0, nullptr);
}
