// The QR code elements: the display's record is one shared object that readers see change, the scanner's a copy;
// both announce their setters once per frame.

#include "ui/framework/elements/QRCodeElement.h"

#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::OperationCase;
using Strings = std::vector<std::string>;

// The checks receive the shared pointer itself, not a snapshot, so they read the record as it is
// at the moment they run.
TEST(QRCodeElement, ItsSettersAreAnnouncedOncePerFrame)
{
    const std::vector<OperationCase<QRCodeElement>> cases = {
        {"text",
         [](QRCodeElement& e) { e.SetTextToEncode("RVD-FRIEND-42"); },
         {"deferred"},
         [](const std::shared_ptr<QRCodeElementData>& seen)
         {
             EXPECT_EQ(seen->_textToEncode, "RVD-FRIEND-42");
         }},
        {"hidden",
         [](QRCodeElement& e) { e.SetActive(false); },
         {"deferred"},
         [](const std::shared_ptr<QRCodeElementData>& seen)
         {
             EXPECT_FALSE(seen->_isActive);
         }},
        {"both in one frame",
         [](QRCodeElement& e)
         {
             e.SetActive(false);
             e.SetTextToEncode("first");
             // Three calls in one frame give one notification, and the second text overwrites the
             // first before the control hears of either.
             e.SetTextToEncode("last");
         },
         {"deferred"},
         [](const std::shared_ptr<QRCodeElementData>& seen)
         {
             EXPECT_FALSE(seen->_isActive);
             EXPECT_EQ(seen->_textToEncode, "last");
         }},
    };
    // Starts from a text other than those the cases set, so a setter that did nothing would be
    // noticed.
    Testing::RunOperations<QRCodeElement>(
        [](ElementFixture& f) { return f.Make<QRCodeElement>("friend_code", std::string("RVD-START")); }, cases);
}

TEST(QRCodeElement, EveryReaderHoldsTheOneSharedRecord)
{
    ElementFixture fixture;
    auto code = fixture.Make<QRCodeElement>("friend_code", std::string("RVD-START"));
    const std::shared_ptr<QRCodeElementData> first = code->GetData();
    // Comparing shared pointers compares addresses, so this shows one object and not two equal
    // ones. GetData and Data hand out the same record.
    EXPECT_EQ(code->GetData(), first);
    EXPECT_EQ(code->Data(), first);
    EXPECT_EQ(first->ElementId(), "friend_code");
    EXPECT_EQ(first->_textToEncode, "RVD-START");
    EXPECT_TRUE(code->Visible());

    // A reader sees a change before it hears of it, and what a reader writes the element has too.
    code->SetTextToEncode("RVD-NEXT");
    // No frame has run yet. A control must not take a changed field as a sign that it has been
    // notified.
    EXPECT_EQ(first->_textToEncode, "RVD-NEXT");
    // The write goes straight into the element's state, and Visible reads it from there. Whoever
    // holds the record can change the element without a setter, so treat it as shared state.
    first->_isActive = false;
    EXPECT_FALSE(code->Visible());
}

TEST(QRCodeElement, StartsVisibleWithTheEmptyTextAndNoNotification)
{
    ElementFixture fixture;
    auto code = fixture.Make<QRCodeElement>("friend_code");
    auto& probe = fixture.Probe(code);
    fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    // Without a text argument the constructor falls back to this constant, which the next line
    // pins to the empty string.
    EXPECT_EQ(code->Data()->_textToEncode, QRCodeElement::DEFAULT_TEXT_TO_ENCODE);
    EXPECT_EQ(code->Data()->_textToEncode, "");
    EXPECT_TRUE(code->Data()->_isActive);
}

TEST(QRCodeScannerElement, ScanningIsAnnouncedOncePerFrameWithTheLastValue)
{
    // Builds the check for a case. The inner lambda copies expected, because it runs long after
    // this call has returned.
    const auto scanning = [](bool expected)
    {
        return [expected](const QRCodeScannerElementData& seen)
        {
            EXPECT_EQ(seen._isScanning, expected);
        };
    };
    // Starting and stopping in one frame ends with the value it began with, yet one notification
    // is still expected: the announcement follows the call, not a comparison of old and new
    // values.
    const std::vector<OperationCase<QRCodeScannerElement>> cases = {
        {"start", [](QRCodeScannerElement& e) { e.StartScanning(); }, {"deferred"}, scanning(true)},
        {"stop", [](QRCodeScannerElement& e) { e.StopScanning(); }, {"deferred"}, scanning(false)},
        {"start and stop in one frame",
         [](QRCodeScannerElement& e)
         {
             e.StartScanning();
             e.StopScanning();
         },
         {"deferred"},
         scanning(false)},
    };
    // The scanner is made with an empty callback, so starting and stopping must work without one.
    Testing::RunOperations<QRCodeScannerElement>(
        [](ElementFixture& f)
        { return f.Make<QRCodeScannerElement>("friend_scan", QRCodeScannerElementData::ProcessedAction{}); },
        cases);
}

TEST(QRCodeScannerElement, StartsIdleWithTheDecodedTextCallbackAndACopiedRecord)
{
    ElementFixture fixture;
    Strings decoded;
    // The callback writes into decoded by reference, so decoded has to live as long as any copy of
    // the record that might call it.
    auto scanner = fixture.Make<QRCodeScannerElement>(
        "friend_scan",
        QRCodeScannerElementData::ProcessedAction([&](const std::string& text) { decoded.push_back(text); }));
    auto& probe = fixture.Probe(scanner);
    fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());

    // Taken by value. The function inside is copied too, but still leads to the same callback,
    // which is why calling it on the copy fills decoded.
    QRCodeScannerElementData copy = scanner->Data();
    EXPECT_EQ(copy._elementId, "friend_scan");
    EXPECT_FALSE(copy._isScanning);
    ASSERT_TRUE(copy._onQRCodeProcessed);
    copy._onQRCodeProcessed("RVD-FRIEND-42");
    EXPECT_EQ(decoded, Strings{"RVD-FRIEND-42"});

    // The opposite of the display element, where a reader's write reaches the element: here
    // changing the copy must not start the scanner, so StartScanning is the way to do it.
    copy._isScanning = true;
    EXPECT_FALSE(scanner->GetData()._isScanning) << "a copy";
}

} // namespace
} // namespace Ruvadi::UI::Framework
