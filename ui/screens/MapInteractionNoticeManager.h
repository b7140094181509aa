#pragma once
// Forwards notice requests to the banner's controller as EvtShowMapInteractionNotice; it holds nothing. A system
// without dependencies ("map_interaction_notice_manager"), created at boot. Main thread only.

#include "core/ISystem.h"
#include "ui/screens/api/IMapInteractionNoticeManager.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Screens
{

class MapInteractionNoticeManager final : public IMapInteractionNoticeManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "map_interaction_notice_manager";
    static constexpr const char* kLogGroup = "ui.map_interaction_notice_manager";

    MapInteractionNoticeManager();

    // Installs a new manager as IMapInteractionNoticeManager (the boot row).
    static void Create();

    void ShowMapInteractionNotice(std::string headerText, std::string bodyText,
                                  Framework::MapInteractionType mapInteractionType) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override {}

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::UI::Screens
