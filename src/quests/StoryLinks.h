#pragma once
// Links the story manager and the story windows into QuestsApi, and adds those windows to the
// window table.
void installStoryLinks();
