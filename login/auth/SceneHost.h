#pragma once
// Finds the component of a named host object, or makes the object and the component: the shared form of the
// login libraries' routine hosts. Main thread only.

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::Auth
{

enum class HostLifetime
{
    Scene,      // dies with the scene that is current when it is made
    Persistent, // moved to the persistent scene
};

// The host of that name whose object is active: a scene's host that went inactive with its scene (a loading
// screen retired while a login still follows) refuses routines, so the next use makes a new one beside it.
template <typename T> T* FindActiveSceneHost(const Ruvadi::Engine::Runtime& runtime, const char* objectName)
{
    const auto hostIn = [&](const Ruvadi::Engine::Scene& scene) -> T*
    {
        for (auto* object : runtime.RootObjects(scene))
            if (object->Name() == objectName && object->ActiveInHierarchy())
                if (auto* host = object->GetComponent<T>())
                    return host;
        return nullptr;
    };
    if (auto* host = hostIn(runtime.PersistentScene()))
        return host;
    for (const auto& name : runtime.SceneNames())
        if (const auto* scene = runtime.GetScene(name))
            if (auto* host = hostIn(*scene))
                return host;
    return nullptr;
}

template <typename T> T& FindOrCreateSceneHost(const char* objectName, HostLifetime lifetime)
{
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();
    if (auto* host = FindActiveSceneHost<T>(runtime, objectName))
    {
        return *host;
    }
    auto& object = runtime.CreateObject(objectName);
    if (lifetime == HostLifetime::Persistent)
    {
        runtime.DontDestroyOnLoad(object);
    }
    return object.AddComponent<T>();
}

// The host that routines and per-frame callbacks run on now, by the same rule as FindOrCreateSceneHost, so a stop or
// a removal reaches the host that started them and never a stale inactive one of the same name.
template <typename T> T* FindSceneHost(const char* objectName)
{
    const auto* runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Get(); // Get: no engine, no host
    return runtime != nullptr ? FindActiveSceneHost<T>(*runtime, objectName) : nullptr;
}

} // namespace Corvane::Platform::Auth
