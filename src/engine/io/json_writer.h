#pragma once
// Streaming writer for the text form of the game's JSON files:
//
//  - four spaces of indent per nesting level; every object member and every
//    array element on a line of its own; a member is `"name": value`;
//  - an empty array is `[]`, an empty object `{}`;
//  - integers and true / false plain; floats always with a fraction (190.0),
//    in the shortest decimal form that reads back to the same float, never
//    with an exponent (1e20f is 100000000000000000000.0);
//  - strings escape `"`, `\` and control characters (\b \f \n \r \t, others
//    \u00XX); every character outside ASCII is a \u escape with four
//    lower-case hex digits, as a surrogate pair beyond U+FFFF;
//  - one "\n" after the document and no trailing spaces.
//
// Anything that cannot be written faithfully (NaN or infinity, invalid UTF-8,
// unbalanced nesting, a value without a key inside an object, a second
// top-level value) makes the writer fail: the first error is kept and
// Finish() gives no document, so a half-right file is never written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
  public:
    JsonWriter();

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Member name inside an object; the next call writes its value.
    void Key(std::string_view name);
    void Int(std::int64_t v);
    void Bool(bool v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view utf8);
    void EnumName(std::string_view name) { String(name); }

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // The finished document with its one line end; std::nullopt (and Error())
    // when anything failed or the document is incomplete. Call it once: the
    // writer gives its text away and is spent afterwards. The text keeps the
    // writer's spare capacity; shrink it before keeping it for long.
    std::optional<std::string> Finish();

  private:
    struct Level {
        bool isObject = false;
        bool hasChildren = false;
        bool keyPending = false;
    };

    void Fail(std::string message);
    // Writes what comes before a value (separator, line end, indent); false
    // when no value may stand here.
    bool BeginValue(std::string_view what);
    void BeginContainer(bool isObject, char open);
    void EndContainer(bool isObject, char close);
    // The line end (after a comma when `afterSibling`) and indent that put
    // the next member, element or closing bracket at `depth`.
    void StartLine(bool afterSibling, std::size_t depth);
    bool AppendQuoted(std::string_view utf8);

    // Room for the biggest file the game writes (the cars file, about 214 KB)
    // in one allocation. Growing there by doubling cost more than the text
    // itself: every step copies, and the freed steps are handed back to the
    // system and have to be mapped in again by the next save. Pages that are
    // never written are never mapped, so a small document costs hardly more.
    static constexpr std::size_t kInitialCapacity = 256 * 1024;

    std::string out_;
    std::vector<Level> levels_;
    bool rootWritten_ = false;
    bool finished_ = false;
    std::string error_;
};

// The plain decimal text JsonWriter writes for a finite value ("23.9",
// "190.0", "0.0000001"); std::nullopt for NaN and infinity.
std::optional<std::string> FormatJsonFloat(float v);
std::optional<std::string> FormatJsonDouble(double v);

}  // namespace engine
