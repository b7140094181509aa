#pragma once
// Fake of the shared login's Android token store "com.corvanelabs.platform.sharedlogin.ManagedApi": keeps this
// app's published token, the tokens other apps published (by provider id), the private copy of an accepted token
// and the device id, in a file of the data folder so that the next start finds them, and answers two-way requests
// from its own thread through the receiver given to "start". Faults by script, one per coming two-way request: no
// answer, a garbled record, an answer held back until after the next one, a record whose token text is not Base64.
// Any thread: the state is locked.

#include "engine/FakeJavaObject.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvane::Platform::SharedLogin
{

class FakeSharedLoginManagedApi final : public Ruvadi::Engine::FakeJavaObject
{
public:
    static constexpr const char* ClassName = "com.corvanelabs.platform.sharedlogin.ManagedApi";
    static constexpr const char* kFileName = "shared-login-store.json";
    static constexpr const char* kDefaultDeviceId = "fixture-device-0001";

    enum class Fault
    {
        NoAnswer,
        GarbledRecord,
        OutOfOrder,
        NotBase64,
    };

    // Without a file the state lives in memory; a file that does not read starts empty (reported).
    explicit FakeSharedLoginManagedApi(std::optional<std::filesystem::path> file = std::nullopt);

    // Registers the class on the bridge.
    static void Install(const std::shared_ptr<FakeSharedLoginManagedApi>& api, Ruvadi::Engine::AndroidBridge& bridge);

    void Publish(const std::string& providerId, std::string tokenJson);
    void Script(Fault fault);
    [[nodiscard]] std::optional<std::string> OwnToken() const;
    // What another app published under the provider id; none when it published nothing.
    [[nodiscard]] std::optional<std::string> PublishedToken(const std::string& providerId) const;
    [[nodiscard]] std::optional<std::string> ExternalCopy() const;
    [[nodiscard]] std::string DeviceId() const;

protected:
    bool OnCall(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;

private:
    struct Answer
    {
        std::string RequestName;
        std::int32_t RequestId = 0;
        std::string Json;
    };

    [[nodiscard]] std::optional<std::string> Handle(const std::string& name, const std::string& json);
    void Send(const Answer& answer);
    void Load();
    void Save() const;

    mutable std::mutex m_mutex;
    std::optional<std::filesystem::path> m_file;
    std::optional<std::string> m_ownToken;
    std::map<std::string, std::string> m_published;
    std::optional<std::string> m_externalCopy;
    std::string m_deviceId = kDefaultDeviceId;
    std::deque<Fault> m_faults;
    std::optional<Answer> m_heldBack;
};

} // namespace Corvane::Platform::SharedLogin
