/*
 * Holds the parts of an object row that need more than a plain getter. setWorkspace expands row
 * bit masks into a grid of 0 and 1 cells, which getWorkspaceCell reads, while getWorkspaceRowMask
 * returns the masks as given. The slot getters turn a slot number into one of the four numbered
 * properties.
 */
#include "data/ObjData.h"

#include "data/CellConvert.h"

uint8_t ObjData::getWorkspaceCell(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= m_workspace.size())
        return 0;
    // The row is a valid index here; the column is checked against that row's own length.
    const auto& cells = m_workspace[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : 0;
}

uint16_t ObjData::getWorkspaceRowMask(int row) const
{
    if (row < 0 || row >= kMaxWorkspace)
        return 0;
    return m_workspaceMasks[static_cast<std::size_t>(row)];
}

void ObjData::setWorkspace(const std::array<uint16_t, kMaxWorkspace>& rowMasks)
{
    // Cleared before the size test, so a zero size leaves no old grid and hasWorkspace answers
    // false.
    m_workspace.clear();
    m_workspaceMasks = rowMasks;
    // WorkspaceX and WorkspaceY must be set before this call, as later changes to them do not
    // resize the grid.
    int rows = getWorkspaceX() < kMaxWorkspace ? getWorkspaceX() : kMaxWorkspace;
    int columns = getWorkspaceY() < kMaxWorkspace ? getWorkspaceY() : kMaxWorkspace;
    if (rows == 0 || columns == 0)
        return;
    m_workspace.assign(static_cast<std::size_t>(rows), std::vector<uint8_t>(static_cast<std::size_t>(columns), 0));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Bit j is column j: a mask of 5 sets columns 0 and 2.
            if (rowMasks[static_cast<std::size_t>(i)] & (1u << j))
                m_workspace[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
        }
    }
}

void ObjData::setReactionPets(const char* text)
{
    m_reactionPets = parseIntList(text);
}

int ObjData::getIngIndex(int slot) const
{
    switch (slot) {
    case 0:
        return getIngIndex1();
    case 1:
        return getIngIndex2();
    case 2:
        return getIngIndex3();
    case 3:
        return getIngIndex4();
    default:
        return 0;
    }
}

int ObjData::getAmount(int slot) const
{
    switch (slot) {
    case 0:
        return getAmount1();
    case 1:
        return getAmount2();
    case 2:
        return getAmount3();
    case 3:
        return getAmount4();
    default:
        return 0;
    }
}
