// Arbitrary bytes through the client's one reading of UTF-8 and its one Base64. Every reader of UTF-8 gives what
// the shared rule gives (the wire's fast validator and repair, core's sanitizer and UTF-16 units, the UI toolkit's
// code points), and every Base64 form reads back what it wrote.

#include "core/Utf8.h"
#include "engine/Base64.h"
#include "engine/Utf8Sequence.h"
#include "engine/ui/Utf.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/runtime/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace
{
using namespace Ruvadi;
using Fuzz::Require;

void CheckUtf8(std::string_view text)
{
    std::string shared;
    Engine::AppendSanitizedUtf8(shared, text);
    const bool valid = shared == text;
    Require(Protocol::IsValidUtf8(text) == valid);
    Require(Protocol::Detail::IsValidUtf8Automaton(text) == valid);
    std::string read = "left over";
    Protocol::AssignUtf8(read, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    Require(read == shared);
    Require(Core::SanitizeUtf8(text) == shared);
    // The code points, written back, are the sanitized text; and they are what UTF-16 units hold.
    const std::u32string codePoints = Engine::DecodeUtf8(text);
    Require(Engine::EncodeUtf8(codePoints) == shared);
    Require(Core::ToUtf16(text).size() == Engine::Utf16Length(codePoints));
    // The shared rule reads valid text as valid, so sanitizing twice changes nothing.
    Require(Core::SanitizeUtf8(shared) == shared);
}

void CheckBase64(std::string_view bytes)
{
    using Engine::Base64Alphabet;
    using Engine::Base64Padding;
    for (const Base64Alphabet alphabet : {Base64Alphabet::Standard, Base64Alphabet::UrlSafe})
    {
        for (const Base64Padding padding : {Base64Padding::Required, Base64Padding::Optional, Base64Padding::Absent})
        {
            const std::string text = Engine::Base64Encode(bytes, alphabet, padding);
            const Engine::Base64Decoding decoded = Engine::Base64Decode(text, alphabet, padding);
            Require(!decoded.Error && decoded.Bytes == bytes);
            // The input as a text: a text that decodes is as long as the encoding of what it decodes to, give or
            // take its padding; a refused one gives no bytes.
            const Engine::Base64Decoding read = Engine::Base64Decode(bytes, alphabet, padding);
            if (read.Error)
            {
                Require(read.Bytes.empty());
                continue;
            }
            const std::string again = Engine::Base64Encode(read.Bytes, alphabet, Base64Padding::Absent);
            std::string unpadded(bytes);
            while (!unpadded.empty() && unpadded.back() == '=')
                unpadded.pop_back();
            Require(again.size() == unpadded.size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckUtf8(bytes);
    CheckBase64(bytes);
    return 0;
}
