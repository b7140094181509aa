#pragma once
// The system "input_manager": turns the back key going down in a frame into one EvtSystemBackPressed. Up at its
// first start step, which adds the per-frame callback; shut-down (or Dispose) removes it, so a press after that
// sends nothing. Nobody calls it: its boot method installs it under the marker IInputListenerManager, which keeps it
// alive for the system manager. Main thread only.

#include "boot/services/IInputListenerManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

namespace Ruvadi::Boot::Services
{

class InputListenerManager final : public Core::ISystem, public IInputListenerManager
{
public:
    static constexpr const char* kSystemName = "input_manager";

    InputListenerManager();
    ~InputListenerManager() override;
    InputListenerManager(const InputListenerManager&) = delete;
    InputListenerManager& operator=(const InputListenerManager&) = delete;
    // Boot method: registers the system and keeps it for the run.
    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

    // The per-frame callback; never finishes by itself.
    Core::RepeatCall OnUpdate(float frameTime);

private:
    bool m_registered = false;
};

} // namespace Ruvadi::Boot::Services
