#pragma once
// The advert and analytics objects of the whole run, made by the start-up
// scene: the advert front-end with its interstitial rules, the outcome panel
// of rewarded videos, and the analytics gate with its listeners and the
// device survey, and the tutorial director with its hints. Each survives
// every scene load.

namespace content {

void BuildServiceObjects();

}  // namespace content
