/*
 * Enabling the panel blanks its three texts and starts one routine that walks through title,
 * message and small print in that order. For each character it appends the text, plays the click
 * and waits a random interval. After the last line it waits once more and hides the parent object,
 * or the panel itself when there is no parent.
 */
#include "presentation/finish_game_panel.h"

#include <random>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/utf8.h"
#include "engine/ui/text.h"

namespace {

// Uniform distributions leave out their upper bound, so the bound is moved one float up to let
// `high` itself come out. The generator is seeded once, on the first call, and then shared by
// later calls.
float RandomWait(float low, float high) {
    static std::mt19937 generator{std::random_device{}()};
    // Both ends included, as the typing has always waited.
    std::uniform_real_distribution<float> wait(low, std::nextafter(high, high + 1.0f));
    return wait(generator);
}

}  // namespace

void FinishGamePanel::OnEnable() {
    for (engine::Text* t : {title, message, smallPrint}) {
        if (t) t->text.clear();
    }
    // Routines stop when the panel is hidden, so showing it again starts over.
    StartRoutine(TypeEverything());
}

engine::Routine FinishGamePanel::TypeEverything() {
    struct Line {
        engine::Text* text;
        const std::string* content;
        float maxWait;
    };
    const Line lines[] = {{title, &titleText, kTextWaitMax},
                          {message, &messageText, kTextWaitMax},
                          {smallPrint, &smallPrintText, kSmallPrintWaitMax}};
    for (const Line& line : lines) {
        const std::string& content = *line.content;
        std::size_t at = 0;
        while (at < content.size()) {
            // A whole character at a time, so an accented letter never shows half.
            std::size_t next = at;
            char32_t ignored = 0;
            // Bytes that do not decode are passed on one at a time: `next` is forced past `at`,
            // otherwise the loop would never end.
            if (!engine::DecodeUtf8At(content, next, ignored)) next = at + 1;
            if (line.text) line.text->text.append(content, at, next - at);
            at = next;
            if (AudioSource && AudioSource->clip) AudioSource->PlayOneShot(AudioSource->clip);
            co_await engine::WaitForSecondsRealtime{RandomWait(kTextWaitMin, line.maxWait)};
        }
    }
    co_await engine::WaitForSecondsRealtime{kCloseAfter};
    if (engine::Transform* parent = transform()->Parent()) {
        parent->gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
}
