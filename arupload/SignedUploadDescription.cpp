/*
 * Turns a server's JSON answer into a shared, immutable upload description, or into an error
 * result. The top-level shape is tested first and refused with NotFound. After that a single
 * Reader pulls out the members and remembers the first one of a wrong type, so the code can read
 * straight through and ask once at the end whether anything failed. What was read before a failure
 * is dropped with the failed result.
 */
#include "arupload/SignedUploadDescription.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Spatik::Chaffwind
{
namespace
{

using Json = nlohmann::json;
using Ruvadi::Core::ErrorCode;
using Description = std::shared_ptr<const ChaffwindUploadData>;

// Reads the members of one answer, keeping the first refusal; the path names the member in the refusal.
class Reader
{
public:
    // An empty message stands for "no failure", so each refusal has to carry a text.
    [[nodiscard]] bool Failed() const { return !m_error.empty(); }
    [[nodiscard]] const std::string& Error() const { return m_error; }

    // The text of an object's member: absent reads as empty.
    std::string Text(const Json& object, const char* name, const std::string& at)
    {
        // A JSON null counts as present and is refused, since it is not a string; only a missing
        // key reads as empty. After a failure every further read gives an empty text.
        const auto found = object.find(name);
        if (Failed() || found == object.end())
            return {};
        if (!found->is_string())
        {
            Fail(Path(at, name) + " is not a text");
            return {};
        }
        return found->get<std::string>();
    }

    // An object's member that is itself an object: absent reads as the empty object.
    const Json& Object(const Json& object, const char* name, const std::string& at)
    {
        // Static because the function returns a reference: the fallback object must outlive the
        // call. Reading members from it yields empty texts, so a chunk without "upload" gets an
        // empty grant rather than an error.
        static const Json kEmpty = Json::object();
        const auto found = object.find(name);
        if (Failed() || found == object.end())
            return kEmpty;
        if (!found->is_object())
        {
            Fail(Path(at, name) + " is not an object");
            return kEmpty;
        }
        return *found;
    }

    // The authorisation and its date inside a grant object.
    Authentication Grant(const Json& grant, const std::string& at)
    {
        // Two separate statements fix the order of the reads, so when both members are wrong the
        // refusal names "authorization".
        auto authorization = Text(grant, "authorization", at);
        auto date = Text(grant, "date", at);
        return Authentication(std::move(authorization), std::move(date));
    }

    // Later failures are ignored, which keeps the message on the first member that was wrong.
    void Fail(std::string error)
    {
        if (!Failed())
            m_error = std::move(error);
    }

    [[nodiscard]] static std::string Path(const std::string& at, const char* name)
    {
        // "date" at "chunks[2].upload" gives "chunks[2].upload.date"; "bucket" at the top level,
        // where the path is empty, stays "bucket".
        return at.empty() ? std::string(name) : at + "." + name;
    }

private:
    std::string m_error;
};

} // namespace

Ruvadi::Core::Result<Description> ReadSignedUploadDescription(std::string_view body, std::int32_t chunks)
{
    using R = Ruvadi::Core::Result<Description>;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    const auto json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return R::Fail(ErrorCode::NotFound, "the answer is not a JSON object");
    const auto list = json.find("chunks");
    if (list == json.end() || !list->is_array())
        return R::Fail(ErrorCode::NotFound, "the answer has no list chunks");
    // Only presence is tested here. A "compose" of another type passes and is refused further down
    // as InvalidInput.
    if (!json.contains("compose"))
        return R::Fail(ErrorCode::NotFound, "the answer has no member compose");

    Reader reader;
    auto bucket = reader.Text(json, "bucket", "");
    std::vector<ChunkData> entries;
    entries.reserve(list->size());
    // An empty list is accepted and gives no entries. The loop ends at the first refusal, so a
    // half-read entry can be the last one added, but it never leaves this function.
    for (std::size_t i = 0; i < list->size() && !reader.Failed(); ++i)
    {
        const std::string at = "chunks[" + std::to_string(i) + "]";
        const Json& chunk = (*list)[i];
        if (!chunk.is_object())
        {
            reader.Fail(at + " is not an object");
            break;
        }
        auto path = reader.Text(chunk, "path", at);
        auto upload = reader.Grant(reader.Object(chunk, "upload", at), at + ".upload");
        auto remove = reader.Grant(reader.Object(chunk, "delete", at), at + ".delete");
        entries.emplace_back(std::move(path), std::move(upload), std::move(remove));
    }
    const Json& compose = reader.Object(json, "compose", "");
    auto composePath = reader.Text(compose, "path", "compose");
    // The compose grant has no object of its own: its two members sit beside "path" in the same
    // object.
    auto composeGrant = reader.Grant(compose, "compose");
    if (reader.Failed())
        return R::Fail(ErrorCode::InvalidInput, "the answer's " + reader.Error());
    return R::Ok(std::make_shared<const ChaffwindUploadData>(
        std::move(bucket), chunks, ComposeData(std::move(composePath), std::move(composeGrant)), std::move(entries)));
}

} // namespace Spatik::Chaffwind
