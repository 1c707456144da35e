#pragma once
// The install functions of the avatar's, the staff's, the NPC records' and the bill's calls, used by
// installGuestsApi().
#include "guests/GuestsApi.h"

void installStaffLinks(GuestsApi::CZQGuestMgrLinks& links);
void installAvatarLinks(GuestsApi::CZQAvataLinks& links);
void installNpcRecordLinks(GuestsApi::CSNGAvataWndLinks& links);
