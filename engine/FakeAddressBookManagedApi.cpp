/*
 * Plays the Android side of the contact import: it records each request, works out the JSON reply
 * from its permission state and contacts, and delivers that reply in the way scripted for the
 * request name. OnCall does the recording and the reply under m_mutex, then releases it before
 * Respond delivers, because Respond takes the mutex itself and a receiver may call back. The
 * permission is loaded at construction, saved at each change, and decides whether contacts are
 * listed. Late replies and started threads are collected until ReleaseLate and JoinThreads take
 * them.
 */
#include "engine/FakeAddressBookManagedApi.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/SystemClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kResponse = "Response";
// The file holds one word; anything longer is damage.
constexpr std::size_t kMaxPermissionFileBytes = 64;

// These words are the file format: SavePermission writes them and LoadPermission compares against
// them. Changing one makes files already written count as damaged.
const char* PermissionText(FakeAddressBookManagedApi::Permission permission)
{
    switch (permission)
    {
    case FakeAddressBookManagedApi::Permission::Granted:
        return "granted";
    case FakeAddressBookManagedApi::Permission::Denied:
        return "denied";
    case FakeAddressBookManagedApi::Permission::NotAsked:
        break;
    }
    return "not-asked";
}

// A text member of a request; one that is absent or of another type, or a request that is no JSON object, reads as
// empty, as the composer opens without it.
std::string TextMember(const nlohmann::json& request, const char* name)
{
    const auto found = request.find(name);
    return found != request.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

FakeAddressBookManagedApi::FakeAddressBookManagedApi(std::filesystem::path dataFolder)
    : m_dataFolder(std::move(dataFolder)), m_contacts(FixtureAddressBook())
{
    LoadPermission();
}

FakeAddressBookManagedApi::~FakeAddressBookManagedApi()
{
    // Destroying a std::thread that is still joinable ends the program, so they are joined first.
    // Late replies not yet released are dropped unsent.
    JoinThreads();
}

std::vector<FakeAddressBookManagedApi::FixtureContact> FakeAddressBookManagedApi::FixtureAddressBook()
{
    std::vector<FixtureContact> contacts = {
        // Right-to-left and emoji names.
        {1,
         "\xd8\xa3\xd9\x85\xd9\x8a\xd8\xb1\xd8\xa9 \xd8\xad\xd8\xaf\xd8\xa7\xd8\xaf",
         {"amira.haddad@example.com"},
         {}},
        {2, "Leo Park \xf0\x9f\x8e\xae", {"leo.park@example.com"}, {"+15550100002"}},
        // A name that is only the number: it reaches the client as "".
        {3, "+15550100003", {}, {"+15550100003"}},
        // Two contacts whose smallest address is the same: only the first is uploaded.
        {4, "Family Shared", {"zoe.shared@example.com", "family.shared@example.com"}, {}},
        {5, "Family Shared Tablet", {"family.shared@example.com"}, {"+15550100005"}},
        // Players of this game (the fake social service knows them).
        {6, "Riley Stone", {"riley.stone@example.com"}, {}},
        {7, "Mara Quinn", {"mara.quinn@example.com"}, {"+15550100007"}},
        {8, "Theo Vance", {}, {"+15550100008"}},
        {9, "Ines Duarte", {"ines.duarte@example.com"}, {}},
        {10, "Kenji Mori", {"kenji.mori@example.com"}, {}},
        // Players of another of the maker's games.
        {11, "Sofia Brandt", {"sofia.brandt@example.com"}, {}},
        {12, "Omar Farouk", {}, {"+15550100012"}},
        {13, "\xf0\x9f\x8c\xb8 Hana Sato", {"hana.sato@example.com"}, {}},
    };
    static constexpr const char* kFirstNames[] = {"Ada",  "Ben", "Cleo", "Dev", "Eli", "Fay", "Gus", "Hal",
                                                  "Ivy",  "Jon", "Kai",  "Lou", "Mia", "Ned", "Ora", "Pia",
                                                  "Quin", "Rex", "Sia",  "Tom", "Uma", "Vic", "Wes", "Xia",
                                                  "Yan",  "Zed", "Abe",  "Bea", "Cal", "Dot", "Eve", "Fin"};
    // The 32 ids from 14 to 45 match the 32 first names, index 0 to 31, and bring the 13 contacts
    // above to 45. Widening the range needs more names, or the index runs past the array.
    for (std::int64_t id = 14; id <= 45; ++id)
    {
        const std::string first = kFirstNames[id - 14];
        FixtureContact contact{id, first + " Walker", {}, {}};
        // Pads the id to five digits: 14 gives "100014", and without its first character "00014".
        // The phone number below uses the last four, "0014".
        const std::string n = std::to_string(100000 + id).substr(1);
        // An id divisible by 3 gets no email but always a phone number, so no contact is left
        // without an address. For example, 14 has both, 15 only a phone number and 17 only an
        // email.
        if (id % 3 != 0)
            contact.Emails.push_back(first + ".walker" + n + "@example.com");
        if (id % 2 == 0 || id % 3 == 0)
            contact.PhoneNumbers.push_back("+1555020" + n.substr(1));
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

void FakeAddressBookManagedApi::SetAnswer(const std::string& requestName, Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers[requestName] = answer;
}

void FakeAddressBookManagedApi::SetContacts(std::vector<FixtureContact> contacts)
{
    std::lock_guard lock(m_mutex);
    m_contacts = std::move(contacts);
}

void FakeAddressBookManagedApi::SetAndroidVersion(std::int32_t version)
{
    std::lock_guard lock(m_mutex);
    m_androidVersion = version;
}

void FakeAddressBookManagedApi::SetDialogGrants(bool grants)
{
    std::lock_guard lock(m_mutex);
    m_dialogGrants = grants;
}

void FakeAddressBookManagedApi::SetGrantInSettings(bool grants)
{
    std::lock_guard lock(m_mutex);
    m_grantInSettings = grants;
}

void FakeAddressBookManagedApi::SetPermission(Permission permission)
{
    std::lock_guard lock(m_mutex);
    m_permission = permission;
    // Saved while the lock is held, so the file receives the states in the same order as
    // m_permission.
    SavePermission();
}

FakeAddressBookManagedApi::Permission FakeAddressBookManagedApi::CurrentPermission() const
{
    std::lock_guard lock(m_mutex);
    return m_permission;
}

int FakeAddressBookManagedApi::OpenAppSettingsCount() const
{
    std::lock_guard lock(m_mutex);
    return m_openAppSettings;
}

std::vector<FakeAddressBookManagedApi::SentSms> FakeAddressBookManagedApi::SentMessages() const
{
    std::lock_guard lock(m_mutex);
    return m_sentSms;
}

std::vector<std::string> FakeAddressBookManagedApi::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool FakeAddressBookManagedApi::OnCall(std::string_view method, const AndroidArgs& args)
{
    if (method != "receiveMessage")
        return false;
    const auto* mode = ArgAt<std::string>(args, 0);
    const auto* name = ArgAt<std::string>(args, 1);
    const auto* id = ArgAt<std::int32_t>(args, 2);
    const auto* json = ArgAt<std::string>(args, 3);
    // A call with an argument missing or of another type is refused before anything is recorded.
    if (mode == nullptr || name == nullptr || id == nullptr || json == nullptr)
        return false;
    Answer answer = Answer::OwnThread;
    std::string reply;
    {
        std::lock_guard lock(m_mutex);
        // Recorded ahead of every branch, so one-way requests and those scripted never to be
        // answered are listed too.
        m_requests.push_back(*name);
        // This request and SendSms are handled before the mode is looked at, so they get no reply
        // in any mode.
        if (*name == "OpenAppSettings")
        {
            ++m_openAppSettings;
            if (m_grantInSettings)
            {
                m_permission = Permission::Granted;
                SavePermission();
            }
            return true;
        }
        if (*name == "SendSms")
        {
            // With exceptions switched off, malformed text gives a discarded value instead of
            // throwing. The message is then still recorded, with empty address and body.
            const auto request = nlohmann::json::parse(*json, nullptr, false);
            SentSms sms;
            sms.Address = TextMember(request, "SmsAddress");
            sms.Body = TextMember(request, "SmsBody");
            // Counts the non-empty pieces between semicolons: "123;;456" has pieces ending at 3, 4
            // and 8, of which the middle one is empty, so the count is 2. With no further ';' the
            // end is the size of the text, and the next start lies beyond it, which ends the loop.
            // An empty address counts 0.
            for (std::size_t start = 0; start <= sms.Address.size();)
            {
                const std::size_t end = std::min(sms.Address.find(';', start), sms.Address.size());
                sms.NumberCount += end > start ? 1 : 0;
                start = end + 1;
            }
            sms.BodyLength = sms.Body.size();
            m_sentSms.push_back(std::move(sms));
            return true;
        }
        if (*mode != "TwoWayRequest")
            return true;
        // A name without a script keeps the OwnThread default set above.
        if (const auto found = m_answers.find(*name); found != m_answers.end())
            answer = found->second;
        // Built whatever the answer is, so a permission request changes the state even if its
        // reply is never sent or is malformed. A late reply holds the values from the time of the
        // request, not of its release.
        reply = ReplyJson(*name);
    }
    Respond(answer, Reply{*name, *id, std::move(reply)});
    return true;
}

// The caller must hold m_mutex, since this reads the shared state and may change and save the
// permission. An unknown request name gives "{}".
std::string FakeAddressBookManagedApi::ReplyJson(const std::string& requestName)
{
    nlohmann::ordered_json reply = nlohmann::ordered_json::object();
    if (requestName == "HasReadContactPermission")
    {
        reply["PermissionGranted"] = m_permission == Permission::Granted;
    }
    else if (requestName == "RequestReadContactPermission")
    {
        // The system shows its dialog only while the permission was never answered.
        if (m_permission == Permission::NotAsked)
        {
            // Either result leaves NotAsked, so a second request shows no dialog and repeats the
            // stored answer. After a denial, only SetPermission or a grant in the settings page
            // changes it.
            m_permission = m_dialogGrants ? Permission::Granted : Permission::Denied;
            SavePermission();
        }
        reply["PermissionGranted"] = m_permission == Permission::Granted;
    }
    else if (requestName == "GetAndroidVersion")
    {
        reply["AndroidVersion"] = m_androidVersion;
    }
    else if (requestName == "GetContactList")
    {
        auto list = nlohmann::ordered_json::array();
        // Without the permission the reply still has a ContactList, as an empty array.
        if (m_permission == Permission::Granted)
            for (const auto& contact : m_contacts)
                list.push_back({{"ContactId", contact.ContactId},
                                {"DisplayName", contact.DisplayName},
                                {"Emails", contact.Emails},
                                {"PhoneNumbers", contact.PhoneNumbers}});
        reply["ContactList"] = std::move(list);
    }
    return reply.dump();
}

// Must be called without m_mutex, which the Late and StdThread cases lock themselves. The first
// switch settles the content of the reply, and the code after it the thread that delivers it.
void FakeAddressBookManagedApi::Respond(Answer answer, Reply reply)
{
    switch (answer)
    {
    case Answer::Never:
        return;
    case Answer::Late:
    {
        std::lock_guard lock(m_mutex);
        m_late.push_back(std::move(reply));
        return;
    }
    case Answer::UnknownId:
        // Request 7, for example, is answered under id 100007.
        reply.RequestId += 100000;
        break;
    case Answer::MalformedJson:
        // Cut off inside the word true and without a closing brace, so a JSON parser rejects it.
        reply.Json = "{\"PermissionGranted\": tru";
        break;
    case Answer::OwnThread:
    case Answer::AtOnce:
    case Answer::StdThread:
        break;
    }
    AndroidArgs args{std::string(kResponse), reply.RequestName, reply.RequestId, reply.Json};
    if (answer == Answer::AtOnce)
    {
        // Runs on the caller's thread, so the receiver hears the reply before OnCall returns.
        // Without a receiver the reply is dropped.
        if (const auto receiver = Receiver())
            receiver->Invoke("ReceiveNativeMessage", args);
        return;
    }
    if (answer == Answer::StdThread)
    {
        std::lock_guard lock(m_mutex);
        // The thread owns its copies of the receiver and arguments and uses no member of this
        // object. It is kept in m_threads so that JoinThreads can wait for it.
        m_threads.emplace_back(
            [receiver = Receiver(), args = std::move(args)]
            {
                if (receiver)
                    receiver->Invoke("ReceiveNativeMessage", args);
            });
        return;
    }
    // UnknownId and MalformedJson arrive here as well: they alter the reply but are delivered like
    // OwnThread.
    InvokeReceiverOnOwnThread("ReceiveNativeMessage", std::move(args));
}

void FakeAddressBookManagedApi::ReleaseLate()
{
    std::vector<Reply> late;
    {
        std::lock_guard lock(m_mutex);
        // The list is emptied under the lock and sent outside it, so a receiver may make new
        // requests. A reply that becomes late meanwhile waits for the next release.
        late.swap(m_late);
    }
    const auto receiver = Receiver();
    for (auto& reply : late)
        if (receiver)
            receiver->Invoke("ReceiveNativeMessage",
                             AndroidArgs{std::string(kResponse), reply.RequestName, reply.RequestId, reply.Json});
}

void FakeAddressBookManagedApi::JoinThreads()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        // Joining happens outside the lock, because a receiver running on one of these threads may
        // need m_mutex to finish. Threads started after the swap are left for the next call.
        threads.swap(m_threads);
    }
    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();
}

void FakeAddressBookManagedApi::LoadPermission()
{
    if (m_dataFolder.empty())
        return;
    const auto file = m_dataFolder / kPermissionFileName;
    const auto read = FileStore::Read(file, kMaxPermissionFileBytes);
    // A missing file is the normal first run: the permission stays NotAsked and nothing is logged.
    if (read.Result.Status == FileStatus::Missing)
        return;
    if (read.Result.Ok())
        for (const auto permission : {Permission::NotAsked, Permission::Granted, Permission::Denied})
            if (read.Bytes == PermissionText(permission))
            {
                m_permission = permission;
                return;
            }
    // What the player answered is lost: said, and the file goes aside so that the next answer is kept afresh.
    const std::string damage =
        read.Result.Ok() ? file.filename().string() + " holds no permission state" : read.Result.Message;
    // m_permission is still NotAsked here, so the next permission request shows the dialog again
    // and its answer goes to a new file.
    const auto moved = FileStore::MoveAside(file, SystemClock().UnixMillis());
    EngineLog::Write(LogType::Warning, "the contacts permission cannot be read (" + damage + "); " +
                                           (moved.Result.Ok() ? "set aside as " + moved.To.filename().string()
                                                              : "not set aside: " + moved.Result.Message) +
                                           ", so it is asked again");
}

// Callers hold m_mutex. A failed write is only logged: the state in memory stays valid for this
// run, but the next run does not see it.
void FakeAddressBookManagedApi::SavePermission() const
{
    if (m_dataFolder.empty())
        return;
    if (const auto written = FileStore::Write(m_dataFolder / kPermissionFileName, PermissionText(m_permission));
        !written.Ok())
        EngineLog::Write(LogType::Warning, "the contacts permission is not kept: " + written.Message);
}

} // namespace Ruvadi::Engine
