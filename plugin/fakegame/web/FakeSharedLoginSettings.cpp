// The shared-login settings file of the fake web side: the encoded fixture "SharedLoginSettings" as the body of a
// 200 answer; a status of the script's own without the value (WithStatus(1, true)) sends an empty body. Server
// threads.

#include "engine/FileStore.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <string>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{

FakeWebServer::Reply FakeWebServer::AnswerSharedLoginSettings(const httplib::Request&, const FakeWebAnswer& script)
{
    if (script.EmptyValue)
        return Reply{200, std::string()};
    // A fixture shipped with the build, read as content (Engine::FileStore::ReadContent: a plain file, capped).
    auto read = Engine::FileStore::ReadContent(FakeGameData::DefaultFolder() + "/SharedLoginSettings.bin",
                                               Engine::FileStore::kMaxFileBytes);
    if (!read.Result.Ok())
        return Reply{500, "the shared-login settings fixture is missing"};
    return Reply{200, std::move(read.Bytes)};
}

} // namespace Ruvadi::Plugin::FakeGame
