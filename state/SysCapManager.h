#pragma once
// The device-capability record: the capability templates whose conditions fit this device's graphics memory,
// merged in order (later ones override), recomputed at every completed template download once started. Created
// and installed at boot as Singleton<ISysCapManager> but not entered into the system start order: no feature
// reads it yet. Main thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "state/api/ISysCapManager.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::State
{

class IGmtManager;

class SysCapManager final : public ISysCapManager, public Core::ISystem
{
public:
    // graphicsMemoryMb: the device's graphics memory as the engine reports it.
    explicit SysCapManager(std::int32_t graphicsMemoryMb);
    // Installs it over the graphics memory the engine reports; the engine stand-in reports none yet (0 MB), so
    // until it does only conditions without a minimum fit.
    static void Create();
    SysCapManager(const SysCapManager&) = delete;
    SysCapManager& operator=(const SysCapManager&) = delete;

    [[nodiscard]] const Protos::Gmt::SysCapProto* Current() const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // Recomputes the record from the templates and sends EvtSysCapValid.
    void UpdateCurrent(const IGmtManager& templates);
    [[nodiscard]] static bool IsValid(const Protos::Gmt::SysCapProto_Condition& condition,
                                      std::int32_t graphicsMemoryMb) noexcept;

private:
    std::int32_t m_graphicsMemoryMb;
    std::optional<Protos::Gmt::SysCapProto> m_current;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::State
