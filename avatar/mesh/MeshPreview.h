#pragma once
// A preview aid whose fields the tools set: an assembler, the instance it showed, and the attach points shown with
// it. The running game gives it no behaviour beyond its construction. Main thread only.

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Avatar::Mesh
{

class AttachPointList;
class IMeshAssembler;
class IMeshInstance;

class MeshPreview final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.MeshPreview";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";

    MeshPreview();

    IMeshAssembler* MeshAssembler = nullptr;
    // The template that holds the assembler.
    Engine::GameObject* MeshTemplate = nullptr;
    std::shared_ptr<IMeshInstance> MeshInstance;
    IMeshAssembler* LastMeshAssembler = nullptr;
    Mesh::AttachPointList* AttachPointList = nullptr;
    std::vector<Engine::GameObject*> AttachPointEntries;
};

} // namespace Ruvadi::Avatar::Mesh
