#include "arupload/schema/UploadEnums.h"

#include <array>

namespace Tulm::Schema::Upload
{

namespace
{

template <typename E, std::size_t N> std::string_view NameIn(const std::array<std::string_view, N>& names, E value)
{
    const auto index = static_cast<long>(value);
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)]
                                                             : std::string_view{};
}

constexpr std::array<std::string_view, 5> kServiceAuthsNames{"NONE", "Anonymous", "GCSServiceAccount",
                                                             "GCSSignedWriteURL", "GCSSignedComposeURL"};
constexpr std::array<std::string_view, 2> kServiceInfosNames{"NONE", "GCSServiceInfo"};
constexpr std::array<std::string_view, 5> kChunkStatusNames{"none", "received", "stored", "rejected", "bad_state"};
constexpr std::array<std::string_view, 3> kSessionStatusNames{"uploading", "shutting_down", "shutdown"};

} // namespace

std::string_view EnumName(ServiceAuths value)
{
    return NameIn(kServiceAuthsNames, value);
}

std::string_view EnumName(ServiceInfos value)
{
    return NameIn(kServiceInfosNames, value);
}

std::string_view EnumName(ChunkStatus value)
{
    return NameIn(kChunkStatusNames, value);
}

std::string_view EnumName(SessionStatus value)
{
    return NameIn(kSessionStatusNames, value);
}

} // namespace Tulm::Schema::Upload
