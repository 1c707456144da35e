#pragma once
// The shop's rows of the window table: the gift balloon, the charge prompt and the result popups.

// Installs them; a row of the same slot is replaced. installShopApi calls it.
void installShopWindowRows();
