#pragma once
// What the picture download tests share: the fake web side started on a scratch folder and trusted through the UI's
// web settings (with the body cap and time-out a test gives), a frame loop on an object of the test's runtime whose
// routine host runs the downloads, and frames run until a condition holds, bounded generously so that a lost answer
// fails instead of hanging. Test-only.

#include "core/Singleton.h"
#include "core/UpdateManager.h"
#include "engine/ManualClock.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/controls/IUIWebSettings.h"
#include "ui/framework/controls/UIWebSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Ruvadi::UI::Framework::Testing
{

class FakeWebPictures
{
public:
    explicit FakeWebPictures(Engine::Runtime& runtime) : m_runtime(runtime) {}
    ~FakeWebPictures()
    {
        m_web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    FakeWebPictures(const FakeWebPictures&) = delete;
    FakeWebPictures& operator=(const FakeWebPictures&) = delete;

    [[nodiscard]] testing::AssertionResult Start()
    {
        auto started = Plugin::FakeGame::FakeWebServer::Start(m_folder.string(), m_accounts);
        if (!started)
            return testing::AssertionFailure() << started.Error().Message;
        m_web = std::move(*started);
        m_base = std::string("https://") + m_web->Host();
        Trust();
        return testing::AssertionSuccess();
    }
    // Stops the fake: its port then refuses connections.
    void Stop() { m_web.reset(); }
    // The settings the downloads run with: the fake's certificate, and the cap and time-out given.
    void Trust(std::size_t maxResponseBytes = IUIWebSettings::kDefaultMaxResponseBytes,
               long timeoutSeconds = IUIWebSettings::kDefaultTimeoutSeconds)
    {
        m_trust.reset(); // first, so that its restore does not undo the new settings
        m_trust.emplace(Core::Singleton<IUIWebSettings>::Temp(
            std::make_shared<UIWebSettings>(m_web->CaFile(), maxResponseBytes, timeoutSeconds)));
    }

    [[nodiscard]] Plugin::FakeGame::FakeWebServer& Web() { return *m_web; }
    // "https://127.0.0.1:{port}".
    [[nodiscard]] std::string Base() const { return m_base; }
    [[nodiscard]] std::string PortraitUrl(const std::string& path) const
    {
        return Base() + "/portraits/" + path + ".png";
    }
    // Downloads running on the frame loop's host.
    [[nodiscard]] std::size_t Downloads() const
    {
        const auto* host = m_loopObject.GetComponent<Engine::RoutineHost>();
        return host != nullptr ? host->RunningCount() : 0;
    }
    // Runtime frames until done() holds; false when it still does not after a generous bound.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= limit)
                return false;
            m_runtime.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool RunDownloads()
    {
        return RunUntil([this] { return Downloads() == 0; });
    }

private:
    Engine::Runtime& m_runtime;
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_ui_web_pictures_" + std::to_string(::getpid()));
    Engine::GameObject& m_loopObject = m_runtime.CreateObject("[UpdateManager]");
    std::shared_ptr<Core::UpdateManager> m_loop = [this]
    {
        m_loopObject.AddComponent<Core::UpdateManager>();
        return m_loopObject.GetComponentShared<Core::UpdateManager>();
    }();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Plugin::FakeGame::FakeAccountStore> m_accounts =
        Plugin::FakeGame::FakeAccountStore::Open({}, *m_clock);
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> m_web;
    std::string m_base;
    std::optional<Core::Singleton<IUIWebSettings>::Restore> m_trust;
};

} // namespace Ruvadi::UI::Framework::Testing
