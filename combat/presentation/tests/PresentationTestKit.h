#pragma once
// What the combat presentation's tests stand on: the systems and frame loop the template store registers with, the
// real template store filled by the test, and the recording RPC client, each installed in the locator for the
// fixture's lifetime. Declare it before what it serves. Test-only.

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/GmtManager.h"
#include "state/api/IGmtManager.h"
#include "state/tests/StateTestFakes.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

struct PresentationStage
{
    Ruvadi::Core::Testing::RecordingSystems Systems;
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore SystemsSwap =
        Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(Systems);
    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    std::shared_ptr<State::GmtManager> Gmt = std::make_shared<State::GmtManager>(std::string());
    Ruvadi::Core::Singleton<State::IGmtManager>::Restore GmtSwap =
        Ruvadi::Core::Singleton<State::IGmtManager>::Temp(Gmt);
    State::Testing::ScriptedRpc Rpc;
    Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);

    void SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> templates) { Gmt->SetTemplates(std::move(templates)); }
};

} // namespace Ruvadi::Combat::Presentation::Testing
