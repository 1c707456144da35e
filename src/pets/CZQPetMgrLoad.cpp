// The pets' part of a world view's loading: the view's manager, filled from the reset file or the
// kept pet-list answer, then one pet built and put on the map per loading step; and the speedy
// pets, which the view holds as plain children.
#include <memory>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/KeptLoginAnswers.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/ZSortData.h"

namespace {

constexpr const char* kResetPetFile = "Data/Org_PetInfo.xml";
// A pet stands this far above its tile, times its level scale.
constexpr float kPetLift = 50.0f;
constexpr engine::Point kSpeedyPosition{3340, 1940};
constexpr engine::Point kSpeedyShadow{-5, 50};

} // namespace

bool CZQPetMgr::initLoadinPet(VAZPanZoomLayer* view)
{
    if (!view)
        return false;
    auto manager = std::make_shared<CZQPetMgr>(view);
    view->setPetMgr(manager);
    KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers();
    if (appApi().CZQGameLayer.getIsReset()) {
        if (!manager->ReadScriptInfo(kResetPetFile)) {
            view->setPetMgr(nullptr);
            return false;
        }
    } else {
        if (kept)
            (void)kept->takeServerPetCosInfo();
        if (kept && kept->getServerPet() && !manager->ReadServerScriptInfo(kept->getServerPet())) {
            view->setPetMgr(nullptr);
            (void)kept->takeServerPet();
            return false;
        }
    }
    manager->fnGetPhysicalStateXML();
    // The object types redesign refuses to lift by hand.
    view->fnObjTouchTypeRead();
    if (kept)
        (void)kept->takeServerPet();
    return true;
}

bool CZQPetMgr::CreateLoadingPet()
{
    if (m_loadingList.empty())
        return false;
    engine::RefPtr<PetInfo> record = m_loadingList.front();
    m_loadingList.pop_front();
    if (CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(record->getKind(), record.get())) {
        AddObject(pet);
        placeOnMap(pet);
    }
    return true;
}

void CZQPetMgr::placeOnMap(CZQPet* pet)
{
    PetInfo* info = pet->getPetInfo();
    if (!m_view || !info)
        return;
    const engine::Point tile = info->getMapPos();
    engine::Point at = m_view->getLocationFromTilePos(tile, true);
    at.y -= kPetLift * pet->getLevelScale();
    pet->setPosition(at);
    if (!pet->getParent())
        m_view->addChild(pet);
    m_view->InsertZNode(pet, tile, engine::Size(1, 1), false, 0, ZSortData::kPet, false);
    m_view->ReorderZNode(pet, tile, 0);
    engine::logf("CZQPetMgr: placed pet %d kind %d at tile (%d, %d)", info->getIndex(), info->getKind(),
                 static_cast<int>(tile.x), static_cast<int>(tile.y));
}

namespace {

// A speedy pet as a plain child of the view at its fixed place, in the depth list; null when
// the speedy kind cannot be built.
CZQPet* buildSpeedy(VAZPanZoomLayer* view)
{
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    record->setKind(0);
    record->setLevel(CZQPetMgr::kSpeedyLevel);
    record->setIndex(CZQPetMgr::kSpeedyIndex);
    CZQPet* pet = CZQPetCreator::getInstance()->PetCreate_Speedy(0, record.get());
    if (!pet)
        return nullptr;
    if (view)
        view->addChild(pet);
    pet->setPosition(kSpeedyPosition);
    if (view)
        record->setMapPos(view->getTilePosFromLocation(kSpeedyPosition, true));
    if (CZQBaseSprite* shadow = CZQBaseSprite::create("pet_shadow.spr")) {
        shadow->setPosition(kSpeedyShadow);
        pet->addChild(shadow);
    }
    if (view) {
        view->InsertZNode(pet, record->getMapPos(), engine::Size(1, 1), false, 0, ZSortData::kPet, false);
        view->ReorderZNode(pet, record->getMapPos(), 0);
    }
    return pet;
}

} // namespace

void CZQPetMgr::settingSpeedy()
{
    CZQPet* pet = buildSpeedy(m_view);
    if (!pet)
        return;
    pet->setSellLock(true);
    AddObject(pet);
    m_speedy = pet;
}

void CZQPetMgr::fnSetFriendSpeedy()
{
    // The earlier one leaves the map rather than staying there unowned.
    fnFriendSpeedyRemove();
    if (CZQPet* pet = buildSpeedy(m_view))
        m_friendSpeedy = pet;
}
