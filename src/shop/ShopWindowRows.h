#pragma once
// The shop windows' rows of the window table: the gift balloon, the charge prompt, the result
// popups and the quantity chooser.

// Installs them; a row of the same slot is replaced. installShopApi calls it.
void installShopWindowRows();

// The offer popups: their window rows and the links they answer (ShopApiInstallOffers.cpp).
void installOfferWindows();

// The NPC card windows and the draw contents list: their window rows and links
// (ShopApiInstallCards.cpp).
void installCardWindows();
