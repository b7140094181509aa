// Feeds arbitrary bytes as a finished upload buffer: DeserializeFromBinary of a request and of a response either
// refuses them (std::out_of_range, after verification) or reads an object that serialises and reads back equal; the
// response bridge's copy of a buffer from the native library either refuses it or reads every field. Never a crash.

#include "arupload/NativeCall.h"
#include "arupload/schema/UploadObjects.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace
{

template <typename Object> void RoundTrip(std::span<const std::uint8_t> bytes)
{
    try
    {
        const auto obj = Object::DeserializeFromBinary(bytes);
        if (Object::DeserializeFromBinary(obj.SerializeToBinary()) != obj)
            std::abort(); // an object read from verified bytes must survive its own serialisation
    }
    catch (const std::out_of_range&)
    {
        // refused by the verifier: the expected answer to most inputs
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    RoundTrip<Tulm::Schema::Upload::UploadChunkRequestT>(bytes);
    RoundTrip<Tulm::Schema::Upload::UploadChunkResponseT>(bytes);

    const auto response =
        Chaffwind::ResponseFromLibrary(ChaffwindFBIntermediateBuffer{.ptr = data, .size = size, .hasSize = 1});
    if (response)
        static_cast<void>(response->UnPack());
    return 0;
}
