#pragma once
// Fake of the contact import's Android object "com.corvanelabs.platform.addressbookimport.ManagedApi": answers the
// six requests of "receiveMessage" through the receiver given to "start" ("ReceiveNativeMessage" with mode
// "Response" and the request's id) from a fixture address book of 45 contacts. Each request name can be scripted
// to answer at once (inside the call), from the fake's own thread (the default; held for DeliverHeld when the
// delivery is Held), from a std::thread of its own, late (kept until ReleaseLate), never, under an unknown id, or
// with malformed JSON. The permission is a device's: not asked, granted or denied, kept in a file of the data
// folder when one is given, so that a second run sees what the first left (a damaged file is set aside with a
// warning, and the permission is asked again); the system dialog's answer and a grant made in the settings page are
// scripted. "OpenAppSettings" and "SendSms" are recorded. Any thread.

#include "engine/FakeJavaObject.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{

class FakeAddressBookManagedApi final : public FakeJavaObject
{
public:
    static constexpr const char* ClassName = "com.corvanelabs.platform.addressbookimport.ManagedApi";
    // The file of the permission state inside the data folder.
    static constexpr const char* kPermissionFileName = "fake-android-contacts-permission";

    enum class Answer
    {
        OwnThread,
        AtOnce,
        StdThread,
        Late,
        Never,
        UnknownId,
        MalformedJson,
    };
    enum class Permission
    {
        NotAsked,
        Granted,
        Denied,
    };
    struct FixtureContact
    {
        std::int64_t ContactId = 0;
        std::string DisplayName;
        std::vector<std::string> Emails;
        std::vector<std::string> PhoneNumbers;
    };
    // What the composer was opened with; the road reports only the counts.
    struct SentSms
    {
        std::string Address;
        std::string Body;
        int NumberCount = 0;        // the numbers of the address, separated by ';' as the composer takes them
        std::size_t BodyLength = 0; // in bytes of UTF-8
    };

    // An empty folder keeps the permission in memory only.
    explicit FakeAddressBookManagedApi(std::filesystem::path dataFolder = {});
    ~FakeAddressBookManagedApi() override;

    // The 45 contacts: one named as its number, two sharing their smallest address, Arabic and emoji names.
    [[nodiscard]] static std::vector<FixtureContact> FixtureAddressBook();

    void SetAnswer(const std::string& requestName, Answer answer);
    void SetContacts(std::vector<FixtureContact> contacts);
    void SetAndroidVersion(std::int32_t version);
    // What the system dialog answers when the permission is asked (grant: true).
    void SetDialogGrants(bool grants);
    // Whether opening the settings page ends with the player granting the permission there.
    void SetGrantInSettings(bool grants);
    void SetPermission(Permission permission);
    [[nodiscard]] Permission CurrentPermission() const;

    // Sends the late answers now, from the calling thread, in the order they were asked.
    void ReleaseLate();
    // Waits for the answers sent from std::threads so far.
    void JoinThreads();

    [[nodiscard]] int OpenAppSettingsCount() const;
    [[nodiscard]] std::vector<SentSms> SentMessages() const;
    // The request names received, in order.
    [[nodiscard]] std::vector<std::string> Requests() const;

protected:
    bool OnCall(std::string_view method, const AndroidArgs& args) override;

private:
    struct Reply
    {
        std::string RequestName;
        std::int32_t RequestId = 0;
        std::string Json;
    };
    void Respond(Answer answer, Reply reply);
    [[nodiscard]] std::string ReplyJson(const std::string& requestName);
    void LoadPermission();
    void SavePermission() const;

    mutable std::mutex m_mutex;
    std::filesystem::path m_dataFolder;
    std::map<std::string, Answer, std::less<>> m_answers;
    std::vector<FixtureContact> m_contacts;
    std::int32_t m_androidVersion = 30;
    bool m_dialogGrants = true;
    bool m_grantInSettings = false;
    Permission m_permission = Permission::NotAsked;
    std::vector<Reply> m_late;
    std::vector<std::thread> m_threads;
    int m_openAppSettings = 0;
    std::vector<SentSms> m_sentSms;
    std::vector<std::string> m_requests;
};

} // namespace Ruvadi::Engine
