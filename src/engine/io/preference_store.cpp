/*
 * Keeps named integers, floats and strings in memory and mirrors them to one JSON file. Load fills
 * the map from the file; later changes go through Set or the deletes, which only mark the store
 * dirty. Tick, Save and the destructor lead to Write, which writes the whole map at once. What
 * Load found limits Write: after a failed read it writes nothing, and after damage or skipped
 * entries it first needs a copy of the text as it was read.
 */
#include "engine/io/preference_store.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/io/base64.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_reader.h"
#include "engine/io/json_salvage.h"
#include "engine/io/json_writer.h"
#include "engine/io/storage_status.h"
#include "engine/io/text_file.h"

namespace engine {
namespace {

// These tags are stored in the file, so renaming one would make LoadEntries skip existing entries.
// The bits and bytes forms carry what JsonWriter refuses, non-finite floats and strings that are
// not UTF-8, and load back as ordinary floats and strings.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeFloatBits = "float-bits";
constexpr std::string_view kTypeString = "string";
constexpr std::string_view kTypeBytes = "bytes";

// Takes integers only; 3.0 is stored as a double and gives nullopt.
std::optional<std::int32_t> ToInt32(const nlohmann::json& value) {
    // Must be tested first, because is_number_integer() is true for unsigned values as well. Read
    // as signed, 18446744073709551615 would become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Each world has a store of its own, made on first use; a world's unsaved
// changes are written when it ends. The defaults' store (used while
// no world exists) is never destroyed, so no write runs in static teardown.
struct WorldPreferences final : engine::ContextPart {
    // Ignores the part it is given, so a new one starts without a store and Instance() makes it.
    explicit WorldPreferences(const WorldPreferences*) {}
    std::unique_ptr<engine::PreferenceStore> store;
};

}  // namespace

// The path is taken once, when the store is made; a later change of the data folder does not move
// an existing store.
PreferenceStore& PreferenceStore::Instance() {
    WorldPreferences& slot = EngineContext::Current().Part<WorldPreferences>();
    if (!slot.store) {
        slot.store =
            std::make_unique<PreferenceStore>(DataFolder::Path() + "/" + std::string(kFileName));
    }
    return *slot.store;
}

PreferenceStore::PreferenceStore(std::string path) { Load(path); }

// The result is dropped: changes that cannot be written here have no later retry.
PreferenceStore::~PreferenceStore() { Save(); }

void PreferenceStore::Load(const std::string& path) {
    // Must run before path_ changes, or unsaved values of the old file would be written to the new
    // one.
    Save();
    path_ = path;
    // From here on, all state tied to the previous file is reset, including the flags that hold
    // back Write.
    values_.clear();
    dirty_ = false;
    unsavedSeconds_ = 0.0;
    loadedText_.clear();
    fromFile_.clear();
    copyNeeded_ = copyMade_ = false;
    readFailed_ = readFailedLogged_ = false;
    failingCause_.clear();

    RemoveOrphanedTemporaryFiles(path);
    std::string text;
    std::string error;
    std::string cause;
    switch (ReadExistingTextFile(path, text, &error, &cause)) {
        case ReadOutcome::Missing:
            // Starts empty and not dirty, so no file is created until something is set.
            return;
        case ReadOutcome::Failed:
            Log::Error(
                "IO: cannot read preferences, starting empty; the file is kept as it "
                "is and read again at the next start: " +
                error);
            // Makes Write refuse until the next Load: the unread file may hold good preferences
            // that an almost empty map would replace.
            readFailed_ = true;
            StorageStatus::ReadFailed(path, cause);
            return;
        case ReadOutcome::Read:
            break;
    }
    // Kept after parsing because the copy may be made much later, by Set on a change of type or by
    // Write after a failed attempt.
    loadedText_ = std::move(text);
    // What a damaged text still holds is read: one bad byte costs the entry
    // it is in, not every preference.
    std::vector<std::string> damage;
    const std::optional<nlohmann::json> document = ReadJsonDocument(loadedText_, damage);
    std::string what;
    for (const std::string& fault : damage) what += (what.empty() ? "" : "; ") + fault;
    if (!document || !document->is_object()) {
        if (document) what += (what.empty() ? "" : "; ") + std::string("not an object");
        Log::Error("IO: preferences file " + path + " is damaged, starting empty: " + what);
        // Set before the attempt, so that if copying fails now, Write tries again before it
        // replaces the file.
        copyNeeded_ = true;
        KeepLoadedCopy();
        return;
    }
    if (!damage.empty()) {
        Log::Error("IO: preferences file " + path + " is damaged (" + what +
                   "); what could be read is kept, the file as read is kept aside");
        copyNeeded_ = true;
    }
    // May also set copyNeeded_, which is why the copy is made after it. Loading does not mark the
    // store dirty, so the file stays as it is until a value changes.
    LoadEntries(*document);
    if (copyNeeded_) KeepLoadedCopy();
}

// Makes at most one successful copy per Load and then returns true without touching cause. It
// copies the loaded text, not the file, so it still holds the original entries after Write has
// replaced the file.
bool PreferenceStore::KeepLoadedCopy(std::string* cause) {
    if (copyMade_) return true;
    copyMade_ = KeepCopyAsCorrupt(path_, loadedText_, cause);
    return copyMade_;
}

void PreferenceStore::LoadEntries(const nlohmann::json& document) {
    std::string skipped;
    std::size_t skippedCount = 0;
    for (const auto& [key, entry] : document.items()) {
        // The key is captured by name because not every compiler lets a lambda capture a
        // structured binding by default.
        const auto skip = [&, &key = key](std::string_view why) {
            if (skippedCount++ > 0) skipped += "; ";
            skipped += "\"" + key + "\" (" + std::string(why) + ")";
        };
        // Fills the map directly instead of through Set, which would mark the store dirty.
        const auto keep = [&, &key = key](Value v) {
            values_.emplace(key, std::move(v));
            fromFile_.insert(key);
        };
        if (!entry.is_object()) {
            skip("not an object");
            continue;
        }
        const auto type = entry.find("type");
        const auto value = entry.find("value");
        if (type == entry.end() || !type->is_string() || value == entry.end()) {
            skip("no type or value");
            continue;
        }
        const std::string& tag = type->get_ref<const std::string&>();
        if (tag == kTypeInt) {
            if (const auto v = ToInt32(*value)) {
                keep(*v);
            } else {
                skip("not a 32-bit integer");
            }
        } else if (tag == kTypeFloat) {
            if (const auto v = FloatFromJson(*value)) {
                keep(*v);
            } else {
                skip("not a float");
            }
        } else if (tag == kTypeFloatBits) {
            // Needs an unsigned number within 32 bits. Positive infinity, for example, is stored
            // as 2139095040, which is 0x7F800000.
            if (value->is_number_unsigned() &&
                value->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
                keep(std::bit_cast<float>(value->get<std::uint32_t>()));
            } else {
                skip("not a 32-bit pattern");
            }
        } else if (tag == kTypeString) {
            if (value->is_string()) {
                keep(value->get<std::string>());
            } else {
                skip("not a string");
            }
        } else if (tag == kTypeBytes) {
            auto bytes = value->is_string() ? Base64Decode(value->get_ref<const std::string&>())
                                            : std::nullopt;
            if (bytes) {
                keep(std::move(*bytes));
            } else {
                skip("not Base64 text");
            }
        } else {
            skip("unknown type \"" + tag + "\"");
        }
    }
    if (skippedCount == 0) return;
    Log::Warning("IO: skipped " + std::to_string(skippedCount) + " preference" +
                 (skippedCount == 1 ? "" : "s") + " of " + path_ +
                 ", the file as read is kept as " + std::string(kFileName) +
                 ".corrupt: " + skipped);
    // Skipped entries are not in the map, so the next Write drops them from the file; the copy is
    // where they survive.
    copyNeeded_ = true;
}

void PreferenceStore::MarkDirty() {
    // The delay runs from the first unsaved change and not the latest, so a value set every frame
    // cannot put off the write forever.
    if (!dirty_) unsavedSeconds_ = 0.0;
    dirty_ = true;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    // JsonWriter fails on such a key and then gives no document, so a single one would block each
    // later save. String values need no such test, as Write can store them as Base64.
    if (!IsValidUtf8(key)) {
        Log::Error("IO: refused a preference whose key is not valid UTF-8");
        return;
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        MarkDirty();
        return;
    }
    // Types are compared first, since std::get throws on a variant that holds another type.
    // Setting an equal value leaves the store clean and causes no write.
    const bool same = found->second.index() == value.index() &&
                      (std::holds_alternative<float>(value)
                           // Bit patterns, so 0.0 and -0.0 differ and a NaN equals itself.
                           ? std::bit_cast<std::uint32_t>(std::get<float>(found->second)) ==
                                 std::bit_cast<std::uint32_t>(std::get<float>(value))
                           : found->second == value);
    if (same) return;
    // fromFile_ names the keys that still hold their loaded value. A key leaves it at its first
    // real change, so the type warning comes at most once per key and Load.
    const auto loaded = fromFile_.find(key);
    if (loaded != fromFile_.end()) {
        // The game never changes a key's type, so a value of another type in
        // the file is one it could not read, about to be lost.
        if (found->second.index() != value.index()) {
            // Indexed by the variant's index, so it must keep the order of the alternatives in
            // Value.
            static constexpr const char* kTypeNames[] = {"int", "float", "string"};
            Log::Warning("IO: preference \"" + std::string(key) + "\" was stored as " +
                         kTypeNames[found->second.index()] + " and is now set as " +
                         kTypeNames[value.index()] + ", the file as read is kept as " +
                         std::string(kFileName) + ".corrupt");
            copyNeeded_ = true;
            KeepLoadedCopy();
        }
        fromFile_.erase(loaded);
    }
    found->second = std::move(value);
    MarkDirty();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Nothing is converted: a key stored as a float gives the default here, and the stored value
// stays. The other getters work the same way.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&found->second);
    return v != nullptr ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&found->second);
    return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&found->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

// True for a value of any type, so a getter of another type can still return its default.
bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    // If the key stayed listed, a value set afresh after the delete would be taken for the one
    // from the file when it next changes.
    if (const auto loaded = fromFile_.find(key); loaded != fromFile_.end()) fromFile_.erase(loaded);
    values_.erase(found);
    MarkDirty();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    fromFile_.clear();
    MarkDirty();
}

// True means that nothing is left unsaved, not that a write took place.
bool PreferenceStore::Save() { return !dirty_ || Write(); }

void PreferenceStore::Tick(double realSeconds) {
    if (!dirty_) return;
    // A NaN would make the sum NaN, the comparison below false and the write immediate; a negative
    // step would push the write back.
    if (std::isfinite(realSeconds) && realSeconds > 0.0) unsavedSeconds_ += realSeconds;
    if (unsavedSeconds_ < kWriteBehindDelaySeconds) return;
    // A failed write waits another full delay instead of retrying every frame.
    if (!Write()) unsavedSeconds_ = 0.0;
}

void PreferenceStore::WriteFailed(const std::string& error, const std::string& cause) {
    // A full disk is retried every delay; the log gets the first failure and
    // the recovery, not every retry.
    const std::string failing = cause.empty() ? std::string("unknown") : cause;
    if (failing != failingCause_) Log::Error("IO: cannot save preferences: " + error);
    failingCause_ = failing;
    StorageStatus::SaveFailed(path_, failingCause_);
}

bool PreferenceStore::Write() {
    if (readFailed_) {
        if (!readFailedLogged_) {
            Log::Error("IO: preferences are not saved in this run: " + path_ +
                       " could not be read and is kept as it is");
            readFailedLogged_ = true;
        }
        // The store stays dirty, as on each failing way out of this function, so the changes
        // remain pending.
        return false;
    }
    // The damaged file is replaced only once its copy is safe.
    if (std::string cause; copyNeeded_ && !KeepLoadedCopy(&cause)) {
        WriteFailed("the damaged file could not be copied aside first (" + cause + ")", cause);
        return false;
    }
    // Each entry becomes an object with a type and a value, such as "volume": {"type": "float",
    // "value": 0.5}. Tag and value must match what LoadEntries expects.
    JsonWriter writer;
    writer.BeginObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key);
        writer.BeginObject();
        writer.Key("type");
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            writer.String(kTypeInt);
            writer.Key("value");
            writer.Int(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            if (std::isfinite(*f)) {
                writer.String(kTypeFloat);
                writer.Key("value");
                writer.Float(*f);
            } else {
                writer.String(kTypeFloatBits);
                writer.Key("value");
                // The pattern widens to 64 bits without a sign, so negative infinity is written as
                // 4286578688 and reads back as the unsigned number LoadEntries requires.
                writer.Int(std::bit_cast<std::uint32_t>(*f));
            }
        } else {
            const std::string& s = std::get<std::string>(value);
            if (IsValidUtf8(s)) {
                writer.String(kTypeString);
                writer.Key("value");
                writer.String(s);
            } else {
                writer.String(kTypeBytes);
                writer.Key("value");
                writer.String(Base64Encode(s));
            }
        }
        writer.EndObject();
    }
    writer.EndObject();
    const std::optional<std::string> text = writer.Finish();
    // Nothing on disk has been touched yet, so the existing file stays whole.
    if (!text) {
        Log::Error("IO: cannot write preferences: " + writer.Error());
        return false;
    }

    // Empty for a bare file name, where there is no folder to make.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        std::error_code ignored;
        // The error is ignored because a missing folder makes the write below fail, and that
        // failure is reported.
        std::filesystem::create_directories(folder, ignored);
    }
    std::string error;
    std::string cause;
    if (!WriteTextFileAtomic(path_, *text, &error, true, &cause)) {
        WriteFailed(error, cause);
        return false;
    }
    if (!failingCause_.empty()) {
        Log::Info("IO: preferences saved again after failing (" + failingCause_ + ")");
        failingCause_.clear();
    }
    StorageStatus::Saved(path_);
    // Cleared only once the file is written, so a failure at any earlier step leaves the changes
    // for the next Tick or Save.
    dirty_ = false;
    unsavedSeconds_ = 0.0;
    ++writeCount_;
    return true;
}

}  // namespace engine
