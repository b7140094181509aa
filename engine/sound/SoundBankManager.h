#pragma once
// The sound engine's bank manager: loads and unloads banks by reference, counting the holders of each, and keeps a
// load state on every reference. A bank is a JSON text asset of the content system (SoundBank.h), so a load takes
// frames and fails as content does (an unknown address, a failed download) or as the reader does (bad text). No
// bank but the init bank loads before the init bank has. Main thread only; reached through SoundEngine::Banks().
//
//     SoundBankReference music{"Music"};
//     banks.LoadBank(music);                   // Loading (or WaitingForInitBank), Loaded a few frames later
//     banks.UnloadBank(music);                 // Unloaded when its last holder lets go

#include "engine/AsyncOperationHandle.h"
#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundIds.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;
class TextAsset;

// Names one bank: its name (its id is the name's) and the content address of its file (the name when empty).
struct SoundBankReference
{
    std::string Name;
    std::string Address;

    [[nodiscard]] SoundId Id() const { return SoundIdFromName(Name); }
    [[nodiscard]] const std::string& ContentAddress() const { return Address.empty() ? Name : Address; }
    friend bool operator==(const SoundBankReference&, const SoundBankReference&) = default;
};

enum class SoundBankLoadState
{
    Unloaded,
    WaitingForInitBank,
    Loading,
    Loaded,
    LoadFailed,
};

// "unloaded", "waiting for the init bank", "loading", "loaded", "load failed".
[[nodiscard]] std::string_view SoundBankLoadStateName(SoundBankLoadState state);

class SoundBankManager
{
public:
    static constexpr const char* kInitBankName = "Init";

    // Told of every state a bank enters (the engine journals them and learns the bank's events).
    using StateListener = std::function<void(const SoundBankReference&, SoundBankLoadState)>;

    explicit SoundBankManager(Runtime& runtime);
    SoundBankManager(const SoundBankManager&) = delete;
    SoundBankManager& operator=(const SoundBankManager&) = delete;
    ~SoundBankManager();

    // One more holder of the bank; starts its load when it is neither loaded nor loading. A bank whose load failed
    // is tried again. A bank other than the init bank waits for the init bank's load.
    void LoadBank(const SoundBankReference& bank);
    // One holder less; at the last the bank is unloaded (at once; a load under way is given up). A bank that is not
    // held is left as it is.
    void UnloadBank(const SoundBankReference& bank);
    // The init bank, held once by the engine (SoundInitializer asks for it).
    void LoadInitBank() { LoadBank(InitBank()); }
    [[nodiscard]] static SoundBankReference InitBank() { return {kInitBankName, {}}; }

    [[nodiscard]] SoundBankLoadState State(const SoundBankReference& bank) const;
    [[nodiscard]] bool IsLoaded(const SoundBankReference& bank) const
    {
        return State(bank) == SoundBankLoadState::Loaded;
    }
    [[nodiscard]] bool IsInitBankLoaded() const { return IsLoaded(InitBank()); }
    // Why the bank's last load failed; empty when it did not.
    [[nodiscard]] std::string LoadError(const SoundBankReference& bank) const;
    // The definition of a loaded bank; null otherwise.
    [[nodiscard]] const SoundBankDefinition* Loaded(SoundId bankId) const;
    // The loaded banks, in the order they loaded.
    [[nodiscard]] std::vector<const SoundBankDefinition*> LoadedBanks() const;
    // The names of the loaded banks, in the order they loaded.
    [[nodiscard]] std::vector<std::string> LoadedBankNames() const;
    // Requests made so far (LoadBank and UnloadBank calls), for tests that check a request was or was not made.
    [[nodiscard]] int LoadRequests() const { return m_loadRequests; }
    [[nodiscard]] int UnloadRequests() const { return m_unloadRequests; }

    void SetStateListener(StateListener listener) { m_listener = std::move(listener); }
    // Unloads every bank at once without telling the listener (the engine's teardown).
    void Clear();

private:
    struct Entry
    {
        SoundBankReference Reference;
        SoundBankLoadState State = SoundBankLoadState::Unloaded;
        int Holders = 0;
        std::string Error;
        std::shared_ptr<SoundBankDefinition> Definition;
        std::uint64_t LoadGeneration = 0; // a load whose generation is not the entry's any more is dropped
        std::uint64_t LoadedOrder = 0;
    };
    void StartLoad(Entry& entry);
    void Finish(SoundId id, std::uint64_t generation, const AsyncOperationHandle<TextAsset>& done);
    void SetState(Entry& entry, SoundBankLoadState state);

    Runtime& m_runtime;
    std::map<SoundId, Entry> m_banks;
    StateListener m_listener;
    std::uint64_t m_nextGeneration = 1;
    std::uint64_t m_nextLoadedOrder = 1;
    int m_loadRequests = 0;
    int m_unloadRequests = 0;
    // Content loads complete on later frames; theirs find the manager gone through this.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Ruvadi::Engine
