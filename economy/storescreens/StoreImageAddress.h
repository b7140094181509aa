#pragma once
// The address a special offer's picture is fetched from: "https://" addresses as they are, a leading "http://"
// turned into "https://" (only at the start: an address that embeds "http://" in its query keeps it), anything
// else refused. Pure; any thread.
//
//     StoreImageAddress::Secure("http://cdn/store/a.png")  // "https://cdn/store/a.png"
//     StoreImageAddress::Secure("ftp://cdn/a.png")         // std::nullopt

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Store
{

class StoreImageAddress
{
public:
    [[nodiscard]] static std::optional<std::string> Secure(std::string_view address);
    // Whether the details page takes the value for an address to download (it starts with "http") rather than an
    // asset id of the game's image system.
    [[nodiscard]] static bool IsAddress(std::string_view idOrAddress) { return idOrAddress.starts_with("http"); }
};

} // namespace Corvane::Store
