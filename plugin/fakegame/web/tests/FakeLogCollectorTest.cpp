#include "plugin/fakegame/web/FakeLogCollector.h"

#include "core/LogSignature.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

constexpr const char* kLogKey = "0f3b2a1c-9d8e-4f7a-b6c5-d4e3f2a1b0c9";
const std::string kBatch = "[CLIENT_LOG][run-7][com.example][0.12.0][Linux][desk]"
                           "[1700000000][map][Error][no tile][]\n\n[1700000001][map][Info][tile][]";

class FakeLogCollectorTest : public Testing::FakeWebFixture
{
protected:
    FakeLogCollectorTest() : FakeWebFixture("6b0d8f7e-1c2a-4e5b-9d3f-7a8c9b0e1d2f") {}
    void SetUp() override
    {
        FakeWebFixture::SetUp();
        m_web->Logs().SetKey(kLogKey);
    }

    Engine::WebResponse Post(const std::string& body, const Headers& headers)
    {
        return Send("POST", FakeWebServer::kLogUploadPath, body, "", {}, headers);
    }
};

TEST_F(FakeLogCollectorTest, KeepsABatchSignedWithTheLogServiceKey)
{
    const auto response = Post(kBatch, {{"API-SIGNATURE", Core::LogUploadSignature(kLogKey, kBatch)}});
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_TRUE(response.Body.empty());
    const auto batches = m_web->Logs().Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].RunId, "run-7");
    EXPECT_EQ(batches[0].Body, kBatch);
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /plfe/logging -> 200"});
}

struct RefusedCase
{
    const char* Name;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
    int HttpStatus;
};

TEST_F(FakeLogCollectorTest, RefusesAnUnsignedOrForeignBatchAndKeepsNothing)
{
    const std::string headerless = "[1700000000][map][Error][no tile][]";
    const std::vector<RefusedCase> cases = {
        {"no signature", kBatch, {}, 403},
        {"signed with another key", kBatch, {{"API-SIGNATURE", Core::LogUploadSignature("another", kBatch)}}, 403},
        {"a body other than the one signed", kBatch + "x", {{"API-SIGNATURE", Core::LogUploadSignature(kLogKey, kBatch)}},
         403},
        {"no batch header", headerless, {{"API-SIGNATURE", Core::LogUploadSignature(kLogKey, headerless)}}, 400},
        {"a header without its run id's end", "[CLIENT_LOG][run",
         {{"API-SIGNATURE", Core::LogUploadSignature(kLogKey, "[CLIENT_LOG][run")}}, 400},
    };
    for (const auto& row : cases)
    {
        const auto response = Post(row.Body, row.Headers);
        EXPECT_EQ(response.StatusCode, row.HttpStatus) << row.Name;
    }
    EXPECT_TRUE(m_web->Logs().Batches().empty());
    EXPECT_EQ(m_web->Logs().Refused(), static_cast<std::int32_t>(cases.size()));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
