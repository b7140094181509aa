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

template <typename T> T& FindOrCreateSceneHost(const char* objectName, HostLifetime lifetime)
{
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();
    if (auto* object = runtime.Find(objectName))
    {
        if (auto* host = object->GetComponent<T>())
        {
            return *host;
        }
    }
    auto& object = runtime.CreateObject(objectName);
    if (lifetime == HostLifetime::Persistent)
    {
        runtime.DontDestroyOnLoad(object);
    }
    return object.AddComponent<T>();
}

template <typename T> T* FindSceneHost(const char* objectName)
{
    auto* runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Get();
    auto* object = runtime != nullptr ? runtime->Find(objectName) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

} // namespace Corvane::Platform::Auth
