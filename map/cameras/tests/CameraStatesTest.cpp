/*
 * Follows a change of view state from the blend table to the cameras on screen. CameraStateTags
 * looks up the blend between the last state and the new one and sends an EvtCameraTargetUpdate;
 * the CameraLerpBlend scripts that carry the event's tag take over the new target, and the next
 * Update of their instance moves its camera. The fixture also listens on that channel and records
 * what was sent, so tests can check the events themselves or their effect.
 */
#include "core/StaticCh.h"
#include "map/api/CameraBlendOptions.h"
#include "map/api/CameraStateTags.h"
#include "map/cameras/CameraBlends.h"
#include "map/cameras/CameraInstance.h"
#include "map/cameras/tests/CameraTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Cameras
{
namespace
{

// The table answers a change out of None with a cut. Side is left out of the table and the tag
// lists below, so that it reaches the behaviour for unlisted states.
enum class ViewState
{
    None = 0,
    Overview = 1,
    Close = 2,
    Side = 3,
};

std::shared_ptr<CameraBlendOptions<ViewState>> Table()
{
    // Entries are directional: Overview to Close takes 1 s with easing, the way back 0.5 s and
    // linear. If a later entry for a pair won, the 9 s would show up in the results.
    auto blends = std::make_shared<CameraBlendOptions<ViewState>>();
    blends->Blends = {
        {ViewState::Overview, ViewState::Close, 1.0f, BlendType::EaseInEaseOut},
        {ViewState::Close, ViewState::Overview, 0.5f, BlendType::Linear},
        {ViewState::Overview, ViewState::Close, 9.0f, BlendType::Linear}, // a second entry for the pair: unused
    };
    return blends;
}

TEST(CameraBlendOptionsTest, TheTableGivesCutsListedBlendsAndTheDefault)
{
    struct Case
    {
        ViewState Previous;
        ViewState Next;
        float Time;
        BlendType Blend;
    };
    // A time of -1 stands for a cut, which is distinct from any blend length in the table.
    const Case cases[] = {
        {ViewState::None, ViewState::Close, -1.0f, BlendType::Linear},           // the first change cuts
        {ViewState::Close, ViewState::Close, -1.0f, BlendType::Linear},          // the same state cuts
        {ViewState::Overview, ViewState::Close, 1.0f, BlendType::EaseInEaseOut}, // the first entry wins
        {ViewState::Close, ViewState::Overview, 0.5f, BlendType::Linear},
        {ViewState::Side, ViewState::Overview, 1.0f, BlendType::Linear}, // unlisted: one second, linear
    };
    const auto table = Table();
    for (const Case& c : cases)
    {
        const BlendOptionsDataWrapper how = table->GetBlendTime(c.Previous, c.Next);
        // Exact comparison is fine here, since -1, 0.5 and 1 are all exact as floats.
        EXPECT_EQ(how.Time, c.Time) << static_cast<int>(c.Previous) << " -> " << static_cast<int>(c.Next);
        EXPECT_EQ(how.Blend, c.Blend) << static_cast<int>(c.Previous) << " -> " << static_cast<int>(c.Next);
    }
}

class CameraStatesTest : public testing::Test
{
protected:
    // The handler writes to m_updates through this. Members are built in declaration order, so the
    // vector exists before the subscription and is destroyed after it; moving m_sent above
    // m_updates would break that.
    CameraStatesTest()
        : m_sent(Core::StaticCh<EvtCameraTargetUpdate>::Subscribe([this](const EvtCameraTargetUpdate& update)
                                                                  { m_updates.push_back(update); }))
    {
    }

    Testing::CameraWorld m_world;
    std::vector<EvtCameraTargetUpdate> m_updates;
    Core::ChList m_sent;
};

TEST_F(CameraStatesTest, EachChangeNamesTheStatesCameraWithTheBlendFromTheLastState)
{
    CameraStateTags<ViewState> tags({ViewState::Overview, ViewState::Close}, {"OverviewCam", "CloseCam"}, Table());
    tags.UpdateCameraTarget(ViewState::Overview);
    tags.UpdateCameraTarget(ViewState::Close);
    tags.UpdateCameraTarget(ViewState::Close);
    tags.UpdateCameraTarget(ViewState::Side); // not listed

    // Four calls make four events: repeating Close and asking for the unlisted Side both still
    // send one.
    ASSERT_EQ(m_updates.size(), 4u);
    const struct
    {
        // In order: the first change cuts, Overview to Close takes the listed 1 s, Close to Close
        // cuts, and Close to Side is in no entry and gets the default 1 s.
        std::string Target;
        float Time;
    } expected[] = {{"OverviewCam", -1.0f}, {"CloseCam", 1.0f}, {"CloseCam", -1.0f}, {"", 1.0f}};
    for (std::size_t i = 0; i < m_updates.size(); ++i)
    {
        EXPECT_EQ(m_updates[i].Tag, "OutputCamera");
        EXPECT_EQ(m_updates[i].Target, expected[i].Target) << i;
        EXPECT_EQ(m_updates[i].BlendOptions.Time, expected[i].Time) << i;
    }
    // An unlisted state is still remembered, so the next blend would be looked up from Side.
    EXPECT_EQ(tags.LastState(), ViewState::Side);
}

TEST_F(CameraStatesTest, OneChangeRetargetsTheOutputOfEveryLoadedInstance)
{
    std::vector<std::unique_ptr<CameraInstance>> instances;
    for (const char* name : {"Combat", "Map"})
    {
        Engine::GameObject& prefab = m_world.Template(name);
        // Both templates get an output script with the same tag, so a single event has to reach
        // both instances.
        m_world.Script<CameraLerpBlend>(prefab, "Output", 10, {"OutputCamera"});
        instances.push_back(std::make_unique<CameraInstance>(prefab, nullptr));
    }
    m_world.Tagged("CloseCam", Engine::Vector3(4.0f, 0.0f, 0.0f));

    CameraStateTags<ViewState> tags({ViewState::Overview, ViewState::Close}, {"OverviewCam", "CloseCam"}, Table());
    // This is the first change, so it cuts, and one update of 0.1 s is enough to arrive at x 4. A
    // blend of 1 s would still be under way.
    tags.UpdateCameraTarget(ViewState::Close);
    for (auto& instance : instances)
    {
        instance->Update(0.1f);
        // Each instance holds a single script, so index 0 is its output.
        const auto* output = dynamic_cast<const CameraLerpBlend::Instance*>(instance->UpdateOrder()[0]);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->LerpTarget(), "CloseCam");
        EXPECT_EQ(instance->GetRenderingCamera()->Owner().GetTransform().Position().x, 4.0f);
    }
}

TEST_F(CameraStatesTest, EventsWhoseTagNoScriptCarriesChangeNothing)
{
    Engine::GameObject& prefab = m_world.Template("View");
    m_world.Script<CameraLerpBlend>(prefab, "Output", 10, {"OutputCamera"})._lerpTarget = "Start";
    // Given no tags at all, to show that such a script is not reached by events, not even by the
    // one below whose own tag is empty.
    auto& untagged = m_world.Script<CameraLerpBlend>(prefab, "Untagged", 20);
    untagged._lerpTarget = "Start";
    CameraInstance instance(prefab, nullptr);

    Core::StaticCh<EvtCameraTargetUpdate>::Send(EvtCameraTargetUpdate{.Tag = "Elsewhere", .Target = "Other"});
    Core::StaticCh<EvtCameraPriorityUpdate>::Send(EvtCameraPriorityUpdate{.Tag = "Elsewhere", .Priority = 99});
    Core::StaticCh<EvtCameraPriorityUpdate>::Send(EvtCameraPriorityUpdate{.Tag = "", .Priority = 99});
    for (const ICameraScriptInstance* script : instance.UpdateOrder())
    {
        const auto* blend = dynamic_cast<const CameraLerpBlend::Instance*>(script);
        EXPECT_EQ(blend->LerpTarget(), "Start");
        // The priorities start at 10 and 20, so 99 could only have come from one of the events.
        EXPECT_NE(blend->GetPriority(), 99);
    }

    // The matching tag shows that the channel works, so the silence above was due to the tags. The
    // new priority must reach both the script and its camera state, while Untagged at index 1
    // keeps its 20.
    Core::StaticCh<EvtCameraPriorityUpdate>::Send(EvtCameraPriorityUpdate{.Tag = "OutputCamera", .Priority = 99});
    EXPECT_EQ(instance.UpdateOrder()[0]->GetPriority(), 99);
    EXPECT_EQ(instance.UpdateOrder()[0]->GetCameraState()->Priority, 99);
    EXPECT_EQ(instance.UpdateOrder()[1]->GetPriority(), 20);
}

} // namespace
} // namespace Ruvadi::Map::Cameras
