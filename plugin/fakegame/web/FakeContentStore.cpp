#include "plugin/fakegame/web/FakeContentStore.h"

#include "engine/AssetBundle.h"
#include "engine/loopback/LoopbackServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

constexpr std::string_view kBundleSuffix = ".bundle";

// The bundle's version: its CRC in hexadecimal, so a changed bundle is a new version.
std::string HashOf(std::string_view bytes)
{
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", Engine::AssetBundle::Crc32(bytes));
    return text;
}

} // namespace

FakeContentStore::FakeContentStore()
{
    for (int i = 0; i < kFixtureBundles; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "fixture_bundle_%02d", i);
        std::vector<Engine::AssetBundle::Packed> assets;
        for (int a = 0; a < 3; ++a)
            assets.push_back(
                {std::string(name) + "_asset_" + std::to_string(a),
                 std::string(static_cast<std::size_t>(512 * (i + 1) + 64 * a), static_cast<char>('a' + a))});
        Put(name, Engine::AssetBundle::Write(assets));
    }
}

void FakeContentStore::Put(std::string bundleName, std::string bytes)
{
    std::lock_guard lock(m_mutex);
    m_bundles.insert_or_assign(std::move(bundleName), std::move(bytes));
}

std::vector<std::string> FakeContentStore::BundleNames() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : m_bundles)
        names.push_back(name);
    return names;
}

std::string FakeContentStore::Bytes(std::string_view bundleName) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_bundles.find(bundleName);
    return found != m_bundles.end() ? found->second : std::string();
}

void FakeContentStore::Script(std::string_view bundleName, std::vector<ContentFault> faults)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_scripts[std::string(bundleName)];
    script.insert(script.end(), faults.begin(), faults.end());
}

int FakeContentStore::Requests(std::string_view bundleName) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_requests.find(bundleName);
    return found != m_requests.end() ? found->second : 0;
}

ContentAnswer FakeContentStore::Answer(std::string_view path)
{
    const auto slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!file.ends_with(kBundleSuffix))
        return {{404, "not a bundle"}, ContentFault::None};
    file.remove_suffix(kBundleSuffix.size());
    std::lock_guard lock(m_mutex);
    const auto found = m_bundles.find(file);
    if (found == m_bundles.end())
        return {{404, "no such bundle"}, ContentFault::None};
    ++m_requests[found->first];
    ContentFault fault = ContentFault::None;
    if (auto script = m_scripts.find(file); script != m_scripts.end() && !script->second.empty())
    {
        fault = script->second.front();
        script->second.pop_front();
    }
    ContentAnswer answer{{200, found->second}, fault};
    if (fault == ContentFault::Error)
        answer.Reply = {500, "scripted server error"};
    else if (fault == ContentFault::Damaged && !answer.Reply.Body.empty())
        answer.Reply.Body[answer.Reply.Body.size() / 2] ^= 0x5A;
    return answer;
}

std::string FakeContentStore::CatalogJson(std::string_view remoteBase) const
{
    std::lock_guard lock(m_mutex);
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [name, bytes] : m_bundles)
    {
        nlohmann::json bundle = {{"bundleName", name},
                                 {"hash", HashOf(bytes)},
                                 {"crc", Engine::AssetBundle::Crc32(bytes)},
                                 {"bundleSize", bytes.size()},
                                 {"timeout", kTimeoutSeconds},
                                 {"retryCount", kRetryCount},
                                 {"clearOtherCachedVersionsWhenLoaded", true}};
        nlohmann::json location = {{"internalId", std::string(remoteBase) + "/" + name + std::string(kBundleSuffix)},
                                   {"size", bytes.size()},
                                   {"bundle", std::move(bundle)}};
        entries.push_back({{"key", name}, {"locations", nlohmann::json::array({std::move(location)})}});
    }
    return nlohmann::json{{"version", 1}, {"locators", {{{"id", "remote"}, {"entries", std::move(entries)}}}}}.dump();
}

// The content store's answers, ahead of the route table: any path under "/content/", GET only.
void FakeWebServer::ServeContent(const httplib::Request& request, httplib::Response& response)
{
    if (request.method != "GET")
    {
        response.status = 405;
        response.set_header("Allow", "GET");
        response.set_content("the content store takes GET", "text/plain");
        return Finish(request, "405");
    }
    ContentAnswer answer = m_content->Answer(request.path);
    if (answer.Fault == ContentFault::Stall)
    {
        StallUntilStopped(request);
        response.status = 503;
        return;
    }
    response.status = answer.Reply.HttpStatus;
    if (answer.Fault == ContentFault::Partial)
    {
        // The length of the whole body is announced and half of it sent: the client sees the transfer cut short.
        auto body = std::make_shared<std::string>(std::move(answer.Reply.Body));
        response.set_content_provider(body->size(), "application/octet-stream",
                                      [body](std::size_t offset, std::size_t /*length*/, httplib::DataSink& sink)
                                      {
                                          const std::size_t half = body->size() / 2;
                                          if (offset >= half)
                                              return false;
                                          sink.write(body->data() + offset, half - offset);
                                          return true;
                                      });
        return Finish(request, "200 cut short");
    }
    response.set_content(std::move(answer.Reply.Body),
                         answer.Reply.HttpStatus == 200 ? "application/octet-stream" : "text/plain");
    Finish(request, std::to_string(answer.Reply.HttpStatus));
}

} // namespace Ruvadi::Plugin::FakeGame
