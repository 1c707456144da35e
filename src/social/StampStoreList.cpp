/*
 * Turns the server's stamp store answer into a Deal, copying each value out of the parsed
 * document.
 */
#include "social/StampStoreList.h"

#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"

namespace stampstore {

std::optional<Deal> readDeal(const char* xml)
{
    AnswerDocument doc;
    // A null text skips the parse and ends as nullopt, just like a text that fails to parse.
    AnswerDocument::Node* root = xml && doc.parseFromFirstTag(xml) ? doc.top() : nullptr;
    if (!root)
        return std::nullopt;
    Deal d;
    // Without this node both times stay 0, and the entries are still read.
    if (AnswerDocument::Node* store = root->first_node("StampStore")) {
        d.renewedAt = static_cast<int64_t>(first_attributeVal(store, "SUT"));
        d.interval = static_cast<int64_t>(first_attributeVal(store, "TM"));
    }
    // No S nodes gives a Deal with an empty list, not nullopt.
    for (AnswerDocument::Node* s = root->first_node("S"); s; s = s->next_sibling("S")) {
        tagSTAMPSTORE e;
        e.number = attributeAs<int32_t>(s, "N");
        e.kind = attributeAs<int32_t>(s, "C");
        e.type = attributeAs<int32_t>(s, "T");
        e.subtype = attributeAs<int32_t>(s, "S");
        e.frame = attributeAs<int32_t>(s, "F");
        e.amount = attributeAs<int32_t>(s, "A");
        e.price = attributeAs<int32_t>(s, "SL");
        d.entries.push_back(e);
    }
    return d;
}

} // namespace stampstore
