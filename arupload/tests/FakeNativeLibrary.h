#pragma once
// A recording table of the native upload library's entry points for the handle tests: every object is a counted
// record, every call is logged by name, the tables and GUIDs lent to the library are kept as they were during the
// call, and failures can be scripted for the next call. Installed with ChaffwindLibrary::Install; one test at a
// time (the tests of this folder run one per process).

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeFailure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Chaffwind::Testing
{

struct FakeObject
{
    std::string Kind;
    int References = 1;
    // Bridges and application rates: what connect gave.
    void* Context = nullptr;
    void* Invoke = nullptr;
    ChaffwindReleaseCallback Release = nullptr;
    // Chunk-fetch parameters: the index and the three holders.
    std::uint64_t Index = 0;
    FakeObject* Body = nullptr;
    FakeObject* Auth = nullptr;
    FakeObject* ServiceInfo = nullptr;
    // A holder of a ticket: the ticket it keeps a reference to (a driver: its database).
    FakeObject* Ticket = nullptr;
    // A session: the bridges it holds, each given back (its release callback) when the session ends.
    std::vector<FakeObject*> Held;
};

struct LentTable
{
    const std::uint8_t* Address = nullptr;
    std::uint64_t Size = 0;
    std::uint8_t HasSize = 0;
};

class FakeNativeLibrary
{
public:
    FakeNativeLibrary();
    ~FakeNativeLibrary();
    FakeNativeLibrary(const FakeNativeLibrary&) = delete;
    FakeNativeLibrary& operator=(const FakeNativeLibrary&) = delete;

    [[nodiscard]] static FakeNativeLibrary& Current();
    [[nodiscard]] const ChaffwindEntryPoints& Entries() const { return m_entries; }

    // The next entry point that can fail reports this failure (and still returns what it would).
    void FailNext(FailureKind kind, std::string message) { m_failure = {kind, std::move(message)}; }
    // The next constructor, create or claim returns null.
    void ReturnNullNext() { m_returnNull = true; }
    // Claims grant no ticket while false.
    bool GrantTickets = true;
    bool Finished = false;

    [[nodiscard]] int LiveObjects() const { return m_live; }
    [[nodiscard]] int Count(const std::string& call) const;
    std::vector<std::string> Calls;
    std::vector<LentTable> Lent;
    std::optional<std::array<std::uint8_t, 16>> LastGuid;
    std::optional<std::vector<std::uint8_t>> LastName; // with its terminating zero; none for a null name
    std::vector<FakeObject*> Bridges;
    std::vector<FakeObject*> Sessions;

    // What the recording functions use.
    FakeObject* Make(const char* call, const char* kind);
    void Release(const char* call, void* object);
    // A bridge's counterpart released by the application: its links go first, so nothing calls it any more.
    void ReleaseBridge(const char* call, void* object);
    void* AddReference(const char* call, void* object);
    void Record(const char* call) { Calls.emplace_back(call); }
    void ReportScripted();
    bool TakeReturnNull();

    // Calls as the library would: the fetcher with parameters holding three holders, the response bridge with a
    // whole buffer, the release callback of a bridge.
    void CallFetcher(FakeObject* bridge, std::uint64_t index);
    void CallResponse(FakeObject* bridge, const std::vector<std::uint8_t>& buffer);
    void CallFinished(FakeObject* bridge, bool success);
    void CallRelease(FakeObject* bridge);
    void CallFunction(FakeObject* bridge);

private:
    ChaffwindEntryPoints m_entries{};
    int m_live = 0;
    std::optional<std::pair<FailureKind, std::string>> m_failure;
    bool m_returnNull = false;
};

} // namespace Chaffwind::Testing
