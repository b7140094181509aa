#pragma once
// The counted input blocker behind InputEventService: the first Show creates a full-screen blocker object from a
// template under the blocker parent, the last paired Hide destroys it. IsShowing while the count is above 0.
// Main thread only.

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"

#include <memory>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Corvane::Platform::GuiFrameworkCommon
{

class InputBlockingManager final : public Ruvadi::Engine::Component
{
public:
    // The name of the object the default template makes.
    static constexpr const char* kDefaultBlockerName = "InputBlocker";

    // A template of a blocker that stretches over its parent's rect and takes every touch (a clear image that
    // takes hits); the default of a manager that is given none.
    [[nodiscard]] static std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> DefaultBlockerTemplate();

    // The template of the default blocker (set on the template).
    void SetDefaultInputBlockerPrefab(std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> prefab)
    {
        m_defaultInputBlockerPrefab = std::move(prefab);
    }
    // The parent and the caller's own template (none: the default one); the count becomes 0, an existing blocker
    // object stays.
    void Initialize(Ruvadi::Engine::Transform* blockerParent,
                    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> customInputBlockerPrefab);
    void Show();
    // Without a blocker object: the warning "Trying to dismiss blocker when it doesn't exist.".
    void Hide();
    [[nodiscard]] bool IsShowing() const { return m_blockingCount > 0; }
    [[nodiscard]] int BlockingCount() const { return m_blockingCount; }
    // The blocker object while it exists.
    [[nodiscard]] Ruvadi::Engine::GameObject* Instance() const { return m_instance.Get(); }

private:
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> m_defaultInputBlockerPrefab = DefaultBlockerTemplate();
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> m_customInputBlockerPrefab;
    Ruvadi::Engine::ObjectRef m_blockerParent;
    int m_blockingCount = 0;
    Ruvadi::Engine::ObjectRef m_instance;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
