/*
 * Fills the panel with the localized default name and a sprite made from the default texture.
 */
#include "menu/user_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "uikit/x_localization.h"

void ZK_UserPanel::Awake() {
    if (defaultAvatart) {
        // The rectangle spans the whole texture and the pivot is its centre. This has to come
        // before UpdateUserPanel, which hands the sprite to the avatar image.
        defaultAvatrtSprite =
            engine::Sprite::Create(defaultAvatart,
                                   engine::Rect(0, 0, static_cast<float>(defaultAvatart->width()),
                                                static_cast<float>(defaultAvatart->height())),
                                   {0.5f, 0.5f});
    }
    UpdateUserPanel();
}

void ZK_UserPanel::UpdateUserPanel() {
    if (UserName) UserName->text = XLocalization::Get(kUnknownUser);
    if (UserAvatar) UserAvatar->sprite = defaultAvatrtSprite;
    IsTextureSet = false;
}
