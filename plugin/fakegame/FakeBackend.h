#pragma once
// The fake game backend that lets the client play its road on a machine with nothing else installed: it takes
// over our plug-in stand-in through the stand-in's control export (manual delivery, so a headless run is the same
// every time) and installs the game server's answers behind it. The loopback front ends of the login, boot and
// telemetry services join it here, on one account store. Made by the app's composition root only when the
// embedded default is selected; main thread.
//
//     auto backend = FakeBackend::Start(libraryHandle);   // after the library is opened, before the plug-in starts
//     backend->DeliverPending();                           // at the start of every frame

#include "core/Result.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeTelemetryServer.h"

#include <memory>
#include <string>

namespace Ruvadi::FakeGame
{

class FakeBackend
{
public:
    // Fails when the opened library is not our stand-in (no control export) or the fixtures cannot be read.
    [[nodiscard]] static Core::Result<std::unique_ptr<FakeBackend>>
    Start(void* libraryHandle, const std::string& dataFolder = FakeGameData::DefaultFolder());
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // Runs what the stand-in has ready on this thread.
    void DeliverPending();

    [[nodiscard]] FakeGameServer& Game() { return m_game; }
    [[nodiscard]] FakeTelemetryServer& Telemetry() { return m_telemetry; }
    [[nodiscard]] const Corvane::Platform::Mirrin::Native::KestroFakeControl& Control() const { return m_control; }

private:
    FakeBackend(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeGameData data);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeGameServer m_game;
    FakeTelemetryServer m_telemetry;
};

} // namespace Ruvadi::FakeGame
