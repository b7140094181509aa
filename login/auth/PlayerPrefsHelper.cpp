/*
 * Turns byte strings into encrypted text entries of the preferences and back, and reads and writes
 * flags as integers. Both SetByteString overloads go through StoreByteString and both
 * GetByteString overloads through ReadByteString; they differ only in the cipher callback they
 * hand over, which uses the build's key or the caller's. Writing goes from bytes to hexadecimal to
 * cipher text, and reading undoes these steps in reverse order, so a change to one direction needs
 * the same change in the other.
 */
#include "login/auth/PlayerPrefsHelper.h"

#include "core/HexDigits.h"
#include "core/PlayerPrefsHelper.h"
#include "core/Result.h"
#include "login/auth/AuthLog.h"
#include "login/auth/TextEncryption.h"

#include <functional>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Encrypt = std::function<Ruvadi::Core::Result<std::string>(std::string_view)>;

// Each path writes the entry, so a failed encryption replaces an older value with the empty text
// instead of leaving the old one to be read as current.
void StoreByteString(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, std::span<const std::uint8_t> bytes,
                     const Encrypt& encrypt)
{
    // Empty input skips the cipher, whose padding would turn it into a non-empty text. It
    // therefore reads back as the reader's defaultValue, not as an empty array.
    if (bytes.empty())
    {
        prefs.SetString(pref, "");
        return;
    }
    auto encrypted = encrypt(PlayerPrefsHelper::ToHexString(bytes));
    if (!encrypted)
    {
        AuthLog::Error("Byte string for key {0} not stored: {1}", pref, encrypted.Error().Message);
        prefs.SetString(pref, "");
        return;
    }
    prefs.SetString(pref, *encrypted);
}

// The decrypting callback has the type Encrypt too, since both directions map a text to a text or
// an error.
std::vector<std::uint8_t> ReadByteString(const Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                                         std::vector<std::uint8_t> defaultValue, const Encrypt& decrypt)
{
    const std::string stored = prefs.GetString(pref);
    if (stored.empty())
    {
        AuthLog::Verbose("Byte string note found in player prefs for key: {0}", pref);
        return defaultValue;
    }
    auto text = decrypt(stored);
    // Stays unset when decryption fails and when the decrypted text is not hexadecimal, so both
    // kinds of damage end in the one error below.
    std::optional<std::vector<std::uint8_t>> bytes;
    if (text)
    {
        bytes = PlayerPrefsHelper::FromHexString(*text);
    }
    if (!bytes)
    {
        // The length only: the text decrypts to the secret.
        AuthLog::Error("Malformed byte string: a stored text of {0} characters under key {1}", stored.size(), pref);
        return defaultValue;
    }
    // The move takes the vector out of the optional; returning *bytes alone would copy it.
    return std::move(*bytes);
}

} // namespace

bool PlayerPrefsHelper::GetBool(const Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, bool defaultValue)
{
    return Ruvadi::Core::PlayerPrefsHelper::GetBool(prefs, pref, defaultValue);
}

void PlayerPrefsHelper::SetBool(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, bool val)
{
    prefs.SetInt(pref, val ? 1 : 0);
}

std::string PlayerPrefsHelper::ToHexString(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes)
    {
        // The high half goes first: 0x2F gives '2' and then 'F'.
        text += Ruvadi::Core::kUpperHexDigits[byte >> 4];
        text += Ruvadi::Core::kUpperHexDigits[byte & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> PlayerPrefsHelper::FromHexString(std::string_view text)
{
    // The loop reads digits in pairs, so this check also keeps text[i + 1] inside the view.
    if (text.size() % 2 != 0)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int high = Ruvadi::Core::HexDigitValue(text[i]);
        const int low = Ruvadi::Core::HexDigitValue(text[i + 1]);
        // One bad digit drops the bytes read so far, so a caller never gets a partial array.
        if (high < 0 || low < 0)
        {
            return std::nullopt;
        }
        // "2F" gives 2 * 16 + 15 = 47; the largest pair, "FF", gives 255 and still fits the byte.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

void PlayerPrefsHelper::SetByteString(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                                      std::span<const std::uint8_t> bytes)
{
    // This EncryptText overload returns a plain string, so it is wrapped in Ok to fit the callback
    // type.
    StoreByteString(prefs, pref, bytes,
                    [](std::string_view text)
                    { return Ruvadi::Core::Result<std::string>::Ok(TextEncryption::EncryptText(text)); });
}

std::vector<std::uint8_t> PlayerPrefsHelper::GetByteString(const Ruvadi::Engine::PlayerPrefs& prefs,
                                                           std::string_view pref,
                                                           std::vector<std::uint8_t> defaultValue)
{
    return ReadByteString(prefs, pref, std::move(defaultValue),
                          [](std::string_view text) { return TextEncryption::DecryptText(text); });
}

void PlayerPrefsHelper::SetByteString(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                                      std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> vector)
{
    // The captured spans still point at the caller's memory, which is enough because the callback
    // runs before StoreByteString returns.
    StoreByteString(prefs, pref, bytes,
                    [key, vector](std::string_view text) { return TextEncryption::EncryptText(text, key, vector); });
}

std::vector<std::uint8_t> PlayerPrefsHelper::GetByteString(const Ruvadi::Engine::PlayerPrefs& prefs,
                                                           std::string_view pref,
                                                           std::vector<std::uint8_t> defaultValue,
                                                           std::span<const std::uint8_t> key,
                                                           std::span<const std::uint8_t> vector)
{
    return ReadByteString(prefs, pref, std::move(defaultValue),
                          [key, vector](std::string_view text)
                          { return TextEncryption::DecryptText(text, key, vector); });
}

} // namespace Corvane::Platform::Auth
