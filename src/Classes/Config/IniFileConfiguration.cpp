/*
 * Keeps settings as text in INI files cached in memory, one per category, and converts that text
 * to and from numbers, switches, colours, fonts, passwords and lists of lines. Typed reads fetch
 * the stored text through ReadRaw, take off protecting quotes and fall back on the caller's
 * default. Typed writes turn the value into text and end in WriteString, which checks and quotes
 * it. Whole sections are checked first, then erased and refilled. One mutex guards the file map
 * and the password key object, and methods lock it again while calling each other.
 */
#include "Classes/Config/IniFileConfiguration.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Stands for "key absent" inside ReadStringSafe, so a stored value equal to it also reads as
// absent.
const QString cSafeDefault = QStringLiteral("kronenexport");
const QString cOn = QStringLiteral("on");
const QString cOff = QStringLiteral("off");
const QString cTrue = QStringLiteral("true");
const QString cItem = QStringLiteral("Item");
const QString cFontName = QStringLiteral("FontName");
const QString cFontSize = QStringLiteral("FontSize");
const QString cFontStyle = QStringLiteral("FontStyle");
const QString cFontColor = QStringLiteral("FontColor");

// The length check keeps a lone quote character from counting as both the opening and the closing
// one.
bool IsQuoted(const QString& iText) {
    return iText.size() >= 2 && iText.startsWith(u'"') && iText.endsWith(u'"');
}

// Loading trims every line: blanks at either end survive only inside quotes, and a
// quoted text keeps its own quotes only inside one more pair.
QString Quote(const QString& iValue) {
    // front() and back() must not be called on an empty string, so empty text leaves here and is
    // stored bare.
    if (iValue.isEmpty())
        return iValue;
    // The text "a", quotes included, is stored as ""a"" and comes back from Unquote as "a". Text
    // with blanks only in its middle, such as New York, is stored bare.
    if (iValue.front().isSpace() || iValue.back().isSpace() || IsQuoted(iValue))
        return u'"' + iValue + u'"';
    return iValue;
}

// Takes off one pair at most, which undoes what Quote added. Text without an enclosing pair passes
// through unchanged.
QString Unquote(const QString& iStored) {
    return IsQuoted(iStored) ? iStored.mid(1, iStored.size() - 2) : iStored;
}

bool HasLineBreak(const QString& iText) {
    return iText.contains(u'\r') || iText.contains(u'\n');
}

// An entry is one line, so a line break would cut it into several. Only the key is refused an "=":
// lines are split at the first one, so key a=b with value c would come back as key a with value
// b=c. The message names the section and key but leaves the value out.
void CheckStorable(const QString& iSection, const QString& iKey, const QString& iValue) {
    if (HasLineBreak(iSection) || HasLineBreak(iKey) || HasLineBreak(iValue))
        throw Exception(
            QStringLiteral("A configuration value cannot hold a line break: [%1] %2").arg(iSection, iKey));
    if (iKey.contains(u'='))
        throw Exception(QStringLiteral("A configuration key cannot hold \"=\": [%1] %2").arg(iSection, iKey));
}

// Checks every line before a section is replaced, so that a refused line leaves the old
// section whole.
void CheckLines(const QString& iSection, const IStringsPtr& iLines) {
    for (int i = 0; i < iLines->GetCount(); ++i) {
        const QString line = iLines->GetItem(i);
        const qsizetype equals = line.indexOf(u'=');
        // A line that begins with "=" has no name and is checked as a whole. AppendLines splits in
        // the same way, and the two must stay in step, or a line could pass here and be refused
        // after the section is gone.
        if (equals > 0)
            CheckStorable(iSection, line.left(equals), line.mid(equals + 1));
        else
            CheckStorable(iSection, QString(), line);
    }
}

// Qt's number parsing tolerates signs and surrounding blanks of its own. ParseInteger has already
// taken off one sign, so "--5" or "$ 1" must fail here, as must a bare "$" with no digits after
// it.
bool AllDigits(QStringView iText, int iBase) {
    if (iText.isEmpty())
        return false;
    for (QChar c : iText) {
        const char16_t u = c.unicode();
        const bool digit =
            (u >= '0' && u <= '9') || (iBase == 16 && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
        if (!digit)
            return false;
    }
    return true;
}

// Decimal, or hexadecimal after "$" or "0x" (up to 32 bits, as a colour or a bit mask is
// stored), with an optional sign; nothing for any other text.
std::optional<int> ParseInteger(const QString& iText) {
    QStringView text(iText);
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    if (text.startsWith(u'$') || text.startsWith(QLatin1StringView("0x"), Qt::CaseInsensitive)) {
        text = text.mid(text.startsWith(u'$') ? 1 : 2);
        // The limit counts leading zeros too: $000000001 is refused for its nine digits. Eight
        // hexadecimal digits fit 32 bits, so the conversion below needs no success flag.
        if (!AllDigits(text, 16) || text.size() > 8)
            return std::nullopt;
        // $FFFFFFFF turns into -1 when the bits become an int. For -$10 the unsigned subtraction 0
        // - 16 gives the bit pattern of -16 without signed overflow.
        const auto bits = text.toUInt(nullptr, 16);
        return int(negative ? 0u - bits : bits);
    }
    if (!AllDigits(text, 10))
        return std::nullopt;
    bool ok = false;
    // The sign is applied in 64 bits so that -2147483648 is accepted, although its digits alone
    // exceed the largest int. Digits too long even for 64 bits clear ok and give nothing.
    const qlonglong value = text.toLongLong(&ok, 10) * (negative ? -1 : 1);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// The form in which value lists hand passwords around ("base64:"), and only where it
// reads back as the same text, so that no other value changes on its way through.
bool IsValueListPassword(const QString& iValue) {
    return iValue.startsWith(QLatin1StringView("base64:")) &&
           EncodePassword(DecodePassword(iValue)) == iValue;
}

// A null list counts as an empty one, so the writers need no null check of their own. They call
// this before taking fMutex, which keeps the copying of the caller's list outside the lock.
IStringsPtr Snapshot(const IStringsPtr& iList) {
    return iList ? iList->Clone() : std::make_shared<TStringsAdapter>();
}

// Reads from each section in turn with the previous result as the default.
template <class T, class F>
T ReadFromEach(const QStringList& iSections, T iDefault, F iRead) {
    // The last section that holds a usable value wins. With sections A and B and default 5, A=7
    // and no key in B gives 7: B is read with 7 as its default. An empty list of sections returns
    // iDefault.
    for (const QString& section : iSections)
        iDefault = iRead(section, iDefault);
    return iDefault;
}

} // namespace

TIniFileConfiguration::TIniFileConfiguration(const QString& iDirectory, const QString& iPasswordKeyFile)
    : fDirectory(QDir::cleanPath(QFileInfo(iDirectory).absoluteFilePath()) + u'/'),
      fPasswords(QDir::cleanPath(QFileInfo(iPasswordKeyFile).absoluteFilePath())) {
    // Both paths are absolute and cleaned, so ".." cannot hide a key file inside the folder. The
    // trailing "/" makes the prefix test stop at a folder boundary: /data/conf2/key does not count
    // as lying in /data/conf/.
    if (fPasswords.GetFilename().startsWith(fDirectory))
        throw Exception(
            QStringLiteral("The password key file %1 must lie outside the configuration folder %2")
                .arg(fPasswords.GetFilename(), fDirectory));
}

TIniFileConfiguration::~TIniFileConfiguration() {
    try {
        // An exception that left the destructor would end the program, hence the catch around it.
        WriteFiles(true);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

QString TIniFileConfiguration::FilenameOf(const QString& iCategory) const {
    // A category names a file in the folder, never a path.
    if (iCategory.isEmpty() || iCategory.contains(u'/') || iCategory.contains(QChar(0)) ||
        iCategory == u"." || iCategory == u"..")
        throw Exception(QStringLiteral("Invalid configuration category: %1").arg(iCategory));
    return fDirectory + iCategory + QStringLiteral(".ini");
}

// The reference points into the map's own object, so it stays valid while other categories are
// added, but not after EraseCategory or a releasing WriteFiles drops the entry. That is why
// callers hold fMutex for as long as they use it. Locking here again relies on TMutex letting one
// thread lock it repeatedly. A refused category name throws before anything is inserted.
TAutoSaveMemIniFile& TIniFileConfiguration::File(const QString& iCategory) {
    TMutexLocker lock(fMutex);
    auto found = fIniFiles.find(iCategory);
    if (found == fIniFiles.end())
        found =
            fIniFiles.emplace(iCategory, std::make_unique<TAutoSaveMemIniFile>(FilenameOf(iCategory))).first;
    return *found->second;
}

// Returns a copy, so callers may work on the text after the lock is gone. The optional keeps an
// absent key apart from a key stored with empty text.
std::optional<QString> TIniFileConfiguration::ReadRaw(const QString& iCategory, const QString& iSection,
                                                      const QString& iKey) {
    TMutexLocker lock(fMutex);
    return File(iCategory).ReadValue(iSection, iKey);
}

// Looks at the disk and not at the cache: a category whose first values have not been flushed yet
// does not exist for this method. It needs no lock, as it reads only the folder name set by the
// constructor.
bool TIniFileConfiguration::ConfigExists(const QString& iCategory) {
    return QFileInfo::exists(FilenameOf(iCategory));
}

bool TIniFileConfiguration::SectionExists(const QString& iCategory, const QString& iSection) {
    TMutexLocker lock(fMutex);
    return File(iCategory).SectionExists(iSection);
}

QString TIniFileConfiguration::ReadString(const QString& iCategory, const QString& iSection,
                                          const QString& iKey, const QString& iDefault) {
    const std::optional<QString> stored = ReadRaw(iCategory, iSection, iKey);
    if (!stored)
        return iDefault;
    // The comparison uses the raw text, so stored text that matches a default with quotes of its
    // own is returned with them.
    return *stored == iDefault ? iDefault : Unquote(*stored);
}

QString TIniFileConfiguration::ReadStringEx(const QString& iCategory, const QStringList& iSections,
                                            const QString& iKey, const QString& iDefault) {
    return ReadFromEach(iSections, iDefault, [&](const QString& iSection, const QString& iPrevious) {
        return ReadString(iCategory, iSection, iKey, iPrevious);
    });
}

QString TIniFileConfiguration::ReadStringSafe(const QString& iCategory, const QString& iSection,
                                              const QString& iKey, const QString& iDefault) {
    // The caller's default never takes part in the lookup. It is used only when the marker comes
    // back, and a key stored with empty text still gives empty text.
    const QString value = ReadString(iCategory, iSection, iKey, cSafeDefault);
    return value == cSafeDefault ? iDefault : value;
}

void TIniFileConfiguration::WriteString(const QString& iCategory, const QString& iSection,
                                        const QString& iKey, const QString& iValue) {
    // Checked before the file is touched, so a refused value leaves the old one in place. Most
    // typed writers get their checking and quoting from here.
    CheckStorable(iSection, iKey, iValue);
    TMutexLocker lock(fMutex);
    File(iCategory).WriteValue(iSection, iKey, Quote(iValue));
}

int TIniFileConfiguration::ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       int iDefault) {
    // An absent key and text that ParseInteger cannot read both give the default. In ReadIntegerEx
    // a damaged value in a later section therefore leaves the number from an earlier section
    // standing.
    const std::optional<QString> stored = ReadRaw(iCategory, iSection, iKey);
    return stored ? ParseInteger(Unquote(*stored)).value_or(iDefault) : iDefault;
}

int TIniFileConfiguration::ReadIntegerEx(const QString& iCategory, const QStringList& iSections,
                                         const QString& iKey, int iDefault) {
    return ReadFromEach(iSections, iDefault, [&](const QString& iSection, int iPrevious) {
        return ReadInteger(iCategory, iSection, iKey, iPrevious);
    });
}

void TIniFileConfiguration::WriteInteger(const QString& iCategory, const QString& iSection,
                                         const QString& iKey, int iValue) {
    WriteString(iCategory, iSection, iKey, QString::number(iValue));
}

QString TIniFileConfiguration::ReadPassword(const QString& iCategory, const QString& iSection,
                                            const QString& iKey, const QString& iDefault) {
    // Held beyond the lookup because fPasswords is shared as well, and Unprotect runs under the
    // same lock as Protect does in StorePassword.
    TMutexLocker lock(fMutex);
    const std::optional<QString> stored = ReadRaw(iCategory, iSection, iKey);
    if (!stored)
        return iDefault;
    const QString text = Unquote(*stored);
    // Three outcomes: protected text is opened with the key, protected text that cannot be opened
    // gives the default, and other stored text goes through DecodePassword.
    if (TPasswordKeyFile::IsProtected(text))
        return fPasswords.Unprotect(text).value_or(iDefault);
    return DecodePassword(text);
}

void TIniFileConfiguration::WritePassword(const QString& iCategory, const QString& iSection,
                                          const QString& iKey, const QString& iValue) {
    // Covers the read of the old text and the write together, so no other thread can change the
    // entry between them.
    TMutexLocker lock(fMutex);
    StorePassword(iCategory, iSection, iKey, iValue, ReadRaw(iCategory, iSection, iKey));
}

void TIniFileConfiguration::StorePassword(const QString& iCategory, const QString& iSection,
                                          const QString& iKey, const QString& iValue,
                                          const std::optional<QString>& iPrevious) {
    TMutexLocker lock(fMutex);
    // Each protection draws a new nonce: an unchanged password keeps its stored text, so
    // that saving settings does not rewrite the file for nothing.
    const bool unchanged =
        iPrevious && TPasswordKeyFile::IsProtected(*iPrevious) && fPasswords.Unprotect(*iPrevious) == iValue;
    // An old text that cannot be opened compares unequal to the new password, so it is replaced by
    // a fresh protection under the current key.
    WriteString(iCategory, iSection, iKey, unchanged ? *iPrevious : fPasswords.Protect(iValue));
}

float TIniFileConfiguration::ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       float iDefault) {
    const std::optional<QString> stored = ReadRaw(iCategory, iSection, iKey);
    if (!stored)
        return iDefault;
    const auto value = static_cast<float>(StrToFloatAnySeparatorDef(Unquote(*stored), iDefault));
    // A number beyond the single-precision range is as unreadable as any other bad text.
    return std::isfinite(value) ? value : iDefault;
}

float TIniFileConfiguration::ReadFloatEx(const QString& iCategory, const QStringList& iSections,
                                         const QString& iKey, float iDefault) {
    return ReadFromEach(iSections, iDefault, [&](const QString& iSection, float iPrevious) {
        return ReadFloat(iCategory, iSection, iKey, iPrevious);
    });
}

void TIniFileConfiguration::WriteFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       float iValue) {
    WriteString(iCategory, iSection, iKey, FloatToStrDot(double(iValue)));
}

bool TIniFileConfiguration::ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                                      bool iDefault) {
    // The default travels as its own text and comes back when the key is absent. Stored text other
    // than on or true, compared with case, reads as false even when the default is true.
    const QString value = ReadString(iCategory, iSection, iKey, iDefault ? cOn : cOff);
    return value == cOn || value == cTrue;
}

bool TIniFileConfiguration::ReadOnOffEx(const QString& iCategory, const QStringList& iSections,
                                        const QString& iKey, bool iDefault) {
    return ReadFromEach(iSections, iDefault, [&](const QString& iSection, bool iPrevious) {
        return ReadOnOff(iCategory, iSection, iKey, iPrevious);
    });
}

void TIniFileConfiguration::WriteOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       bool iValue) {
    WriteString(iCategory, iSection, iKey, BoolToOnOff(iValue));
}

TColor TIniFileConfiguration::ReadColor(const QString& iCategory, const QString& iSection,
                                        const QString& iKey, TColor iDefault) {
    // Absence is not told apart here: HTMLColorToColor receives the text together with iDefault as
    // its fallback.
    return HTMLColorToColor(ReadString(iCategory, iSection, iKey, QString()), iDefault);
}

TColor TIniFileConfiguration::ReadColorEx(const QString& iCategory, const QStringList& iSections,
                                          const QString& iKey, TColor iDefault) {
    return ReadFromEach(iSections, iDefault, [&](const QString& iSection, TColor iPrevious) {
        return ReadColor(iCategory, iSection, iKey, iPrevious);
    });
}

void TIniFileConfiguration::WriteColor(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       TColor iValue) {
    WriteString(iCategory, iSection, iKey, ColorToHTMLColor(iValue));
}

// Each part falls back on what ioFont already holds, so the caller fills in the defaults first. A
// section that stores just GridFontSize for the ID "Grid" changes the size and leaves name, style
// and colour alone.
void TIniFileConfiguration::ReadFont(const QString& iCategory, const QString& iSection,
                                     const QString& iFontID, TFontSettings& ioFont) {
    ioFont.Name = ReadString(iCategory, iSection, iFontID + cFontName, ioFont.Name);
    ioFont.Size = ReadInteger(iCategory, iSection, iFontID + cFontSize, ioFont.Size);
    ioFont.Style = TFontStyles::FromBits(
        TSetBits(ReadInteger(iCategory, iSection, iFontID + cFontStyle, int(ioFont.Style.Bits()))));
    ioFont.Color = ReadColor(iCategory, iSection, iFontID + cFontColor, ioFont.Color);
}

void TIniFileConfiguration::ReadFontEx(const QString& iCategory, const QStringList& iSections,
                                       const QString& iFontID, TFontSettings& ioFont) {
    // ioFont carries the result from section to section, so later sections override earlier ones
    // part by part.
    for (const QString& section : iSections)
        ReadFont(iCategory, section, iFontID, ioFont);
}

void TIniFileConfiguration::WriteFont(const QString& iCategory, const QString& iSection,
                                      const QString& iFontID, const TFontSettings& iFont) {
    WriteString(iCategory, iSection, iFontID + cFontName, iFont.Name);
    WriteInteger(iCategory, iSection, iFontID + cFontSize, iFont.Size);
    WriteInteger(iCategory, iSection, iFontID + cFontStyle, int(iFont.Style.Bits()));
    WriteColor(iCategory, iSection, iFontID + cFontColor, iFont.Color);
}

// Turns stored lines into what callers see: Title=" x " with quotes becomes the same line without
// them, and a line without "=" passes unchanged. Callers hold fMutex, since fPasswords is used
// here.
void TIniFileConfiguration::AddLogicalLines(const QStringList& iLines, IStrings& oList) {
    for (const QString& line : iLines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            oList.Add(line);
            continue;
        }
        const QString value = Unquote(line.mid(equals + 1));
        if (!TPasswordKeyFile::IsProtected(value)) {
            oList.Add(line.left(equals + 1) + value);
        } else if (const std::optional<QString> password = fPasswords.Unprotect(value)) {
            // Value lists read passwords in this form; it never reaches the file.
            oList.Add(line.left(equals + 1) + EncodePassword(*password));
        }
        // A password that cannot be opened is left out, so that it reads as absent.
    }
}

// The result is a new list, so changing it does not touch the cached file. WriteSectionValues or
// AppendSectionValues takes it back and reverses the quoting and the password form.
IConfigValuesPtr TIniFileConfiguration::ReadSectionValues(const QString& iCategory, const QString& iSection) {
    auto result = std::make_shared<TConfigStringList>();
    TMutexLocker lock(fMutex);
    AddLogicalLines(File(iCategory).SectionLines(iSection), *result);
    return result;
}

// Lines go in one at a time, so an exception leaves the earlier ones stored. ReplaceSection avoids
// this by running CheckLines beforehand.
void TIniFileConfiguration::AppendLines(const QString& iCategory, const QString& iSection,
                                        const IStringsPtr& iLines, const QStringList& iPrevious) {
    TMutexLocker lock(fMutex);
    for (int i = 0; i < iLines->GetCount(); ++i) {
        const QString line = iLines->GetItem(i);
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0) {
            // Passwords that objects write into their value lists are only encoded there:
            // they are protected on their way to the file.
            const QString value = line.mid(equals + 1);
            const QString key = line.left(equals);
            if (IsValueListPassword(value)) {
                // When lines are appended to a living section, the old password is still in the
                // file. When the section has just been erased, it is found only in iPrevious.
                // Without either, StorePassword would protect an unchanged password anew.
                std::optional<QString> previous = ReadRaw(iCategory, iSection, key);
                if (!previous)
                    previous = TAutoSaveMemIniFile::ValueIn(iPrevious, key);
                StorePassword(iCategory, iSection, key, DecodePassword(value), previous);
            } else
                WriteString(iCategory, iSection, key, value);
            continue;
        }
        // A line without a name is kept as it is, as a file read from disk keeps it.
        CheckStorable(iSection, QString(), line);
        TAutoSaveMemIniFile& file = File(iCategory);
        // Such a line has no key under which it could be overwritten, so appending the same list
        // twice would otherwise pile up copies.
        if (!file.SectionLines(iSection).contains(line))
            file.AppendLine(iSection, line);
    }
}

void TIniFileConfiguration::WriteSectionValues(const QString& iCategory, const QString& iSection,
                                               const IConfigValuesPtr& iValues) {
    const IStringsPtr lines = Snapshot(iValues);
    TMutexLocker lock(fMutex);
    // The stored lines must be fetched before ReplaceSection erases them, because they are what
    // unchanged passwords are compared with.
    ReplaceSection(iCategory, iSection, lines, File(iCategory).SectionLines(iSection));
}

void TIniFileConfiguration::ReplaceSection(const QString& iCategory, const QString& iSection,
                                           const IStringsPtr& iLines, const QStringList& iPrevious) {
    // Has to come before EraseSection: after that point the old lines exist only in iPrevious, and
    // an exception would lose them from the section.
    CheckLines(iSection, iLines);
    TMutexLocker lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    file.EraseSection(iSection);
    // Kept even when empty: a numbered list of sections ends at the first missing one.
    file.AddSection(iSection);
    AppendLines(iCategory, iSection, iLines, iPrevious);
}

void TIniFileConfiguration::AppendSectionValues(const QString& iCategory, const QString& iSection,
                                                const IConfigValuesPtr& iValues) {
    // Keys missing from iValues keep their stored values, in contrast to WriteSectionValues. No
    // earlier lines are passed, since nothing was erased.
    AppendLines(iCategory, iSection, Snapshot(iValues));
}

// Puts the lines of the sections one after another without merging keys here, so a key found in
// two sections is added twice. One lock spans the loop, so all sections come from the same state.
IStringsPtr TIniFileConfiguration::ReadSectionValuesEx(const QString& iCategory,
                                                       const QStringList& iSections) {
    auto result = std::make_shared<TStringsAdapter>();
    TMutexLocker lock(fMutex);
    for (const QString& section : iSections)
        AddLogicalLines(File(iCategory).SectionLines(section), *result);
    return result;
}

IStringsPtr TIniFileConfiguration::ReadSectionItems(const QString& iCategory, const QString& iSection) {
    auto result = std::make_shared<TStringsAdapter>();
    TMutexLocker lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    // Counts Item0, Item1 and so on up to the first gap: with Item0, Item1 and Item3 stored, two
    // items are returned. An item with empty text does not end the list, because it is present.
    for (int i = 0;; ++i) {
        const std::optional<QString> stored = file.ReadValue(iSection, cItem + QString::number(i));
        if (!stored)
            break;
        result->Add(Unquote(*stored));
    }
    return result;
}

void TIniFileConfiguration::WriteSectionItems(const QString& iCategory, const QString& iSection,
                                              const IStringsPtr& iItems) {
    const IStringsPtr items = Snapshot(iItems);
    // All items are checked before the section is erased, so a refused item leaves the old list
    // whole.
    for (int i = 0; i < items->GetCount(); ++i)
        CheckStorable(iSection, cItem + QString::number(i), items->GetItem(i));
    TMutexLocker lock(fMutex);
    // Without this, writing three items over five would leave Item3 and Item4 behind, and
    // ReadSectionItems would still return five. Other keys in the section go too, and an empty or
    // null list is not followed by a new section.
    File(iCategory).EraseSection(iSection);
    for (int i = 0; i < items->GetCount(); ++i)
        WriteString(iCategory, iSection, cItem + QString::number(i), items->GetItem(i));
}

IStringsPtr TIniFileConfiguration::GetSections(const QString& iCategory) {
    auto result = std::make_shared<TStringsAdapter>();
    TMutexLocker lock(fMutex);
    for (const QString& name : File(iCategory).SectionNames())
        result->Add(name);
    return result;
}

void TIniFileConfiguration::EraseSection(const QString& iCategory, const QString& iSection) {
    TMutexLocker lock(fMutex);
    File(iCategory).EraseSection(iSection);
}

void TIniFileConfiguration::EraseCategory(const QString& iCategory) {
    TMutexLocker lock(fMutex);
    // Resolved first, so an invalid name throws before the cache is changed.
    const QString filename = FilenameOf(iCategory);
    // The file goes: what changed in memory need not be written first.
    fIniFiles.erase(iCategory);
    QFile file(filename);
    // A category that was never written to disk has no file, which is not an error.
    if (file.exists() && !file.remove())
        throw Exception(
            QStringLiteral("Cannot delete the configuration file %1: %2").arg(filename, file.errorString()));
}

IConfigValuesListPtr TIniFileConfiguration::ReadMultiSectionValues(const QString& iCategory,
                                                                   const QString& iPrefix) {
    auto result = std::make_shared<TConfigStringListList>();
    TMutexLocker lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    // Numbers run from 0 without gaps, as WriteMultiSectionValues writes them: sections Remote0,
    // Remote1 and Remote3 give two entries.
    for (int i = 0; file.SectionExists(iPrefix + QString::number(i)); ++i)
        result->Add(ReadSectionValues(iCategory, iPrefix + QString::number(i)));
    return result;
}

void TIniFileConfiguration::WriteMultiSectionValues(const QString& iCategory, const QString& iPrefix,
                                                    const IConfigValuesListPtr& iValues) {
    std::vector<IStringsPtr> entries;
    // A null iValues gives no entries, so the numbered sections are all removed. A null entry
    // becomes an empty section and keeps its number.
    for (int i = 0; iValues && i < iValues->GetCount(); ++i)
        entries.push_back(Snapshot(iValues->GetItem(i)));
    // The prefix is a name, not a pattern; sections compare without regard to case here
    // as everywhere, or "remote3" would outlive a shorter list written as "Remote".
    const QRegularExpression numbered(u'^' + QRegularExpression::escape(iPrefix) + QStringLiteral("[0-9]+$"),
                                      QRegularExpression::CaseInsensitiveOption);
    TMutexLocker lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    // ReplaceSection checks its own lines again, but by then the old sections are gone. This pass
    // covers all entries before the first one is erased.
    for (int i = 0; i < int(entries.size()); ++i)
        CheckLines(iPrefix + QString::number(i), entries[i]);
    // Saved before the erasing, and paired with the new entries by number. If an entry in the
    // middle was removed, the ones after it meet a neighbour's old password, and a differing one
    // is protected afresh.
    std::vector<QStringList> previous;
    previous.reserve(entries.size());
    for (int i = 0; i < int(entries.size()); ++i)
        previous.push_back(file.SectionLines(iPrefix + QString::number(i)));
    // Removes more than will be rewritten: two entries written over Remote0 to Remote3 leave just
    // Remote0 and Remote1. Remote itself and RemoteX do not match and stay.
    for (const QString& name : file.SectionNames())
        if (numbered.match(name).hasMatch())
            file.EraseSection(name);
    for (int i = 0; i < int(entries.size()); ++i)
        ReplaceSection(iCategory, iPrefix + QString::number(i), entries[i], previous[i]);
}

void TIniFileConfiguration::DeleteKey(const QString& iCategory, const QString& iSection,
                                      const QString& iKey) {
    TMutexLocker lock(fMutex);
    File(iCategory).DeleteKey(iSection, iKey);
}

// Runs under the lock to the end, so no thread can change a file between its writing and its
// removal from the cache. With iRelease, references obtained from File are no longer valid
// afterwards.
void TIniFileConfiguration::WriteFiles(bool iRelease) {
    TMutexLocker lock(fMutex);
    QString firstError;
    for (auto i = fIniFiles.begin(); i != fIniFiles.end();) {
        try {
            i->second->Flush();
        } catch (const Exception& error) {
            // The other files are still written; this one keeps its changes for a retry.
            if (firstError.isEmpty())
                firstError = error.Message();
            ++i;
            continue;
        }
        // The loop header has no increment, because erase already returns the next entry. A file
        // that failed above stays cached even when releasing.
        i = iRelease ? fIniFiles.erase(i) : std::next(i);
    }
    // Reported after the loop, and only the first message, so one failing file does not keep the
    // others from being written.
    if (!firstError.isEmpty())
        throw Exception(firstError);
}

// Files stay cached, so later reads do not go back to the disk.
void TIniFileConfiguration::Flush() {
    WriteFiles(false);
}

// The next access to a released category loads its file again and so picks up changes made on disk
// in the meantime.
void TIniFileConfiguration::ReleaseAllFiles() {
    WriteFiles(true);
}
