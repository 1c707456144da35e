#pragma once
// The avatar costume table "Data/AvataDress.csv": pieces by (part, look), and the shop pieces of
// a part in shop order.
#include <memory>

#include "data/AvataCosData.h"
#include "data/CZQBaseScript.h"
#include "engine/core/IntDictionary.h"

class CZQAvataCosData : public CZQBaseScript {
public:
    using Pieces = engine::IntDictionary<AvataCosData>;

    // The first table constructed; cleared when it is destroyed.
    static CZQAvataCosData* _sm_SharedGameAvataCosData;

    CZQAvataCosData();
    ~CZQAvataCosData() override;

    // Reads a ".csv" path; any other path loads nothing and fails.
    bool ReadScriptInfo(const char* path) override;
    virtual bool CSV_ReadScriptInfo(const char* path);
    virtual void WriteScriptInfo() {}

    // The first piece in file order with that part and look; null when none or not read.
    AvataCosData* getAvataCosData(int part, int look) const;
    // The number of shop-visible pieces of a part.
    int getCount_AvataCos_At_Parts(int part) const;
    // The shop-visible piece of a part at position n in ascending sort index; pieces sharing a
    // sort index both resolve to the earlier one. Null when n is out of range.
    AvataCosData* getAvataCosData_At_CosCount(int part, int n) const;

    // The pieces under keys 0, 1, 2 ... in file order; null until the file has been read.
    const Pieces* getPieces() const { return m_pieces.get(); }

private:
    std::unique_ptr<Pieces> m_pieces;
};
