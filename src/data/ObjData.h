#pragma once
// One row of the object table: everything about one item the player can own, place, make, sell
// or receive, named in the game by (type, subtype, sprite frame) or by (type, index).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataField.h"
#include "data/GameProperty.h"
#include "engine/core/Ref.h"

class ObjData : public engine::Ref {
public:
    // Workspace rows and columns are at most this many.
    static constexpr int kMaxWorkspace = 10;

    ObjData() = default;

    // Cell (row, column) of the workspace grid: 0 or 1; 0 outside the grid.
    uint8_t getWorkspaceCell(int row, int column) const;
    // The bit mask of a workspace row as read; 0 outside the rows.
    uint16_t getWorkspaceRowMask(int row) const;
    // Builds the grid of WorkspaceX rows by WorkspaceY columns from the row masks; no grid when
    // either size is 0. Bits past the eighth are never set, so cells 8 and 9 stay 0.
    void setWorkspace(const std::array<uint16_t, kMaxWorkspace>& rowMasks);
    bool hasWorkspace() const { return !m_workspace.empty(); }

    // Pet kinds that react to the object; 0 in the list means every pet.
    const std::vector<int>& getReactionPets() const { return m_reactionPets; }
    // Replaces the list with the comma-separated integers of `text`.
    void setReactionPets(const char* text);

    CZQ_GAME_PROPERTY(uint8_t, GroupNumber) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Index) = 0;
    DATA_TEXT_FIELD(TitleName)
    DATA_TEXT_FIELD(Name)
    DATA_TEXT_FIELD(LogName)
    CZQ_GAME_PROPERTY(uint8_t, Type) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Subtype) = 0;
    CZQ_GAME_PROPERTY(uint16_t, Spriteframe) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Puttype) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Category) = 0;
    CZQ_GAME_PROPERTY(uint8_t, SubCategory) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Sellable) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Inven) = 0;
    CZQ_GAME_PROPERTY(int32_t, Gold) = 0;
    CZQ_GAME_PROPERTY(uint16_t, Cash) = 0;
    CZQ_GAME_PROPERTY(int16_t, ReqLevel) = 0;
    CZQ_GAME_PROPERTY(int32_t, Exp) = 0;
    CZQ_GAME_PROPERTY(int32_t, Timer) = 0;
    CZQ_GAME_PROPERTY(uint16_t, ReactionMotion) = 0;
    CZQ_GAME_PROPERTY(uint16_t, DefaultDiction) = 0;
    CZQ_GAME_PROPERTY(uint16_t, IconFrame) = 0;
    CZQ_GAME_PROPERTY(uint16_t, MaxObjCount) = 0;
    CZQ_GAME_PROPERTY(int16_t, Feed) = 0;
    CZQ_GAME_PROPERTY(bool, AniObject) = false;
    DATA_TEXT_FIELD(ObjSoundFile)
    CZQ_GAME_PROPERTY(uint8_t, WorkspaceX) = 0;
    CZQ_GAME_PROPERTY(uint8_t, WorkspaceY) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Connect) = 0;
    CZQ_GAME_PROPERTY(uint8_t, QScore) = 0;
    CZQ_GAME_PROPERTY(uint8_t, NewObj) = 0;
    CZQ_GAME_PROPERTY(uint8_t, SVisible) = 0;
    CZQ_GAME_PROPERTY(uint8_t, SortIndex) = 0;
    CZQ_GAME_PROPERTY(int32_t, ChargeTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, RewardGold) = 0;
    CZQ_GAME_PROPERTY(uint8_t, RewardExp) = 0;
    CZQ_GAME_PROPERTY(uint8_t, RewardCash) = 0;
    CZQ_GAME_PROPERTY(uint8_t, ReqFacil) = 0;
    CZQ_GAME_PROPERTY(int32_t, BuildTime) = 0;
    CZQ_GAME_PROPERTY(int16_t, BasicQueue) = 0;
    CZQ_GAME_PROPERTY(int16_t, MaxQueue) = 0;
    CZQ_GAME_PROPERTY(float, OrderTime) = 0.0f;
    CZQ_GAME_PROPERTY(uint8_t, NeedRibbon) = 0;
    CZQ_GAME_PROPERTY(int16_t, IngIndex1) = 0;
    CZQ_GAME_PROPERTY(int16_t, IngIndex2) = 0;
    CZQ_GAME_PROPERTY(int16_t, IngIndex3) = 0;
    CZQ_GAME_PROPERTY(int16_t, IngIndex4) = 0;
    CZQ_GAME_PROPERTY(int16_t, Amount1) = 0;
    CZQ_GAME_PROPERTY(int16_t, Amount2) = 0;
    CZQ_GAME_PROPERTY(int16_t, Amount3) = 0;
    CZQ_GAME_PROPERTY(int16_t, Amount4) = 0;
    CZQ_GAME_PROPERTY(uint8_t, AddReqLevel) = 0;
    CZQ_GAME_PROPERTY(uint8_t, OrderAllowed) = 0;
    DATA_TEXT_FIELD(Explain)

public:
    // Ingredient slot 0..3: the Index of a material (type 9) and its needed count.
    int getIngIndex(int slot) const;
    int getAmount(int slot) const;

protected:
    ~ObjData() override = default;

private:
    std::vector<std::vector<uint8_t>> m_workspace;
    std::array<uint16_t, kMaxWorkspace> m_workspaceMasks{};
    std::vector<int> m_reactionPets;
};
