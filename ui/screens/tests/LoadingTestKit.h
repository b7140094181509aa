/*
 * Gives the loading bar's tests four doubles with no logic of their own: a test writes a public
 * member, and the matching getter returns it at the next call. Data flows the other way where a
 * call is worth checking, as the kept systems and the FAQ entry points are stored for the test to
 * read. The remaining methods do nothing or return a fixed value. They ignore their callbacks too,
 * so code that waits for one of these to finish will not go on.
 */
#pragma once
// What the loading bar reads, as the tests set it: the systems' statuses, the download tracker's sums, the player
// id and a support desk that records the FAQ entry points it is asked for. Test-only.

#include "boot/content/IDownloadTracker.h"
#include "boot/login/api/IHelpshiftManager.h"
#include "core/ISystemManager.h"
#include "state/api/IPlayerManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens::Testing
{

// Registering, starting or stopping through this class does not alter a status; the list changes
// when a test calls Set or writes Statuses itself.
class StatusSystems final : public Core::ISystemManager
{
public:
    void Register(std::string_view, Core::ISystem&) override {}
    void AddDependency(Core::ISystem&, std::string_view) override {}
    // Takes shared ownership, so a system handed over lives at least as long as this object unless
    // the test clears the list.
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    [[nodiscard]] bool IsBusy() const override { return false; }
    [[nodiscard]] bool IsStopping() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    [[nodiscard]] std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return Statuses; }
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}

    // `up` of `count` systems up, the others starting.
    void Set(int up, int count)
    {
        // Each call replaces the whole list. Set(2, 5) makes system_0 and system_1 Up and system_2
        // to system_4 Startup; an `up` of `count` or more makes them all Up, and a count of 0
        // leaves the list empty.
        Statuses.clear();
        for (int i = 0; i < count; ++i)
            Statuses.push_back({.Status = i < up ? Core::SystemStatus::Up : Core::SystemStatus::Startup,
                                .SystemName = "system_" + std::to_string(i)});
    }

    std::vector<Core::SystemStatusInfo> Statuses;
};

class FixedDownloads final : public Boot::Content::IDownloadTracker
{
public:
    void Add(Boot::Content::IDownloadItem&) override {}
    void Remove(Boot::Content::IDownloadItem&) override {}
    [[nodiscard]] Boot::Content::DownloadStatus GetStatus() const override { return Status; }
    // Taken from the same Status as GetStatus, so the session total and the downloaded bytes
    // cannot differ in a test.
    [[nodiscard]] std::int64_t GetSessionTotalDownloadedBytes() const override { return Status.DownloadedBytes; }

    Boot::Content::DownloadStatus Status;
};

class RecordingDesk final : public Boot::Login::IHelpshiftManager
{
public:
    void Login() override {}
    // Copies the view into a string of its own, so the record stays valid after the caller's text
    // is gone. Repeated entry points are kept, in the order of the calls.
    void ShowFaqs(std::string_view entrypoint) override { Faqs.emplace_back(entrypoint); }
    [[nodiscard]] bool IsPrelogin() const override { return false; }

    std::vector<std::string> Faqs;
};

// The id is the one value a test can change; the other getters answer with constants, such as
// level 1 and no codename.
class FixedPlayer final : public State::IPlayerManager
{
public:
    [[nodiscard]] std::string PlayerAlias() const override { return {}; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return Id; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override { return std::nullopt; }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }

    // Present by default; a test resets it to std::nullopt to play a player without an id.
    std::optional<std::string> Id = "player-42";
};

} // namespace Ruvadi::UI::Screens::Testing
