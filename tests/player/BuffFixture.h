#pragma once
// Ground of the buff, reward, package and gacha tests: the manager fixture (a logged-in player,
// the local game server, the clock) with a fresh buff singleton, a language table of this test
// and helpers that write the singleton's tables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ManagerFixture.h"
#include "net/CZQTimer.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/SettingsStore.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"

namespace bufftest {

using Texts = std::vector<std::pair<int, std::string>>;

// One buff row: cells as "type:value" pairs separated by blanks.
struct BuffRow {
    int index;
    int price;
    bool able;
    int upgrade;
    const char* conditions;
    const char* bonuses;
    const char* ends;
    int nameIndex = 0;
};

class BuffTest : public playertest::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        ZQBuffData::deleteShareGameBuffData();
        useLanguage("Language_en", {});
        clock(kNow);
    }
    void TearDown() override
    {
        ZQBuffData::deleteShareGameBuffData();
        ManagerTest::TearDown();
    }

    static void clock(unsigned t) { CZQTimer::getShareLocalizaion()->fnSetServerTime(t); }

    // Writes the language file of this test and makes it the current language.
    void useLanguage(const std::string& name, const Texts& texts)
    {
        std::string csv = "\xEF\xBB\xBFIndex,Text\n";
        for (const auto& [id, text] : texts)
            csv += std::to_string(id) + ",\"" + text + "\"\n";
        writeResource("Data/" + name + ".csv", tabletest::encipher(tabletest::crlf(csv)));
        engine::SettingsStore::instance().setString("InGameLanguage", name);
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    void writeTable(const std::string& rel, const std::string& csv)
    {
        writeResource(rel, tabletest::encipher(tabletest::crlf(csv)));
    }

    void writeBuffs(const std::vector<BuffRow>& rows)
    {
        std::string csv = "nIndex,NameIndex,Text,Image,Price,Able,UpgradeBuffIndex";
        for (int i = 1; i <= 3; ++i)
            csv += ",Condition_" + std::to_string(i) + ",Condition_value_" + std::to_string(i);
        for (int i = 1; i <= 10; ++i)
            csv += ",BuffType_" + std::to_string(i) + ",BuffValue_" + std::to_string(i);
        for (int i = 1; i <= 2; ++i)
            csv += ",EndType_" + std::to_string(i) + ",EndValue_" + std::to_string(i);
        csv += "\n";
        for (const BuffRow& r : rows) {
            csv += std::to_string(r.index) + "," + std::to_string(r.nameIndex) + ",0,buff.png," +
                   std::to_string(r.price) + "," + (r.able ? "1" : "0") + "," + std::to_string(r.upgrade);
            csv += cells(r.conditions, 3) + cells(r.bonuses, 10) + cells(r.ends, 2) + "\n";
        }
        writeTable(ZQBuffData::kBuffFile, csv);
    }

    // The singleton, made (and its tables read) on the first call.
    static ZQBuffData& buffs() { return *ZQBuffData::getShareGameBuffData(); }

    // The player's active landmark buff and its buff time.
    void activeBuff(int index, unsigned time)
    {
        record().setLMI(static_cast<int16_t>(index));
        record().setLMET(time);
    }

    static constexpr unsigned kDay = 86400;

private:
    // "t:v t:v" as `slots` column pairs, unused slots 0.
    static std::string cells(const char* spec, int slots)
    {
        std::string out;
        int used = 0;
        std::string s = spec;
        std::size_t pos = 0;
        while (pos < s.size() && used < slots) {
            std::size_t end = s.find(' ', pos);
            std::string pair = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? s.size() : end + 1;
            if (pair.empty())
                continue;
            const std::size_t colon = pair.find(':');
            out += "," + pair.substr(0, colon) + "," + pair.substr(colon + 1);
            ++used;
        }
        for (; used < slots; ++used)
            out += ",0,0";
        return out;
    }
};

} // namespace bufftest
