#include "data/CZQLocalizaion.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "net/NetApi.h"

namespace {

constexpr const char* kLanguageSetting = "InGameLanguage";
constexpr const char* kCountrySetting = "InGameCountry";
constexpr const char* kEnglishName = "Language_en";
constexpr const char* kEnglishFile = "Data/Language_en.csv";

constexpr std::array<std::string_view, 10> kKnownLanguages = {
    "Language_zh", "Language_tw", "Language_ko", "Language_en", "Language_ja",
    "Language_es", "Language_zt", "Language_in", "Language_vi", "Language_fa",
};

// The language chosen for the table; empty at start and after each drop.
std::string& currentLanguageName()
{
    static std::string name;
    return name;
}

std::string languageFilePath(const std::string& name)
{
    return "Data/" + name + ".csv";
}

// First use after start or after a drop: the stored choice, else the device's language.
void chooseLanguage()
{
    auto& settings = engine::SettingsStore::instance();
    std::string& name = currentLanguageName();
    name = settings.getString(kLanguageSetting);

    std::string code = netApi().JavaCalls.getLanguage();
    std::string country = netApi().JavaCalls.getContry();
    if (code == "zh")
        code = country == "TW" ? "zt" : "zh";

    if (name.empty()) {
        name = code.size() >= 2 ? "Language_" + code : std::string(kEnglishName);
        settings.setString(kLanguageSetting, name);
    }
    settings.setString(kCountrySetting, country);
    settings.flushLater();
}

} // namespace

CZQLocalizaion* CZQLocalizaion::_sm_SharedLocalizaion = nullptr;

CZQLocalizaion::CZQLocalizaion()
{
    createDictionary();
}

CZQLocalizaion::~CZQLocalizaion()
{
    if (_sm_SharedLocalizaion == this)
        _sm_SharedLocalizaion = nullptr;
}

bool CZQLocalizaion::isKnownLanguageName(const std::string& name)
{
    for (std::string_view known : kKnownLanguages) {
        if (name == known)
            return true;
    }
    return false;
}

const std::string& CZQLocalizaion::getCurrentLanguageName()
{
    return currentLanguageName();
}

CZQLocalizaion* CZQLocalizaion::getShareLocalizaion()
{
    if (currentLanguageName().empty())
        chooseLanguage();

    std::string& name = currentLanguageName();
    // A stored language without its own file reads the English one; the setting stays.
    if (!isKnownLanguageName(name))
        name = kEnglishName;

    // Asked for at every text shown: the path is made only when the table is read.
    if (!_sm_SharedLocalizaion) {
        const std::string path = languageFilePath(name);
        _sm_SharedLocalizaion = new CZQLocalizaion();
        engine::logf("/////////////////////////%s", path.c_str());
        _sm_SharedLocalizaion->ReadScriptInfo(path.c_str());
        _sm_SharedLocalizaion->setLanguageFileName(name);
    } else if (_sm_SharedLocalizaion->m_reload) {
        const std::string path = languageFilePath(name);
        engine::logf("CZQLocalizaion::getShareLocalizaion() Path2 = %s", path.c_str());
        CZQLocalizaion* table = _sm_SharedLocalizaion;
        if (name == table->getLanguageFileName() && !table->m_readFrom.empty() &&
            stampsFor(path.c_str()) == table->m_readFrom)
            engine::logf("CZQLocalizaion: %s unchanged, not read again", path.c_str());
        else
            table->CSV_ReadScriptInfo(path.c_str());
        table->m_reload = false;
        table->setLanguageFileName(name);
    }
    return _sm_SharedLocalizaion;
}

void CZQLocalizaion::DeleteShareLocalizaion()
{
    currentLanguageName().clear();
    if (_sm_SharedLocalizaion) {
        _sm_SharedLocalizaion->releaseDictionary();
        delete _sm_SharedLocalizaion;
        _sm_SharedLocalizaion = nullptr;
    }
}

bool CZQLocalizaion::ReadScriptInfo(const char* path)
{
    if (!path || std::string_view(path).find(".csv") == std::string_view::npos)
        return false;
    return CSV_ReadScriptInfo(path);
}

CZQLocalizaion::ReadStamp CZQLocalizaion::stampOf(const char* path)
{
    // Found and opened in one walk of the search paths; the open file tells the rest.
    const engine::FileUtils::OpenedFile file = engine::FileUtils::instance().openForReading(path);
    ReadStamp stamp;
    stamp.path = file.path();
    struct stat st {};
    if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0)
        return stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

std::vector<CZQLocalizaion::ReadStamp> CZQLocalizaion::stampsFor(const char* path)
{
    std::vector<ReadStamp> stamps{stampOf(path)};
    if (std::string_view(path) != kEnglishFile)
        stamps.push_back(stampOf(kEnglishFile));
    return stamps;
}

bool CZQLocalizaion::CSV_ReadScriptInfo(const char* path)
{
    // Taken before the read: a file that changes during it reads as changed at the next reload.
    m_readFrom = path ? stampsFor(path) : std::vector<ReadStamp>{};
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text) {
        m_readFrom.clear();
        // Without its file a language would show no text at all; English stands in for it.
        engine::logf("CZQLocalizaion: %s missing, English texts are used", path ? path : "(null)");
        ReadSpareEng();
        return false;
    }
    CsvReader csv(",");
    csv.CSVRead(std::move(*text));
    Dictionary& records = createDictionary();
    records.reserve(static_cast<std::size_t>(std::max(csv.getRowCount() - 1, 0)));
    for (int row = 1; row < csv.getRowCount(); ++row) {
        const char* explain = csv.getDataChar(row, "Text");
        if (!explain || !*explain)
            continue;
        int id = csv.getDataInt(row, "Index");
        auto* record = findRecord<LocalizationData>(id);
        if (!record) {
            // The dictionary holds the only reference; nothing waits in the autorelease pool.
            record = new LocalizationData();
            records.set(id, record);
            record->release();
        }
        record->setIndex(id);
        record->setExplain(explain);
    }
    // The English file just read is the spare one too: its records hold every English text, so
    // there is no second read, parse or copy of it.
    if (std::string_view(path) == kEnglishFile)
        m_spareEnglish.clear();
    else
        ReadSpareEng();
    return true;
}

bool CZQLocalizaion::ReadSpareEng()
{
    std::optional<DataText> text = ReadDataFile(kEnglishFile, true);
    if (!text) {
        m_spareEnglish.clear();
        return false;
    }
    CsvReader csv(",");
    csv.CSVRead(std::move(*text));
    keepSpareEnglish(csv);
    return true;
}

void CZQLocalizaion::keepSpareEnglish(const CsvReader& csv)
{
    m_spareEnglish.clear();
    for (int row = 1; row < csv.getRowCount(); ++row) {
        const char* explain = csv.getDataChar(row, "Text");
        if (!explain || !*explain)
            continue;
        m_spareEnglish.emplace_back(csv.getDataInt(row, "Index"), explain);
    }
}

std::string CZQLocalizaion::getLocalizationText(int id) const
{
    if (id < 1)
        return {};
    if (auto* record = findRecord<LocalizationData>(id))
        return record->getExplain();
    for (const auto& [index, explain] : m_spareEnglish) {
        if (index == id)
            return explain;
    }
    return {};
}

std::string text(int id)
{
    CZQLocalizaion* loc = CZQLocalizaion::getShareLocalizaion();
    return loc ? loc->getLocalizationText(id) : std::string();
}
