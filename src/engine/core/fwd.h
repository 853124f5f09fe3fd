#pragma once
// Forward declarations of the core's types, for headers that only name them.

namespace engine {
class Asset;
class AnimationCurve;
class Collider;
class Component;
class EngineSystem;
class GameObject;
class Object;
class Prefab;
class Routine;
class TextAsset;
class Transform;
class World;
struct AsyncOperation;
struct ResourceRequest;
template <class T>
class Ref;
template <class... Args>
class Event;
}  // namespace engine
