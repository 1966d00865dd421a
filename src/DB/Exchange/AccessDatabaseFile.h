#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// An Access database file (".mdb") opened read-only, and one of its tables read row by row
// from the first. The reading library reports its failures only on the standard error, so
// what fails raises EMessage with a text of its own: a file that does not open as such a
// database, a table or a field that is not there.
class TAccessDatabaseFile {
public:
    explicit TAccessDatabaseFile(const QString& iFilename);
    ~TAccessDatabaseFile();
    TAccessDatabaseFile(const TAccessDatabaseFile&) = delete;
    TAccessDatabaseFile& operator=(const TAccessDatabaseFile&) = delete;

    // Opens the table (its name compared without case, as Access does) and stands before its
    // first row.
    void OpenTable(const QString& iName);
    int GetRowCount() const;
    // Steps to the next row; false after the last.
    bool Next();

    // The fields of the current row by name, compared without case. The library gives an
    // empty text for a null, so an empty text also reads as null.
    bool IsNull(const QString& iField) const;
    // Empty for a null.
    QString GetText(const QString& iField) const;
    // 0 for a null; a text that is not a number raises EMessage.
    double GetNumber(const QString& iField) const;

private:
    struct TFile;
    struct TTable;
    std::size_t FieldIndex(const QString& iField) const;

    QString fFilename;
    std::unique_ptr<TFile> fFile;
    std::unique_ptr<TTable> fTable;
};
