#pragma once
// The gift balloon's row of the window table.

// Installs it; a row of the same slot is replaced. installShopApi calls it.
void installShopWindowRows();
