/*
 * Drives an inline data object through Base64 text, raw writes, assignment, streams and files, and
 * compares its bytes, size and MD5 hash after the steps. The fixture attaches a message queue to
 * the object under test, so a test can also count the change messages it sent. Those messages
 * arrive through the queue, so the count is read only after waiting for delivery. The hash follows
 * announced changes rather than raw bytes, which is why several tests look at both together.
 */
#include "Playlist/Cues/InlineData.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

// Upper-case hex, because the tests compare it as text with GetHash, which gives its digits in
// upper case.
QString MD5Of(const QByteArray& iBytes) {
    return QString::fromLatin1(QCryptographicHash::hash(iBytes, QCryptographicHash::Md5).toHex().toUpper());
}

class InlineDataTest : public testing::Test {
protected:
    void SetUp() override {
        // The callback is set before the queue is added as an observer, so no message can arrive
        // without a recorder to take it.
        fObserver.SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
        fData->AddObserver(fObserver.GetHandle());
    }
    IInlineDataPtr NewData() { return CreateObject<TInlineData>(fInstance); }
    // The change messages that reached the observer by the time a probe went through.
    std::size_t ChangeMessages() {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fReceived.Count();
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Declared before the queue and so destroyed after it: the queue's callback writes into this
    // recorder.
    TMessageRecorder fReceived;
    TDefaultMessageQueue fObserver{fInstance, QStringLiteral("TObserver")};
    IInlineDataPtr fData = NewData();
};

class TPicture : public IStreamPersist {
public:
    // Writes eight fixed bytes with an explicit length, so a test can tell whether loading from a
    // persistable object takes exactly what that object saves.
    void SaveToStream(QIODevice& iStream) override { iStream.write("\x89PNG\r\n\x1a\n", 8); }
};

} // namespace

TEST_F(InlineDataTest, NewDataIsEmptyWithoutAHash) {
    EXPECT_FALSE(fData->HasData());
    EXPECT_EQ(fData->GetSize(), 0);
    EXPECT_EQ(fData->GetBase64String(), "");
    // An empty text, not the MD5 of no bytes: the hash of empty data appears only after a change,
    // such as a Clear or the assignment of an empty object.
    EXPECT_EQ(fData->GetHash(), "");
    EXPECT_EQ(fData->AsString(), QByteArray());
}

TEST_F(InlineDataTest, Base64RoundTripWithHash) {
    struct Case {
        QString text;
        QByteArray bytes;
        QString stored; // what GetBase64String gives back
    };
    // The third text has a line break in the middle, the fourth has characters outside the Base64
    // alphabet and the fifth lacks its padding. All three decode, and reading back gives the
    // normalised form. Bytes that include a zero are built with a length, as a plain C string
    // would end there.
    const Case cases[] = {
        {"YWJj", "abc", "YWJj"},
        {"AP8QgA==", QByteArray("\x00\xff\x10\x80", 4), "AP8QgA=="},
        {"AP8Q\r\ngA==", QByteArray("\x00\xff\x10\x80", 4), "AP8QgA=="},
        {"Y W*J-j", "abc", "YWJj"},
        {"YQ", "a", "YQ=="},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        fData->SetBase64String(c.text);
        EXPECT_EQ(fData->AsString(), c.bytes) << c.text.toStdString();
        EXPECT_EQ(fData->GetSize(), c.bytes.size());
        EXPECT_EQ(fData->HasData(), !c.bytes.isEmpty());
        EXPECT_EQ(fData->GetBase64String(), c.stored);
        EXPECT_EQ(fData->GetHash(), MD5Of(c.bytes));
    }
    fData->SetBase64String(QByteArray(5000, 'x').toBase64());
    EXPECT_EQ(fData->GetHash(), MD5Of(QByteArray(5000, 'x'))) << "a hash over more than one block";
    // Six cases and the long text make 7 messages. The third case stores the same bytes as the
    // second and still counts, so setting equal content is announced too.
    EXPECT_EQ(ChangeMessages(), std::size(cases) + 1) << "each change is announced once";
}

TEST_F(InlineDataTest, WriteAddsBytesSilently) {
    fData->Write("abc", 3);
    // A second write appends: "abc" and "de" give five bytes.
    fData->Write("de", 2);
    EXPECT_EQ(fData->AsString(), "abcde");
    EXPECT_EQ(fData->GetSize(), 5);
    EXPECT_EQ(fData->GetHash(), "") << "no change was marked";
    EXPECT_EQ(ChangeMessages(), 0u);

    // An update around the writes announces them and computes the hash.
    fData->BeginUpdate();
    fData->Write("f", 1);
    // Marks the change within the update. Writing alone does not mark one, as the first half of
    // this test shows.
    fData->Invalidate();
    fData->EndUpdate();
    // The hash covers all six bytes, including the five written silently before the update.
    EXPECT_EQ(fData->GetHash(), MD5Of("abcdef"));
    EXPECT_EQ(ChangeMessages(), 1u);
}

TEST_F(InlineDataTest, AssignClearAndStreams) {
    IInlineDataPtr source = NewData();
    source->SetBase64String(QByteArray("picture").toBase64());
    fData->Assign(source);
    EXPECT_EQ(fData->AsString(), "picture");
    EXPECT_EQ(fData->GetHash(), source->GetHash());
    fData->Assign(fData);
    EXPECT_EQ(fData->AsString(), "picture") << "assigned to itself it keeps its bytes";

    fData->Assign(NewData());
    EXPECT_FALSE(fData->HasData());
    EXPECT_EQ(fData->GetHash(), "D41D8CD98F00B204E9800998ECF8427E") << "the MD5 of no bytes";

    fData->SetBase64String(QByteArray("xyz").toBase64());
    fData->Clear();
    EXPECT_EQ(fData->GetSize(), 0);
    EXPECT_EQ(fData->GetHash(), MD5Of(""));

    QByteArray streamBytes("prefix-payload");
    QBuffer stream(&streamBytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
    stream.seek(7);
    fData->LoadFromStream(stream);
    EXPECT_EQ(fData->AsString(), "prefix-payload") << "read from the stream's start";

    QByteArray outBytes("head:");
    QBuffer out(&outBytes);
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    // Placed behind "head:", because WriteToStream writes at the target's current position and
    // does not rewind it, whereas LoadFromStream goes back to the start of its source.
    out.seek(5);
    fData->WriteToStream(out);
    fData->WriteToStream(out);
    EXPECT_EQ(outBytes, "head:prefix-payloadprefix-payload") << "every copy starts at the first byte";

    TPicture picture;
    fData->LoadFromStreamPersist(picture);
    EXPECT_EQ(fData->AsString(), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(fData->GetHash(), MD5Of(QByteArray("\x89PNG\r\n\x1a\n", 8)));
}

TEST_F(InlineDataTest, FilesRoundTripAndFailuresRaise) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The length is given because the first byte is zero.
    const QByteArray bytes("\x00\x01icon\xff", 7);
    fData->SetBase64String(bytes.toBase64());
    const QString file = dir.path() + "/icon.png";
    fData->SaveToFile(file);
    fData->SaveToFile(file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes) << "saving again overwrites";

    IInlineDataPtr loaded = NewData();
    loaded->LoadFromFile(file);
    EXPECT_EQ(loaded->AsString(), bytes);
    EXPECT_EQ(loaded->GetHash(), MD5Of(bytes));

    EXPECT_NE(ErrorOf([&] { loaded->LoadFromFile(dir.path() + "/missing.png"); }), "(no error)");
    EXPECT_EQ(loaded->AsString(), bytes) << "a load that fails keeps the bytes";
    EXPECT_NE(ErrorOf([&] { loaded->SaveToFile(dir.path() + "/no/folder/x.png"); }), "(no error)");
    // The lock is tried from another thread, since a recursive lock would let this thread in again
    // even if the failed calls had left it held.
    EXPECT_TRUE(std::async(std::launch::async,
                           [&] {
                               const bool locked = loaded->BeginUpdateWithTimeout(1000);
                               if (locked)
                                   loaded->EndUpdate();
                               return locked;
                           })
                    .get())
        << "a failure leaves the object unlocked";
}
