#pragma once
// The CRM service's offline twin: answers every operation from its settings after their delay in seconds of game
// time (on the hidden "QuorrinClientApiCoroutineUtil" object), writing an Info line on "QuorrinClientApi" as it
// builds each reply (e-mail addresses masked to their first character and domain), or fails it at once with
// "Faking service is down" while the settings say the server is down. Main thread.

#include "login/services/IQuorrinService.h"
#include "login/services/MockQuorrinServiceSettings.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::QuorrinClientApis
{

class MockQuorrinService final : public IQuorrinService
{
public:
    static constexpr const char* kServerDownMessage = "Faking service is down";

    // The settings are shared with their owner, who may change them between calls.
    explicit MockQuorrinService(std::shared_ptr<MockQuorrinServiceSettings> mockSettings);

    Future<Internal::Protos::DeleteAccountResponse>
    DeleteAccount(const std::string& email, const std::string& languageShortCode, bool isDryRun) override;
    Future<Internal::Protos::DeleteAccountEmailOnFileResponse>
    DeleteAccountEmailOnFile(const std::string& languageShortCode) override;
    Future<Internal::Protos::DataAccessResponse> DataAccess(const std::string& email,
                                                            const std::string& languageShortCode) override;

private:
    template <typename T> Future<T> Run(std::function<T(const MockQuorrinServiceSettings&)> build);

    std::shared_ptr<MockQuorrinServiceSettings> _mockSettings;
};

} // namespace Corvane::Platform::QuorrinClientApis
