#pragma once

#include "Platform/Script/ScriptLexer.h"
#include "Platform/Script/ScriptTree.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// What a name stands for.
struct TScriptSymbol {
    enum class TKind { skType, skConstant, skGlobal, skLocal, skVarParam, skProc, skNative, skBuiltin };
    TKind fKind = TKind::skType;
    TScriptTypePtr fType;
    TScriptValue fValue; // a constant's
    qint32 fSlot = -1;
    TScriptProcPtr fProc;
    const TScriptMethod* fNative = nullptr;
    TScriptBuiltin fBuiltin = TScriptBuiltin::sbLength;
};

// The names that the language and the host declare before a script's text: types,
// constants, native functions. Names are kept in upper case.
struct TScriptDeclarations {
    QHash<QString, TScriptSymbol> fSymbols;
    std::vector<TScriptTypePtr> fTypes; // every named type, in the order declared
    std::vector<std::shared_ptr<TScriptMethod>> fNatives;

    TScriptDeclarations() = default;
    TScriptDeclarations(const TScriptDeclarations&) = delete;
    TScriptDeclarations& operator=(const TScriptDeclarations&) = delete;
    TScriptDeclarations(TScriptDeclarations&&) = delete;
    TScriptDeclarations& operator=(TScriptDeclarations&&) = delete;
    ~TScriptDeclarations();

    // The language's own types, constants and built-in functions.
    void AddPredefined();
};

// A compiled script: its globals, procedures and main block.
struct TScriptProgram {
    std::vector<TScriptTypePtr> fGlobals;
    std::vector<std::pair<qint32, TScriptValue>> fInitialValues; // slot, constant
    QHash<QString, TScriptProcPtr> fProcs;                       // by upper-case name
    TScriptStmtPtr fMain;
    TScriptPosition fMainPosition;
};

// Parses and checks a script's text against the declarations, into a program. The first
// error ends the compile; it and the messages of the lexer (missing includes) are appended
// to oMessages.
class TScriptCompiler {
public:
    static constexpr int cMaxNesting = 200;
    static constexpr qint64 cMaxStaticSlots = qint64{1024} * 1024;

    TScriptCompiler(TScriptDeclarations& ioDeclarations, QStringList& oMessages);

    std::unique_ptr<TScriptProgram> Compile(const QString& iText, const QString& iFile,
                                            const TScriptIncludeResolver& iResolver);

    // The host's declaration texts: a procedure or function header, or "Name = type".
    // Throw EScriptError when the text does not parse.
    TScriptSignature ParseHeader(const QString& iText);
    TScriptTypePtr ParseTypeDeclaration(const QString& iText, QString& oName);

private:
    struct TLocalScope {
        QHash<QString, TScriptSymbol> fSymbols;
        TScriptProc* fProc = nullptr;
    };

    void Start(const QString& iText, const QString& iFile, const TScriptIncludeResolver& iResolver);
    void Next();
    bool IsSymbol(const char* iSymbol) const;
    bool IsKeyword(const char* iKeyword) const;
    bool Accept(const char* iSymbolOrKeyword);
    void Expect(const char* iSymbolOrKeyword);
    QString ExpectIdentifier();
    [[noreturn]] void Fail(const QString& iText) const;
    [[noreturn]] void Fail(const TScriptPosition& iPosition, const QString& iText) const;
    void Enter();
    void Leave() { --fNesting; }

    const TScriptSymbol* Find(const QString& iUpper) const;
    void Declare(const QString& iName, const TScriptSymbol& iSymbol, const TScriptPosition& iPosition);

    // Declarations.
    void ParseDeclarations(bool iGlobal);
    void ParseConstSection();
    void ParseTypeSection();
    void ParseVarSection(bool iGlobal);
    void ParseProcedure();
    TScriptSignature ParseSignature(bool iFunction, bool iNamed = true);
    TScriptTypePtr ParseType();
    TScriptTypePtr ParseArrayType();
    TScriptTypePtr ParseRecordType();
    TScriptValue ParseConstant(TScriptTypePtr& oType);

    // Statements.
    TScriptStmtPtr ParseStatement();
    std::unique_ptr<TBlockStmt> ParseStatementList(const char* iEnd1, const char* iEnd2 = nullptr);
    TScriptStmtPtr ParseIf();
    TScriptStmtPtr ParseWhile();
    TScriptStmtPtr ParseRepeat();
    TScriptStmtPtr ParseFor();
    TScriptStmtPtr ParseCase();
    TScriptStmtPtr ParseTry();
    TScriptStmtPtr ParseSimpleStatement();

    // Expressions.
    TScriptExprPtr ParseExpression();
    TScriptExprPtr ParseSimpleExpression();
    TScriptExprPtr ParseTerm();
    TScriptExprPtr ParseFactor();
    TScriptExprPtr ParseDesignator();
    TScriptExprPtr ParseSelectors(TScriptExprPtr iBase);
    TScriptExprPtr ParseIdentifier(const TScriptToken& iName);
    TScriptExprPtr ParseConstructor(const TScriptType& iClass);
    TScriptExprPtr ParseBuiltin(const TScriptSymbol& iSymbol, const TScriptToken& iName);
    std::vector<TScriptArgument> ParseArguments(const TScriptSignature& iSignature,
                                                const TScriptPosition& iPosition);
    TScriptExprPtr Binary(TScriptOp iOp, TScriptExprPtr iLeft, TScriptExprPtr iRight,
                          const TScriptPosition& iPosition);
    TScriptExprPtr Coerce(TScriptExprPtr iExpr, const TScriptTypePtr& iType, const QString& iWhat);
    TScriptExprPtr Fold(TScriptExprPtr iExpr);
    TScriptExprPtr ConstExpr(const TScriptTypePtr& iType, const TScriptPosition& iPosition,
                             TScriptValue iValue);
    void CheckDepth(TScriptExpr& ioExpr, std::initializer_list<const TScriptExpr*> iChildren);
    qint64 SlotCount(const TScriptType& iType) const;

    TScriptTypePtr Predefined(const char* iName) const;

    TScriptDeclarations& fDeclarations;
    QStringList& fMessages;
    std::unique_ptr<TScriptLexer> fLexer;
    TScriptToken fToken;
    int fNesting = 0;
    int fLoops = 0;
    std::unique_ptr<TScriptProgram> fProgram;
    QHash<QString, TScriptSymbol> fGlobals;
    std::unique_ptr<TLocalScope> fLocal;
    // The first constant expression that failed to evaluate since the last constant began.
    std::optional<std::pair<TScriptPosition, QString>> fFoldFailure;
    TScriptTypePtr fInteger, fFloat, fBoolean, fChar, fString, fVoid, fNil, fVariant;
};
