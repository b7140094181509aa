#pragma once
// Random aliases for the player: one first name and one last name drawn from the word lists of the content asset
// "AliasNames-text" (a JSON object {"firstNames": [...], "lastNames": [...]}). A last name that starts with an
// upper-case letter is joined with a space ("Red Fox"), any other directly ("Redling"). Installed in the service
// locator at boot (under IAliasNameGenerator); the avatar manager loads the lists each time it comes up. Main thread
// only.
//
//     AliasNameGenerator names;
//     names.Init();                                  // when the avatar system comes up
//     const std::string alias = names.GenerateRandomName(limit, random);

#include "avatar/IAliasNameGenerator.h"
#include "core/LogGroup.h"
#include "core/Result.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class RandomSource;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{
class IAssetList;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Avatar
{

// The two word lists.
struct AliasNameData
{
    std::vector<std::string> FirstNames;
    std::vector<std::string> LastNames;

    // One entry drawn uniformly over the whole list; empty for an empty list.
    [[nodiscard]] std::string GetFirstName(Engine::RandomSource& random) const;
    [[nodiscard]] std::string GetLastName(Engine::RandomSource& random) const;
};

class AliasNameGenerator final : public IAliasNameGenerator
{
public:
    static constexpr const char* NamesFile = "AliasNames";
    static constexpr const char* kAssetAddress = "AliasNames-text";
    // Draws before the shortest fitting combination is taken instead.
    static constexpr int kMaxDraws = 100;

    AliasNameGenerator();
    AliasNameGenerator(const AliasNameGenerator&) = delete;
    AliasNameGenerator& operator=(const AliasNameGenerator&) = delete;
    ~AliasNameGenerator() override;

    // Starts loading the word lists through the asset loader; a failed load or a malformed list keeps the lists
    // held before (logged at Error).
    void Init() override;
    // Replaces the lists with those of a JSON text; a malformed text is an error and the old lists stay.
    [[nodiscard]] Core::Result<void> LoadFromText(std::string_view json);

    // A random alias of at most characterLimit UTF-16 code units (the limit itself allowed; 0 or less means no
    // limit). After kMaxDraws draws over the limit, the shortest fitting combination of the lists; when none fits,
    // the empty text with a warning. The empty text (logged) while no lists are loaded.
    [[nodiscard]] std::string GenerateRandomName(int characterLimit, Engine::RandomSource& random) const;
    // The same with the limit of the avatar system's UI configuration and the engine's random source.
    [[nodiscard]] std::string GenerateRandomName() const override;

    [[nodiscard]] const std::optional<AliasNameData>& Names() const { return m_allNames; }
    [[nodiscard]] bool HasNames() const override { return m_allNames.has_value(); }

    // The alias of a first and a last name, as the draw joins them.
    [[nodiscard]] static std::string Join(std::string_view first, std::string_view last);

    static const Core::LogGroup& Log();

private:
    std::optional<AliasNameData> m_allNames;
    std::shared_ptr<Boot::Content::IAssetList> m_list;
    // A load that completes after the generator is gone finds this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar
