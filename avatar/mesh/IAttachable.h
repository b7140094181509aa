#pragma once
// A component of an object held on an attach point (a weapon, an effect, a prop): the node that is parented, the
// id its holder registers it under, and a timed self-disposal. Disposing detaches it from its provider and
// destroys its object (pooled kinds give the object back instead). Main thread only.
//
//     provider.Attach(AttachPoint::Prop_R_Hand, sword);
//     sword.SetId("3f2a...Prop_R_Hand");
//     sword.DestroyAfterLifetime(&provider, 2.0f);

#include "avatar/mesh/IDisposable.h"

#include <string>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Avatar::Mesh
{

class IAttachPointProvider;

class IAttachable : public IDisposable
{
public:
    // The node that becomes the attach point's child.
    [[nodiscard]] virtual Engine::Transform& AttachTransform() = 0;
    // The id the holder registered it under; empty for one that no holder names. Providers compare ids ignoring
    // letter case.
    [[nodiscard]] virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    // After lifetimeSeconds of game time it detaches itself from provider (when still attached there) and disposes
    // itself. provider may be null: then only the disposal runs.
    virtual void DestroyAfterLifetime(IAttachPointProvider* provider, float lifetimeSeconds) = 0;
    // Told by the provider once the node sits under the point, and before it is taken off.
    virtual void AfterAttached(IAttachPointProvider& provider) = 0;
    virtual void BeforeDetached(IAttachPointProvider& provider) = 0;
    void Dispose() override = 0;
};

} // namespace Ruvadi::Avatar::Mesh
