#pragma once
// Sprite frames by name. The game builds its frames from its own pack formats and hands them in
// as a plain list with their texture. The cache holds one reference to each frame; a frame with
// no other holder is "unused".
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

// One frame of a texture atlas, in texture pixels.
struct SpriteFrameDescription {
    SpriteFrameDescription() = default;
    SpriteFrameDescription(std::string name_, const Rect& rect_, bool rotated_ = false, const Point& offset_ = {}, const Size& sourceSize_ = {})
        : name(std::move(name_)), rect(rect_), rotated(rotated_), offset(offset_), sourceSize(sourceSize_) {}

    std::string name;
    Rect rect;             // where the (trimmed) piece sits in the texture
    bool rotated = false;  // stored a quarter turn clockwise
    Point offset;          // centre of the piece relative to the centre of the original
    Size sourceSize;       // the untrimmed original; empty means the rectangle's size
};

// The frames of one atlas, described on demand: the cache reads a frame's description only when
// its name is first looked up, so an atlas of thousands of frames costs little more than its names.
class SpriteFrameSource {
public:
    virtual ~SpriteFrameSource() = default;
    virtual std::size_t frameCount() const = 0;
    // Valid for as long as the source lives.
    virtual std::string_view frameName(std::size_t index) const = 0;
    // The frame's place in the texture; the description's name is not read.
    virtual SpriteFrameDescription describeFrame(std::size_t index) const = 0;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Stores the frame under the name, replacing a frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Adds the frames of an atlas. A name already cached keeps its frame, so sprites showing it
    // and later look-ups agree. False (nothing added) without a texture. A frame is made when its
    // name is first looked up: an atlas of every motion is read whole while a sprite shows one.
    bool addSpriteFrames(std::vector<SpriteFrameDescription> frames, Texture2D* texture);
    // Same with the texture from the texture cache; false when the image does not load.
    bool addSpriteFrames(std::vector<SpriteFrameDescription> frames, const std::string& textureFile);
    // Same from a source the atlas keeps until its last frame is made or dropped.
    bool addSpriteFrames(std::shared_ptr<const SpriteFrameSource> source, Texture2D* texture);
    bool addSpriteFrames(std::shared_ptr<const SpriteFrameSource> source, const std::string& textureFile);

    // Null when no frame has the name. Takes a view so that a name formatted into a buffer is
    // looked up without building a string.
    SpriteFrame* spriteFrameByName(std::string_view name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromTexture(const Texture2D* texture);
    // Drops every frame that nothing but the cache holds (under any number of names).
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // Frames held, made or waiting in an atlas.
    std::size_t count() const { return m_frames.size() + m_waiting; }
    // Grows whenever a frame leaves the cache, so a reader that filled it can tell cheaply
    // whether its frames may be gone.
    std::size_t removals() const { return m_removals; }
    // Called before every sweep or emptying: what keeps copies of cached frames (and so their
    // textures) lets go of them there, so the sweep frees what no sprite shows.
    void addSweepListener(std::function<void()> listener) { m_sweepListeners.push_back(std::move(listener)); }

private:
    SpriteFrameCache() = default;

    // Hashed: frame names share long prefixes ("pet_cat_a_walk_head0001.png"), which made
    // every ordered comparison walk most of the name.
    // A name with its hash already taken: an atlas's names are hashed once for every table.
    struct HashedName {
        std::string_view name;
        std::size_t hash;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
        std::size_t operator()(const HashedName& key) const { return key.hash; }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
        bool operator()(const HashedName& a, std::string_view b) const { return a.name == b; }
        bool operator()(std::string_view a, const HashedName& b) const { return a == b.name; }
    };
    // The frames of one atlas not yet asked for, in an open-addressed table over their names.
    struct Atlas {
        RefPtr<Texture2D> texture;
        std::shared_ptr<const SpriteFrameSource> source;
        std::vector<std::string_view> names;  // into the source; a frame made or dropped has an empty name
        std::vector<std::size_t> hashes;      // of each name, compared before the name's bytes
        std::vector<uint32_t> slots;          // index + 1 into names, 0 for none
        std::size_t waiting = 0;
        // The frame's index, or -1.
        long find(std::string_view name, std::size_t hash) const;
    };
    // Looked up, made and moved into m_frames; null when no atlas waits with the name.
    SpriteFrame* make(std::string_view name, std::size_t hash) const;
    // The name leaves every atlas (replaced or removed); how many frames left.
    std::size_t dropWaiting(std::string_view name);
    // Every waiting frame of the atlases that match leaves.
    template <typename Match>
    void dropAtlases(Match match);

    mutable std::unordered_map<std::string, RefPtr<SpriteFrame>, NameHash, NameEqual> m_frames;
    mutable std::vector<Atlas> m_atlases;
    mutable std::size_t m_waiting = 0;
    // One bit for each range of name hashes, set when a name of the range starts waiting in an
    // atlas and cleared with the last atlas: a clear bit means no atlas waits with the name, so a
    // new atlas's names skip the probes of the earlier ones. A set bit only means "probe".
    static constexpr unsigned kWaitedShift = 48;
    std::array<uint64_t, (std::size_t{1} << (64 - kWaitedShift)) / 64> m_waitedBits{};
    std::size_t m_removals = 0;
    std::vector<std::function<void()>> m_sweepListeners;

    void beforeSweep() const;
};

// Drops the frames, then the textures, that nothing but the caches holds; frames go first since
// each holds its texture.
void removeUnusedSpriteFramesAndTextures();

} // namespace engine
