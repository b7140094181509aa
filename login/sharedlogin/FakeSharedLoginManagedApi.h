#pragma once
// Fake of the shared login's Android token store "com.corvanelabs.platform.sharedlogin.ManagedApi": keeps this
// app's published token, the tokens other apps published (by provider id), the private copy of an accepted token
// and the device id, in a file of the data folder so that the next start finds them, and answers two-way requests
// from its own thread through the receiver given to "start". Faults by script, one per coming two-way request: no
// answer, a garbled record, an answer held back until after the next one, a record whose token text is not Base64.
// Any thread: the state is locked.

#include "engine/FakeJavaObject.h"

#include <cstddef>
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

    // The store holds a few tokens and ids; a file near this is damage.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    // Without a file the state lives in memory. The file goes through the data folder's store (Engine::FileStore:
    // plain files only, capped, written 0600 and atomically). A damaged one is moved aside
    // ("<name>.damaged-<UTC time>") and the store starts empty; one that cannot be read (not a plain file, no
    // permission) is left alone and nothing is saved this run. Either is reported.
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
    // Where the constructor moved a damaged file; empty when it moved none.
    [[nodiscard]] const std::filesystem::path& MovedAsideTo() const { return m_movedAsideTo; }
    // True when the file could not be read or set aside: nothing is saved to it.
    [[nodiscard]] bool IsMemoryOnly() const { return m_memoryOnly; }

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
    void RemoveOldTemporary() const;
    void Save() const;

    mutable std::mutex m_mutex;
    std::optional<std::filesystem::path> m_file;
    std::filesystem::path m_movedAsideTo; // set by the constructor only
    bool m_memoryOnly = false;            // set by the constructor only
    std::optional<std::string> m_ownToken;
    std::map<std::string, std::string> m_published;
    std::optional<std::string> m_externalCopy;
    std::string m_deviceId = kDefaultDeviceId;
    std::deque<Fault> m_faults;
    std::optional<Answer> m_heldBack;
};

} // namespace Corvane::Platform::SharedLogin
