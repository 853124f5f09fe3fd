#pragma once
// Registers everything an editor would hold: the scenes, the car models, the
// sprites, sounds and language texts.

namespace content {

void RegisterGameContent();

}  // namespace content
