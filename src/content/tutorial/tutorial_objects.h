#pragma once
// The tutorial director and its hints, made once by the start-up scene and
// kept for the whole run: five hints for the first race (gas, wait for the
// start, the shift, the nitro, on to the line) and six for the menu walk
// (salon, purchase, back, race panel, ranked race, start). Each hint finds
// its control by name on whatever screen is up and sits beside it.

namespace content {

void BuildTutorialObjects();

}  // namespace content
