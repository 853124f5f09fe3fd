#pragma once
// Clips every graphic below it to its own rectangle, for drawing and for
// pointer hits alike: the rows of a scroll view scrolled out of its viewport
// can be neither seen nor clicked.

#include "engine/core/component.h"

namespace engine {

class RectMask2D final : public Component {
  public:
    const char* TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine
