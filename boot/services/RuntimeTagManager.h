#pragma once
// The system "runtimetag_manager" (IRuntimeTagManager): the registered tag helpers in registration order and the
// index of helpers by tag. Its start-up and shut-down are done at once. Created at boot; main thread only.

#include "boot/services/IRuntimeTagManager.h"
#include "core/ISystem.h"

#include <map>
#include <unordered_map>

namespace Ruvadi::Boot::Services
{

class RuntimeTagManager final : public IRuntimeTagManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "runtimetag_manager";

    RuntimeTagManager();
    // Boot method: installs the manager under IRuntimeTagManager.
    static void Create();

    [[nodiscard]] std::vector<Engine::Transform*> GetTransformsWithTag(std::string_view runtimeTag) const override;
    [[nodiscard]] const RuntimeTagHolders* GetTagHelpersWithTag(std::string_view runtimeTag) const override;
    [[nodiscard]] std::vector<Engine::Transform*>
    GetTransformsWithTags(std::span<const std::string> runtimeTags) const override;
    [[nodiscard]] RuntimeTagHolders GetTagHelpersWithTags(std::span<const std::string> runtimeTags) const override;
    [[nodiscard]] Engine::Transform* GetTransformWithUniqueTag(std::string_view runtimeTag) const override;
    [[nodiscard]] RuntimeTagHelper* GetTagHelperWithUniqueTag(std::string_view runtimeTag) const override;
    void RemoveUniqueTag(std::string_view runtimeTag, RuntimeTagHelper* newUniqueRuntimeTagHelper) override;
    void RegisterObject(RuntimeTagHelper& runtimeTagHelper) override;
    void UnregisterObject(RuntimeTagHelper& runtimeTagHelper) override;
    void AddTagToObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag) override;
    void RemoveTagFromObject(RuntimeTagHelper& runtimeTagHelper, std::string_view runtimeTag) override;

    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

private:
    // A tag's lists changed (each change of a list is of one tag, and is reported here with it, also for a list that
    // two helpers share); a helper came or went (its tags).
    void Changed(std::string_view runtimeTag);
    void Changed(const RuntimeTagHelper& helper);

    std::vector<RuntimeTagHelper*> _tagHelpers;
    // The answers of GetTransformWithUniqueTag, each kept until a list holding its tag changes or a helper holding it
    // comes or goes: every change of a tag list goes through this manager with its tag (a helper indexes or
    // unindexes itself with each change). The cameras and combat states ask the same tags many times a frame.
    mutable std::unordered_map<std::string, Engine::Transform*> m_unique;
    std::map<std::string, RuntimeTagHolders, std::less<>> _tagDictionary;
};

} // namespace Ruvadi::Boot::Services
