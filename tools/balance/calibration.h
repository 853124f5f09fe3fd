#pragma once
// Finds each family's torque scale so that an opponent of a given power
// runs the same time in every body: the figure that keeps race selection's
// difficulty words true whichever model a race puts on the line. The tool
// prints the values; they live in content/cars/car_family.cpp.

#include <string>
#include <vector>

#include "balance/balance_suite.h"

namespace balance {

struct CalibrationRow {
    std::string family;
    int tier = 0;
    std::string model;    // the opponent model raced
    float power = 0.0f;   // the opponent power it is matched at
    float target = 0.0f;  // the reference body's time there
    float before = 0.0f;
    float after = 0.0f;
    float scaleBefore = 0.0f;
    float scaleAfter = 0.0f;
};

std::vector<CalibrationRow> CalibrateFamilies(RaceHarness& harness);
std::string FormatCalibration(const std::vector<CalibrationRow>& rows);

}  // namespace balance
