#pragma once
// The system "character_params_loader": after "addressables_manager", it starts loading the rig data at
// "CharacterParameter_RigTypeData" and is up at once; when the load completes the character parameters of the
// runtime get the data (until then their measures read -1). A failed load is one error and leaves them unset.
// Made by Create (a boot row) and kept by the system manager: it offers no service, so no slot holds it. Main
// thread only.

#include "core/ISystem.h"
#include "engine/AsyncOperationHandle.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Ruvadi::Animation::Playback
{

class RigDataAsset;

class CharacterParamsLoader final : public Core::ISystem
{
public:
    static constexpr std::string_view kSystemName = "character_params_loader";
    static constexpr std::string_view kDependency = "addressables_manager";
    static constexpr std::string_view RIG_DATA_PATH = "CharacterParameter_RigTypeData";

    // Registers the system with the system manager of the service locator.
    CharacterParamsLoader();
    CharacterParamsLoader(const CharacterParamsLoader&) = delete;
    CharacterParamsLoader& operator=(const CharacterParamsLoader&) = delete;
    ~CharacterParamsLoader() override;
    // At boot: makes the loader and hands it to the system manager to keep.
    static void Create();

    // Starts the load and answers Done at once (nothing waits for the rig data).
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override {}

private:
    std::optional<Engine::AsyncOperationHandle<RigDataAsset>> m_load;
    // An answer that comes after the loader is gone is ignored.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Animation::Playback
