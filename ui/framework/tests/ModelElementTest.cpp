// The model element: loading a character or the player's avatar is announced once per frame, an avatar update
// carries the look and a reset the control calls, unloading is heard at once and leaves no avatar state, and the
// loaded model's report runs the callback between the interaction triggers.

#include "ui/framework/elements/ModelElement.h"

#include "protocol/heroes/PlayerAvatar.msg.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::OperationCase;
using Strings = std::vector<std::string>;

// The avatar state of a record: (unload, avatar, update).
struct Flags
{
    bool Unload;
    bool Avatar;
    bool Update;
};

// Call it with the flags in the order unload, avatar, update: {false, true, false} is an avatar on
// show with no update waiting.
void ExpectFlags(const ModelElementData& data, Flags expected)
{
    EXPECT_EQ(data._unloadModel, expected.Unload);
    EXPECT_EQ(data._isAvatar, expected.Avatar);
    EXPECT_EQ(data._updateAvatar, expected.Update);
}

// Makes a new look each time, so a test that checks sharing must keep the pointer and compare with
// that.
std::shared_ptr<const Protos::Gmt::PlayerAvatar> Look()
{
    return std::make_shared<const Protos::Gmt::PlayerAvatar>();
}

TEST(ModelElement, EachOperationWritesItsFieldsWithItsNotification)
{
    const auto look = Look();
    // Each case gives a name, the calls, the expected notifications in order, a check of the
    // record as notified and, if needed, one of the record afterwards. Calls made in the same case
    // share a frame.
    const std::vector<OperationCase<ModelElement>> cases = {
        {"character",
         [](ModelElement& e) { e.LoadCharacterModel("hero_vex", {}); },
         {"deferred"},
         [](const ModelElementData& seen)
         {
             EXPECT_EQ(seen._charId, "hero_vex");
             ExpectFlags(seen, {false, false, false});
         }},
        {"avatar",
         [](ModelElement& e) { e.LoadPlayerAvatar({}); },
         {"deferred"},
         [](const ModelElementData& seen)
         {
             ExpectFlags(seen, {false, true, false});
         }},
        {"avatar update",
         [&](ModelElement& e) { e.UpdatePlayerAvatar(look); },
         {"deferred"},
         [&](const ModelElementData& seen)
         {
             // An update alone also marks the model as an avatar, with no LoadPlayerAvatar before
             // it.
             ExpectFlags(seen, {false, true, true});
             EXPECT_EQ(seen._customData, look) << "shared, not copied";
             // The update brings a function along with it, through which the control reports that
             // it has taken the new look.
             EXPECT_TRUE(seen._resetUpdateFlag);
         }},
        {"character and avatar in one frame",
         [&](ModelElement& e)
         {
             e.LoadCharacterModel("hero_vex", {});
             e.UpdatePlayerAvatar(look);
         },
         {"deferred"},
         [](const ModelElementData& seen)
         {
             // The avatar update does not erase the character id, so a control that finds both
             // must go by _isAvatar and not by whether _charId is empty.
             EXPECT_EQ(seen._charId, "hero_vex");
             ExpectFlags(seen, {false, true, true});
         }},
        {"unload after an avatar update",
         [&](ModelElement& e)
         {
             e.UpdatePlayerAvatar(look);
             e.UnloadModel();
         },
         {"immediate"},
         [](const ModelElementData& seen) {
             // The update was still waiting when the unload came, yet a single immediate
             // notification covers both. The avatar flags are still set in it, because they are
             // cleared only after the control has been told.
             ExpectFlags(seen, {true, true, true});
         },
         [&](const ModelElementData& after)
         {
             // _unloadModel falls back as well, so a later notification does not ask for the
             // unload again.
             ExpectFlags(after, {false, false, false});
             EXPECT_EQ(after._customData, look) << "the look stays";
         }},
    };
    Testing::RunOperations<ModelElement>([](ElementFixture& f) { return f.Make<ModelElement>("hero_model"); }, cases);
}

TEST(ModelElement, StartsEmptyWithoutNotification)
{
    ElementFixture fixture;
    auto model = fixture.Make<ModelElement>("hero_model");
    auto& probe = fixture.Probe(model);
    // Attaching the probe and running a pass would bring out a notification left over from
    // construction.
    fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    const ModelElementData data = model->Data();
    EXPECT_EQ(data._elementId, "hero_model");
    EXPECT_EQ(data._charId, "");
    ExpectFlags(data, {false, false, false});
    EXPECT_EQ(data._customData, nullptr);
    // Empty until an avatar update supplies it, so it must be tested before it is called.
    EXPECT_FALSE(data._resetUpdateFlag);
}

TEST(ModelElement, TheControlsResetClearsThePendingUpdateWithoutNotification)
{
    ElementFixture fixture;
    auto model = fixture.Make<ModelElement>("hero_model");
    auto& probe = fixture.Probe(model);
    model->UpdatePlayerAvatar(Look());
    fixture.Pass();
    ASSERT_EQ(probe.Kinds(), Strings{"deferred"});
    // Calls the reset from the probe's copy of the record, as a control would. The function
    // reaches the element itself, so the change shows in GetData and not just in the copy.
    probe.Notifications.back().Data._resetUpdateFlag();
    // Only the update flag falls; the model is still an avatar.
    ExpectFlags(model->GetData(), {false, true, false});
    fixture.Pass();
    EXPECT_EQ(probe.Kinds(), Strings{"deferred"}) << "no further notification";
}

TEST(ModelElement, AResetHeldPastTheElementDoesNothing)
{
    // Declared outside the block so that it outlives both the fixture and the element.
    std::function<void()> reset;
    {
        ElementFixture fixture;
        auto model = fixture.Make<ModelElement>("hero_model");
        model->UpdatePlayerAvatar(Look());
        // The function is in the record as soon as the update is called, so no frame has to run
        // first.
        reset = model->Data()._resetUpdateFlag;
    }
    // Guards against an empty pass: an empty function would say nothing about the element's
    // lifetime, and calling it would throw.
    ASSERT_TRUE(reset);
    reset(); // the element is gone: a dangling reset would touch freed memory
}

TEST(ModelElement, UnloadingEndsTheAvatarStateAlsoWhenTheControlFails)
{
    ElementFixture fixture;
    auto model = fixture.Make<ModelElement>("hero_model");
    auto& probe = fixture.Probe(model);
    model->UpdatePlayerAvatar(Look());
    // The unload notifies before it clears the flags, so an exception from the control leaves in
    // between. The clearing has to happen on that path too, or the next load would inherit the
    // avatar state.
    probe.OnNotified = [](const ModelElementData&)
    {
        throw std::runtime_error("control broke");
    };
    // The exception is not swallowed: it reaches the caller of UnloadModel.
    EXPECT_THROW(model->UnloadModel(), std::runtime_error);
    ExpectFlags(model->GetData(), {false, false, false});
}

TEST(ModelElement, TheLoadedModelRunsTheLatestCallbackBetweenTheTriggers)
{
    ElementFixture fixture;
    auto model = fixture.Make<ModelElement>("hero_model");
    Strings ran;
    const std::string full = std::string(ElementFixture::kController) + ".hero_model";

    model->OnInteraction();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(fixture.TriggerLines(), (Strings{"before " + full, "after " + full})) << "no callback, both triggers";

    // Each callback notes how many trigger lines exist when it runs, which fixes its place in the
    // order. The first interaction left 2 lines and the second adds its before line, so the
    // callback sees 3, and the after line makes 4.
    model->LoadCharacterModel("hero_vex",
                              [&] { ran.push_back("hero " + std::to_string(fixture.TriggerLines().size())); });
    // Replaces the callback of the character load, which therefore never runs.
    model->LoadPlayerAvatar([&] { ran.push_back("avatar " + std::to_string(fixture.TriggerLines().size())); });
    model->OnInteraction();
    EXPECT_EQ(ran, Strings{"avatar 3"}) << "the later load's callback, after the second before-trigger";
    EXPECT_EQ(fixture.TriggerLines().size(), 4U);
    EXPECT_TRUE(fixture.Tutorials().Asked.empty()) << "no tutorial gate";
}

} // namespace
} // namespace Ruvadi::UI::Framework
