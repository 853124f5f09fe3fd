#pragma once
// The text form of the two save files and the merge of a saved document onto
// the built-in data.
//
// Writing gives the exact text of the files (member order, names, enumeration
// names). Merging takes from a parsed document only what the game restores --
// the status and parts list of each car, matched by CarName; Defeated of each
// enemy and Defeated and Wins of each boss, matched by Id within a chapter --
// and checks every value before it replaces a built-in one, so nothing read
// from disk can later index out of range. What fails a check keeps its
// built-in value and is reported as a problem.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/cars_data.h"
#include "data/progress_data.h"

// The whole document with its line end; std::nullopt and `*error` when the
// writer failed (a NaN or infinite float), in which case nothing may be saved.
std::optional<std::string> ToSaveText(const CarsData& data, std::string* error);
std::optional<std::string> ToSaveText(const ProgressData& data, std::string* error);

// What was wrong with a saved document, one entry per problem, in document
// order. Empty when the document was sound. Saved cars whose name is not in
// the catalogue and saved enemies or bosses whose Id is not in their chapter
// are not problems: the rules ignore them.
using SaveProblems = std::vector<std::string>;

SaveProblems MergeSavedCars(const nlohmann::json& document, CarsData& catalogue);
SaveProblems MergeSavedProgress(const nlohmann::json& document, ProgressData& progress);

// One line for the log: the first few problems and how many more there were.
std::string DescribeProblems(const SaveProblems& problems);
