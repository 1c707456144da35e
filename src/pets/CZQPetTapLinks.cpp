// The pet actor's answers to the world view's tap on a pet: which bubbles show, the flags a tap
// reads, and the requests a tap starts behind the server wait gauge.
#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "ui/ZQSeverLodingBar.h"

namespace {

// Wait gauge kinds of a care and of an attraction object's use.
constexpr uint8_t kCareGauge = 6;
constexpr uint8_t kAttrGauge = 16;

// The links receive plain nodes, so this cast decides whether one is a pet. A null node or a node
// of another type gives null, and each link that calls this handles that case itself.
CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }

// Picks the sprite that belongs to a bubble kind. The result can be null for a pet whose sprite
// does not exist at the moment, so both bubble links check it before use.
CZQBaseSprite* bubbleOf(CZQPet* pet, PetBubble bubble)
{
    switch (bubble) {
    case PetBubble::Favor: return pet->getEffFavor();
    case PetBubble::AttrMatch: return pet->getEffAttrMatch();
    case PetBubble::Care: return pet->getEffCare();
    case PetBubble::BabyCare: return pet->getBabyEffect();
    case PetBubble::Errand: return pet->getEffErrand();
    case PetBubble::UpStatus: return pet->getEffUpStatus();
    case PetBubble::FriendFavor: return pet->getEffectFavor();
    }
    // Reached when the value matches none of the cases; the links treat it like a bubble that has
    // no sprite.
    return nullptr;
}

} // namespace

void installTapLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    // A sprite that exists but is hidden counts as not shown, the same as no sprite at all.
    pet.isBubbleShown.link([](engine::Node* node, PetBubble bubble) {
        CZQPet* p = asPet(node);
        CZQBaseSprite* sprite = p ? bubbleOf(p, bubble) : nullptr;
        return sprite && sprite->isVisible();
    });
    pet.hideBubble.link([](engine::Node* node, PetBubble bubble) {
        if (CZQPet* p = asPet(node))
            if (CZQBaseSprite* sprite = bubbleOf(p, bubble))
                sprite->setVisible(false);
    });
    pet.getWaitNPC.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getWaitNPC();
    });
    pet.setMatchText.link([](engine::Node* node, int n) {
        if (CZQPet* p = asPet(node))
            p->setMatchText(n);
    });
    pet.setCare.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node); p && p->getPetInfo())
            p->getPetInfo()->setCare(on);
    });
    // Works by child tags alone, so it needs no cast to the pet type. The gauge counts as present
    // when all three of its parts are there; one or two of them give false.
    pet.hasWaitGauge.link([](engine::Node* node) {
        return node && node->getChildByTag(CZQPet::kTagWaitGauge1) && node->getChildByTag(CZQPet::kTagWaitGauge2) &&
               node->getChildByTag(CZQPet::kTagWaitGauge3);
    });
    pet.getSellLock.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getSellLock();
    });
    pet.getWelcome.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getWelcome();
    });
    pet.getSubCareState.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetInfo() ? static_cast<int>(p->getPetInfo()->getSubCareState()) : 0;
    });
    pet.clearBabyCareStart.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node); p && p->getPetInfo())
            p->getPetInfo()->setStart_BabyTime(0);
    });
    // Without a pet or its data row the answer comes from the link's own absent value, not from a
    // fixed 0. The capture refers to a member of api, so api has to outlive this link.
    pet.getDataKind.link([&pet](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetData() ? static_cast<int>(p->getPetData()->getKind()) : pet.getDataKind.absent(node);
    });
    pet.getErrand.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getPetData() ? static_cast<int>(p->getPetData()->getErrand()) : 0;
    });
    // ServerPostCare is not called here; it is handed to the gauge as the callback, with the pet
    // as its target.
    pet.ServerPostCareAfterGauge.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
                kCareGauge, p, engine::callfunc_selector(&CZQPet::ServerPostCare), false);
    });
    pet.ActionAttrAfterGauge.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(kAttrGauge, p,
                                                                engine::callfunc_selector(&CZQPet::ActionAttr), true);
    });
}
