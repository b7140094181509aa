#pragma once
// The default cloud-storage topology's transport in our stand-in of the native upload library: one HTTPS transfer
// (libcurl) per chunk write, compose and delete, against the storage address set through the control export. The
// signed authorisation and its date go as the "Authorization" and "Date" headers and nowhere else: no log line and
// no status message carries them. Any thread; each call makes a transfer of its own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Spatik::Chaffwind::Fake
{

// The storage address that accepts every transfer without making one (benchmarks of the bindings).
inline constexpr const char* kMemoryStorage = "memory:";

// Where the storage is: "https://127.0.0.1:PORT/storage" and the certificate file to trust ("" for the system's).
struct StorageEndpoint
{
    std::string Address;
    std::string CaFile;
    long TimeoutMs = 10000;
};

// The outcome of one transfer.
struct StorageResult
{
    long HttpStatus = 0; // 0 when no answer arrived
    std::string Message; // the store's answer text, or the transfer's error
    [[nodiscard]] bool Succeeded() const { return HttpStatus / 100 == 2; }
};

struct SignedHeaders
{
    std::string Authorization;
    std::string Date;
};

class GcsTransport
{
public:
    explicit GcsTransport(StorageEndpoint endpoint) : m_endpoint(std::move(endpoint)) {}

    [[nodiscard]] StorageResult Write(std::string_view bucket, std::string_view object, const SignedHeaders& auth,
                                      std::span<const std::uint8_t> bytes) const;
    // Composes the components, in the order given, into target: the storage's XML compose request.
    [[nodiscard]] StorageResult Compose(std::string_view bucket, std::string_view target,
                                        const std::vector<std::string>& components, const SignedHeaders& auth) const;
    [[nodiscard]] StorageResult Delete(std::string_view bucket, std::string_view object,
                                       const SignedHeaders& auth) const;

    // The compose request's body for these components (object names, XML-escaped).
    [[nodiscard]] static std::string ComposeBody(const std::vector<std::string>& components);

private:
    [[nodiscard]] StorageResult Transfer(const char* method, const std::string& url, const SignedHeaders& auth,
                                         std::string_view body) const;
    [[nodiscard]] std::string UrlOf(std::string_view bucket, std::string_view object) const;

    StorageEndpoint m_endpoint;
};

} // namespace Spatik::Chaffwind::Fake
