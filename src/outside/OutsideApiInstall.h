#pragma once
// The outside subsystem's link installers, one per topic file; installOutsideApi() calls each once.
struct OutsideApi;

// The objects and their managers (OutsideApiInstallObjects.cpp).
void installOutsideObjectLinks(OutsideApi& api);
// The upgrade data (OutsideApiInstallUpgrades.cpp).
void installUpgradeLinks(OutsideApi& api);
// The laboratory (OutsideApiInstallLab.cpp).
void installLabLinks(OutsideApi& api);
// The landmark set's classes (OutsideApiInstallLandmarks.cpp).
void installLandmarkLinks(OutsideApi& api);
// The expansion popup's row and calls (OutsideApiInstallExtend.cpp).
void installExpansionPopupLinks(OutsideApi& api);
// The cafe expansion popup's row and calls (OutsideApiInstallCafeExtend.cpp).
void installCafeExpansionLinks(OutsideApi& api);
// The obstacle clearing popup's row and calls (OutsideApiInstallClearing.cpp).
void installClearingPopupLinks(OutsideApi& api);
// The landmark grade window's row and calls (OutsideApiInstallLandmarkWnd.cpp).
void installLandmarkWindowLinks(OutsideApi& api);
// The outside factory window (OutsideApiInstallFactory.cpp).
void installOutsideFactoryLinks(OutsideApi& api);
// The facility upgrade window and its result (OutsideApiInstallUpgradeWindows.cpp).
void installUpgradeWindowLinks(OutsideApi& api);
// The pet matching house (OutsideApiInstallPetHouse.cpp).
void installPetHouseLinks(OutsideApi& api);
