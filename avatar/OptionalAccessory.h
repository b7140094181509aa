#pragma once
// A piece of a part's model that is shown only while nothing the avatar wears covers where it sits (a collar under
// a coat, a pouch under a cape). The avatar instance decides; the component stores the choice and late in every
// frame switches its skinned renderer to match. Main thread only.
//
//     accessory.SetVisibility(!wornSets.Overlaps(accessory.RegionData));

#include "avatar/RegionData.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class SkinnedMeshRenderer;
}

namespace Ruvadi::Avatar
{

class OptionalAccessory final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.OptionalAccessory";
    static constexpr const char* kModuleName = "ruvadi_avatar";

    // Only stored; the renderer follows late in the frame.
    void SetVisibility(bool visible) { _visible = visible; }
    [[nodiscard]] bool Visible() const { return _visible; }
    [[nodiscard]] Engine::SkinnedMeshRenderer* Renderer() const { return _skinnedMeshRenderer; }

    // Content: where the accessory sits.
    std::vector<Avatar::RegionData> RegionData;

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool _visible = true;
    Engine::SkinnedMeshRenderer* _skinnedMeshRenderer = nullptr; // on the same object, taken when added
};

} // namespace Ruvadi::Avatar
