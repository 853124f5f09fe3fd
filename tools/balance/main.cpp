// tools/balance: races the catalogue headless on the 402 m strip and prints
// how the game's balance stands against its targets.
//
//   balance                 the report as text tables (docs/balance.md)
//   balance --json          the same as JSON
//   balance --car Eclipse   only the cars named (repeatable)
//   balance --calibrate     each family's torque scale that evens out the bodies

#include <cstdio>
#include <cstring>
#include <string>

#include "balance/balance_suite.h"
#include "balance/calibration.h"
#include "balance/report.h"
#include "harness/race_harness.h"

int main(int argc, char** argv) {
    bool json = false;
    bool calibrate = false;
    balance::SuiteOptions options;
    std::string command = "build/tools/balance/balance";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        command += " " + arg;
        if (arg == "--json") {
            json = true;
        } else if (arg == "--calibrate") {
            calibrate = true;
        } else if (arg == "--car" && i + 1 < argc) {
            options.cars.push_back(argv[++i]);
            command += std::string(" \"") + argv[i] + "\"";
        } else {
            std::fprintf(stderr, "usage: %s [--json] [--calibrate] [--car ID]...\n", argv[0]);
            return 2;
        }
    }
    balance::RaceHarness harness;
    if (calibrate) {
        std::fputs(balance::FormatCalibration(balance::CalibrateFamilies(harness)).c_str(), stdout);
        return 0;
    }
    const balance::Report report = balance::RunBalanceSuite(harness, options);
    const std::string text =
        json ? balance::FormatJson(report) : balance::FormatText(report, command);
    std::fputs(text.c_str(), stdout);
    for (const balance::Check& check : report.checks) {
        if (check.target > 0 && !check.pass) return 1;
    }
    return 0;
}
