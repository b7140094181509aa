/*
 * Answers who carries a tag from two records: the registered helpers, whose own lists are searched
 * in registration order, and a dictionary from tag to helpers in the order they were indexed.
 * Queries for transforms walk the helpers, while queries for helpers read the dictionary. The
 * helpers drive both, registering first and then adding their tags one by one. The pointers own
 * nothing, so a helper has to unregister before it is destroyed. Each change also drops the cached
 * unique answers for the tags it touches.
 */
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
    // The constructor registers the object as a system, so this line installs it in both roles.
    Core::Singleton<IRuntimeTagManager>::Set(std::make_shared<RuntimeTagManager>());
}

void RuntimeTagManager::Dispose()
{
    // Only the manager's records go; helpers keep their tag lists and can be indexed again through
    // Initialize.
    m_unique.clear();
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
    // Entries are erased only by Dispose, so a tag whose holders have all left gives a pointer to
    // an empty list, not null.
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
    // The order follows the given tags, and a helper is listed once. If tag a has holders 1 and 2
    // and tag b has 2 and 3, the result is 1, 2, 3.
    RuntimeTagHolders all;
    for (const auto& tag : runtimeTags)
        if (const auto* holders = GetTagHelpersWithTag(tag))
            for (RuntimeTagHelper* helper : *holders)
                if (std::find(all.begin(), all.end(), helper) == all.end())
                    all.push_back(helper);
    return all;
}

void RuntimeTagManager::Changed(std::string_view runtimeTag)
{
    // The map's default hash takes only std::string keys, so the view has to be copied for the
    // lookup.
    if (const auto found = m_unique.find(std::string(runtimeTag)); found != m_unique.end())
        m_unique.erase(found);
}

void RuntimeTagManager::Changed(const RuntimeTagHelper& helper)
{
    for (const auto& tag : helper.Tags())
        Changed(tag);
}

Engine::Transform* RuntimeTagManager::GetTransformWithUniqueTag(std::string_view runtimeTag) const
{
    const std::string tag(runtimeTag);
    if (const auto found = m_unique.find(tag); found != m_unique.end())
        return found->second;
    // The helper registered first wins when several hold the tag.
    Engine::Transform* transform = nullptr;
    for (RuntimeTagHelper* helper : _tagHelpers)
        if (helper->HasTag(runtimeTag))
        {
            transform = &helper->Owner().GetTransform();
            break;
        }
    // A null answer is kept as well, so asking for a tag nobody holds does not walk the helpers
    // each time.
    m_unique.emplace(tag, transform);
    return transform;
}

RuntimeTagHelper* RuntimeTagManager::GetTagHelperWithUniqueTag(std::string_view runtimeTag) const
{
    const auto* holders = GetTagHelpersWithTag(runtimeTag);
    // An emptied entry counts as no holder; among several, the one indexed first is returned.
    return holders != nullptr && !holders->empty() ? holders->front() : nullptr;
}

void RuntimeTagManager::RemoveUniqueTag(std::string_view runtimeTag, RuntimeTagHelper* newUniqueRuntimeTagHelper)
{
    Changed(runtimeTag);
    // This drops the new holder from the index too, so the caller must index it afterwards, as
    // AddUniqueTag does. Passing null as the new holder takes the tag from every registered
    // helper.
    if (const auto found = _tagDictionary.find(runtimeTag); found != _tagDictionary.end())
        found->second.clear();
    // A copy: RemoveTag changes the index the walk does not read, never the list of helpers.
    for (RuntimeTagHelper* helper : std::vector<RuntimeTagHelper*>(_tagHelpers))
        if (helper != newUniqueRuntimeTagHelper && helper->HasTag(runtimeTag))
            helper->RemoveTag(runtimeTag);
}

void RuntimeTagManager::RegisterObject(RuntimeTagHelper& runtimeTagHelper)
{
    // A cached answer, even a null one, may be different once this helper takes part in the
    // search.
    Changed(runtimeTagHelper);
    // Initialize can run more than once; a repeat keeps the helper's first place in the order.
    if (std::find(_tagHelpers.begin(), _tagHelpers.end(), &runtimeTagHelper) == _tagHelpers.end())
        _tagHelpers.push_back(&runtimeTagHelper);
}

void RuntimeTagManager::UnregisterObject(RuntimeTagHelper& runtimeTagHelper)
{
    // Reads the helper's tag list, which must therefore still exist at this point.
    Changed(runtimeTagHelper);
    std::erase(_tagHelpers, &runtimeTagHelper);
}

void RuntimeTagManager::AddTagToObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag)
{
    Changed(runtimeTag);
    auto found = _tagDictionary.find(runtimeTag);
    if (found == _tagDictionary.end())
        found = _tagDictionary.emplace(std::string(runtimeTag), RuntimeTagHolders{}).first;
    if (std::find(found->second.begin(), found->second.end(), &runtimeTagHelper) == found->second.end())
        found->second.push_back(&runtimeTagHelper);
}

void RuntimeTagManager::RemoveTagFromObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag)
{
    Changed(runtimeTag);
    if (const auto found = _tagDictionary.find(runtimeTag); found != _tagDictionary.end())
        std::erase(found->second, &runtimeTagHelper);
}

} // namespace Ruvadi::Boot::Services
