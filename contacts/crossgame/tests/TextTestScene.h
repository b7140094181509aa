#pragma once
// A runtime on a manual clock whose streaming assets are a scratch folder (or the shipped ones) and whose device
// reports a chosen language, with the platform log recorded, the device's culture pinned to "en-US" and its zone
// to UTC (both restored afterwards), and a device manager to register. Test-only.

#include "contacts/common/CultureInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/SystemLanguage.h"
#include "engine/tests/ScratchFolder.h"
#include "platform/debugging/LogService.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/timezone.h>

namespace Corvane::Platform::CrossGameSocial::Internal::Testing
{

class FakeDeviceManager final : public Mirrin::IDeviceManager
{
public:
    FakeDeviceManager(std::string country, std::string timezone)
        : m_country(std::move(country)), m_timezone(std::move(timezone))
    {
    }
    std::int64_t AddLocationUpdate(Mirrin::LocationListener) override { return 0; }
    void RemoveLocationUpdate(std::int64_t) override {}
    [[nodiscard]] Mirrin::CompassHeading CurrentHeading() const override { return {}; }
    [[nodiscard]] Mirrin::Location CurrentLocation() const override { return {}; }
    [[nodiscard]] std::string CountryCode() const override { return m_country; }
    [[nodiscard]] std::string LanguageCode() const override { return "en"; }
    [[nodiscard]] std::string Timezone() const override { return m_timezone; }

private:
    std::string m_country;
    std::string m_timezone;
};

class TextTestScene : public testing::Test
{
protected:
    void SetUp() override
    {
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Log = std::make_shared<Debugging::Testing::RecordingStream>();
        Debugging::LogService::RegisterLogStream(Log);
        CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
        PinZone("Etc/UTC");
        Scratch = std::make_unique<Ruvadi::Engine::Testing::ScratchFolder>("crossgame-text-");
        StartRuntime(Ruvadi::Engine::SystemLanguage::English, Scratch->Path());
    }
    void TearDown() override
    {
        Runtime.reset();
        PinZone("Etc/UTC");
        CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
        Debugging::LogService::ClearLogStreams();
    }
    static void PinZone(const char* zone) { icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone)); }

    // A fresh runtime whose device speaks the language, reading streaming assets from the folder.
    void StartRuntime(Ruvadi::Engine::SystemLanguage language, const std::filesystem::path& streamingAssets)
    {
        Runtime.reset();
        Ruvadi::Engine::AppInfo app;
        app.StreamingAssetsPath = streamingAssets.string();
        Ruvadi::Engine::DeviceInfo device;
        device.SystemLanguage = static_cast<std::int32_t>(language);
        Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, device);
    }
    // Writes "<scratch>/cvx-localization/<table>/<language>.json" with one key and its text.
    void WriteTable(std::string_view table, std::string_view language, std::string_view key, std::string_view text)
    {
        const auto folder = Scratch->Path() / "cvx-localization" / table;
        std::filesystem::create_directories(folder);
        std::string json = "{\"data\": [\"";
        json.append(key).append("\", \"").append(text).append("\"]}");
        std::string file(language);
        file += ".json";
        Ruvadi::Engine::Testing::WriteFile(folder / file, json);
    }
    [[nodiscard]] int Lines(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : Log->Lines)
            count += line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::unique_ptr<Ruvadi::Engine::Runtime> Runtime;
    std::unique_ptr<Ruvadi::Engine::Testing::ScratchFolder> Scratch;
    std::shared_ptr<Debugging::Testing::RecordingStream> Log;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal::Testing
