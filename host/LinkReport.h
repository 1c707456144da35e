#pragma once
// The text of `cafe-host --links`: every call that is still unlinked, grouped by the subsystem
// that is to answer it.
#include <string>
#include <vector>

#include "engine/core/Link.h"

// One block per table that has unlinked calls, in the tables' order; a last line with the totals.
std::string unlinkedCallsReport(const std::vector<engine::LinkTable*>& tables);
