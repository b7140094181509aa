/*
 * Turns a token reference, a type in m_type and a key in m_key, into display text. The
 * two-argument ResolveReference passes the TextManager singleton to the three-argument one, which
 * switches on the type. Most types build a key from a table, m_key and a field word and look it up
 * in the manager; the rest parse m_key as a number, pick an entry of the token body or ask the
 * manager's game facts. Failures are not reported: what cannot be resolved comes back as an empty
 * string.
 */
#include "ui/framework/text/TextReference.h"

#include "ui/framework/text/TextManager.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

namespace Ruvadi::UI::Framework
{

using namespace Text;
namespace
{

// The lookup's success flag is dropped, so a caller cannot tell a missing key from a key whose
// text is empty. A null manager gives the empty string.
std::string Lookup(const ITextManager* manager, const std::string& key)
{
    std::string value;
    if (manager != nullptr)
    {
        (void)manager->TryRetrieveValueForKey(key, value);
    }
    return value;
}

// The order is table, key, field: a Task token with key "X" and field 'n' passes "Task", "X",
// "Name".
std::string Joined(std::string_view table, std::string_view key, std::string_view field)
{
    return TextManager::DeriveKey({table, key, field});
}

} // namespace

// An index past the end falls back to the first entry. With the body {"he", "she", "they"}, 2
// gives "they", 5 gives "he" and -1 gives the empty string.
std::string TextReference::ProcessTokenBody(const std::vector<std::string>& tokenBody, long long index)
{
    if (tokenBody.empty() || index < 0)
    {
        return {};
    }
    // The cast has to follow the negative check: -1 would turn into a huge value and select the
    // first entry instead of nothing.
    const auto at = static_cast<unsigned long long>(index);
    return at < tokenBody.size() ? tokenBody[static_cast<std::size_t>(at)] : tokenBody[0];
}

// Zero shares the first form with one. With {"hero", "heroes"}, 0 and 1 give "hero" and 2 gives
// "heroes"; with {"hero"} alone, 2 falls back to "hero".
std::string Text::ProcessPlurality(const std::vector<std::string>& tokenBody, const DecimalText& amount)
{
    return TextReference::ProcessTokenBody(tokenBody, amount.IsZero() || amount.IsOne() ? 0 : 1);
}

// The 'g' field ignores the table: it reads the metadata stored under m_key itself and picks from
// the body.
std::string TextReference::ProcessGeneralFields(std::string_view table, char field,
                                                const std::vector<std::string>& body, const ITextManager* manager) const
{
    switch (field)
    {
    case 'n':
        return Lookup(manager, Joined(table, m_key, "Name"));
    case 'd':
        return Lookup(manager, Joined(table, m_key, "Description"));
    case 's':
        return Lookup(manager, Joined(table, m_key, "ShortDescription"));
    case 'g':
    {
        const TextMetaData* meta = nullptr;
        // The order matters: the null test guards the call, and meta is read below only once the
        // call has succeeded. A non-empty body keeps `last` at 0 or more.
        if (manager == nullptr || !manager->TryRetrieveMetadataForKey(m_key, meta) || body.empty())
        {
            return {};
        }
        // Clamping makes a gender past the end pick the last entry, where ProcessTokenBody alone
        // would pick the first. With two entries and Gender 2, the index becomes 1.
        const long long last = static_cast<long long>(body.size()) - 1;
        return ProcessTokenBody(body, std::min<long long>(meta->Gender, last));
    }
    default:
        return {};
    }
}

std::string TextReference::ResolveReference(std::string_view fieldName, const std::vector<std::string>& tokenBody) const
{
    return ResolveReference(fieldName, tokenBody, &TextManager::Instance());
}

std::string TextReference::ResolveReference(std::string_view fieldName, const std::vector<std::string>& tokenBody,
                                            const ITextManager* manager) const
{
    // The culture and the game's facts belong to the text manager itself; another implementation has neither. Its
    // class is final, so its own type says whether the manager is one: a cheaper test than the cast, and every token
    // asks it.
    static_assert(std::is_final_v<TextManager>);
    // The null test comes first because typeid on a dereferenced null pointer throws. When `own`
    // stays null, numbers use the invariant culture, and player and pronoun tokens resolve to
    // nothing.
    const auto* own = manager != nullptr && typeid(*manager) == typeid(TextManager)
                          ? static_cast<const TextManager*>(manager)
                          : nullptr;
    // Only the first character counts, so "n" and "name" are the same field. The blank used for an
    // empty name matches no field letter.
    const char field = fieldName.empty() ? ' ' : fieldName[0];
    const auto general = [&](std::string_view table)
    {
        return ProcessGeneralFields(table, field, tokenBody, manager);
    };
    // Narrower than `general`: 's' and 'g' give the empty string here.
    const auto nameOrDescription = [&](std::string_view table) -> std::string
    {
        if (field == 'n')
        {
            return Lookup(manager, Joined(table, m_key, "Name"));
        }
        if (field == 'd')
        {
            return Lookup(manager, Joined(table, m_key, "Description"));
        }
        return {};
    };
    const Culture& culture = own != nullptr ? own->GetCulture() : Culture::Invariant();
    switch (m_type)
    {
    case TokenTypeEnum::AwayMission:
        return nameOrDescription("AwayMission");
    case TokenTypeEnum::Faction:
    case TokenTypeEnum::Trait:
        return general("Common");
    case TokenTypeEnum::Character:
    {
        // Characters have their own letters: 's' means IdentityShort here, not ShortDescription,
        // and 'd' gives nothing.
        std::string_view name;
        switch (field)
        {
        case 'b':
            name = "Bio";
            break;
        case 'h':
            name = "HeroName";
            break;
        case 'i':
            name = "IdentityFull";
            break;
        case 'n':
            name = "FullName";
            break;
        case 's':
            name = "IdentityShort";
            break;
        case 't':
            name = "ShortSpecific";
            break;
        case 'p':
        {
            // The callback may be unset, so it is tested before the call.
            if (own == nullptr || !own->Facts().CharacterPronouns)
            {
                return {};
            }
            const auto pronouns = own->Facts().CharacterPronouns(m_key);
            return pronouns.has_value() ? ProcessTokenBody(tokenBody, *pronouns) : std::string();
        }
        default:
            return {};
        }
        return Lookup(manager, Joined("CharacterInfo", m_key, name));
    }
    case TokenTypeEnum::String:
        // The key is itself the text; neither the manager nor the field is consulted.
        return m_key;
    case TokenTypeEnum::Equipables:
        return general("CombatCoreEquipable");
    case TokenTypeEnum::Effect:
    case TokenTypeEnum::TaskType:
        return nameOrDescription("Common");
    case TokenTypeEnum::GearCategory:
        return general("GearCategory");
    case TokenTypeEnum::ShotItem:
        return general("RiftRescue");
    case TokenTypeEnum::VaultItem:
    case TokenTypeEnum::VaultType:
        return general("Vault");
    case TokenTypeEnum::Task:
        return general("Task");
    case TokenTypeEnum::AltRealities:
        return general("AltRealities");
    case TokenTypeEnum::CampaignChapter:
        if (field == 't')
        {
            return Lookup(manager, Joined("CampaignChapter", m_key, "Title"));
        }
        if (field == 'd')
        {
            return Lookup(manager, Joined("CampaignChapter", m_key, "Description"));
        }
        return {};
    case TokenTypeEnum::Number:
    {
        // The same culture parses and formats, so separators are read and written by one set of
        // rules.
        const auto number = ParseDecimal(m_key, culture);
        return number.has_value() ? FormatDecimal(*number, culture) : std::string();
    }
    case TokenTypeEnum::CombatAbilities:
        return general("CombatAbilities");
    case TokenTypeEnum::Player:
    {
        if (own == nullptr)
        {
            return {};
        }
        const TextFacts& facts = own->Facts();
        if (field == 'c')
        {
            const auto alias = facts.PlayerAlias ? facts.PlayerAlias() : std::nullopt;
            return alias.value_or(std::string());
        }
        if (field == 'n' || field == 'p')
        {
            const auto profile = facts.Profile ? facts.Profile() : std::nullopt;
            if (!profile.has_value())
            {
                return {};
            }
            return field == 'n' ? profile->PlayerName : ProcessTokenBody(tokenBody, profile->Pronouns);
        }
        return {};
    }
    case TokenTypeEnum::Resource:
        return general("Resource");
    case TokenTypeEnum::Target:
    case TokenTypeEnum::Filter:
    {
        // The whole "Common." key goes to TryResolveString with no field word added; field and
        // body are ignored.
        std::string text;
        if (manager != nullptr)
        {
            (void)manager->TryResolveString(std::string("Common.") + m_key, text, nullptr);
        }
        return text;
    }
    case TokenTypeEnum::Plurality:
    {
        // The number only selects the body entry; it does not appear in the result.
        const auto number = ParseDecimal(m_key, culture);
        if (!number.has_value())
        {
            return {};
        }
        return ProcessPlurality(tokenBody, *number);
    }
    case TokenTypeEnum::CrimeType:
        return general("CrimeType");
    case TokenTypeEnum::RuvadiPouLabel:
        return general("RuvadiPouLabel");
    }
    return {};
}

} // namespace Ruvadi::UI::Framework
