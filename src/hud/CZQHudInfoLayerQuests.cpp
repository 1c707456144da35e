// The HUD's village-quest icon list and its rotating in-app and event banners. Not built yet:
// each operation goes through its link on the HUD's interface, which answers its absent default
// (and names itself in the list of unlinked calls) until the quest icons are built here.
#include "hud/CZQHudInfoLayer.h"

#include "hud/HudApi.h"

void CZQHudInfoLayer::setting_VillageQuestScroll() { hudApi().CZQHudInfoLayerQuests.setting_VillageQuestScroll(); }

void CZQHudInfoLayer::Autoset_QuestScroll_State() { hudApi().CZQHudInfoLayerQuests.Autoset_QuestScroll_State(); }

void CZQHudInfoLayer::fnInAppBannerChange() { hudApi().CZQHudInfoLayerQuests.fnInAppBannerChange(); }

void CZQHudInfoLayer::fnEventBannerImgChange() { hudApi().CZQHudInfoLayerQuests.fnEventBannerImgChange(); }
