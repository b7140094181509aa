/*
 * Checks what a PlayerAvatarActor asks its mesh assembler for and which of its fields reach its
 * hash. A recording assembler stands in for a real one: it notes each request and returns no
 * instance, so the tests judge the request and not a built mesh. The actor's lookups are static
 * and the template manager is a singleton, so the test that needs them replaces both and clears
 * the lookups again before its first assertion.
 */
#include "cinematics/actors/PlayerAvatarActor.h"

#include "avatar/AvatarVariantData.h"
#include "avatar/api/AvatarMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "cinematics/XHash.h"
#include "cinematics/actors/tests/IntRecorder.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "core/xfer/IXfer.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "state/api/IGmtManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// Records the placements it is asked for.
class RecordingAssembler final : public Avatar::Mesh::IMeshAssembler
{
public:
    // One request flattened into plain values, because the mesh data arrives by reference and the
    // record is read after the call has returned.
    struct Asked
    {
        bool Avatar = false;
        std::string Bot;
        std::string Variant;
        // True when the variant data carried a lookup function and that function gave a proto for
        // the probe key "x".
        bool VariantLooksUp = false;
        Engine::Transform* Parent = nullptr;
        // Kept optional so that a request without a layer differs from one for layer 0.
        std::optional<int> Layer;
    };
    std::vector<Asked> Calls;

    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int> layer) override
    {
        Asked asked;
        asked.Parent = data.Parent;
        asked.Layer = layer;
        // Mesh data of another type is still recorded, with Avatar false and empty texts, so a
        // wrong request fails an expectation and not the cast.
        if (const auto* avatar = dynamic_cast<const Avatar::AvatarMeshData*>(&data))
        {
            asked.Avatar = true;
            asked.Bot = avatar->NPCAvatarId;
            if (avatar->VariantData != nullptr)
            {
                asked.Variant = avatar->VariantData->VariantRef;
                asked.VariantLooksUp = avatar->VariantData->GetPlayerAvatarVariantProtoFunc != nullptr &&
                                       avatar->VariantData->GetPlayerAvatarVariantProtoFunc("x") != nullptr;
            }
            EXPECT_EQ(data.Position.x, 0.0f);
        }
        Calls.push_back(asked);
        return nullptr;
    }
};

// Returns the integers in the order XHash wrote them, so that two states can be compared whole or
// slot by slot.
std::vector<std::int32_t> Hash(const PlayerAvatarActor& actor)
{
    IntRecorder xfer;
    actor.XHash(xfer);
    return xfer.Ints;
}

TEST(PlayerAvatarActor, AsksItsAssemblerForTheAvatarAtTheRootWithItsVariantAndBot)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    auto& root = runtime.CreateObject("PlaybackRoot");
    auto assembler = std::make_shared<RecordingAssembler>();
    PlayerAvatarActor actor;
    actor._mesh = assembler;
    actor._playerVariantRef = "Hooded";
    actor._avatarBotId = "Bot";
    // Outside the game the actor's own lookups stand in for the template manager's.
    auto noTemplates = Core::Singleton<State::IGmtManager>::Temp(std::shared_ptr<State::IGmtManager>());
    // The variant lookup ignores its key and hands back an empty proto, which lets the recorder's
    // probe succeed.
    PlayerAvatarActor::SetLookups(
        [](const std::string&) { return std::make_shared<const Protos::Gmt::PlayerAvatarVariantProto>(); }, nullptr);
    (void)actor.CreateMeshInstance(&root, "Character");
    // Static lookups outlive the actor; an ASSERT that fails returns at once and would leave them
    // set for later tests.
    PlayerAvatarActor::SetLookups(nullptr, nullptr);
    ASSERT_EQ(assembler->Calls.size(), 1U);
    const auto& asked = assembler->Calls[0];
    EXPECT_TRUE(asked.Avatar);
    EXPECT_EQ(asked.Bot, "Bot");
    EXPECT_EQ(asked.Variant, "Hooded");
    EXPECT_TRUE(asked.VariantLooksUp);
    EXPECT_EQ(asked.Parent, &root.GetTransform());
    EXPECT_TRUE(asked.Layer.has_value());
    EXPECT_EQ(actor.GetAbstractActorName(), "PlayerAvatar");
}

TEST(PlayerAvatarActor, WithoutAnAssemblerItMakesNothing)
{
    Core::Testing::LogCapture log;
    PlayerAvatarActor actor;
    actor._name = "Cutscene_Player";
    EXPECT_EQ(actor.CreateMeshInstance(nullptr, ""), nullptr);
    EXPECT_EQ(log.Containing("No mesh has been set on Cutscene_Player.").size(), 1U);
}

TEST(PlayerAvatarActor, TheHashCarriesTheAssemblerAndTheVariantButNotTheBot)
{
    PlayerAvatarActor actor;
    actor._mesh = std::make_shared<RecordingAssembler>();
    actor._playerVariantRef = "Hooded";
    const auto first = Hash(actor);
    // Changing the variant below leaves slot 0 as it was, so slot 1 is the one that carries it.
    ASSERT_EQ(first.size(), 2U);
    actor._avatarBotId = "Bot";
    EXPECT_EQ(Hash(actor), first);
    actor._playerVariantRef = "Bareheaded";
    EXPECT_NE(Hash(actor), first);
    EXPECT_EQ(Hash(actor)[0], first[0]);
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
