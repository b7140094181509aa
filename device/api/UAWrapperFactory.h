#pragma once
// Makes the user-acquisition wrapper on a scene object: the one way callers before the device services get one.
// Main thread only.

#include "device/api/UAWrapper.h"
#include "engine/GameObject.h"

namespace Ruvadi::Device
{

class UAWrapperFactory
{
public:
    static UAWrapper& AddTo(Engine::GameObject& object) { return object.AddComponent<UAWrapper>(); }
};

} // namespace Ruvadi::Device
