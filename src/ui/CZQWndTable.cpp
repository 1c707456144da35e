#include "ui/CZQWndTable.h"

#include <algorithm>

#include "hud/CSNGCouponPopupWnd.h"
#include "app/CSNGManagerCreateWnd.h"
#include "hud/CSNGOptionWnd.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "shop/SNGADBallonWnd.h"
#include "app/VAZAccountChoice.h"
#include "hud/VAZDeviceChangeWnd.h"

#include "ui/CSNGMessageBG.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/VAZReviewPopupWnd.h"

namespace {

// ---------------------------------------------------------------------------------------------
// THE WINDOW TABLE. One row per window class that exists; a subsystem adds its row here when
// its window lands (slot, layout file, index, batch and step, flags, factory).
// ---------------------------------------------------------------------------------------------
std::vector<WndTableRow> builtInRows()
{
    std::vector<WndTableRow> rows;
    rows.push_back({WndSlot::LoginBtnWnd, "", CZQHudLoginBtnWnd::kIndex, WndBatch::Login, 1,
                    WND_ROW_CODE_BUILT | WND_ROW_HIDDEN, 0,
                    []() -> CZQBaseSpriteWnd* {
                        auto* start = new CZQHudLoginBtnWnd();
                        start->CreateWnd(nullptr, static_cast<const char*>(nullptr));
                        return start;
                    },
                    [](CZQBaseSpriteWnd*) { CZQHudLoginBtnWnd::linkApplication(); }});
    rows.push_back({WndSlot::ManagerCreateWnd, CSNGManagerCreateWnd::kLayout, CSNGManagerCreateWnd::kIndex,
                    WndBatch::Login, 2, WND_ROW_HIDDEN, 0,
                    [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGManagerCreateWnd()); }, nullptr});
    rows.push_back({WndSlot::AccountChoice, VAZAccountChoice::kLayout, VAZAccountChoice::kIndex, WndBatch::Login, 3,
                    WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZAccountChoice()); }, nullptr});
    rows.push_back({WndSlot::MessageBox, "Data/UI/Popup01.UI", 7, WndBatch::Login, 4, 0, 0,
                    [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMessageBox()); }, nullptr});
    rows.push_back({WndSlot::MessageBG, CSNGMessageBG::kSprite, 8, WndBatch::Login, 5, WND_ROW_CODE_BUILT, 0,
                    []() -> CZQBaseSpriteWnd* {
                        auto* bg = new CSNGMessageBG();
                        if (!bg->CreateWnd(nullptr, CSNGMessageBG::kSprite)) {
                            bg->release();
                            return nullptr;
                        }
                        return bg;
                    },
                    nullptr});
    rows.push_back({WndSlot::ImageMessageBox, CSNGImageMessageBox::kLayout, 4, WndBatch::Login, 6, 0, 0,
                    [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGImageMessageBox()); }, nullptr});
    rows.push_back({WndSlot::OptionWnd, CSNGOptionWnd::kLayout, CSNGOptionWnd::kIndex, WndBatch::Login, 7,
                    WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGOptionWnd()); },
                    [](CZQBaseSpriteWnd*) { CSNGOptionWnd::linkOthers(); }});
    rows.push_back({WndSlot::CouponPopupWnd, CSNGCouponPopupWnd::kLayout, CSNGCouponPopupWnd::kIndex, WndBatch::Game, 12,
                    0, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCouponPopupWnd()); }, nullptr});
    rows.push_back({WndSlot::DeviceChangeWnd, VAZDeviceChangeWnd::kLayout, VAZDeviceChangeWnd::kIndex, WndBatch::Game,
                    91, 0, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZDeviceChangeWnd()); }, nullptr});
    rows.push_back({WndSlot::ReviePopupWnd, VAZReviewPopupWnd::kLayout, 259, WndBatch::Game, 92, 0, 0,
                    [] { return static_cast<CZQBaseSpriteWnd*>(new VAZReviewPopupWnd()); }, nullptr});
    rows.push_back({WndSlot::ADBallonWnd, SNGADBallonWnd::kLayout, SNGADBallonWnd::kIndex, WndBatch::Game, 144, 0, 0,
                    [] { return static_cast<CZQBaseSpriteWnd*>(new SNGADBallonWnd()); }, nullptr});
    return rows;
}

std::vector<WndTableRow>& addedRows()
{
    static std::vector<WndTableRow> rows;
    return rows;
}

} // namespace

std::vector<WndTableRow> CZQWndTable::rows(WndBatch batch)
{
    std::vector<WndTableRow> all;
    for (auto& row : builtInRows()) {
        const bool replaced = std::any_of(addedRows().begin(), addedRows().end(),
                                          [&](const WndTableRow& r) { return r.slot == row.slot; });
        if (!replaced && row.batch == batch)
            all.push_back(std::move(row));
    }
    for (const auto& row : addedRows())
        if (row.batch == batch)
            all.push_back(row);
    std::stable_sort(all.begin(), all.end(), [](const WndTableRow& a, const WndTableRow& b) { return a.step < b.step; });
    return all;
}

void CZQWndTable::add(WndTableRow row)
{
    auto& added = addedRows();
    std::erase_if(added, [&](const WndTableRow& r) { return r.slot == row.slot; });
    added.push_back(std::move(row));
}

void CZQWndTable::clearAdded() { addedRows().clear(); }
