#pragma once
// The still copy of a pet that pet care windows show: a light standard pet of the pet's kind (or
// of its skin's kind) wearing its colours, skin and name.
class CZQPet;

namespace petpreview {

// Takes a window's copy off the screen and forgets it.
void drop(CZQPet*& copy);

// A new copy of the pet, not yet parented; null without a record or a kind. Sets the pet's skin
// record as the copy's making needs it.
CZQPet* make(CZQPet& pet);

} // namespace petpreview
