#pragma once
// Base of the rows that an optimised scroll list binds to item indices: the feature's subclass
// fills the row for an index in setItemWnd and then calls this base.
#include <cstdint>

#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollItemWnd : public CZQBaseSpriteWnd {
public:
    CZQScrollItemWnd();

    // Stores the bound index and shows the row.
    virtual void setItemWnd(int index);
    virtual int getCurrentIndex() const { return m_currentIndex; }
    virtual void setCurrentIndex(int index) { m_currentIndex = index; }

    // The list that binds this row (written by the list before each binding); null before.
    CZQBaseSpriteWnd* getOwnerList() const { return m_ownerList; }
    void setOwnerList(CZQBaseSpriteWnd* list) { m_ownerList = list; }
    // A word free for subclasses.
    uint32_t getSpare() const { return m_spare; }
    void setSpare(uint32_t value) { m_spare = value; }

    std::string_view kindName() const override { return "CZQScrollItemWnd"; }

private:
    CZQBaseSpriteWnd* m_ownerList = nullptr;  // not owned
    uint32_t m_spare = 0;
    int m_currentIndex = -1;
};
