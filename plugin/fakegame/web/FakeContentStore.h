#pragma once
// The remote content store of the fake web side: bundles served over HTTPS at "/content/.../<bundle name>.bundle"
// (any folders between, as the versioned remote path makes them), with scripted faults per bundle: a stall (no
// answer until the server stops), an HTTP error, a body cut short, or damaged bytes. It holds a fixture of bundles
// and writes the content catalog that names them, so a client pointed at the store can fetch each one. Any thread.
//
//     auto& store = web->Content();
//     store.Script("fixture_bundle_03", {ContentFault::Stall});
//     FileStore::Write(catalogFile, store.CatalogJson("https://" + web->Host() + "/content"));

#include "plugin/fakegame/web/FakeWebReply.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

enum class ContentFault
{
    None,
    Stall,   // no answer until the server stops
    Error,   // HTTP 500
    Partial, // the first half of the body, then the connection drops
    Damaged, // the whole body with one byte changed
};

// How a bundle's answer is to be written.
struct ContentAnswer
{
    FakeWebReply Reply;
    ContentFault Fault = ContentFault::None;
};

class FakeContentStore
{
public:
    static constexpr const char* kPathPrefix = "/content/";
    static constexpr int kFixtureBundles = 12;
    // The options the catalog gives every fixture bundle.
    static constexpr int kTimeoutSeconds = 2;
    static constexpr int kRetryCount = 2;

    // With the fixture bundles ("fixture_bundle_00" ...), each a small bundle of a few named assets.
    FakeContentStore();

    void Put(std::string bundleName, std::string bytes);
    [[nodiscard]] std::vector<std::string> BundleNames() const;
    [[nodiscard]] std::string Bytes(std::string_view bundleName) const;
    // The next answers for that bundle, in order; then it is served normally again.
    void Script(std::string_view bundleName, std::vector<ContentFault> faults);
    // Requests answered (or stalled) per bundle so far.
    [[nodiscard]] int Requests(std::string_view bundleName) const;

    // The answer for a GET of path (server threads).
    [[nodiscard]] ContentAnswer Answer(std::string_view path);

    // A content catalog (the engine's format) with one locator "remote": a key per bundle (its name) whose location
    // is remoteBase + "/" + name + ".bundle", with the bundle's options (hash, CRC, size, time-out, retries).
    [[nodiscard]] std::string CatalogJson(std::string_view remoteBase) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_bundles;
    std::map<std::string, std::deque<ContentFault>, std::less<>> m_scripts;
    std::map<std::string, int, std::less<>> m_requests;
};

} // namespace Ruvadi::Plugin::FakeGame
