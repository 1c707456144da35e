// The game layer's lists and kept-answer reads for features: the store's price list, the
// forbidden words, the notice serial, the package sale state, the before-action snapshot and
// the store update page.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "app/GameLayerAnswer.h"
#include "net/JavaCalls.h"
#include "engine/platform/Log.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"

namespace {

// The notice serial is read through a buffer of this size, terminator included.
constexpr std::size_t kNoticeBufferSize = 256;

// A serial text as a number: its leading digits, 0 when there are none or they do not fit.
int serialNumber(const std::string& text)
{
    const std::string kept = text.substr(0, kNoticeBufferSize - 1);
    int value = 0;
    const char* first = kept.data();
    const char* last = first + kept.size();
    while (first < last && *first == ' ')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    (void)end;
    return error == std::errc() ? value : 0;
}

} // namespace

// --- store prices --------------------------------------------------------------------------

void CZQGameLayer::fnInAppData(const std::string& code, const std::string& data)
{
    const bool listed = std::any_of(m_ProductList.begin(), m_ProductList.end(),
                                    [&](const ProductInfo& p) { return p.code == code; });
    if (!listed)
        m_ProductList.push_back(ProductInfo{code, data});
}

std::string CZQGameLayer::fnFindInAppPrice(const std::string& code) const
{
    for (const ProductInfo& p : m_ProductList) {
        if (p.code == code)
            return p.data;
    }
    return std::string();
}

void CZQGameLayer::fnInAppDataDestroy() { m_ProductList.clear(); }

// --- forbidden words -----------------------------------------------------------------------

// An empty word would match every text, so it is never counted.
bool CZQGameLayer::CheckBadWord(const std::string& text) const
{
    return std::any_of(m_BadWords.begin(), m_BadWords.end(),
                       [&](const std::string& w) { return !w.empty() && text.find(w) != std::string::npos; });
}

void CZQGameLayer::CheckBadWordChange(std::string& text) const
{
    for (const std::string& word : m_BadWords) {
        if (word.empty())
            continue;
        // The search goes on after each inserted x, so a word holding x cannot match it again.
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            text.replace(at, word.size(), "x");
    }
}

void CZQGameLayer::InsertBadWord(const std::string& word) { m_BadWords.push_back(word); }

std::string CZQGameLayer::CheckChangelength(int limit, const std::string& text) const
{
    (void)limit;
    return text;
}

// --- kept answers at the end of loading ------------------------------------------------------

void CZQGameLayer::fnGetCafePackageInfo()
{
    ZQBuffData::getShareGameBuffData()->fnSetPackageInfo_ForCSV();
    if (m_get_cafe_login_info.empty())
        return;
    GameLayerAnswer answer(m_get_cafe_login_info);
    if (rapidxml::xml_node<char>* cf1 = answer.child("CF1"))
        ZQBuffData::getShareGameBuffData()->fnSetPackageInfo(cf1);
}

void CZQGameLayer::fnGetNoty()
{
    m_NotyVer = -1;
    if (m_get_post_login_info.empty())
        return;
    GameLayerAnswer answer(m_get_post_login_info);
    rapidxml::xml_node<char>* pt1 = answer.child("PT1");
    rapidxml::xml_node<char>* notice = pt1 ? pt1->first_node("Notice") : nullptr;
    const int serial = notice ? serialNumber(GameLayerAnswer::attr(notice, "SN")) : 0;
    if (serial > readSetting(settings_keys::kNoty))
        m_NotyVer = serial;
}

// --- before-action snapshot and the update page ---------------------------------------------

void CZQGameLayer::setBeforeUseInfo()
{
    const UserData* record = m_User ? m_User->getUserData() : nullptr;
    if (!record)
        return;
    m_BeforeServerFruite = static_cast<int>(record->getFruiteCount());
    m_BeforeServerPetBox = static_cast<int>(record->getPetBoxCount());
    m_BeforeServerExp = static_cast<int>(record->getEXP());
    m_BeforeServerLv = static_cast<int>(record->getLevel());
}

void CZQGameLayer::AppUpdate(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    m_SleepModeTimeCal = false;
    engine::logf("Url");
    goUrlUpdatePage(CZQConfig::instance().getUseGamePage().c_str());
}
