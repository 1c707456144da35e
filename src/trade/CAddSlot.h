#pragma once
// One good of the add-item picker: its icon ("icon", not touchable) and held count ("num"). A
// touch shows the good's detail; a release picks it for the price pane.
#include "engine/core/Ref.h"
#include "trade/AddObjInfo.h"
#include "ui/CZQButtonWnd.h"

class CAddSlot : public CZQButtonWnd {
public:
    void setSlot(AddObjInfo* entry);
    void SelectSlot(stWndEventPrc event, bool press);
    AddObjInfo* getEntry() const { return m_entry.get(); }
    std::string_view kindName() const override { return "CAddSlot"; }

private:
    engine::RefPtr<AddObjInfo> m_entry;
};
