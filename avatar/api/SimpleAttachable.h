#pragma once
// The default attachable component: the object's own transform is what is parented, the provider it hangs on is
// remembered (_provider) so that disposal and the timed self-disposal detach it first. Disposing destroys the
// object. Prop and effect templates carry it, or the holder adds one. Main thread only.
//
//     auto& attachable = prop.AddComponent<SimpleAttachable>();
//     provider.Attach(AttachPoint::Prop_R_Hand, attachable);
//     attachable.DestroyAfterLifetime(&provider, 2.0f);   // gone two game seconds later

#include "avatar/api/IAttachPointProvider.h"
#include "avatar/api/IAttachable.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Avatar
{

class SimpleAttachable : public Engine::Component, public IAttachable
{
public:
    [[nodiscard]] Engine::Transform& AttachTransform() override { return Owner().GetTransform(); }
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }

    void DestroyAfterLifetime(IAttachPointProvider* provider, float lifetimeSeconds) override
    {
        m_lifetimeProvider = provider;
        m_lifetimeProviderLife = LifeOf(provider);
        m_lifetimeLeft = static_cast<double>(lifetimeSeconds);
        m_lifetimeRunning = true;
    }

    void AfterAttached(IAttachPointProvider& provider) override
    {
        _provider = &provider;
        m_providerLife = LifeOf(&provider);
    }
    void BeforeDetached(IAttachPointProvider& provider) override
    {
        if (_provider == &provider)
            _provider = nullptr;
    }

    // Detaches it from its provider (when attached) and destroys its object.
    void Dispose() override
    {
        if (m_disposing || IsDestroyed())
            return;
        m_disposing = true; // stays set: the object is on its way out
        DetachFromProvider();
        if (!Owner().IsDestroyed())
            GetRuntime().Destroy(Owner()); // outside a frame this frees the component: nothing may follow
    }

    // The provider it hangs on; null when detached or when that provider's object is gone.
    [[nodiscard]] IAttachPointProvider* Provider() const
    {
        return _provider != nullptr && !m_providerLife.expired() ? _provider : nullptr;
    }

protected:
    void Update() override
    {
        if (!m_lifetimeRunning)
            return;
        m_lifetimeLeft -= GetRuntime().DeltaSeconds();
        if (m_lifetimeLeft > 0.0)
            return;
        m_lifetimeRunning = false;
        if (m_lifetimeProvider != nullptr && !m_lifetimeProviderLife.expired() && m_lifetimeProvider == Provider())
            m_lifetimeProvider->Detach(*this);
        Dispose();
    }
    void OnDestroy() override { DetachFromProvider(); }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<SimpleAttachable>();
    }

    // Gives the object up without destroying it (pooled kinds put it back in their pool).
    void DetachFromProvider()
    {
        if (IAttachPointProvider* provider = Provider())
            provider->Detach(*this);
        _provider = nullptr;
    }

private:
    // A provider is a model's component: the life of its object tells whether it may still be called.
    [[nodiscard]] static std::weak_ptr<const void> LifeOf(IAttachPointProvider* provider)
    {
        auto* component = dynamic_cast<Engine::Component*>(provider);
        if (component == nullptr || component->IsDestroyed())
            return {};
        return component->Owner().LifeToken();
    }

    std::string m_id;
    IAttachPointProvider* _provider = nullptr;
    std::weak_ptr<const void> m_providerLife;
    IAttachPointProvider* m_lifetimeProvider = nullptr;
    std::weak_ptr<const void> m_lifetimeProviderLife;
    double m_lifetimeLeft = 0.0; // game seconds
    bool m_lifetimeRunning = false;
    bool m_disposing = false;
};

} // namespace Ruvadi::Avatar
