#pragma once
// The download of a special offer's picture, as a scheduler routine: the address secured (a leading "http://"
// becomes "https://", other schemes are refused), a texture request with a 10 s time-out and a body cap, polled once
// a frame, the texture handed on success, "Error in loading store image: ..." logged on "corvane.store" otherwise.
// The request is released in every case, also when the routine is stopped early (it lives in the routine). The
// trusted certificates are the UI's web settings' (IUIWebSettings). Main thread.
//
//     m_download = scheduler.Run(&Owner(), StoreImageDownload::Run(runtime, url, [this](auto t) { Show(t); }),
//                                SchedulerFlags::NONE);

#include "economy/storescreens/helpers/IRoutine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Corvane::Store
{

class StoreImageDownload
{
public:
    static constexpr long kTimeoutSeconds = 10;
    // A store picture is small (64 x 64 on the fake web side); a larger body is refused.
    static constexpr std::size_t kMaxBytes = 1024u * 1024u;
    using Done = std::function<void(std::shared_ptr<Ruvadi::Engine::Texture2D> texture)>; // null: failed

    // onDone runs once when the download ends (null texture on failure), not when the routine is stopped first.
    [[nodiscard]] static std::unique_ptr<Corvane::Moravel::Scheduler::IRoutine> Run(Ruvadi::Engine::Runtime& runtime,
                                                                                    std::string url, Done onDone);
};

} // namespace Corvane::Store
