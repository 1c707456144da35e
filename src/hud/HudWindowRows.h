#pragma once
// The settings window's and its popups' rows of the window table.

// Installs them; a row of the same slot is replaced. installHudApi calls it.
void installHudWindowRows();
