/*
 * Turns script text into a tree of typed statement and expression nodes in one pass, by recursive
 * descent with a single token of lookahead. Start sets up the lexer; the Parse methods then
 * consume fToken, look names up with Find, convert operands with Coerce and let Fold replace
 * constant expressions by their values. Names resolve through the procedure's scope, the script's
 * globals and the host's declarations, which must hold the predefined types before a compiler is
 * made. The first error throws from Fail and ends the compile, and Start resets the counters that
 * such a throw leaves raised.
 */
#include "Platform/Script/ScriptCompiler.h"

#include <QSet>

#include <algorithm>

namespace {

using TKind = TScriptSymbol::TKind;

// A block of one statement runs as that statement, a step less at every pass through it.
TScriptStmtPtr Unwrapped(std::unique_ptr<TBlockStmt> iBlock) {
    // Empty statements are not stored in a block, so "begin ; x := 1; end" also counts as one
    // statement here. An empty block stays a block.
    if (iBlock->fStatements.size() == 1)
        return std::move(iBlock->fStatements.front());
    return iBlock;
}

// Words that cannot name anything in a script, in upper case because they are compared with a
// token's fUpper. EXIT, BREAK, CONTINUE, ON and FORWARD are left out on purpose of the grammar:
// they have a meaning at certain places and may be declared as names elsewhere.
const QSet<QString>& ReservedWords() {
    static const QSet<QString> cWords = {
        QStringLiteral("AND"),       QStringLiteral("ARRAY"),   QStringLiteral("AS"),
        QStringLiteral("BEGIN"),     QStringLiteral("CASE"),    QStringLiteral("CONST"),
        QStringLiteral("DIV"),       QStringLiteral("DO"),      QStringLiteral("DOWNTO"),
        QStringLiteral("ELSE"),      QStringLiteral("END"),     QStringLiteral("EXCEPT"),
        QStringLiteral("FINALLY"),   QStringLiteral("FOR"),     QStringLiteral("FUNCTION"),
        QStringLiteral("IF"),        QStringLiteral("MOD"),     QStringLiteral("NIL"),
        QStringLiteral("NOT"),       QStringLiteral("OF"),      QStringLiteral("OR"),
        QStringLiteral("PROCEDURE"), QStringLiteral("PROGRAM"), QStringLiteral("RAISE"),
        QStringLiteral("RECORD"),    QStringLiteral("REPEAT"),  QStringLiteral("SHL"),
        QStringLiteral("SHR"),       QStringLiteral("THEN"),    QStringLiteral("TO"),
        QStringLiteral("TRY"),       QStringLiteral("TYPE"),    QStringLiteral("UNTIL"),
        QStringLiteral("USES"),      QStringLiteral("VAR"),     QStringLiteral("WHILE"),
        QStringLiteral("XOR"),       QStringLiteral("OUT"),     QStringLiteral("WITH"),
        QStringLiteral("SET"),       QStringLiteral("IN"),
    };
    return cWords;
}

TScriptTypePtr MakeType(TScriptTypeKind iKind, const QString& iName) {
    auto type = std::make_shared<TScriptType>();
    type->fKind = iKind;
    type->fName = iName;
    return type;
}

bool IsNumeric(const TScriptType& iType) {
    return iType.fKind == TScriptTypeKind::tkInteger || iType.fKind == TScriptTypeKind::tkFloat;
}

// A Char and a string mix freely in concatenation and comparison; Binary turns the Char into a
// string where needed.
bool IsText(const TScriptType& iType) {
    return iType.fKind == TScriptTypeKind::tkString || iType.fKind == TScriptTypeKind::tkChar;
}

// The kinds whose values are references, compared by identity and with nil.
bool IsReference(TScriptTypeKind iKind) {
    return iKind == TScriptTypeKind::tkInterface || iKind == TScriptTypeKind::tkNil ||
           iKind == TScriptTypeKind::tkDynArray || iKind == TScriptTypeKind::tkPointer ||
           iKind == TScriptTypeKind::tkProcedure;
}

// The kinds that Fold may replace by a constant and that a const section accepts. A Variant is not
// among them, and neither are records, arrays or references.
bool IsScalar(TScriptTypeKind iKind) {
    return iKind == TScriptTypeKind::tkInteger || iKind == TScriptTypeKind::tkFloat ||
           iKind == TScriptTypeKind::tkBoolean || iKind == TScriptTypeKind::tkChar ||
           iKind == TScriptTypeKind::tkString || iKind == TScriptTypeKind::tkSet;
}

// A var parameter takes a variable of exactly its type (scalars: of its kind, integers of
// their width, so that a callee never stores a value that the variable cannot hold).
bool SameType(const TScriptType& iLeft, const TScriptType& iRight) {
    // Types with parts, such as records, match only as the same type object: two records declared
    // separately with equal fields are different types. Aliases made by AddPredefined share one
    // object and so match here.
    if (&iLeft == &iRight)
        return true;
    // Byte and ShortInt both have 8 bits but differ in sign, so neither can stand for the other.
    if (iLeft.fKind == TScriptTypeKind::tkInteger && iRight.fKind == TScriptTypeKind::tkInteger)
        return iLeft.fBits == iRight.fBits && iLeft.fUnsigned == iRight.fUnsigned;
    return IsScalar(iLeft.fKind) && iLeft.fKind == iRight.fKind;
}

// A procedure fits a procedure type when it takes the same parameters, passed the same way,
// and gives the same result.
bool SameSignature(const TScriptSignature& iLeft, const TScriptSignature& iRight) {
    const auto same = [](const TScriptTypePtr& iA, const TScriptTypePtr& iB) {
        // A missing type means a procedure without a result, which matches only another one
        // without a result.
        if (!iA || !iB)
            return !iA && !iB;
        return iA == iB || SameType(*iA, *iB);
    };
    // The sizes must agree before the loop indexes both lists with one counter. Parameter names
    // play no part in the comparison.
    if (iLeft.fParameters.size() != iRight.fParameters.size())
        return false;
    for (size_t i = 0; i < iLeft.fParameters.size(); ++i) {
        if (iLeft.fParameters[i].fByRef != iRight.fParameters[i].fByRef ||
            !same(iLeft.fParameters[i].fType, iRight.fParameters[i].fType))
            return false;
    }
    return same(iLeft.fResult, iRight.fResult);
}

} // namespace

// An interface's methods name interface types, often their own, in their signatures: the
// cycles of shared types are cut here, when the compile they belong to is over.
TScriptDeclarations::~TScriptDeclarations() {
    // The declarations made these types, so they may change them.
    for (const TScriptTypePtr& type : fTypes)
        if (type) {
            // Only types listed in fTypes are reached, so an interface type that can form such a
            // cycle has to be entered there as well as among the symbols.
            const_cast<TScriptType&>(*type).fMethods.clear();
            const_cast<TScriptType&>(*type).fConstructors.clear();
        }
}

// Fills the symbol table with the types, constants and routines that a script can use without
// declaring them. It has to run before a TScriptCompiler is constructed on these declarations,
// since the constructor fetches its basic types from this table.
void TScriptDeclarations::AddPredefined() {
    const auto addType = [this](const TScriptTypePtr& iType, std::initializer_list<const char*> iNames) {
        // Several names for one type object make true aliases: a LongInt variable can be passed to
        // a var parameter of type Int64. Keys are in upper case because Find is given upper-case
        // names.
        for (const char* name : iNames) {
            TScriptSymbol symbol;
            symbol.fKind = TKind::skType;
            symbol.fType = iType;
            fSymbols.insert(QString::fromLatin1(name).toUpper(), symbol);
        }
    };
    const TScriptTypePtr integer = MakeType(TScriptTypeKind::tkInteger, QStringLiteral("Integer"));
    addType(integer, {"Integer", "LongInt", "Int64"});
    // An integer type with its own width and sign. These two values decide in SameType whether a
    // var parameter fits and in Coerce whether a value must be narrowed.
    const auto addSized = [&](const char* iName, qint32 iBits, bool iUnsigned,
                              std::initializer_list<const char*> iNames) {
        auto type = std::make_shared<TScriptType>();
        type->fKind = TScriptTypeKind::tkInteger;
        type->fName = QString::fromLatin1(iName);
        type->fBits = iBits;
        type->fUnsigned = iUnsigned;
        addType(type, iNames);
    };
    addSized("Byte", 8, true, {"Byte"});
    addSized("Word", 16, true, {"Word"});
    addSized("Cardinal", 32, true, {"Cardinal", "LongWord"});
    addSized("ShortInt", 8, false, {"ShortInt"});
    addSized("SmallInt", 16, false, {"SmallInt"});
    // The floating-point names share one type, so a Single or a TDateTime is handled exactly as a
    // Double.
    addType(MakeType(TScriptTypeKind::tkFloat, QStringLiteral("Double")),
            {"Double", "Single", "Extended", "Real", "TDateTime"});
    const TScriptTypePtr boolean = MakeType(TScriptTypeKind::tkBoolean, QStringLiteral("Boolean"));
    addType(boolean, {"Boolean"});
    addType(MakeType(TScriptTypeKind::tkChar, QStringLiteral("Char")), {"Char", "WideChar", "AnsiChar"});
    addType(MakeType(TScriptTypeKind::tkString, QStringLiteral("string")),
            {"string", "AnsiString", "UnicodeString", "WideString"});
    addType(MakeType(TScriptTypeKind::tkVariant, QStringLiteral("Variant")), {"Variant"});
    addType(MakeType(TScriptTypeKind::tkPointer, QStringLiteral("Pointer")), {"Pointer"});
    // The angle brackets keep this name and the one of the nil type out of a script's reach,
    // because no identifier can contain them; the compiler finds them through Predefined.
    addType(MakeType(TScriptTypeKind::tkVoid, QStringLiteral("<void>")), {"<void>"});
    addType(MakeType(TScriptTypeKind::tkNil, QStringLiteral("nil")), {"<nil>"});
    auto unknown = std::make_shared<TScriptType>();
    unknown->fKind = TScriptTypeKind::tkInterface;
    unknown->fName = QStringLiteral("IUnknown");
    unknown->fGuid = QStringLiteral("{00000000-0000-0000-C000-000000000046}");
    // Every object passes as this interface, whatever it really is.
    unknown->fSupports = [](const std::shared_ptr<void>&) { return true; };
    addType(unknown, {"IUnknown", "IInterface"});
    // Listed so that the destructor also clears the methods of this type.
    fTypes.push_back(unknown);

    // Constants carry their value in fInt, Booleans as 0 or 1. ParseIdentifier copies the value
    // into the tree, so no slot is used when the script runs.
    const auto addConstant = [this](const char* iName, const TScriptTypePtr& iType, qint64 iValue) {
        TScriptSymbol symbol;
        symbol.fKind = TKind::skConstant;
        symbol.fType = iType;
        symbol.fValue.fInt = iValue;
        fSymbols.insert(QString::fromLatin1(iName).toUpper(), symbol);
    };
    addConstant("True", boolean, 1);
    addConstant("False", boolean, 0);
    // The largest 32-bit number, although Integer shares its type with Int64 and takes larger
    // values.
    addConstant("MaxInt", integer, 2147483647);

    // The script names of the built-in routines. The entry gives only the routine's identity; the
    // number and types of its arguments are checked in ParseBuiltin, which needs a case for each
    // entry. Abs is entered in its integer form and ParseBuiltin switches to the other form for a
    // Double argument.
    static const std::pair<const char*, TScriptBuiltin> cBuiltins[] = {
        {"Length", TScriptBuiltin::sbLength},
        {"SetLength", TScriptBuiltin::sbSetLength},
        {"High", TScriptBuiltin::sbHigh},
        {"Low", TScriptBuiltin::sbLow},
        {"Copy", TScriptBuiltin::sbCopy},
        {"Pos", TScriptBuiltin::sbPos},
        {"Delete", TScriptBuiltin::sbDelete},
        {"Insert", TScriptBuiltin::sbInsert},
        {"IntToStr", TScriptBuiltin::sbIntToStr},
        {"StrToInt", TScriptBuiltin::sbStrToInt},
        {"StrToIntDef", TScriptBuiltin::sbStrToIntDef},
        {"FloatToStr", TScriptBuiltin::sbFloatToStr},
        {"StrToFloat", TScriptBuiltin::sbStrToFloat},
        {"UpperCase", TScriptBuiltin::sbUpperCase},
        {"LowerCase", TScriptBuiltin::sbLowerCase},
        {"Trim", TScriptBuiltin::sbTrim},
        {"Chr", TScriptBuiltin::sbChr},
        {"Ord", TScriptBuiltin::sbOrd},
        {"Inc", TScriptBuiltin::sbInc},
        {"Dec", TScriptBuiltin::sbDec},
        {"Abs", TScriptBuiltin::sbAbsInt},
        {"Round", TScriptBuiltin::sbRound},
        {"Trunc", TScriptBuiltin::sbTrunc},
        {"Sqrt", TScriptBuiltin::sbSqrt},
        {"Odd", TScriptBuiltin::sbOdd},
        {"Assigned", TScriptBuiltin::sbAssigned},
        {"RaiseException", TScriptBuiltin::sbRaiseException},
        {"ExceptionMessage", TScriptBuiltin::sbExceptionMessage},
    };
    for (const auto& [name, builtin] : cBuiltins) {
        TScriptSymbol symbol;
        symbol.fKind = TKind::skBuiltin;
        symbol.fBuiltin = builtin;
        fSymbols.insert(QString::fromLatin1(name).toUpper(), symbol);
    }
}

// The basic types are looked up once and then shared by the nodes, so comparing type pointers
// works. If AddPredefined has not run, these pointers are null and the first use of one fails.
TScriptCompiler::TScriptCompiler(TScriptDeclarations& ioDeclarations, QStringList& oMessages)
    : fDeclarations(ioDeclarations), fMessages(oMessages) {
    fInteger = Predefined("INTEGER");
    fFloat = Predefined("DOUBLE");
    fBoolean = Predefined("BOOLEAN");
    fChar = Predefined("CHAR");
    fString = Predefined("STRING");
    fVoid = Predefined("<VOID>");
    fNil = Predefined("<NIL>");
    fVariant = Predefined("VARIANT");
}

// The name is not converted, so the caller gives it in upper case, as the table's keys are.
TScriptTypePtr TScriptCompiler::Predefined(const char* iName) const {
    const auto it = fDeclarations.fSymbols.constFind(QString::fromLatin1(iName));
    return it == fDeclarations.fSymbols.constEnd() ? TScriptTypePtr() : it->fType;
}

// --- Tokens --------------------------------------------------------------------------

void TScriptCompiler::Start(const QString& iText, const QString& iFile,
                            const TScriptIncludeResolver& iResolver) {
    // The counters are reset here because a compile that ended in an exception never reached the
    // matching Leave or decrement. Without that, a second parse with the same compiler would begin
    // part of the way to its nesting limit, or accept a Break outside a loop.
    fLexer = std::make_unique<TScriptLexer>(iText, iFile, iResolver, fMessages);
    fNesting = 0;
    fLoops = 0;
    // Reads the first token; from here on fToken is the token not yet consumed, which the Parse
    // methods rely on when they are called.
    Next();
}

void TScriptCompiler::Next() {
    fToken = fLexer->Next();
}

bool TScriptCompiler::IsSymbol(const char* iSymbol) const {
    // The kind is checked as well as the text, so a string literal that contains ";" is not
    // mistaken for the symbol.
    return fToken.fKind == TScriptTokenKind::tkSymbol && fToken.fText == QLatin1String(iSymbol);
}

bool TScriptCompiler::IsKeyword(const char* iKeyword) const {
    // Compares the upper-case form, which makes keywords independent of case. The argument must
    // therefore be written in upper case.
    return fToken.fKind == TScriptTokenKind::tkIdentifier && fToken.fUpper == QLatin1String(iKeyword);
}

// Consumes the token when it matches and leaves it alone otherwise. This makes it usable both for
// optional parts and as the condition of a loop over a comma-separated list.
bool TScriptCompiler::Accept(const char* iSymbolOrKeyword) {
    if (IsSymbol(iSymbolOrKeyword) || IsKeyword(iSymbolOrKeyword)) {
        Next();
        return true;
    }
    return false;
}

// For tokens the grammar demands. It returns only when the token was there, so the code after it
// need not test again.
void TScriptCompiler::Expect(const char* iSymbolOrKeyword) {
    if (!Accept(iSymbolOrKeyword)) {
        Fail(QStringLiteral("'%1' expected but %2 found")
                 .arg(QString::fromLatin1(iSymbolOrKeyword), fToken.fKind == TScriptTokenKind::tkEnd
                                                                 ? QStringLiteral("end of file")
                                                                 : QStringLiteral("'%1'").arg(fToken.fText)));
    }
}

QString TScriptCompiler::ExpectIdentifier() {
    // Returns the name as the script spells it, for messages; callers convert it to upper case for
    // a lookup.
    if (fToken.fKind != TScriptTokenKind::tkIdentifier || ReservedWords().contains(fToken.fUpper))
        Fail(QStringLiteral("Identifier expected"));
    QString name = fToken.fText;
    Next();
    return name;
}

void TScriptCompiler::Fail(const QString& iText) const {
    // Reports at the token not yet consumed. Code that has already read past the culprit saves the
    // position beforehand and uses the other overload.
    Fail(fToken.fPosition, iText);
}

void TScriptCompiler::Fail(const TScriptPosition& iPosition, const QString& iText) const {
    // Does not return. Callers depend on this: the code after a failed check uses pointers and
    // results as if the check had held.
    throw EScriptError(EScriptError::TKind::ekCompile, iPosition, iText);
}

// Counts the recursion of types, statements, expressions and factors, so that deeply nested text
// ends in a message rather than in an exhausted stack. Each return path after it needs a Leave; a
// throw may skip it, as Start sets the count anew.
void TScriptCompiler::Enter() {
    if (++fNesting > cMaxNesting)
        Fail(QStringLiteral("Nested too deeply (more than %1 levels)").arg(cMaxNesting));
}

// Searches from the inside out: the procedure's own names, then the script's globals, then the
// host's and predefined names. A local can thus hide a global. The pointer leads into a hash
// table, so it should not be kept across a Declare, which may move the entries.
const TScriptSymbol* TScriptCompiler::Find(const QString& iUpper) const {
    if (fLocal) {
        const auto it = fLocal->fSymbols.constFind(iUpper);
        if (it != fLocal->fSymbols.constEnd())
            return &*it;
    }
    const auto global = fGlobals.constFind(iUpper);
    if (global != fGlobals.constEnd())
        return &*global;
    const auto declared = fDeclarations.fSymbols.constFind(iUpper);
    return declared == fDeclarations.fSymbols.constEnd() ? nullptr : &*declared;
}

void TScriptCompiler::Declare(const QString& iName, const TScriptSymbol& iSymbol,
                              const TScriptPosition& iPosition) {
    const QString upper = iName.toUpper();
    QHash<QString, TScriptSymbol>& scope = fLocal ? fLocal->fSymbols : fGlobals;
    // A local name need only be unique within its procedure and may hide outer names. A global may
    // not take a name that the host or AddPredefined has declared, so a script cannot redefine
    // Length.
    if (scope.contains(upper) || (!fLocal && fDeclarations.fSymbols.contains(upper)))
        Fail(iPosition, QStringLiteral("Duplicate identifier '%1'").arg(iName));
    scope.insert(upper, iSymbol);
}

// --- Host declarations ----------------------------------------------------------------

TScriptSignature TScriptCompiler::ParseHeader(const QString& iText) {
    // Parses a single declaration outside a program, with no file name and no include resolver.
    // Names in it resolve through Find as usual, so types used in the header must have been
    // declared before.
    Start(iText, QString(), {});
    bool function = false;
    if (Accept("FUNCTION"))
        function = true;
    else
        Expect("PROCEDURE");
    TScriptSignature signature = ParseSignature(function);
    // The closing semicolon is optional in a header, but nothing may follow it.
    Accept(";");
    if (fToken.fKind != TScriptTokenKind::tkEnd)
        Fail(QStringLiteral("End of declaration expected"));
    return signature;
}

TScriptTypePtr TScriptCompiler::ParseTypeDeclaration(const QString& iText, QString& oName) {
    // Parses one "Name = type" text and hands the name back separately. The type is not entered in
    // a table here; that is left to the caller.
    Start(iText, QString(), {});
    oName = ExpectIdentifier();
    Expect("=");
    TScriptTypePtr type = ParseType();
    Accept(";");
    if (fToken.fKind != TScriptTokenKind::tkEnd)
        Fail(QStringLiteral("End of declaration expected"));
    // A procedure type is known by its name in messages.
    if (type->fKind == TScriptTypeKind::tkProcedure)
        const_cast<TScriptType&>(*type).fName = oName;
    return type;
}

// --- Program and declarations ---------------------------------------------------------

std::unique_ptr<TScriptProgram> TScriptCompiler::Compile(const QString& iText, const QString& iFile,
                                                         const TScriptIncludeResolver& iResolver) {
    // Each compile gets a new program and empty script scopes, while the declarations stay as they
    // are. Resetting fLocal matters after a compile that failed inside a procedure: the scope
    // would otherwise still be open and take the globals of the next script.
    fProgram = std::make_unique<TScriptProgram>();
    fGlobals.clear();
    fLocal.reset();
    Start(iText, iFile, iResolver);
    if (Accept("PROGRAM")) {
        ExpectIdentifier();
        Expect(";");
    }
    // The unit names are checked for their form and then dropped; nothing is loaded for them.
    if (Accept("USES")) {
        do {
            ExpectIdentifier();
        } while (Accept(","));
        Expect(";");
    }
    // All declarations come before the main block, so each global has its slot by the time the
    // statements are parsed.
    ParseDeclarations(true);
    fProgram->fMainPosition = fToken.fPosition;
    Expect("BEGIN");
    fProgram->fMain = ParseStatementList("END");
    Expect("END");
    // What follows the final point is not read at all.
    if (!IsSymbol("."))
        Expect(".");
    // Checked at the end because a body may follow its forward declaration at some distance, with
    // calls to it in between. A procedure still without a body here could be called but has
    // nothing to run.
    for (const TScriptProcPtr& proc : fProgram->fProcs) {
        if (!proc->fBody)
            Fail(proc->fPosition,
                 QStringLiteral("Unsatisfied forward declaration '%1'").arg(proc->fSignature.fName));
    }
    // Hands the program over and leaves fProgram null until the next compile.
    return std::move(fProgram);
}

// Sections may come in any order and be repeated. The loop ends at the first token that opens
// none, usually BEGIN, and leaves it to the caller to demand what must follow. Within a procedure
// iGlobal is false, which gives variables local slots and refuses nested procedures.
void TScriptCompiler::ParseDeclarations(bool iGlobal) {
    for (;;) {
        if (Accept("CONST")) {
            ParseConstSection();
        } else if (Accept("TYPE")) {
            ParseTypeSection();
        } else if (Accept("VAR")) {
            ParseVarSection(iGlobal);
        } else if (IsKeyword("PROCEDURE") || IsKeyword("FUNCTION")) {
            if (!iGlobal)
                Fail(QStringLiteral("Nested procedures are not supported"));
            ParseProcedure();
        } else {
            return;
        }
    }
}

TScriptValue TScriptCompiler::ParseConstant(TScriptTypePtr& oType) {
    // Saved before parsing, because afterwards fToken is already past the expression.
    const TScriptPosition position = fToken.fPosition;
    // Cleared so that a folding failure from an earlier expression is not reported for this one.
    fFoldFailure.reset();
    TScriptExprPtr value = Fold(ParseExpression());
    // If the operands were constant but working them out failed, the reason and its place say more
    // than the general message below.
    if (!value->IsConstant() && fFoldFailure)
        Fail(fFoldFailure->first, fFoldFailure->second);
    if (!value->IsConstant())
        Fail(position, QStringLiteral("Constant expression expected"));
    // Gives the type that the expression has by itself. Callers with a declared type convert the
    // value through Coerce afterwards.
    oType = value->fType;
    return static_cast<TConstExpr&>(*value).fValue;
}

void TScriptCompiler::ParseConstSection() {
    // Any identifier that is not reserved begins a further constant. The next section or BEGIN is
    // a reserved word and ends the loop.
    while (fToken.fKind == TScriptTokenKind::tkIdentifier && !ReservedWords().contains(fToken.fUpper)) {
        const TScriptPosition position = fToken.fPosition;
        const QString name = ExpectIdentifier();
        TScriptTypePtr declared;
        if (Accept(":"))
            declared = ParseType();
        Expect("=");
        TScriptSymbol symbol;
        symbol.fKind = TKind::skConstant;
        const TScriptPosition valuePosition = fToken.fPosition;
        symbol.fValue = ParseConstant(symbol.fType);
        if (declared) {
            // The value takes the declared type by the same rules as an assignment: "const C:
            // Double = 1" holds a Double, while 300 for a Byte is refused. Coerce may yield a
            // conversion that cannot be worked out here, hence the test after it.
            TScriptExprPtr value = Fold(Coerce(ConstExpr(symbol.fType, valuePosition, symbol.fValue),
                                               declared, QStringLiteral("constant")));
            if (!value->IsConstant())
                Fail(valuePosition, QStringLiteral("Constant expression expected"));
            symbol.fValue = static_cast<TConstExpr&>(*value).fValue;
            symbol.fType = declared;
        }
        // Arrays, records and Variants are not scalar and cannot be constants; nil is the one
        // value outside the scalars that can.
        if (!IsScalar(symbol.fType->fKind) && symbol.fType->fKind != TScriptTypeKind::tkNil)
            Fail(valuePosition, QStringLiteral("Constant of a simple type expected"));
        // Declared after its value was parsed, so a constant cannot refer to itself.
        Declare(name, symbol, position);
        Expect(";");
    }
}

void TScriptCompiler::ParseTypeSection() {
    while (fToken.fKind == TScriptTokenKind::tkIdentifier && !ReservedWords().contains(fToken.fUpper)) {
        const TScriptPosition position = fToken.fPosition;
        const QString name = ExpectIdentifier();
        Expect("=");
        TScriptSymbol symbol;
        symbol.fKind = TKind::skType;
        // The name is not declared until the type is complete, so a type cannot mention itself.
        symbol.fType = ParseType();
        // A newly built type has no name yet and takes this one for messages. In "TCount =
        // Integer" the type on the right is shared and already named, and it keeps that name.
        if (symbol.fType->fName.isEmpty())
            const_cast<TScriptType&>(*symbol.fType).fName = name;
        Declare(name, symbol, position);
        Expect(";");
    }
}

void TScriptCompiler::ParseVarSection(bool iGlobal) {
    while (fToken.fKind == TScriptTokenKind::tkIdentifier && !ReservedWords().contains(fToken.fUpper)) {
        // Each name keeps its own position, so that a duplicate is reported at the name and not at
        // the end of the list.
        std::vector<std::pair<QString, TScriptPosition>> names;
        do {
            const TScriptPosition position = fToken.fPosition;
            names.emplace_back(ExpectIdentifier(), position);
        } while (Accept(","));
        Expect(":");
        const TScriptTypePtr type = ParseType();
        TScriptValue initial;
        bool hasInitial = false;
        if (Accept("=")) {
            // A list of names cannot share an initial value, and a local variable takes none at
            // all.
            if (!iGlobal || names.size() != 1)
                Fail(QStringLiteral("Only a single global variable takes an initial value"));
            const TScriptPosition position = fToken.fPosition;
            TScriptTypePtr valueType;
            const TScriptValue value = ParseConstant(valueType);
            // Converts the constant to the variable's type, so that the stored value needs no
            // conversion when the program starts. A value that cannot be converted at compile time
            // is refused.
            TScriptExprPtr converted =
                Fold(Coerce(ConstExpr(valueType, position, value), type, QStringLiteral("variable")));
            if (!converted->IsConstant())
                Fail(position, QStringLiteral("Constant expression expected"));
            initial = static_cast<TConstExpr&>(*converted).fValue;
            hasInitial = true;
        }
        Expect(";");
        for (const auto& [name, position] : names) {
            TScriptSymbol symbol;
            symbol.fType = type;
            if (iGlobal) {
                symbol.fKind = TKind::skGlobal;
                // The slot is the index that the type is about to get in fGlobals, so it has to be
                // read before the push. With three globals declared, the next one gets slot 3.
                symbol.fSlot = static_cast<qint32>(fProgram->fGlobals.size());
                fProgram->fGlobals.push_back(type);
                // Globals without an initial value do not appear in this list.
                if (hasInitial)
                    fProgram->fInitialValues.emplace_back(symbol.fSlot, initial);
            } else {
                symbol.fKind = TKind::skLocal;
                // Locals share one numbering with the parameters and the result, which
                // ParseProcedure has put into fLocals first.
                symbol.fSlot = static_cast<qint32>(fLocal->fProc->fLocals.size());
                fLocal->fProc->fLocals.push_back(type);
            }
            Declare(name, symbol, position);
        }
    }
}

// Reads what follows the word PROCEDURE or FUNCTION: the name if iNamed, the parameters and, for a
// function, the result type. A null fResult marks a procedure, and callers test it that way. The
// closing semicolon is left for the caller, since it is required in some places and optional in
// others.
TScriptSignature TScriptCompiler::ParseSignature(bool iFunction, bool iNamed) {
    TScriptSignature signature;
    if (iNamed)
        signature.fName = ExpectIdentifier();
    if (Accept("(")) {
        // An empty pair of parentheses is the same as none.
        if (!IsSymbol(")")) {
            do {
                // VAR and OUT both pass by reference. CONST is read and dropped, so such a
                // parameter is an ordinary value parameter.
                bool byRef = false;
                if (Accept("VAR") || Accept("OUT"))
                    byRef = true;
                else
                    Accept("CONST");
                QStringList names;
                do {
                    names.append(ExpectIdentifier());
                } while (Accept(","));
                Expect(":");
                const TScriptTypePtr type = ParseType();
                // "A, B: Integer" becomes two parameters of one type, both with the same way of
                // passing.
                for (const QString& name : names)
                    signature.fParameters.push_back(TScriptParameter{name, type, byRef});
            } while (Accept(";"));
        }
        Expect(")");
    }
    if (iFunction) {
        Expect(":");
        signature.fResult = ParseType();
    }
    return signature;
}

void TScriptCompiler::ParseProcedure() {
    const bool function = IsKeyword("FUNCTION");
    Next();
    // The position of the name, since the keyword has just been consumed.
    const TScriptPosition position = fToken.fPosition;
    TScriptSignature signature = ParseSignature(function);
    Expect(";");
    const QString upper = signature.fName.toUpper();
    TScriptProcPtr proc;
    const TScriptSymbol* existing = Find(upper);
    // A procedure known by this name but without a body is a forward declaration. Its body goes
    // into the same object, because calls compiled in the meantime already point to it. If it has
    // a body, the branch below runs and Declare reports the duplicate.
    if (existing && existing->fKind == TKind::skProc && !existing->fProc->fBody && fGlobals.contains(upper)) {
        proc = existing->fProc;
        if (proc->fSignature.fParameters.size() != signature.fParameters.size() ||
            static_cast<bool>(proc->fSignature.fResult) != static_cast<bool>(signature.fResult))
            Fail(position, QStringLiteral("Declaration of '%1' differs from its forward declaration")
                               .arg(signature.fName));
    } else {
        proc = std::make_shared<TScriptProc>();
        proc->fSignature = signature;
        proc->fPosition = position;
        // Lays out the slots: parameters first, then the result, then the variables. For a
        // function with parameters A and B and a variable C, A is slot 0, B is 1, the result is 2
        // and C is 3. Other code indexes parameters by their position, so this order must stay.
        for (const TScriptParameter& parameter : signature.fParameters)
            proc->fLocals.push_back(parameter.fType);
        if (signature.fResult) {
            proc->fResultSlot = static_cast<qint32>(proc->fLocals.size());
            proc->fLocals.push_back(signature.fResult);
        }
        TScriptSymbol symbol;
        symbol.fKind = TKind::skProc;
        symbol.fProc = proc;
        // Declared before the body is parsed, which allows the procedure to call itself.
        Declare(signature.fName, symbol, position);
        fProgram->fProcs.insert(upper, proc);
    }
    // Leaves fBody null. Compile fails at the end if no later declaration supplies it.
    if (Accept("FORWARD")) {
        Expect(";");
        return;
    }
    // These directives are accepted so that existing sources compile, and have no effect on the
    // procedure.
    while (Accept("OVERLOAD") || Accept("STDCALL") || Accept("REGISTER"))
        Expect(";");
    // Opens the local scope; from here until the reset at the end, Declare puts names into the
    // procedure and Find looks there first.
    fLocal = std::make_unique<TLocalScope>();
    fLocal->fProc = proc.get();
    const auto& parameters = proc->fSignature.fParameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        TScriptSymbol symbol;
        // A value parameter behaves like a local variable. A var parameter gets a kind of its own,
        // so that reading and writing its slot is compiled to a TVarParamExpr.
        symbol.fKind = parameters[i].fByRef ? TKind::skVarParam : TKind::skLocal;
        symbol.fType = parameters[i].fType;
        symbol.fSlot = static_cast<qint32>(i);
        Declare(parameters[i].fName, symbol, position);
    }
    if (proc->fSignature.fResult) {
        TScriptSymbol symbol;
        symbol.fKind = TKind::skLocal;
        symbol.fType = proc->fSignature.fResult;
        symbol.fSlot = proc->fResultSlot;
        // Result is an ordinary local bound to the result slot. Consequently a parameter called
        // Result in a function is reported as a duplicate.
        Declare(QStringLiteral("Result"), symbol, position);
    }
    ParseDeclarations(false);
    Expect("BEGIN");
    TScriptStmtPtr body = Unwrapped(ParseStatementList("END"));
    Expect("END");
    Expect(";");
    // Set after the whole body has been parsed.
    proc->fBody = std::move(body);
    // Tells whether a slot after the parameters, the result included, has an aggregate type.
    // Parameters are skipped because their values come from the caller.
    proc->fAggregateLocals =
        std::any_of(proc->fLocals.begin() + static_cast<std::ptrdiff_t>(parameters.size()),
                    proc->fLocals.end(), [](const TScriptTypePtr& iType) { return iType->IsAggregate(); });
    // Back to global scope; without this the next global declaration would land in the finished
    // procedure.
    fLocal.reset();
}

// The number of values a variable of this type takes: one for itself plus those of its parts. A
// record of two Integers counts 3, and an array of ten such records counts 1 + 10 * 3 = 31.
// ParseType compares the count with cMaxStaticSlots.
qint64 TScriptCompiler::SlotCount(const TScriptType& iType) const {
    if (iType.fKind == TScriptTypeKind::tkRecord) {
        qint64 count = 1;
        for (const TScriptField& field : iType.fFields)
            count += SlotCount(*field.fType);
        return count;
    }
    if (iType.fKind == TScriptTypeKind::tkStaticArray)
        return 1 + iType.Count() * SlotCount(*iType.fElement);
    // Strings and dynamic arrays count as one, whatever they hold when the script runs.
    return 1;
}

TScriptTypePtr TScriptCompiler::ParseType() {
    Enter();
    TScriptTypePtr type;
    if (IsKeyword("ARRAY")) {
        type = ParseArrayType();
    } else if (IsKeyword("RECORD")) {
        type = ParseRecordType();
    } else if (IsKeyword("PROCEDURE") || IsKeyword("FUNCTION")) {
        // A procedure type: what a procedure must take and give to be one of its values.
        const bool function = IsKeyword("FUNCTION");
        Next();
        auto procedure = std::make_shared<TScriptType>();
        procedure->fKind = TScriptTypeKind::tkProcedure;
        // The signature has no name, as the type describes any procedure that fits it.
        procedure->fSignature = ParseSignature(function, false);
        type = procedure;
    } else if (Accept("SET")) {
        Expect("OF");
        const TScriptPosition position = fToken.fPosition;
        const TScriptTypePtr element = ParseType();
        auto set = std::make_shared<TScriptType>();
        set->fKind = TScriptTypeKind::tkSet;
        set->fElement = element;
        // Bounds in order mean that the element type has a range of its own. "set of 1..5" takes 1
        // and 5 from there.
        if (element->fLow <= element->fHigh) {
            set->fLow = element->fLow;
            set->fHigh = element->fHigh;
        } else if (element->fKind == TScriptTypeKind::tkBoolean) {
            set->fLow = 0;
            set->fHigh = 1;
        } else if (element->fKind == TScriptTypeKind::tkChar ||
                   (element->IsNarrowInteger() && element->fBits == 8 && element->fUnsigned)) {
            set->fLow = 0;
            set->fHigh = cScriptSetMembers - 1;
        }
        // An element type such as plain Integer set no bounds above, so its set still has its low
        // bound above its high one and is refused here.
        if (!element->IsOrdinal() || set->fLow < 0 || set->fHigh >= cScriptSetMembers ||
            set->fHigh < set->fLow)
            Fail(position, QStringLiteral("A set takes members of an ordinal type within 0..255"));
        type = set;
    } else if (fToken.fKind != TScriptTokenKind::tkIdentifier ||
               (Find(fToken.fUpper) && Find(fToken.fUpper)->fKind == TKind::skConstant)) {
        // A subrange of an ordinal type: low..high.
        const TScriptPosition position = fToken.fPosition;
        // A type that begins with a literal, a sign or the name of a constant can only be a
        // subrange. The name of a type goes to the last branch.
        TScriptTypePtr lowType;
        TScriptTypePtr highType;
        const TScriptValue low = ParseConstant(lowType);
        Expect("..");
        const TScriptValue high = ParseConstant(highType);
        // Both ends must be of one ordinal kind, and the range must hold at least one value; 3..3
        // is valid.
        if (!lowType->IsOrdinal() || lowType->fKind != highType->fKind || high.fInt < low.fInt)
            Fail(position, QStringLiteral("Invalid subrange"));
        // Copies the base type, so that the subrange keeps its kind, width and sign. The name is
        // cleared, which lets ParseTypeSection give it the declared one.
        auto range = std::make_shared<TScriptType>(*lowType);
        range->fName.clear();
        range->fLow = low.fInt;
        range->fHigh = high.fInt;
        type = range;
    } else {
        const TScriptPosition position = fToken.fPosition;
        const QString name = ExpectIdentifier();
        const TScriptSymbol* symbol = Find(name.toUpper());
        // The void and nil types exist for the compiler itself and cannot be the type of a
        // variable.
        if (!symbol || symbol->fKind != TKind::skType || symbol->fType->fKind == TScriptTypeKind::tkVoid ||
            symbol->fType->fKind == TScriptTypeKind::tkNil)
            Fail(position, QStringLiteral("Unknown type '%1'").arg(name));
        if (symbol->fType->fKind == TScriptTypeKind::tkClass)
            Fail(position,
                 QStringLiteral("'%1' is an exception class: it is raised and caught, not stored").arg(name));
        type = symbol->fType;
    }
    // Checked for each type as it is completed, nested ones included, so an oversized part is
    // caught before something larger is built from it.
    if (SlotCount(*type) > cMaxStaticSlots)
        Fail(QStringLiteral("Type too large"));
    Leave();
    return type;
}

TScriptTypePtr TScriptCompiler::ParseArrayType() {
    Expect("ARRAY");
    // Collects the bounds of all dimensions first, since the element type that they need comes
    // after them in the text.
    std::vector<std::pair<qint64, qint64>> bounds;
    if (Accept("[")) {
        do {
            const TScriptPosition position = fToken.fPosition;
            TScriptTypePtr lowType;
            TScriptTypePtr highType;
            const TScriptValue low = ParseConstant(lowType);
            Expect("..");
            const TScriptValue high = ParseConstant(highType);
            if (!lowType->IsOrdinal() || !highType->IsOrdinal())
                Fail(position, QStringLiteral("Ordinal bounds expected"));
            // The difference is taken in unsigned arithmetic, because a signed one could overflow
            // for bounds far apart. For -5..5 it is 10, which stands for 11 elements; a difference
            // equal to the limit is already one element too many.
            if (high.fInt < low.fInt || static_cast<quint64>(high.fInt) - static_cast<quint64>(low.fInt) >=
                                            static_cast<quint64>(cMaxStaticSlots))
                Fail(position, QStringLiteral("Invalid array bounds"));
            bounds.emplace_back(low.fInt, high.fInt);
        } while (Accept(","));
        Expect("]");
    }
    Expect("OF");
    TScriptTypePtr element = ParseType();
    // Without brackets the array is dynamic and gets its length when the script runs.
    if (bounds.empty()) {
        auto type = std::make_shared<TScriptType>();
        type->fKind = TScriptTypeKind::tkDynArray;
        type->fElement = element;
        return type;
    }
    // Builds from the last dimension outwards: "array[1..2, 1..3] of Char" becomes an array 1..2
    // whose elements are arrays 1..3 of Char. This is the same type structure as writing the two
    // arrays out, and it is why ParseSelectors can take A[i, j] as A[i][j].
    for (auto it = bounds.rbegin(); it != bounds.rend(); ++it) {
        auto type = std::make_shared<TScriptType>();
        type->fKind = TScriptTypeKind::tkStaticArray;
        type->fElement = element;
        type->fLow = it->first;
        type->fHigh = it->second;
        // Testing after each dimension keeps the next multiplication in SlotCount small; a test of
        // the finished type alone could come after an overflow.
        if (SlotCount(*type) > cMaxStaticSlots)
            Fail(QStringLiteral("Type too large"));
        element = type;
    }
    return element;
}

TScriptTypePtr TScriptCompiler::ParseRecordType() {
    Expect("RECORD");
    auto type = std::make_shared<TScriptType>();
    type->fKind = TScriptTypeKind::tkRecord;
    while (!IsKeyword("END")) {
        QStringList names;
        do {
            const TScriptPosition position = fToken.fPosition;
            const QString name = ExpectIdentifier();
            // Compares with the fields of the groups already complete; the names of the current
            // group are not in fFields yet and are checked separately below. Case does not
            // distinguish fields.
            for (const TScriptField& field : type->fFields) {
                if (field.fName.toUpper() == name.toUpper())
                    Fail(position, QStringLiteral("Duplicate identifier '%1'").arg(name));
            }
            if (names.contains(name, Qt::CaseInsensitive))
                Fail(position, QStringLiteral("Duplicate identifier '%1'").arg(name));
            names.append(name);
        } while (Accept(","));
        Expect(":");
        const TScriptTypePtr fieldType = ParseType();
        // The order here is the field's index, by which a TMemberExpr later addresses it.
        for (const QString& name : names)
            type->fFields.push_back(TScriptField{name, fieldType});
        // The semicolon after the last field may be left out. After a missing one elsewhere, the
        // loop ends and the demand for END reports it.
        if (!Accept(";"))
            break;
    }
    Expect("END");
    return type;
}

// --- Statements ----------------------------------------------------------------------

std::unique_ptr<TBlockStmt> TScriptCompiler::ParseStatementList(const char* iEnd1, const char* iEnd2) {
    // Reads statements up to one of the closing words and leaves that word unread. The caller
    // consumes it, and ParseTry uses it to tell EXCEPT from FINALLY.
    auto block = std::make_unique<TBlockStmt>(fToken.fPosition);
    for (;;) {
        if (IsKeyword(iEnd1) || (iEnd2 && IsKeyword(iEnd2)))
            return block;
        // At the end of the text this reports the missing closing word; without it the message
        // would be about a semicolon.
        if (fToken.fKind == TScriptTokenKind::tkEnd)
            Expect(iEnd1);
        // A null pointer is an empty statement, as between two semicolons, and is not stored.
        if (TScriptStmtPtr statement = ParseStatement())
            block->fStatements.push_back(std::move(statement));
        if (!Accept(";")) {
            // The last statement needs no semicolon before the closing word.
            if (IsKeyword(iEnd1) || (iEnd2 && IsKeyword(iEnd2)))
                return block;
            Fail(QStringLiteral("';' expected"));
        }
    }
}

// Chooses the parser by the first word. For a token that begins no statement it consumes nothing
// and returns null, which is how an empty statement arises; text that does not belong there is
// then reported by the caller when it misses its separator.
TScriptStmtPtr TScriptCompiler::ParseStatement() {
    Enter();
    TScriptStmtPtr statement;
    if (Accept("BEGIN")) {
        statement = Unwrapped(ParseStatementList("END"));
        Expect("END");
    } else if (IsKeyword("IF")) {
        statement = ParseIf();
    } else if (IsKeyword("WHILE")) {
        statement = ParseWhile();
    } else if (IsKeyword("REPEAT")) {
        statement = ParseRepeat();
    } else if (IsKeyword("FOR")) {
        statement = ParseFor();
    } else if (IsKeyword("CASE")) {
        statement = ParseCase();
    } else if (IsKeyword("TRY")) {
        statement = ParseTry();
    } else if (IsKeyword("RAISE")) {
        const TScriptPosition position = fToken.fPosition;
        Next();
        // Find is asked only for an identifier token. The name decides between raising a new
        // exception and raising the current one again.
        const TScriptSymbol* raised =
            fToken.fKind == TScriptTokenKind::tkIdentifier ? Find(fToken.fUpper) : nullptr;
        if (raised && raised->fKind == TKind::skType && raised->fType->fKind == TScriptTypeKind::tkClass) {
            // raise EMessage.Create(text)
            const QString name = raised->fType->fName;
            // The class is no value and has no general constructor call here, so the form
            // Name.Create(text) is read token by token.
            Next();
            Expect(".");
            if (ExpectIdentifier().toUpper() != QLatin1String("CREATE"))
                Fail(QStringLiteral("An exception is raised as %1.Create(Message)").arg(name));
            Expect("(");
            TScriptExprPtr message = Coerce(ParseExpression(), fString, QStringLiteral("exception message"));
            Expect(")");
            statement = std::make_unique<TRaiseStmt>(position, name, std::move(message));
        } else {
            // A raise without an operand must be followed by something that can end a statement.
            // Anything else is most likely an attempt to raise a value, and gets a message that
            // says how to do it.
            if (!IsSymbol(";") && !IsKeyword("END") && !IsKeyword("ELSE") && !IsKeyword("UNTIL") &&
                !IsKeyword("EXCEPT") && !IsKeyword("FINALLY"))
                Fail(QStringLiteral("raise takes no operand but an exception class's Create(Message); "
                                    "RaiseException(Message) raises a new exception"));
            statement = std::make_unique<TReraiseStmt>(position);
        }
    } else if (fToken.fKind == TScriptTokenKind::tkIdentifier && !ReservedWords().contains(fToken.fUpper)) {
        statement = ParseSimpleStatement();
    }
    Leave();
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseIf() {
    auto statement = std::make_unique<TIfStmt>(fToken.fPosition);
    Expect("IF");
    // Converting to Boolean refuses numbers as conditions, while a Variant is accepted and checked
    // when the script runs.
    statement->fCondition = Coerce(ParseExpression(), fBoolean, QStringLiteral("condition"));
    Expect("THEN");
    // May be null, as in "if A then else B". Since the inner statement is parsed completely first,
    // an ELSE belongs to the nearest IF.
    statement->fThen = ParseStatement();
    if (Accept("ELSE"))
        statement->fElse = ParseStatement();
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseWhile() {
    auto statement = std::make_unique<TWhileStmt>(fToken.fPosition);
    Expect("WHILE");
    statement->fCondition = Coerce(ParseExpression(), fBoolean, QStringLiteral("condition"));
    Expect("DO");
    // Counts the loops around the current statement, so that ParseSimpleStatement can refuse Break
    // and Continue outside of one. The condition is parsed before the increment and is not part of
    // the body.
    ++fLoops;
    statement->fBody = ParseStatement();
    --fLoops;
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseRepeat() {
    auto statement = std::make_unique<TWhileStmt>(fToken.fPosition);
    // Shares the node of the while loop; this flag tells the two apart. The condition is stored as
    // written, so it is the one that ends the loop and is not negated here.
    statement->fRepeat = true;
    Expect("REPEAT");
    ++fLoops;
    // The body is a statement list closed by UNTIL, so it needs no BEGIN and END around several
    // statements.
    statement->fBody = ParseStatementList("UNTIL");
    --fLoops;
    Expect("UNTIL");
    statement->fCondition = Coerce(ParseExpression(), fBoolean, QStringLiteral("condition"));
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseFor() {
    auto statement = std::make_unique<TForStmt>(fToken.fPosition);
    Expect("FOR");
    const TScriptPosition position = fToken.fPosition;
    const QString name = ExpectIdentifier();
    const TScriptSymbol* symbol = Find(name.toUpper());
    // The loop variable must be a plain local or global. Var parameters, fields and array elements
    // are refused, so the variable is one known slot.
    if (!symbol || (symbol->fKind != TKind::skLocal && symbol->fKind != TKind::skGlobal) ||
        !symbol->fType->IsOrdinal())
        Fail(position, QStringLiteral("Ordinal variable expected for the loop: '%1'").arg(name));
    // The node is built directly and not through ParseDesignator, so that no selectors are
    // accepted after the name.
    if (symbol->fKind == TKind::skLocal)
        statement->fVariable = std::make_unique<TLocalExpr>(symbol->fType, position, symbol->fSlot);
    else
        statement->fVariable = std::make_unique<TGlobalExpr>(symbol->fType, position, symbol->fSlot);
    Expect(":=");
    // Both limits take the variable's type. For a Byte variable, a constant end of 300 is
    // therefore refused when compiling.
    statement->fFrom = Coerce(ParseExpression(), symbol->fType, QStringLiteral("loop start"));
    if (Accept("DOWNTO"))
        statement->fDown = true;
    else
        Expect("TO");
    statement->fTo = Coerce(ParseExpression(), symbol->fType, QStringLiteral("loop end"));
    Expect("DO");
    ++fLoops;
    statement->fBody = ParseStatement();
    --fLoops;
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseCase() {
    auto statement = std::make_unique<TCaseStmt>(fToken.fPosition);
    Expect("CASE");
    statement->fSelector = ParseExpression();
    const TScriptTypePtr selectorType = statement->fSelector->fType;
    // A string selector is compared by text, and its labels go into a list of their own; the other
    // selectors are ordinal and compare by number.
    statement->fStringSelector = selectorType->fKind == TScriptTypeKind::tkString;
    if (!statement->fStringSelector && !selectorType->IsOrdinal())
        Fail(statement->fSelector->fPosition, QStringLiteral("Ordinal or string expression expected"));
    Expect("OF");
    // Reads one label and converts it to the selector's type. For a Char selector the label 'a'
    // arrives as a string constant and becomes the character's number, which is what the ranges
    // below hold.
    const auto label = [&]() {
        const TScriptPosition position = fToken.fPosition;
        TScriptTypePtr type;
        const TScriptValue value = ParseConstant(type);
        TScriptExprPtr converted =
            Fold(Coerce(ConstExpr(type, position, value), selectorType, QStringLiteral("case label")));
        if (!converted->IsConstant())
            Fail(position, QStringLiteral("Constant expression expected"));
        return static_cast<TConstExpr&>(*converted).fValue;
    };
    while (!IsKeyword("ELSE") && !IsKeyword("END")) {
        TCaseStmt::TBranch branch;
        do {
            // A single label is stored as a range with equal ends: 5 becomes (5, 5), and 1..3
            // becomes (1, 3). The code that runs a branch then has one form to test.
            const TScriptValue low = label();
            TScriptValue high = low;
            if (Accept(".."))
                high = label();
            if (statement->fStringSelector)
                branch.fStrings.emplace_back(low.fString, high.fString);
            else
                branch.fRanges.emplace_back(low.fInt, high.fInt);
        } while (Accept(","));
        Expect(":");
        // One statement, possibly null for a label that does nothing.
        branch.fBody = ParseStatement();
        statement->fBranches.push_back(std::move(branch));
        // The semicolon may be missing before ELSE or END.
        if (!Accept(";"))
            break;
    }
    // Unlike in an IF, the ELSE part of a CASE is a whole statement list up to END.
    if (Accept("ELSE"))
        statement->fElse = ParseStatementList("END");
    Expect("END");
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseTry() {
    auto statement = std::make_unique<TTryStmt>(fToken.fPosition);
    Expect("TRY");
    // Stops at either word; which one follows decides the kind of block. A block has one of the
    // two, so a script that needs both nests one try in another.
    statement->fBody = ParseStatementList("EXCEPT", "FINALLY");
    if (Accept("EXCEPT")) {
        // except on Class do statement; ... [else statements] end
        while (fToken.fKind == TScriptTokenKind::tkIdentifier && fToken.fUpper == QLatin1String("ON")) {
            Next();
            // ON has been consumed; the position is that of the class name.
            const TScriptPosition position = fToken.fPosition;
            const QString name = ExpectIdentifier();
            const TScriptSymbol* symbol = Find(name.toUpper());
            if (!symbol || symbol->fKind != TKind::skType || symbol->fType->fKind != TScriptTypeKind::tkClass)
                Fail(position, QStringLiteral("Unknown exception class '%1'").arg(name));
            Expect("DO");
            TScriptStmtPtr body = ParseStatement();
            // An empty statement after DO still handles the exception, so the handler gets an
            // empty block in place of a null pointer.
            if (!body)
                body = std::make_unique<TBlockStmt>(position);
            // Stores the class's own name and not the spelling in the script, which may differ in
            // case. TRaiseStmt is given the same form of the name.
            statement->fHandlers.emplace_back(symbol->fType->fName, std::move(body));
            if (!Accept(";"))
                break;
        }
        // Without handlers the whole block is the handler; with them, what follows ELSE.
        if (statement->fHandlers.empty() || Accept("ELSE"))
            statement->fExcept = ParseStatementList("END");
    } else {
        Expect("FINALLY");
        // Here fHandlers stays empty and fExcept null.
        statement->fFinally = ParseStatementList("END");
    }
    Expect("END");
    return statement;
}

TScriptStmtPtr TScriptCompiler::ParseSimpleStatement() {
    const TScriptPosition position = fToken.fPosition;
    // Exit, Break and Continue are not reserved. They have their meaning only when nothing of that
    // name is declared, so a script's own procedure called Exit comes first.
    if (!Find(fToken.fUpper)) {
        if (fToken.fUpper == QLatin1String("EXIT")) {
            Next();
            if (Accept("(")) {
                // Only a function has a result slot to put the value into; the main block and
                // procedures use Exit without parentheses.
                if (!fLocal || !fLocal->fProc->fSignature.fResult)
                    Fail(position, QStringLiteral("Exit with a value outside a function"));
                const TScriptProc& proc = *fLocal->fProc;
                // Exit(Value) becomes two statements in a block: an assignment to the result, then
                // the plain exit. The value is converted like any assignment to the result.
                auto block = std::make_unique<TBlockStmt>(position);
                block->fStatements.push_back(std::make_unique<TAssignStmt>(
                    position,
                    std::make_unique<TLocalExpr>(proc.fSignature.fResult, position, proc.fResultSlot),
                    Coerce(ParseExpression(), proc.fSignature.fResult, QStringLiteral("result"))));
                Expect(")");
                block->fStatements.push_back(std::make_unique<TFlowStmt>(position, TScriptFlow::sfExit));
                return block;
            }
            return std::make_unique<TFlowStmt>(position, TScriptFlow::sfExit);
        }
        if (fToken.fUpper == QLatin1String("BREAK") || fToken.fUpper == QLatin1String("CONTINUE")) {
            const bool isBreak = fToken.fUpper == QLatin1String("BREAK");
            // Compiled code has no target for these words outside a loop, so the count must be
            // above zero.
            if (fLoops == 0)
                Fail(QStringLiteral("%1 outside a loop").arg(fToken.fText));
            Next();
            return std::make_unique<TFlowStmt>(position,
                                               isBreak ? TScriptFlow::sfBreak : TScriptFlow::sfContinue);
        }
    }
    // FunctionName := value inside the function sets its result.
    if (fLocal && fLocal->fProc->fSignature.fResult &&
        fToken.fUpper == fLocal->fProc->fSignature.fName.toUpper() &&
        !fLocal->fSymbols.contains(fToken.fUpper)) {
        // With one token of lookahead the name must be consumed to see whether ":=" follows. It is
        // kept because the other case, a recursive call, still needs it.
        const TScriptToken name = fToken;
        Next();
        if (IsSymbol(":=")) {
            Next();
            const TScriptProc& proc = *fLocal->fProc;
            return std::make_unique<TAssignStmt>(
                position, std::make_unique<TLocalExpr>(proc.fSignature.fResult, position, proc.fResultSlot),
                Coerce(ParseExpression(), proc.fSignature.fResult, QStringLiteral("result")));
        }
        // Continues as ParseDesignator would have done, with the saved token in place of the
        // current one.
        TScriptExprPtr call = ParseSelectors(ParseIdentifier(name));
        return std::make_unique<TExprStmt>(position, std::move(call));
    }
    // What stands here is either the target of an assignment or a call; the next token tells
    // which.
    TScriptExprPtr target = ParseDesignator();
    if (Accept(":=")) {
        // S[i] := c changes one character within a string. It has its own statement, which takes
        // the string and the index out of the node that was built for reading.
        if (auto* charAt = dynamic_cast<TCharAtExpr*>(target.get())) {
            // The string itself must be a variable; the result of a function has no place to store
            // the change.
            if (!charAt->fString->IsVariable())
                Fail(position, QStringLiteral("Left side cannot be assigned to"));
            TScriptExprPtr value = Coerce(ParseExpression(), fChar, QStringLiteral("assignment"));
            return std::make_unique<TCharAssignStmt>(position, std::move(charAt->fString),
                                                     std::move(charAt->fIndex), std::move(value));
        }
        // x.Property := value calls the property's writer on x.
        if (auto* read = dynamic_cast<TNativeCallExpr*>(target.get());
            read && read->fSelf && read->fArgs.empty() && read->fMethod->fWriter) {
            // The property was read as a call of its getter without arguments. That call is taken
            // apart: its object moves into a call of the writer, whose first parameter receives
            // the value.
            const TScriptMethod* write = read->fMethod->fWriter.get();
            std::vector<TScriptArgument> args;
            args.push_back(
                TScriptArgument{Coerce(ParseExpression(), write->fSignature.fParameters.front().fType,
                                       QStringLiteral("assignment")),
                                false});
            auto call = std::make_unique<TNativeCallExpr>(fVoid, position, write, std::move(read->fSelf),
                                                          std::move(args));
            // One level above the deeper of object and value. The limit is tested here because
            // this node does not pass through CheckDepth.
            call->fDepth = std::max(call->fSelf->fDepth, call->fArgs.front().fExpr->fDepth) + 1;
            if (call->fDepth > cMaxNesting)
                Fail(position,
                     QStringLiteral("Expression too complex (more than %1 levels)").arg(cMaxNesting));
            return std::make_unique<TExprStmt>(position, std::move(call));
        }
        // Constants and calls have no storage behind them. The test comes after the two forms
        // above, which are assignable in their own way.
        if (!target->IsVariable())
            Fail(position, QStringLiteral("Left side cannot be assigned to"));
        // A null target type cannot occur, since each expression node carries the type it was
        // built with; a constant that does not fit a narrow target fails here.
        TScriptExprPtr value = Coerce(ParseExpression(), target->fType, QStringLiteral("assignment"));
        return std::make_unique<TAssignStmt>(position, std::move(target), std::move(value));
    }
    // Of the expressions, only calls may stand alone; a value they return is dropped. "A + 1;" or
    // a bare variable is refused.
    if (!dynamic_cast<TProcCallExpr*>(target.get()) && !dynamic_cast<TNativeCallExpr*>(target.get()) &&
        !dynamic_cast<TBuiltinExpr*>(target.get()))
        Fail(position, QStringLiteral("Statement expected"));
    return std::make_unique<TExprStmt>(position, std::move(target));
}

// --- Expressions ---------------------------------------------------------------------

void TScriptCompiler::CheckDepth(TScriptExpr& ioExpr, std::initializer_list<const TScriptExpr*> iChildren) {
    // Sets the node's height in the tree, one above its highest child. Enter does not see a long
    // sum such as A + B + C, which is built in a loop, yet each operator makes the tree one level
    // higher. Limiting the height bounds the recursion of whatever walks the tree.
    qint32 depth = 0;
    for (const TScriptExpr* child : iChildren) {
        // Optional children may be passed as null.
        if (child)
            depth = std::max(depth, child->fDepth);
    }
    ioExpr.fDepth = depth + 1;
    if (ioExpr.fDepth > cMaxNesting)
        Fail(ioExpr.fPosition,
             QStringLiteral("Expression too complex (more than %1 levels)").arg(cMaxNesting));
}

TScriptExprPtr TScriptCompiler::ConstExpr(const TScriptTypePtr& iType, const TScriptPosition& iPosition,
                                          TScriptValue iValue) {
    return std::make_unique<TConstExpr>(iType, iPosition, std::move(iValue));
}

TScriptExprPtr TScriptCompiler::Fold(TScriptExprPtr iExpr) {
    // Lists the operands of the node kinds that can be worked out now. A node of another kind is
    // returned as it is, so a new kind of node does not fold until it is added here.
    std::vector<const TScriptExpr*> children;
    if (auto* unary = dynamic_cast<TUnaryExpr*>(iExpr.get())) {
        children = {unary->fOperand.get()};
    } else if (auto* binary = dynamic_cast<TIntBinaryExpr*>(iExpr.get())) {
        children = {binary->fLeft.get(), binary->fRight.get()};
    } else if (auto* concat = dynamic_cast<TConcatExpr*>(iExpr.get())) {
        children = {concat->fLeft.get(), concat->fRight.get()};
    } else if (auto* set = dynamic_cast<TSetExpr*>(iExpr.get())) {
        for (const auto& [from, to] : set->fRanges) {
            children.push_back(from.get());
            // A single member has no upper end, and its second pointer is null.
            if (to)
                children.push_back(to.get());
        }
    } else if (auto* convert = dynamic_cast<TConvertExpr*>(iExpr.get())) {
        // A conversion between interfaces concerns an object that exists only when the script
        // runs.
        if (convert->fConversion == TScriptConversion::scInterface)
            return iExpr;
        children = {convert->fOperand.get()};
    } else if (auto* builtin = dynamic_cast<TBuiltinExpr*>(iExpr.get())) {
        switch (builtin->fBuiltin) {
        // These change a variable, raise, or depend on the state of the running script, so they
        // must not be evaluated while compiling, even with constant arguments.
        case TScriptBuiltin::sbSetLength:
        case TScriptBuiltin::sbDelete:
        case TScriptBuiltin::sbInsert:
        case TScriptBuiltin::sbInc:
        case TScriptBuiltin::sbDec:
        case TScriptBuiltin::sbRaiseException:
        case TScriptBuiltin::sbExceptionMessage:
        case TScriptBuiltin::sbAssigned:
            return iExpr;
        default:
            break;
        }
        for (const auto& arg : builtin->fArgs)
            children.push_back(arg.get());
        if (children.empty())
            return iExpr;
    } else {
        return iExpr;
    }
    // One operand that is not constant is enough to keep the node. Operands were folded when they
    // were built, so looking at the direct children suffices.
    for (const TScriptExpr* child : children) {
        if (!child->IsConstant())
            return iExpr;
    }
    if (iExpr->fType->fKind == TScriptTypeKind::tkVoid || !IsScalar(iExpr->fType->fKind))
        return iExpr;
    // Evaluates the node with the same code that runs it in a script, so a folded result cannot
    // differ in its rules from a computed one. The context is new and has default limits.
    TScriptExec exec;
    exec.Begin(TScriptLimits{});
    TScriptValue value;
    try {
        iExpr->EvalValue(exec, value);
    } catch (const EScriptError& error) {
        // Outside a constant the failure is the running script's, which a try block may
        // catch: the expression stays as it was written.
        if (!fFoldFailure)
            fFoldFailure.emplace(iExpr->fPosition, error.Text());
        return iExpr;
    }
    // The constant takes the place and type of the expression, so messages still point to the
    // original text.
    return ConstExpr(iExpr->fType, iExpr->fPosition, std::move(value));
}

TScriptExprPtr TScriptCompiler::Coerce(TScriptExprPtr iExpr, const TScriptTypePtr& iType,
                                       const QString& iWhat) {
    // Makes an expression fit a type: it returns the expression itself, a constant of the new type
    // or a conversion node around it, or fails. iWhat names the place in the message. The order of
    // the tests matters, since narrowing and Variants must be dealt with before the general rule
    // for equal kinds.
    const TScriptType& from = *iExpr->fType;
    const TScriptType& to = *iType;
    const TScriptPosition position = iExpr->fPosition;
    if (to.IsNarrowInteger() && from.fKind == TScriptTypeKind::tkInteger &&
        (from.fBits != to.fBits || from.fUnsigned != to.fUnsigned)) {
        // A constant that does not fit is refused; a computed value keeps its low bits.
        if (iExpr->IsConstant()) {
            const qint64 value = static_cast<TConstExpr&>(*iExpr).fValue.fInt;
            // Narrowing changes a value that is out of range: 300 cut to the 8 bits of a Byte
            // gives 44, which differs, so the constant is refused. 200 stays 200 and is accepted.
            if (to.Narrow(value) != value)
                Fail(position,
                     QStringLiteral("Constant %1 out of range of %2").arg(value).arg(to.Describe()));
            return ConstExpr(iType, position, TScriptValue::Int(value));
        }
        auto converted =
            std::make_unique<TConvertExpr>(iType, position, TScriptConversion::scNarrow, std::move(iExpr));
        CheckDepth(*converted, {converted->fOperand.get()});
        return converted;
    }
    // Any simple value or interface goes into a Variant; a Variant's value comes out as the
    // type that takes it, checked when the script runs.
    const auto variantable = [](const TScriptType& iType) {
        // Sets are the one scalar kind that a Variant does not hold.
        return (IsScalar(iType.fKind) && iType.fKind != TScriptTypeKind::tkSet) ||
               iType.fKind == TScriptTypeKind::tkInterface || iType.fKind == TScriptTypeKind::tkNil;
    };
    if (to.fKind == TScriptTypeKind::tkVariant && from.fKind != TScriptTypeKind::tkVariant &&
        variantable(from)) {
        // The last argument tells the direction: true wraps a value into a Variant, false takes it
        // out.
        auto converted = std::make_unique<TVariantExpr>(iType, position, std::move(iExpr), true);
        CheckDepth(*converted, {converted->fOperand.get()});
        return converted;
    }
    if (from.fKind == TScriptTypeKind::tkVariant && to.fKind != TScriptTypeKind::tkVariant &&
        variantable(to) && to.fKind != TScriptTypeKind::tkNil) {
        // The type asked for is stored in the node, which is what the check at run time goes by.
        auto converted = std::make_unique<TVariantExpr>(iType, position, std::move(iExpr), false);
        CheckDepth(*converted, {converted->fOperand.get()});
        return converted;
    }
    if (from.fKind == TScriptTypeKind::tkVariant && to.fKind == TScriptTypeKind::tkVariant)
        return iExpr;
    // A set without an element type is the empty literal [], which fits a set of any type.
    if (from.fKind == TScriptTypeKind::tkSet && to.fKind == TScriptTypeKind::tkSet && from.fElement &&
        to.fElement && from.fElement->fKind != to.fElement->fKind)
        Fail(position, QStringLiteral("Type mismatch in %1: %2 given, %3 expected")
                           .arg(iWhat, from.Describe(), to.Describe()));
    // Also lets a narrow integer into a wider one unchanged, since a Byte is a valid Integer as it
    // stands. The opposite direction has been handled above.
    if (&from == &to || (IsScalar(from.fKind) && from.fKind == to.fKind))
        return iExpr;
    // Dynamic arrays of one element type are one type, whatever declaration made each: the
    // host's "array of string" takes a script's own array of strings.
    if (from.fKind == TScriptTypeKind::tkDynArray && to.fKind == TScriptTypeKind::tkDynArray &&
        from.fElement && to.fElement &&
        (from.fElement == to.fElement || SameType(*from.fElement, *to.fElement)))
        return iExpr;
    if (from.fKind == TScriptTypeKind::tkInteger && to.fKind == TScriptTypeKind::tkFloat) {
        auto converted = std::make_unique<TConvertExpr>(iType, position, TScriptConversion::scIntToFloat,
                                                        std::move(iExpr));
        CheckDepth(*converted, {converted->fOperand.get()});
        // Folding keeps a constant constant after its conversion, so 1 can be the value of a
        // Double constant.
        return Fold(std::move(converted));
    }
    if (from.fKind == TScriptTypeKind::tkChar && to.fKind == TScriptTypeKind::tkString) {
        auto converted = std::make_unique<TConvertExpr>(iType, position, TScriptConversion::scCharToString,
                                                        std::move(iExpr));
        CheckDepth(*converted, {converted->fOperand.get()});
        return Fold(std::move(converted));
    }
    if (from.fKind == TScriptTypeKind::tkString && to.fKind == TScriptTypeKind::tkChar &&
        iExpr->IsConstant()) {
        // The lexer gives 'a' as a string. Where a Char is wanted, a constant of exactly one
        // character is converted to its number; an empty or longer one falls through to the
        // mismatch.
        const QString& text = static_cast<TConstExpr&>(*iExpr).fValue.fString;
        if (text.size() == 1)
            return ConstExpr(iType, position, TScriptValue::Int(text.at(0).unicode()));
    }
    if (from.fKind == TScriptTypeKind::tkNil &&
        (to.fKind == TScriptTypeKind::tkInterface || to.fKind == TScriptTypeKind::tkDynArray ||
         to.fKind == TScriptTypeKind::tkPointer || to.fKind == TScriptTypeKind::tkProcedure))
        return ConstExpr(iType, position, TScriptValue());
    if (from.fKind == TScriptTypeKind::tkProcedure && to.fKind == TScriptTypeKind::tkProcedure) {
        // Procedure values are compared by what they take and give and not by type object, because
        // each use of "@" creates a type of its own.
        if (!SameSignature(from.fSignature, to.fSignature))
            Fail(position, QStringLiteral("Type mismatch in %1: the procedure does not take what %2 takes")
                               .arg(iWhat, to.Describe()));
        return iExpr;
    }
    if (from.fKind == TScriptTypeKind::tkInterface && to.fKind == TScriptTypeKind::tkInterface &&
        from.DerivesFrom(to)) {
        // Only towards an ancestor, which is certain at compile time. The other direction needs
        // "as" in the script.
        auto converted =
            std::make_unique<TConvertExpr>(iType, position, TScriptConversion::scInterface, std::move(iExpr));
        CheckDepth(*converted, {converted->fOperand.get()});
        return converted;
    }
    // Reached when no rule applied; since Fail throws, the function has no return here.
    Fail(position, QStringLiteral("Type mismatch in %1: %2 given, %3 expected")
                       .arg(iWhat, from.Describe(), to.Describe()));
}

TScriptExprPtr TScriptCompiler::Binary(TScriptOp iOp, TScriptExprPtr iLeft, TScriptExprPtr iRight,
                                       const TScriptPosition& iPosition) {
    const TScriptType& left = *iLeft->fType;
    const TScriptType& right = *iRight->fType;
    TScriptExprPtr result;
    // Throws, so the code after a call of it can rely on the operand types having been right and
    // on result being set.
    const auto mismatch = [&]() {
        Fail(iPosition, QStringLiteral("Type mismatch: operator not applicable to %1 and %2")
                            .arg(left.Describe(), right.Describe()));
    };
    const auto numeric = [&]() -> TScriptExprPtr {
        // Two integers stay integers except under "/", which gives a Double even for 6 / 3. If one
        // side is a Double, the other is converted.
        if (left.fKind == TScriptTypeKind::tkInteger && right.fKind == TScriptTypeKind::tkInteger &&
            iOp != TScriptOp::opDiv)
            return std::make_unique<TIntBinaryExpr>(fInteger, iPosition, iOp, std::move(iLeft),
                                                    std::move(iRight));
        TScriptExprPtr l = Coerce(std::move(iLeft), fFloat, QStringLiteral("expression"));
        TScriptExprPtr r = Coerce(std::move(iRight), fFloat, QStringLiteral("expression"));
        return std::make_unique<TFloatBinaryExpr>(fFloat, iPosition, iOp, std::move(l), std::move(r));
    };
    // A Variant beside a value: both as Variants, worked out when the script runs.
    if ((left.fKind == TScriptTypeKind::tkVariant || right.fKind == TScriptTypeKind::tkVariant) &&
        iOp != TScriptOp::opNeg && iOp != TScriptOp::opNot) {
        TScriptExprPtr l = Coerce(std::move(iLeft), fVariant, QStringLiteral("expression"));
        TScriptExprPtr r = Coerce(std::move(iRight), fVariant, QStringLiteral("expression"));
        // Comparisons yield a Boolean even with Variants, so they can serve directly as
        // conditions; the other operators yield a Variant again.
        const bool comparison = iOp == TScriptOp::opEq || iOp == TScriptOp::opNe || iOp == TScriptOp::opLt ||
                                iOp == TScriptOp::opLe || iOp == TScriptOp::opGt || iOp == TScriptOp::opGe;
        auto variant = std::make_unique<TVariantBinaryExpr>(comparison ? fBoolean : fVariant, iPosition, iOp,
                                                            std::move(l), std::move(r));
        variant->fString = fString;
        result = std::move(variant);
        CheckDepth(*result, {static_cast<TIntBinaryExpr&>(*result).fLeft.get(),
                             static_cast<TIntBinaryExpr&>(*result).fRight.get()});
        // Returned without folding, since the operation is left to the running script.
        return result;
    }
    if (left.fKind == TScriptTypeKind::tkSet && right.fKind == TScriptTypeKind::tkSet) {
        if (left.fElement && right.fElement && left.fElement->fKind != right.fElement->fKind)
            mismatch();
        // A literal such as [1, 2] has an unnamed type. The result takes the type of the named
        // side, so S + [1] has the type of S.
        const TScriptTypePtr type = left.fName.isEmpty() ? iRight->fType : iLeft->fType;
        // The three operators are union, difference and intersection. Of the comparisons, "<" and
        // ">" are not defined for sets.
        if (iOp == TScriptOp::opAdd || iOp == TScriptOp::opSub || iOp == TScriptOp::opMul)
            result =
                std::make_unique<TSetBinaryExpr>(type, iPosition, iOp, std::move(iLeft), std::move(iRight));
        else if (iOp == TScriptOp::opEq || iOp == TScriptOp::opNe || iOp == TScriptOp::opLe ||
                 iOp == TScriptOp::opGe)
            result = std::make_unique<TCompareExpr>(fBoolean, iPosition, iOp, std::move(iLeft),
                                                    std::move(iRight), TScriptTypeKind::tkSet);
        else
            mismatch();
        CheckDepth(*result, {static_cast<TIntBinaryExpr&>(*result).fLeft.get(),
                             static_cast<TIntBinaryExpr&>(*result).fRight.get()});
        return Fold(std::move(result));
    }
    switch (iOp) {
    case TScriptOp::opAdd:
        // Two Chars also join to a string, so both sides are converted first.
        if (IsText(left) && IsText(right)) {
            TScriptExprPtr l = Coerce(std::move(iLeft), fString, QStringLiteral("expression"));
            TScriptExprPtr r = Coerce(std::move(iRight), fString, QStringLiteral("expression"));
            result = std::make_unique<TConcatExpr>(fString, iPosition, std::move(l), std::move(r));
            break;
        }
        // Text with a number is not a concatenation and reaches the numeric test below, which
        // reports it.
        [[fallthrough]];
    case TScriptOp::opSub:
    case TScriptOp::opMul:
    case TScriptOp::opDiv:
        if (!IsNumeric(left) || !IsNumeric(right))
            mismatch();
        result = numeric();
        break;
    case TScriptOp::opIntDiv:
    case TScriptOp::opMod:
    case TScriptOp::opShl:
    case TScriptOp::opShr:
        // These work on whole numbers only. "div" is thus refused for a Double, where "/" has to
        // be used.
        if (left.fKind != TScriptTypeKind::tkInteger || right.fKind != TScriptTypeKind::tkInteger)
            mismatch();
        result =
            std::make_unique<TIntBinaryExpr>(fInteger, iPosition, iOp, std::move(iLeft), std::move(iRight));
        break;
    case TScriptOp::opAnd:
    case TScriptOp::opOr:
    case TScriptOp::opXor:
        if (left.fKind == TScriptTypeKind::tkBoolean && right.fKind == TScriptTypeKind::tkBoolean) {
            // The result of xor depends on both operands in every case, so the plain binary node
            // serves. For "and" and "or" one operand can settle the result, and they get a node of
            // their own.
            if (iOp == TScriptOp::opXor)
                result = std::make_unique<TIntBinaryExpr>(fBoolean, iPosition, iOp, std::move(iLeft),
                                                          std::move(iRight));
            else
                result = std::make_unique<TLogicalExpr>(fBoolean, iPosition, iOp, std::move(iLeft),
                                                        std::move(iRight));
        } else if (left.fKind == TScriptTypeKind::tkInteger && right.fKind == TScriptTypeKind::tkInteger) {
            // On two integers the same words combine the numbers and give an integer. A Boolean
            // mixed with an integer is refused.
            result = std::make_unique<TIntBinaryExpr>(fInteger, iPosition, iOp, std::move(iLeft),
                                                      std::move(iRight));
        } else {
            mismatch();
        }
        break;
    default: {
        // Comparisons.
        TScriptTypeKind operands = left.fKind;
        if (IsNumeric(left) && IsNumeric(right)) {
            // One Double is enough to compare as Double; two integers are compared as integers and
            // lose no digits.
            if (left.fKind == TScriptTypeKind::tkFloat || right.fKind == TScriptTypeKind::tkFloat) {
                operands = TScriptTypeKind::tkFloat;
                iLeft = Coerce(std::move(iLeft), fFloat, QStringLiteral("comparison"));
                iRight = Coerce(std::move(iRight), fFloat, QStringLiteral("comparison"));
            }
        } else if (IsText(left) && IsText(right)) {
            // Two Chars or two strings are compared as they are. In a mixed pair the Char becomes
            // a string.
            if (left.fKind != right.fKind) {
                operands = TScriptTypeKind::tkString;
                iLeft = Coerce(std::move(iLeft), fString, QStringLiteral("comparison"));
                iRight = Coerce(std::move(iRight), fString, QStringLiteral("comparison"));
            }
        } else if (left.fKind == TScriptTypeKind::tkBoolean && right.fKind == TScriptTypeKind::tkBoolean) {
        } else if (IsReference(left.fKind) && IsReference(right.fKind) &&
                   (iOp == TScriptOp::opEq || iOp == TScriptOp::opNe) &&
                   (left.fKind == right.fKind || left.fKind == TScriptTypeKind::tkNil ||
                    right.fKind == TScriptTypeKind::tkNil)) {
            // References know only equality, and both sides must be of one kind unless one is nil.
            // All of them are compared under the one kind tkInterface.
            operands = TScriptTypeKind::tkInterface;
        } else {
            mismatch();
        }
        result = std::make_unique<TCompareExpr>(fBoolean, iPosition, iOp, std::move(iLeft), std::move(iRight),
                                                operands);
    }
    }
    // The node kinds differ in where they keep their operands, so the children are fetched by type
    // before the depth is set.
    auto* binary = dynamic_cast<TIntBinaryExpr*>(result.get());
    if (binary)
        CheckDepth(*result, {binary->fLeft.get(), binary->fRight.get()});
    else if (auto* concat = dynamic_cast<TConcatExpr*>(result.get()))
        CheckDepth(*result, {concat->fLeft.get(), concat->fRight.get()});
    // Folding comes first, so the step after it receives a plain constant when both operands were
    // constant.
    return TIntSlotExpr::Of(Fold(std::move(result)));
}

TScriptExprPtr TScriptCompiler::ParseExpression() {
    // The lowest level of precedence: a simple expression, optionally followed by one relation. In
    // "A < B < C" the second "<" is left unread and the caller reports it, so a chain needs
    // parentheses.
    Enter();
    TScriptExprPtr left = ParseSimpleExpression();
    static const std::pair<const char*, TScriptOp> cRelations[] = {
        {"=", TScriptOp::opEq},  {"<>", TScriptOp::opNe}, {"<", TScriptOp::opLt},
        {"<=", TScriptOp::opLe}, {">", TScriptOp::opGt},  {">=", TScriptOp::opGe},
    };
    if (IsKeyword("IN")) {
        const TScriptPosition position = fToken.fPosition;
        Next();
        TScriptExprPtr set = ParseSimpleExpression();
        // The element type is missing for the empty literal [], which is accepted with an ordinal
        // of any kind.
        if (!left->fType->IsOrdinal() || set->fType->fKind != TScriptTypeKind::tkSet ||
            (set->fType->fElement && set->fType->fElement->fKind != left->fType->fKind))
            Fail(position, QStringLiteral("Type mismatch: 'in' needs an ordinal and a set of its type"));
        auto in =
            std::make_unique<TInExpr>(fBoolean, position, TScriptOp::opEq, std::move(left), std::move(set));
        CheckDepth(*in, {in->fLeft.get(), in->fRight.get()});
        left = Fold(std::move(in));
        // This path returns early and needs its own Leave, or the nesting count would stay one too
        // high.
        Leave();
        return left;
    }
    // The lexer delivers "<=" as one symbol, so the order of the table does not matter.
    for (const auto& [symbol, op] : cRelations) {
        if (IsSymbol(symbol)) {
            const TScriptPosition position = fToken.fPosition;
            Next();
            left = Binary(op, std::move(left), ParseSimpleExpression(), position);
            break;
        }
    }
    Leave();
    return left;
}

// The middle level: "+", "-", "or" and "xor" bind equally and from left to right, so 10 - 3 - 2 is
// 5. Because "or" binds tighter than the relations, "A > 0 or B > 0" is read as A > (0 or B) > 0;
// scripts have to put the comparisons in parentheses.
TScriptExprPtr TScriptCompiler::ParseSimpleExpression() {
    TScriptExprPtr left = ParseTerm();
    for (;;) {
        // The operator's position, under which a type mismatch of its operands is reported.
        const TScriptPosition position = fToken.fPosition;
        TScriptOp op;
        if (IsSymbol("+"))
            op = TScriptOp::opAdd;
        else if (IsSymbol("-"))
            op = TScriptOp::opSub;
        else if (IsKeyword("OR"))
            op = TScriptOp::opOr;
        else if (IsKeyword("XOR"))
            op = TScriptOp::opXor;
        else
            return left;
        Next();
        left = Binary(op, std::move(left), ParseTerm(), position);
    }
}

// The level that binds tighter than "+": "and", the shifts and "as" rank with multiplication.
TScriptExprPtr TScriptCompiler::ParseTerm() {
    TScriptExprPtr left = ParseFactor();
    for (;;) {
        const TScriptPosition position = fToken.fPosition;
        TScriptOp op;
        if (IsSymbol("*"))
            op = TScriptOp::opMul;
        else if (IsSymbol("/"))
            op = TScriptOp::opDiv;
        else if (IsKeyword("DIV"))
            op = TScriptOp::opIntDiv;
        else if (IsKeyword("MOD"))
            op = TScriptOp::opMod;
        else if (IsKeyword("AND"))
            op = TScriptOp::opAnd;
        else if (IsKeyword("SHL"))
            op = TScriptOp::opShl;
        else if (IsKeyword("SHR"))
            op = TScriptOp::opShr;
        else if (IsKeyword("AS")) {
            // The right side of "as" is a type and not a factor, so this operator builds its node
            // here and does not go through Binary.
            Next();
            const TScriptPosition typePosition = fToken.fPosition;
            const TScriptTypePtr type = ParseType();
            // Whether the object supports the interface is not decided here; the node is built for
            // any pair of interfaces.
            if (type->fKind != TScriptTypeKind::tkInterface ||
                left->fType->fKind != TScriptTypeKind::tkInterface)
                Fail(typePosition, QStringLiteral("'as' converts between interfaces"));
            auto converted = std::make_unique<TAsExpr>(type, position, std::move(left));
            CheckDepth(*converted, {converted->fOperand.get()});
            left = std::move(converted);
            // Goes on with the loop, so a further "as" or another operator may follow.
            continue;
        } else
            return left;
        Next();
        left = Binary(op, std::move(left), ParseFactor(), position);
    }
}

TScriptExprPtr TScriptCompiler::ParseFactor() {
    // A literal, a name with its selectors, a parenthesised expression, or a prefix operator
    // applied to a further factor. Since the operand of a prefix is a factor, "not A = B" means
    // (not A) = B.
    Enter();
    const TScriptPosition position = fToken.fPosition;
    TScriptExprPtr result;
    if (fToken.fKind == TScriptTokenKind::tkInteger) {
        result = ConstExpr(fInteger, position, TScriptValue::Int(fToken.fInt));
        Next();
    } else if (fToken.fKind == TScriptTokenKind::tkFloat) {
        result = ConstExpr(fFloat, position, TScriptValue::Float(fToken.fFloat));
        Next();
    } else if (fToken.fKind == TScriptTokenKind::tkString) {
        // A literal of one character is a string here as well; Coerce turns it into a Char where
        // one is wanted.
        result = ConstExpr(fString, position, TScriptValue::String(fToken.fText));
        Next();
    } else if (Accept("@")) {
        // A procedure of the script as a value, for the program to call.
        const QString name = ExpectIdentifier();
        // Host and built-in routines have other symbol kinds and cannot be taken as values.
        const TScriptSymbol* symbol = Find(name.toUpper());
        if (!symbol || symbol->fKind != TKind::skProc)
            Fail(position, QStringLiteral("'@' takes a procedure of the script, not '%1'").arg(name));
        auto type = std::make_shared<TScriptType>();
        type->fKind = TScriptTypeKind::tkProcedure;
        // A copy of the signature, so clearing its name does not touch the procedure. Coerce
        // compares it with the procedure type that receives the value.
        type->fSignature = symbol->fProc->fSignature;
        type->fSignature.fName.clear();
        result = std::make_unique<TProcRefExpr>(type, position, symbol->fProc);
    } else if (Accept("(")) {
        result = ParseSelectors(ParseExpression());
        Expect(")");
        // Selectors may follow the parenthesis, as in (X as IOther).Name.
        result = ParseSelectors(std::move(result));
    } else if (Accept("NOT")) {
        TScriptExprPtr operand = ParseFactor();
        if (operand->fType->fKind != TScriptTypeKind::tkBoolean &&
            operand->fType->fKind != TScriptTypeKind::tkInteger)
            Fail(position, QStringLiteral("Type mismatch: 'not' needs a Boolean or an Integer"));
        // Keeps the type before the operand is moved into the new node.
        const TScriptTypePtr type = operand->fType;
        auto unary = std::make_unique<TUnaryExpr>(type, position, TScriptOp::opNot, std::move(operand));
        CheckDepth(*unary, {unary->fOperand.get()});
        result = Fold(std::move(unary));
    } else if (IsSymbol("-") || IsSymbol("+")) {
        const bool negate = IsSymbol("-");
        Next();
        // Recursion through ParseFactor allows several signs in a row, and the nesting count
        // limits them.
        TScriptExprPtr operand = ParseFactor();
        if (!IsNumeric(*operand->fType))
            Fail(position, QStringLiteral("Type mismatch: a number expected"));
        if (negate) {
            const TScriptTypePtr type = operand->fType;
            auto unary = std::make_unique<TUnaryExpr>(type, position, TScriptOp::opNeg, std::move(operand));
            CheckDepth(*unary, {unary->fOperand.get()});
            result = Fold(std::move(unary));
        } else {
            // A plus sign leaves no trace in the tree.
            result = std::move(operand);
        }
    } else if (Accept("NIL")) {
        result = ConstExpr(fNil, position, TScriptValue());
    } else if (Accept("[")) {
        // A literal gets a type of its own, without a name and with the full range of members. The
        // element type is filled in from the members and stays null for [].
        auto type = std::make_shared<TScriptType>();
        type->fKind = TScriptTypeKind::tkSet;
        type->fLow = 0;
        type->fHigh = cScriptSetMembers - 1;
        auto set = std::make_unique<TSetExpr>(type, position);
        std::vector<const TScriptExpr*> children;
        if (!IsSymbol("]")) {
            do {
                // A one-character string constant is a Char here too.
                const auto member = [this]() {
                    // Needed because the literal's own element type is not known while its first
                    // member is read; without it, ['a', 'b'] would consist of strings.
                    TScriptExprPtr expr = ParseExpression();
                    if (expr->fType->fKind == TScriptTypeKind::tkString && expr->IsConstant())
                        expr = Coerce(std::move(expr), fChar, QStringLiteral("set"));
                    return expr;
                };
                TScriptExprPtr from = member();
                TScriptExprPtr to;
                if (Accept(".."))
                    to = member();
                for (const TScriptExpr* member : {from.get(), to.get()}) {
                    // The first member fixes the element kind, and later ones must agree. A single
                    // member has no upper end, so that pointer is null.
                    if (member && (!member->fType->IsOrdinal() ||
                                   (type->fElement && type->fElement->fKind != member->fType->fKind)))
                        Fail(member->fPosition, QStringLiteral("Set members of one ordinal type expected"));
                    if (member) {
                        type->fElement = member->fType;
                        children.push_back(member);
                    }
                }
                // Moving the owners does not move the expressions, so the pointers collected in
                // children stay valid for the depth below.
                set->fRanges.emplace_back(std::move(from), std::move(to));
            } while (Accept(","));
        }
        Expect("]");
        // The number of children varies, so the depth starts at 1 and is then raised over the
        // highest child.
        CheckDepth(*set, {});
        for (const TScriptExpr* child : children)
            set->fDepth = std::max(set->fDepth, child->fDepth + 1);
        result = Fold(std::move(set));
    } else if (fToken.fKind == TScriptTokenKind::tkIdentifier && !ReservedWords().contains(fToken.fUpper)) {
        result = ParseDesignator();
        // Only ParseStatement may use a call without a result; within an expression there would be
        // no value to go on with.
        if (result->fType->fKind == TScriptTypeKind::tkVoid)
            Fail(position, QStringLiteral("A procedure has no value"));
    } else {
        Fail(fToken.fKind == TScriptTokenKind::tkEnd
                 ? QStringLiteral("Expression expected but end of file found")
                 : QStringLiteral("Expression expected but '%1' found").arg(fToken.fText));
    }
    Leave();
    return result;
}

TScriptExprPtr TScriptCompiler::ParseDesignator() {
    // A copy, because ExpectIdentifier advances fToken and the name's position is still needed.
    const TScriptToken name = fToken;
    ExpectIdentifier();
    return ParseSelectors(ParseIdentifier(name));
}

// Turns a name that has already been consumed into a node; fToken is what follows it. This is why
// ParseSimpleStatement can call it with a saved token.
TScriptExprPtr TScriptCompiler::ParseIdentifier(const TScriptToken& iName) {
    const TScriptPosition& position = iName.fPosition;
    const TScriptSymbol* symbol = Find(iName.fUpper);
    if (!symbol)
        Fail(position, QStringLiteral("Unknown identifier '%1'").arg(iName.fText));
    switch (symbol->fKind) {
    case TKind::skConstant:
        // The value is copied into the tree, so the constant's name leaves nothing to look up when
        // the script runs.
        return ConstExpr(symbol->fType, position, symbol->fValue);
    case TKind::skGlobal:
        return std::make_unique<TGlobalExpr>(symbol->fType, position, symbol->fSlot);
    case TKind::skLocal:
        return std::make_unique<TLocalExpr>(symbol->fType, position, symbol->fSlot);
    case TKind::skVarParam:
        return std::make_unique<TVarParamExpr>(symbol->fType, position, symbol->fSlot);
    case TKind::skProc: {
        const TScriptProcPtr proc = symbol->fProc;
        // A call without parentheses is complete by itself: for a function without parameters, F
        // and F() mean the same.
        std::vector<TScriptArgument> args = ParseArguments(proc->fSignature, position);
        // A procedure gets the void type, which ParseFactor refuses within an expression. The node
        // may point to a forward declaration whose body is filled in later.
        auto call =
            std::make_unique<TProcCallExpr>(proc->fSignature.fResult ? proc->fSignature.fResult : fVoid,
                                            position, proc.get(), std::move(args));
        // The arguments are a list of variable length, so the call's height is worked out by hand
        // from the deepest one.
        qint32 depth = 0;
        for (const auto& arg : call->fArgs)
            depth = std::max(depth, arg.fExpr->fDepth);
        call->fDepth = depth + 1;
        return call;
    }
    case TKind::skNative: {
        const TScriptMethod* native = symbol->fNative;
        std::vector<TScriptArgument> args = ParseArguments(native->fSignature, position);
        // The null pointer is the missing object; calls of a method pass one in ParseSelectors.
        auto call =
            std::make_unique<TNativeCallExpr>(native->fSignature.fResult ? native->fSignature.fResult : fVoid,
                                              position, native, nullptr, std::move(args));
        qint32 depth = 0;
        for (const auto& arg : call->fArgs)
            depth = std::max(depth, arg.fExpr->fDepth);
        call->fDepth = depth + 1;
        return call;
    }
    case TKind::skBuiltin:
        return ParseBuiltin(*symbol, iName);
    case TKind::skType:
        // A type name begins a value only as the class in Name.Create(...). Otherwise the switch
        // is left and the name is reported.
        if (!symbol->fType->fConstructors.empty() && IsSymbol("."))
            return ParseConstructor(*symbol->fType);
        break;
    }
    Fail(position, QStringLiteral("Type name '%1' is not a value").arg(iName.fText));
}

// Name.Create(...) of a class: a native call without an object, whose result is the new one.
TScriptExprPtr TScriptCompiler::ParseConstructor(const TScriptType& iClass) {
    Expect(".");
    const TScriptPosition position = fToken.fPosition;
    const QString name = ExpectIdentifier();
    // Searched without regard to case. The loop over the constructors takes the first match, so
    // names must differ for each to be reachable.
    const auto found =
        std::find_if(iClass.fConstructors.begin(), iClass.fConstructors.end(),
                     [&](const std::shared_ptr<TScriptMethod>& iMethod) {
                         return iMethod->fSignature.fName.compare(name, Qt::CaseInsensitive) == 0;
                     });
    if (found == iClass.fConstructors.end())
        Fail(position, QStringLiteral("Unknown constructor '%1' of %2").arg(name, iClass.fName));
    const TScriptMethod* method = found->get();
    std::vector<TScriptArgument> args = ParseArguments(method->fSignature, position);
    // The constructor's result type is used as it is, with no fallback to void as in other calls,
    // so a constructor has to be declared with a result.
    auto call = std::make_unique<TNativeCallExpr>(method->fSignature.fResult, position, method, nullptr,
                                                  std::move(args));
    qint32 depth = 0;
    for (const auto& arg : call->fArgs)
        depth = std::max(depth, arg.fExpr->fDepth);
    call->fDepth = depth + 1;
    return call;
}

std::vector<TScriptArgument> TScriptCompiler::ParseArguments(const TScriptSignature& iSignature,
                                                             const TScriptPosition& iPosition) {
    // Reads the arguments against the signature, one parameter at a time. Without parentheses the
    // list is empty, which is correct for a routine without parameters and is otherwise reported
    // at the end.
    std::vector<TScriptArgument> args;
    const auto& parameters = iSignature.fParameters;
    if (Accept("(")) {
        if (!IsSymbol(")")) {
            do {
                // Tested before the parameter is fetched, since its index is the number of
                // arguments so far.
                if (args.size() >= parameters.size())
                    Fail(QStringLiteral("Too many arguments for '%1'").arg(iSignature.fName));
                const TScriptParameter& parameter = parameters[args.size()];
                const TScriptPosition position = fToken.fPosition;
                TScriptExprPtr value = ParseExpression();
                // The callee writes back into the caller's variable, so a converted copy would not
                // do: the argument must be a variable of exactly this type. A Byte variable is
                // refused for an Integer parameter.
                if (parameter.fByRef) {
                    if (!value->IsVariable() || !SameType(*value->fType, *parameter.fType))
                        Fail(position, QStringLiteral("A variable of type %1 expected for var parameter '%2'")
                                           .arg(parameter.fType->Describe(), parameter.fName));
                    args.push_back(TScriptArgument{std::move(value), true});
                } else {
                    // Value arguments follow the rules of assignment, including the conversion
                    // from integer to Double.
                    args.push_back(
                        TScriptArgument{Coerce(std::move(value), parameter.fType,
                                               QStringLiteral("argument '%1'").arg(parameter.fName)),
                                        false});
                }
            } while (Accept(","));
        }
        Expect(")");
    }
    // Too many were refused in the loop, so a difference here means too few.
    if (args.size() != parameters.size())
        Fail(iPosition, QStringLiteral("Not enough arguments for '%1'").arg(iSignature.fName));
    return args;
}

// Applies the selectors after a value from left to right, each wrapping the node so far: in
// A[1].Name the element access becomes the base of the field access. It stops at the first token
// that is neither "." nor "[".
TScriptExprPtr TScriptCompiler::ParseSelectors(TScriptExprPtr iBase) {
    TScriptExprPtr base = std::move(iBase);
    for (;;) {
        const TScriptPosition position = fToken.fPosition;
        if (IsSymbol(".")) {
            Next();
            const TScriptPosition namePosition = fToken.fPosition;
            const QString name = ExpectIdentifier();
            const TScriptType& type = *base->fType;
            if (type.fKind == TScriptTypeKind::tkRecord) {
                // The field is found by name now and addressed by its index when the script runs.
                qint32 index = -1;
                for (size_t i = 0; i < type.fFields.size(); ++i) {
                    if (type.fFields[i].fName.compare(name, Qt::CaseInsensitive) == 0)
                        index = static_cast<qint32>(i);
                }
                if (index < 0)
                    Fail(namePosition, QStringLiteral("Unknown field '%1'").arg(name));
                auto member = std::make_unique<TMemberExpr>(type.fFields[static_cast<size_t>(index)].fType,
                                                            namePosition, std::move(base), index, nullptr);
                CheckDepth(*member, {member->fBase.get()});
                base = std::move(member);
            } else if (type.fKind == TScriptTypeKind::tkInterface) {
                // Properties arrive here too, as methods without arguments; an assignment to one
                // is rearranged in ParseSimpleStatement.
                const TScriptMethod* method = type.FindMethod(name.toUpper());
                if (!method)
                    Fail(namePosition,
                         QStringLiteral("Unknown method '%1' of %2").arg(name, type.Describe()));
                std::vector<TScriptArgument> args = ParseArguments(method->fSignature, namePosition);
                auto call = std::make_unique<TNativeCallExpr>(
                    method->fSignature.fResult ? method->fSignature.fResult : fVoid, namePosition, method,
                    std::move(base), std::move(args));
                // The object counts as a child like the arguments, so a long chain of calls A.B.C
                // grows by one level per call and is stopped by the limit.
                qint32 depth = call->fSelf->fDepth;
                for (const auto& arg : call->fArgs)
                    depth = std::max(depth, arg.fExpr->fDepth);
                call->fDepth = depth + 1;
                if (call->fDepth > cMaxNesting)
                    Fail(namePosition,
                         QStringLiteral("Expression too complex (more than %1 levels)").arg(cMaxNesting));
                base = std::move(call);
            } else {
                Fail(position, QStringLiteral("Record or interface expected before '.'"));
            }
        } else if (IsSymbol("[")) {
            Next();
            do {
                // Read anew at each index, because base has changed: after the first index of A[i,
                // j] it is the inner array.
                const TScriptType& type = *base->fType;
                TScriptExprPtr index = Coerce(ParseExpression(), fInteger, QStringLiteral("index"));
                if (type.fKind == TScriptTypeKind::tkStaticArray ||
                    type.fKind == TScriptTypeKind::tkDynArray) {
                    // The result has the array's element type. It is checked here that the base is
                    // an array, not that the index is within its bounds.
                    auto member =
                        TElementExpr::Of(type.fElement, position, std::move(base), std::move(index));
                    CheckDepth(*member, {member->fBase.get(), member->fIndex.get()});
                    base = std::move(member);
                } else if (type.fKind == TScriptTypeKind::tkString) {
                    // One character of a string. ParseSimpleStatement recognises this node as the
                    // target of an assignment.
                    auto charAt =
                        std::make_unique<TCharAtExpr>(fChar, position, std::move(base), std::move(index));
                    CheckDepth(*charAt, {charAt->fString.get(), charAt->fIndex.get()});
                    base = std::move(charAt);
                } else {
                    Fail(position, QStringLiteral("Array or string expected before '['"));
                }
            } while (Accept(","));
            Expect("]");
        } else {
            return base;
        }
    }
}

// Built-in routines have no signature, since some take arguments of several kinds. The arguments
// are read first, without knowing what is wanted, and are then checked and converted by the case
// of the routine.
TScriptExprPtr TScriptCompiler::ParseBuiltin(const TScriptSymbol& iSymbol, const TScriptToken& iName) {
    const TScriptPosition& position = iName.fPosition;
    std::vector<TScriptExprPtr> args;
    if (Accept("(")) {
        if (!IsSymbol(")")) {
            do {
                // Three is the most that one of these routines takes; the exact number is checked
                // below.
                if (args.size() >= 3)
                    Fail(QStringLiteral("Too many arguments for '%1'").arg(iName.fText));
                args.push_back(ParseExpression());
            } while (Accept(","));
        }
        Expect(")");
    }
    // A copy, since Abs replaces it according to its argument.
    TScriptBuiltin builtin = iSymbol.fBuiltin;
    // Each case calls this first, because the checks after it index args without testing the size.
    const auto count = [&](size_t iMin, size_t iMax) {
        if (args.size() < iMin || args.size() > iMax)
            Fail(position, QStringLiteral("Wrong number of arguments for '%1'").arg(iName.fText));
    };
    const auto arg = [&](size_t iIndex, const TScriptTypePtr& iType) {
        args[iIndex] = Coerce(std::move(args[iIndex]), iType,
                              QStringLiteral("argument %1 of '%2'").arg(iIndex + 1).arg(iName.fText));
    };
    // For arguments that the routine changes. They are not converted afterwards, as a conversion
    // would put a temporary value in the variable's place.
    const auto variable = [&](size_t iIndex) {
        if (!args[iIndex]->IsVariable())
            Fail(args[iIndex]->fPosition, QStringLiteral("Variable expected"));
    };
    const auto kindOf = [&](size_t iIndex) { return args[iIndex]->fType->fKind; };
    // Routines that only act, such as SetLength or Inc, keep this type and so cannot be used
    // within an expression.
    TScriptTypePtr type = fVoid;
    switch (builtin) {
    case TScriptBuiltin::sbLength:
    case TScriptBuiltin::sbHigh:
    case TScriptBuiltin::sbLow:
        count(1, 1);
        // A Char is measured as a string of one character.
        if (kindOf(0) == TScriptTypeKind::tkChar)
            arg(0, fString);
        if (kindOf(0) != TScriptTypeKind::tkString && kindOf(0) != TScriptTypeKind::tkStaticArray &&
            kindOf(0) != TScriptTypeKind::tkDynArray)
            Fail(position, QStringLiteral("String or array expected for '%1'").arg(iName.fText));
        type = fInteger;
        break;
    case TScriptBuiltin::sbSetLength:
        count(2, 2);
        variable(0);
        if (kindOf(0) != TScriptTypeKind::tkString && kindOf(0) != TScriptTypeKind::tkDynArray)
            Fail(position, QStringLiteral("String or dynamic array expected for 'SetLength'"));
        arg(1, fInteger);
        break;
    case TScriptBuiltin::sbCopy:
        count(3, 3);
        arg(0, fString);
        arg(1, fInteger);
        arg(2, fInteger);
        type = fString;
        break;
    case TScriptBuiltin::sbPos:
        count(2, 2);
        arg(0, fString);
        arg(1, fString);
        type = fInteger;
        break;
    case TScriptBuiltin::sbDelete:
        count(3, 3);
        variable(0);
        if (kindOf(0) != TScriptTypeKind::tkString)
            Fail(position, QStringLiteral("String variable expected for 'Delete'"));
        arg(1, fInteger);
        arg(2, fInteger);
        break;
    case TScriptBuiltin::sbInsert:
        count(3, 3);
        // The order is Insert(Source, Target, Index), so here it is the second argument that must
        // be a variable.
        arg(0, fString);
        variable(1);
        if (kindOf(1) != TScriptTypeKind::tkString)
            Fail(position, QStringLiteral("String variable expected for 'Insert'"));
        arg(2, fInteger);
        break;
    case TScriptBuiltin::sbIntToStr:
        count(1, 1);
        arg(0, fInteger);
        type = fString;
        break;
    case TScriptBuiltin::sbStrToInt:
        count(1, 1);
        arg(0, fString);
        type = fInteger;
        break;
    case TScriptBuiltin::sbStrToIntDef:
        count(2, 2);
        arg(0, fString);
        arg(1, fInteger);
        type = fInteger;
        break;
    case TScriptBuiltin::sbFloatToStr:
        count(1, 1);
        arg(0, fFloat);
        type = fString;
        break;
    case TScriptBuiltin::sbStrToFloat:
        count(1, 1);
        arg(0, fString);
        type = fFloat;
        break;
    case TScriptBuiltin::sbUpperCase:
    case TScriptBuiltin::sbLowerCase:
    case TScriptBuiltin::sbTrim:
        count(1, 1);
        arg(0, fString);
        type = fString;
        break;
    case TScriptBuiltin::sbChr:
        count(1, 1);
        arg(0, fInteger);
        type = fChar;
        break;
    case TScriptBuiltin::sbOrd:
        count(1, 1);
        // Ord('A') receives a string constant and converts it to a Char first. A string that is
        // not a constant of one character fails in that conversion.
        if (kindOf(0) == TScriptTypeKind::tkString)
            arg(0, fChar);
        if (!args[0]->fType->IsOrdinal())
            Fail(position, QStringLiteral("Ordinal expected for 'Ord'"));
        type = fInteger;
        break;
    case TScriptBuiltin::sbInc:
    case TScriptBuiltin::sbDec:
        count(1, 2);
        variable(0);
        if (kindOf(0) != TScriptTypeKind::tkInteger && kindOf(0) != TScriptTypeKind::tkChar)
            Fail(position, QStringLiteral("Integer or Char variable expected for '%1'").arg(iName.fText));
        // The step is optional.
        if (args.size() > 1)
            arg(1, fInteger);
        break;
    case TScriptBuiltin::sbAbsInt:
        count(1, 1);
        // The argument's type selects the form: a Double keeps its fraction, and anything else has
        // to convert to an integer.
        if (kindOf(0) == TScriptTypeKind::tkFloat) {
            builtin = TScriptBuiltin::sbAbsFloat;
            type = fFloat;
        } else {
            arg(0, fInteger);
            type = fInteger;
        }
        break;
    case TScriptBuiltin::sbRound:
    case TScriptBuiltin::sbTrunc:
        count(1, 1);
        // An integer is accepted as well and converted to Double.
        arg(0, fFloat);
        type = fInteger;
        break;
    case TScriptBuiltin::sbSqrt:
        count(1, 1);
        arg(0, fFloat);
        type = fFloat;
        break;
    case TScriptBuiltin::sbOdd:
        count(1, 1);
        arg(0, fInteger);
        type = fBoolean;
        break;
    case TScriptBuiltin::sbAssigned:
        count(1, 1);
        // The literal nil has a reference kind too and is accepted.
        if (!IsReference(kindOf(0)))
            Fail(position,
                 QStringLiteral("Interface, pointer, procedure or dynamic array expected for 'Assigned'"));
        type = fBoolean;
        break;
    case TScriptBuiltin::sbRaiseException:
        count(1, 1);
        arg(0, fString);
        break;
    case TScriptBuiltin::sbExceptionMessage:
        count(0, 0);
        type = fString;
        break;
    // Not entered in the symbol table, so it does not arrive here by name; Abs selects it above.
    case TScriptBuiltin::sbAbsFloat:
        break;
    }
    auto expr = std::make_unique<TBuiltinExpr>(type, position, builtin, std::move(args));
    qint32 depth = 0;
    for (const auto& a : expr->fArgs)
        depth = std::max(depth, a->fDepth);
    expr->fDepth = depth + 1;
    // With constant arguments the call is worked out at once, so Length('abc') can be used where a
    // constant is required. Fold itself leaves out the routines with effects.
    return Fold(std::move(expr));
}
