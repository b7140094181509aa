/*
 * Keeps an object's tag list and mirrors this helper's changes into the tag manager's index. While
 * no manager is installed only the list changes, and a later Initialize registers the helper and
 * replays the list. The list sits behind a shared pointer, so two helpers can hold the same one.
 */
#include "boot/services/RuntimeTagHelper.h"

#include "avatar/mesh/IMeshInstance.h"
#include "boot/services/IRuntimeTagManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace Ruvadi::Boot::Services
{
namespace
{

IRuntimeTagManager* Manager()
{
    return Core::Singleton<IRuntimeTagManager>::Get(); // Get: each caller skips the tags without one
}

} // namespace

void RuntimeTagHelper::Awake()
{
    if (Manager() != nullptr)
        Initialize();
}

void RuntimeTagHelper::OnDestroy()
{
    auto* manager = Manager();
    if (manager == nullptr)
        return;
    // Only the index entries go. The list stays as it is, because another helper may share it.
    for (const auto& tag : *_tags)
        manager->RemoveTagFromObject(*this, tag);
    // The manager keeps plain pointers to helpers, so this one must be out of its list before it
    // is gone.
    manager->UnregisterObject(*this);
}

void RuntimeTagHelper::Initialize()
{
    auto* manager = Manager();
    if (manager == nullptr)
        return;
    manager->RegisterObject(*this);
    for (const auto& tag : std::vector<std::string>(*_tags))
        manager->AddTagToObject(*this, tag);
}

void RuntimeTagHelper::AddTag(std::string_view runtimeTag)
{
    // There is no check for duplicates: adding a tag twice lists it twice, while the manager
    // indexes the helper once.
    _tags->emplace_back(runtimeTag);
    if (auto* manager = Manager())
        manager->AddTagToObject(*this, runtimeTag);
}

void RuntimeTagHelper::AddTags(std::span<const std::string> runtimeTags)
{
    // The span may view this helper's own list, which the insert can reallocate.
    const std::vector<std::string> added(runtimeTags.begin(), runtimeTags.end());
    _tags->insert(_tags->end(), added.begin(), added.end());
    if (auto* manager = Manager())
        for (const auto& tag : added)
            manager->AddTagToObject(*this, tag);
}

void RuntimeTagHelper::AddUniqueTag(std::string_view runtimeTag)
{
    // Removing the tag from other helpers erases strings from their lists, and the view might
    // point at one of those.
    const std::string tag(runtimeTag);
    if (!HasTag(tag))
        _tags->push_back(tag);
    if (auto* manager = Manager())
    {
        // The order matters: RemoveUniqueTag empties the tag's whole index entry, so a helper
        // indexed before it would be lost from the index.
        manager->RemoveUniqueTag(tag, this);
        manager->AddTagToObject(*this, tag);
    }
}

bool RuntimeTagHelper::HasTag(std::string_view runtimeTag) const
{
    return std::find(_tags->begin(), _tags->end(), runtimeTag) != _tags->end();
}

bool RuntimeTagHelper::HasTags(std::span<const std::string> runtimeTags) const
{
    return std::any_of(runtimeTags.begin(), runtimeTags.end(), [this](const std::string& tag) { return HasTag(tag); });
}

void RuntimeTagHelper::RemoveTag(std::string_view runtimeTag)
{
    const auto found = std::find(_tags->begin(), _tags->end(), runtimeTag);
    const std::string tag(runtimeTag); // the view may point into the entry erased here
    if (found != _tags->end())
        _tags->erase(found);
    if (auto* manager = Manager())
        manager->RemoveTagFromObject(*this, tag);
}

void RuntimeTagHelper::RemoveTags(std::span<const std::string> runtimeTags)
{
    // The span may view the very list that RemoveTag shrinks, so the walk uses a copy.
    for (const std::string& tag : std::vector<std::string>(runtimeTags.begin(), runtimeTags.end()))
        RemoveTag(tag);
}

void RuntimeTagHelper::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    Engine::GameObject* mesh = instance.Mesh();
    if (mesh == nullptr)
        return;
    auto& copy = mesh->AddComponent<RuntimeTagHelper>();
    copy._tags = _tags; // one list for both: later additions through either appear in both
    // Runs after the list is replaced, so that the shared tags are indexed and not the list the
    // new component started with.
    copy.Initialize();
}

std::shared_ptr<Engine::Component> RuntimeTagHelper::Clone() const
{
    // Passing the strings by value gives the clone a separate list, unlike the shared one in
    // SetInstanceData.
    return std::make_shared<RuntimeTagHelper>(*_tags);
}

} // namespace Ruvadi::Boot::Services
