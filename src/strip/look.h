#pragma once
// The game's palette and a few layout helpers for the screens of this folder.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace strip::look {

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

inline constexpr engine::Color kGround = Hex(0x0B0F17);
inline constexpr engine::Color kPanel = Hex(0x151B26);
inline constexpr engine::Color kRaised = Hex(0x1F2735);
inline constexpr engine::Color kPaper = Hex(0xF4EFE2);
inline constexpr engine::Color kInk = Hex(0x1A1D24);
inline constexpr engine::Color kInkDim = Hex(0x5A5955);
inline constexpr engine::Color kText = Hex(0xF2F4F8);
inline constexpr engine::Color kTextDim = Hex(0x9AA3B2);
inline constexpr engine::Color kAccent = Hex(0xFF8A1F);
inline constexpr engine::Color kGo = Hex(0x3BD16F);
inline constexpr engine::Color kStop = Hex(0xFF3B3B);
inline constexpr engine::Color kNitro = Hex(0x35C8FF);
inline constexpr engine::Color kLate = Hex(0xFFD23F);

// A text in its own rectangle; `key` non-empty takes the words from the
// language tables and follows a change of language.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                    int size, engine::Color color, engine::Vector2 anchor, engine::Vector2 box,
                    engine::Vector2 offset = {}, bool bold = false);
engine::Text* KeyLabel(engine::Transform* parent, const std::string& name, const std::string& key,
                       int size, engine::Color color, engine::Vector2 anchor, engine::Vector2 box,
                       engine::Vector2 offset = {}, bool bold = false);
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 size, engine::Vector2 offset, engine::Color color);
// A raised button with a caption from the language tables.
engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& key,
                       engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset,
                       engine::Color face, engine::Color ink, int fontSize = 20);

}  // namespace strip::look
