// Shortcuts feature code opens shared popups and small effects with.
#include <algorithm>
#include <cstring>

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/AlertBox.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQWndControler.h"
#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "quests/QuestsApi.h"
#include "data/PersianNumber.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "world/WorldApi.h"
#include "ui/Updata_User_Info.h"

namespace {

// Counts a terminating byte, so at most 255 characters of text remain.
constexpr std::size_t kTimeTextCapacity = 256;
constexpr int kFadeShadowZ = 11200;
// One above the shadow, so the coloured text is drawn over it.
constexpr int kFadeLabelZ = 11201;

// A language text given two integers: split at its second conversion so the one checker of
// data formats vets each half; a text with a single conversion takes the first value, as printf
// would. Nullopt when either half is refused.
std::optional<std::string> formatTwoInts(const std::string& fmt, int a, int b, std::size_t capacity, const char* what)
{
    std::size_t second = std::string::npos;
    int seen = 0;
    // Finds where the second conversion starts. For "%d h %d m" that is offset 5, giving the
    // halves "%d h " and "%d m"; with 2 and 5 the result is "2 h 5 m".
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%')
            continue;
        // A doubled percent sign is literal text. Both characters are skipped, so it is not
        // counted and the split cannot fall inside the pair.
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            ++i;
            continue;
        }
        if (++seen == 2) {
            second = i;
            break;
        }
    }
    if (second == std::string::npos)
        return formatSingleInt(fmt, a, capacity, what);
    auto head = formatSingleInt(fmt.substr(0, second), a, capacity, what);
    auto tail = formatSingleInt(fmt.substr(second), b, capacity, what);
    // One refused half rejects the whole text, so no half-filled duration is ever returned.
    if (!head || !tail)
        return std::nullopt;
    std::string out = *head + *tail;
    // Each half was given the full capacity, so the joined text can exceed it and is cut here.
    if (out.size() > capacity - 1)
        out.resize(capacity - 1);
    return out;
}

} // namespace

// --- bridges ---------------------------------------------------------------------------------

void CZQWndControler::CBStartLogin(engine::Node*, void*) { appApi().CZQGameLayer.IsShowFacebookLoginPage(); }

// With a null object the HUD is enabled again; it is disabled only for an object outside a
// friend's map.
void CZQWndControler::ChangeStateObjectInfoWnd(CSNGCatInnerObj* object, int)
{
    // A friend's cafe shows no object information of ours, so its HUD stays usable.
    if (CZQBaseSpriteWnd* hud = getWnd(WndSlot::HudInfoLayer))
        hud->setIsEnable(!object || appApi().CZQGameLayer.getisFriendMap());
}

// --- currency ------------------------------------------------------------------------------

void CZQWndControler::PopUp_Detail(ObjData* item, engine::Point point, bool explain, const std::string& caption,
                                   const std::string& text, int runningTime, int usedDurability, short order)
{
    hudApi().CSNGPopUp_Detail.PopUp_Detail(item, point, explain, caption, text, runningTime, usedDurability, order);
}

void CZQWndControler::PopUp_Detail_Delay(CZQBaseSpriteWnd* control, float delay, ObjData* item, engine::Point point,
                                         bool explain, const std::string& caption, const std::string& text,
                                         int usedDurability, short order)
{
    // Takes no running time, so this delayed variant cannot pass one on as PopUp_Detail does.
    hudApi().CSNGPopUp_Detail.setDelayPopUp(control, delay, item, point, explain, caption, text, usedDurability,
                                            order);
}

void CZQWndControler::fnDeyailPupupBuffWND(engine::Point point) { hudApi().CSNGPopUp_Detail.fnDeyailPupupBuff(point); }

void CZQWndControler::fnPopup_Detail_Count_Update(ObjData* item) { hudApi().CSNGPopUp_Detail.fnDetailPopupCount(item); }

void CZQWndControler::showWndController_HelpWnd(bool show, const char* layout)
{
    questsApi().CSNGHelpWnd.setShow_Help(show, layout ? layout : "", 0);
}

// Tabs of the premium shop.
void CZQWndControler::CB_InAppCashOpen() { shopApi().VAZInAppUINew.fnShowInApp(true, 2, false); }
void CZQWndControler::CB_InAppGoldOpen() { shopApi().VAZInAppUINew.fnShowInApp(true, 1, false); }

// Reads the balance first and then decides by currency. On false the charge popup or a message box
// has already been requested, so the caller only has to stop. Nothing is deducted here.
bool CZQWndControler::fnCheckCashGold(int currency, int need)
{
    // The kinds used below are 1 for gold, 2 for cash and 6 for time coupons.
    auto charge = [](int kind, int amount) { shopApi().VAZCharge.fnChargeShow(true, kind, amount, nullptr, nullptr, nullptr); };
    // Without a player record every balance reads 0.
    const long long have = [&]() -> long long {
        const PlayerApi::UserDataLinks& record = playerApi().UserData;
        switch (currency) {
        case 19: return record.getGold();
        case 18: return record.getCash();
        case 72: return record.getTimeCoupon();
        // This 0 has no effect for an unknown currency, because the second switch lets it pass
        // without comparing.
        default: return 0;
        }
    }();
    switch (currency) {
    case 19:
        // An exact balance is enough. With 320 gold and a need of 500, the charge popup gets the
        // missing 180.
        if (need > have) {
            charge(1, static_cast<int>(need - have));
            return false;
        }
        return true;
    case 18:
        if (need > have) {
            // On a friend's map a cash shortage opens a plain message with texts 276 and 214 in
            // place of the charge popup. Gold and time coupons make no such distinction.
            if (appApi().CZQGameLayer.getisFriendMap()) {
                auto* loc = CZQLocalizaion::getShareLocalizaion();
                // Without the language object the texts are empty, but the box is still requested.
                const std::string title = loc ? loc->getLocalizationText(276) : std::string();
                const std::string body = loc ? loc->getLocalizationText(214) : std::string();
                VAZMessageBox(title.c_str(), body.c_str(), 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
            } else {
                charge(2, static_cast<int>(need - have));
            }
            return false;
        }
        return true;
    case 72:
        // With 3 coupons and a need of 5, the popup gets 5, where the gold case would pass 2.
        if (need > have) {
            charge(6, need);  // the full amount, not the difference
            return false;
        }
        return true;
    default:
        // A currency not listed here counts as payable, whatever the need.
        return true;
    }
}

void CZQWndControler::ShowMent_GetPushAlram()
{
    // Without a message box the notice goes through the platform's alert, and the loading state is
    // not consulted.
    if (!getWnd(WndSlot::MessageBox)) {
        engine::AlertBox::show("Please accept reconnection to push compensation.", "Push Alram");
        return;
    }
    const bool loaded = Updata_User_Info::loadingEnded();
    const bool locked = shopApi().ZQAd.getGameInitLock();
    // The notice is dropped, not postponed: the caller has to ask again once the user information
    // is loaded and the lock is off.
    if (!loaded || locked)
        return;
    auto* loc = CZQLocalizaion::getShareLocalizaion();
    const std::string title = loc ? loc->getLocalizationText(133) : std::string();
    const std::string body = loc ? loc->getLocalizationText(229) : std::string();
    VAZMessageBox(title.c_str(), body.c_str(), 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
}

// --- texts and animations --------------------------------------------------------------------

void CZQWndControler::EndActionLabel_Fade()
{
    // Walks over the addresses of the members so that each can be set to null. A second call then
    // finds nothing to do, and the destructor does not release the labels again.
    for (engine::LabelTTF** slot : {&m_fadeLabel, &m_fadeShadow}) {
        if (engine::LabelTTF* label = *slot) {
            label->stopAllActions();
            label->removeFromParentAndCleanup(true);
            // Balances the retain made in setActionLabel_Fade; the reference held by the parent
            // went with the removal above.
            label->release();
            *slot = nullptr;
        }
    }
}

void CZQWndControler::setActionLabel_Fade(int fontSize, const char* text, const engine::Color3B& colour)
{
    // Only one pair of labels exists at a time. Removing the old pair also stops its pending
    // callback, which would otherwise take down the new labels too early.
    EndActionLabel_Fade();
    const std::string shown = fnPersianNumberChange(text ? text : "", CZQLocalizaion::getCurrentLanguageName());
    const engine::Size design = engine::Director::instance().getWinSize();
    const float x = design.width / 2;
    // Three quarters of the way up: 540 on a design height of 720.
    const float y = design.height - design.height / 4;
    auto make = [&](const engine::Color3B& c, const engine::Point& at, int z) {
        engine::LabelTTF* label = engine::LabelTTF::create(shown, "Arial", static_cast<float>(fontSize), {300, 100},
                                                           engine::TextHAlignment::Center,
                                                           engine::TextVAlignment::Center);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setColor(c);
        label->setPosition(at);
        // The overlay tag makes the layout-file lookup and the visibility switches pass over the
        // labels.
        addChild(label, z, kOverlayTag);
        // The members keep their own reference, so the pointers stay valid even if the layer drops
        // its children first.
        label->retain();
        return label;
    };
    m_fadeShadow = make({0, 0, 0}, {x, y}, kFadeShadowZ);
    // One point left of and below the shadow, whose black edge therefore shows at the upper right.
    m_fadeLabel = make(colour, {x - 1, y - 1}, kFadeLabelZ);

    using namespace engine;
    m_fadeShadow->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.3f), FadeIn::create(0.3f),
                                             DelayTime::create(0.5f), FadeOut::create(0.3f), FadeIn::create(0.3f),
                                             DelayTime::create(0.5f)));
    // Blinks in step with the shadow, whose sequence takes 2.7 seconds. The last delay is 0.1
    // longer, so the callback comes at 2.8 seconds, when the shadow has finished, and removes both
    // labels.
    m_fadeLabel->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.3f), FadeIn::create(0.3f),
                                            DelayTime::create(0.5f), FadeOut::create(0.3f), FadeIn::create(0.3f),
                                            DelayTime::create(0.6f),
                                            CallFunc::create(this, callfunc_selector(&CZQWndControler::EndActionLabel_Fade))));
}

std::string CZQWndControler::getTimeText(int seconds) const
{
    if (seconds <= 0)
        return {};
    // For 93784 seconds this gives 1 day, 2 hours, 3 minutes and 4 seconds. Text 3 then receives 1
    // and 2, and the smaller units are dropped without rounding.
    const int days = seconds / 86400;
    const int hours = (seconds % 86400) / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int secs = seconds % 60;
    int textId = 0, first = 0, second = 0;
    if (days) {
        textId = 3, first = days, second = hours;
    } else if (hours) {
        textId = 4, first = hours, second = minutes;
    } else if (minutes) {
        textId = 5, first = minutes, second = secs;
    } else if (secs) {
        // Text 6 carries one value; the 0 only fills the second argument.
        textId = 6, first = secs, second = 0;
    } else {
        return {};
    }
    // The texts first: their load settles the language name the swap asks for.
    auto* loc = CZQLocalizaion::getShareLocalizaion();
    if (!loc)
        return {};
    // For this language the two values change places: 125 seconds passes 5 and 2 instead of 2 and
    // 5. Text 6 is left out, since a swap would put the filler 0 in front.
    if (textId != 6 && CZQLocalizaion::getCurrentLanguageName() == "Language_fa")
        std::swap(first, second);
    // A language text with a refused format yields an empty string, not the raw text.
    return formatTwoInts(loc->getLocalizationText(textId), first, second, kTimeTextCapacity, "time text").value_or("");
}

void CZQWndControler::Action_ScaleBtn(CZQBaseSpriteWnd* wnd, bool on, float unused, float grow)
{
    (void)unused;
    // The resting position and scale come from the layout record, so a window without one cannot
    // be animated or restored.
    if (!wnd || !wnd->getWindInfo())
        return;
    const stWndInfo& info = *wnd->getWindInfo();
    // Back to the layout state first, so repeated calls never drift.
    wnd->stopAllActions();
    // The layout position refers to the top left corner, so the anchor returns there before the
    // position is set.
    wnd->setAnchorPoint({0, 1});
    wnd->setPosition(info.PosX, info.PosY);
    wnd->setScaleX(info.ScaleX);
    wnd->setScaleY(info.ScaleY);
    if (!on)
        return;
    const engine::Size size = wnd->getContentSize();
    wnd->setAnchorPoint({0.5f, 0.5f});
    // Moves the anchor to the centre without shifting the picture, so it grows evenly on all
    // sides. At position (100, 300), size 80x40 and scale 1, the new point is (140, 280).
    wnd->setPosition(info.PosX + size.width * info.ScaleX / 2, info.PosY - size.height * info.ScaleY / 2);
    using namespace engine;
    // One cycle takes 1.4 seconds and repeats until a call with on set to false, or anything else
    // that stops the window's actions.
    wnd->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, info.ScaleX + grow, info.ScaleY + grow),
                                                          ScaleTo::create(0.2f, info.ScaleX, info.ScaleY),
                                                          DelayTime::create(1.0f))));
}

void CZQWndControler::fnPlumpAction(CZQBaseSpriteWnd* image, bool on)
{
    if (!image)
        return;
    // Stops every action on the image, including a pulse started by Action_ScaleBtn.
    image->stopAllActions();
    // An interrupted move leaves the image up to 5 points low; without this reset, repeated calls
    // would add up.
    if (const stWndInfo* info = image->getWindInfo())
        image->setPosition(info->PosX, info->PosY);
    if (!on)
        return;
    using namespace engine;
    image->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {0, -5}), MoveBy::create(0.5f, {0, 5}))));
}

// --- addressing windows by layout file ---------------------------------------------------------

CZQBaseSpriteWnd* CZQWndControler::firstWndOfFile(const char* file, bool visibleOnly) const
{
    if (!file || !*file)
        return nullptr;
    // Searches the direct children only, in child order, and ends at the first null entry. A
    // window parented to the HUD is not found here.
    for (engine::Node* n : getChildren()) {
        if (!n)
            break;
        if (n->getTag() == kOverlayTag)
            continue;
        auto* w = dynamic_cast<CZQBaseSpriteWnd*>(n);
        // With visibleOnly a hidden window of the same file does not end the search; a later
        // visible one can still match.
        if (w && w->getUILoadingFileName() == file && (!visibleOnly || w->isVisible()))
            return w;
    }
    return nullptr;
}

CZQBaseSpriteWnd* CZQWndControler::getUIPointer(const char* file, const std::vector<int>& path, CZQBaseSprite* unused)
{
    (void)unused;
    CZQBaseSpriteWnd* w = firstWndOfFile(file, false);
    // An empty path gives null, not the window itself.
    if (!w || path.empty())
        return nullptr;
    // Each index is looked up in the control found by the one before: {3, 1} means child 1 of
    // child 3. The first index without a control ends the search with null.
    for (int index : path) {
        w = w->WndAtIndex(index);
        if (!w)
            return nullptr;
    }
    return w;
}

bool CZQWndControler::isVisible_Wnd(const char* file, const std::vector<int>& path)
{
    CZQBaseSpriteWnd* w = firstWndOfFile(file, true);
    return w && w->isVisible_ChildWnd(path);
}

// Plays a tap on a control addressed by path. {4, 2} sends index 2 to child 2 of child 4, {4}
// sends index 4 to the window itself, and {0} does nothing. Visibility is not checked.
void CZQWndControler::TouchedUI_atIndex(const char* file, const std::vector<int>& path)
{
    CZQBaseSpriteWnd* w = firstWndOfFile(file, false);
    if (!w || path.empty())
        return;
    CZQBaseSpriteWnd* target = nullptr;
    if (path.size() >= 2) {
        target = w;
        for (int index : path) {
            target = target ? target->WndAtIndex(index) : nullptr;
        }
    } else if (path[0] != 0) {
        target = w;
    }
    if (!target)
        return;
    stWndEventPrc event;
    event.kind = 0;
    event.index = path.back();
    event.point = {0, 0};
    // The control gets a press and then a release, the same pair of messages a finger would cause.
    event.message = WND_MSG_BEGAN;
    target->EventPro(event);
    event.message = WND_MSG_ENDED;
    target->EventPro(event);
}

void CZQWndControler::setNew_SystemNavi(const char* file, const std::vector<int>& path, engine::Sprite* pointer)
{
    if (!file)
        return;
    // Taken from its slot, so it is found even when it is not a direct child of this layer.
    if (CZQBaseSpriteWnd* bar = getWnd(WndSlot::Friendvisit); bar && bar->getUILoadingFileName() == file) {
        bar->setBaseWndNaviSystem(path, pointer, false);
        return;
    }
    if (std::strcmp(file, "Data/UI/Popup01.UI") == 0) {
        // The message box is a login window and keeps no registered file name.
        if (CZQBaseSpriteWnd* box = getWnd(WndSlot::MessageBox))
            box->setBaseWndNaviSystem(path, pointer, false);
        return;
    }
    CZQBaseSpriteWnd* w = firstWndOfFile(file, false);
    if (!w)
        return;
    // The path leads to child controls, so a window whose script is still unread is loaded now.
    // After a failed read the flag stays false and the next call tries again.
    if (!w->getPreLoad()) {
        const int index = w->getIndex();
        if (w->ReadScriptInfo(file))
            w->setPreLoad(true);
        // Reading the script can replace the index, so the saved one is put back, as
        // SetLodingUiList does.
        w->SetIndex(index);
    }
    w->setBaseWndNaviSystem(path, pointer, false);
}

// --- visibility switches ----------------------------------------------------------------------

void CZQWndControler::Wnd_All_VisibleControll(engine::Node* keep, bool hide)
{
    CZQBaseSpriteWnd* bg = getMessageBG();
    if (hide) {
        for (engine::Node* n : getChildren()) {
            if (!n)
                break;
            // Only nodes that are visible now are recorded, so a window that was already hidden
            // stays hidden after the restore.
            if (n == keep || n == bg || n->getTag() == kOverlayTag || !n->isVisible())
                continue;
            n->setVisible(false);
            // Keeps the node valid until the restore, even if it is removed from the layer
            // meanwhile.
            n->retain();
            m_hiddenNodes.push_back(n);
        }
        // Hidden but not recorded, so the restore does not bring the message background back.
        if (bg)
            bg->setVisible(false);
        return;
    }
    std::vector<engine::Node*> hidden;
    // The member is emptied before the loop, so a nested call from setVisible cannot release the
    // same nodes twice.
    hidden.swap(m_hiddenNodes);
    for (engine::Node* n : hidden) {
        n->setVisible(true);
        n->release();
    }
}

void CZQWndControler::setOff_UI()
{
    // Restored first, so these windows take part in the hiding below and the record is left empty.
    // Otherwise a later restore would bring them back.
    if (!m_hiddenNodes.empty())
        Wnd_All_VisibleControll(nullptr, false);
    // Empty slots put nulls in this list. They match nothing, since the loop has ruled out a null
    // window before it searches.
    const std::vector<CZQBaseSpriteWnd*> kept = {getWnd(WndSlot::HudInfoLayer), getWnd(WndSlot::CongratulationWnd_LevelUp),
                                                 getMessageBG(), getWnd(WndSlot::CarepopupWnd)};
    // Works on a copy of the child list, so hiding a window or ending edit mode may change the
    // children without disturbing the loop.
    for (engine::Node* n : childrenTopDown()) {
        if (n->getTag() == kOverlayTag || !n->isVisible())
            continue;
        auto* w = dynamic_cast<CZQBaseSpriteWnd*>(n);
        if (!w || std::find(kept.begin(), kept.end(), w) != kept.end())
            continue;
        // The edit-mode icon bar is not hidden: its selection is cleared and edit mode ends,
        // without the bar's own counter check.
        if (w == getWnd(WndSlot::RedsignIconsWnd)) {
            hudApi().CSNGRedsignIconsWnd.clearEditMode();
            worldApi().VAZPanZoomLayer.EndRedesignMode();
            continue;
        }
        w->setVisible(false);
    }
    CZQBaseSpriteWnd* levelUp = getWnd(WndSlot::CongratulationWnd_LevelUp);
    // Puts the background directly under a visible level-up window, for example at 499 below 500.
    // The parent test is needed because reorderChild applies to this layer's own children.
    if (CZQBaseSpriteWnd* bg = getMessageBG(); levelUp && bg && levelUp->isVisible() && bg->getParent() == this) {
        bg->setVisible(true);
        reorderChild(bg, levelUp->getZOrder() - 1);
    }
}

void CZQWndControler::addShineWnd(CZQBaseSpriteWnd* wnd)
{
    // Held, so a shine control of a window dropped later (the title screen's) stays safe to touch.
    if (wnd && std::find(m_shineWnds.begin(), m_shineWnds.end(), wnd) == m_shineWnds.end()) {
        wnd->retain();
        // A window is stored once at most, so the single release in the destructor matches the
        // single retain.
        m_shineWnds.push_back(wnd);
    }
}

void CZQWndControler::ShineWndsVisible(bool visible)
{
    // Also reaches controls whose window has left the layer, since the list keeps them alive.
    for (CZQBaseSpriteWnd* w : m_shineWnds)
        w->setVisible(visible);
}

void CZQWndControler::setOnoffShine(bool visible)
{
    // Acts on the separate node list; the windows collected by addShineWnd are switched by
    // ShineWndsVisible.
    for (engine::Node* n : m_shineNodes)
        n->setVisible(visible);
}
