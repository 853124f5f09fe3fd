/*
 * Keeps race runs in memory as a list of bests and two capped histories, and mirrors them to one
 * JSON file. Instance() makes the current context's book on first use, and the book's constructor
 * loads the file entry by entry. Book() and BookPractice() change the lists, raise unsaved_ and
 * call Save(), which lowers the flag after a successful write; until then Flush() tries again.
 * writable_ and damagedText_ carry the outcome of loading into saving, so an unreadable file is
 * left alone and a damaged one is copied aside before it is replaced.
 */
#include "strip/records.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_salvage.h"
#include "engine/io/storage_status.h"
#include "engine/io/text_file.h"

namespace strip {
namespace {

// A world's book, written again whenever the world loses focus or quits
// while a booked run is still not on disk.
struct WorldRecords final : engine::ContextPart {
    // The pointer is ignored on purpose of the slot's rule: a new part starts with no book and
    // opens its own in Instance().
    explicit WorldRecords(const WorldRecords*) {}
    // The handlers capture this, so they must be gone before the part is. world is null when
    // Follow() was not called, as for the process defaults; otherwise it must still be alive here.
    // Nothing is flushed at this point.
    ~WorldRecords() override {
        if (world == nullptr) return;
        world->FocusChanged().Unsubscribe(focusToken);
        world->Quitting().Unsubscribe(quitToken);
    }
    // Call it once per part: a second call would overwrite the tokens, and the first pair of
    // handlers could no longer be unsubscribed.
    void Follow(engine::World& w) {
        world = &w;
        focusToken = w.FocusChanged().Subscribe([this](bool hasFocus) {
            if (!hasFocus && book) book->Flush();
        });
        quitToken = w.Quitting().Subscribe([this] {
            if (book) book->Flush();
        });
    }
    std::unique_ptr<RecordsBook> book;
    engine::World* world = nullptr;
    engine::EventToken focusToken = 0;
    engine::EventToken quitToken = 0;
};

// A run without a margin is written as null, which ReadEntry() takes for no margin because null is
// not a number.
nlohmann::json EntryJson(const RunEntry& e) {
    return {{"car", e.car},
            {"track", e.track},
            {"won", e.won},
            {"slip", ToJson(e.slip)},
            {"margin", e.margin ? nlohmann::json(*e.margin) : nlohmann::json(nullptr)}};
}

// False for anything we did not write: that entry is then damaged.
bool ReadEntry(const nlohmann::json& v, RunEntry& out) {
    if (!v.is_object()) return false;
    auto car = v.find("car");
    auto track = v.find("track");
    auto slip = v.find("slip");
    // Car, track and slip are what make an entry a run. The check comes before out is touched, so
    // a rejected entry leaves it unchanged.
    if (car == v.end() || !car->is_string() || track == v.end() || !track->is_string() ||
        slip == v.end() || !slip->is_object()) {
        return false;
    }
    out.car = car->get<std::string>();
    out.track = track->get<std::string>();
    auto won = v.find("won");
    // A missing or mistyped "won" reads as a lost race and does not cost the entry.
    out.won = won != v.end() && won->is_boolean() && won->get<bool>();
    out.slip = LaneSlipFromJson(*slip);
    auto margin = v.find("margin");
    if (margin != v.end() && margin->is_number()) {
        const double m = margin->get<double>();
        // Both ends are excluded: 599.5 is kept, 600 is dropped and the run stays without a
        // margin. out.margin is not cleared here, so the caller has to pass a fresh entry.
        if (m > -600.0 && m < 600.0) out.margin = static_cast<float>(m);
    }
    return true;
}

}  // namespace

RecordsBook& RecordsBook::Instance() {
    WorldRecords& slot = engine::EngineContext::Current().Part<WorldRecords>();
    if (!slot.book) {
        slot.book = std::make_unique<RecordsBook>(engine::DataFolder::Path() + "/" + kFileName);
        // The process defaults belong to no world, and have no focus to lose.
        if (!engine::EngineContext::Current().IsDefaults()) slot.Follow(engine::World::Current());
    }
    return *slot.book;
}

RecordsBook::RecordsBook(std::string path) : path_(std::move(path)) { Load(); }

void RecordsBook::Load() {
    engine::RemoveOrphanedTemporaryFiles(path_);
    std::string text;
    std::string error;
    std::string cause;
    switch (engine::ReadExistingTextFile(path_, text, &error, &cause)) {
        case engine::ReadOutcome::Missing:
            // No file yet is the normal first start: writable_ stays true and the first booking
            // creates it.
            return;
        case engine::ReadOutcome::Failed:
            // Its content is unknown: this run keeps its records in memory.
            writable_ = false;
            engine::Log::Error("RECORDS: cannot read " + path_ + " (" + cause +
                               "); this run's bests are not kept");
            engine::StorageStatus::ReadFailed(path_, cause);
            return;
        case engine::ReadOutcome::Read:
            break;
    }
    // Entry by entry, as the save files are read: a damaged entry costs that
    // entry, never the others, and a damaged text what it still holds.
    std::vector<std::string> problems;
    std::optional<nlohmann::json> document = engine::ReadJsonDocument(text, problems);
    if (!document) {
        problems.push_back("nothing in it could be read");
    } else if (!document->is_object()) {
        problems.push_back("not a records file");
    } else {
        // Generic because bests_ is a vector and history_ a deque. Both lists are required: a
        // missing one counts as damage, unlike "practice" below.
        const auto readList = [&](const char* name, auto& out) {
            const auto list = document->find(name);
            if (list == document->end() || !list->is_array()) {
                problems.push_back(std::string("\"") + name + "\" is missing or not a list");
                return;
            }
            for (std::size_t i = 0; i < list->size(); ++i) {
                RunEntry e;
                if (ReadEntry((*list)[i], e)) {
                    out.push_back(std::move(e));
                } else {
                    // The index is the place in the file, counted from 0, not the place in the
                    // loaded list: after one bad entry the two differ.
                    problems.push_back(std::string(name) + "[" + std::to_string(i) +
                                       "] is not a run");
                }
            }
        };
        readList("bests", bests_);
        readList("history", history_);
        // A file from before the practice strip has no practice runs.
        if (const auto list = document->find("practice"); list != document->end()) {
            if (!list->is_array()) {
                problems.push_back("\"practice\" is not a list");
            } else {
                for (std::size_t i = 0; i < list->size(); ++i) {
                    PracticeRun run;
                    if (PracticeRunFromJson((*list)[i], run)) {
                        practice_.push_back(std::move(run));
                    } else {
                        problems.push_back("practice[" + std::to_string(i) + "] is not a run");
                    }
                }
            }
        }
    }
    // A longer list in the file is cut to its newest runs, so 60 entries lose the first 10.
    // unsaved_ stays false, so the file itself keeps them until the next save.
    TrimHistory();
    if (problems.empty()) return;
    std::string what;
    // Names at most five problems to keep the log line short: seven give five joined by semicolons
    // and then "and 2 more".
    for (std::size_t i = 0; i < problems.size() && i < 5; ++i)
        what += (i ? "; " : "") + problems[i];
    if (problems.size() > 5) what += "; and " + std::to_string(problems.size() - 5) + " more";
    // The damaged text stays where it is until a good save replaces it, and a
    // copy goes aside for the player.
    engine::Log::Error("RECORDS: " + path_ + " is damaged (" + what + "); " +
                       std::to_string(bests_.size()) + " bests and " +
                       std::to_string(history_.size()) + " runs read, a copy is kept aside");
    // If the copy fails, the text is held in memory, and Save() must get it copied before it may
    // write over the file.
    if (!engine::KeepCopyAsCorrupt(path_, text)) damagedText_ = std::move(text);
}

// New runs are added at the back, so the front is the oldest. The two histories are capped
// separately, and bests_ is not capped.
void RecordsBook::TrimHistory() {
    while (history_.size() > kHistoryLength) history_.pop_front();
    while (practice_.size() > kHistoryLength) practice_.pop_front();
}

bool RecordsBook::Book(const RunEntry& run) {
    history_.push_back(run);
    TrimHistory();
    bool newBest = false;
    // A run with no quarter-mile time goes into the history but cannot become a best.
    if (run.slip.quarterMile) {
        auto it = std::find_if(bests_.begin(), bests_.end(), [&](const RunEntry& e) {
            return e.car == run.car && e.track == run.track;
        });
        // The first run of a car on a track is a best by itself. After that the time has to be
        // strictly lower: with 12.30 standing, another 12.30 changes nothing. A stored best that
        // was loaded without a time gives way to a timed run.
        if (it == bests_.end()) {
            bests_.push_back(run);
            newBest = true;
        } else if (!it->slip.quarterMile || *run.slip.quarterMile < *it->slip.quarterMile) {
            *it = run;
            newBest = true;
        }
    }
    // Raised before saving, because Save() lowers it only on success; after a failure it is what
    // makes Flush() try again. The result reports the best in memory, whether or not the write
    // worked.
    unsaved_ = true;
    Save();
    return newBest;
}

void RecordsBook::BookPractice(const PracticeRun& run) {
    practice_.push_back(run);
    TrimHistory();
    unsaved_ = true;
    Save();
}

// The pointer leads into bests_, so do not keep it across a Book() call, which may move the
// entries or overwrite this one. Null when the pair has no entry.
const RunEntry* RecordsBook::Best(const std::string& car, const std::string& track) const {
    for (const RunEntry& e : bests_) {
        if (e.car == car && e.track == track) return &e;
    }
    return nullptr;
}

std::vector<const RunEntry*> RecordsBook::BestsOf(const std::string& car) const {
    std::vector<const RunEntry*> out;
    for (const RunEntry& e : bests_) {
        // The sort below dereferences both times without a check, so entries without one must be
        // left out here.
        if (e.car == car && e.slip.quarterMile) out.push_back(&e);
    }
    std::sort(out.begin(), out.end(), [](const RunEntry* a, const RunEntry* b) {
        return *a->slip.quarterMile < *b->slip.quarterMile;
    });
    return out;
}

nlohmann::json RecordsBook::ToJson() const {
    nlohmann::json bests = nlohmann::json::array();
    for (const RunEntry& e : bests_) bests.push_back(EntryJson(e));
    nlohmann::json history = nlohmann::json::array();
    for (const RunEntry& e : history_) history.push_back(EntryJson(e));
    nlohmann::json practice = nlohmann::json::array();
    // Qualified because the member ToJson() hides the namespace's function of the same name inside
    // this class.
    for (const PracticeRun& run : practice_) practice.push_back(strip::ToJson(run));
    return {{"bests", std::move(bests)},
            {"history", std::move(history)},
            {"practice", std::move(practice)}};
}

// With nothing unsaved it returns true without touching the disk, so calling it on each focus loss
// costs nothing.
bool RecordsBook::Flush() { return !unsaved_ || Save(); }

bool RecordsBook::Save() {
    // unsaved_ is left up, so runs booked after a failed read keep counting as not on disk.
    if (!writable_) return false;
    std::string error;
    std::string cause;
    // The damaged file is replaced only once its copy is safe.
    if (damagedText_ && !engine::KeepCopyAsCorrupt(path_, *damagedText_, &cause)) {
        // A non-empty error makes the condition below skip the write, so the damaged file stays in
        // place and the failure is reported like a failed write.
        error = "the damaged file could not be copied aside first";
    } else {
        damagedText_.reset();
    }
    if (!error.empty() ||
        !engine::WriteTextFileAtomic(path_, ToJson().dump(4) + "\n", &error, true, &cause)) {
        const std::string failing = cause.empty() ? std::string("unknown") : cause;
        // Logs when the cause changes, not at each retry: causes A, A, B give two lines. The
        // storage status below is told every time.
        if (failing != failingCause_) {
            engine::Log::Error("RECORDS: cannot save " + path_ +
                               " (tried again at the next race, focus loss and quit): " + error);
            failingCause_ = failing;
        }
        engine::StorageStatus::SaveFailed(path_, failing);
        return false;
    }
    if (!failingCause_.empty()) {
        engine::Log::Info("RECORDS: " + path_ + " saved again after failing (" + failingCause_ +
                          ")");
        failingCause_.clear();
    }
    engine::StorageStatus::Saved(path_);
    // Reached only after the write succeeded. The whole book is written each time, so one success
    // covers the runs of earlier failed saves too.
    unsaved_ = false;
    return true;
}

}  // namespace strip
