#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One INI file held in memory: sections of "name=value" lines (and lines without "="),
// both in their order of creation. Section names and keys are found without regard to
// case. Reads and writes touch memory only; Flush writes the file when something changed.
// Not thread-safe: the configuration store serialises every call.
//
// Loading: a byte-order mark selects UTF-8 or UTF-16; without one the text is UTF-8 when
// it is valid UTF-8, else the 8-bit code page. Lines are trimmed; empty lines, lines
// starting with ";" and lines before the first section are dropped; "name = value" is
// kept as "name=value". Saving writes UTF-8 with a byte-order mark and CR LF, each section
// followed by an empty line.
class TAutoSaveMemIniFile {
public:
    // Loads the file when it exists; a missing file gives an empty one, created by the
    // first flush with changes. Raises when the file exists but cannot be read.
    explicit TAutoSaveMemIniFile(QString iFilename);

    const QString& GetFilename() const { return fFilename; }
    bool GetChanged() const { return fChanged; }

    bool SectionExists(const QString& iSection) const;
    QStringList SectionNames() const;
    // The lines of the section as stored; empty for a missing section.
    QStringList SectionLines(const QString& iSection) const;
    // The stored text of the first line of the key; nothing when absent.
    std::optional<QString> ReadValue(const QString& iSection, const QString& iKey) const;
    // The same in lines that SectionLines gave.
    static std::optional<QString> ValueIn(const QStringList& iLines, const QString& iKey);
    // Replaces the value of the first line of the key or appends a line, creating the
    // section when needed.
    void WriteValue(const QString& iSection, const QString& iKey, const QString& iValue);
    // Creates the section, empty, when it is missing.
    void AddSection(const QString& iSection);
    // Appends a line as it is, creating the section when needed.
    void AppendLine(const QString& iSection, const QString& iLine);
    void EraseSection(const QString& iSection);
    void DeleteKey(const QString& iSection, const QString& iKey);

    // The file's contents as Flush writes them.
    QByteArray ToBytes() const;
    // When changed: writes a temporary file beside the file and renames it over the file,
    // so that a failure leaves the old file whole. Raises on failure and stays changed.
    void Flush();

private:
    struct TSection {
        QString Name;
        QStringList Lines;
    };

    void Load(const QByteArray& iBytes);
    const TSection* FindSection(const QString& iSection) const;
    TSection& ProvideSection(const QString& iSection);
    void Reindex();

    QString fFilename;
    std::vector<TSection> fSections;
    // Case-folded section name to its index in fSections.
    QHash<QString, int> fIndex;
    bool fChanged = false;
};
