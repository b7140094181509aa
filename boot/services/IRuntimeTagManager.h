#pragma once
// The registry of runtime tags: free text labels that scene objects carry while the game runs (through their
// RuntimeTagHelper), so one feature finds another's objects without holding references. A tag is unique when the
// game keeps it on one object at a time (the current target). Queries for transforms walk the registered helpers in
// registration order and ask each one's own tag list; queries for helpers read the per-tag index. Installed under
// IRuntimeTagManager; main thread only.
//
//     helper.AddUniqueTag("current_target");
//     Transform* target = tags.GetTransformWithUniqueTag("current_target");

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Boot::Services
{

class RuntimeTagHelper;

// The helpers indexed under one tag: each once, in the order they were indexed.
using RuntimeTagHolders = std::vector<RuntimeTagHelper*>;

class IRuntimeTagManager
{
public:
    virtual ~IRuntimeTagManager() = default;
    [[nodiscard]] virtual std::vector<Engine::Transform*> GetTransformsWithTag(std::string_view runtimeTag) const = 0;
    // The tag's own set (not a copy), or null when the tag was never indexed.
    [[nodiscard]] virtual const RuntimeTagHolders* GetTagHelpersWithTag(std::string_view runtimeTag) const = 0;
    [[nodiscard]] virtual std::vector<Engine::Transform*>
    GetTransformsWithTags(std::span<const std::string> runtimeTags) const = 0;
    [[nodiscard]] virtual RuntimeTagHolders GetTagHelpersWithTags(std::span<const std::string> runtimeTags) const = 0;
    [[nodiscard]] virtual Engine::Transform* GetTransformWithUniqueTag(std::string_view runtimeTag) const = 0;
    [[nodiscard]] virtual RuntimeTagHelper* GetTagHelperWithUniqueTag(std::string_view runtimeTag) const = 0;
    virtual void RemoveUniqueTag(std::string_view runtimeTag, RuntimeTagHelper* newUniqueRuntimeTagHelper) = 0;
    virtual void RegisterObject(RuntimeTagHelper& runtimeTagHelper) = 0;
    virtual void UnregisterObject(RuntimeTagHelper& runtimeTagHelper) = 0;
    virtual void AddTagToObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag) = 0;
    virtual void RemoveTagFromObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag) = 0;
};

} // namespace Ruvadi::Boot::Services
