/*
 * Counts overlapping requests to block input and covers them with a single blocker object. Show
 * raises the count and instantiates a template if no blocker exists; Hide lowers the count and
 * destroys the object when it reaches 0. The object is held by a reference that reads null once it
 * is gone, so count and object can differ, for instance after the parent was destroyed.
 */
#include "login/gui/InputBlockingManager.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/debugging/Log.h"

#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::ObjectTemplate;
using Ruvadi::Engine::Runtime;

std::shared_ptr<const ObjectTemplate> InputBlockingManager::DefaultBlockerTemplate()
{
    return std::make_shared<const ObjectTemplate>(kDefaultBlockerName,
                                                  [](Runtime& runtime) -> GameObject&
                                                  {
                                                      GameObject& blocker = runtime.CreateObject(kDefaultBlockerName);
                                                      // Anchors from (0, 0) to (1, 1) with a size delta of
                                                      // 0 make the rect equal to its parent's: under a
                                                      // 1920 x 1080 parent it is 1920 x 1080.
                                                      auto& rect =
                                                          blocker.AddComponent<Ruvadi::Engine::RectTransform>();
                                                      (void)rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                                                      (void)rect.SetSizeDelta({0.0f, 0.0f});
                                                      auto& image = blocker.AddComponent<Ruvadi::Engine::Image>();
                                                      (void)image.SetColor(Ruvadi::Engine::Color(0, 0, 0, 0));
                                                      // The image is fully transparent, so taking hits is
                                                      // what makes it block.
                                                      image.SetRaycastTarget(true);
                                                      return blocker;
                                                  });
}

void InputBlockingManager::Initialize(Ruvadi::Engine::Transform* blockerParent,
                                      std::shared_ptr<const ObjectTemplate> customInputBlockerPrefab)
{
    // Keeps a reference to the parent's object, not the raw Transform pointer, so Show can tell
    // when the parent has gone.
    m_blockerParent = blockerParent != nullptr ? &blockerParent->Owner() : nullptr;
    m_customInputBlockerPrefab = std::move(customInputBlockerPrefab);
    // A blocker that still exists is reused: the next Show makes the count 1 without a second
    // object, and the matching Hide destroys it.
    m_blockingCount = 0;
}

void InputBlockingManager::Show()
{
    // Counted before the template is looked up, so IsShowing holds even when there is nothing to
    // instantiate.
    ++m_blockingCount;
    if (m_instance.Get() != nullptr)
        return;
    const auto& prefab =
        m_customInputBlockerPrefab != nullptr ? m_customInputBlockerPrefab : m_defaultInputBlockerPrefab;
    if (prefab == nullptr)
        return;
    GameObject* parent = m_blockerParent.Get();
    m_instance = &prefab->Instantiate(GetRuntime(), parent != nullptr ? &parent->GetTransform() : nullptr);
}

void InputBlockingManager::Hide()
{
    GameObject* instance = m_instance.Get();
    if (instance == nullptr)
    {
        Debugging::Log::Warn("Trying to dismiss blocker when it doesn't exist.");
        // A blocker that went with its parent still counts down, so the back key cannot stay silenced for good.
        if (m_blockingCount > 0)
            --m_blockingCount;
        m_instance.Reset();
        return;
    }
    // Show, Show, Hide, Hide gives 1, 2, 1, 0, and the last call destroys the object. The count
    // stops at 0 if Hide comes right after Initialize reset it.
    m_blockingCount = m_blockingCount > 0 ? m_blockingCount - 1 : 0;
    if (m_blockingCount == 0)
    {
        GetRuntime().Destroy(*instance);
        // Forgotten at once, so a later Show creates a new blocker.
        m_instance.Reset();
    }
}

} // namespace Corvane::Platform::GuiFrameworkCommon
