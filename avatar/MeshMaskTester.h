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
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class MeshMaskTester final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.MeshMaskTester";
    static constexpr const char* kModuleName = "ruvadi_avatar";
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.MeshMaskTester", Core::LogLevel::Error);

    // Replaces the previous copy with a new one of Template and applies the masks to it.
    void ApplyMeshMasks();

    Engine::GameObject* Template = nullptr;
    std::vector<std::shared_ptr<MeshMask>> Masks;
    Engine::GameObject* Instance = nullptr;

private:
    std::vector<std::shared_ptr<Engine::Mesh>> m_meshCopies;
};

} // namespace Ruvadi::Avatar
