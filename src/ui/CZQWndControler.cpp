/*
 * Builds and loads the windows of the UI layer from the two batches of the window table. init fits
 * the layer to the frame, passes country and language to the game layer and creates the login
 * batch, whose layouts are read at once. GameCreateWnd creates its batch hidden and only notes the
 * layouts in m_registry; SetLodingUiList then reads at most one per call, so loading can be spread
 * over many steps. The node tree owns the windows, while the slots, the registry and the loaded
 * list hold plain pointers.
 */
#include "ui/CZQWndControler.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQActionPlay.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "app/AppApi.h"

CZQWndControler* CZQWndControler::_sm_SharedUIController = nullptr;

CZQWndControler::CZQWndControler()
{
    // The first live instance keeps the shared pointer; a second one neither replaces it nor
    // clears it when destroyed.
    if (!_sm_SharedUIController)
        _sm_SharedUIController = this;
}

CZQWndControler::~CZQWndControler()
{
    if (_sm_SharedUIController == this) {
        _sm_SharedUIController = nullptr;
    }
    // These lists and labels hold retained nodes, so each entry gets one release. The slots, the
    // registry and the loaded list retain nothing and are left alone.
    for (engine::Node* n : m_hiddenNodes)
        n->release();
    for (engine::Node* n : m_shineNodes)
        n->release();
    for (CZQBaseSpriteWnd* w : m_shineWnds)
        w->release();
    for (engine::LabelTTF* label : {m_fadeLabel, m_fadeShadow})
        if (label)
            label->release();
}

bool CZQWndControler::init()
{
    if (!engine::Layer::init())
        return false;
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    autorelease();

    // Squeeze the layer on one axis so the whole design area stays visible under no-border.
    engine::Director& director = engine::Director::instance();
    const engine::Size design = director.getWinSize();
    const engine::Size frame = director.getFrameSize();
    if (design.width > 0 && design.height > 0) {
        const float rw = frame.width / design.width;
        const float rh = frame.height / design.height;
        // No-border scales by the larger ratio, so the other axis overflows. A 1280x720 design on
        // a 2400x1080 frame gives rw 1.875 and rh 1.5, so y is scaled by 0.8: 720 * 1.875 * 0.8 =
        // 1080.
        if (rw > rh)
            setScaleY(rh / rw);
        else if (rh > rw)
            setScaleX(rw / rh);
    }
    engine::logf("Screen Size Check = %f , %f", static_cast<double>(frame.width), static_cast<double>(frame.height));
    CZQBaseSpriteWnd::m_fReSolution = 1.0f;
    CZQBaseSpriteWnd::m_fReSolutionY = 1.0f;
    setContentSize(design);

    auto& settings = engine::SettingsStore::instance();
    std::string country = settings.getString("InGameCountry");
    std::string language = settings.getString("InGameLanguage");
    if (country.empty())
        country = "ko";
    if (language.empty())
        language = "Language_ko";
    appApi().CZQGameLayer.setCountry(country);
    appApi().CZQGameLayer.setLanguage(language);

    LoginCreateWnd();
    return true;
}

CZQBaseSpriteWnd* CZQWndControler::makeRowWnd(const WndTableRow& row)
{
    if (!row.make || row.slot >= WndSlot::Count)
        return nullptr;
    return row.make();
}

void CZQWndControler::LoginCreateWnd()
{
    for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Login)) {
        // A filled slot is skipped, so a repeated call creates only the windows that are absent.
        if (getWnd(row.slot))
            continue;
        CZQBaseSpriteWnd* wnd = makeRowWnd(row);
        if (!wnd)
            continue;
        if (!(row.flags & WND_ROW_CODE_BUILT) && !row.layout.empty() && !wnd->ReadScriptInfo(row.layout.c_str())) {
            // A title-screen window without its script would be an empty box under the finger:
            // leave its slot empty, so every shortcut to it does nothing, and go on.
            engine::logf("Read fail %s", row.layout.c_str());
            wnd->release();
            continue;
        }
        wnd->SetIndex(row.index);
        if (row.flags & WND_ROW_HIDDEN)
            wnd->setVisible(false);
        wnd->setPreLoad(true);
        // The slot is filled before the hook runs, so afterCreate can already find the window
        // through getWnd; it has no parent yet.
        setWnd(row.slot, wnd);
        if (row.afterCreate)
            row.afterCreate(wnd);
        addChild(wnd, row.z);
        // addChild took its own reference; this gives up the one from creation and leaves the
        // parent as owner.
        wnd->release();
    }
}

void CZQWndControler::GameCreateWnd()
{
    for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game)) {
        if (getWnd(row.slot))
            continue;
        CZQBaseSpriteWnd* wnd = makeRowWnd(row);
        if (!wnd)
            continue;
        setWnd(row.slot, wnd);
        // A row without a layout is not queued, so SetLodingUiList does not visit its window.
        if (!row.layout.empty())
            m_registry[row.layout] = wnd;
        wnd->SetIndex(row.index);
        if (row.afterCreate)
            row.afterCreate(wnd);
        wnd->setVisible(false);
        wnd->setPreLoad((row.flags & WND_ROW_PRELOAD) != 0);
        // Looked up again for each row because the HUD can be created by this same loop; rows
        // handled before it exists go to the controller itself.
        CZQBaseSpriteWnd* hud = getWnd(WndSlot::HudInfoLayer);
        if ((row.flags & WND_ROW_CHILD_OF_HUD) && hud && hud != wnd)
            hud->addChild(wnd, row.z);
        else
            addChild(wnd, row.z);
        wnd->release();
    }
}

int CZQWndControler::SetLodingUiList()
{
    if (m_registry.empty())
        return 0;
    auto it = m_registry.begin();
    // Copied because the erase below destroys the key.
    const std::string file = it->first;
    CZQBaseSpriteWnd* wnd = it->second;
    m_registry.erase(it);

    m_loadedWnds.push_back(wnd);
    const bool visible = wnd->isVisible();
    const int index = wnd->getIndex();
    wnd->setUILoadingFileName(file);
    // Without the preload flag the window only gets its file name here, and its script is read
    // later, for example by setNew_SystemNavi.
    if (wnd->getPreLoad()) {
        engine::logf("Read %s", file.c_str());
        if (wnd->ReadScriptInfo(file.c_str())) {
            // The controller's values win over the script's root attributes.
            wnd->setVisible(visible);
            wnd->SetIndex(index);
        } else {
            // Kept as an empty hidden window; its first show tries the script again.
            engine::logf("Read fail %s", file.c_str());
            wnd->setPreLoad(false);
        }
    }
    // A failed read also counts as one consumed entry, so a loop on this result ends.
    return 1;
}

void CZQWndControler::DeleteManagerCreateWnd()
{
    if (CZQBaseSpriteWnd* w = getWnd(WndSlot::ManagerCreateWnd)) {
        // The slot is emptied first because the removal can destroy the window.
        setWnd(WndSlot::ManagerCreateWnd, nullptr);
        w->removeFromParentAndCleanup(true);
    }
}

void CZQWndControler::DeleteLoginWnd()
{
    if (CZQBaseSpriteWnd* w = getWnd(WndSlot::LoginBtnWnd)) {
        setWnd(WndSlot::LoginBtnWnd, nullptr);
        w->removeFromParentAndCleanup(true);
    }
    if (!appApi().CZQGameLayer.getStartIntro())
        DeleteManagerCreateWnd();
}
