// The costume inventory of the profile window: cafe/get_avata_inven, its start-up copy in the
// login answer of the cafe, and the AVI readers. Every answer replaces the whole inventory.
#include "guests/CSNGAvataWnd.h"

#include <cstring>
#include <string>
#include <string_view>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQAvataCosData.h"
#include "data/CellConvert.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"

namespace {

using XmlNode = AnswerDocument::Node;

constexpr const char* kGate = "CSNGAvataItemWnd:3723";
// A costume travels as (part - 19) x 1000 + look; "T" carries the part's thousands.
constexpr int kPartBase = 19;
constexpr int kPartStep = 1000;

std::string_view nameOf(const rapidxml::xml_attribute<char>* a) { return {a->name(), a->name_size()}; }
std::string_view valueOf(const rapidxml::xml_attribute<char>* a) { return {a->value(), a->value_size()}; }

} // namespace

bool CSNGAvataWnd::Sendserver_get_avata_inven(bool fromLogin)
{
    if (fromLogin) {
        const std::string kept = appApi().CZQGameLayer.getget_cafe_login_info();
        if (kept.empty())
            return false;
        AnswerDocument doc;
        doc.parseFromFirstTag(kept);
        XmlNode* top = doc.top();
        Read_get_avata_inven_Data(top ? top->first_node("CF6") : nullptr);
        return false;
    }
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kGate, false, false, false))
        return false;
    cafereq::send("cafe", "get_avata_inven", RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGAvataWnd::Recive_get_avata_inven), "CSNGAvataWnd::Recive_get_avata_inven");
    return true;
}

void CSNGAvataWnd::Recive_get_avata_inven(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // The next visit of page 0 asks again.
        m_invenFetched = 0;
        return;
    }
    Read_get_avata_inven(reply.text().c_str());
    // A part tab tapped before this answer, or the list of a costume just bought, shows the new
    // inventory at once.
    if (isVisible())
        Setting_Avata_Cos_ScrollItem(m_currentParts);
}

void CSNGAvataWnd::Read_get_avata_inven(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    Read_get_avata_inven_Data(doc.top());
}

void CSNGAvataWnd::Read_get_avata_inven_Data(XmlNode* parent)
{
    m_avataInven.clear();
    if (!parent)
        return;
    const CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
    int nodes = 0;
    for (XmlNode* avi = parent->first_node("AVI"); avi && nodes < kMaxInvenNodes;
         avi = avi->next_sibling("AVI"), ++nodes) {
        // Looks are read for the part named so far: a look before "T" has none and is skipped.
        long long part = 0;
        for (auto* a = avi->first_attribute(); a; a = a->next_attribute()) {
            const std::string_view name = nameOf(a);
            if (name == "T") {
                part = parseLeadingInt(valueOf(a)) / kPartStep + kPartBase;
                continue;
            }
            const int look = name.size() > 1 ? parseLeadingInt(name.substr(1)) : 0;
            const int count = parseLeadingInt(valueOf(a));
            // The entry's fields are bytes: a part or look past them is no costume of the table.
            if (part <= kPartBase || part > UINT8_MAX || look < 0 || look > UINT8_MAX)
                continue;
            if (!costumes || !costumes->getAvataCosData(static_cast<int>(part), look))
                continue;
            AVATA_INVEN_INFO entry;
            entry.part = static_cast<uint8_t>(part);
            entry.look = static_cast<uint8_t>(look);
            entry.count = clampTo<uint8_t>(count);
            m_avataInven.push_back(entry);
        }
    }
}

int CSNGAvataWnd::getCount_InvecCos_At_Parts(int part, bool) const
{
    int n = 0;
    for (const AVATA_INVEN_INFO& entry : m_avataInven)
        if (entry.part == part)
            ++n;
    return n;
}
