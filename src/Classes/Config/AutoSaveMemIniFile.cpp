/*
 * Keeps an INI file in memory as sections of text lines in file order, with an index from the
 * case-folded section name to the section's position. The constructor decodes and loads the file,
 * and reads and writes then work on the lines alone. Changes set a flag, and Flush writes the
 * whole file again only when it is set. Blank lines and lines that begin with ";" are not loaded,
 * so a save leaves them out.
 */
#include "Classes/Config/AutoSaveMemIniFile.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Used for each insertion into the index and each lookup, so "Playback" and "PLAYBACK" are one
// section, shown with the spelling that came first.
QString SectionKey(const QString& iSection) {
    return iSection.toCaseFolded();
}

// Whether the line is "key=..." for iKey; the name of a line ends at its first "=".
bool LineHasKey(const QString& iLine, const QString& iKey) {
    // The size test comes first because it makes the access to the character after the key valid.
    // For the key "gain", "Gain=3" matches and "Gain2=3" does not, having "2" where "=" must be. A
    // key that contains "=" itself matches nothing.
    return iLine.size() > iKey.size() && iLine.at(iKey.size()) == u'=' &&
           QStringView(iLine).left(iKey.size()).compare(iKey, Qt::CaseInsensitive) == 0 &&
           !QStringView(iLine).left(iKey.size()).contains(u'=');
}

int IndexOfKey(const QStringList& iLines, const QString& iKey) {
    // The first match counts, so of several lines with the same key only the first is read or
    // replaced.
    for (int i = 0; i < iLines.size(); ++i)
        if (LineHasKey(iLines.at(i), iKey))
            return i;
    return -1;
}

// The file is written back in UTF-8, which has no form for half of a surrogate pair (it would
// be written as "?"): taken as the replacement character from the start, a section or key
// keeps its name across the save.
QString WithPairedSurrogates(QString iText) {
    // A proper pair is stepped over as a whole; only a half without its partner is replaced.
    for (qsizetype i = 0; i < iText.size(); ++i) {
        if (iText.at(i).isHighSurrogate() && i + 1 < iText.size() && iText.at(i + 1).isLowSurrogate())
            ++i;
        else if (iText.at(i).isSurrogate())
            iText[i] = QChar::ReplacementCharacter;
    }
    return iText;
}

QString DecodeText(const QByteArray& iBytes) {
    static const QByteArray cUtf8Mark("\xEF\xBB\xBF");
    // The marks are tested first because they settle the encoding. Without one, the bytes count as
    // UTF-8 only if all of them decode without an error, which is known only after the decoding.
    if (iBytes.startsWith(cUtf8Mark))
        return QString::fromUtf8(iBytes.mid(cUtf8Mark.size()));
    if (iBytes.startsWith("\xFF\xFE"))
        return WithPairedSurrogates(QStringDecoder(QStringDecoder::Utf16LE)(iBytes.mid(2)));
    if (iBytes.startsWith("\xFE\xFF"))
        return WithPairedSurrogates(QStringDecoder(QStringDecoder::Utf16BE)(iBytes.mid(2)));
    // Files from older installations are in the 8-bit code page; files edited on this
    // system are UTF-8 without a mark, which the code page would garble on the next write.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(iBytes);
    return utf8.hasError() ? AnsiToString(iBytes) : text;
}

} // namespace

TAutoSaveMemIniFile::TAutoSaveMemIniFile(QString iFilename) : fFilename(std::move(iFilename)) {
    QFile file(fFilename);
    // A missing file is a valid empty configuration. One that exists but cannot be opened must
    // throw: taken as empty, it would be overwritten with the next saved change.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot read the configuration file %1: %2").arg(fFilename, file.errorString()));
    Load(file.readAll());
}

void TAutoSaveMemIniFile::Load(const QByteArray& iBytes) {
    const QString text = DecodeText(iBytes);
    TSection* section = nullptr;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        const QString line = text.mid(start, end - start).trimmed();
        // A CR LF pair counts as one line end, a lone CR or LF as one too. After a last line
        // without an end, start passes the size and the loop stops.
        start = end + (end + 1 < text.size() && text.at(end) == u'\r' && text.at(end + 1) == u'\n' ? 2 : 1);

        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The pointer is set anew at every header, so it is not used after a further section
            // has been added to the container.
            section = &ProvideSection(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        // Lines before the first header belong to no section and are dropped.
        if (!section)
            continue;
        // Only the first "=" separates: "Key = a = b" is stored as "Key=a = b". The trimming
        // around it lets LineHasKey expect "=" right behind the key. A line without "=" is kept as
        // it is, for SectionLines.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            section->Lines.append(line);
        else
            section->Lines.append(line.left(equals).trimmed() + u'=' + line.mid(equals + 1).trimmed());
    }
}

// The result points into fSections, so it must not be kept across a call that adds or erases a
// section.
const TAutoSaveMemIniFile::TSection* TAutoSaveMemIniFile::FindSection(const QString& iSection) const {
    const auto found = fIndex.constFind(SectionKey(iSection));
    return found == fIndex.constEnd() ? nullptr : &fSections[found.value()];
}

TAutoSaveMemIniFile::TSection& TAutoSaveMemIniFile::ProvideSection(const QString& iSection) {
    if (const TSection* found = FindSection(iSection))
        return const_cast<TSection&>(*found);
    // A section that appears twice in a file continues the first one, so that no line of
    // either is lost when the file is written again.
    fSections.push_back(TSection{iSection, {}});
    fIndex.insert(SectionKey(iSection), int(fSections.size()) - 1);
    return fSections.back();
}

void TAutoSaveMemIniFile::Reindex() {
    // Built anew because erasing moves the later sections down: without the section at 1, those at
    // 2 and 3 are found at 1 and 2.
    fIndex.clear();
    for (int i = 0; i < int(fSections.size()); ++i)
        fIndex.insert(SectionKey(fSections[i].Name), i);
}

bool TAutoSaveMemIniFile::SectionExists(const QString& iSection) const {
    return FindSection(iSection) != nullptr;
}

QStringList TAutoSaveMemIniFile::SectionNames() const {
    QStringList names;
    for (const TSection& section : fSections)
        names.append(section.Name);
    return names;
}

QStringList TAutoSaveMemIniFile::SectionLines(const QString& iSection) const {
    const TSection* section = FindSection(iSection);
    // An unknown section and an empty one look the same here; SectionExists tells them apart.
    return section ? section->Lines : QStringList();
}

std::optional<QString> TAutoSaveMemIniFile::ReadValue(const QString& iSection, const QString& iKey) const {
    const TSection* section = FindSection(iSection);
    return section ? ValueIn(section->Lines, iKey) : std::nullopt;
}

std::optional<QString> TAutoSaveMemIniFile::ValueIn(const QStringList& iLines, const QString& iKey) {
    const int index = IndexOfKey(iLines, iKey);
    if (index < 0)
        return std::nullopt;
    // Skips the key and its "=". "Gain=" gives an empty string, which differs from the nullopt of
    // a missing key.
    return iLines.at(index).mid(iKey.size() + 1);
}

void TAutoSaveMemIniFile::WriteValue(const QString& iSection, const QString& iKey, const QString& iValue) {
    TSection& section = ProvideSection(iSection);
    const QString line = iKey + u'=' + iValue;
    const int index = IndexOfKey(section.Lines, iKey);
    if (index < 0) {
        section.Lines.append(line);
        // Set only when a line is really added or altered, so writing the same value again causes
        // no save. The whole line is compared, so a new spelling of the key counts as a change.
        fChanged = true;
    } else if (section.Lines.at(index) != line) {
        section.Lines[index] = line;
        fChanged = true;
    }
}

void TAutoSaveMemIniFile::AddSection(const QString& iSection) {
    if (SectionExists(iSection))
        return;
    ProvideSection(iSection);
    fChanged = true;
}

void TAutoSaveMemIniFile::AppendLine(const QString& iSection, const QString& iLine) {
    // Does not look for an existing key: a second line with the same key can arise, and ReadValue
    // still finds the first.
    ProvideSection(iSection).Lines.append(iLine);
    fChanged = true;
}

void TAutoSaveMemIniFile::EraseSection(const QString& iSection) {
    const auto found = fIndex.constFind(SectionKey(iSection));
    if (found == fIndex.constEnd())
        return;
    fSections.erase(fSections.begin() + found.value());
    Reindex();
    fChanged = true;
}

void TAutoSaveMemIniFile::DeleteKey(const QString& iSection, const QString& iKey) {
    // Looks the section up instead of calling ProvideSection, which would create a missing one
    // just to delete from it.
    const auto found = fIndex.constFind(SectionKey(iSection));
    if (found == fIndex.constEnd())
        return;
    QStringList& lines = fSections[found.value()].Lines;
    const int index = IndexOfKey(lines, iKey);
    if (index < 0)
        return;
    lines.removeAt(index);
    // Marked as a change like any other, or the key would come back with the next load.
    fChanged = true;
}

QByteArray TAutoSaveMemIniFile::ToBytes() const {
    static const QString cLineEnd = QStringLiteral("\r\n");
    QString text;
    for (const TSection& section : fSections) {
        text += u'[' + section.Name + u']' + cLineEnd;
        for (const QString& line : section.Lines)
            text += line + cLineEnd;
        text += cLineEnd;
    }
    // With the mark in front, DecodeText takes the next load as UTF-8 at once and never tries the
    // code page.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TAutoSaveMemIniFile::Flush() {
    if (!fChanged)
        return;
    // QSaveFile writes to a temporary file and replaces the real one in commit, so a failure on
    // the way leaves the old configuration intact. The comparison of sizes catches a short write.
    QSaveFile file(fFilename);
    const QByteArray bytes = ToBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot write the configuration file %1: %2").arg(fFilename, file.errorString()));
    // Reached only after a successful commit: after an exception the flag is still set and a later
    // Flush tries again.
    fChanged = false;
}
