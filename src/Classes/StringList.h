#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The encoding a text file of lines was read in, and is written back in.
enum class TTextEncoding { teAnsi, teUTF8, teUTF16LE, teUTF16BE };

struct TStringItem {
    QString Text;
    std::uint32_t Data = 0; // a number carried beside the line
};

// A plain list of lines, each with its data number: what a thread-safe string list
// (TStringsAdapter) works on, either owning it or over a list that its caller owns.
struct TStringList {
    QList<TStringItem> Items;
    // The encoding of the file the lines were loaded from; teAnsi when not loaded.
    TTextEncoding Encoding = TTextEncoding::teAnsi;
};
