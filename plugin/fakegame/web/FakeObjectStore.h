#pragma once
// The cloud object store of the fake web side, served under "/storage/": a signing endpoint that describes a chunked
// upload (chunk objects with their signed write and delete authorisations, the target with its signed compose
// authorisation), then PUT of an object, compose of several objects into one, DELETE and GET, each write, compose and
// delete accepted only with the "Authorization" and "Date" headers the store issued for exactly that object and
// operation. Scripted per chunk: a rejection, an HTTP 500 or a stall. Any thread; locked. No line or log carries an
// authorisation.
//
//     POST /storage/sign {"bucket":"captures","target":"/scans/room.bin","chunks":3}
//       -> {"bucket":"captures","compose":{"path":"/scans/room.bin","authorization":"...","date":"..."},
//           "chunks":[{"path":"/scans/room.bin.part-0","upload":{...},"delete":{...}}, ...]}
//     PUT    /storage/captures/scans/room.bin.part-0           (write authorisation of part 0)
//     PUT    /storage/captures/scans/room.bin?compose          (compose authorisation; XML body naming the parts)
//     DELETE /storage/captures/scans/room.bin.part-0           (delete authorisation of part 0)
//     GET    /storage/captures/scans/room.bin

#include "plugin/fakegame/web/FakeWebReply.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

enum class StorageFault
{
    None,
    Reject, // HTTP 403 "scripted rejection of chunk K"
    Error,  // HTTP 500
    Stall,  // no answer until the server stops
};

// How one storage request is to be answered.
struct StorageAnswer
{
    FakeWebReply Reply;
    StorageFault Fault = StorageFault::None;
};

class FakeObjectStore
{
public:
    static constexpr const char* kPathPrefix = "/storage/";
    static constexpr const char* kSignPath = "/storage/sign";
    // The signing endpoint's bound on the chunks of one description.
    static constexpr std::int64_t kMaxChunks = 10000;

    // now gives the store's time in Unix seconds (the dates of the authorisations it issues).
    explicit FakeObjectStore(std::function<std::int64_t()> now);

    // The answer to one request under kPathPrefix (server threads). headers gives a request header's value ("" when
    // absent); query names the query string's keys ("compose").
    [[nodiscard]] StorageAnswer Answer(std::string_view method, std::string_view path, bool composeQuery,
                                       const std::function<std::string(std::string_view)>& header,
                                       const std::string& body);

    // The signing endpoint's answer for a JSON body {"bucket","target","chunks"}: 200 with the description, 400 for a
    // body that is not one (an empty bucket or target, a count outside 1 to kMaxChunks).
    [[nodiscard]] FakeWebReply Sign(const std::string& body);

    // The next request for chunk k of the last description that names it (its write) is answered with this fault,
    // once.
    void ScriptChunk(std::int64_t chunkIndex, StorageFault fault);

    // The stored bytes of an object; none when the bucket holds no such object.
    [[nodiscard]] std::optional<std::string> Object(std::string_view bucket, std::string_view object) const;
    // The names of the objects a bucket holds, in name order.
    [[nodiscard]] std::vector<std::string> Objects(std::string_view bucket) const;

private:
    enum class Operation
    {
        Write,
        Delete,
        Compose,
    };
    struct Grant
    {
        std::string Authorization;
        std::string Date;
    };
    using GrantKey = std::string; // operation, bucket and object in one text

    [[nodiscard]] static GrantKey KeyOf(Operation operation, std::string_view bucket, std::string_view object);
    [[nodiscard]] Grant Issue(Operation operation, std::string_view bucket, std::string_view object);
    [[nodiscard]] bool Authorised(Operation operation, std::string_view bucket, std::string_view object,
                                  const std::function<std::string(std::string_view)>& header) const;
    [[nodiscard]] FakeWebReply Compose(std::string_view bucket, std::string_view target, const std::string& body);

    std::function<std::int64_t()> m_now;
    mutable std::mutex m_mutex;
    std::map<GrantKey, Grant, std::less<>> m_grants;
    // bucket + "/" + object -> bytes.
    std::map<std::string, std::string, std::less<>> m_objects;
    // bucket + "/" + chunk object -> its index in the description that named it.
    std::map<std::string, std::int64_t, std::less<>> m_chunkIndices;
    std::map<std::int64_t, StorageFault> m_chunkScripts;
};

} // namespace Ruvadi::Plugin::FakeGame
