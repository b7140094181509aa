#include "boot/services/RuntimeTagManager.h"

#include "boot/services/RuntimeTagHelper.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace Ruvadi::Boot::Services
{

RuntimeTagManager::RuntimeTagManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
}

void RuntimeTagManager::Create()
{
    Core::Singleton<IRuntimeTagManager>::Set(std::make_shared<RuntimeTagManager>());
}

void RuntimeTagManager::Dispose()
{
    _tagHelpers.clear();
    _tagDictionary.clear();
}

std::vector<Engine::Transform*> RuntimeTagManager::GetTransformsWithTag(std::string_view runtimeTag) const
{
    std::vector<Engine::Transform*> found;
    for (RuntimeTagHelper* helper : _tagHelpers)
        if (helper->HasTag(runtimeTag))
            found.push_back(&helper->Owner().GetTransform());
    return found;
}

const RuntimeTagHolders* RuntimeTagManager::GetTagHelpersWithTag(std::string_view runtimeTag) const
{
    const auto found = _tagDictionary.find(runtimeTag);
    return found != _tagDictionary.end() ? &found->second : nullptr;
}

std::vector<Engine::Transform*> RuntimeTagManager::GetTransformsWithTags(std::span<const std::string> runtimeTags) const
{
    std::vector<Engine::Transform*> found;
    for (RuntimeTagHelper* helper : _tagHelpers)
        if (helper->HasTags(runtimeTags))
            found.push_back(&helper->Owner().GetTransform());
    return found;
}

RuntimeTagHolders RuntimeTagManager::GetTagHelpersWithTags(std::span<const std::string> runtimeTags) const
{
    RuntimeTagHolders all;
    for (const auto& tag : runtimeTags)
        if (const auto* holders = GetTagHelpersWithTag(tag))
            for (RuntimeTagHelper* helper : *holders)
                if (std::find(all.begin(), all.end(), helper) == all.end())
                    all.push_back(helper);
    return all;
}

Engine::Transform* RuntimeTagManager::GetTransformWithUniqueTag(std::string_view runtimeTag) const
{
    for (RuntimeTagHelper* helper : _tagHelpers)
        if (helper->HasTag(runtimeTag))
            return &helper->Owner().GetTransform();
    return nullptr;
}

RuntimeTagHelper* RuntimeTagManager::GetTagHelperWithUniqueTag(std::string_view runtimeTag) const
{
    const auto* holders = GetTagHelpersWithTag(runtimeTag);
    return holders != nullptr && !holders->empty() ? holders->front() : nullptr;
}

void RuntimeTagManager::RemoveUniqueTag(std::string_view runtimeTag, RuntimeTagHelper* newUniqueRuntimeTagHelper)
{
    if (const auto found = _tagDictionary.find(runtimeTag); found != _tagDictionary.end())
        found->second.clear();
    // A copy: RemoveTag changes the index the walk does not read, never the list of helpers.
    for (RuntimeTagHelper* helper : std::vector<RuntimeTagHelper*>(_tagHelpers))
        if (helper != newUniqueRuntimeTagHelper && helper->HasTag(runtimeTag))
            helper->RemoveTag(runtimeTag);
}

void RuntimeTagManager::RegisterObject(RuntimeTagHelper& runtimeTagHelper)
{
    if (std::find(_tagHelpers.begin(), _tagHelpers.end(), &runtimeTagHelper) == _tagHelpers.end())
        _tagHelpers.push_back(&runtimeTagHelper);
}

void RuntimeTagManager::UnregisterObject(RuntimeTagHelper& runtimeTagHelper)
{
    std::erase(_tagHelpers, &runtimeTagHelper);
}

void RuntimeTagManager::AddTagToObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag)
{
    auto found = _tagDictionary.find(runtimeTag);
    if (found == _tagDictionary.end())
        found = _tagDictionary.emplace(std::string(runtimeTag), RuntimeTagHolders{}).first;
    if (std::find(found->second.begin(), found->second.end(), &runtimeTagHelper) == found->second.end())
        found->second.push_back(&runtimeTagHelper);
}

void RuntimeTagManager::RemoveTagFromObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag)
{
    if (const auto found = _tagDictionary.find(runtimeTag); found != _tagDictionary.end())
        std::erase(found->second, &runtimeTagHelper);
}

} // namespace Ruvadi::Boot::Services
