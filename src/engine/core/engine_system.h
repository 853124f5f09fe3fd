#pragma once
// A subsystem the frame loop drives besides the components: physics, audio,
// UI input, the preference store's write-behind, the window's renderer.
// Every hook is optional; systems run in the order they were added.

namespace engine {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Start of a frame, before the physics steps: input is applied here.
    virtual void FrameStart() {}
    // Inside each physics step, after every FixedUpdate: integrate.
    virtual void Simulate(float /*fixedDeltaTime*/) {}
    // Inside each physics step, after Simulate: report what the step found
    // (trigger entries), so callbacks never run from inside the solver.
    virtual void AfterSimulate() {}
    // After LateUpdate: the frame is drawn.
    virtual void Draw() {}
    // Last in the frame, after destruction and scene loading.
    virtual void FrameEnd(double /*unscaledDeltaTime*/) {}
};

}  // namespace engine
