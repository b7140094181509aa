// The fake web side's object store: the signing endpoint's description, writes, compose and deletes accepted only
// under the authorisations issued for exactly that object and operation, reads, and the scripted chunk faults.

#include "plugin/fakegame/web/FakeObjectStore.h"

#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

class FakeObjectStoreTest : public Testing::FakeWebFixture
{
protected:
    FakeObjectStoreTest() : FakeWebFixture("storage-key") {}

    nlohmann::json SignFor(const std::string& bucket, const std::string& target, int chunks)
    {
        const auto answer =
            Send("POST", FakeObjectStore::kSignPath,
                 nlohmann::json{{"bucket", bucket}, {"target", target}, {"chunks", chunks}}.dump(), "application/json");
        EXPECT_EQ(answer.StatusCode, 200) << answer.Body;
        return nlohmann::json::parse(answer.Body, nullptr, false);
    }

    static Headers AuthOf(const nlohmann::json& grant)
    {
        return {{"Authorization", grant.value("authorization", "")}, {"Date", grant.value("date", "")}};
    }

    // The storage address of a path that the description gives with its leading slash.
    static std::string StoragePath(const std::string& bucket, const std::string& describedPath)
    {
        return std::string("/storage/") + bucket + describedPath;
    }

    long Put(const std::string& bucket, const std::string& describedPath, const std::string& body,
             const nlohmann::json& grant)
    {
        return Send("PUT", StoragePath(bucket, describedPath), body, "", {}, AuthOf(grant)).StatusCode;
    }

    static std::string ComposeBody(const nlohmann::json& description)
    {
        std::string body = "<ComposeRequest>";
        for (const auto& chunk : description["chunks"])
            body += "<Component><Name>" + chunk["path"].get<std::string>().substr(1) + "</Name></Component>";
        return body + "</ComposeRequest>";
    }
};

TEST_F(FakeObjectStoreTest, ComposesTheChunksInIndexOrderAndDeletesThemUnderTheirAuthorisations)
{
    const auto description = SignFor("captures", "/scans/room.bin", 3);
    ASSERT_EQ(description["chunks"].size(), 3U);
    EXPECT_EQ(description["compose"]["path"], "/scans/room.bin");
    const std::vector<std::string> parts = {"first-", "second-", "third"};
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        const auto& chunk = description["chunks"][i];
        EXPECT_EQ(chunk["path"], "/scans/room.bin.part-" + std::to_string(i));
        EXPECT_EQ(Put("captures", chunk["path"], parts[i], chunk["upload"]), 200);
    }
    const auto composed = Send("PUT", "/storage/captures/scans/room.bin?compose", ComposeBody(description), "", {},
                               AuthOf(description["compose"]));
    EXPECT_EQ(composed.StatusCode, 200) << composed.Body;
    for (const auto& chunk : description["chunks"])
        EXPECT_EQ(
            Send("DELETE", StoragePath("captures", chunk["path"]), "", "", {}, AuthOf(chunk["delete"])).StatusCode,
            204);

    EXPECT_EQ(m_web->Storage().Objects("captures"), std::vector<std::string>{"scans/room.bin"});
    const auto read = Send("GET", "/storage/captures/scans/room.bin", "", "");
    EXPECT_EQ(read.StatusCode, 200);
    EXPECT_EQ(read.Body, "first-second-third");
}

TEST_F(FakeObjectStoreTest, RefusesAWriteWithoutTheAuthorisationIssuedForThatObject)
{
    const auto description = SignFor("captures", "scan.bin", 2);
    const auto& first = description["chunks"][0];
    const auto& second = description["chunks"][1];
    struct Case
    {
        const char* Name;
        nlohmann::json Grant;
    };
    const std::vector<Case> cases = {
        {"no headers", nlohmann::json::object()},
        {"another chunk's write", second["upload"]},
        {"the chunk's delete", first["delete"]},
        {"the compose", description["compose"]},
        {"the right authorisation with another date",
         {{"authorization", first["upload"]["authorization"]}, {"date", "Thu, 01 Jan 1970 00:00:00 GMT"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Put("captures", first["path"], "bytes", c.Grant), 403) << c.Name;
    EXPECT_FALSE(m_web->Storage().Object("captures", "scan.bin.part-0"));
    EXPECT_EQ(Put("captures", first["path"], "bytes", first["upload"]), 200);
    EXPECT_EQ(m_web->Storage().Object("captures", "scan.bin.part-0"), "bytes");
}

TEST_F(FakeObjectStoreTest, RefusesACompositionUnderAnotherAuthorisationOrOfAMissingChunk)
{
    const auto description = SignFor("captures", "scan.bin", 2);
    EXPECT_EQ(Put("captures", description["chunks"][0]["path"], "a", description["chunks"][0]["upload"]), 200);
    EXPECT_EQ(Send("PUT", "/storage/captures/scan.bin?compose", ComposeBody(description), "", {},
                   AuthOf(description["chunks"][0]["upload"]))
                  .StatusCode,
              403);
    EXPECT_EQ(Send("PUT", "/storage/captures/scan.bin?compose", ComposeBody(description), "", {},
                   AuthOf(description["compose"]))
                  .StatusCode,
              400);
    EXPECT_FALSE(m_web->Storage().Object("captures", "scan.bin"));
}

TEST_F(FakeObjectStoreTest, ScriptedChunkFaultsHappenOnceEach)
{
    const auto description = SignFor("captures", "scan.bin", 3);
    m_web->Storage().ScriptChunk(1, StorageFault::Reject);
    m_web->Storage().ScriptChunk(2, StorageFault::Error);
    const auto& second = description["chunks"][1];
    const auto rejected = Send("PUT", StoragePath("captures", second["path"]), "b", "", {}, AuthOf(second["upload"]));
    EXPECT_EQ(rejected.StatusCode, 403);
    EXPECT_EQ(rejected.Body, "scripted rejection of chunk 1");
    EXPECT_EQ(Put("captures", second["path"], "b", second["upload"]), 200);
    const auto& third = description["chunks"][2];
    EXPECT_EQ(Put("captures", third["path"], "c", third["upload"]), 500);
    EXPECT_EQ(Put("captures", third["path"], "c", third["upload"]), 200);
}

TEST_F(FakeObjectStoreTest, TakesAChunkOfTheLargestSizeAndRefusesALargerBody)
{
    const auto description = SignFor("captures", "large.bin", 2);
    const auto& first = description["chunks"][0];
    const std::string chunk(64 * 1024 * 1024, 'x');
    EXPECT_EQ(Put("captures", first["path"], chunk, first["upload"]), 200);
    const auto& second = description["chunks"][1];
    EXPECT_EQ(Put("captures", second["path"], std::string(FakeWebServer::kMaxBodyBytes + 1, 'y'), second["upload"]),
              413);
    // Read from the store itself: a client's answer is capped well below a chunk.
    const auto stored = m_web->Storage().Object("captures", first["path"].get<std::string>().substr(1));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(*stored == chunk) << "the chunk stored differs (" << stored->size() << " bytes)";
    EXPECT_FALSE(m_web->Storage().Object("captures", second["path"].get<std::string>().substr(1)).has_value());
}

TEST_F(FakeObjectStoreTest, TheSigningEndpointRefusesADescriptionItCannotGive)
{
    struct Case
    {
        const char* Name;
        std::string Body;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"bucket\":"},
        {"no count", R"({"bucket":"b","target":"t"})"},
        {"a count of 0", R"({"bucket":"b","target":"t","chunks":0})"},
        {"a negative count", R"({"bucket":"b","target":"t","chunks":-3})"},
        {"too many chunks", R"({"bucket":"b","target":"t","chunks":10001})"},
        {"an empty bucket", R"({"bucket":"","target":"t","chunks":1})"},
        {"a bucket with a slash", R"({"bucket":"a/b","target":"t","chunks":1})"},
        {"a target of slashes", R"({"bucket":"b","target":"//","chunks":1})"},
        {"a count that is text", R"({"bucket":"b","target":"t","chunks":"2"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send("POST", FakeObjectStore::kSignPath, c.Body, "application/json").StatusCode, 400) << c.Name;
    EXPECT_EQ(Send("GET", FakeObjectStore::kSignPath, "", "").StatusCode, 405);
}

TEST_F(FakeObjectStoreTest, RequestLinesNameThePathsAndNeverAnAuthorisation)
{
    const auto description = SignFor("captures", "scan.bin", 1);
    const auto& chunk = description["chunks"][0];
    EXPECT_EQ(Put("captures", chunk["path"], "x", chunk["upload"]), 200);
    EXPECT_EQ(Send("GET", "/storage/captures/missing", "", "").StatusCode, 404);
    const auto lines = m_web->TakeRequestLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "fake web: POST /storage/sign -> 200");
    EXPECT_EQ(lines[1], "fake web: PUT /storage/captures/scan.bin.part-0 -> 200");
    EXPECT_EQ(lines[2], "fake web: GET /storage/captures/missing -> 404");
    for (const auto& line : lines)
        EXPECT_EQ(line.find("GOOG1"), std::string::npos) << line;
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
