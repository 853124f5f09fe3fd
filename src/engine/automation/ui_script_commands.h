#pragma once
// The script driver's UI commands. Input goes into the same queue the window
// feeds, so a scripted click meets exactly the dispatch a player's would;
// a click that a player's would not deliver (the widget inactive, hidden,
// covered or not interactable) is an error line instead of a silent nothing.
//
//   click PATH             press, then release one frame later, at the widget's centre
//   press PATH / release PATH
//   key down|up NAME       key names as in key_code.h
//   pointer-move X Y       screen pixels, bottom-left origin
//   pointer-drag DX DY     from the pointer's position; presses and releases
//                          around the move unless the pointer is already held
//   touch down|move ID X Y, touch up|cancel ID
//                          a finger by its id (0 and up), in screen pixels, through
//                          the same queue as the window's fingers; several at once
//   window WxH             resizes the screen (the window, when one is open)
//   get PATH               what a widget shows: text, flags, fill, colour, sprite
//
// Each input command runs the frames it needs (one per step) before it answers.

namespace engine {

// Registers the commands above; the launcher calls it once.
void RegisterUiCommands();

}  // namespace engine
