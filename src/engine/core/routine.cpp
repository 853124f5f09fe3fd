/*
 * Records in a routine's wait the frame it began in and, for timed waits, the clock reading to
 * reach; RoutineScheduler::ResumeDue compares both.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace engine::detail {

void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds) {
    const TimeState& t = World::Current().time();
    wait.kind = kind;
    wait.frame = t.frameCount;
    // Drops the predicate of an earlier wait; WaitUntil stores its own after this call.
    wait.predicate = nullptr;
    switch (kind) {
        case RoutineWait::Kind::GameSeconds:
            // At time 10.0 a wait of 0.5 seconds gives 10.5.
            wait.until = t.time + seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            wait.until = t.unscaledTime + seconds;
            break;
        // Asked for while end-of-frame routines run: the end of the next frame.
        case RoutineWait::Kind::EndOfFrame:
            wait.frame += t.inEndOfFrame ? 1 : 0;
            break;
        default:
            wait.until = 0.0;
            break;
    }
}

}  // namespace engine::detail
