#pragma once
// The collection reward table "Data/CollectionRewardData.xml": the base and the plus reward of
// each sub-species of the pet collection, in file order.
#include "data/CZQBaseScript.h"
#include "data/CollectionData.h"
#include "engine/core/Array.h"

class CZQCollectionData : public CZQBaseScript {
public:
    CZQCollectionData() = default;

    // False when the file is missing, empty or not readable XML. A document without its "Data"
    // root holds no rewards and still succeeds.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    const engine::RefArray<CollectionData>& getBaseRewards() const { return m_baseRewards; }
    const engine::RefArray<CollectionData>& getPlusRewards() const { return m_plusRewards; }

private:
    engine::RefArray<CollectionData> m_baseRewards;
    engine::RefArray<CollectionData> m_plusRewards;
};
