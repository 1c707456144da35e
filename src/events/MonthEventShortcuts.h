#pragma once
// Where the monthly mission shortcuts lead: the buildings they open once the player's level and the
// building allow it, else the guidance pointer to the building.
#include <optional>

struct tagADDPOINTOBJINFO;

namespace monthshortcut {

// The mystery store: focused on `focus` (on `tab`, or the tab holding it when none is given), or
// with no focus on `tab`.
void toMysteryStore(const tagADDPOINTOBJINFO* focus, std::optional<int> tab);
void toPetHotel();
// The dye house always gets the pointer; the dyeing window opens too when the house is usable.
void toDyeHouse();

} // namespace monthshortcut
