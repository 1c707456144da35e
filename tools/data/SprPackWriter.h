#pragma once
// The writing side of the sprite pack: a sprite script (".spr" XML) to its binary record, and a
// folder of scripts to a ".Pack" in the exact layout the pack reader walks.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/CZQSpriteReadInfo.h"

struct SprPackEntry {
    std::string name;           // the script's file name, no folder
    CZQSpriteReadInfo record;
};

// Reads a sprite script as the XML road does; false with `error` set when it has no "Sprite"
// header or holds a value the binary record cannot carry.
bool sprScriptToRecord(std::string_view xml, CZQSpriteReadInfo& out, std::string& error);
// Appends the binary record; false when a text is 128 bytes or longer, there are more than 255
// frames or 255 rectangles in a frame, or a number does not fit its field.
bool appendSprRecord(const CZQSpriteReadInfo& record, std::vector<unsigned char>& out, std::string& error);
// The whole pack: entry count, then each name and record in the given order.
bool writeSprPack(const std::vector<SprPackEntry>& entries, std::vector<unsigned char>& out, std::string& error);
// Every "*.spr" of the folder (not its subfolders) and the `generated` entries, in byte-wise
// name order; a file named `rulesFile` is left to the caller, other files are an error, dot
// files are skipped, and a name given twice is an error.
bool packSpriteFolder(const std::filesystem::path& folder, std::vector<unsigned char>& out, std::string& error,
                      std::vector<SprPackEntry> generated = {}, std::string_view rulesFile = {});
