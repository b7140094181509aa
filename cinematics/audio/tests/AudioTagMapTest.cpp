/*
 * Checks how a tag map turns tags into audio contexts, first for a plain list of tags and then for
 * pairs of a focus and its tags. The fixture fills one map with two mappings and a null between
 * them, and the tests only query it. Results are compared as ordered lists of names, so a change
 * in the order of collection fails as surely as a missing context.
 */
#include "cinematics/audio/AudioContextTagMap.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

std::shared_ptr<const AudioActionContext> Post(const std::string& name)
{
    return AudioEventActionContext::Named(name);
}

std::vector<std::string> Names(const ContextList& contexts)
{
    std::vector<std::string> names;
    for (const auto& context : contexts)
        names.push_back(context->Name());
    return names;
}

class AudioTagMapTest : public testing::Test
{
protected:
    AudioTagMapTest()
    {
        // "sword" and "Sword" differ only in case, so a lookup that ignored case would let
        // Play_Upper into the sword results.
        const auto hero = std::make_shared<EntityAudioContextMapping>(
            "hero", DynamicAudioEventMap{{{"sword", {Post("Play_Sword"), Post("Play_Sword_Ring")}},
                                          {"Sword", {Post("Play_Upper")}},
                                          {"shield", {Post("Play_Shield")}}}});
        const auto crate = std::make_shared<EntityAudioContextMapping>(
            "crate", DynamicAudioEventMap{{{"wood", {Post("Play_Wood")}}, {"sword", {Post("Play_Crate_Sword")}}}});
        // The null sits between the two mappings on purpose: the map must pass over it and still
        // reach the crate, or the Play_Wood and Play_Crate_Sword results go missing.
        m_map.SetAudioContextMappings({hero, nullptr, crate});
    }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Bound to a component made in m_runtime, so it has to be declared after it; members are
    // initialised in order of declaration.
    AudioContextTagMap& m_map = m_runtime.CreateObject("SoundEngineInitializer").AddComponent<AudioContextTagMap>();
};

TEST_F(AudioTagMapTest, ATagQueryCollectsMappingByMappingNodeByNodeExactly)
{
    struct Case
    {
        const char* Name;
        std::vector<std::string> Tags;
        std::vector<std::string> Contexts;
    };
    // In the fourth case the hero's nodes come first (sword, then shield) and the crate's after
    // them (wood, then sword), whatever order the tags are asked in.
    const std::vector<Case> cases{
        {"no tags", {}, {}},
        {"tags no node holds", {"spear", "SHIELD"}, {}},
        {"one tag in two mappings", {"sword"}, {"Play_Sword", "Play_Sword_Ring", "Play_Crate_Sword"}},
        {"the tags' order does not count, the nodes' does",
         {"wood", "shield", "sword"},
         {"Play_Sword", "Play_Sword_Ring", "Play_Shield", "Play_Wood", "Play_Crate_Sword"}},
        {"a tag given twice counts once", {"Sword", "Sword"}, {"Play_Upper"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(m_map.GetAllAudioActionContextsByTags(c.Tags)), c.Contexts) << c.Name;
}

TEST_F(AudioTagMapTest, AFocusQueryCollectsPerFocusOncePerMatchingPairInFirstMatchOrder)
{
    using Focus = AudioContextFocus;
    const std::vector<AudioContextFocusTags> pairs{
        {Focus::prop, {{"wood", "material"}}},
        {Focus::character, {{"sword", "weapon"}, {"sword", "other"}}}, // the first match is enough
        {Focus::character_other, {{"sword", "anything"}}},             // the same tag under a second focus
        {Focus::environment, {}},                                      // empty: skipped
        {Focus::prop, {{"shield", "x"}}},                              // a focus given twice collects twice
    };
    // The walk goes over the nodes, not the pairs. The hero's sword node matches character and
    // character_other, its shield node then opens prop, and the crate's wood node adds to prop. So
    // prop comes last although its pair is given first, and Play_Shield stands before Play_Wood.
    const FocusContexts found = m_map.GetAllAudioActionContextsByTags(pairs);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].first, Focus::character);
    EXPECT_EQ(Names(found[0].second), (std::vector<std::string>{"Play_Sword", "Play_Sword_Ring", "Play_Crate_Sword"}));
    EXPECT_EQ(found[1].first, Focus::character_other);
    EXPECT_EQ(Names(found[1].second), (std::vector<std::string>{"Play_Sword", "Play_Sword_Ring", "Play_Crate_Sword"}));
    EXPECT_EQ(found[2].first, Focus::prop);
    EXPECT_EQ(Names(found[2].second), (std::vector<std::string>{"Play_Shield", "Play_Wood"}));
    // The vector's type is spelled out to pick the overload for focus pairs; the one for plain
    // tags takes a list too.
    EXPECT_TRUE(m_map.GetAllAudioActionContextsByTags(std::vector<AudioContextFocusTags>{}).empty());
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
