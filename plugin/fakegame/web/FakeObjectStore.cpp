#include "plugin/fakegame/web/FakeObjectStore.h"

#include "engine/loopback/LoopbackServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>
#include <ctime>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

constexpr std::string_view kComponentOpen = "<Name>";
constexpr std::string_view kComponentClose = "</Name>";

// A fresh signature-like text: what a signing server's HMAC would look like, random so that no two grants match.
std::string RandomSignature()
{
    std::array<unsigned char, 24> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "GOOG1 fake-signer:";
    for (const unsigned char byte : bytes)
    {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

// An HTTP date (RFC 7231), "Fri, 01 Jan 2027 08:41:15 GMT".
std::string HttpDate(std::int64_t unixSeconds)
{
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 64> text{};
    const std::size_t written = std::strftime(text.data(), text.size(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return std::string(text.data(), written);
}

std::string StoredName(std::string_view bucket, std::string_view object)
{
    std::string name(bucket);
    name += '/';
    name += object;
    return name;
}

// The object path of a description as the signer gives it: with one leading slash.
std::string DescribedPath(std::string_view object)
{
    std::string path = "/";
    path += object;
    return path;
}

} // namespace

FakeObjectStore::FakeObjectStore(std::function<std::int64_t()> now) : m_now(std::move(now)) {}

FakeObjectStore::GrantKey FakeObjectStore::KeyOf(Operation operation, std::string_view bucket, std::string_view object)
{
    static constexpr std::string_view kNames[] = {"write ", "delete ", "compose "};
    std::string key(kNames[static_cast<int>(operation)]);
    key += StoredName(bucket, object);
    return key;
}

FakeObjectStore::Grant FakeObjectStore::Issue(Operation operation, std::string_view bucket, std::string_view object)
{
    Grant grant{RandomSignature(), HttpDate(m_now ? m_now() : 0)};
    m_grants[KeyOf(operation, bucket, object)] = grant;
    return grant;
}

bool FakeObjectStore::Authorised(Operation operation, std::string_view bucket, std::string_view object,
                                 const std::function<std::string(std::string_view)>& header) const
{
    const auto found = m_grants.find(KeyOf(operation, bucket, object));
    if (found == m_grants.end() || found->second.Authorization.empty())
        return false;
    return header("Authorization") == found->second.Authorization && header("Date") == found->second.Date;
}

FakeWebReply FakeObjectStore::Sign(const std::string& body)
{
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("bucket") || !request["bucket"].is_string() ||
        !request.contains("target") || !request["target"].is_string() || !request.contains("chunks") ||
        !request["chunks"].is_number_integer())
        return FakeWebReply{400, "the body must be {\"bucket\": text, \"target\": text, \"chunks\": number}"};
    const std::string bucket = request["bucket"].get<std::string>();
    std::string target = request["target"].get<std::string>();
    while (!target.empty() && target.front() == '/')
        target.erase(0, 1);
    const std::int64_t chunks = request["chunks"].get<std::int64_t>();
    if (bucket.empty() || bucket.find('/') != std::string::npos || target.empty())
        return FakeWebReply{400, "the bucket and the target must be named"};
    if (chunks < 1 || chunks > kMaxChunks)
        return FakeWebReply{400, "the chunk count must lie between 1 and " + std::to_string(kMaxChunks)};

    std::lock_guard lock(m_mutex);
    const auto describe = [](const Grant& grant)
    {
        return nlohmann::json{{"authorization", grant.Authorization}, {"date", grant.Date}};
    };
    nlohmann::json parts = nlohmann::json::array();
    for (std::int64_t i = 0; i < chunks; ++i)
    {
        const std::string object = target + ".part-" + std::to_string(i);
        m_chunkIndices[StoredName(bucket, object)] = i;
        parts.push_back({{"path", DescribedPath(object)},
                         {"upload", describe(Issue(Operation::Write, bucket, object))},
                         {"delete", describe(Issue(Operation::Delete, bucket, object))}});
    }
    const Grant compose = Issue(Operation::Compose, bucket, target);
    const nlohmann::json answer = {
        {"bucket", bucket},
        {"compose",
         {{"path", DescribedPath(target)}, {"authorization", compose.Authorization}, {"date", compose.Date}}},
        {"chunks", std::move(parts)}};
    return FakeWebReply{200, answer.dump()};
}

void FakeObjectStore::ScriptChunk(std::int64_t chunkIndex, StorageFault fault)
{
    std::lock_guard lock(m_mutex);
    m_chunkScripts[chunkIndex] = fault;
}

std::optional<std::string> FakeObjectStore::Object(std::string_view bucket, std::string_view object) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_objects.find(StoredName(bucket, object));
    if (found == m_objects.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> FakeObjectStore::Objects(std::string_view bucket) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    const std::string prefix = StoredName(bucket, "");
    for (const auto& [name, bytes] : m_objects)
        if (name.starts_with(prefix))
            names.push_back(name.substr(prefix.size()));
    return names;
}

StorageAnswer FakeObjectStore::Answer(std::string_view method, std::string_view path, bool composeQuery,
                                      const std::function<std::string(std::string_view)>& header,
                                      const std::string& body)
{
    const std::string_view rest = path.substr(std::string_view(kPathPrefix).size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size())
        return StorageAnswer{FakeWebReply{404, "a storage path is /storage/BUCKET/OBJECT"}};
    const std::string_view bucket = rest.substr(0, slash);
    const std::string_view object = rest.substr(slash + 1);

    std::lock_guard lock(m_mutex);
    if (method == "GET")
    {
        const auto found = m_objects.find(StoredName(bucket, object));
        if (found == m_objects.end())
            return StorageAnswer{FakeWebReply{404, "no such object"}};
        return StorageAnswer{FakeWebReply{200, found->second}};
    }
    if (method == "PUT" && composeQuery)
    {
        if (!Authorised(Operation::Compose, bucket, object, header))
            return StorageAnswer{FakeWebReply{403, "the compose authorisation does not match"}};
        return StorageAnswer{Compose(bucket, object, body)};
    }
    if (method == "PUT")
    {
        const auto index = m_chunkIndices.find(StoredName(bucket, object));
        if (index != m_chunkIndices.end())
        {
            const auto script = m_chunkScripts.find(index->second);
            if (script != m_chunkScripts.end())
            {
                const StorageFault fault = script->second;
                m_chunkScripts.erase(script);
                if (fault == StorageFault::Reject)
                    return StorageAnswer{
                        FakeWebReply{403, "scripted rejection of chunk " + std::to_string(index->second)}, fault};
                if (fault == StorageFault::Error)
                    return StorageAnswer{FakeWebReply{500, "scripted server error"}, fault};
                if (fault == StorageFault::Stall)
                    return StorageAnswer{FakeWebReply{503, ""}, fault};
            }
        }
        if (!Authorised(Operation::Write, bucket, object, header))
            return StorageAnswer{FakeWebReply{403, "the write authorisation does not match"}};
        m_objects[StoredName(bucket, object)] = body;
        return StorageAnswer{FakeWebReply{200, ""}};
    }
    if (method == "DELETE")
    {
        if (!Authorised(Operation::Delete, bucket, object, header))
            return StorageAnswer{FakeWebReply{403, "the delete authorisation does not match"}};
        if (m_objects.erase(StoredName(bucket, object)) == 0)
            return StorageAnswer{FakeWebReply{404, "no such object"}};
        return StorageAnswer{FakeWebReply{204, ""}};
    }
    return StorageAnswer{FakeWebReply{405, "the store takes GET, PUT and DELETE"}};
}

// Concatenates the named components, in the order the body names them, into the target. Runs under the lock.
FakeWebReply FakeObjectStore::Compose(std::string_view bucket, std::string_view target, const std::string& body)
{
    std::vector<std::string_view> components;
    for (std::size_t at = body.find(kComponentOpen); at != std::string::npos; at = body.find(kComponentOpen, at))
    {
        const std::size_t start = at + kComponentOpen.size();
        const std::size_t end = body.find(kComponentClose, start);
        if (end == std::string::npos)
            return FakeWebReply{400, "a component name is not closed"};
        components.push_back(std::string_view(body).substr(start, end - start));
        at = end + kComponentClose.size();
    }
    if (components.empty())
        return FakeWebReply{400, "a compose request names its components"};
    std::string composed;
    for (const auto component : components)
    {
        const auto found = m_objects.find(StoredName(bucket, component));
        if (found == m_objects.end())
            return FakeWebReply{400, "a component does not exist: " + std::string(component)};
        composed += found->second;
    }
    m_objects[StoredName(bucket, target)] = std::move(composed);
    return FakeWebReply{200, ""};
}

// The object store's answers, ahead of the route table: the signing endpoint and every path under "/storage/".
void FakeWebServer::ServeStorage(const httplib::Request& request, httplib::Response& response)
{
    if (request.path == FakeObjectStore::kSignPath)
    {
        if (request.method != "POST")
        {
            response.status = 405;
            response.set_header("Allow", "POST");
            response.set_content("the signing endpoint takes POST", "text/plain");
            return Finish(request, "405");
        }
        const FakeWebReply reply = m_storage->Sign(request.body);
        response.status = reply.HttpStatus;
        response.set_content(reply.Body, reply.HttpStatus == 200 ? "application/json" : "text/plain");
        return Finish(request, std::to_string(reply.HttpStatus));
    }
    const StorageAnswer answer = m_storage->Answer(
        request.method, request.path, request.has_param("compose"),
        [&request](std::string_view name) { return request.get_header_value(std::string(name).c_str()); },
        request.body);
    if (answer.Fault == StorageFault::Stall)
    {
        StallUntilStopped(request);
        response.status = 503;
        return;
    }
    response.status = answer.Reply.HttpStatus;
    response.set_content(answer.Reply.Body, answer.Reply.HttpStatus == 200 ? "application/octet-stream" : "text/plain");
    Finish(request, std::to_string(answer.Reply.HttpStatus));
}

} // namespace Ruvadi::Plugin::FakeGame
