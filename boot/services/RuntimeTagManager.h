#pragma once
// The system "runtimetag_manager" (IRuntimeTagManager): the registered tag helpers in registration order and the
// index of helpers by tag. Its start-up and shut-down are done at once. Created at boot; main thread only.

#include "boot/services/IRuntimeTagManager.h"
#include "core/ISystem.h"

#include <map>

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
    std::vector<RuntimeTagHelper*> _tagHelpers;
    std::map<std::string, RuntimeTagHolders, std::less<>> _tagDictionary;
};

} // namespace Ruvadi::Boot::Services
