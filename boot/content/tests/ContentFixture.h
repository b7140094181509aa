#pragma once
// A headless engine for content tests: a runtime without a first scene, installed in the locator, with a manual
// clock, and helpers to give the content system a catalog file and run frames. Test-only.

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ContentCatalog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace Ruvadi::Boot::Content::Testing
{

// A GUID text of 32 hex digits whose last digits are the number.
inline std::string G(int n)
{
    std::string digits = std::to_string(n);
    return std::string(32 - digits.size(), '0') + digits;
}

class ContentFixture : public testing::Test
{
protected:
    ContentFixture()
        : m_clock(std::make_shared<Engine::ManualClock>()),
          m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_swap(Core::Singleton<Engine::Runtime>::Temp(m_runtime))
    {
    }
    ~ContentFixture() override
    {
        if (!m_catalogFile.empty())
            std::filesystem::remove(m_catalogFile);
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // Writes the catalog and initialises the content system over it.
    Engine::AsyncOperationHandle<Engine::ResourceLocator> UseCatalog(const std::string& json)
    {
        m_catalogFile = std::filesystem::path(testing::TempDir()) /
                        ("boot-content-" + std::to_string(::getpid()) + "-" + std::to_string(++m_files) + ".json");
        std::ofstream(m_catalogFile) << json;
        Content().SetCatalogFile(m_catalogFile);
        auto init = Content().InitializeAsync();
        Frame();
        return init;
    }

    void Frame(double seconds = 1.0 / 30)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    [[nodiscard]] Engine::AssetTable& Content() { return m_runtime->Content(); }
    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock;
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_swap;
    std::filesystem::path m_catalogFile;
    int m_files = 0;
};

} // namespace Ruvadi::Boot::Content::Testing
