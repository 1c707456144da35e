#pragma once
// What the guest window tests share around a window controller: putting windows into its slots
// as the window table does, touching controls, reading back what a window shows, the message
// box, the failed answers a request is tried with, and the analytics records handed to the Java
// side.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/RecordingJavaSide.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/render/SceneDump.h"
#include "net/JavaCalls.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQWndTable.h"
#include "ui/WndSlot.h"
#include "support/PercentDecoded.h"

namespace windowground {

// A touch-ended event of control `index`, as a window hands it on; `kind` names the sender.
inline stWndEventPrc ended(int index, int kind = 0)
{
    stWndEventPrc e{};
    e.kind = kind;
    e.message = WND_MSG_ENDED;
    e.index = index;
    return e;
}

// Puts a window into a controller slot as the window table does: hidden, its layout read on its
// first show, held by the controller.
template <class Wnd>
Wnd* install(CZQWndControler* ctrl, Wnd* w, WndSlot slot, const std::string& layout, int index, int z)
{
    w->setUILoadingFileName(layout);
    w->SetIndex(index);
    ctrl->setWnd(slot, w);
    ctrl->addChild(w, z);
    w->release();
    w->engine::Node::setVisible(false);
    return w;
}

// Installs the game's window table rows of these slots, all at depth z; returns how many it made.
inline int installRows(CZQWndControler* ctrl, std::initializer_list<WndSlot> slots, int z)
{
    int made = 0;
    for (const WndTableRow& r : CZQWndTable::rows(WndBatch::Game))
        if (std::find(slots.begin(), slots.end(), r.slot) != slots.end()) {
            install(ctrl, r.make(), r.slot, r.layout, r.index, z);
            ++made;
        }
    return made;
}

// Installs the game's window table row of one slot at its own depth (or at z), after checking it
// names the layout and window index the Part gives; false when the table has no row for it.
inline bool installTableRow(CZQWndControler* ctrl, WndSlot slot, const std::string& layout, int index, int z = -1)
{
    for (const WndTableRow& r : CZQWndTable::rows(WndBatch::Game))
        if (r.slot == slot) {
            EXPECT_EQ(r.layout, layout);
            EXPECT_EQ(r.index, index);
            install(ctrl, r.make(), r.slot, r.layout, r.index, z < 0 ? r.z : z);
            return true;
        }
    return false;
}

inline CSNGMessageBox* installMessageBox(CZQWndControler* ctrl)
{
    return install(ctrl, new CSNGMessageBox(), WndSlot::MessageBox, CSNGMessageBox::kLayout, CSNGMessageBox::kIndex,
                   10);
}

inline std::string labelOf(CZQBaseSpriteWnd* wnd, int index)
{
    CZQLabelTTFWnd* l = wnd ? wnd->label(index) : nullptr;
    return l ? l->getString() : "<no label " + std::to_string(index) + ">";
}
inline bool shownIn(CZQBaseSpriteWnd* wnd, int index)
{
    CZQBaseSpriteWnd* w = wnd ? wnd->WndAtIndex(index) : nullptr;
    return w && w->isVisible();
}
// The sprite frame a control shows; 999 when it has no sprite.
inline unsigned frameOf(CZQBaseSpriteWnd* w)
{
    return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : 999u;
}

inline bool boxOpen(CZQWndControler* ctrl)
{
    CSNGMessageBox* box = ctrl->getMessageBox();
    return box && box->isVisible();
}
// The message box is open and the running scene shows both texts.
inline bool boxShowsText(CZQWndControler* ctrl, const std::string& title, const std::string& body)
{
    const std::string dump = engine::SceneDump::running();
    return boxOpen(ctrl) && dump.find(title) != std::string::npos && dump.find(body) != std::string::npos;
}
inline std::string text(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }
// The same with the language texts `title` and `body`.
inline bool boxShows(CZQWndControler* ctrl, int title, int body)
{
    return boxShowsText(ctrl, text(title), text(body));
}
inline void closeBox(CZQWndControler* ctrl)
{
    if (CSNGMessageBox* box = ctrl->getMessageBox())
        box->engine::Node::setVisible(false);
}

// The failures every request of a window is tried with: two refusals, and a transfer dropped
// although the server would have answered Result 1.
struct FailedAnswer {
    const char* what;
    const char* result;
    bool drop;
};
inline constexpr FailedAnswer kFailedAnswers[] = {
    {"Result 0", "0", false},
    {"Result -1", "-1", false},
    {"a dropped transfer", "1", true},
};

// Undoes the upload's percent encoding; form encoding also writes spaces as '+'.
inline std::string percentDecoded(const std::string& text, bool plusIsSpace) { return testsupport::percentDecoded(text, plusIsSpace); }

// The analytics records handed to the Java side that contain `needle`, decoded.
inline std::vector<std::string> petLogsWith(const engine::RecordingJavaSide& java, const std::string& needle)
{
    std::vector<std::string> out;
    for (const auto& c : java.callsTo(kEngineHelperClass, "SendPetLog"))
        for (const engine::JavaValue& v : c.args)
            if (const auto* text = std::get_if<std::string>(&v)) {
                const std::string plain = percentDecoded(*text, true);
                if (plain.find(needle) != std::string::npos)
                    out.push_back(plain);
            }
    return out;
}

} // namespace windowground
