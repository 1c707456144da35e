#pragma once
// Links the guidance calls and adds their windows' rows (installQuestsApi calls it).
void installGuidanceApi();
