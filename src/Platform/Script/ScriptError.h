#pragma once

#include <QString>

#include <exception>
#include <string>

// A place in a script's text: the file (empty for the main text), row and column from 1.
struct TScriptPosition {
    QString fFile;
    qint32 fRow = 0;
    qint32 fCol = 0;
};

// A failure of a script while it compiles (kind ekCompile) or runs (ekRuntime), at a place
// of its text. Runtime errors are also what a script's own raise and the failures of native
// functions become; a script's try/except catches them.
class EScriptError : public std::exception {
public:
    enum class TKind { ekCompile, ekRuntime };

    EScriptError(TKind iKind, const TScriptPosition& iPosition, const QString& iText)
        : fKind(iKind), fPosition(iPosition), fText(iText), fWhat(iText.toStdString()) {}

    const char* what() const noexcept override { return fWhat.c_str(); }
    TKind Kind() const { return fKind; }
    const TScriptPosition& Position() const { return fPosition; }
    const QString& Text() const { return fText; }

private:
    TKind fKind;
    TScriptPosition fPosition;
    QString fText;
    std::string fWhat;
};
