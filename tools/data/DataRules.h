#pragma once
// The rules of the data tree, in one place: which readable source under data/ becomes which file
// under "Data/", and which of those ship plain. Everything not plain (tables, ".UI" layout
// scripts, the pet part files ...) is enciphered, because that is what their readers expect.
#include <string>
#include <string_view>

// `relativePath` is relative to the data root, with "/" separators ("UI/Main_HUD.UI").
bool isPlainDataFile(std::string_view relativePath);

// What `cafe-data build` makes of one source file (path relative to the source root).
enum class SourceRole {
    Cipher,          // enciphered to the same path
    Plain,           // copied to the same path
    PackScript,      // "Pack/<Name>/<x>.spr": one script of the pack "Pack/<Name>.Pack"
    FrameListText,   // "<x>.bplist.txt": written as the binary frame list "<x>.bplist"
    ImageManifest,   // "placeholder_images.txt": the placeholder PNGs it lists
    SoundManifest,   // "placeholder_sounds.txt": the silent placeholder sounds it lists
    Ignored,         // documentation of the tree itself (README.md)
};

SourceRole sourceRole(std::string_view relativePath);
// The output path of a source file: the pack of a pack script, the ".bplist" of its text form,
// the same path otherwise.
std::string targetPath(std::string_view relativePath);
