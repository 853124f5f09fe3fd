/*
 * Carries recorded runs between the player's folders and the import checks, and puts the outcome
 * into the player's language. On the way out, the menu car's best run is read back through
 * ImportRunFile with a fresh simulation and then written under a name built from car, track and
 * time. On the way in, AddChallengeFile copies a file's text without judging it as a run,
 * ChallengeFiles lists the names, ReadChallenge runs the import on one of them and VerdictWords
 * words the verdict. Nothing is kept in memory between calls: the folders on disk are what the
 * functions share.
 */
#include "strip/challenges.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/game_data.h"
#include "data/game_scenes.h"
#include "data/player_data.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/text_file.h"
#include "race/sim/run_simulation.h"
#include "strip/run_keeper.h"
#include "strip/screens.h"
#include "strip/time_slip.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

namespace fs = std::filesystem;

std::string Word(const char* key) { return XLocalization::Get(key); }

// Only the first occurrence is replaced, and a text without the mark is left as it is, so a
// translation may omit one.
void Put(std::string& text, std::string_view mark, const std::string& with) {
    if (const std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), with);
}

// The track's part of an exported file's name: the same in every language,
// so a friend's file reads alike on both sides.
std::string TrackFilePart(const std::string& track) {
    struct Part {
        ZK_Scene scene;
        const char* name;
    };
    constexpr Part kParts[] = {{ZK_Scene::ZK_City_Night, "city"},
                               {ZK_Scene::ZK_MCP_Night, "industrial"},
                               {ZK_Scene::ZK_MCP_Night_2, "harbour"},
                               {ZK_Scene::ZK_DesertTrack, "desert"}};
    for (const Part& p : kParts) {
        if (SceneName(p.scene) == track) return p.name;
    }
    // A track outside the table keeps its scene name, which ExportFileName still passes through
    // Safe.
    return track;
}

// Letters, digits, dots and dashes; anything else becomes a dash, and no
// part may start with a dot.
std::string Safe(const std::string& part) {
    std::string out;
    for (char c : part) {
        // The test on out sees only what has been written so far, so just a leading dot is
        // replaced: "..a" becomes "-.a". Characters are judged byte by byte, so a letter of two
        // bytes in UTF-8 gives two dashes.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || (c == '.' && !out.empty());
        out += keep ? c : '-';
    }
    return out.empty() ? std::string("run") : out;
}

bool RaceTrack(const std::string& track) {
    return std::any_of(std::begin(kRaceScenes), std::end(kRaceScenes),
                       [&](ZK_Scene s) { return SceneName(s) == track; });
}

std::string CarName(const std::string& id) {
    CarsData catalogue;
    const ZK_CarTemplate* car = catalogue.FindById(id);
    return car ? car->CarName : id;
}

// The refusing check in a word, and what it means for the player.
std::string CheckWords(const std::string& check) {
    for (const char* known :
         {"size", "read", "json", "schema", "checksum", "car", "track", "controls", "replay"}) {
        if (check == known) {
            std::string text = Word("strip.challenge.refused");
            Put(text, "{check}", Word(("strip.check." + check).c_str()));
            Put(text, "{why}", Word(("strip.check." + check + ".why").c_str()));
            return text;
        }
    }
    // A check with no words of its own is shown by its raw name and an empty reason, so neither
    // mark is left standing in the text.
    std::string text = Word("strip.challenge.refused");
    Put(text, "{check}", check);
    Put(text, "{why}", "");
    return text;
}

}  // namespace

std::string ExportsFolder() { return engine::DataFolder::Path() + "/exports"; }
std::string ChallengesFolder() { return engine::DataFolder::Path() + "/challenges"; }

std::string ExportFileName(const std::string& car, const std::string& track, float time) {
    char figure[32];
    // Three decimals are written even for a round figure, so 12.5 gives "12.500"; Safe keeps that
    // dot because a digit comes before it.
    std::snprintf(figure, sizeof figure, "%.3f", static_cast<double>(ToMilliseconds(time)));
    return Safe(car) + "-" + Safe(TrackFilePart(track)) + "-" + Safe(figure) + kRunFileExtension;
}

ExportResult ExportBestRun(const std::string& track) {
    ExportResult result;
    // Fills result.message and returns a copy of result. The early refusals return that copy
    // directly; the later calls ignore it and go on filling marks in result.message itself. ok
    // stays false unless it was set before.
    auto say = [&](const char* key) {
        result.message = Word(key);
        Put(result.message, "{track}", TrackName(track));
        return result;
    };
    if (!RaceTrack(track)) return say("strip.export.none");
    std::string car = ZK_GameData::MenuCarId();
    // The id of the entry found replaces the menu's, and both the best run's path and the exported
    // name are built from it.
    if (ZK_CarTemplate* entry = ZK_PlayerData::Instance().GetCarTemplate(car)) car = entry->Id();
    driving::RunSimulation sim;
    ImportVerdict best = ImportRunFile(RunKeeper::BestRunPath(car, track), sim);
    // A best run that could not be read at all is told as having none; a failure at another check
    // is told as a broken one.
    if (!best.run) return say(best.check == "read" ? "strip.export.none" : "strip.export.broken");
    std::error_code ec;
    fs::create_directories(ExportsFolder(), ec);
    const std::string name = ExportFileName(car, track, best.run->time);
    const std::string path = ExportsFolder() + "/" + name;
    std::string error;
    // ec still holds the outcome of making the folder. When that failed the write is not tried and
    // error stays empty, which is why the message below looks at ec first.
    if (ec || !WriteRunFile(path, *best.run, &error)) {
        say("strip.export.failed");
        Put(result.message, "{error}", ec ? ec.message() : error);
        return result;
    }
    result.ok = true;
    result.path = path;
    say("strip.export.saved");
    Put(result.message, "{file}", name);
    Put(result.message, "{folder}", ExportsFolder());
    // Moved only here, because the name and the write above still read through best.run.
    result.run = std::move(best.run);
    return result;
}

std::vector<std::string> ChallengeFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    fs::create_directories(ChallengesFolder(), ec);
    for (fs::directory_iterator it(ChallengesFolder(), ec), end;
         !ec && it != end && names.size() < kMaxListed; it.increment(ec)) {
        const fs::path& p = it->path();
        // An error from is_regular_file does not end the listing: continue goes through increment,
        // which sets ec anew before the loop tests it. An error from increment itself does end it,
        // and the names found so far are returned.
        if (p.extension() != kRunFileExtension || !it->is_regular_file(ec)) continue;
        names.push_back(p.filename().string());
    }
    // Sorting comes after the cap, so in a folder with more than kMaxListed runs the directory's
    // own order decides which names are listed.
    std::sort(names.begin(), names.end());
    return names;
}

// error must not be null, as the first checks write through it directly. A size that cannot be
// read is refused along with one that is too large.
std::string AddChallengeFile(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        *error = "there is no such file";
        return {};
    }
    // As an import would: a file past it is not a run, and is not read.
    if (fs::file_size(path, ec) > kMaxRunFileBytes || ec) {
        *error = "the file is too large for a run";
        return {};
    }
    std::string text;
    if (!engine::ReadTextFile(path, text, error)) return {};
    fs::create_directories(ChallengesFolder(), ec);
    // The extension is replaced whatever it was, since ChallengeFiles lists no other: "my run.txt"
    // is stored as "my-run.shiftrun".
    const std::string name = Safe(fs::path(path).stem().string()) + kRunFileExtension;
    if (ec || !engine::WriteTextFileAtomic(ChallengesFolder() + "/" + name, text, error)) {
        if (ec) *error = ec.message();
        return {};
    }
    return name;
}

ImportVerdict ReadChallenge(const std::string& name) {
    driving::RunSimulation sim;
    // Only a file of the folder itself: a name is never a way out of it.
    const fs::path p(name);
    // A name with a folder in it differs from its own filename: "a/b.shiftrun" has the filename
    // "b.shiftrun". "." and ".." equal theirs, so they are named separately. A bare ".shiftrun"
    // counts as a name without an extension and is refused too.
    if (name.empty() || p.filename() != p || name == "." || name == ".." ||
        p.extension() != kRunFileExtension) {
        ImportVerdict v;
        v.check = "read";
        v.message = "not a run file of the challenges folder: " + name;
        return v;
    }
    return ImportRunFile(ChallengesFolder() + "/" + name, sim);
}

std::string VerdictWords(const ImportVerdict& verdict) {
    // Both tests are needed: the words below read through verdict.run, and a run from another
    // version counts as accepted but gets its own text.
    if (!verdict.Accepted() || !verdict.run) return CheckWords(verdict.check);
    std::string text =
        Word(verdict.status == ImportVerdict::Status::Verified ? "strip.challenge.verified"
                                                               : "strip.challenge.otherVersion");
    Put(text, "{car}", CarName(verdict.run->car.id));
    Put(text, "{track}", TrackName(verdict.run->track));
    Put(text, "{time}", figures::SecondsWithUnit(verdict.run->time));
    return text;
}

}  // namespace strip
