#pragma once
// The pets' link installers, one per topic file; installPetsApi() calls each once.
struct PetsApi;
void installEffectLinks(PetsApi& api);
void installActorLinks(PetsApi& api);
void installPetMgrLinks(PetsApi& api);
void installCollectionLinks(PetsApi& api);
void installTickLinks(PetsApi& api);
void installServerLinks(PetsApi& api);
void installGrowthLinks(PetsApi& api);
void installToyLinks(PetsApi& api);
void installTalkLinks(PetsApi& api);
void installTapLinks(PetsApi& api);
void installPlacingLinks(PetsApi& api);
