/*
 * Small helpers with which the store components change and inspect their nodes, so that a part
 * that was not found is skipped here and not checked again by every caller. Clearing a node works
 * from the same snapshot of live children that callers can ask for themselves. A template that
 * fails to load is logged here and handed on as null, which the caller still has to handle.
 */
#include "economy/storescreens/StoreViewParts.h"

#include "economy/storescreens/StoreLog.h"
#include "economy/storescreens/helpers/ShownText.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/Text.h"

namespace Corvane::Store
{

// What reaches the label is the result of ShownText::Of, not the raw value.
void StoreViewParts::SetText(Ruvadi::Engine::Text* text, std::string value)
{
    if (text != nullptr)
        text->SetText(Corvane::Helper::Utils::ShownText::Of(std::move(value)));
}

void StoreViewParts::SetActive(Ruvadi::Engine::GameObject* object, bool active)
{
    if (object != nullptr && !object->IsDestroyed())
        object->SetActive(active);
}

void StoreViewParts::SetColor(Ruvadi::Engine::Graphic* graphic, Ruvadi::Engine::Color color)
{
    if (graphic != nullptr)
        graphic->SetColor(color);
}

// The destroyed test comes before ActiveSelf, so a node that is gone reads as not shown.
bool StoreViewParts::IsShown(const Ruvadi::Engine::GameObject* object)
{
    return object != nullptr && !object->IsDestroyed() && object->ActiveSelf();
}

void StoreViewParts::DestroyChildren(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::GameObject& parent)
{
    // LiveChildren returns a separate vector, so Destroy can change the transform's own child list
    // without disturbing this loop.
    for (auto* child : LiveChildren(parent))
        runtime.Destroy(*child);
}

// Keeps the transform's order. The pointers are borrowed, and the check holds only for the moment
// of the call.
std::vector<Ruvadi::Engine::GameObject*> StoreViewParts::LiveChildren(const Ruvadi::Engine::GameObject& parent)
{
    std::vector<Ruvadi::Engine::GameObject*> children;
    for (auto* child : parent.GetTransform().Children())
        if (child != nullptr && !child->Owner().IsDestroyed())
            children.push_back(&child->Owner());
    return children;
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> StoreViewParts::LoadTemplate(Ruvadi::Engine::Runtime& runtime,
                                                                             std::string_view key)
{
    std::string error;
    auto loaded = Ruvadi::Engine::LayoutContent::Load(runtime, key, &error);
    if (loaded == nullptr)
        StoreLog().Error("store screens: the template {0} does not load: {1}", std::string(key), error);
    return loaded;
}

} // namespace Corvane::Store
