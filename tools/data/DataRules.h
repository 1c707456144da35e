#pragma once
// The rules of the data tree, in one place: which readable source under data/ becomes which file
// under "Data/", and which of those ship plain. Everything not plain (tables, ".UI" layout
// scripts, the pet part files ...) is enciphered, because that is what their readers expect.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// "Pack/<Name>/parts.gen": the part scripts of a pet pack, written as rules instead of one file
// each. Statements, one a line (# comments and blank lines skipped), tokens split by spaces:
//   sheet STEM WIDTH HEIGHT [FOLDER]              the frame sheet "images/FOLDER/STEM.bplist"
//                                                 (FOLDER "char" when not given)
//   stem STEM                                     a look stem (its Spr and Png); one or more
//   part NAME X Y W H OFFX OFFY [hit L T W H]     a part's cell in the sheet, its offset, and
//                                                 the hit rectangle of every frame
//   motion NAME FRAMES DELAY                      a motion with its frame count and delay
// Every stem x part x motion becomes the script "STEM_MOTION_PART.spr" (make type 2, frames
// "STEM_MOTION_PART%04d.png" of the sheet); the sheet holds every frame of every script.
constexpr std::string_view kPartsGenFile = "parts.gen";

struct GeneratedPack {
    std::vector<std::pair<std::string, std::string>> scripts;  // script name, sprite script XML
    std::string sheetPath;   // below the data root
    std::string sheetText;   // the sheet in the frame list text form
};

// False with `error` ("line N: ...") on a statement that does not fit, a repeated name, or
// a missing sheet, stem, part or motion.
bool expandPartsGen(std::string_view text, GeneratedPack& out, std::string& error);
