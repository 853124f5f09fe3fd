#pragma once
// Loads a model in the background and puts a copy of it into the scene: the
// asynchronous loader the car factory relies on. It lives on a scene object
// of its own, which it removes once the model has arrived.

#include <functional>
#include <string>

#include "engine/core/component.h"

class AsyncModelLoader : public engine::Component {
  public:
    // Called on the game thread some frames after the request, with the new
    // copy (its components already awake), or with null when nothing exists
    // at the path, after the log line that names it.
    using Handler = std::function<void(engine::GameObject*)>;

    static void Load(std::string path, Handler onLoaded);

    const char* TypeName() const override { return "AsyncModelLoader"; }
};
