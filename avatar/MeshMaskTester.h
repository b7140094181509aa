#pragma once
// A test aid: copies a template under its own object and shows it with the union of its masks applied, each
// renderer given its own mesh copy without the hidden triangles. Main thread only.

#include "avatar/MeshMask.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Mesh;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class MeshMaskTester final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.MeshMaskTester";
    static constexpr const char* kModuleName = "ruvadi_avatar";
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.MeshMaskTester", Core::LogLevel::Error);

    // Replaces the previous copy with a new one of Template and applies the masks to it: every active skinned
    // renderer on the tester's object and below gets its own mesh copy without the hidden triangles. A union that
    // cannot be made, or a mask of another renderer or triangle count than the model, is logged and applies nothing
    // further.
    void ApplyMeshMasks();

    std::shared_ptr<const Engine::ObjectTemplate> Template;
    std::vector<std::shared_ptr<MeshMask>> Masks;
    Engine::GameObject* Instance = nullptr;
};

} // namespace Ruvadi::Avatar
