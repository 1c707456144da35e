#pragma once
// The shop windows' rows of the window table: the gift balloon, the charge prompt and the
// quantity chooser.

// Installs it; a row of the same slot is replaced. installShopApi calls it.
void installShopWindowRows();
