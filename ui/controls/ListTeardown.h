#pragma once
// The destruction of a list's rows from the list's own clean-up, which also runs while the engine destroys the
// list's object: the rows inside the list's tree then go with it (the engine is already taking that tree apart), and
// only rows kept elsewhere are destroyed here. Main thread only.
//
//     void OnCleanup() override { DestroyListRows(Owner(), _instantiatedObjects, Log(), "Destroyed list object "); }

#include "engine/ObjectRef.h"

#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls
{

// DestroyRows for the rows of the list on `list`; while `list` is being destroyed, its own descendants are left to
// the engine. The list of rows is empty afterwards.
void DestroyListRows(const Engine::GameObject& list, std::vector<Engine::ObjectRef>& rows, const Core::LogGroup& log,
                     std::string_view tracePrefix);

} // namespace Ruvadi::UI::Controls
