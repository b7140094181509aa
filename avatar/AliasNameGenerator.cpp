#include "avatar/AliasNameGenerator.h"

#include "avatar/api/IAvatarManager.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>

namespace Ruvadi::Avatar
{

namespace
{

[[nodiscard]] std::string Draw(const std::vector<std::string>& list, Engine::RandomSource& random)
{
    if (list.empty())
        return {};
    return list[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(list.size())))];
}

// Upper-case letters of the scripts the word lists are written in: Basic Latin, Latin-1, Latin Extended-A, Greek
// and Cyrillic ("Élan" and "Øre" are joined with a space as "Fox" is).
[[nodiscard]] bool IsUpperCaseLetter(std::uint16_t unit)
{
    if (unit >= 'A' && unit <= 'Z')
        return true;
    if (unit >= 0x00C0 && unit <= 0x00DE)
        return unit != 0x00D7; // the multiplication sign
    if ((unit >= 0x0100 && unit <= 0x0137) || (unit >= 0x014A && unit <= 0x0177))
        return unit % 2 == 0;
    if ((unit >= 0x0139 && unit <= 0x0148) || (unit >= 0x0179 && unit <= 0x017E))
        return unit % 2 == 1;
    if (unit == 0x0178)
        return true;
    if (unit >= 0x0391 && unit <= 0x03A9)
        return unit != 0x03A2; // no capital final sigma
    return unit >= 0x0400 && unit <= 0x042F;
}

[[nodiscard]] bool StartsUpperCase(std::string_view text)
{
    if (text.empty())
        return false;
    const std::vector<std::uint16_t> units = Core::ToUtf16(text);
    return !units.empty() && IsUpperCaseLetter(units.front());
}

[[nodiscard]] std::size_t Length(std::string_view text)
{
    return Core::ToUtf16(text).size();
}

// What a last name adds to an alias: its length and the space before an upper-case one.
[[nodiscard]] std::size_t JoinedLength(std::string_view last)
{
    return Length(last) + (StartsUpperCase(last) ? 1 : 0);
}

[[nodiscard]] bool Fits(std::string_view candidate, int characterLimit)
{
    return !candidate.empty() && (characterLimit <= 0 || Length(candidate) <= static_cast<std::size_t>(characterLimit));
}

// The shortest entry and the shortest non-empty one (a combination may be empty only when both parts are); for an
// empty list the one empty entry the draw gives.
template <class LengthOf>
[[nodiscard]] std::array<std::string_view, 2> Shortest(const std::vector<std::string>& list, LengthOf lengthOf)
{
    if (list.empty())
        return {std::string_view(), std::string_view()};
    std::size_t best = 0;
    std::size_t bestNonEmpty = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::size_t length = lengthOf(list[i]);
        if (length < lengthOf(list[best]))
            best = i;
        if (length > 0 && (bestNonEmpty == list.size() || length < lengthOf(list[bestNonEmpty])))
            bestNonEmpty = i;
    }
    return {list[best], list[bestNonEmpty == list.size() ? best : bestNonEmpty]};
}

} // namespace

std::string AliasNameData::GetFirstName(Engine::RandomSource& random) const
{
    return Draw(FirstNames, random);
}

std::string AliasNameData::GetLastName(Engine::RandomSource& random) const
{
    return Draw(LastNames, random);
}

const Core::LogGroup& AliasNameGenerator::Log()
{
    // The avatar system's own group: the word lists are its content.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.manager", Core::LogLevel::Error);
    return s_log;
}

AliasNameGenerator::AliasNameGenerator() = default;

AliasNameGenerator::~AliasNameGenerator()
{
    if (m_list)
        m_list->Dispose();
}

void AliasNameGenerator::Init()
{
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none outside a run: nothing to load
    if (loader == nullptr)
    {
        Log().Error("alias names failed to load: no asset loader");
        return;
    }
    if (m_list)
        m_list->Dispose();
    m_list = loader->CreateList();
    m_list->AddAsset(std::string_view(kAssetAddress));
    auto list = m_list;
    m_list->Load().OnCompleted(
        [this, life = std::weak_ptr<int>(m_life), list](const Engine::AsyncOperation& done)
        {
            if (life.expired() || list != m_list)
                return;
            const Engine::TextAsset* asset = nullptr;
            if (done.Status() == Engine::AsyncOperationStatus::Succeeded)
            {
                asset = list->GetAsset<Engine::TextAsset>(std::string_view(NamesFile));
                if (asset == nullptr)
                    asset = list->GetAsset<Engine::TextAsset>(std::string_view(kAssetAddress));
            }
            if (asset == nullptr)
            {
                Log().Error("alias names failed to load: {0}", done.Error());
                return;
            }
            if (auto loaded = LoadFromText(asset->Text()); !loaded)
                Log().Error("alias names failed to load: {0}", loaded.Error().Message);
            list->Dispose();
            m_list.reset();
        });
}

Core::Result<void> AliasNameGenerator::LoadFromText(std::string_view json)
{
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "the word lists are not a JSON object");
    AliasNameData data;
    for (auto [key, list] : {std::pair{"firstNames", &data.FirstNames}, std::pair{"lastNames", &data.LastNames}})
    {
        const auto found = parsed.find(key);
        if (found == parsed.end() || !found->is_array())
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                            std::string("the word lists have no array ") + key);
        for (const auto& entry : *found)
        {
            if (!entry.is_string())
                return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                                std::string("an entry of ") + key + " is not a string");
            list->push_back(entry.get<std::string>());
        }
    }
    m_allNames = std::move(data);
    return Core::Result<void>::Ok();
}

std::string AliasNameGenerator::Join(std::string_view first, std::string_view last)
{
    std::string alias(first);
    if (StartsUpperCase(last))
        alias += ' ';
    alias += last;
    return alias;
}

std::string AliasNameGenerator::GenerateRandomName(int characterLimit, Engine::RandomSource& random) const
{
    if (!m_allNames)
    {
        Log().Error("no alias names found, make sure the asset was properly loaded");
        return {};
    }
    for (int draw = 0; draw < kMaxDraws; ++draw)
    {
        const std::string first = m_allNames->GetFirstName(random);
        std::string candidate = Join(first, m_allNames->GetLastName(random));
        if (Fits(candidate, characterLimit))
            return candidate;
    }
    // The length of a combination is the first name's plus what the last name adds, so the shortest one pairs the
    // shortest of each list (one of them non-empty, as an empty alias is no alias).
    const auto firsts = Shortest(m_allNames->FirstNames, [](std::string_view text) { return Length(text); });
    const auto lasts = Shortest(m_allNames->LastNames, JoinedLength);
    std::string best;
    for (const std::string_view first : firsts)
        for (const std::string_view last : lasts)
        {
            std::string candidate = Join(first, last);
            if (Fits(candidate, characterLimit) && (best.empty() || Length(candidate) < Length(best)))
                best = std::move(candidate);
        }
    if (best.empty())
        Log().Warning("no alias of the word lists fits the limit of {0} characters", characterLimit);
    return best;
}

std::string AliasNameGenerator::GenerateRandomName() const
{
    const auto* avatars = Core::Singleton<IAvatarManager>::Get(); // absent: no UI configuration, so no limit
    const auto* config = avatars != nullptr ? avatars->UIConfig() : nullptr;
    const int limit = config != nullptr ? config->AliasNameCharacterLimit : 0;
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // outside a run: a source of the default seed
        return GenerateRandomName(limit, runtime->Extension<Engine::RandomSource>());
    Engine::RandomSource random;
    return GenerateRandomName(limit, random);
}

} // namespace Ruvadi::Avatar
