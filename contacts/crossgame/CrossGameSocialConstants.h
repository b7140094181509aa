#pragma once
// The values the cross-game screens share: the two button colours, the string-table keys that code sets, the store
// names, the player-preferences key of the last contact sync, and the surrogate pattern (any UTF-16 surrogate code
// unit, so any character beyond the Basic Multilingual Plane), built on first use. Any thread.
//
//     if (CrossGameSocialConstants::SurrogateRegex().IsMatch(nickname)) { ... }

#include "engine/Color.h"

#include <string_view>

namespace Corvane::Platform::CrossGameSocial
{

// The compiled "\p{Cs}" pattern: matches wherever a UTF-16 surrogate code unit stands.
class SurrogatePattern final
{
public:
    [[nodiscard]] std::string_view Pattern() const { return "\\p{Cs}"; }
    // Whether the text (UTF-8; malformed sequences read as U+FFFD, which is no surrogate) holds a surrogate unit.
    [[nodiscard]] bool IsMatch(std::string_view text) const;
    [[nodiscard]] bool IsMatch(std::u16string_view units) const;
};

struct CrossGameSocialConstants
{
    CrossGameSocialConstants() = delete;

    static constexpr Ruvadi::Engine::Color DefaultColor{1.0f, 70.0f / 255.0f, 18.0f / 255.0f, 1.0f};
    static constexpr Ruvadi::Engine::Color DefaultBlueColor{74.0f / 255.0f, 144.0f / 255.0f, 226.0f / 255.0f, 1.0f};

    static constexpr std::string_view GenericOkKey = "cross_game_social_generic_ok";
    static constexpr std::string_view GenericSendKey = "cross_game_social_generic_send";
    static constexpr std::string_view GenericCancelKey = "cross_game_social_generic_cancel";
    static constexpr std::string_view GetProfileGenericErrorKey = "corvane_profile_generic_error_message";
    static constexpr std::string_view OnContactInviteGenericErrorMessageKey = "generic_contact_invite_error_message";
    static constexpr std::string_view BadReceiverNameErrorKey = "inappropriate_receiver_name_error_message";
    static constexpr std::string_view OnSyncContactsErrorMessageKey = "sync_contacts_error_message";
    static constexpr std::string_view AndroidAppStore = "android_app_store";
    static constexpr std::string_view AppleAppStore = "apple_app_store";
    // Player-preferences key of the time of the last fully successful contact sync.
    static constexpr std::string_view LastSyncTimestampKey = "F84B0B44-0617-478D-889D-6FE5F4B847A0";

    // Built on the first call; the same object afterwards.
    [[nodiscard]] static const SurrogatePattern& SurrogateRegex();
};

} // namespace Corvane::Platform::CrossGameSocial
