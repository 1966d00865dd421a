#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// One user table for an Access database file of the older (2 KB page) layout, as the
// importers' tests need it: columns of text or 32-bit integers, a null QVariant for a null.
struct TAccessTable {
    enum class TColumnType { ctText, ctLong };
    struct TColumn {
        QString Name;
        TColumnType Type = TColumnType::ctText;
    };
    QString Name;
    std::vector<TColumn> Columns;
    // A QString for a text column, an int for an integer one.
    std::vector<std::vector<QVariant>> Rows;
};

// Writes a database file that holds the table and the system catalogue naming it. All rows
// go on one data page and each row is kept under 256 bytes, which leaves out the row jump
// tables and the page chains of bigger files; a table that does not fit throws
// std::length_error. Texts are stored in Windows-1252.
void WriteAccessFile(const QString& iFilename, const TAccessTable& iTable);
