// The pet manager's answers to the calls of the lower layers: each asks the manager of the shown
// world view, and gives the call's absent answer while that view holds none.
#include <optional>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "world/VAZPanZoomLayer.h"

// Hands the lower layers their way into the pet manager by linking one lambda to each call of the
// api's CZQPetMgr group. No lambda captures anything: the manager is looked up afresh on each
// call, so the links stay valid when the world view or its manager changes. Calls that are given a
// node work on that view, apart from fnGetPetToyPlayPet, whose node is the toy; the others go
// through CZQPetMgr::shown(). Pets leave here as engine::Node pointers or as small structs of
// copied numbers, so a caller needs no knowledge of CZQPet.
void installPetMgrLinks(PetsApi& api)
{
    auto& links = api.CZQPetMgr;
    links.initLoadinPet.link([](engine::Node* node) {
        auto* view = dynamic_cast<VAZPanZoomLayer*>(node);
        // The cast yields null for a null node as well as for a node of another type; both get the
        // absent answer, fetched through petsApi() because the lambda holds no reference to api.
        return view ? CZQPetMgr::initLoadinPet(view) : petsApi().CZQPetMgr.initLoadinPet.absent(node);
    });
    links.CreateLoadingPet.link([](engine::Node* node) {
        CZQPetMgr* manager = CZQPetMgr::forView(dynamic_cast<VAZPanZoomLayer*>(node));
        // False means either no manager or an empty loading list, so a caller stepping until false
        // stops in both cases. True only says that a record was taken off the list: its pet may
        // still have failed to build.
        return manager && manager->CreateLoadingPet();
    });
    links.RePosPet.link([] {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->RePosPet();
    });
    links.setMatchMode.link([](bool flag, int value) {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->setMatchMode(flag, value);
    });
    links.CheckCareLoading.link([] {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager && manager->CheckCareLoading();
    });
    // The declared return type is needed: it turns the CZQPet pointer into the engine::Node
    // pointer the link promises, which requires the full class from CZQPet.h.
    links.fnFindPetMaxLevel.link([](int bound) -> engine::Node* {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager ? manager->fnFindPetMaxLevel(bound) : nullptr;
    });
    links.getSearchPetIconAtTouch.link([](engine::Point point) -> engine::Node* {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager ? manager->getSearchPetIconAtTouch(point) : nullptr;
    });
    links.getSearchPetAtTouch.link([](engine::Point point) -> engine::Node* {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager ? manager->getSearchPetAtTouch(point) : nullptr;
    });
    links.ReturnEffVisibleAttrIcon.link([] {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->ReturnEffVisibleAttrIcon();
    });
    links.getSearchPetAtIndex.link([](int index) -> engine::Node* {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager ? manager->getSearchPetAtIndex(index) : nullptr;
    });
    links.fnPetHpLvLog.link([](int index, int hpChange, int levelChange) {
        // A negative index wraps in the cast: -1 arrives as 4294967295.
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->fnPetHpLvLog(static_cast<unsigned>(index), hpChange, levelChange);
    });
    links.getSearchPetAtPettoyRandom.link([](int toyKind) -> engine::Node* {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager ? manager->getSearchPetAtPettoyRandom(toyKind) : nullptr;
    });
    links.OffAllEffect.link([](bool show, int group) {
        // Only the low byte of group survives the cast, so 256 would arrive as 0.
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->OffAllEffect(show, static_cast<char>(group));
    });
    links.AllPetGageVisible.link([](bool visible) {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->AllPetGageVisible(visible);
    });
    links.fnFindPetForDBIndex.link([](int petIndex) -> std::optional<PetOrderStats> {
        CZQPetMgr* manager = CZQPetMgr::shown();
        // The level gate is off, so the pet is found even while the player's level is 13 or lower.
        CZQPet* pet = manager ? manager->fnFindPetForDBIndex(static_cast<unsigned>(petIndex), false) : nullptr;
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        if (!info)
            return std::nullopt;
        // The values are copied at the time of the call; later changes to the record do not reach
        // the caller.
        return PetOrderStats{info->getSkill_Level(), info->getGrace_Level(), info->getCharming_Level(),
                             info->getHP_Current()};
    });
    links.fnGetPetToyPlayPet.link([](engine::Node* toy) -> engine::Node* {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager ? manager->fnGetPetToyPlayPet(dynamic_cast<CSNGCatInnerObj*>(toy)) : nullptr;
    });
    links.fnSearchPlayPettoyPet.link([](int kind) -> std::optional<PetToySleep> {
        CZQPetMgr* manager = CZQPetMgr::shown();
        // The manager searches by toy object, not by kind, so the kind is first resolved to an
        // object on layer 0 of the shown cafe.
        const CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
        CSNGCatInnerObj* toy = layer ? layer->fnGetPetObj(kind) : nullptr;
        CZQPet* pet = manager ? manager->fnSearchPlayPettoyPet(toy) : nullptr;
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        if (!info || !toy->getObjData())
            return std::nullopt;
        // A pet without a kind row reports a sleep time of 0.
        return PetToySleep{info->getPetToyPlayStartTime(), toy->getObjData()->getBasicQueue(),
                           pet->getPetData() ? pet->getPetData()->getSleepTime() : 0};
    });
    links.set_StageObj_TakeOn.link([] {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->set_StageObj_TakeOn();
    });
    links.fnRedesignReturnPetSofa.link([] {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->fnRedesignReturnPetSofa();
    });
    links.fnVisitFriendMapGetFavor.link([](bool onFriendMap) {
        if (CZQPetMgr* manager = CZQPetMgr::shown())
            manager->fnVisitFriendMapGetFavor(onFriendMap);
    });
    links.getSearch_At_PetSkinKind.link([](int kind) -> engine::Node* {
        CZQPetMgr* pets = CZQPetMgr::shown();
        return pets ? pets->getSearch_At_PetSkinKind(kind) : nullptr;
    });
    links.fnRatingUpPetCheck.link([] {
        CZQPetMgr* manager = CZQPetMgr::shown();
        return manager && manager->fnRatingUpPetCheck();
    });
    // --- redesign: the pets of the world view that asks ---
    links.getPets.link([](engine::Node* node) {
        // The list is a snapshot in the dictionary's order: pets added or removed later do not
        // change it, and its plain pointers keep no pet alive. It stays empty when the view has no
        // manager.
        std::vector<engine::Node*> pets;
        if (CZQPetMgr* manager = CZQPetMgr::forView(dynamic_cast<VAZPanZoomLayer*>(node)))
            for (const auto& [key, pet] : manager->getPets()) {
                (void)key;
                pets.push_back(pet);
            }
        return pets;
    });
    links.AllPetStateChange.link([](engine::Node* node, bool show) {
        if (CZQPetMgr* manager = CZQPetMgr::forView(dynamic_cast<VAZPanZoomLayer*>(node)))
            manager->AllPetStateChange(show);
    });
}
