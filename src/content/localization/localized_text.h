#pragma once
// Scene-building helpers for texts that come from the language tables: the
// label shows the translation of its key now and follows every change of
// language.

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace content {

engine::Text* AddLocalizedText(engine::RectTransform* rect, std::string_view key, int fontSize,
                               engine::Color color = engine::Color::White());

// Puts the key on a label that already exists.
void LocalizeText(engine::Text* text, std::string_view key);

}  // namespace content
