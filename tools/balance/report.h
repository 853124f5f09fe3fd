#pragma once
// The balance report as text tables (what docs/balance.md holds) or JSON.

#include <string>

#include "balance/balance_suite.h"

namespace balance {

std::string FormatText(const Report& report, const std::string& command);
std::string FormatJson(const Report& report);

}  // namespace balance
