#pragma once
// Makes a screen or dialog of the library from its template under a parent and hands back the controller on its
// root; a template that is missing, or whose root lacks the controller, gives null and leaves nothing behind.
// Main thread.
//
//     auto* dialog = MakeFrom<FullNameInputGuiController>(GetRuntime(), fullNameTemplate.get(), modalParent);

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

template <typename T>
T* MakeFrom(Ruvadi::Engine::Runtime& runtime, const Ruvadi::Engine::ObjectTemplate* from,
            Ruvadi::Engine::Transform* parent)
{
    if (from == nullptr)
        return nullptr;
    auto& made = from->Instantiate(runtime, parent);
    if (auto* component = made.GetComponent<T>())
        return component;
    runtime.Destroy(made);
    return nullptr;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
