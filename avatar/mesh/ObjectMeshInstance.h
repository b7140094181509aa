#pragma once
// The handle of a model whose root is a scene object the handle is not a component of: what assemblers that build
// their model in code hand back. It keeps no hold on the object (Mesh is null once the object is gone); disposing
// it disposes the root's disposable components in component order, then destroys the root (at the end of the
// frame while one runs). Main thread only.
//
//     Engine::GameObject& model = runtime.CreateObject("Hero");
//     auto instance = std::make_shared<ObjectMeshInstance>(model);
//     instance->Dispose();   // the model goes

#include "avatar/mesh/IMeshInstance.h"
#include "engine/ObjectRef.h"

#include <string>

namespace Ruvadi::Engine
{
class Component;
}

namespace Ruvadi::Avatar::Mesh
{

class ObjectMeshInstance final : public IMeshInstance
{
public:
    ObjectMeshInstance() = default; // of no object
    explicit ObjectMeshInstance(Engine::GameObject* root, std::string id = {});
    explicit ObjectMeshInstance(Engine::GameObject& root, std::string id = {})
        : ObjectMeshInstance(&root, std::move(id))
    {
    }

    [[nodiscard]] Engine::GameObject* Mesh() const override;
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    void Dispose() override;

private:
    Engine::ObjectRef m_root;
    std::string m_id;
};

// Disposes, in component order, every disposable component on the root other than `self` (a handle that is one of
// them), then destroys the root (at the end of the frame while one runs). Shared by every instance handle.
void DisposeInstanceRoot(Engine::GameObject& root, const IDisposable* self);

} // namespace Ruvadi::Avatar::Mesh
