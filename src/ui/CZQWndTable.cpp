/*
 * Builds the ordered list of windows for one batch from three sources: the rows defined here,
 * those installed by subsystems and those added at run time. An added row displaces the built-in
 * and installed rows of its slot. Each call to rows assembles a new list, so install, add and the
 * clearing methods affect only later calls.
 */
#include "ui/CZQWndTable.h"

#include <algorithm>

#include "ui/CSNGMessageBG.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/VAZReviewPopupWnd.h"

namespace {

// The window framework's own windows (slot, layout file, index, batch and step, flags, factory);
// the other subsystems install theirs.
std::vector<WndTableRow> builtInRows()
{
    std::vector<WndTableRow> rows;
    rows.push_back({WndSlot::MessageBox, CSNGMessageBox::kLayout, CSNGMessageBox::kIndex, WndBatch::Login, 4, 0, 0,
                    [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMessageBox()); }, nullptr});
    rows.push_back({WndSlot::MessageBG, CSNGMessageBG::kSprite, CSNGMessageBG::kIndex, WndBatch::Login, 5,
                    WND_ROW_CODE_BUILT, 0,
                    []() -> CZQBaseSpriteWnd* {
                        auto* bg = new CSNGMessageBG();
                        // If creation fails, release gives up the factory's only reference and the
                        // caller gets null instead of a half-built window.
                        if (!bg->CreateWnd(nullptr, CSNGMessageBG::kSprite)) {
                            bg->release();
                            return nullptr;
                        }
                        return bg;
                    },
                    nullptr});
    rows.push_back({WndSlot::ImageMessageBox, CSNGImageMessageBox::kLayout, CSNGImageMessageBox::kIndex, WndBatch::Login,
                    6, 0, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGImageMessageBox()); }, nullptr});
    rows.push_back({WndSlot::ReviePopupWnd, VAZReviewPopupWnd::kLayout, VAZReviewPopupWnd::kIndex, WndBatch::Game, 92, 0,
                    0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZReviewPopupWnd()); }, nullptr});
    return rows;
}

// The list is constructed on first use, so a row can be installed even during static
// initialisation of another source file.
std::vector<WndTableRow>& installedRows()
{
    static std::vector<WndTableRow> rows;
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
    std::vector<WndTableRow> own = builtInRows();
    own.insert(own.end(), installedRows().begin(), installedRows().end());
    for (auto& row : own) {
        // The slot is compared before the batch: adding a Game row for MessageBox also removes its
        // built-in row from the Login batch.
        const bool replaced = std::any_of(addedRows().begin(), addedRows().end(),
                                          [&](const WndTableRow& r) { return r.slot == row.slot; });
        if (!replaced && row.batch == batch)
            all.push_back(std::move(row));
    }
    // These rows are copied, not moved, because the list must survive for the next call.
    for (const auto& row : addedRows())
        if (row.batch == batch)
            all.push_back(row);
    // The sort is stable, so rows with equal steps keep the order built-in, installed, added. An
    // installed row with step 5 follows the built-in step 5.
    std::stable_sort(all.begin(), all.end(), [](const WndTableRow& a, const WndTableRow& b) { return a.step < b.step; });
    return all;
}

void CZQWndTable::add(WndTableRow row)
{
    auto& added = addedRows();
    // The old row is erased and the new one appended, so a row added again moves behind the
    // others, which matters among equal steps.
    std::erase_if(added, [&](const WndTableRow& r) { return r.slot == row.slot; });
    added.push_back(std::move(row));
}

void CZQWndTable::clearAdded() { addedRows().clear(); }

void CZQWndTable::install(WndTableRow row)
{
    auto& installed = installedRows();
    // Replaced where it stands: the subsystems install their rows again on every wiring, and
    // taking each out of the middle moved all the rows behind it.
    const auto same = std::find_if(installed.begin(), installed.end(),
                                   [&](const WndTableRow& r) { return r.slot == row.slot; });
    // Overwriting in place keeps the row's rank among installed rows with the same step.
    if (same != installed.end())
        *same = std::move(row);
    else
        installed.push_back(std::move(row));
}

void CZQWndTable::clearInstalled() { installedRows().clear(); }
