#pragma once
// Small pieces the picture and button controls share: a component of the control's object kept weakly and added on
// first use, and the release of an image's sprite and atlas loads. Main thread only.

#include "engine/AsyncOperationHandle.h"
#include "engine/GameObject.h"
#include "engine/SpriteAtlas.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"

#include <optional>

namespace Ruvadi::UI::Controls
{

// The component of type C that `kept` names, or the one on the object (added when it has none), then kept.
template <typename C> C& KeptOrAdded(Engine::GameObject& owner, Engine::WeakRef<C>& kept)
{
    if (C* held = kept.Get())
        return *held;
    C* component = owner.GetComponent<C>();
    if (component == nullptr)
        component = &owner.AddComponent<C>();
    kept = Engine::MakeWeakRef(component);
    return *component;
}

// Releases the sprite and atlas loads that are still valid, and forgets both. A sprite a released load brought (the
// sprite load's own, or one of the atlas's) goes with it: the image `shown` (may be null) that still shows it is
// cleared first, so that it never draws nor measures a sprite already unloaded.
template <typename Sprite, typename Atlas>
void ReleaseSpriteAndAtlasLoads(std::optional<Engine::AsyncOperationHandle<Sprite>>& image,
                                std::optional<Engine::AsyncOperationHandle<Atlas>>& atlas, Engine::Image* shown)
{
    const Sprite* current = shown != nullptr ? shown->GetSprite() : nullptr;
    bool goes = false;
    if (current != nullptr && image && image->IsValid() && image->Result() == current)
        goes = true;
    if (current != nullptr && atlas && atlas->IsValid() && atlas->Result() != nullptr)
        for (const auto& sprite : atlas->Result()->Sprites())
            goes = goes || sprite.get() == current;
    if (goes)
        shown->SetSprite(nullptr);
    if (image && image->IsValid())
        image->Release();
    if (atlas && atlas->IsValid())
        atlas->Release();
    image.reset();
    atlas.reset();
}

} // namespace Ruvadi::UI::Controls
