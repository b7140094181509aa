#pragma once
// One picture download in flight, as UIControlHelper::DownloadTexture starts it: the handle its requester keeps.
// Destroying the handle (or Cancel) ends the transfer and drops the completion, so a requester that goes, or that
// starts a newer download in its place, is never called back by the older one. Main thread only.
//
//     auto started = UIControlHelper::DownloadTexture(url, *this, [](Self& self, const Engine::TextureRequest& done)
//                                                     { ... });
//     if (started) m_download = std::move(*started);   // a newer download ends the older one here

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{

class TextureDownload
{
public:
    struct State;

    explicit TextureDownload(std::shared_ptr<State> state);
    ~TextureDownload();
    TextureDownload(const TextureDownload&) = delete;
    TextureDownload& operator=(const TextureDownload&) = delete;

    // Ends the transfer and drops the completion; nothing after the completion has run.
    void Cancel();
    // The completion has run, or the download was cancelled.
    [[nodiscard]] bool IsDone() const;
    [[nodiscard]] const std::string& Url() const;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ruvadi::UI::Framework
