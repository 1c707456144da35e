// Placeholder until this file is written.
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"

void installOutsideObjectLinks(OutsideApi&) {}
