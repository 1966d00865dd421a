/*
 * Builds messages and turns them into one diagnostic line. The constructor stamps the creation
 * time, and GetInfo joins the type, the sender and the text that MessageValueInfo picks by each
 * value's type.
 */
#include "Classes/Messaging/BaseMessage.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"

#include <QLocale>

namespace {

QString Hex(quint64 iValue, int iMinDigits) {
    return QString::number(iValue, 16).toUpper().rightJustified(iMinDigits, QLatin1Char('0'));
}

// Signed values below 32 bits are shown as their 32-bit two's complement, which is
// what a hexadecimal dump of the integer register gives.
QString Hex32(qint32 iValue, int iMinDigits) {
    // The minimum only pads, never cuts: a short of 5 gives 0005, but a short of -1 gives
    // FFFFFFFF.
    return Hex(static_cast<quint32>(iValue), iMinDigits);
}

// Replaces one UTF-16 unit by one underscore, so the length stays the same and a line break in a
// value cannot split the diagnostic line.
QString PrintableText(const QString& iText) {
    QString result = iText;
    for (QChar& c : result)
        if (c.unicode() < 32 || c.unicode() > 127)
            c = QLatin1Char('_');
    return result;
}

QChar LocaleDateSeparator() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The first character that is neither letter nor space: a format dd.MM.yy yields the dot,
    // M/d/yy the slash.
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return c;
    return QLatin1Char('/');
}

// Only the separator follows the locale; the order is fixed. With a dot, 5 March 2024 reads
// 05.03.2024, and an invalid date gives zeros throughout.
QString DateText(const QDate& iDate) {
    const QChar separator = LocaleDateSeparator();
    return QStringLiteral("%1%2%3%4%5")
        .arg(iDate.day(), 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(iDate.month(), 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(iDate.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

QString MessageValueInfo(const QVariant& iValue) {
    switch (iValue.typeId()) {
    case QMetaType::Short:
        return Hex32(iValue.value<short>(), 4);
    case QMetaType::UShort:
        return Hex(iValue.value<ushort>(), 4);
    case QMetaType::Int:
        return Hex32(iValue.toInt(), 8);
    case QMetaType::Float:
    case QMetaType::Double:
        return FloatToStr(iValue.toDouble());
    case QMetaType::QDateTime:
        return DateText(iValue.toDateTime().date());
    case QMetaType::QDate:
        return DateText(iValue.toDate());
    case QMetaType::Bool:
        return iValue.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case QMetaType::UChar:
        return Hex(iValue.value<uchar>(), 2);
    case QMetaType::UInt:
        return Hex(iValue.toUInt(), 8);
    case QMetaType::LongLong:
        return Hex(static_cast<quint64>(iValue.toLongLong()), 16);
    case QMetaType::QString:
        return PrintableText(iValue.toString());
    case QMetaType::QByteArray:
        return PrintableText(QString::fromLatin1(iValue.toByteArray()));
    // Types without a case, an invalid variant included, still take a place in the line, so later
    // values keep their position.
    default:
        return QStringLiteral("?");
    }
}

TBaseMessage::TBaseMessage(TObjectID iSender, QString iMessageType, TVariantArray iData)
    : fSender(iSender), fMessageType(std::move(iMessageType)), fData(std::move(iData)),
      fCreated(QDateTime::currentMSecsSinceEpoch()) {}

// The reference points into the message and is valid only as long as the message lives.
const QVariant& TBaseMessage::GetData(int iIndex) const {
    if (iIndex < 0 || iIndex >= fData.size())
        throw ERangeError();
    return fData[iIndex];
}

QString TBaseMessage::GetInfo() const {
    QString info = fMessageType + QLatin1Char(' ') + Hex(static_cast<quint64>(fSender), 16);
    for (const QVariant& value : fData)
        info += QLatin1Char(' ') + MessageValueInfo(value);
    return info;
}
