/*
 * Writes the car catalogue and the race progress as JSON text, and lays a parsed save document
 * back over the built-in data. Writing walks the data through a single JsonWriter, whose error
 * comes out once at the end. Merging goes the other way: small readers fetch and range-check one
 * value at a time, and a value reaches the game's objects after its check has passed. Failures do
 * not stop a merge; they are collected as text with their place in the document, and the built-in
 * value stays. Keys are spelled out separately on the writing and the reading side, so the two
 * must be changed together.
 */
#include "data/save_files.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/io/json_writer.h"

namespace {

using engine::JsonWriter;
using nlohmann::json;

// The caller passes the key because the four tables of a part share this one type. Entries go out
// in level order, the order in which ReadPart assigns them back by index.
void WriteLevels(JsonWriter& w, std::string_view key, const CarPart::LevelValues& values) {
    w.Key(key);
    w.BeginArray();
    for (std::int32_t v : values) w.Int(v);
    w.EndArray();
}

// The spelling of the keys belongs to the file format: ReadPart looks up the same strings, so
// correcting "Improvment" here alone would make it refuse the parts written from then on. The type
// is stored by name, not by number, so reordering the enumeration does not change what a saved
// file means.
void WritePart(JsonWriter& w, const CarPart& part) {
    w.BeginObject();
    w.Key("partType");
    w.EnumName(CarPart::PartTypeName(part.partType));
    w.Key("upgradeLevel");
    w.Int(part.upgradeLevel);
    WriteLevels(w, "upgradePrices", part.upgradePrices);
    WriteLevels(w, "enginePowerImprovment", part.enginePowerImprovment);
    WriteLevels(w, "gearBoxImprovment", part.gearBoxImprovment);
    WriteLevels(w, "weightImprovment", part.weightImprovment);
    w.EndObject();
}

// Taking 64 bits lets narrower integer members go through one helper without loss.
void WriteIntMember(JsonWriter& w, std::string_view key, std::int64_t v) {
    w.Key(key);
    w.Int(v);
}

// Of these members MergeSavedCars takes back only CarName, CarStatus and parts; the figures in
// between are written but not restored by it. Tier in particular is read from the catalogue car
// when the fallback parts are chosen.
void WriteCar(JsonWriter& w, const ZK_CarTemplate& car) {
    w.BeginObject();
    w.Key("CarName");
    w.String(car.CarName);
    w.Key("CarStatus");
    w.EnumName(ZK_CarTemplate::StatusName(car.CarStatus));
    WriteIntMember(w, "Tier", car.Tier);
    WriteIntMember(w, "Price", car.Price);
    WriteIntMember(w, "BasicEngineValue", car.BasicEngineValue);
    WriteIntMember(w, "EngineValue", car.EngineValue);
    WriteIntMember(w, "MaxEngineValue", car.MaxEngineValue);
    WriteIntMember(w, "BasicGearBoxValue", car.BasicGearBoxValue);
    WriteIntMember(w, "GearBoxValue", car.GearBoxValue);
    WriteIntMember(w, "MaxGearBoxValue", car.MaxGearBoxValue);
    WriteIntMember(w, "BasicWeightValue", car.BasicWeightValue);
    WriteIntMember(w, "WeightValue", car.WeightValue);
    WriteIntMember(w, "MaxWeightValue", car.MaxWeightValue);
    w.Key("parts");
    w.BeginArray();
    for (const CarPart& part : car.parts) WritePart(w, part);
    w.EndArray();
    WriteIntMember(w, "FakeWeight", car.FakeWeight);
    WriteIntMember(w, "BasicFakeWeight", car.BasicFakeWeight);
    w.EndObject();
}

// MergeSavedProgress uses Id to find the record and restores Defeated; the remaining members are
// output only. The two floats are where a NaN or infinite value can make the whole document fail.
void WriteEnemy(JsonWriter& w, const ProgressData::Enemy& enemy) {
    w.BeginObject();
    WriteIntMember(w, "Id", enemy.Id);
    WriteIntMember(w, "Ranking", enemy.Ranking);
    w.Key("CarName");
    w.String(enemy.CarName);
    w.Key("HorsePower");
    w.Float(enemy.HorsePower);
    w.Key("Weight");
    w.Float(enemy.Weight);
    w.Key("Defeated");
    w.Bool(enemy.Defeated);
    WriteIntMember(w, "Reward", enemy.Reward);
    w.EndObject();
}

// Unlike an enemy, a boss has a list of HorsePower values and a list of Rewards, both indexed by
// Wins. Neither list is restored on reading, but the lengths of the built-in ones limit which
// saved Wins is accepted.
void WriteBoss(JsonWriter& w, const ProgressData::Boss& boss) {
    w.BeginObject();
    WriteIntMember(w, "Id", boss.Id);
    WriteIntMember(w, "Ranking", boss.Ranking);
    w.Key("CarName");
    w.String(boss.CarName);
    w.Key("HorsePower");
    w.BeginArray();
    for (float p : boss.HorsePower) w.Float(p);
    w.EndArray();
    w.Key("Weight");
    w.Float(boss.Weight);
    w.Key("SpriteName");
    w.String(boss.SpriteName);
    w.Key("Defeated");
    w.Bool(boss.Defeated);
    WriteIntMember(w, "Wins", boss.Wins);
    WriteIntMember(w, "WinsToDefeat", boss.WinsToDefeat);
    w.Key("Rewards");
    w.BeginArray();
    for (std::int32_t r : boss.Rewards) w.Int(r);
    w.EndArray();
    w.EndObject();
}

// `*error` is written only on failure and only when the caller passed a pointer; after a success
// it still holds whatever it held before.
std::optional<std::string> Finish(JsonWriter& w, std::string* error) {
    std::optional<std::string> text = w.Finish();
    if (!text && error) *error = w.Error();
    return text;
}

// --- reading -------------------------------------------------------------

std::string Where(std::string_view base, std::size_t index) {
    // Where("cars", 3) gives "cars[3]". Calls can be nested: with "chapterBosses[1]" as the base
    // and index 0 the result is "chapterBosses[1][0]".
    return std::string(base) + "[" + std::to_string(index) + "]";
}

// A JSON integer that fits in 32 bits. Floats (2.0), huge values and other
// types are refused: C# would not have read them into an int either.
std::optional<std::int32_t> AsInt32(const json& value) {
    // The unsigned case must come first, because is_number_integer() is true for unsigned values
    // as well. Reading a value above INT64_MAX as signed would turn it negative, and it could then
    // slip through the range test. Here 3000000000 is compared unsigned with INT32_MAX and
    // refused.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

// The pointer leads into the document itself, so it is good only while the document lives and is
// not changed. Null means the member is absent; a member holding JSON null still gives a pointer,
// and the type checks of the callers turn that away.
const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Reads one saved part; on failure says why in `why`. `type` is set whenever
// the part names a known type, sound or not.
std::optional<CarPart> ReadPart(const json& saved, std::string& why,
                                std::optional<CarPart::PartType>& type) {
    if (!saved.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    CarPart part;
    const json* typeName = Member(saved, "partType");
    std::optional<CarPart::PartType> parsedType;
    // get_ref throws when the value is not a string, so the type is tested before it is called.
    if (typeName && typeName->is_string()) {
        parsedType = CarPart::ParsePartType(typeName->get_ref<const std::string&>());
    }
    if (!parsedType) {
        why = "partType missing or unknown";
        return std::nullopt;
    }
    part.partType = *parsedType;
    // Set before the remaining checks, so that a part with a bad level or table still counts as
    // present. MergeParts would otherwise report the same part twice, once as broken and once as
    // missing.
    type = parsedType;

    const json* level = Member(saved, "upgradeLevel");
    std::optional<std::int32_t> parsedLevel = level ? AsInt32(*level) : std::nullopt;
    // kNoLevel itself is accepted. The message spells the bounds out as -1..4, so it has to follow
    // any change to the two constants.
    if (!parsedLevel || *parsedLevel < CarPart::kNoLevel || *parsedLevel > CarPart::kMaxLevel) {
        why = std::string(CarPart::PartTypeName(part.partType)) + ": upgradeLevel outside -1..4";
        return std::nullopt;
    }
    part.upgradeLevel = *parsedLevel;

    struct Field {
        const char* name;
        CarPart::LevelValues* values;
    };
    // The pointers lead into the local `part`, so the loop below fills it directly. A table that
    // fails halfway leaves it partly filled, which does no harm because the part is then dropped
    // as a whole.
    const Field fields[] = {{"upgradePrices", &part.upgradePrices},
                            {"enginePowerImprovment", &part.enginePowerImprovment},
                            {"gearBoxImprovment", &part.gearBoxImprovment},
                            {"weightImprovment", &part.weightImprovment}};
    // Entries past the fifth belong to no level and are never read, so a
    // longer array costs the player nothing; refusing it would reset the part
    // and lose its bought level.
    for (const Field& field : fields) {
        const json* array = Member(saved, field.name);
        // The length is tested before any element is read. After that `ok` ends the inner loop at
        // the first entry that is no 32-bit integer: for [10, 20, 2.5, 40, 50] it stops at index 2
        // and the part is refused.
        bool ok = array && array->is_array() && array->size() >= CarPart::kLevelCount;
        for (std::size_t i = 0; ok && i < CarPart::kLevelCount; ++i) {
            std::optional<std::int32_t> v = AsInt32((*array)[i]);
            if (v) (*field.values)[i] = *v;
            ok = v.has_value();
        }
        if (!ok) {
            why = std::string(CarPart::PartTypeName(part.partType)) + ": " + field.name +
                  " does not start with five 32-bit integers";
            return std::nullopt;
        }
    }
    return part;
}

// The parts list a car ends up with: the saved list whole when it is sound,
// otherwise, per part type in the built-in order, the first sound saved part
// of that type or else the built-in part.
std::vector<CarPart> MergeParts(const json& saved, const std::vector<CarPart>& builtIn,
                                const std::string& where, SaveProblems& problems) {
    // One problem stands for the whole list here, and the missing part types are not listed one by
    // one.
    if (!saved.is_array()) {
        problems.push_back(where + ": parts is not an array");
        return builtIn;
    }
    std::vector<CarPart> read;
    bool sound = true;
    // Indexed by the numeric value of the part type, which needs the enumerators to run from 0 to
    // kPartTypeCount - 1 without gaps. The cast back from `t` further down relies on the same.
    bool named[CarPart::kPartTypeCount] = {};
    for (std::size_t i = 0; i < saved.size(); ++i) {
        std::string why;
        std::optional<CarPart::PartType> type;
        std::optional<CarPart> part = ReadPart(saved[i], why, type);
        // Looked at before `part`, so a broken entry takes part in the duplicate check too. A
        // repeated type makes the list unsound, yet a sound repeat is still added to `read`; the
        // merge below settles which one counts.
        if (type) {
            auto index = static_cast<int>(*type);
            if (named[index]) {
                problems.push_back(Where(where + ".parts", i) + ": " +
                                   std::string(CarPart::PartTypeName(*type)) + " a second time");
                sound = false;
            }
            named[index] = true;
        }
        if (!part) {
            problems.push_back(Where(where + ".parts", i) + ": " + why);
            sound = false;
            continue;
        }
        read.push_back(*part);
    }
    std::string missing;
    // Only types that no entry named at all are listed here; one whose entry was broken has
    // already been reported above.
    for (int t = 0; t < CarPart::kPartTypeCount; ++t) {
        if (named[t]) continue;
        if (!missing.empty()) missing += ", ";
        missing += CarPart::PartTypeName(static_cast<CarPart::PartType>(t));
    }
    if (!missing.empty()) {
        problems.push_back(where + ": parts has no " + missing);
        sound = false;
    }
    // Reaching this with `sound` still true means every entry was readable and each type came
    // exactly once. The list is returned in its saved order, which may differ from the built-in
    // order.
    if (sound) return read;

    std::vector<CarPart> merged;
    merged.reserve(builtIn.size());
    // Walking the built-in list fixes the length and order of the result, so repeats fall away and
    // gaps are filled. If type A is saved at level 2 and again at level 3 and type B is broken,
    // the result has A at level 2, because the search stops at the first match, and the built-in
    // B.
    for (const CarPart& fallback : builtIn) {
        const CarPart* chosen = &fallback;
        for (const CarPart& part : read) {
            if (part.partType == fallback.partType) {
                chosen = &part;
                break;
            }
        }
        merged.push_back(*chosen);
    }
    return merged;
}

}  // namespace

// Every pointer in data.cars must be non-null, as each is dereferenced. An empty catalogue still
// gives a document with an empty "cars" array, which MergeSavedCars accepts.
std::optional<std::string> ToSaveText(const CarsData& data, std::string* error) {
    JsonWriter w;
    w.BeginObject();
    w.Key("cars");
    w.BeginArray();
    for (const auto& car : data.cars) WriteCar(w, *car);
    w.EndArray();
    w.EndObject();
    return Finish(w, error);
}

// The chapter number is not written anywhere: it is the position in the outer array. A chapter
// without records must therefore still appear as an empty array, or the later ones would move down
// and their Ids would be looked up in the wrong chapter.
std::optional<std::string> ToSaveText(const ProgressData& data, std::string* error) {
    JsonWriter w;
    w.BeginObject();
    w.Key("chapterEnemies");
    w.BeginArray();
    for (const auto& chapter : data.chapterEnemies) {
        w.BeginArray();
        for (const auto& enemy : chapter) WriteEnemy(w, enemy);
        w.EndArray();
    }
    w.EndArray();
    w.Key("chapterBosses");
    w.BeginArray();
    for (const auto& chapter : data.chapterBosses) {
        w.BeginArray();
        for (const auto& boss : chapter) WriteBoss(w, boss);
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    return Finish(w, error);
}

// Changes the catalogue in place, car by car. A problem with the document or its "cars" list
// returns before anything is touched, while a problem inside one car affects only that car.
// Catalogue cars the document does not mention keep their state without a report, and when a name
// is saved twice the later entry is applied over the earlier one.
SaveProblems MergeSavedCars(const json& document, CarsData& catalogue) {
    SaveProblems problems;
    if (!document.is_object()) {
        problems.push_back("the document is not an object");
        return problems;
    }
    const json* cars = Member(document, "cars");
    if (!cars || !cars->is_array()) {
        problems.push_back("\"cars\" is missing or not an array");
        return problems;
    }
    for (std::size_t i = 0; i < cars->size(); ++i) {
        const json& saved = (*cars)[i];
        const std::string where = Where("cars", i);
        if (!saved.is_object()) {
            problems.push_back(where + ": not an object");
            continue;
        }
        const json* name = Member(saved, "CarName");
        if (!name || !name->is_string()) {
            problems.push_back(where + ": CarName missing or not a string");
            continue;
        }
        ZK_CarTemplate* car = catalogue.FindByName(name->get_ref<const std::string&>());
        if (!car) continue;

        const json* parts = Member(saved, "parts");
        if (!parts) {
            problems.push_back(where + ": parts missing");
        } else {
            // The fallback parts are fetched afresh for the catalogue car's Tier instead of being
            // taken from car->parts, so they do not depend on an earlier entry having changed this
            // car.
            std::vector<CarPart> merged =
                MergeParts(*parts, CarsData::BuiltInParts(car->Tier), where, problems);
            // Assign element by element: the car keeps its own part objects, so
            // a pointer to one of them stays good.
            car->parts.resize(merged.size());
            // Pointers to the parts hold only as long as the resize above does not reallocate,
            // which is certain when the merged list is no longer than the car's current one.
            for (std::size_t p = 0; p < merged.size(); ++p) car->parts[p] = merged[p];
        }

        // Status and parts are judged separately: a car with a bad parts list still gets its saved
        // status, and the reverse.
        const json* status = Member(saved, "CarStatus");
        std::optional<ZK_CarTemplate::Status> parsed;
        if (status && status->is_string()) {
            parsed = ZK_CarTemplate::ParseStatus(status->get_ref<const std::string&>());
        }
        if (parsed) {
            car->CarStatus = *parsed;
        } else {
            problems.push_back(where + ": CarStatus missing or unknown");
        }
    }
    return problems;
}

namespace {

// Visits every saved record, chapter by chapter, that carries an integer Id
// naming a built-in record of its chapter; records without one are reported,
// records naming no built-in one are ignored.
template <class Find, class Apply>
void MergeChapters(const json* chapters, std::size_t count, const char* listName, const char* kind,
                   SaveProblems& problems, Find find, Apply apply) {
    // `chapters` is null when the list is missing, and then `count` is 0.
    for (std::size_t c = 0; c < count; ++c) {
        // `count` must not exceed the length of the array, since the index is not checked here;
        // checkChapters sees to that.
        const json& chapter = (*chapters)[c];
        const std::string where = Where(listName, c);
        if (!chapter.is_array()) {
            problems.push_back(where + ": not an array");
            continue;
        }
        for (std::size_t i = 0; i < chapter.size(); ++i) {
            const json& saved = chapter[i];
            // Covers three failures with one message: the record is no object, it has no Id, or
            // its Id is not a 32-bit integer.
            const json* id = saved.is_object() ? Member(saved, "Id") : nullptr;
            std::optional<std::int32_t> parsedId = id ? AsInt32(*id) : std::nullopt;
            if (!parsedId) {
                problems.push_back(Where(where, i) + ": not " + kind + " with an integer Id");
                continue;
            }
            // `find` gives a pointer to the built-in record, which `apply` then changes in place.
            // An Id saved twice in a chapter is applied twice, so the later record has the last
            // word.
            if (auto* record = find(static_cast<int>(c), *parsedId)) {
                apply(*record, saved, Where(where, i));
            }
        }
    }
}

void MergeDefeated(bool& defeated, const json& saved, const std::string& where,
                   SaveProblems& problems) {
    const json* value = Member(saved, "Defeated");
    // Only a JSON boolean counts. A saved 1 or "true" is reported and leaves the flag as it was.
    if (value && value->is_boolean()) {
        defeated = value->get<bool>();
    } else {
        problems.push_back(where + ": Defeated missing or not true/false");
    }
}

}  // namespace

// Changes `progress` in place. Each list is judged by itself, so a missing "chapterBosses" does
// not keep the enemies from being restored.
SaveProblems MergeSavedProgress(const json& document, ProgressData& progress) {
    SaveProblems problems;
    if (!document.is_object()) {
        problems.push_back("the document is not an object");
        return problems;
    }
    const json* enemies = Member(document, "chapterEnemies");
    const json* bosses = Member(document, "chapterBosses");
    auto checkChapters = [&problems](const json* chapters, const char* name) -> std::size_t {
        if (!chapters || !chapters->is_array()) {
            problems.push_back(std::string("\"") + name + "\" is missing or not an array");
            return 0;
        }
        // A short list is reported but what it has is still used: two chapters give a problem and
        // a count of 2. Chapters beyond kChapterCount are cut off without a report.
        if (chapters->size() < ProgressData::kChapterCount) {
            problems.push_back(std::string("\"") + name + "\" has " +
                               std::to_string(chapters->size()) + " chapter lists, not 3");
        }
        return std::min<std::size_t>(chapters->size(), ProgressData::kChapterCount);
    };
    // Both lists are checked before either is walked, so problems with their shape come ahead of
    // those of single records.
    const std::size_t enemyChapters = checkChapters(enemies, "chapterEnemies");
    const std::size_t bossChapters = checkChapters(bosses, "chapterBosses");

    // The second pass over the chapters (the bosses) follows the first (the
    // enemies), as the saved state is restored.
    MergeChapters(
        enemies, enemyChapters, "chapterEnemies", "an enemy", problems,
        [&progress](int c, std::int32_t id) { return progress.FindEnemyById(c, id); },
        [&problems](ProgressData::Enemy& enemy, const json& saved, const std::string& where) {
            MergeDefeated(enemy.Defeated, saved, where, problems);
        });
    MergeChapters(
        bosses, bossChapters, "chapterBosses", "a boss", problems,
        [&progress](int c, std::int32_t id) { return progress.FindBossById(c, id); },
        [&problems](ProgressData::Boss& boss, const json& saved, const std::string& where) {
            // Has to come before Wins, because the limit below depends on boss.Defeated. If the
            // saved flag was refused, the built-in one decides.
            MergeDefeated(boss.Defeated, saved, where, problems);
            // A boss still to be raced needs HorsePower[Wins] and Rewards[Wins];
            // a defeated one may have reached WinsToDefeat but never more.
            const json* wins = Member(saved, "Wins");
            std::optional<std::int32_t> parsedWins = wins ? AsInt32(*wins) : std::nullopt;
            // Signed on purpose: with an empty list `entries - 1` must become -1, which no Wins
            // can meet, and not wrap to a huge limit. With three entries in both lists and
            // WinsToDefeat 3, a boss still to be raced may have 0..2 wins and a defeated one 0..3.
            const auto entries =
                static_cast<std::int64_t>(std::min(boss.HorsePower.size(), boss.Rewards.size()));
            const std::int64_t limit =
                boss.Defeated ? std::min<std::int64_t>(boss.WinsToDefeat, entries) : entries - 1;
            if (parsedWins && *parsedWins >= 0 && *parsedWins <= limit) {
                boss.Wins = *parsedWins;
            } else {
                problems.push_back(where + ": Wins missing or outside 0.." + std::to_string(limit));
            }
        });
    return problems;
}

// Seven problems give the first five joined by "; " and then "; and 2 more"; an empty list gives
// an empty string.
std::string DescribeProblems(const SaveProblems& problems) {
    constexpr std::size_t kShown = 5;
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
        if (i > 0) text += "; ";
        text += problems[i];
    }
    if (problems.size() > kShown) {
        text += "; and " + std::to_string(problems.size() - kShown) + " more";
    }
    return text;
}
