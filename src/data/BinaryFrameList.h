#pragma once
// The binary frame list (".bplist", plain, little-endian): the atlas description of a make-type-2
// sprite, turned back into the frame dictionary of the engine's text frame list and handed with
// its image to the sprite-frame cache. Layout 0 holds numbers; layouts 1 and 2 hold the engine's
// text forms ("{{x,y},{w,h}}", "{x,y}", "{w,h}"), layout 2 adds a rotated byte per frame.
// Counts and lengths are checked: a file is read up to the first frame that does not fit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteFrameCache.h"

// One frame of the dictionary.
struct FrameListEntry {
    std::string name;
    // Layout 0: x, y, width, height, offset x, offset y, untrimmed width, untrimmed height.
    float values[8] = {};
    // Layouts 1 and 2: "frame", "offset", "sourceSize" as text; layout 2 also "rotated".
    std::string frame;
    std::string offset;
    std::string sourceSize;
    bool rotated = false;
};

// The frame dictionary of one file.
struct FrameListData {
    uint32_t layout = 0;
    bool known = false;      // layout is 0, 1 or 2
    bool complete = false;   // every declared frame (and, for 1 and 2, the metadata) fitted
    uint32_t textureWidth = 0;   // layout 0 "texture"
    uint32_t textureHeight = 0;
    std::vector<FrameListEntry> frames;
    bool hasMetadata = false;    // layouts 1 and 2 "metadata"
    std::string realTextureFileName;
    std::string size;
    std::string smartUpdate;
    std::string textureFileName;

    // The frames as the sprite-frame cache takes them (layout 0: untrimmed size taken as absolute).
    std::vector<engine::SpriteFrameDescription> descriptions() const&;
    // Same, moving the frame names out (a list of thousands of frames need not copy them).
    std::vector<engine::SpriteFrameDescription> descriptions() &&;
};

class BinaryFrameList {
public:
    // Parses the bytes of a file; an unknown layout gives no frames.
    static FrameListData parse(const unsigned char* data, std::size_t size);

    // Loads the frame list at `path` (through the search paths) into the sprite-frame cache
    // unless a list of exactly that path text was loaded before and all its frames are still
    // cached (a sweep of unused frames makes the next load read it again). The image is the metadata's
    // texture file name beside the list, else the path with its extension replaced by ".png";
    // when the image does not load nothing is added and a later call tries again.
    static void load(const std::string& path);
    // Loaded, and every frame of the list still in the cache.
    static bool isLoaded(const std::string& path);
    // How many times a file was actually read (the loaded-set test is before the read).
    static std::size_t readCount();
    // Forgets every loaded path (tests).
    static void forgetLoaded();

    // Text forms: "{x,y}" and "{{x,y},{w,h}}"; anything unreadable gives zeros.
    static engine::Point pointFromString(std::string_view text);
    static engine::Size sizeFromString(std::string_view text);
    static engine::Rect rectFromString(std::string_view text);
};
