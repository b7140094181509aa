#pragma once
// Base of behaviour attached to a GameObject. The Runtime calls the lifecycle callbacks on the main thread:
// Awake when added, OnEnable when it becomes active and enabled, Start before its first Update, Update and
// LateUpdate once per frame, OnApplicationPause and OnApplicationQuit for the whole application, OnGUI in the frame's
// GUI pass, OnApplicationFocus, the hierarchy callbacks, OnDisable when it stops being active and enabled, OnDestroy
// when it goes. An exception from a callback is reported as an unhandled engine exception; the component stays.

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{

class CloneMap;
class GameObject;
class Runtime;

class Component
{
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    [[nodiscard]] GameObject& Owner() const { return *m_owner; }
    [[nodiscard]] Runtime& GetRuntime() const;
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    // A library's classification of the component, cached by the library so that its hot walks can pass over other
    // components without a cast (the engine gives the bits no meaning). kUnclassified until cached.
    static constexpr std::uint32_t kUnclassified = 0xFFFFFFFFu;
    [[nodiscard]] std::uint32_t CachedKindBits() const { return m_kindBits; }
    void CacheKindBits(std::uint32_t bits) const { m_kindBits = bits; }
    // Destroyed by the engine; what still holds it sees it as gone.
    [[nodiscard]] bool IsDestroyed() const { return m_destroyed || m_owner == nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Draws into the runtime's immediate-mode GUI; called once per frame after LateUpdate.
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // This object or one above it got another parent.
    virtual void OnTransformParentChanged() {}
    // A child of this object was added, removed or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}
    // A new component with this one's authored values, for a copy of its object (ObjectCloner); null (the default)
    // leaves the component out of copies. Runtime state (what a running component gathered) is not copied.
    [[nodiscard]] virtual std::shared_ptr<Component> Clone() const { return nullptr; }
    // Called on each component of a copy once the whole tree is copied, before anything of it wakes, to turn its
    // references into the original's tree into references into the copy (CloneMap::Remap).
    virtual void OnCloned(const CloneMap& /*copies*/) {}

private:
    friend class GameObject;
    friend class ObjectCloner;
    friend class Runtime;

    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool m_destroyed = false;
    mutable std::uint32_t m_kindBits = kUnclassified; // a cache of the library's classification
};

} // namespace Ruvadi::Engine
