/*
 * Sorts a source path of the data tree into a role, derives its output path from that role, and
 * expands a short rule text into sprite scripts plus the frame list text they refer to. The path
 * functions share no state: sourceRole runs a fixed series of tests and falls back on
 * isPlainDataFile, and targetPath asks sourceRole again so that both agree. expandPartsGen first
 * reads and checks all statements and then combines them, because a statement may depend on one
 * further down.
 */
#include "DataRules.h"

#include <fnmatch.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The one list of files that their readers take as they stand. Patterns are fnmatch patterns on
// the path below the data root; "*" also crosses "/". Add new plain files here.
constexpr const char* kPlainPatterns[] = {
    // Sprite scripts, sprite packs, frame lists, images, fonts, sounds and video.
    "*.spr", "*.Pack", "*.bplist",
    "*.png", "*.jpg", "*.jpeg", "*.pvr", "*.ccz",
    "*.ttf", "*.otf", "*.fnt",
    "*.mp3", "*.ogg", "*.wav", "*.m4a", "*.mp4",
    // Named XML and CSV files read plain.
    "Pack/PackInfo.xml",
    "PetFileList.xml",
    "PhysicalState.xml",
    "touchObjRedesign.xml",
    "*.tmx",
    "BaseMap[0-9][0-9][0-9][0-9]_[0-9][0-9][0-9].xml",
    "DummyObject.csv",
    "StoryData.xml",
    "StoryData/*",
    "CheckQuest.csv",
    "TalkText.csv",
    "TalkTextManager.csv",
    "Test_QuestData.xml",
    "go.csv",
    "GardenRate.csv",
    "HelpData/*",
    // Local files of the player's own records.
    "Org_PetInfo.xml",
    "UserData.xml",
    "Org_UserData.xml",
    "PetCollection.xml",
    "Org_PetCollection.xml",
};

} // namespace

// Stops at the first match, so the order of the patterns has no effect on the result. A pattern
// without a wildcard has to equal the whole path: "UserData.xml" matches at the data root but
// "x/UserData.xml" does not, while "*.png" matches at any depth.
bool isPlainDataFile(std::string_view relativePath)
{
    std::string path(relativePath);
    for (const char* pattern : kPlainPatterns) {
        if (fnmatch(pattern, path.c_str(), 0) == 0)
            return true;
    }
    return false;
}

namespace {

bool endsWith(std::string_view s, std::string_view tail)
{
    // The size test must come first: with a shorter s the unsigned subtraction would wrap and
    // substr would throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

constexpr std::string_view kPackRoot = "Pack/";
constexpr std::string_view kFrameListText = ".bplist.txt";
constexpr std::string_view kImageManifest = "placeholder_images.txt";
constexpr std::string_view kSoundManifest = "placeholder_sounds.txt";

// "Pack/<Name>/<file>" with no deeper folder: the pack folder's name, else empty.
std::string_view packFolderOf(std::string_view path)
{
    if (path.substr(0, kPackRoot.size()) != kPackRoot)
        return {};
    std::string_view rest = path.substr(kPackRoot.size());
    std::size_t slash = rest.find('/');
    // For "Pack/Cat/a.spr", rest is "Cat/a.spr" and the slash at 3 yields "Cat".
    // "Pack/PackInfo.xml" has no second slash and "Pack/Cat/sub/a.spr" has one too many, so both
    // give empty and go on to the later tests in sourceRole.
    if (slash == std::string_view::npos || slash == 0 || rest.find('/', slash + 1) != std::string_view::npos)
        return {};
    return rest.substr(0, slash);
}

} // namespace

SourceRole sourceRole(std::string_view relativePath)
{
    if (relativePath == "README.md")
        return SourceRole::Ignored;
    if (relativePath == kImageManifest)
        return SourceRole::ImageManifest;
    if (relativePath == kSoundManifest)
        return SourceRole::SoundManifest;
    // This has to stand before the plain test, because "Pack/Cat/a.spr" also matches "*.spr" and
    // would otherwise count as a plain file. The folder alone decides, so "Pack/Cat/parts.gen"
    // gets this role as well.
    if (!packFolderOf(relativePath).empty())
        return SourceRole::PackScript;
    if (endsWith(relativePath, kFrameListText))
        return SourceRole::FrameListText;
    return isPlainDataFile(relativePath) ? SourceRole::Plain : SourceRole::Cipher;
}

std::string targetPath(std::string_view relativePath)
{
    switch (sourceRole(relativePath)) {
    case SourceRole::PackScript:
        // Scripts of one folder share a target: "Pack/Cat/a.spr" and "Pack/Cat/b.spr" both map to
        // "Pack/Cat.Pack".
        return std::string(kPackRoot) + std::string(packFolderOf(relativePath)) + ".Pack";
    case SourceRole::FrameListText:
        // Cuts the four characters of ".txt": "images/a.bplist.txt" becomes "images/a.bplist".
        return std::string(relativePath.substr(0, relativePath.size() - 4));
    default:
        // Manifests and ignored files also land here and get their own path back, so a caller has
        // to look at the role before taking the result as an output file.
        return std::string(relativePath);
    }
}

namespace {

struct GenPart {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0, offX = 0, offY = 0;
    bool hit = false;
    int hitLeft = 0, hitTop = 0, hitWidth = 0, hitHeight = 0;
};

struct GenMotion {
    std::string name;
    int frames = 0;
    double delay = 0;
};

// '\r' is a separator too, so lines ended with CRLF yield the same tokens. No token is ever empty,
// which lets the caller look at t[0][0].
std::vector<std::string> tokensOf(std::string_view line)
{
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > at)
            tokens.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// Both bounds are allowed values. stol has to use up the whole token, so "12a" fails with 2 of 3
// characters used, and out is written on success alone.
bool wholeNumber(const std::string& token, int lo, int hi, int& out)
{
    if (token.empty())
        return false;
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(token, &used);
    } catch (...) {
        return false;
    }
    if (used != token.size() || value < lo || value > hi)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool positiveDecimal(const std::string& token, double& out)
{
    std::size_t used = 0;
    try {
        out = std::stod(token, &used);
    } catch (...) {
        return false;
    }
    // The comparisons also turn away NaN and infinity, which stod accepts as text. By now out may
    // have changed even if the answer is false.
    return used == token.size() && out > 0 && out < 1000;
}

// Names become file names and printf-free patterns: lower-case letters, digits and "_" only.
bool plainName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

} // namespace

bool expandPartsGen(std::string_view text, GeneratedPack& out, std::string& error)
{
    std::string sheet;
    std::string folder = "char";  // the sheet's folder under images/
    int sheetWidth = 0, sheetHeight = 0;
    std::vector<std::string> stems;
    std::vector<GenPart> parts;
    std::vector<GenMotion> motions;
    std::set<std::string> seen;  // "stem x", "part x", "motion x"

    int lineNo = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        std::vector<std::string> t = tokensOf(line);
        if (t.empty() || t[0][0] == '#')
            continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        const std::string& verb = t[0];
        if (verb != "sheet" && verb != "stem" && verb != "part" && verb != "motion")
            return fail("unknown statement \"" + verb + "\"");
        if (t.size() < 2 || !plainName(t[1]))
            return fail(verb + " needs a name of lower-case letters, digits and _");
        if (verb == "sheet") {
            if (!sheet.empty())
                return fail("a second sheet");
            if ((t.size() != 4 && t.size() != 5) || !wholeNumber(t[2], 1, 4096, sheetWidth) ||
                !wholeNumber(t[3], 1, 4096, sheetHeight) || (t.size() == 5 && !plainName(t[4])))
                return fail("sheet STEM WIDTH HEIGHT [FOLDER]");
            sheet = t[1];
            if (t.size() == 5)
                folder = t[4];
            continue;
        }
        // The verb is part of the key, so a stem and a part may both be called "cat", but two
        // stems may not.
        if (!seen.insert(verb + " " + t[1]).second)
            return fail(verb + " " + t[1] + " is listed twice");
        if (verb == "stem") {
            if (t.size() != 2)
                return fail("stem STEM");
            stems.push_back(t[1]);
        } else if (verb == "part") {
            GenPart p;
            p.name = t[1];
            // The size test comes first and && stops at the first failure, which keeps the indexes
            // in range: 8 tokens without a hit rectangle, 13 with "hit" at index 8 and four
            // numbers after it.
            bool ok = (t.size() == 8 || (t.size() == 13 && t[8] == "hit")) && wholeNumber(t[2], 0, 4095, p.x) &&
                      wholeNumber(t[3], 0, 4095, p.y) && wholeNumber(t[4], 1, 4096, p.w) &&
                      wholeNumber(t[5], 1, 4096, p.h) && wholeNumber(t[6], -4096, 4096, p.offX) &&
                      wholeNumber(t[7], -4096, 4096, p.offY);
            if (ok && t.size() == 13) {
                p.hit = true;
                ok = wholeNumber(t[9], -4096, 4096, p.hitLeft) && wholeNumber(t[10], -4096, 4096, p.hitTop) &&
                     wholeNumber(t[11], 0, 4096, p.hitWidth) && wholeNumber(t[12], 0, 4096, p.hitHeight);
            }
            if (!ok)
                return fail("part NAME X Y W H OFFX OFFY [hit L T W H]");
            parts.push_back(p);
        } else {
            GenMotion m;
            m.name = t[1];
            if (t.size() != 4 || !wholeNumber(t[2], 1, 255, m.frames) || !positiveDecimal(t[3], m.delay))
                return fail("motion NAME FRAMES DELAY (1 to 255 frames, a delay above 0)");
            motions.push_back(m);
        }
    }
    if (sheet.empty() || stems.empty() || parts.empty() || motions.empty()) {
        error = "a parts rule needs a sheet, a stem, a part and a motion";
        return false;
    }
    // This waits until all lines are read, since the sheet may be listed after its parts. On a
    // sheet 256 wide, x 200 with w 56 ends at 256 and fits; w 57 does not.
    for (const GenPart& p : parts) {
        if (p.x + p.w > sheetWidth || p.y + p.h > sheetHeight) {
            error = "part " + p.name + " lies outside the " + std::to_string(sheetWidth) + " x " +
                    std::to_string(sheetHeight) + " sheet";
            return false;
        }
    }

    GeneratedPack pack;
    pack.sheetPath = "images/" + folder + "/" + sheet + ".bplist";
    std::string& s = pack.sheetText;
    // The layout line must be the first statement for parseFrameListText, which skips the "#" line
    // above it.
    s = "# Generated from " + std::string(kPartsGenFile) + ".\nlayout 2\n";
    // 2 stems, 3 motions and 4 parts give 24 scripts, with the part changing fastest.
    for (const std::string& stem : stems) {
        for (const GenMotion& m : motions) {
            for (const GenPart& p : parts) {
                const std::string base = stem + "_" + m.name + "_" + p.name;
                char delay[32];
                // %g keeps six significant digits and drops trailing zeros, so a delay of 0.10 is
                // written as "0.1".
                std::snprintf(delay, sizeof delay, "%g", m.delay);
                // "%04d" stays in the script as literal text, the pattern of the frame names
                // written below. Stem "cat", motion "walk" and part "head" give
                // "cat_walk_head%04d.png".
                std::string xml = "<Sprite>\n  <Info MakeType=\"2\" SpriteName=\"Data/images/" + folder + "/" + sheet +
                                  ".png\" SpriteRealName=\"" + base + "%04d.png\" TotalCount=\"" +
                                  std::to_string(m.frames) +
                                  "\" AnchorType=\"4\" AnchorX=\"0.5\" AnchorY=\"0.5\" AniRepeat=\"1\" />\n"
                                  "</Sprite>\n<Frames>\n";
                for (int f = 0; f < m.frames; ++f) {
                    xml += "  <Frame FrameNo=\"" + std::to_string(f) + "\" FrameDelay=\"" + delay + "\" OffsetX=\"" +
                           std::to_string(p.offX) + "\" OffsetY=\"" + std::to_string(p.offY) +
                           "\" ScaleX=\"1\" ScaleY=\"1\" Rotate=\"0\" Alpha=\"0\">";
                    if (p.hit)
                        xml += "<CrashRectInfo Left=\"" + std::to_string(p.hitLeft) + "\" Top=\"" +
                               std::to_string(p.hitTop) + "\" Width=\"" + std::to_string(p.hitWidth) + "\" Height=\"" +
                               std::to_string(p.hitHeight) + "\" Type=\"0\" />";
                    xml += "</Frame>\n";
                    char frame[16];
                    // FrameNo counts from 0 but the picture names count from 1, so the first round
                    // writes FrameNo 0 and a name ending in 0001.
                    std::snprintf(frame, sizeof frame, "%04d", f + 1);
                    // The rectangle does not depend on f, the stem or the motion, so a part has
                    // the same cell in all its frames. The braces hold no spaces because the
                    // reader splits tokens there.
                    s += "frame " + base + frame + ".png {{" + std::to_string(p.x) + "," + std::to_string(p.y) + "},{" +
                         std::to_string(p.w) + "," + std::to_string(p.h) + "}} {0,0} {" + std::to_string(p.w) + "," +
                         std::to_string(p.h) + "}\n";
                }
                xml += "</Frames>\n";
                pack.scripts.emplace_back(base + ".spr", std::move(xml));
            }
        }
    }
    const std::string size = "{" + std::to_string(sheetWidth) + "," + std::to_string(sheetHeight) + "}";
    s += "realTextureFileName " + sheet + ".png\nsize " + size + "\nsmartupdate generated\ntextureFileName " + sheet +
         ".png\n";
    // out is assigned here alone, so a failed call leaves the caller's pack as it was.
    out = std::move(pack);
    return true;
}
