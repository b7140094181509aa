// The full-name save both name dialogs use: what it sends, and the toast key each answer gives.

#include "contacts/common/FullNameSave.h"

#include "platform/promises/PromiseUtil.h"
#include "social/client/IAccountSettingsService.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using P = Platform::Internal::Protos::AccountSettingsProto;
using Reply = Platform::Internal::Protos::SetAccountSettingsOutProto;

// Answers each save with the given result, or fails it when there is none.
class AnsweringAccountSettings final : public SocialClientApis::IAccountSettingsService
{
public:
    explicit AnsweringAccountSettings(std::optional<Reply::Types::Result> result) : m_result(result) {}
    void Initialize(SocialClientApis::ISocialService&) override {}
    [[nodiscard]] const std::optional<P>& CachedAccountSettings() const override { return m_cached; }
    // Gives default settings at once; the save under test is judged by SetAccountSettings alone.
    Promises::Future<P> GetAccountSettings() override { return Promises::PromiseUtil::GetSucceededFuture(P()); }
    Promises::Future<Reply> SetAccountSettings(std::optional<bool> onlineStatus, std::optional<bool> lastPlayed,
                                               std::optional<bool> codeName, std::optional<bool> visibleInAbi,
                                               const std::string& fullName) override
    {
        // The arguments are recorded before the answer is chosen, so a request that fails can be
        // checked as well.
        Consents = {onlineStatus, lastPlayed, codeName, visibleInAbi};
        Name = fullName;
        // No result means that the request itself fails with an exception, unlike a reply that
        // arrives and carries an error result.
        if (!m_result)
            return Promises::PromiseUtil::GetFailedFuture<Reply>(
                Promises::MakeException<std::runtime_error>("the request failed"));
        Reply reply;
        reply.Result = *m_result;
        return Promises::PromiseUtil::GetSucceededFuture(reply);
    }

    // In the order of the parameters: online status, last played, code name, visible in ABI. An
    // empty optional is a consent the caller gave no value for.
    std::vector<std::optional<bool>> Consents;
    std::string Name;

private:
    std::optional<Reply::Types::Result> m_result;
    // Stays empty, as nothing here fills it.
    std::optional<P> m_cached;
};

TEST(FullNameSave, SendsTheNameAloneAndGivesTheToastOfEachAnswer)
{
    struct Row
    {
        std::optional<Reply::Types::Result> Result;
        std::string_view Toast;
    };
    // SUCCESS is the one row with an empty key, meaning no toast. UNSET, a reply without a real
    // result, gets the same generic error as an unknown one.
    const std::vector<Row> rows = {
        {Reply::Types::Result::SUCCESS, ""},
        {Reply::Types::Result::ERROR_INAPPROPRIATE_NAME, FullNameSave::InappropriateFullNameErrorKey},
        {Reply::Types::Result::ERROR_UNKNOWN, FullNameSave::SetFullNameGenericErrorKey},
        {Reply::Types::Result::UNSET, FullNameSave::SetFullNameGenericErrorKey},
        {std::nullopt, FullNameSave::SetFullNameGenericErrorKey}, // a failed request
    };
    for (const Row& row : rows)
    {
        // A new service for each row, so a name or consent recorded by an earlier row can't
        // satisfy the checks.
        AnsweringAccountSettings service(row.Result);
        std::optional<std::string> toast;
        // The service's futures are complete when returned, so the callback has run by the time
        // this statement ends. A failed request arrives here too, as a key: Send turns the failure
        // into a success that carries the generic toast.
        FullNameSave::Send(service, "Ravel Moor").OnSucceeded([&](const std::string& key) { toast = key; }).Dispose();
        // Success gives an empty key, so the optional is what tells "answered with no toast" from
        // "never answered". It also guards the dereference below.
        ASSERT_TRUE(toast.has_value());
        EXPECT_EQ(*toast, row.Toast);
        EXPECT_EQ(service.Name, "Ravel Moor");
        EXPECT_EQ(service.Consents, (std::vector<std::optional<bool>>(4, std::nullopt))) << "no consent changes";
    }
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Internal
