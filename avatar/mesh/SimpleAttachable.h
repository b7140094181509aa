#pragma once
// The general attachable component: its own node is what hangs on the point, and it remembers the provider it
// hangs on so that disposing it detaches it first. Disposing destroys its object (pooled kinds give the object back
// instead). It can dispose itself after a lifetime of game time, detaching from the given provider first when it
// still hangs under a node. Main thread only.
//
//     auto& attachable = prop.AddComponent<SimpleAttachable>();
//     provider.Attach(AttachPoint::Prop_R_Hand, attachable);
//     attachable.DestroyAfterLifetime(&provider, 2.0f);   // gone two game seconds later

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "engine/Component.h"

#include <memory>
#include <string>

namespace Ruvadi::Avatar::Mesh
{

class SimpleAttachable : public Engine::Component, public IAttachable
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.SimpleAttachable";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";

    [[nodiscard]] Engine::Transform& AttachTransform() override;
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }

    // Starts (or restarts) the lifetime: after lifetimeSeconds of scaled game time it detaches from provider
    // (when given, alive and the node still has a parent) and disposes itself. Destroying it stops the lifetime.
    void DestroyAfterLifetime(IAttachPointProvider* provider, float lifetimeSeconds) override;
    void AfterAttached(IAttachPointProvider& provider) override;
    void BeforeDetached(IAttachPointProvider& provider) override;
    // Detaches it from its provider (when attached) and destroys its object; once only.
    void Dispose() override;

    // The provider it hangs on; null when detached or when that provider's object is gone.
    [[nodiscard]] IAttachPointProvider* Provider() const;
    [[nodiscard]] bool LifetimeRunning() const { return m_lifetimeRunning; }

    // Where a creator recorded it goes; nothing here reads it.
    AttachPoint attachpoint = AttachPoint::None;

protected:
    void Update() override;
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
    // Takes it off its provider without destroying it (pooled kinds then put it back in their pool).
    void DetachFromProvider();

private:
    std::string m_id;
    IAttachPointProvider* _provider = nullptr;
    std::weak_ptr<const void> m_providerLife;
    IAttachPointProvider* m_lifetimeProvider = nullptr;
    std::weak_ptr<const void> m_lifetimeProviderLife;
    double m_lifetimeLeft = 0.0; // game seconds
    bool m_lifetimeRunning = false;
    bool m_disposing = false;
};

} // namespace Ruvadi::Avatar::Mesh
