#pragma once

#include "Classes/Storage/PersistentStorage.h"

#include <QString>

class QIODevice;

// JSON text of the storage value tree. The text forms are fixed (other installations and
// peers read them): numbers in general format with at most 15 significant digits and "."
// ("3", "0.25", "1E20", "1.5E-6"), the escapes below, CR LF and one space per level when
// indented. Object members keep their order.

// Parses JSON text (strict; text after the first complete value is ignored). Invalid text
// raises "Not a valid JSON object"; a duplicate member name "Duplicates not allowed".
IPersistentStoragePtr ParsePersistentJSON(const QString& iText);

// Parses the whole stream (from position 0): FF FE starts UTF-16LE text; other content is
// read as UTF-8 when it is valid UTF-8, else as Latin-1 (one character per byte), so that
// peers that send raw UTF-8 and older ones that send 8-bit text are both read right.
IPersistentStoragePtr ParsePersistentJSONStream(QIODevice& iStream);

// Never fails: an empty text, invalid JSON and a top value that is not an array all give a
// new empty array.
IPersistentArrayPtr ParseJSONArray(const QString& iText);

// A number in the general format of the JSON text, with the given decimal separator.
QString PersistentNumberText(double iValue, const QString& iDecimalSeparator = QStringLiteral("."));

// Builds the JSON text while the nodes visit it (IPersistentStorage::WriteJSON).
class TPersistentJSONWriter {
public:
    TPersistentJSONWriter(bool iIndent, bool iEscape);

    void WriteNull();
    void WriteNumber(double iValue);
    void WriteBoolean(bool iValue);
    void WriteString(const QString& iValue);

    // Raises for a container at iDepth that would exceed PersistentMaxDepth.
    static void CheckDepth(int iDepth);
    void BeginObject();
    // Before the value of member iIndex of an object at iDepth.
    void WriteName(int iIndex, const QString& iName, int iDepth);
    void EndObject(int iCount, int iDepth);
    void BeginArray(int iCount, int iDepth);
    // Before every element after the first.
    void NextElement();
    void EndArray();

    QString Text();

private:
    char16_t* Reserve(qsizetype iCount) {
        if (fLength + iCount > fText.size())
            Grow(iCount);
        return reinterpret_cast<char16_t*>(fText.data()) + fLength;
    }
    void Grow(qsizetype iCount);
    void Commit(char16_t* iEnd) { fLength = iEnd - reinterpret_cast<char16_t*>(fText.data()); }
    void PutAscii(const char* iText, qsizetype iCount) {
        char16_t* out = Reserve(iCount);
        for (qsizetype i = 0; i < iCount; ++i)
            *out++ = char16_t(static_cast<unsigned char>(iText[i]));
        Commit(out);
    }
    void NewLine(int iLevel);

    bool fIndent;
    bool fEscape;
    QString fText;
    qsizetype fLength = 0;
};
