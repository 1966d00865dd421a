/*
 * Fixes the text form of messages and the access to their values. MessageValueInfo turns one value
 * into text, and GetInfo joins the type, the sender as 16 hex digits and the value texts with
 * spaces. Numbers and dates follow the default locale, which is shared by the whole process, so
 * the tests of value texts set it themselves.
 */
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Exceptions.h"

#include "QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(BaseMessage, InfoLineShowsEveryValueKind) {
    struct TCase {
        QVariant value;
        const char* text;
    };
    // Integers are shown in hex at a width set by their type: 2 digits for uchar, 4 for short, 8
    // for int, 16 for qint64. A negative short is widened to int first, so -1 gives eight F's.
    // Control and non-ASCII characters become "_", and kinds without a text form, quint64 among
    // them, give "?".
    const TCase cases[] = {
        {QVariant::fromValue<short>(10), "000A"},
        {QVariant::fromValue<short>(-1), "FFFFFFFF"},
        {QVariant::fromValue<ushort>(0xBEEF), "BEEF"},
        {QVariant(5), "00000005"},
        {QVariant(-2), "FFFFFFFE"},
        {QVariant(0x12345678u), "12345678"},
        {QVariant::fromValue<uchar>(7), "07"},
        {QVariant(qint64(-1)), "FFFFFFFFFFFFFFFF"},
        {QVariant(qint64(0x1F)), "000000000000001F"},
        {QVariant(true), "T"},
        {QVariant(false), "F"},
        {QVariant(1.5), "1.5"},
        {QVariant(1e20), "1E20"},
        {QVariant(1.5e-6), "1.5E-6"},
        {QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 14, 15))), "04/03/2026"},
        {QVariant(QStringLiteral("a\tb\u00e9c")), "a_b_c"},
        {QVariant(QByteArray("x\ny")), "x_y"},
        {QVariant(quint64(1)), "?"},
        {QVariant(), "?"},
        {QVariant(QStringList{QStringLiteral("a")}), "?"},
    };
    QLocale::setDefault(QLocale::c());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MessageValueInfo(c.value), QString::fromUtf8(c.text));
    }
}

TEST(BaseMessage, InfoLineFollowsTheLocaleSeparators) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MessageValueInfo(QVariant(1.5)), QStringLiteral("1,5"));
    EXPECT_EQ(MessageValueInfo(QVariant(QDateTime(QDate(2026, 3, 4), QTime()))),
              QStringLiteral("04.03.2026"));
    // Puts the C locale back, so that tests run later do not meet German separators.
    QLocale::setDefault(QLocale::c());
}

TEST(BaseMessage, CarriesItsValuesUnchanged) {
    // The times taken on both sides of Create enclose the creation time, so it can be checked
    // without a fixed clock.
    const QDateTime before = QDateTime::currentDateTime();
    auto message = TBaseMessage::Create(1, QStringLiteral("X"), {5, QStringLiteral("a")});
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(message->GetInfo(), QStringLiteral("X 0000000000000001 00000005 a"));
    EXPECT_EQ(message->GetSender(), 1);
    EXPECT_EQ(message->GetMessageType(), QStringLiteral("X"));
    ASSERT_EQ(message->GetDataCount(), 2);
    EXPECT_EQ(message->GetData(1).toString(), QStringLiteral("a"));
    // With two values the valid indexes are 0 and 1; both neighbours raise.
    EXPECT_THROW(message->GetData(2), ERangeError);
    EXPECT_THROW(message->GetData(-1), ERangeError);
    EXPECT_GE(message->GetCreated(), before);
    EXPECT_LE(message->GetCreated(), after);

    // The sender is a signed 64-bit number, so -1 prints as 16 F's. Without values nothing follows
    // it, not even a space.
    auto empty = TBaseMessage::Create(-1, QStringLiteral("CHANGE"));
    EXPECT_EQ(empty->GetInfo(), QStringLiteral("CHANGE FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(empty->GetDataCount(), 0);
}

} // namespace
