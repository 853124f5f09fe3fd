/*
 * Reads back the pixels that a gradient component bakes over a plain image and over an image with
 * a sprite. Both objects are built in one world; the first bake is read right after
 * EndConstruction, while a later colour change is read after a Frame has run. activeSprite() gives
 * the shaded picture throughout, and the sprite field keeps the image's own.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "uikit/x_gradient.h"

using namespace engine;

namespace {

TEST(GradientTest, ShadesTopToBottomOverThePlainImageOrItsSprite) {
    World world;
    world.BeginConstruction();
    GameObject* plain = GameObject::Create("Plain");
    auto* plainImage = plain->AddComponent<Image>();
    plainImage->color = {1, 1, 1, 0.5f};
    auto* ramp = plain->AddComponent<XGradient>();
    ramp->topColor = {1, 0, 0, 1};
    ramp->bottomColor = {0, 0, 1, 1};

    GameObject* icon = GameObject::Create("Icon");
    auto* iconImage = icon->AddComponent<Image>();
    auto texture = std::make_shared<Texture2D>(2, 2, Color{1, 1, 1, 0.25f});
    iconImage->sprite = Sprite::Create(texture);
    icon->AddComponent<XGradient>();  // white to black
    world.EndConstruction();

    // Row 0 is the bottom of the texture, so the top colour is looked for at height() - 1.
    const Texture2D& baked = *plainImage->activeSprite()->texture();
    EXPECT_EQ(baked.GetPixel(0, baked.height() - 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(baked.GetPixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(plainImage->drawColor().a, 0.5f);  // the alpha is the image's

    const Texture2D& shaded = *iconImage->activeSprite()->texture();
    EXPECT_EQ(iconImage->sprite->texture(), texture);  // the sprite itself is kept
    // White over a white texture stays 1 in the top row and black gives 0 below, while the
    // texture's own alpha of 0.25 passes through.
    EXPECT_NEAR(shaded.GetPixel(0, 1).r, 1.0f, 1e-2f);
    EXPECT_NEAR(shaded.GetPixel(0, 0).r, 0.0f, 1e-2f);
    EXPECT_NEAR(shaded.GetPixel(0, 0).a, 0.25f, 1e-2f);

    // A new colour shows on the next frame; disabling gives the sprite back.
    ramp->topColor = {0, 1, 0, 1};
    world.Frame(1.0 / 60);
    const Texture2D& rebaked = *plainImage->activeSprite()->texture();
    EXPECT_EQ(rebaked.GetPixel(0, rebaked.height() - 1), (Color{0, 1, 0, 1}));
    ramp->SetEnabled(false);
    EXPECT_EQ(plainImage->overrideSprite, nullptr);
}

}  // namespace
