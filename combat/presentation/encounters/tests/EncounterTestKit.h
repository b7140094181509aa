/*
 * Stands in for what surrounds an encounter manager, so that a test can drive it step by step on
 * one thread. The doubles store what they are given in public fields, and the test reads those
 * fields or sets them beforehand to shape the answers. Nothing here completes by itself: a request
 * stays open until the test answers it, and a started fight is recorded without being run. Replies
 * and the cancel event run their handlers synchronously, so their effects are visible as soon as
 * the call returns.
 */
#pragma once
// What the encounter manager's tests stand on: a combat visuals manager that records what it is asked, a UI manager
// with a screen stack, an RPC client that holds each call until the test answers it, and a road observer that
// writes down every step. Test-only; main thread.

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// Keeps just enough state to answer the queries: the id, the chosen characters and whether a fight
// is prepared. Preparing sets that flag and leaving character select clears it; starting a combat
// does not touch it.
class RecordingVisuals final : public QuietCombatVisualsManager
{
public:
    struct Prepared
    {
        std::string CombatCoreProtoId;
        std::shared_ptr<IVisualsGameMode> GameMode;
        std::int32_t CRLevel = 0;
        // Tells a missing wrapper from one with level 0, as CRLevel is 0 in both cases.
        bool HadWrapper = false;
    };
    struct Started
    {
        std::optional<std::string> CombatProtoId;
        // Shared ownership keeps the reporter alive here, so a test can call it later to play the
        // end of the fight.
        std::shared_ptr<ICombatRPCMetaData> Reporter;
        bool IsPlayerExperienceQueue = false;
    };

    std::vector<Prepared> PreparedFights;
    std::vector<CharacterList> Selections;
    std::vector<Started> StartedFights;
    int Exits = 0;
    // What GetActiveCombatInstance hands out with the selection's names.
    std::optional<Protos::Gmt::Combat::CombatCoreDataProto> Record;
    // While this is empty, ActiveCombatConstantsProto returns null. Otherwise it returns a pointer
    // into this field, so resetting the field invalidates pointers handed out earlier.
    std::optional<Protos::Gmt::Combat::CombatConstantsProto> Constants;

    const std::string& ActiveCombatProtoId() const override { return m_id; }
    void SetActiveCombatProtoId(std::string id) override { m_id = std::move(id); }
    const Protos::Gmt::Combat::CombatConstantsProto* ActiveCombatConstantsProto() const override
    {
        return Constants ? &*Constants : nullptr;
    }
    const CharacterList& ActiveCombatChosenCharacters() const override { return m_chosen; }
    bool HasActiveCombat() const override { return m_prepared; }

    void SetActiveCombatData(const std::string& combatCoreProtoId, std::shared_ptr<IVisualsGameMode> gameMode,
                             const Core::BotData*, const State::EncounterSourceWrapper* wrapper) override
    {
        // The wrapper is a raw pointer that may be null, so its level is copied out now and the
        // pointer is not kept.
        PreparedFights.push_back(
            {combatCoreProtoId, std::move(gameMode), wrapper != nullptr ? wrapper->CRLevel : 0, wrapper != nullptr});
        m_id = combatCoreProtoId;
        m_prepared = true;
    }
    void SetSelectedCharacters(CharacterList chosenCharacters) override
    {
        // Copied into the history first, because the next line moves the list away.
        Selections.push_back(chosenCharacters);
        m_chosen = std::move(chosenCharacters);
    }
    void StartCombat(std::optional<std::string> combatProtoId, std::shared_ptr<ICombatRPCMetaData> rpcMetaData,
                     bool isPlayerExperienceQueue) override
    {
        StartedFights.push_back({std::move(combatProtoId), std::move(rpcMetaData), isPlayerExperienceQueue});
    }
    // As the real one: the fight is dropped and the cancel announced.
    void ExitCharacterSelect() override
    {
        ++Exits;
        // Cleared before the event goes out, so a listener that asks HasActiveCombat during the
        // cancel already gets false. The id and the chosen characters stay as they were.
        m_prepared = false;
        Ruvadi::Core::StaticCh<EvtCombatCharacterSelectCanceled>::Send({});
    }
    Protos::Rpc::CombatInstanceProto GetActiveCombatInstance() const override
    {
        Protos::Rpc::CombatInstanceProto instance;
        if (Record)
            instance.CombatData = *Record;
        // A null character becomes an empty name and keeps its position: a hero "A" followed by
        // null gives "A" and "". Without a Record, CombatData stays unset.
        for (const auto& character : m_chosen)
            instance.SelectedCharacters.push_back(character != nullptr ? character->Name() : "");
        return instance;
    }

private:
    std::string m_id;
    CharacterList m_chosen;
    bool m_prepared = false;
};

// A screen stack: Push puts the record on top, Pop takes the top away.
class StackUIManager final : public UI::Framework::Testing::QuietUIManager
{
public:
    std::vector<std::shared_ptr<UI::Framework::UIScreenData>> Stack;
    // The history of pushed ids; Pop does not shorten it, so it can hold more entries than Stack.
    std::vector<std::string> Pushed;
    int Pops = 0;

    void Push(std::shared_ptr<UI::Framework::UIScreenData> data) override
    {
        // The record must not be null. Its id is read and a copy stacked before the last line
        // moves the pointer into Current.
        Pushed.push_back(data->ScreenId());
        Stack.push_back(data);
        Current = std::move(data);
    }
    void Pop(bool) override
    {
        // Counts the request even when the stack is empty, so a surplus Pop shows up here while
        // Stack and Current stay empty.
        ++Pops;
        if (!Stack.empty())
            Stack.pop_back();
        Current = Stack.empty() ? nullptr : Stack.back();
    }
};

// Holds every call; the test answers the newest with Reply or Fail.
class HeldRpc final : public Platform::Network::IGameRpc
{
public:
    struct Call
    {
        std::string Type;
        std::string Bytes;
        Platform::Network::ReplyReader Reader;
        Platform::Network::ErrorCallback OnError;
    };
    // Answered calls are not removed, so size and indices cover everything sent so far. An answer
    // takes its callback out of the entry but leaves Type and Bytes readable.
    std::vector<Call> Calls;
    // Set to true to make SendRequest fail on the spot: nothing is held, and neither callback is
    // run.
    bool RefuseToSend = false;

    template <typename T> void Reply(const T& reply)
    {
        ASSERT_FALSE(Calls.empty());
        // Moved out before it runs, because the reader may send another request. That grows Calls
        // and can relocate the entry the reader would otherwise be running from.
        auto reader = std::move(Calls.back().Reader);
        ASSERT_TRUE(reader);
        // The reader returns an optional, and an empty one is what the test expects for a reply it
        // could take. The message passes through its serialized form, as a real reply would.
        EXPECT_EQ(reader(reply.ToByteArray()), std::nullopt);
    }
    void Fail(const std::string& message)
    {
        ASSERT_FALSE(Calls.empty());
        // Moved out first for the same reason as in Reply. The reader of this call is left unused.
        auto onError = std::move(Calls.back().OnError);
        ASSERT_TRUE(onError);
        onError(Platform::Network::RpcException(7, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, message));
    }

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    bool HasInventoryUpdate() const override { return true; }
    bool HasInventoryUpdateTime() const override { return true; }
    Ruvadi::Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Ruvadi::Core::Result<void>::Ok();
    }
    Ruvadi::Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                   Platform::Network::ReplyReader reader,
                                                   Platform::Network::ErrorCallback onError,
                                                   Platform::Network::CancelTokenPtr) override
    {
        if (RefuseToSend)
            return Ruvadi::Core::Result<std::int32_t>::Fail(Ruvadi::Core::ErrorCode::Internal, "no plug-in");
        Calls.push_back({std::string(type.FullName), std::move(bytes), std::move(reader), std::move(onError)});
        // The new size serves as the call's id, so ids start at 1 and the call with id 2 sits at
        // index 1.
        return static_cast<std::int32_t>(Calls.size());
    }
    Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

// Writes each step of the road as one line.
class RoadLines final : public IEncounterRoadObserver
{
public:
    // Steps in the order they were reported, ready to compare as a whole. The ids and texts arrive
    // as views and are copied into the lines.
    std::vector<std::string> Lines;

    void OnEncounterStarted(std::string_view id, Protos::Gmt::EncounterProto::TypeOneofCase kind) override
    {
        Lines.push_back(std::string(id) + " started " + Protocol::EnumNameOrNumber(kind));
    }
    void OnEncounterRefused(std::string_view id, std::string_view text) override
    {
        Lines.push_back(std::string(id) + " refused: " + std::string(text));
    }
    void OnStartCombatReply(std::string_view id, std::string_view status, bool failed) override
    {
        // A failure reads "start street_fight failed: " and a reply "start street_fight -> ", each
        // followed by the status text.
        Lines.push_back(std::string("start ") + std::string(id) + (failed ? " failed: " : " -> ") +
                        std::string(status));
    }
    void OnEncounterResolved(std::string_view id, const EvtEncounterResolved&) override
    {
        Lines.push_back(std::string(id) + " resolved");
    }
};

} // namespace Ruvadi::Combat::Presentation::Testing
