#pragma once
// The app's rows of the window table: the login windows (start button, manager creation,
// account choice) and the network-delay window.

// Installs them; a row of the same slot is replaced. installAppApi calls it.
void installAppWindowRows();
