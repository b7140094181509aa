#pragma once
// The runtime's own tween library (Runtime::Extension<RuntimeTweens>()): initialised with the default settings and
// stepped in the runtime's tween stage from its first use until the runtime goes, for scripts that make tweens
// without an owner of their own. Main thread only.
//
//     auto& tweens = runtime.Extension<RuntimeTweens>().Library();
//     Move(tweens, entity.GetTransform(), target, 1.0).SetEase(Ease::Linear);

#include "engine/tween/TweenLibrary.h"

namespace Ruvadi::Engine
{
class Runtime;

class RuntimeTweens
{
public:
    explicit RuntimeTweens(Runtime& runtime)
    {
        m_library.Init();
        m_library.AttachTo(runtime);
    }
    RuntimeTweens(const RuntimeTweens&) = delete;
    RuntimeTweens& operator=(const RuntimeTweens&) = delete;

    [[nodiscard]] TweenLibrary& Library() { return m_library; }

private:
    TweenLibrary m_library;
};

} // namespace Ruvadi::Engine
