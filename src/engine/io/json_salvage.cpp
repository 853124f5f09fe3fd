/*
 * Reads a JSON document strictly first and, when that fails, with a recursive reader that steps
 * over faults. ReadJsonDocument hands text the strict parser refuses to SalvageJson, which runs
 * one Salvager from the first byte. Value picks a reader by the next byte; Object and Array call
 * it again for what they hold. These readers share one position that only moves forward and answer
 * Whole, Cut or Bad. The container that gets the answer stores the value, drops it, or skips ahead
 * with Resync, and faults reach the caller's list through Note.
 */
#include "engine/io/json_salvage.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/io/json_reader.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A damaged file can have a fault on every line; the log and the player
// need the first few and a count.
constexpr std::size_t kDescribedRepairs = 8;

// Serves one pass over one text: position and fault count are never set back. It holds a view of
// the text and a reference to the caller's list, so both must outlive it.
class Salvager {
  public:
    Salvager(std::string_view text, std::vector<std::string>& repairs)
        : text_(text), repairs_(repairs) {}

    // A root array or object cut by the end is still returned; a cut string or word leaves root
    // null and gives nullopt, as does empty text, for which Value answers Cut at once. The text
    // {"a":1,"b":2 gives {"a":1}, because the 2 touches the end and could be the start of 25.
    std::optional<Json> Document() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
        SkipSpace();
        Json root;
        switch (Value(root, 0)) {
            case Got::Bad:
                return std::nullopt;
            case Got::Cut:
                if (!root.is_structured()) return std::nullopt;
                Note("the text ends before the document does");
                break;
            case Got::Whole:
                SkipSpace();
                if (!AtEnd()) Note("text after the end of the document ignored");
                break;
        }
        // The nullopt returns above skip this, so the closing count appears only with a document.
        Finish();
        return root;
    }

  private:
    // Whole: a value read to its end. Cut: the text ended inside it (an
    // array or object then holds what was whole before the cut). Bad: no
    // value could be read here.
    enum class Got { Whole, Cut, Bad };

    // At or past the end: a backslash as the last byte makes Resync step one beyond the size,
    // which a test for equality would miss.
    bool AtEnd() const { return at_ >= text_.size(); }
    // Has no bounds check, so the end must have been ruled out first.
    char Peek() const { return text_[at_]; }

    // Counts each fault, described or not. The offset is where reading stands at that moment,
    // which can be past the faulty text: in [NaN] it is byte 4, as Word has already stepped over
    // the word.
    void Note(const std::string& what) {
        if (noted_++ < kDescribedRepairs) {
            repairs_.push_back(what + " (byte " + std::to_string(at_) + ")");
        }
    }
    // With 11 faults noted, eight are described and this adds "and 3 more faults".
    void Finish() {
        if (noted_ > kDescribedRepairs) {
            repairs_.push_back("and " + std::to_string(noted_ - kDescribedRepairs) +
                               " more faults");
        }
    }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++at_;
        }
    }

    // On to the next comma or closing bracket of the level reading is at,
    // past whatever lies between (strings and nested brackets included).
    void Resync() {
        // Counts only brackets opened during the skip, so commas inside them are passed over. From
        // the x in [x{"a":1,"b":2},3] it rises to 1 at the brace, ignores the inner comma, falls
        // to 0 and stops at the comma before 3. The stopping byte is left unread for the caller's
        // loop.
        std::size_t depth = 0;
        while (!AtEnd()) {
            const char c = Peek();
            // Commas and brackets inside a string must not count. The skip also ends at a line
            // end, so a missing quote does not swallow the rest of the text.
            if (c == '"') {
                for (++at_; !AtEnd() && Peek() != '"' && Peek() != '\n'; ++at_) {
                    // Steps over the escaped byte, so that an escaped quote does not end the
                    // string.
                    if (Peek() == '\\') ++at_;
                }
                if (!AtEnd()) ++at_;
                continue;
            }
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) return;
                --depth;
            } else if (c == ',' && depth == 0) {
                return;
            }
            ++at_;
        }
    }

    // Needs out to be null on entry and leaves it null unless a container was begun or a value
    // read whole; callers rely on that when they test a Cut value with is_structured(). depth is
    // the number of containers around the value, 0 for the root.
    Got Value(Json& out, std::size_t depth) {
        if (AtEnd()) return Got::Cut;
        const char c = Peek();
        if (c == '{' || c == '[') {
            if (depth >= kMaxJsonNesting) {
                Note("nesting deeper than " + std::to_string(kMaxJsonNesting) + " levels dropped");
                ++at_;
                Resync();
                return Got::Bad;
            }
            return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
        }
        if (c == '"') {
            std::string s;
            const Got got = String(s);
            if (got == Got::Whole) out = std::move(s);
            return got;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number(out, depth == 0);
        return Word(out);
    }

    // What follows a member or an element: the comma before the next one
    // (true), the end of its container or of an enclosing one, or damage to
    // step past.
    bool TakeSeparator(char close, char otherClose, const char* damage) {
        // The caller must have ruled out the end of the text. A closing bracket of either kind
        // stays unread, for the caller's loop to handle.
        if (Peek() == ',') {
            ++at_;
            return true;
        }
        if (Peek() != close && Peek() != otherClose) {
            Note(damage);
            // In [1 2, 3] this skips the 2 and stops at the comma, which the caller's loop then
            // takes; the result is [1,3].
            Resync();
        }
        return false;
    }

    Got Object(Json& out, std::size_t depth) {
        // Made an object before anything is read, so a cut at any later point still hands over the
        // members stored so far.
        out = Json::object();
        ++at_;
        // A comma the strict reader refuses (one before the end, or one with
        // nothing before it) costs nothing here, but it is still damage the
        // player is told of.
        bool afterComma = false;
        for (;;) {
            SkipSpace();
            if (AtEnd()) return Got::Cut;
            const char c = Peek();
            if (c == '}') {
                if (afterComma) Note("a comma before an object's end");
                ++at_;
                return Got::Whole;
            }
            if (c == ']') {
                // A closing bracket of the wrong kind ends this object; the
                // array it closes is an enclosing one.
                Note("an object closed by ]");
                return Got::Whole;
            }
            if (c == ',') {
                Note("a comma with no member before it");
                ++at_;
                afterComma = true;
                continue;
            }
            afterComma = false;
            if (c != '"') {
                Note("unexpected byte in an object");
                ++at_;
                Resync();
                continue;
            }
            std::string key;
            const Got gotKey = String(key);
            // A cut key may be the start of a longer name, so it is dropped.
            if (gotKey == Got::Cut) return Got::Cut;
            if (gotKey == Got::Bad) {
                Resync();
                continue;
            }
            SkipSpace();
            if (AtEnd()) return Got::Cut;
            if (Peek() != ':') {
                Note("member \"" + key + "\" has no colon");
                Resync();
                continue;
            }
            ++at_;
            SkipSpace();
            Json value;
            const Got got = Value(value, depth);
            if (got == Got::Bad) {
                Note("member \"" + key + "\" has a value that cannot be read");
                Resync();
                continue;
            }
            // A cut container is stored with what it holds before the cut is passed up; a cut
            // string, number or word is dropped. So {"a":[1,2,3 gives {"a":[1,2]}.
            if (got == Got::Cut && !value.is_structured()) return Got::Cut;
            // Works on the underlying map to learn in one lookup whether the key was there. The
            // last value wins, and a repeat with an equal value is not noted.
            auto [slot, added] = out.get_ref<Json::object_t&>().try_emplace(key);
            if (!added && slot->second != value) {
                Note("member \"" + key + "\" given twice, the earlier value dropped");
            }
            slot->second = std::move(value);
            if (got == Got::Cut) return Got::Cut;
            SkipSpace();
            if (AtEnd()) return Got::Cut;
            afterComma = TakeSeparator('}', ']', "a member is followed by an unexpected byte");
        }
    }

    // Follows the same steps as Object. In [x,1] Word refuses the x without moving, Resync goes to
    // the comma, the next turn steps over it and reads 1. The result is [1]: a dropped element
    // leaves no gap, so later ones move down.
    Got Array(Json& out, std::size_t depth) {
        out = Json::array();
        ++at_;
        bool afterComma = false;  // as in an object
        for (;;) {
            SkipSpace();
            if (AtEnd()) return Got::Cut;
            const char c = Peek();
            if (c == ']') {
                if (afterComma) Note("a comma before an array's end");
                ++at_;
                return Got::Whole;
            }
            if (c == '}') {
                Note("an array closed by }");
                return Got::Whole;
            }
            if (c == ',') {
                Note("a comma with no element before it");
                ++at_;
                afterComma = true;
                continue;
            }
            afterComma = false;
            Json value;
            const Got got = Value(value, depth);
            if (got == Got::Bad) {
                Note("an element cannot be read");
                Resync();
                continue;
            }
            if (got == Got::Cut && !value.is_structured()) return Got::Cut;
            out.push_back(std::move(value));
            if (got == Got::Cut) return Got::Cut;
            SkipSpace();
            if (AtEnd()) return Got::Cut;
            afterComma = TakeSeparator(']', '}', "an element is followed by an unexpected byte");
        }
    }

    // The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2
    // 82 AC. Nothing is checked here, so callers must pass no surrogate and nothing above
    // 0x10FFFF.
    static void AppendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    static constexpr std::uint32_t kReplacement = 0xFFFD;

    // Four hex digits after "\u"; nullopt (and Cut) when the text ends first.
    std::optional<std::uint32_t> Hex4(bool& cut, bool& bad) {
        if (at_ + 4 > text_.size()) {
            cut = true;
            return std::nullopt;
        }
        std::uint32_t v = 0;
        const auto [end, ec] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, v, 16);
        // from_chars stops without an error at the first byte that is no hex digit, so 12G4 would
        // pass as 0x12 if the end were not compared.
        if (ec != std::errc() || end != text_.data() + at_ + 4) {
            bad = true;
            return std::nullopt;
        }
        at_ += 4;
        return v;
    }

    // The length of a valid UTF-8 sequence at the reading point, 0 for none.
    std::size_t Utf8Length() const {
        // Goes through unsigned char because a plain char above 0x7F may be negative and fail the
        // range tests below.
        const auto byte = [this](std::size_t k) {
            return static_cast<unsigned char>(text_[at_ + k]);
        };
        const unsigned char b = byte(0);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        // C0 and C1 could only start overlong forms of ASCII, so two-byte sequences need no
        // overlong test later.
        if (b >= 0xC2 && b <= 0xDF) {
            n = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            cp = b & 0x07;
        } else {
            return 0;
        }
        // Must come before the loop, which reads the following bytes unchecked.
        if (at_ + n > text_.size()) return 0;
        for (std::size_t k = 1; k < n; ++k) {
            if ((byte(k) & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (byte(k) & 0x3F);
        }
        // The lead byte does not rule these out: E0 80 80 decodes to 0, ED A0 80 to the surrogate
        // 0xD800, and F4 90 80 80 to 0x110000.
        const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return n;
    }

    // Must start on the opening quote. What it appends is valid UTF-8 whatever the input holds.
    // After Cut or Bad, out has only the part read so far, which callers discard.
    Got String(std::string& out) {
        ++at_;
        for (;;) {
            if (AtEnd()) return Got::Cut;
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++at_;
                return Got::Whole;
            }
            if (c == '\n') {
                // The game never writes a line end inside a string: its
                // closing quote is missing.
                Note("a string without its closing quote");
                // The line end stays unread, and the caller's Resync goes on from it.
                return Got::Bad;
            }
            if (c < 0x20) {
                Note("a control byte in a string dropped");
                ++at_;
                continue;
            }
            if (c == '\\') {
                ++at_;
                if (AtEnd()) return Got::Cut;
                const char e = Peek();
                ++at_;
                // A continue in here goes on with the outer loop; only u leaves the switch, for
                // the code below it.
                switch (e) {
                    case '"':
                        out += '"';
                        continue;
                    case '\\':
                        out += '\\';
                        continue;
                    case '/':
                        out += '/';
                        continue;
                    case 'b':
                        out += '\b';
                        continue;
                    case 'f':
                        out += '\f';
                        continue;
                    case 'n':
                        out += '\n';
                        continue;
                    case 'r':
                        out += '\r';
                        continue;
                    case 't':
                        out += '\t';
                        continue;
                    case 'u':
                        break;
                    default:
                        Note("an unknown escape in a string");
                        AppendUtf8(out, kReplacement);
                        continue;
                }
                bool cut = false;
                bool bad = false;
                std::optional<std::uint32_t> cp = Hex4(cut, bad);
                if (cut) return Got::Cut;
                if (cp && *cp >= 0xD800 && *cp <= 0xDBFF) {
                    // A high surrogate counts only with its low half.
                    if (at_ + 2 <= text_.size() && text_.substr(at_, 2) == "\\u") {
                        at_ += 2;
                        std::optional<std::uint32_t> low = Hex4(cut, bad);
                        if (cut) return Got::Cut;
                        // For D83D followed by DE00, 0x3D << 10 is 0xF400 and DE00 - DC00 is
                        // 0x200; with 0x10000 that makes 0x1F600.
                        cp = low && *low >= 0xDC00 && *low <= 0xDFFF
                                 ? std::optional<std::uint32_t>(0x10000 + ((*cp - 0xD800) << 10) +
                                                                (*low - 0xDC00))
                                 : std::nullopt;
                    } else if (at_ + 2 > text_.size()) {
                        return Got::Cut;
                    } else {
                        cp.reset();
                    }
                } else if (cp && *cp >= 0xDC00 && *cp <= 0xDFFF) {
                    // A low half on its own names no character, and encoding it would put invalid
                    // UTF-8 into the text.
                    cp.reset();
                }
                if (!cp) {
                    Note("a broken \\u escape in a string");
                    AppendUtf8(out, kReplacement);
                    continue;
                }
                AppendUtf8(out, *cp);
                continue;
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++at_;
                continue;
            }
            const std::size_t n = Utf8Length();
            if (n == 0) {
                // A sequence cut by the end of the text is a cut, not a fault.
                if (text_.size() - at_ < 4 && c >= 0xC2 && c <= 0xF4) {
                    // A lead byte with nothing but continuation bytes up to the end, such as E2
                    // 82, may be the start of a character.
                    bool prefix = true;
                    for (std::size_t k = at_ + 1; k < text_.size(); ++k) {
                        prefix = prefix && (static_cast<unsigned char>(text_[k]) & 0xC0) == 0x80;
                    }
                    if (prefix) return Got::Cut;
                }
                Note("a byte that is not UTF-8 in a string");
                AppendUtf8(out, kReplacement);
                // Moves one byte only, so a good byte after a bad one is kept: E2 28 gives U+FFFD
                // and then an opening parenthesis.
                ++at_;
                continue;
            }
            out.append(text_.substr(at_, n));
            at_ += n;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    static bool NumberGrammar(std::string_view t, bool& integral) {
        std::size_t i = 0;
        if (i < t.size() && t[i] == '-') ++i;
        if (i >= t.size() || !IsDigit(t[i])) return false;
        // A leading zero stands alone: for 012 the index stops at 1, and the final comparison with
        // the size refuses the token.
        if (t[i] == '0') {
            ++i;
        } else {
            while (i < t.size() && IsDigit(t[i])) ++i;
        }
        // Cleared again by a fraction or an exponent, so 1e5 counts as a double; meaningful only
        // when the function returns true.
        integral = true;
        if (i < t.size() && t[i] == '.') {
            integral = false;
            ++i;
            if (i >= t.size() || !IsDigit(t[i])) return false;
            while (i < t.size() && IsDigit(t[i])) ++i;
        }
        if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            integral = false;
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            if (i >= t.size() || !IsDigit(t[i])) return false;
            while (i < t.size() && IsDigit(t[i])) ++i;
        }
        return i == t.size();
    }

    // `whole`: the number is the whole document, so running into the end of
    // the text is where it ends, as the strict reader takes it.
    Got Number(Json& out, bool whole) {
        // Tested before the token is gathered, since the letters are not number bytes and the
        // minus alone would be refused.
        if (text_.substr(at_, 9) == "-Infinity") {
            at_ += 9;
            Note("-Infinity read as null");
            out = nullptr;
            return Got::Whole;
        }
        const std::size_t start = at_;
        // Gathers each byte a number may contain before judging them, so 1-2 is refused as a whole
        // instead of reading as 1.
        while (!AtEnd() && (IsDigit(Peek()) || Peek() == '-' || Peek() == '+' || Peek() == '.' ||
                            Peek() == 'e' || Peek() == 'E')) {
            ++at_;
        }
        // Digits that run into the end may have been cut short.
        if (AtEnd() && !whole) return Got::Cut;
        const std::string_view token = text_.substr(start, at_ - start);
        bool integral = false;
        if (!NumberGrammar(token, integral)) {
            Note("a number that cannot be read");
            return Got::Bad;
        }
        // Negative integers are stored signed and the others unsigned, as the library's own parser
        // does. The preference store depends on it: its float-bits entries must be unsigned.
        if (integral) {
            if (token[0] == '-') {
                std::int64_t v = 0;
                const auto [end, ec] =
                    std::from_chars(token.data(), token.data() + token.size(), v);
                if (ec == std::errc() && end == token.data() + token.size()) {
                    out = v;
                    return Got::Whole;
                }
            } else {
                std::uint64_t v = 0;
                const auto [end, ec] =
                    std::from_chars(token.data(), token.data() + token.size(), v);
                // Out of range is an error here, and control falls through to the double:
                // 18446744073709551616 is one past the unsigned range and is read below.
                if (ec == std::errc() && end == token.data() + token.size()) {
                    out = v;
                    return Got::Whole;
                }
            }
        }
        // Past 64 bits an integer reads as a double, as the strict parser
        // reads it.
        const std::string copy(token);
        // strtod sets errno on a range error but does not clear it on success. It also needs a
        // terminated string, hence the copy.
        errno = 0;
        const double v = std::strtod(copy.c_str(), nullptr);
        // Underflow can set ERANGE too. The infinity test keeps the tiny or zero result of 1e-400,
        // while 1e400 becomes null.
        if (errno == ERANGE && std::isinf(v)) {
            Note("a number beyond the double range read as null");
            out = nullptr;
            return Got::Whole;
        }
        out = v;
        return Got::Whole;
    }

    // Must not be called at the end of the text, where an empty rest would pass as a cut "true".
    // On Bad the position has not moved; the caller's Resync does that.
    Got Word(Json& out) {
        struct Known {
            std::string_view word;
            bool repaired;
        };
        static constexpr Known kWords[] = {
            {"true", false}, {"false", false}, {"null", false}, {"NaN", true}, {"Infinity", true}};
        const std::string_view rest = text_.substr(at_);
        for (const Known& known : kWords) {
            if (rest.substr(0, known.word.size()) == known.word) {
                at_ += known.word.size();
                if (known.word == "true") {
                    out = true;
                } else if (known.word == "false") {
                    out = false;
                } else {
                    out = nullptr;
                }
                if (known.repaired) Note(std::string(known.word) + " read as null");
                return Got::Whole;
            }
            // A shorter rest that matches so far is a word cut by the end: [1,nul gives [1] with
            // no fault noted for the word.
            if (rest.size() < known.word.size() && known.word.substr(0, rest.size()) == rest) {
                at_ = text_.size();
                return Got::Cut;
            }
        }
        Note("an unexpected byte where a value should be");
        return Got::Bad;
    }

    std::string_view text_;
    std::vector<std::string>& repairs_;
    std::size_t at_ = 0;
    std::size_t noted_ = 0;
};

}  // namespace

// Entries already in the list stay and do not count towards the described limit, so
// ReadJsonDocument can put the strict parser's fault first.
std::optional<nlohmann::json> SalvageJson(std::string_view text,
                                          std::vector<std::string>& repairs) {
    try {
        return Salvager(text, repairs).Document();
    } catch (const std::exception& failure) {
        // Only running out of memory can land here.
        repairs.push_back(std::string("nothing read: ") + failure.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonDocument(std::string_view text,
                                               std::vector<std::string>& damage) {
    std::string error;
    std::vector<std::string> replaced;
    std::optional<nlohmann::json> document = ParseJson(text, &error, &replaced);
    if (document) {
        // The text parsed, but a non-empty damage list still makes the preference store keep a
        // copy of the file.
        for (std::string& name : replaced) {
            damage.push_back("member \"" + name + "\" given twice, the earlier value dropped");
        }
        return document;
    }
    damage.push_back("not valid JSON (" + error + ")");
    // Starts over from the first byte. The strict parser's list of replaced names is left out,
    // since Object notes repeats itself.
    return SalvageJson(text, damage);
}

}  // namespace engine
