#pragma once
// The newsfeed's fixed numbers and where its local store lives. The folder that the game gives at enabling belongs
// to the run's marketing state, not to this class; DEFAULT_DATA_PATH takes it. Stateless; any thread.
//
//     const auto folder = NewsfeedConstants::DEFAULT_DATA_PATH(state.FolderPath);   // <folder>/plexo

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Plexo
{

struct NewsfeedConstants
{
    static constexpr std::int32_t FETCH_NEWSFEED_ACTION = 5049;
    static constexpr std::int32_t MARK_NEWSFEED_READ_ACTION = 5050;
    static constexpr std::chrono::milliseconds DEFAULT_FETCH_NEWSFEED_POLLING_INTERVAL = std::chrono::hours{1};
    static constexpr std::string_view DEFAULT_DATA_FOLDER = "plexo";

    // The user's documents folder as the platform reports it, joined with "plexo".
    [[nodiscard]] static std::filesystem::path FALLBACK_DATA_PATH();
    // FALLBACK_DATA_PATH when folderPath (the folder given at enabling) is empty, otherwise folderPath/"plexo".
    [[nodiscard]] static std::filesystem::path DEFAULT_DATA_PATH(std::string_view folderPath);
};

} // namespace Plexo
