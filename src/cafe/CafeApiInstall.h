#pragma once
// The cafe's link installers, one per topic file; installCafeApi() calls each once.
struct CafeApi;

void installEffectLinks(CafeApi& api);
void installMapWideLinks(CafeApi& api);
void installServerLinks(CafeApi& api);
void installTapLinks(CafeApi& api);
void installTruckBusLinks(CafeApi& api);
