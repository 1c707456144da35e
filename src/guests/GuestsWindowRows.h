#pragma once
// The guest and avatar windows' rows of the window table (so far the cafe name window).

// Installs them; a row of the same slot is replaced. installGuestsApi calls it.
void installGuestsWindowRows();
