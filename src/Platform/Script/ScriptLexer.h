#pragma once

#include "Platform/Script/ScriptError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

enum class TScriptTokenKind {
    tkEnd,
    tkIdentifier,
    tkInteger,
    tkFloat,
    tkString,
    tkSymbol,
};

struct TScriptToken {
    TScriptTokenKind fKind = TScriptTokenKind::tkEnd;
    QString fText;  // identifiers as written; the text of a string; a symbol
    QString fUpper; // identifiers and symbols in upper case
    qint64 fInt = 0;
    double fFloat = 0;
    TScriptPosition fPosition;
};

// Supplies the text of an include directive's file: iName as written, iFromFile the file
// that holds the directive (empty for the main text). Answers false when there is no such
// file; otherwise fills the text and the full name that positions in it carry.
using TScriptIncludeResolver =
    std::function<bool(const QString& iName, const QString& iFromFile, QString& oText, QString& oFullName)>;

// Splits a script's text into tokens and follows its include directives ({$I name},
// {$INCLUDE name}); other directives are passed over. A missing include and a broken token
// are compile messages (oMessages); the scan goes on after a missing include.
class TScriptLexer {
public:
    static constexpr int cMaxIncludeDepth = 16;

    TScriptLexer(const QString& iText, const QString& iFile, TScriptIncludeResolver iResolver,
                 QStringList& oMessages);

    TScriptToken Next();

private:
    struct TSource {
        QString fText;
        QString fFile;
        qsizetype fIndex = 0;
        qint32 fRow = 1;
        qint32 fCol = 1;
    };

    QChar Peek(qsizetype iAhead = 0) const;
    void Advance();
    TScriptPosition Here() const;
    // Skips blanks and comments; answers false at the end of every source.
    bool SkipBlanks();
    void Directive(const QString& iBody, const TScriptPosition& iPosition);
    [[noreturn]] void Fail(const TScriptPosition& iPosition, const QString& iText) const;

    std::vector<TSource> fSources;
    TScriptIncludeResolver fResolver;
    QStringList& fMessages;
};

// The text of a compile message at a place.
QString ScriptMessageText(const QString& iKind, const TScriptPosition& iPosition, const QString& iText);
