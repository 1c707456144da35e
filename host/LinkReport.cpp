/*
 * Turns link tables into text: a count line and the open calls' names for a table with gaps, then
 * the totals.
 */
#include "LinkReport.h"

#include "engine/platform/Log.h"

std::string unlinkedCallsReport(const std::vector<engine::LinkTable*>& tables)
{
    std::string text;
    std::size_t unlinked = 0;
    std::size_t total = 0;
    for (const engine::LinkTable* table : tables) {
        const std::vector<const engine::LinkBase*> open = table->unlinked();
        // Counted before the skip below, so fully linked tables still enter the totals.
        total += table->links().size();
        unlinked += open.size();
        if (open.empty())
            continue;
        text += engine::formatString("%s: %zu of %zu calls unlinked\n", table->subsystem(), open.size(),
                                     table->links().size());
        for (const engine::LinkBase* link : open)
            text += "  " + link->name() + "\n";
    }
    text += engine::formatString("%zu of %zu calls unlinked\n", unlinked, total);
    return text;
}
