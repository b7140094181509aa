/*
 * Counts the holders of each bank and drives its load from request to definition. LoadBank adds a
 * holder and calls StartLoad, which parks the bank until the init bank is in or asks the content
 * system for its text; on completion Finish reads that text and settles the bank as loaded or
 * failed. Changes of state go through SetState, which tells the listener; only Clear passes it by.
 * A generation number ties a completion to its request, so late answers to abandoned loads are
 * dropped.
 */
#include "engine/sound/SoundBankManager.h"

#include "engine/AssetTable.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"

#include <algorithm>

namespace Ruvadi::Engine
{

std::string_view SoundBankLoadStateName(SoundBankLoadState state)
{
    switch (state)
    {
    case SoundBankLoadState::Unloaded:
        return "unloaded";
    case SoundBankLoadState::WaitingForInitBank:
        return "waiting for the init bank";
    case SoundBankLoadState::Loading:
        return "loading";
    case SoundBankLoadState::Loaded:
        return "loaded";
    case SoundBankLoadState::LoadFailed:
        return "load failed";
    }
    return "unknown";
}

SoundBankManager::SoundBankManager(Runtime& runtime) : m_runtime(runtime) {}

SoundBankManager::~SoundBankManager() = default;

void SoundBankManager::LoadBank(const SoundBankReference& bank)
{
    ++m_loadRequests;
    if (bank.Name.empty())
    {
        EngineLog::Write(LogType::Warning, "sound bank load refused: a bank reference without a name");
        return;
    }
    // Entries stay in the map after their unload, and the first reference given for an id is kept,
    // address included, until Clear.
    auto [at, added] = m_banks.try_emplace(bank.Id());
    Entry& entry = at->second;
    if (added)
        entry.Reference = bank;
    // Counted whatever the load comes to: after a failed load and a retry the bank has two holders
    // and needs two unloads.
    ++entry.Holders;
    if (entry.State == SoundBankLoadState::Unloaded || entry.State == SoundBankLoadState::LoadFailed)
        StartLoad(entry);
}

void SoundBankManager::UnloadBank(const SoundBankReference& bank)
{
    ++m_unloadRequests;
    const auto found = m_banks.find(bank.Id());
    if (found == m_banks.end() || found->second.Holders == 0)
        return;
    Entry& entry = found->second;
    if (--entry.Holders > 0)
        return;
    // A load under way is given up: its completion finds another generation and is dropped.
    entry.LoadGeneration = 0;
    entry.Definition.reset();
    entry.Error.clear();
    SetState(entry, SoundBankLoadState::Unloaded);
}

void SoundBankManager::StartLoad(Entry& entry)
{
    entry.Error.clear();
    const bool isInit = entry.Reference.Id() == InitBank().Id();
    // A waiting bank has no load under way; Finish of the init bank picks it up. If the init bank
    // fails, the others go on waiting until a later LoadBank gets it in.
    if (!isInit && !IsInitBankLoaded())
    {
        SetState(entry, SoundBankLoadState::WaitingForInitBank);
        return;
    }
    // Numbers start at 1 and the counter is not reset by Clear, so the 0 that UnloadBank writes
    // matches no load. When a bank is unloaded and loaded again while load 7 is under way, the
    // entry holds 8 and the answer to 7 is dropped.
    const std::uint64_t generation = m_nextGeneration++;
    entry.LoadGeneration = generation;
    SetState(entry, SoundBankLoadState::Loading);
    const SoundId id = entry.Reference.Id();
    auto load = m_runtime.Content().LoadAsync<TextAsset>(entry.Reference.ContentAddress());
    // The callback carries the id and not the Entry, which Clear may have erased by then, and it
    // tests alive before it touches this.
    load.OnCompleted(
        [this, id, generation, alive = std::weak_ptr<int>(m_lifetime)](const AsyncOperationHandle<TextAsset>& done)
        {
            if (alive.expired())
            {
                done.Release();
                return;
            }
            Finish(id, generation, done);
        });
}

void SoundBankManager::Finish(SoundId id, std::uint64_t generation, const AsyncOperationHandle<TextAsset>& done)
{
    // The bank's text is read once; the definition is kept and the content let go.
    std::string text;
    std::string error;
    if (done.Status() == AsyncOperationStatus::Succeeded && done.Result() != nullptr)
        text = done.Result()->Text();
    else
        error = done.Error().empty() ? "the content load failed" : done.Error();
    // Released before the generation test, so that dropped loads let go of their content too; text
    // is a copy by now.
    done.Release();

    const auto found = m_banks.find(id);
    if (found == m_banks.end() || found->second.LoadGeneration != generation)
        return;
    Entry& entry = found->second;
    if (error.empty())
    {
        auto read = SoundBankReader::Read(text);
        // The file has to name the bank that was asked for, or its definition would sit under
        // another bank's id.
        if (read.Bank && read.Bank->Id != id)
            error = "the file names bank " + read.Bank->Name + ", not " + entry.Reference.Name;
        else if (read.Bank)
            entry.Definition = std::make_shared<SoundBankDefinition>(std::move(*read.Bank));
        else
            error = std::move(read.Error);
    }
    if (!error.empty())
    {
        entry.Error = error;
        EngineLog::Write(LogType::Error, "sound bank " + entry.Reference.Name + " (" +
                                             entry.Reference.ContentAddress() + ") failed to load: " + error);
        SetState(entry, SoundBankLoadState::LoadFailed);
        return;
    }
    // Order and definition must be in place before SetState, because the engine's listener reads
    // LoadedBanks from within that call.
    entry.LoadedOrder = m_nextLoadedOrder++;
    SetState(entry, SoundBankLoadState::Loaded);
    if (id != InitBank().Id())
        return;
    // The banks that waited for the init bank load now.
    for (auto& [otherId, other] : m_banks)
        if (other.State == SoundBankLoadState::WaitingForInitBank)
            StartLoad(other);
}

// The listener runs inside this call with a reference into the entry, and callers go on using the
// entry afterwards, so a listener must not call Clear. Entering the same state again is silent.
void SoundBankManager::SetState(Entry& entry, SoundBankLoadState state)
{
    if (entry.State == state)
        return;
    entry.State = state;
    if (m_listener)
        m_listener(entry.Reference, state);
}

SoundBankLoadState SoundBankManager::State(const SoundBankReference& bank) const
{
    const auto found = m_banks.find(bank.Id());
    return found == m_banks.end() ? SoundBankLoadState::Unloaded : found->second.State;
}

std::string SoundBankManager::LoadError(const SoundBankReference& bank) const
{
    const auto found = m_banks.find(bank.Id());
    return found == m_banks.end() ? std::string() : found->second.Error;
}

const SoundBankDefinition* SoundBankManager::Loaded(SoundId bankId) const
{
    const auto found = m_banks.find(bankId);
    return found != m_banks.end() && found->second.State == SoundBankLoadState::Loaded ? found->second.Definition.get()
                                                                                       : nullptr;
}

std::vector<const SoundBankDefinition*> SoundBankManager::LoadedBanks() const
{
    std::vector<const Entry*> loaded;
    for (const auto& [id, entry] : m_banks)
        if (entry.State == SoundBankLoadState::Loaded && entry.Definition)
            loaded.push_back(&entry);
    // The map is sorted by id, so load order has to be restored. With banks A (1) and B (2),
    // unloading and reloading A makes it 3 and puts it behind B.
    std::sort(loaded.begin(), loaded.end(),
              [](const Entry* a, const Entry* b) { return a->LoadedOrder < b->LoadedOrder; });
    std::vector<const SoundBankDefinition*> banks;
    banks.reserve(loaded.size());
    for (const auto* entry : loaded)
        banks.push_back(entry->Definition.get());
    return banks;
}

std::vector<std::string> SoundBankManager::LoadedBankNames() const
{
    std::vector<std::string> names;
    for (const auto* bank : LoadedBanks())
        names.push_back(bank->Name);
    return names;
}

// Loads under way later find no entry, or one with a newer generation, and are dropped by Finish.
void SoundBankManager::Clear()
{
    m_banks.clear();
}

} // namespace Ruvadi::Engine
