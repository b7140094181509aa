#pragma once
// Stand-ins for the shared login's flow tests: an Android token store answered from tables (tokens per provider id,
// a private copy, failures by provider), a task queue that runs main-thread work at once, a confirmation screen
// that the test answers, and a runtime with a manual clock installed in the service locator. Test-only.

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/sharedlogin/INativeRequestService.h"
#include "login/sharedlogin/ISharedLoginConfirmScreen.h"
#include "login/sharedlogin/SharedLoginToken.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/promises/PromiseUtil.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::SharedLogin::Testing
{

constexpr std::int64_t kNow = 1'800'000'000'000;

struct TableStore
{
    std::map<std::string, std::string> Published; // provider id -> record text
    std::set<std::string> Failing;                // provider ids whose query fails
    std::optional<std::string> Copy;
    std::optional<std::string> Own;
    std::vector<std::string> Queried;
    int Updates = 0;
};

class TableRequestService final : public INativeRequestService
{
public:
    explicit TableRequestService(std::shared_ptr<TableStore> store) : m_store(std::move(store)) {}
    void Update() override { ++m_store->Updates; }
    void SetLoginToken(const std::string& token) override { m_store->Own = token; }
    void DeleteLoginToken() override { m_store->Own.reset(); }
    Promises::Future<std::string> GetLoginToken(const std::string& providerId) override
    {
        m_store->Queried.push_back(providerId);
        if (m_store->Failing.contains(providerId))
            return Promises::PromiseUtil::GetFailedFuture<std::string>(
                Promises::MakeException<std::runtime_error>("bridge failed for " + providerId));
        const auto found = m_store->Published.find(providerId);
        return Promises::PromiseUtil::GetSucceededFuture(found != m_store->Published.end() ? found->second
                                                                                           : std::string());
    }
    void SaveExternalLoginTokenCopy(const std::string& token) override { m_store->Copy = token; }
    void DeleteExternalLoginTokenCopy() override { m_store->Copy.reset(); }
    Promises::Future<std::string> GetExternalLoginTokenCopy() override
    {
        return Promises::PromiseUtil::GetSucceededFuture(m_store->Copy.value_or(std::string()));
    }
    Promises::Future<std::string> GetDeviceId() override
    {
        return Promises::PromiseUtil::GetSucceededFuture(std::string("device-7"));
    }

private:
    std::shared_ptr<TableStore> m_store;
};

class ImmediateQueue final : public Mirrin::Tasks::IAsyncTaskQueue
{
public:
    void DispatchOnMain(Mirrin::Tasks::Action action, Mirrin::Tasks::TokenPtr) override { action(); }
    void DispatchAsync(Mirrin::Tasks::Action action, Mirrin::Tasks::Action complete, Mirrin::Tasks::TokenPtr) override
    {
        action();
        if (complete)
            complete();
    }
    std::int32_t ProcessOnMain(double) override { return 0; }
};

class AnsweredScreen final : public ISharedLoginConfirmScreen
{
public:
    explicit AnsweredScreen(Ruvadi::Engine::GameObject& object) : m_object(object) {}
    void Initialize(ConfirmScreenRequest request) override { Request = std::move(request); }
    void Open() override { Opened = true; }
    Ruvadi::Engine::GameObject& Object() override { return m_object; }

    // As the screen does: the close completes, then the chosen action runs.
    void Confirm() const
    {
        Request.OnCloseComplete();
        Request.OnConfirm();
    }
    void Decline() const
    {
        Request.OnCloseComplete();
        Request.OnDecline();
    }

    ConfirmScreenRequest Request;
    bool Opened = false;

private:
    Ruvadi::Engine::GameObject& m_object;
};

struct RuntimeFixture
{
    // The app's content folder is the one given (none by default).
    explicit RuntimeFixture(std::string contentPath = {})
    {
        Clock->SetUnixMillis(kNow);
        Ruvadi::Engine::AppInfo app;
        app.FirstScene.clear();
        app.ContentPath = std::move(contentPath);
        Runtime = std::make_shared<Ruvadi::Engine::Runtime>(Clock, app, Ruvadi::Engine::DeviceInfo{});
        Swap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(Runtime);
    }
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::shared_ptr<Ruvadi::Engine::Runtime> Runtime;
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore Swap;
};

inline SharedLoginToken FixtureToken(std::int64_t created = 100, std::string app = "fixture-other-app",
                                     std::string account = "player.one@example.com")
{
    SharedLoginToken token;
    token.AccountName = std::move(account);
    token.RawLoginTokenBase64 = "Zml4dHVyZS10b2tlbg==";
    token.AuthProviderId = "google";
    token.CreatedByAppKey = std::move(app);
    token.ExpirationTimeMs = kNow + 60'000;
    token.CreationTimeMs = created;
    return token;
}

// A returning-player request of "fixture-other-app" via "google" to "valorgrid" whose answers and close are appended
// to order as "confirm", "decline" and "closed".
inline ConfirmScreenRequest RecordingRequest(std::vector<std::string>& order, std::string credentials = {})
{
    ConfirmScreenRequest request;
    request.CredentialsAppKey = "fixture-other-app";
    request.CurrentAppKey = "valorgrid";
    request.AuthProviderId = "google";
    request.Credentials = std::move(credentials);
    request.OnConfirm = [&order]
    {
        order.push_back("confirm");
    };
    request.OnDecline = [&order]
    {
        order.push_back("decline");
    };
    request.OnCloseComplete = [&order]
    {
        order.push_back("closed");
    };
    return request;
}

} // namespace Corvane::Platform::SharedLogin::Testing
