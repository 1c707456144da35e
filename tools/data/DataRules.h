#pragma once
// Which files of the data tree ship plain. Everything else (tables, ".UI" layout scripts, the
// part files ...) is enciphered, because that is what their readers expect.
#include <string_view>

// `relativePath` is relative to the data root, with "/" separators ("UI/Main_HUD.UI").
bool isPlainDataFile(std::string_view relativePath);
