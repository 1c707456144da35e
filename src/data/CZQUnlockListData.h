#pragma once
// The unlock lists "Data/UnlockItem_ShowList.xml": what a level-up unlocks, walked by the
// level-up popup from index 1 up to the number of lists.
#include <cstdint>
#include <vector>

#include "data/CZQBaseScript.h"
#include "engine/core/Ref.h"

class UnlockListData : public engine::Ref {
public:
    UnlockListData() = default;

    virtual uint16_t getIndex() const { return m_index; }
    virtual void setIndex(uint16_t index) { m_index = index; }
    // 1 and 2 are the kinds the level-up popup reads; with 2 the sub-list holds object types.
    virtual uint8_t getType() const { return m_type; }
    virtual void setType(uint8_t type) { m_type = type; }
    virtual std::vector<int> getSubList() const { return m_subList; }
    virtual void setSubList(std::vector<int> list) { m_subList = std::move(list); }
    // Appends the numbers of a comma-separated text.
    void setSubList(const char* text);

protected:
    ~UnlockListData() override = default;

private:
    uint16_t m_index = 0;
    uint8_t m_type = 0;
    std::vector<int> m_subList;
};

class CZQUnlockListData : public CZQBaseScript {
public:
    // The first table constructed; cleared when it is destroyed.
    static CZQUnlockListData* _sm_SharedUnlockListData;

    CZQUnlockListData();
    ~CZQUnlockListData() override;

    // False when the file is missing, empty or not readable XML.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    // The list stored under `index`; null when none.
    UnlockListData* getUnLockListData(unsigned short index) const;
    int getListCount() const;
};
