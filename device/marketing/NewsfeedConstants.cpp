#include "device/marketing/NewsfeedConstants.h"

#include <cstdlib>
#include <string>

namespace Plexo
{

std::filesystem::path NewsfeedConstants::FALLBACK_DATA_PATH()
{
    // The documents folder as the platform reports it: on this machine's stand-in, the user's home "Documents".
    const char* home = std::getenv("HOME");
    std::filesystem::path documents = home != nullptr && *home != '\0' ? std::filesystem::path(home) / "Documents"
                                                                       : std::filesystem::path("Documents");
    return documents / DEFAULT_DATA_FOLDER;
}

std::filesystem::path NewsfeedConstants::DEFAULT_DATA_PATH(std::string_view folderPath)
{
    if (folderPath.empty())
        return FALLBACK_DATA_PATH();
    return std::filesystem::path(std::string(folderPath)) / DEFAULT_DATA_FOLDER;
}

} // namespace Plexo
