#pragma once
// Flags and byte strings of the login libraries in the engine's player preferences. Flags are 1 for true and 0 for
// false; unlike the core's helper of the same name, SetBool leaves saving to the store's owner; both read flags the
// same way. A byte string is stored as its upper-case hexadecimal text, encrypted with TextEncryption (the build's
// key, or the key and IV given), so the bytes never stand in clear text; the setters leave saving to the owner too.
// Main thread.

#include "engine/PlayerPrefs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

class PlayerPrefsHelper
{
public:
    [[nodiscard]] static bool GetBool(const Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                                      bool defaultValue);
    // Stores the flag without saving the store; a later GetBool of the same run reads it.
    static void SetBool(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, bool val);

    // An empty byte string is stored as the empty text.
    static void SetByteString(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                              std::span<const std::uint8_t> bytes);
    // defaultValue when the key is absent or empty, or the stored text is damaged (logged by its length only: it is
    // the secret's).
    [[nodiscard]] static std::vector<std::uint8_t> GetByteString(const Ruvadi::Engine::PlayerPrefs& prefs,
                                                                 std::string_view pref,
                                                                 std::vector<std::uint8_t> defaultValue);
    // The same under a key and IV of the caller's (a key of the wrong length stores the empty text and reads
    // defaultValue, with an error).
    static void SetByteString(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                              std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> vector);
    [[nodiscard]] static std::vector<std::uint8_t> GetByteString(const Ruvadi::Engine::PlayerPrefs& prefs,
                                                                 std::string_view pref,
                                                                 std::vector<std::uint8_t> defaultValue,
                                                                 std::span<const std::uint8_t> key,
                                                                 std::span<const std::uint8_t> vector);

    // Two upper-case hexadecimal digits a byte, most significant first.
    [[nodiscard]] static std::string ToHexString(std::span<const std::uint8_t> bytes);
    // Either letter case; none for an odd length or a character that is not a hexadecimal digit.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> FromHexString(std::string_view text);
};

} // namespace Corvane::Platform::Auth
