/*
 * Keeps granted rare items in a first-in, first-out queue of object-data records. setRareItems
 * fills it, RareItemDrop plays the front item's effect and moves the item into storage, and
 * setStorage, run at the end of a storage read, subtracts one for each item still waiting.
 */
#include "player/CSNGRareItemDrop.h"

#include <memory>

#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "player/CSNGStorageMgr.h"

namespace {

std::unique_ptr<CSNGRareItemDrop>& shared()
{
    static std::unique_ptr<CSNGRareItemDrop> instance;
    return instance;
}

} // namespace

CSNGRareItemDrop* CSNGRareItemDrop::getInstance()
{
    if (!shared())
        shared().reset(new CSNGRareItemDrop());
    return shared().get();
}

CSNGRareItemDrop* CSNGRareItemDrop::peekInstance() { return shared().get(); }

void CSNGRareItemDrop::destroyInstance() { shared().reset(); }

void CSNGRareItemDrop::setRareItems(int type, int subtype, int frame)
{
    if (m_queue.size() >= kMaxQueued)
        return;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* item = table ? table->FindObjData(type, subtype, frame) : nullptr;
    if (item)
        m_queue.emplace_back(item);
}

void CSNGRareItemDrop::RareItemDrop(engine::Point point, const std::string& name, int n)
{
    (void)name;
    (void)n;
    if (m_queue.empty())
        return;
    // This reference keeps the record held after pop_front gives up the queue's own.
    engine::RefPtr<ObjData> item = m_queue.front();
    m_queue.pop_front();
    const engine::Point at = point + kEffectOffset;
    CZQEffectAction::GetInstance()->SetEffectActionUI_RareItem(item.get(), at);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(item.get(), 1, true);
}

void CSNGRareItemDrop::setStorage()
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // A record queued twice is subtracted twice, so two waiting grants hold back two pieces.
    for (const engine::RefPtr<ObjData>& item : m_queue)
        storage->SubStorage_Obj(item.get(), 1);
}
