#pragma once
// Every visible text is looked up by an integer id in the current language's table, with the
// English table as the fallback for ids the current language lacks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/CZQBaseScript.h"
#include "engine/core/Ref.h"

class CsvReader;

// One text of a language file.
class LocalizationData : public engine::Ref {
public:
    bool init() { return true; }

    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }
    virtual const std::string& getExplain() const { return m_explain; }
    virtual void setExplain(std::string text) { m_explain = std::move(text); }

private:
    int m_index = 0;
    std::string m_explain;
};

class CZQLocalizaion : public CZQBaseScript {
public:
    // The table, choosing the language and reading its file when there is none.
    static CZQLocalizaion* getShareLocalizaion();
    // Drops the table and forgets the language, so the next call chooses again from the setting.
    static void DeleteShareLocalizaion();
    // The language name chosen for the current table ("Language_en" ...); empty when none.
    static const std::string& getCurrentLanguageName();

    // The text of `id`; empty for ids below 1 and ids found in neither table.
    std::string getLocalizationText(int id) const;

    bool ReadScriptInfo(const char* path) override;
    // Reads a language file into the table (ids present get the new text, others stay), then
    // the English fallback.
    bool CSV_ReadScriptInfo(const char* path);
    // Reads "Data/Language_en.csv" into the fallback list in file order.
    bool ReadSpareEng();

    virtual void WriteScriptInfo() {}
    virtual std::string getLanguageFileName() const { return m_languageFileName; }
    virtual void setLanguageFileName(std::string name) { m_languageFileName = std::move(name); }

    // Set by the game layer when its login stage begins: the next getShareLocalizaion reads the
    // language file again into this table.
    bool getReload() const { return m_reload; }
    void setReload(bool reload) { m_reload = reload; }

    // The ten language names that have their own file.
    static bool isKnownLanguageName(const std::string& name);

    ~CZQLocalizaion() override;

private:
    CZQLocalizaion();
    // Fills the fallback list from the English file's rows.
    void keepSpareEnglish(const CsvReader& csv);

    // A file as the disk held it when it was read: where, which file and its size and times.
    struct ReadStamp {
        std::string path;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const ReadStamp&) const = default;
    };
    static ReadStamp stampOf(const char* path);
    // The stamps of the files a read of `path` takes (the English fallback besides another
    // language's file).
    static std::vector<ReadStamp> stampsFor(const char* path);

    bool m_reload = false;
    std::string m_languageFileName;
    // The files the table was last read from: a reload of the same language from files that
    // did not change reads nothing again (the login stage asks for one at every start).
    std::vector<ReadStamp> m_readFrom;
    std::vector<std::pair<int, std::string>> m_spareEnglish;

    static CZQLocalizaion* _sm_SharedLocalizaion;
};

// The text of `id` in the shared table; empty when there is no table or no such text.
std::string text(int id);
