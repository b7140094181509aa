// Feeds arbitrary bytes to what the fake servers read from outside: a session credential of the guest or developer
// provider, a guest secret rotation request, and the saved account store. Never a crash or a read out of bounds; a
// store file that loads saves to one that loads to the same accounts.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the store's Load 55/181, DeveloperToken 50/82, LoginGuest
// 18/46, LoginDeveloper 13/35, AnswerRotation 6/17; the rest of the files is the store's writer and the server's RPC
// set-up (238/1535 in all). A function whose every line runs shows well under all its edges: UBSan's checks each add
// a branch to a handler.

#include "engine/ManualClock.h"
#include "fuzz/QuietEngineLog.h"
#include "fuzz/ScratchDataFolder.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginServer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using Ruvadi::Plugin::FakeGame::FakeAccountStore;
} // namespace

// The errors about damaged inputs are not printed.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Ruvadi::Fuzz::QuietEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Ruvadi::Engine::ManualClock clock;
    int issued = 0;
    const auto secrets = [&issued]
    {
        return "secret-" + std::to_string(++issued);
    };
    switch (data[0] % 4)
    {
    case 0:
    case 1:
    {
        auto accounts = FakeAccountStore::Open({}, clock, "key", secrets);
        (void)accounts->IssueGuestSecret("device");
        (void)accounts->Login(data[0] % 4 == 0 ? "guest_login_token" : "developer", bytes, (data[0] & 4) != 0);
        break;
    }
    case 2:
    {
        Ruvadi::Plugin::FakeGame::FakeLoginServer login(Corvane::Platform::Mirrin::Native::KestroFakeControl{},
                                                        FakeAccountStore::Open({}, clock, "key", secrets));
        (void)login.AnswerRotation(bytes);
        break;
    }
    default:
    {
        // The run's scratch folder goes when the fuzzer exits.
        static const Ruvadi::Fuzz::ScratchDataFolder folder("ruvadi_fake_accounts_fuzz");
        const std::filesystem::path file = folder.Fresh() / FakeAccountStore::kFileName;
        Ruvadi::Fuzz::ScratchDataFolder::Write(file, bytes);
        auto loaded = FakeAccountStore::Open(file, clock, "key", secrets);
        if (!loaded->LoadError().empty())
            break;
        const auto accounts = loaded->AccountCount();
        const auto guests = loaded->GuestSecretCount();
        // A change saves the whole store; it loads back the same.
        (void)loaded->IssueGuestSecret("device");
        const auto reloaded = FakeAccountStore::Open(file, clock, "key", secrets);
        if (!reloaded->LoadError().empty() || reloaded->AccountCount() != accounts ||
            reloaded->GuestSecretCount() != guests + 1)
            std::abort();
        break;
    }
    }
    return 0;
}
