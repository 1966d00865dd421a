/*
 * Replaces percent variables in configured texts by values of the date, the duration, the instance
 * and playlist items. Scan cuts a text into plain runs and variables, and ExpandVariable finds the
 * value of each variable, handing codes it does not know to ItemValue, which hands file codes to
 * FileValue. ExpandVariables and ExpandPlaylistVariables then fit the value to its target through
 * Encode. ExpandPlaylistVariablesForSQL binds the values as parameters instead. Inserted values
 * are not scanned again, so a percent sign in a title stays as it is.
 */
#include "Classes/Instance/VariableExpansion.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <functional>

namespace {

// The width is a minimum filled with zeros: 7 gives "07".
QString TwoDigits(int iValue) {
    return QStringLiteral("%1").arg(iValue, 2, 10, QLatin1Char('0'));
}

QString FormatWithPattern(const QString& iPattern, TDateTime iDateTime) {
    return FormatDateTime(iPattern.isEmpty() ? QStringLiteral("c") : iPattern, iDateTime);
}

// Codes whose text comes from outside the configured text itself.
bool IsOutsideValue(QChar iCode) {
    // These codes yield numbers, date texts or the control characters of %t, %r and %n, and Encode
    // leaves them alone. A code missing here counts as outside, so a new code is encoded until it
    // is added. Case matters: "S" is listed, "C" is not.
    static const QString cInternal = QStringLiteral("YyMDhmswWTStrn#de");
    return !cInternal.contains(iCode);
}

QString FileValue(const IFilePlaylistItemPtr& iFile, QChar iCode, const QString& iParameter) {
    if (!iFile)
        return QString();
    QString path = iFile->GetFilename();
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole path as the name.
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    switch (iCode.unicode()) {
    case '1':
        return path;
    case '2':
        return name;
    case '3':
        return ExtractFileBaseName(path);
    case '4':
        return name.left(1);
    case 'i':
        return iFile->GetFileTagData(iParameter);
    default:
        return QString();
    }
}

QString ListenerCount(const IInstanceDataPtr& iInstance) {
    // A missing instance, module or encoder counts as 0 listeners, so the variable always gives a
    // number.
    const auto module = iInstance ? FindModule<IBassStreamingModule>(iInstance) : nullptr;
    const IBassStreamingEncoderPtr encoder = module ? module->GetEncoder() : nullptr;
    return QString::number(encoder ? encoder->GetListeners() : 0);
}

QString ItemValue(const IPlaylistItemPtr& iItem, QChar iCode, const QString& iParameter) {
    if (!iItem)
        return QString();
    switch (iCode.unicode()) {
    case 'a':
        return iItem->GetArtist();
    case 'b':
        return iItem->GetTitle();
    case 'C':
        return iItem->GetComment();
    case 'E':
        return iItem->GetEndType();
    case 'I':
        return TEnum<TPlaylistItemType>::ToKey(iItem->GetItemType());
    case 'J':
        return TEnum<TPlaylistItemType>::ToCaption(iItem->GetItemType());
    case 'U':
        return iItem->GetDatabaseID();
    case 'V':
        return iItem->GetExternalID();
    case 'k':
        return iItem->GetIconFilename();
    case 'K': {
        const IInlineDataPtr icon = iItem->GetIconData();
        return icon && icon->HasData() ? icon->GetBase64String() : QString();
    }
    case 'l':
        return FloatToStr(iItem->GetDuration());
    case 'L':
        return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iItem->GetDuration());
    case 'c': {
        // The parameter must be a key of TCuePositionType. An unknown key, or an item without cue
        // positions, gives an empty text rather than 0, which could pass for a real position.
        TCuePositionType type{};
        if (!iItem->IsCueable() || !TEnum<TCuePositionType>::FromKey(iParameter, type))
            return QString();
        return FloatToStr(iItem->GetCuePosition(type));
    }
    case 'u':
        return iItem->GetAttributes()->GetValue(iParameter);
    case '1':
    case '2':
    case '3':
    case '4':
    case 'i':
        return FileValue(iItem->AsFile(), iCode, iParameter);
    default:
        return QString();
    }
}

// One variable as the patterns match it.
struct TVariable {
    // The number of plus signs, used as the index into the playlist: "%a" reads item 0 and "%++a"
    // item 2. It stays 0 in the single-item form.
    int Plus = 0;
    QChar Code;
    QString Parameter;
};

// Walks the text: plain runs go to iPlain, variables to iVariable.
void Scan(const QString& iText, bool iPlaylistForm, const std::function<void(const QString&)>& iPlain,
          const std::function<void(const TVariable&)>& iVariable) {
    // A percent sign before a blank or at the end of the text is no variable and stays plain. The
    // lazy match ends the parameter at the first closing brace, so a parameter cannot contain one.
    // Without a closing brace the group is left out: "%T{hh" is the variable T followed by the
    // plain text "{hh".
    static const QRegularExpression cSingle(QStringLiteral("%(\\S)(\\{(.*?)\\})?"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cPlaylist(QStringLiteral("%(\\+*)(\\S)(\\{(.*?)\\})?"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression& pattern = iPlaylistForm ? cPlaylist : cSingle;
    // The plus signs take group 1 in the playlist form and move the code to group 2. The parameter
    // lies two groups after the code in both patterns, because the group between them includes the
    // braces.
    const int codeGroup = iPlaylistForm ? 2 : 1;
    qsizetype position = 0;
    auto matches = pattern.globalMatch(iText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        iPlain(iText.mid(position, match.capturedStart() - position));
        TVariable variable;
        variable.Plus = iPlaylistForm ? int(match.capturedLength(1)) : 0;
        variable.Code = match.captured(codeGroup).at(0);
        variable.Parameter = match.captured(codeGroup + 2);
        iVariable(variable);
        position = match.capturedEnd();
    }
    // The rest after the last variable, or the whole text when there is none.
    iPlain(iText.mid(position));
}

// Control characters (CR, LF and TAB among them) become blanks.
QString LineSafeValue(const QString& iValue) {
    QString result = iValue;
    for (QChar& c : result)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(u' ');
    return result;
}

// Works on one value at a time, so separators written in the configured text itself keep their
// meaning. For a URL, the title "A & B" becomes "A%20%26%20B".
QString Encode(const QString& iValue, QChar iCode, TExpansionTarget iTarget) {
    if (!IsOutsideValue(iCode))
        return iValue;
    switch (iTarget) {
    case TExpansionTarget::etFileName:
        return PathSafeValue(iValue);
    case TExpansionTarget::etURL:
        return QString::fromLatin1(QUrl::toPercentEncoding(iValue));
    case TExpansionTarget::etLine:
        return LineSafeValue(iValue);
    default:
        return iValue;
    }
}

// An index past the end gives no item. Item codes then expand to nothing, while "%+Y" still gives
// the year.
IPlaylistItemPtr ItemOf(const std::vector<IPlaylistItemPtr>& iPlaylist, int iIndex) {
    return iIndex < int(iPlaylist.size()) ? iPlaylist[std::size_t(iIndex)] : nullptr;
}

} // namespace

QString PathSafeValue(const QString& iValue) {
    QString result;
    result.reserve(iValue.size());
    // Separators become underscores so that a value cannot add a folder level, and the dots at the
    // start are dropped so that it cannot name a parent folder: "../a/b" becomes ".._a_b" and then
    // "_a_b". A value of dots alone ends up empty.
    for (QChar c : iValue)
        result += (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u'_') : c;
    qsizetype dots = 0;
    while (dots < result.size() && result.at(dots) == u'.')
        ++dots;
    return result.mid(dots);
}

// iItem and iInstance may be null: the codes that need them then give an empty text, or 0 for the
// listener count. A code without a case here or in ItemValue gives an empty text too.
QString ExpandVariable(const IPlaylistItemPtr& iItem, const IInstanceDataPtr& iInstance, QChar iCode,
                       const QString& iParameter, const QString& iG, TDateTime iDateTime,
                       TTimeValue iDuration) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    switch (iCode.unicode()) {
    case 'Y':
        return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    case 'y':
        return TwoDigits(date.year() % 100);
    case 'M':
        return TwoDigits(date.month());
    case 'D':
        return TwoDigits(date.day());
    case 'h':
        return TwoDigits(time.hour());
    case 'm':
        return TwoDigits(time.minute());
    case 's':
        return TwoDigits(time.second());
    case 'w':
        return QString::number(date.weekNumber());
    case 'W': {
        // The year the week belongs to, which can differ from the calendar year: Monday 30
        // December lies in week 1 of the next year. It belongs with "w", as "Y" would name the
        // wrong year there.
        int year = 0;
        date.weekNumber(&year);
        return QString::number(year);
    }
    case 'T':
        return FormatWithPattern(iParameter, iDateTime);
    case 'S':
        // The moment iDuration seconds before iDateTime. The duration is converted because a
        // TDateTime counts in days: 90 seconds before 12:01:30 gives 12:00:00.
        return FormatWithPattern(iParameter, iDateTime - SecondsToDays(iDuration));
    case 't':
        return QStringLiteral("\t");
    case 'r':
        return QStringLiteral("\r");
    case 'n':
        return QStringLiteral("\n");
    case 'g':
        return iG;
    case 'R':
        return iInstance ? iInstance->GetRuntimeData(iParameter) : QString();
    case '#':
        return ListenerCount(iInstance);
    case 'd':
        // The duration in units of 100 nanoseconds, cut off and not rounded: 3.5 seconds give
        // 35000000. It needs 64 bits, since 32 would overflow after about 214 seconds.
        return QString::number(static_cast<qint64>(std::trunc(iDuration * 10000000.0)));
    case 'e':
        return FloatToStr(iDuration);
    default:
        return ItemValue(iItem, iCode, iParameter);
    }
}

QString ExpandVariables(const QString& iText, const IInstanceDataPtr& iInstance,
                        const IPlaylistItemPtr& iItem, const QString& iG, TDateTime iDateTime,
                        TTimeValue iDuration, TExpansionTarget iTarget) {
    QString result;
    // The single-item form knows no plus signs: in "%+a" the code is "+", which expands to
    // nothing, and the "a" stays as text.
    Scan(
        iText, false, [&](const QString& iPlain) { result += iPlain; },
        [&](const TVariable& v) {
            result += Encode(ExpandVariable(iItem, iInstance, v.Code, v.Parameter, iG, iDateTime, iDuration),
                             v.Code, iTarget);
        });
    return result;
}

QString ExpandPlaylistVariables(const QString& iText, const IInstanceDataPtr& iInstance,
                                const std::vector<IPlaylistItemPtr>& iPlaylist, const QString& iG,
                                TDateTime iDateTime, TTimeValue iDuration, TExpansionTarget iTarget) {
    QString result;
    Scan(
        iText, true, [&](const QString& iPlain) { result += iPlain; },
        [&](const TVariable& v) {
            result += Encode(ExpandVariable(ItemOf(iPlaylist, v.Plus), iInstance, v.Code, v.Parameter, iG,
                                            iDateTime, iDuration),
                             v.Code, iTarget);
        });
    return result;
}

// Splits the statement at its text literals and keeps Text and Parameters in step: each question
// mark added here goes with one appended value. "x = '%a' AND y = %b" becomes "x = ? AND y = ?"
// with the artist and the title as parameters.
TExpandedSQL ExpandPlaylistVariablesForSQL(const QString& iText, const IInstanceDataPtr& iInstance,
                                           const std::vector<IPlaylistItemPtr>& iPlaylist, const QString& iG,
                                           TDateTime iDateTime, TTimeValue iDuration) {
    TExpandedSQL result;
    // The raw value without Encode, because it is bound and does not become part of the
    // statement's text.
    const auto value = [&](const TVariable& v) {
        return ExpandVariable(ItemOf(iPlaylist, v.Plus), iInstance, v.Code, v.Parameter, iG, iDateTime,
                              iDuration);
    };
    // Outside the literals every variable is a placeholder of its own.
    const auto addCode = [&](const QString& iCode) {
        Scan(
            iCode, true, [&](const QString& iPlain) { result.Text += iPlain; },
            [&](const TVariable& v) {
                result.Text += QLatin1Char('?');
                result.Parameters << value(v);
            });
    };
    // A placeholder inside a literal would be a question mark: a literal with variables is
    // bound as one value, expanded as a whole. One without any stays as it is.
    const auto addLiteral = [&](const QString& iQuoted) {
        // Takes off the outer quotes and undoubles the inner ones, since a bound value is not
        // parsed as SQL: 'it''s %a' is scanned as it's %a.
        const QString content =
            iQuoted.mid(1, iQuoted.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        QString expanded;
        bool hasVariables = false;
        Scan(
            content, true, [&](const QString& iPlain) { expanded += iPlain; },
            [&](const TVariable& v) {
                hasVariables = true;
                expanded += value(v);
            });
        // The flag is needed because the expanded text does not tell: variables may all expand to
        // nothing, and the literal is then bound as an empty value. 'x%' has no variable, so it
        // goes back with its quotes and doubling untouched, while '%a%' is bound as the artist
        // followed by a percent sign.
        if (!hasVariables) {
            result.Text += iQuoted;
            return;
        }
        result.Text += QLatin1Char('?');
        result.Parameters << expanded;
    };
    qsizetype position = 0;
    while (position < iText.size()) {
        const qsizetype open = iText.indexOf(QLatin1Char('\''), position);
        if (open < 0)
            break;
        // A doubled quote inside the literal is a quote of its text.
        qsizetype close = open + 1;
        // A quote followed by another is skipped as a pair. In 'it''s', with the opening quote at
        // 0, the search finds 3, sees the quote at 4, goes on from 5 and ends at 6.
        for (;; close += 2) {
            close = iText.indexOf(QLatin1Char('\''), close);
            if (close < 0)
                throw EMessage(QStringLiteral("Unterminated text literal in SQL: %1").arg(iText));
            if (close + 1 >= iText.size() || iText[close + 1] != QLatin1Char('\''))
                break;
        }
        // The code before the literal comes first, so that the parameters keep the order of their
        // placeholders.
        addCode(iText.mid(position, open - position));
        addLiteral(iText.mid(open, close - open + 1));
        position = close + 1;
    }
    addCode(iText.mid(position));
    return result;
}
