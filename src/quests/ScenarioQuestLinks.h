#pragma once
// Links the scenario quest manager, the hint manager, the talk, hint and help windows into
// QuestsApi, and adds those windows to the window table.
void installScenarioQuestLinks();
