#pragma once
// Checks whether mask data fits a model, and whether two models could share one mask. Authoring checks: nothing at
// run time calls them. Main thread only.

#include "avatar/BitArray.h"
#include "avatar/MaskData.h"
#include "core/LogGroup.h"

#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class SkinnedMeshRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class MaskDataUtils
{
public:
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.MaskDataUtils", Core::LogLevel::Error);

    MaskDataUtils() = delete;

    // The object's active skinned renderers, the object's own first, then its children's in hierarchy order.
    [[nodiscard]] static std::vector<Engine::SkinnedMeshRenderer*>
    ActiveSkinnedRenderers(const Engine::GameObject& object);

    // The bits' length equals the renderer mesh's triangle count (false without a mesh).
    [[nodiscard]] static bool IsCompatibleWithSkinnedMeshRenderer(const BitArray& bits,
                                                                  const Engine::SkinnedMeshRenderer& renderer);
    // One entry per active skinned renderer, each compatible with its renderer. Null data logs "MaskData array is
    // null!" on `log` and gives false.
    [[nodiscard]] static bool IsCompatibleWithObject(const MaskData* data, const Engine::GameObject& object,
                                                     const Core::LogGroup& log = s_log);
    // Both objects have as many active skinned renderers, pair by pair with meshes of equal index counts.
    [[nodiscard]] static bool CanShareMaskDataWith(const Engine::GameObject* a, const Engine::GameObject* b);
};

} // namespace Ruvadi::Avatar
