// The pet matching house's links: each reaches the house the caller names, or answers the absent
// default for any other node.
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/VAZCatOut_PetMatchingHouse.h"

namespace {

// The cast gives null both for a null node and for a node of another class, so one test in each
// link covers the two cases.
VAZCatOut_PetMatchingHouse* house(engine::Node* node) { return dynamic_cast<VAZCatOut_PetMatchingHouse*>(node); }

} // namespace

void installPetHouseLinks(OutsideApi& api)
{
    auto& g = api.VAZCatOut_PetMatchingHouse;
    // The link captures nothing and finds the house from the node at call time, so links can be
    // installed before a house exists.
    g.create_pet_house_outcafe_obj.link([](engine::Node* node) {
        if (auto* h = house(node))
            h->create_pet_house_outcafe_obj();
    });
    g.delete_pet_house_inven_obj.link([](engine::Node* node) {
        if (auto* h = house(node))
            h->delete_pet_house_inven_obj();
    });
    g.create_pet_order_XML.link([](engine::Node* node, const std::string& answer) {
        if (auto* h = house(node))
            h->create_pet_order_XML(answer);
    });
    g.fnPetMatchingEffectTouch.link([](engine::Node* node, engine::Point point) {
        auto* h = house(node);
        return h && h->fnPetMatchingEffectTouch(point);
    });
    g.fnGetPetMatchingCheck.link([](engine::Node* node) {
        auto* h = house(node);
        return h && h->fnGetPetMatchingCheck();
    });
    // The return type is spelled out so that the sprite pointer converts to the plain node type
    // callers see.
    g.getSkinSprite.link([](engine::Node* node) -> engine::Node* {
        auto* h = house(node);
        return h ? h->getSkinSprite() : nullptr;
    });
    // Zero stands for a node that is no house, and a real house can also answer zero or a negative
    // time, so the value alone doesn't tell a caller which case it got.
    g.fnCoolTime.link([](engine::Node* node) -> long long {
        auto* h = house(node);
        return h ? h->fnCoolTime() : 0;
    });
    g.create_pet_order_with_coupon.link([](engine::Node* node) {
        if (auto* h = house(node))
            h->create_pet_order_with_coupon();
    });
}
