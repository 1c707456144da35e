#pragma once
// Ground of the story tests: the login ground with the game batch of windows read in, a player of
// level 10, a story table and page files of the test's own, and a stubbed world (pets, guests,
// NPCs, the mailbox, the album stand and the pets placed) in place of the live game.
#include "app/LoginFixture.h"

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/CZQPetData.h"
#include "net/AnswerDocument.h"
#include "player/CSNGUser.h"
#include "quests/CSNGNpcStoryWnd.h"
#include "quests/CSNGStoryMgr.h"

namespace storytest {
constexpr long kCafe = 5858;
constexpr int kLevel = 10;
constexpr const char* kSetStory = "cafe/set_story";

// One StoryInfo element; the attributes left out read as 0 or none.
struct Story {
    int SI = 0;
    int STI = 0;
    int ST = 0;
    int REQLV = 1;
    int DM = 0;
    int DMT = 0;
    int CD1 = 0;
    int CD2 = 0;
    int CD3 = 0;
    int CI = 0;
    std::string STN = {};
    std::string ILIMG = {};
    int ILT = 0;
};

inline std::string storyXml(const std::vector<Story>& stories)
{
    std::string xml = "<StoryData>";
    for (const Story& s : stories)
        xml += "<StoryInfo SI=\"" + std::to_string(s.SI) + "\" STI=\"" + std::to_string(s.STI) + "\" ST=\"" +
               std::to_string(s.ST) + "\" REQLV=\"" + std::to_string(s.REQLV) + "\" DM=\"" + std::to_string(s.DM) +
               "\" DMT=\"" + std::to_string(s.DMT) + "\" CD1=\"" + std::to_string(s.CD1) + "\" CD2=\"" +
               std::to_string(s.CD2) + "\" CD3=\"" + std::to_string(s.CD3) + "\" CI=\"" + std::to_string(s.CI) +
               "\" STN=\"" + s.STN + "\" ILIMG=\"" + s.ILIMG + "\" ILT=\"" + std::to_string(s.ILT) + "\"/>";
    return xml + "</StoryData>";
}

// One page: a text, a colour and up to three portraits (name, focus, action).
struct Portrait {
    std::string name = {};
    bool focus = true;
    int action = 0;
    int face = 0;
};
struct Page {
    int text = 0;
    int colour = 255255255;
    std::vector<Portrait> portraits = {};
    std::string sound = {};
    std::string music = {};
};

inline std::string pageCsv(const std::vector<Page>& pages)
{
    std::string csv = "Index,SceneType,StoryTitleIndex,TextIndex,TextColor,Sound,SoundBG";
    for (int k = 1; k <= 3; ++k)
        for (const char* c : {"Enable", "SpriteName", "SpriteX", "SpriteY", "SpriteFace", "Direction", "Action", "Scale", "FocusAble"})
            csv += std::string(",") + c + std::to_string(k);
    csv += "\n";
    int index = 0;
    for (const Page& p : pages) {
        csv += std::to_string(index++) + ",0,3801," + std::to_string(p.text) + "," + std::to_string(p.colour) + "," +
               p.sound + "," + p.music;
        for (std::size_t k = 0; k < 3; ++k) {
            if (k < p.portraits.size()) {
                const Portrait& q = p.portraits[k];
                csv += ",1," + q.name + ",300,200," + std::to_string(q.face) + ",0," + std::to_string(q.action) + ",1.0," +
                       (q.focus ? "1" : "0");
            } else {
                csv += ",0,,0,0,0,0,0,1.0,0";
            }
        }
        csv += "\n";
    }
    return csv;
}

inline std::vector<Page> plainPages(int n)
{
    std::vector<Page> pages;
    for (int i = 0; i < n; ++i)
        pages.push_back({.text = 3841 + i});
    return pages;
}

// What the stubbed world holds and what was done to it.
struct World {
    int level = kLevel;
    std::map<int, int> pets;                           // sub-species to pet level
    std::map<std::pair<int, int>, int> affinities;     // (sub-species, NPC) to affinity
    std::map<int, int> guestTable;                     // VIP in the cafe to its table (0 none)
    std::map<int, int> npcs;                           // VIP to friendliness level
    std::vector<bool> mailbox;                         // effect switches, in order
    std::vector<int> albumMarks;                       // stories marked on the album stand
    std::vector<int> placed;                           // pet kinds placed
};

class StoryTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        user = playAs({.cafe = kCafe, .account = 1, .level = kLevel});
        petTable = std::make_unique<CZQPetData>();
        ASSERT_TRUE(petTable->Create("Data/PetData.csv"));
        CSNGStoryMgr::destroyInstance();
        makeGameWindows();
    }
    void TearDown() override
    {
        CSNGStoryMgr::destroyInstance();
        LoginTest::TearDown();
        petTable.reset();
    }

    // The test's table and pages, read by a new manager over the stubbed world.
    CSNGStoryMgr* useStories(const std::vector<Story>& stories,
                             const std::vector<std::pair<std::string, std::vector<Page>>>& files = {})
    {
        writeResource("Data/StoryData.xml", storyXml(stories));
        for (const auto& [name, pages] : files)
            writeResource("Data/StoryData/" + name + ".csv", pageCsv(pages));
        CSNGStoryMgr::destroyInstance();
        CSNGStoryMgr* m = CSNGStoryMgr::getInstance();
        m->setWorld(stubbedWorld());
        return m;
    }
    StoryWorld stubbedWorld()
    {
        StoryWorld w;
        w.level = [this] { return world.level; };
        w.hasPet = [this](int sub) { return world.pets.count(sub) != 0; };
        w.petLevel = [this](int sub) -> std::optional<int> {
            const auto f = world.pets.find(sub);
            return f == world.pets.end() ? std::nullopt : std::optional<int>(f->second);
        };
        w.petAffinity = [this](int sub, int npc) -> std::optional<int> {
            if (!world.pets.count(sub))
                return std::nullopt;
            const auto f = world.affinities.find({sub, npc});
            return f == world.affinities.end() ? 0 : f->second;
        };
        w.guestIn = [this](int vip) { return world.guestTable.count(vip) != 0; };
        w.guestsShareTable = [this](int a, int b) {
            return world.guestTable.count(a) && world.guestTable.count(b) && world.guestTable[a] != 0 &&
                   world.guestTable[a] == world.guestTable[b];
        };
        w.npcFriendliness = [this](int vip) -> std::optional<int> {
            const auto f = world.npcs.find(vip);
            return f == world.npcs.end() ? std::nullopt : std::optional<int>(f->second);
        };
        w.mailboxEffect = [this](bool on) { world.mailbox.push_back(on); };
        w.albumMark = [this](const StoryMainData& s) { world.albumMarks.push_back(s.SI); };
        w.placePet = [this](int kind) { world.placed.push_back(kind); };
        return w;
    }
    // Reads a CF3 of attributes ("C3", 1) as the login record carries it.
    void readStates(const std::vector<std::pair<std::string, unsigned long long>>& attrs)
    {
        std::string xml = "<RSLT Result=\"1\"><CF3><Story";
        for (const auto& [name, value] : attrs)
            xml += " " + name + "=\"" + std::to_string(value) + "\"";
        xml += "/></CF3></RSLT>";
        AnswerDocument doc;
        ASSERT_TRUE(doc.parseFromFirstTag(xml));
        mgr()->ReadServerStoryInfoData(doc.top()->first_node("CF3"));
    }

    CSNGStoryMgr* mgr() const { return CSNGStoryMgr::getInstance(); }
    CSNGNpcStoryWnd* window() const { return CSNGNpcStoryWnd::shared(); }
    // The story the window shows; 0 when it is closed.
    int shown() const
    {
        CSNGNpcStoryWnd* w = window();
        return w && w->isVisible() && w->getStory() ? w->getStory()->SI : 0;
    }

    World world;
    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQPetData> petTable;
};

} // namespace storytest
