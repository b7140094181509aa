/*
 * Ties an attachable to the provider it hangs on and ends its life in order: detach first, then
 * destroy the object. The provider's callbacks record and clear a raw pointer, and a life token
 * kept beside it tells whether that pointer may still be used. The lifetime counts down in Update
 * and keeps a provider of its own, which may differ from the one attached to.
 */
#include "avatar/mesh/SimpleAttachable.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Avatar::Mesh
{

namespace
{

// A provider is a model's component: the life of its object tells whether it may still be called.
std::weak_ptr<const void> LifeOf(IAttachPointProvider* provider)
{
    auto* component = dynamic_cast<Engine::Component*>(provider);
    // An empty token counts as expired, so a provider that is no component, or is already
    // destroyed, is treated as gone.
    if (component == nullptr || component->IsDestroyed())
        return {};
    return component->Owner().LifeToken();
}

} // namespace

Engine::Transform& SimpleAttachable::AttachTransform()
{
    return Owner().GetTransform();
}

void SimpleAttachable::DestroyAfterLifetime(IAttachPointProvider* provider, float lifetimeSeconds)
{
    m_lifetimeProvider = provider;
    m_lifetimeProviderLife = LifeOf(provider);
    m_lifetimeLeft = static_cast<double>(lifetimeSeconds);
    m_lifetimeRunning = true;
}

void SimpleAttachable::AfterAttached(IAttachPointProvider& provider)
{
    _provider = &provider;
    m_providerLife = LifeOf(&provider);
}

void SimpleAttachable::BeforeDetached(IAttachPointProvider& provider)
{
    // A late detach from an earlier provider must not clear a newer one.
    if (_provider == &provider)
        _provider = nullptr;
}

void SimpleAttachable::Dispose()
{
    // Detaching or destroying may lead back here; the flag makes the nested call return at once.
    if (m_disposing || IsDestroyed())
        return;
    m_disposing = true; // stays set: the object is on its way out
    DetachFromProvider();
    if (!Owner().IsDestroyed())
        GetRuntime().Destroy(Owner()); // outside a frame this frees the component: nothing may follow
}

IAttachPointProvider* SimpleAttachable::Provider() const
{
    return _provider != nullptr && !m_providerLife.expired() ? _provider : nullptr;
}

void SimpleAttachable::Update()
{
    if (!m_lifetimeRunning)
        return;
    m_lifetimeLeft -= GetRuntime().DeltaSeconds();
    if (m_lifetimeLeft > 0.0)
        return;
    m_lifetimeRunning = false;
    // When both providers are the same, this detach clears _provider through BeforeDetached, so
    // Dispose finds nothing left to detach.
    if (m_lifetimeProvider != nullptr && !m_lifetimeProviderLife.expired() &&
        Owner().GetTransform().Parent() != nullptr)
        m_lifetimeProvider->Detach(*this);
    Dispose();
}

void SimpleAttachable::OnDestroy()
{
    m_lifetimeRunning = false;
    DetachFromProvider();
}

std::shared_ptr<Engine::Component> SimpleAttachable::Clone() const
{
    // The copy starts detached, with no id and no running lifetime.
    return std::make_shared<SimpleAttachable>();
}

void SimpleAttachable::DetachFromProvider()
{
    if (IAttachPointProvider* provider = Provider())
        provider->Detach(*this);
    _provider = nullptr;
}

} // namespace Ruvadi::Avatar::Mesh
