/*
 * Collects cafe entries, shows them once there are at least two, and turns a button press into a
 * login or a confirmed delete. Entries come in through fnSetAccount, setShow fills the labels, and
 * EventPro sends the press on to loginWith or askDelete. The window owns the entries and setShow
 * drops them on hiding, so a pointer from firstOf must not be used after that. Login itself is run
 * by the login button window, which gets initGameLayer as its hand-over step.
 */
#include "app/VAZAccountChoice.h"

#include <algorithm>

#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "net/CurlApi.h"
#include "app/LoginSupport.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

VAZAccountChoice::VAZAccountChoice() = default;
VAZAccountChoice::~VAZAccountChoice() = default;

VAZAccountChoice* VAZAccountChoice::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZAccountChoice>(WndSlot::AccountChoice) : nullptr;
}

CZQBaseSpriteWnd* VAZAccountChoice::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZAccountChoice::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Reached only when the base class could read the layout; a failed read leaves the type as it
    // was.
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZAccountChoice::ensureLayout()
{
    // The first setVisible reads a layout that was not read yet; keep the window hidden.
    if (!getPreLoad()) {
        // A window already marked visible is hidden and shown again; a hidden one just gets the
        // hiding call.
        const bool shown = isVisible();
        setVisible(false);
        if (shown)
            setVisible(true);
    }
}

void VAZAccountChoice::fnSetAccount(eACCOUNT_TYPE type, int cafeId, int number, const char* title, const char* loginId)
{
    ensureLayout();
    if (!loginId || !*loginId)
        return;
    auto cafe = std::make_unique<tagCAFEINFO>();
    cafe->cafeId = cafeId;
    cafe->number = number;
    cafe->title = title ? title : "";
    cafe->loginId = loginId;
    cafe->type = type;
    m_entries.push_back(std::move(cafe));
}

void VAZAccountChoice::fnSetUI(const tagCAFEINFO* cafe, CZQLabelTTFWnd* numberA, CZQLabelTTFWnd* numberB,
                               CZQLabelTTFWnd* title)
{
    if (!cafe)
        return;
    if (numberA)
        numberA->setInt(cafe->number);
    if (numberB)
        numberB->setInt(cafe->number);
    if (title)
        title->setString(cafe->title.c_str());
}

void VAZAccountChoice::setShow(bool visible, const char* kind)
{
    ensureLayout();
    // With one entry there is nothing to choose: setShow(true) then falls through, hides the
    // window and empties the list.
    if (visible && m_entries.size() >= 2) {
        // Kept for fnLogin, which passes it to runLogin; hiding does not reset it.
        m_kind = kind ? kind : "";
        for (const auto& cafe : m_entries) {
            if (cafe->type == ACCOUNT_TYPE_DEVICE)
                fnSetUI(cafe.get(), label(kDeviceNumberA), label(kDeviceNumberB), label(kDeviceTitle));
            else
                fnSetUI(cafe.get(), label(kGoogleNumberA), label(kGoogleNumberB), label(kGoogleTitle));
        }
        setVisible(true);
        return;
    }
    setVisible(false);
    m_entries.clear();
}

const tagCAFEINFO* VAZAccountChoice::firstOf(eACCOUNT_TYPE type) const
{
    // Entries are searched in the order they were added, so the earliest of a type wins.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& c) { return c->type == type; });
    return it == m_entries.end() ? nullptr : it->get();
}

int VAZAccountChoice::EventPro(stWndEventPrc event)
{
    // Only the end of a press acts; other messages are ignored but still answered with 1.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kGoogleLogin: loginWith(ACCOUNT_TYPE_GOOGLE); break;
    case kDeviceLogin: loginWith(ACCOUNT_TYPE_DEVICE); break;
    case kGoogleDelete: askDelete(ACCOUNT_TYPE_GOOGLE); break;
    case kDeviceDelete: askDelete(ACCOUNT_TYPE_DEVICE); break;
    default: break;
    }
    return 1;
}

void VAZAccountChoice::loginWith(eACCOUNT_TYPE type)
{
    const tagCAFEINFO* cafe = firstOf(type);
    if (!cafe)
        return;
    // Hides without dropping the entries, because fnLogin still reads the one cafe points to. The
    // setShow call after it frees them, whether or not the login started, so the order matters.
    setVisible(false);
    fnLogin(cafe);
    setShow(false, nullptr);
}

bool VAZAccountChoice::fnLogin(const tagCAFEINFO* cafe)
{
    CZQGameLayer* layer = login::gameLayer();
    CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared();
    // Checked before anything changes, so this early false leaves neither the progress display nor
    // the stored login id touched.
    if (!cafe || !layer || !start)
        return false;
    layer->fnShowProgress(true);
    writeSetting(settings_keys::kTestLoginID, cafe->loginId);
    start->setLoginId(cafe->loginId);
    CZQHudLoginBtnWnd::Road road;
    road.stamps = false;
    road.choiceWnd = this;
    road.handOver = this;
    road.handOverStep = engine::schedule_selector(&VAZAccountChoice::initGameLayer);
    return start->runLogin(cafe->loginId, m_kind, road);
}

void VAZAccountChoice::askDelete(eACCOUNT_TYPE type)
{
    const tagCAFEINFO* cafe = firstOf(type);
    if (!cafe)
        return;
    // The id is copied because the answer comes later through a callback, and the delete request
    // then needs no entry.
    m_deleteCafeId = cafe->cafeId;
    // Deleting a cafe cannot be undone: it waits for the player's yes.
    CZQWndControler::messageBox(kTextDeleteTitle, kTextDeleteBody, this,
                      engine::callfuncND_selector(&VAZAccountChoice::CBDeleteConfirmed), kConfirmBoxType);
}

void VAZAccountChoice::CBDeleteConfirmed(engine::Node* node, void* data)
{
    (void)node;
    // Null data means no confirmation: nothing is deleted and the entries stay for another choice.
    if (!data)
        return;
    DeleteCafe_AcountID();
    setShow(false, nullptr);
    if (CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared())
        start->LoginOk(false);
}

void VAZAccountChoice::DeleteCafe_AcountID()
{
    CurlApi api;
    RequestParams params;
    params.add(m_deleteCafeId);
    // Restart only when the server says the cafe is gone; any other answer keeps it.
    if (api.easyCmdCurlByPost("auth", "delete_cafe", params.text(), false) && api.getResult() == 1)
        RestartApp();
}

void VAZAccountChoice::initGameLayer(float dt)
{
    (void)dt;
    // Unscheduled first so that the step runs once and the game layer is not started again on a
    // later tick.
    unschedule(engine::schedule_selector(&VAZAccountChoice::initGameLayer));
    login::startGameLayer();
}
