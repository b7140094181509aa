#pragma once
// The offline twin of the Android token store: one published token and one private copy, kept in a store that every
// service made over it shares (as all apps on one device would see the same store). The getters answer at once; any
// provider id reads the one published token; the device id is "uniqueDeviceId". Main thread only.

#include "login/sharedlogin/INativeRequestService.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::SharedLogin
{

class MockNativeRequestService final : public INativeRequestService
{
public:
    static constexpr const char* kDeviceId = "uniqueDeviceId";
    struct Store
    {
        std::optional<std::string> StoredToken;
        std::optional<std::string> StoredExternalToken;
    };

    explicit MockNativeRequestService(std::shared_ptr<Store> store) : m_store(std::move(store)) {}

    void Update() override {}
    void SetLoginToken(const std::string& token) override { m_store->StoredToken = token; }
    void DeleteLoginToken() override { m_store->StoredToken = std::string(); }
    [[nodiscard]] Promises::Future<std::string> GetLoginToken(const std::string& providerId) override;
    void SaveExternalLoginTokenCopy(const std::string& token) override { m_store->StoredExternalToken = token; }
    void DeleteExternalLoginTokenCopy() override { m_store->StoredExternalToken = std::string(); }
    [[nodiscard]] Promises::Future<std::string> GetExternalLoginTokenCopy() override;
    [[nodiscard]] Promises::Future<std::string> GetDeviceId() override;

private:
    std::shared_ptr<Store> m_store;
};

} // namespace Corvane::Platform::SharedLogin
