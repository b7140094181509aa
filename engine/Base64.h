#pragma once
// Base64 of RFC 4648: the standard alphabet (section 4) or the URL- and file-safe one (section 5), with the "="
// padding required, optional or absent. The client's one copy: log-upload signatures, the login libraries' stored
// and received tokens, the fakes' unsigned JWTs. Decoding never trusts its text: no white space, no character outside
// the alphabet, padding only at the end; the bits that a last group carries beyond its bytes are not checked. Any
// thread.
//
//     const std::string token = Base64Encode(bytes);                                       // "Zm9vYg=="
//     const std::string part = Base64Encode(json, Base64Alphabet::UrlSafe, Base64Padding::Absent);
//     const Base64Decoding decoded = Base64Decode(part, Base64Alphabet::UrlSafe, Base64Padding::Absent);
//     if (decoded.Error) Refuse();

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

enum class Base64Alphabet
{
    Standard, // "+" and "/" for 62 and 63
    UrlSafe,  // "-" and "_"
    Either,   // decoding only: a text may mix both; encoding writes the standard one
};

enum class Base64Padding
{
    Required, // written; a text's length is a multiple of four, its last group closed by one or two "="
    Optional, // written; a text may also leave it out
    Absent,   // neither written nor allowed in a text
};

// Why a text is not Base64 by the rules asked for.
enum class Base64Error
{
    Length, // no encoding is that long: one more than a multiple of four, or not a multiple where padding is required
    Character, // a character outside the alphabet, or "=" anywhere but where it closes the last group
};

// The bytes of a text, or why there are none.
struct Base64Decoding
{
    std::string Bytes;                // empty when refused
    std::optional<Base64Error> Error; // set when refused
};

[[nodiscard]] std::string Base64Encode(std::string_view bytes, Base64Alphabet alphabet = Base64Alphabet::Standard,
                                       Base64Padding padding = Base64Padding::Required);
[[nodiscard]] Base64Decoding Base64Decode(std::string_view text, Base64Alphabet alphabet = Base64Alphabet::Standard,
                                          Base64Padding padding = Base64Padding::Required);

} // namespace Ruvadi::Engine
