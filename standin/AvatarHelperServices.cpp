#include "standin/AvatarHelperServices.h"

#include "avatar/AliasNameGenerator.h"
#include "avatar/RandomAvatarSource.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "standin/AvatarAppContent.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

// First names, and last names: one with an upper-case first letter follows a space, any other joins directly.
constexpr std::string_view kAliasNames = R"({
  "firstNames": ["Red", "Blue", "Swift", "Iron", "Night", "Storm", "Silver", "Ember", "Frost", "Shadow", "Copper",
                 "Wild", "Quiet", "Bright", "Stone"],
  "lastNames": ["Fox", "Hawk", "Raven", "Wolf", "Lynx", "Otter", "Falcon", "Heron", "ling", "wing", "shade", "fall",
                "runner", "Warden", "Spark"]
})";

} // namespace

void AvatarHelperServices::Create()
{
    Core::Singleton<Avatar::IAliasNameGenerator>::Set(std::make_shared<Avatar::AliasNameGenerator>());
    Core::Singleton<Combat::Core::IRandomAvatarSource>::Set(std::make_shared<Avatar::RandomAvatarSource>());
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // none outside a run: no content to register
        RegisterContent(*runtime);
}

void AvatarHelperServices::RegisterContent(Engine::Runtime& runtime)
{
    runtime.Content().Register(
        Avatar::AliasNameGenerator::kAssetAddress,
        std::make_shared<Engine::TextAsset>(Avatar::AliasNameGenerator::NamesFile, std::string(kAliasNames)));
    AvatarAppContent::GiveGuids(runtime, {Avatar::AliasNameGenerator::kAssetAddress});
}

} // namespace Ruvadi::App
