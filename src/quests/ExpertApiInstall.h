#pragma once
// Links the expert collection's calls and adds its two windows' rows (installQuestsApi calls it).
void installExpertApi();
