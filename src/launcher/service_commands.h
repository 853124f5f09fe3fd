#pragma once
// The script driver's commands for the app services:
//
//   analytics   the analytics events recorded since the previous call, as
//               {"events": [{"name": ..., "parameters": {...}}, ...]}
//   ads         the advert front-end: whether it is initialised, the card on
//               screen ("interstitial", "rewarded" or null) with its seconds
//               shown, and the interstitial rule's race count

namespace launcher {

// The launcher calls it once.
void RegisterServiceCommands();

}  // namespace launcher
