#pragma once
// The game-master templates: loaded from the cache file "gmt.dat" at start, brought up to date by a paged
// download from the server (only the changes since the cache's batch), announced per kind on the template
// channels (StateChannels), saved when they changed, and asked for again at the interval the client settings
// template sets. A failed call keeps the cache and its basis and is asked again after a growing pause; one
// download at a time. A refused basis asks for everything, and the held set and the cache stay until that complete
// replacement has arrived; a page entry that does not parse keeps the old basis, so the batch is asked for again.
// System "gmt_manager" (after "auth_manager" and "player_manager"); installed as Singleton<IGmtManager>. Main thread
// only.

#include "core/ISystem.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "state/RetryPause.h"
#include "state/api/IGmtManager.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Ruvadi::State
{

class GmtManager final : public IGmtManager, public Core::ISystem
{
public:
    static constexpr std::string_view CACHE_FILE = "gmt.dat";
    static constexpr std::uint64_t DEFAULT_GMT_UPDATE_FREQUENCY = 3600;

    // Over the runtime's persistent data folder.
    GmtManager();
    // Over that folder; empty: no cache file, the templates live in memory only.
    explicit GmtManager(std::string dataFolder);
    ~GmtManager() override;
    GmtManager(const GmtManager&) = delete;
    GmtManager& operator=(const GmtManager&) = delete;

    static void Create();

    [[nodiscard]] const Protos::Gmt::RuvadiGMTProto* FindTemplate(std::string_view templateId) const override;
    [[nodiscard]] const Protos::Gmt::RuvadiGMTProto* FindTemplate(TemplateKey key) const override;
    [[nodiscard]] std::shared_ptr<const GmtEnvelopeList> GetAllOf(const Protocol::MessageInfo& type) const override;
    [[nodiscard]] std::vector<std::int32_t> DebugGetExperimentList() const override { return {}; }
    void DebugDownloadGmts() override {}

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override;
    void BeforeShutdown() override;
    void Dispose() override;

    // Fills the set from envelopes without a download (tests, benchmarks, offline tools): replaces what is held,
    // counts as a completed download and writes no file. A repeated id keeps the last one.
    void SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> envelopes);
    // The poll, every frame from AfterStartup on.
    Core::RepeatCall OnUpdate(float deltaTime);

    [[nodiscard]] std::size_t Count() const override { return m_all.size(); }
    [[nodiscard]] std::int64_t BasisBatchId() const override { return m_basisBatchId; }
    [[nodiscard]] const std::vector<std::int32_t>& BasisExperiments() const { return m_basisExperiments; }
    [[nodiscard]] bool GotAll() const { return m_gotAll; }
    [[nodiscard]] bool DownloadInFlight() const { return m_downloadInFlight; }
    // The cache file's path; none without a data folder.
    [[nodiscard]] std::optional<std::filesystem::path> CachePath() const;

private:
    // Hashes (FNV-1a) and compares a full id and a two-part key alike, so a lookup never joins the parts. Not
    // noexcept on purpose: libstdc++ then keeps each key's hash in its node, and a lookup walking a bucket compares
    // those instead of hashing every key it passes again.
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return Feed(kBasis, text); }
        std::size_t operator()(TemplateKey key) const noexcept
        {
            return Feed(Feed(Feed(kBasis, key.Prefix), "_"), key.Name);
        }

    private:
        static constexpr std::uint64_t kBasis = 14695981039346656037ULL;
        static std::uint64_t Feed(std::uint64_t hash, std::string_view text) noexcept
        {
            for (const char c : text)
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
            return hash;
        }
    };
    struct KeyEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
        bool operator()(TemplateKey key, std::string_view id) const noexcept { return Matches(key, id); }
        bool operator()(std::string_view id, TemplateKey key) const noexcept { return Matches(key, id); }

    private:
        static bool Matches(TemplateKey key, std::string_view id) noexcept
        {
            return id.size() == key.Prefix.size() + 1 + key.Name.size() && id.starts_with(key.Prefix) &&
                   id[key.Prefix.size()] == '_' && id.ends_with(key.Name);
        }
    };
    using Envelope = Protos::Gmt::RuvadiGMTProto;
    using Response = Corvane::Platform::Internal::Protos::DownloadGmTemplatesResponseProto;
    using Request = Corvane::Platform::Internal::Protos::DownloadGmTemplatesRequestProto;

    void LoadCachedData();
    void DeleteCachedData();
    void SaveCachedData();
    void DownloadGmtsFromServer();
    void RequestAllNew(std::string_view failure);
    void Send(const Request& request);
    void OnBatch(const Response& response);
    void OnDownloadFailed(std::string_view failure);
    using TemplateMap = std::unordered_map<std::string, std::shared_ptr<const Envelope>, KeyHash, KeyEqual>;

    void Announce(const Envelope& envelope);
    void Store(Envelope envelope);
    void AdoptReplacement(const Response& response);
    void Finish();
    [[nodiscard]] std::uint64_t NowSeconds() const;
    [[nodiscard]] std::uint64_t PollIntervalSeconds() const;

    std::string m_dataFolder;
    bool m_saidNoFolder = false;
    TemplateMap m_all;
    // The full set a refused basis asked for, gathered page by page; m_all and the cache stay until it is complete.
    std::optional<TemplateMap> m_replacement;
    // Page entries of the running download that did not parse (their ids as the page named them): the download
    // adopts no basis past them.
    std::vector<std::string> m_skipped;
    bool m_skippedEntry = false;
    std::unordered_set<std::string> m_unchanged;
    // GetAll's lists, built on demand and dropped whenever m_all changes.
    mutable std::unordered_map<const Protocol::MessageInfo*, std::shared_ptr<const GmtEnvelopeList>> m_perType;
    std::set<const Protocol::MessageInfo*> m_typeExceptions;
    std::int64_t m_basisBatchId = 0;
    std::vector<std::int32_t> m_basisExperiments;
    bool m_dirty = false;
    bool m_gotAll = false;
    bool m_started = false;
    bool m_downloadInFlight = false;
    bool m_requestingAllNew = false; // the running request asks for everything (after a refused basis)
    std::uint64_t m_gmtUpdateTimeStamp = 0;
    // Counts starts: a reply to a request of an earlier start finds another number and is dropped.
    std::uint64_t m_generation = 0;
    RetryPause m_retry;
    std::shared_ptr<GmtManager*> m_self = std::make_shared<GmtManager*>(this);
};

} // namespace Ruvadi::State
