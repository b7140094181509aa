#pragma once
// The switch-on flow's fixture over the stand-ins as the app has them: the native bridge and dialogs over the stand-in
// tracker library, the permission manager on the tracker's host object, and one device permission table answering
// both the Android bridge and the library. Every dialog's answer is held until a frame hands it over.

#include "device/stridelink/AutomaticConfigurationManager.h"
#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/PermissionManagerImpl.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/tests/PermissionFakes.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/DevicePermissionTable.h"
#include "plugin/stridelink/DevicePermissionsSource.h"
#include "protocol/device/FitnessActions.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Corvane::Platform::StrideLink::Testing
{

inline constexpr BgService kFitnessAndAwareness = BgService::Fitness | BgService::Awareness;

class FlowOnTheStandIns : public StrideLinkFixture
{
protected:
    void SetUp() override
    {
        StrideLinkFixture::SetUp();
        BackgroundApiTypeExtensions::ClearPermissionLookupInstances();
        Device().SetDeviceFacts({.ApiLevel = 30, .TargetSdkVersion = 30});
        Native::InstallDevicePermissions(Fake, Device());
        for (const auto kind : {Native::kStrideLinkAnswerPermission, Native::kStrideLinkAnswerInitialDialog,
                                Native::kStrideLinkAnswerManualDialog, Native::kStrideLinkAnswerFinalDialog,
                                Native::kStrideLinkAnswerDisableDialog})
            DeliverManually(kind);
        Fake.SetServicesAvailable(static_cast<std::int32_t>(kFitnessAndAwareness));
        auto& bridge = StartedBridge();
        Provider = std::make_shared<PermissionProvider>(
            bridge, [this, &bridge]
            { return DevicePermissions::PermissionManagerFactory::Make(bridge, *Runtime, EntryPoints); });
        Factory = std::make_unique<AutomaticConfigurationManagerFactory>(*Provider, nullptr, *Runtime, EntryPoints);
        Manager = Factory->ConfigurationManager();
        Manager->Configure(DialogTexts());
    }
    void TearDown() override
    {
        Factory.reset();
        Provider->Dispose();
        Provider.reset();
        StrideLinkFixture::TearDown();
    }

    [[nodiscard]] Ruvadi::Engine::DevicePermissionTable& Device() { return Java->Permissions(); }

    // Runs frames, handing over the library's held answers and answering the settings upload, until the outcome
    // arrives (or the frames run out).
    template <typename T> void RunUntil(const Outcome<T>& outcome)
    {
        for (int frame = 0; frame < 120 && !outcome.Completed(); ++frame)
        {
            Fake.DeliverPending();
            while (!Plugin.Rpc.Held.empty() && Plugin.Rpc.Held.front().Method == 640003)
            {
                Corvane::Platform::Internal::Protos::UpdateStrideLinkSettingsResponseProto reply;
                reply.Status =
                    Corvane::Platform::Internal::Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::SUCCESS;
                Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());
            }
            Frame();
        }
    }

    std::shared_ptr<PermissionProvider> Provider;
    std::unique_ptr<AutomaticConfigurationManagerFactory> Factory;
    AutomaticConfigurationManager* Manager = nullptr;
};

} // namespace Corvane::Platform::StrideLink::Testing
