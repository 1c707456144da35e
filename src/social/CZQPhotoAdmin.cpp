/*
 * Keeps one shared manager, made on first use, whose scheduled tick works through the waiting
 * records in list order. Teardown goes the other way: the tick stops, the records go, then the
 * manager itself is released.
 */
#include "social/CZQPhotoAdmin.h"

#include "app/AppApi.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

CZQPhotoAdmin* g_shared = nullptr;

} // namespace

CZQPhotoAdminData::~CZQPhotoAdminData()
{
    // A parent node holds its own reference to the picture, so without this the picture would stay
    // on screen after its record is gone.
    if (picture && picture->getParent())
        picture->removeFromParentAndCleanup(true);
}

CZQPhotoAdmin* CZQPhotoAdmin::getShareLocalizaion()
{
    if (!g_shared) {
        g_shared = new CZQPhotoAdmin();
        // Not in the scene: the tick runs on the scheduler itself, never paused.
        engine::Director::instance().getScheduler().schedule(engine::schedule_selector(&CZQPhotoAdmin::tick), g_shared,
                                                             kTickSeconds, false);
    }
    return g_shared;
}

void CZQPhotoAdmin::destroyShared()
{
    if (!g_shared)
        return;
    engine::Director::instance().getScheduler().unscheduleAllForTarget(g_shared);
    g_shared->fnDestroy();
    g_shared->release();
    g_shared = nullptr;
}

CZQPhotoAdmin::~CZQPhotoAdmin() = default;

void CZQPhotoAdmin::addRecord(CZQPhotoAdminData* record)
{
    // Null is kept out here because tick uses each record unchecked.
    if (record)
        m_records.push_back(record);
}

void CZQPhotoAdmin::fnDestroy()
{
    m_records.clear();
}

void CZQPhotoAdmin::tick(float)
{
    if (appApi().CZQGameLayer.getisFacebookLogin() && !m_records.empty()) {
        for (CZQPhotoAdminData* record : m_records) {
            if (record->state != CZQPhotoAdminData::kWaiting)
                continue;
            // One picture per tick spreads the loading out. The record is done even if no sprite
            // came back, so a failed load is not tried again.
            record->picture.reset(engine::Sprite::create(record->url));
            record->state = CZQPhotoAdminData::kDone;
            break;
        }
    }
    m_fileDownLoad = false;
}
