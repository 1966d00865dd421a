/*
 * Makes the SQL layer usable from scripts. OnCreate adds a TSQLImport to the script, and its
 * Declare tells the engine the enumerations, the interfaces and the function CreateSQLConnection.
 * A script goes from a connection string to a connection, from there to a prepared statement and
 * on to a result set. Each method pairs a Pascal declaration with a lambda that reads the
 * arguments from the call, calls the C++ interface and stores the result in the call.
 */
#include "modules/SQLDatabases/SQLDatabasesScriptPlugin.h"

#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLInterface.h"
#include "Platform/Script/ScriptEngine.h"

#include <functional>

namespace {

// These names also stand as plain text inside the declarations below, as the result types of
// functions, so a change here must be made there as well.
const QString cResultSet = QStringLiteral("ISQLResultSet");
const QString cStatement = QStringLiteral("ISQLPreparedStatement");
const QString cConnection = QStringLiteral("ISQLConnection");

// An enumeration value from a script, refused outside the enumeration.
template <class E>
E EnumArgument(const TScriptCall& iCall, std::size_t iIndex) {
    // Checked as a 64-bit number, before the cast could cut it down to a valid one. For an
    // enumeration of four values 0 to 3 pass, while -1 and 4 raise. The test relies on values that
    // run from 0 without gaps.
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value >= EnumCount<E>())
        throw Exception(QStringLiteral("Invalid %1: %2").arg(EnumTypeOf(E{})->TypeName).arg(value));
    return E(value);
}

// Holds no data of its own; all it does is declare.
class TSQLImport final : public TScriptImport {
public:
    // The order makes each declaration name just types declared before it: the enumerations come
    // first, then the result set, which the statement returns, then the statement, which the
    // connection returns, and last the function that returns a connection. Keep to this when
    // adding a type.
    void Declare(TScriptEngine& ioEngine) override {
        DeclareEnum<TSQLIsolationLevel>(ioEngine);
        DeclareEnum<TFieldType>(ioEngine);
        DeclareResultSet(ioEngine);
        DeclareStatement(ioEngine);
        DeclareConnection(ioEngine);
        ioEngine.AddFunction(
            QStringLiteral("Function CreateSQLConnection( iConnectionString : string) : ISQLConnection"),
            [](TScriptCall& ioCall) {
                // Opens a connection from the script's own string, by the same function that
                // TBaseConfigurableZeosDatabase uses, but apart from any browser database's
                // fConnection.
                ioCall.ReturnObject(ToScript(CreateSQLConnection(ioCall.String(0))));
            });
    }

private:
    // The code of a method gets its interface as a reference, so it need not deal with the
    // script's form of the object.
    template <class I>
    using TMethod = std::function<void(I&, TScriptCall&)>;

    // Bridges the engine's general call and code written for one interface. The code is moved into
    // the lambda given to the engine, because it runs after this function has returned; the object
    // is looked up from fSelf anew at each call.
    template <class I>
    static void Method(TScriptEngine& ioEngine, const QString& iInterface, const char* iDeclaration,
                       TMethod<I> iCode) {
        ioEngine.AddInterfaceMethod(
            iInterface, QString::fromLatin1(iDeclaration),
            [code = std::move(iCode)](TScriptCall& ioCall) { code(*ScriptSelf<I>(ioCall.fSelf), ioCall); });
    }

    // Column numbers pass through unchanged, so scripts count them from 1, as the C++ callers of
    // GetString do.
    static void DeclareResultSet(TScriptEngine& ioEngine) {
        using R = ISQLResultSet;
        // A GUID stands for one interface, so a further interface needs a new one, not a copy of
        // this.
        ioEngine.AddInterface(cResultSet, QStringLiteral("{6F1B2C8A-4E0D-4B9F-9C53-2A7E1D0B8C41}"), QString(),
                              ScriptSupports<R>());
        // Fixes the engine and the interface for the lines below. It may capture by reference
        // since it is called just within this function; the code passed to it is what lives on.
        const auto m = [&](const char* iDeclaration, TMethod<R> iCode) {
            Method<R>(ioEngine, cResultSet, iDeclaration, std::move(iCode));
        };
        m("Function First : Boolean", [](R& r, TScriptCall& c) { c.ReturnBool(r.First()); });
        // Needed before the first read as well: the C++ loops over a result set call Next to reach
        // the first row.
        m("Function Next : Boolean", [](R& r, TScriptCall& c) { c.ReturnBool(r.Next()); });
        m("Function IsNull( const iColumn : Integer) : Boolean",
          [](R& r, TScriptCall& c) { c.ReturnBool(r.IsNull(int(c.Int(0)))); });
        // A Variant is converted by QVariantToScript and put straight into the result's reference,
        // where the other methods use a Return function for their type.
        m("Function GetValue( const iColumn : Integer) : Variant",
          [](R& r, TScriptCall& c) { c.fResult.fRef = QVariantToScript(r.GetValue(int(c.Int(0)))); });
        m("Function GetString( const iColumn : Integer) : string",
          [](R& r, TScriptCall& c) { c.ReturnString(r.GetString(int(c.Int(0)))); });
        m("Function GetMemo( const iColumn : Integer) : string",
          [](R& r, TScriptCall& c) { c.ReturnString(r.GetMemo(int(c.Int(0)))); });
        m("Function GetInt( const iColumn : Integer) : Integer",
          [](R& r, TScriptCall& c) { c.ReturnInt(r.GetInt(int(c.Int(0)))); });
        m("Function GetFloat( const iColumn : Integer) : Double",
          [](R& r, TScriptCall& c) { c.ReturnFloat(r.GetFloat(int(c.Int(0)))); });
        // To the script a TDateTime is a floating-point number, so date, time and timestamp all go
        // back through ReturnFloat.
        m("Function GetDate( const iColumn : Integer) : TDateTime",
          [](R& r, TScriptCall& c) { c.ReturnFloat(r.GetDate(int(c.Int(0)))); });
        m("Function GetTime( const iColumn : Integer) : TDateTime",
          [](R& r, TScriptCall& c) { c.ReturnFloat(r.GetTime(int(c.Int(0)))); });
        m("Function GetTimestamp( const iColumn : Integer) : TDateTime",
          [](R& r, TScriptCall& c) { c.ReturnFloat(r.GetTimestamp(int(c.Int(0)))); });
        m("Function GetBoolean( const iColumn : Integer) : Boolean",
          [](R& r, TScriptCall& c) { c.ReturnBool(r.GetBoolean(int(c.Int(0)))); });
        m("Function GetBinaryStream( const iColumn : Integer) : string", [](R& r, TScriptCall& c) {
            // Binary data travels in a string with one character per byte: the byte 0xE9 becomes
            // the character U+00E9. Nothing is decoded as UTF-8, so the script sees the raw bytes.
            c.ReturnString(QString::fromLatin1(r.GetBinaryStream(int(c.Int(0)))));
        });
        m("Function GetColumnCount : Integer", [](R& r, TScriptCall& c) { c.ReturnInt(r.GetColumnCount()); });
        m("Function GetColumnName( const iColumn : Integer) : string",
          [](R& r, TScriptCall& c) { c.ReturnString(r.GetColumnName(int(c.Int(0)))); });
        // The enumeration goes back as its number, which the declaration presents to the script as
        // a TFieldType.
        m("Function GetColumnFieldType( const iColumn : Integer) : TFieldType",
          [](R& r, TScriptCall& c) { c.ReturnInt(qint64(r.GetColumnFieldType(int(c.Int(0))))); });
    }

    // The setters come in two sets, one that finds the parameter by index and one by name. In
    // both, argument 0 picks the parameter and argument 1 is the value, the type or the size.
    static void DeclareStatement(TScriptEngine& ioEngine) {
        using S = ISQLPreparedStatement;
        ioEngine.AddInterface(cStatement, QStringLiteral("{9A4D7E21-35C6-4F08-B1E2-7C5D3F9A0E16}"), QString(),
                              ScriptSupports<S>());
        const auto m = [&](const char* iDeclaration, TMethod<S> iCode) {
            Method<S>(ioEngine, cStatement, iDeclaration, std::move(iCode));
        };
        // The two helpers read argument 0 in its two forms. The methods below capture them by copy
        // with [=], since their code runs after this function has returned and a reference would
        // dangle.
        const auto index = [](const TScriptCall& c) { return int(c.Int(0)); };
        const auto name = [](const TScriptCall& c) { return c.String(0); };
        // EnumArgument raises for a number outside TFieldType before the statement is called, so
        // the statement is left as it was.
        m("Procedure SetFieldType( iIndex : Integer; iType : TFieldType)",
          [=](S& s, TScriptCall& c) { s.SetFieldType(index(c), EnumArgument<TFieldType>(c, 1)); });
        m("Procedure SetFieldTypeByName( iName : string; iType : TFieldType)",
          [=](S& s, TScriptCall& c) { s.SetFieldTypeByName(name(c), EnumArgument<TFieldType>(c, 1)); });
        // Takes the raw argument, since a Variant can hold various types; ScriptToQVariant makes
        // the QVariant from it. A missing argument makes at() raise.
        m("Procedure SetValue( iIndex : Integer; iValue : Variant)",
          [=](S& s, TScriptCall& c) { s.SetValue(index(c), ScriptToQVariant(c.fArgs.at(1))); });
        m("Procedure SetInt( iIndex : Integer; iValue : Integer)",
          [=](S& s, TScriptCall& c) { s.SetInt(index(c), int(c.Int(1))); });
        m("Procedure SetString( iIndex : Integer; iValue : string)",
          [=](S& s, TScriptCall& c) { s.SetString(index(c), c.String(1)); });
        m("Procedure SetMemo( iIndex : Integer; iValue : string)",
          [=](S& s, TScriptCall& c) { s.SetMemo(index(c), c.String(1)); });
        // Takes a float, the counterpart of the ReturnFloat in the result set's date methods.
        m("Procedure SetDate( iIndex : Integer; iValue : TDateTime)",
          [=](S& s, TScriptCall& c) { s.SetDate(index(c), c.Float(1)); });
        m("Procedure SetTime( iIndex : Integer; iValue : TDateTime)",
          [=](S& s, TScriptCall& c) { s.SetTime(index(c), c.Float(1)); });
        m("Procedure SetTimestamp( iIndex : Integer; iValue : TDateTime)",
          [=](S& s, TScriptCall& c) { s.SetTimestamp(index(c), c.Float(1)); });
        m("Procedure SetFloat( iIndex : Integer; iValue : Double)",
          [=](S& s, TScriptCall& c) { s.SetFloat(index(c), c.Float(1)); });
        m("Procedure SetBoolean( iIndex : Integer; iValue : Boolean)",
          [=](S& s, TScriptCall& c) { s.SetBoolean(index(c), c.Bool(1)); });
        // The way back from GetBinaryStream: one byte per character. Characters above U+00FF have
        // no Latin-1 byte and would not survive, so the string must hold bytes, not general text.
        m("Procedure SetBinaryStream( iIndex : Integer; iValue : string)",
          [=](S& s, TScriptCall& c) { s.SetBinaryStream(index(c), c.String(1).toLatin1()); });
        m("Procedure SetValueByName( iName : string; iValue : Variant)",
          [=](S& s, TScriptCall& c) { s.SetValueByName(name(c), ScriptToQVariant(c.fArgs.at(1))); });
        m("Procedure SetIntByName( iName : string; iValue : Integer)",
          [=](S& s, TScriptCall& c) { s.SetIntByName(name(c), int(c.Int(1))); });
        m("Procedure SetStringByName( iName : string; iValue : string)",
          [=](S& s, TScriptCall& c) { s.SetStringByName(name(c), c.String(1)); });
        m("Procedure SetMemoByName( iName : string; iValue : string)",
          [=](S& s, TScriptCall& c) { s.SetMemoByName(name(c), c.String(1)); });
        m("Procedure SetDateByName( iName : string; iValue : TDateTime)",
          [=](S& s, TScriptCall& c) { s.SetDateByName(name(c), c.Float(1)); });
        m("Procedure SetTimeByName( iName : string; iValue : TDateTime)",
          [=](S& s, TScriptCall& c) { s.SetTimeByName(name(c), c.Float(1)); });
        m("Procedure SetTimestampByName( iName : string; iValue : TDateTime)",
          [=](S& s, TScriptCall& c) { s.SetTimestampByName(name(c), c.Float(1)); });
        m("Procedure SetFloatByName( iName : string; iValue : Double)",
          [=](S& s, TScriptCall& c) { s.SetFloatByName(name(c), c.Float(1)); });
        m("Procedure SetBooleanByName( iName : string; iValue : Boolean)",
          [=](S& s, TScriptCall& c) { s.SetBooleanByName(name(c), c.Bool(1)); });
        m("Procedure SetBinaryStreamByName( iName : string; iValue : string)",
          [=](S& s, TScriptCall& c) { s.SetBinaryStreamByName(name(c), c.String(1).toLatin1()); });
        // A NULL has no value that could show its type, so the script has to name the type,
        // checked as in SetFieldType.
        m("Procedure SetNull( iIndex : Integer; iFieldType : TFieldType)",
          [=](S& s, TScriptCall& c) { s.SetNull(index(c), EnumArgument<TFieldType>(c, 1)); });
        m("Procedure SetNullByName( iName : string; iFieldType : TFieldType)",
          [=](S& s, TScriptCall& c) { s.SetNullByName(name(c), EnumArgument<TFieldType>(c, 1)); });
        m("Procedure SetParamSize( iIndex : Integer; iSize : Integer)",
          [=](S& s, TScriptCall& c) { s.SetParamSize(index(c), int(c.Int(1))); });
        m("Procedure SetParamSizeByName( iName : string; iSize : Integer)",
          [=](S& s, TScriptCall& c) { s.SetParamSizeByName(name(c), int(c.Int(1))); });
        // Parameters have to be set before this call. The result set is wrapped by ToScript, so
        // that the script can call the methods of DeclareResultSet on it.
        m("Function ExecuteQueryPrepared : ISQLResultSet",
          [](S& s, TScriptCall& c) { c.ReturnObject(ToScript(s.ExecuteQueryPrepared())); });
        // For statements without a result set; the integer goes to the script as it comes.
        m("Function ExecuteUpdatePrepared : Integer",
          [](S& s, TScriptCall& c) { c.ReturnInt(s.ExecuteUpdatePrepared()); });
    }

    // Here the interface parameter is called s, as c is the call.
    static void DeclareConnection(TScriptEngine& ioEngine) {
        using C = ISQLConnection;
        ioEngine.AddInterface(cConnection, QStringLiteral("{2E8C5B7D-61A4-4D3F-8E09-B4C7A1D25F93}"),
                              QString(), ScriptSupports<C>());
        const auto m = [&](const char* iDeclaration, TMethod<C> iCode) {
            Method<C>(ioEngine, cConnection, iDeclaration, std::move(iCode));
        };
        // The script's way to a statement: values are best left as parameters in the SQL and set
        // on the statement returned.
        m("Function PrepareStatement( iSQL : string) : ISQLPreparedStatement",
          [](C& s, TScriptCall& c) { c.ReturnObject(ToScript(s.PrepareStatement(c.String(0)))); });
        m("Function PingServer : Boolean", [](C& s, TScriptCall& c) { c.ReturnBool(s.PingServer()); });
        // The level is the one argument, hence index 0, where the statement's methods have their
        // enumeration at 1.
        m("Procedure SetIsolationLevel( iLevel : TSQLIsolationLevel)",
          [](C& s, TScriptCall& c) { s.SetIsolationLevel(EnumArgument<TSQLIsolationLevel>(c, 0)); });
        // The three transaction calls are passed straight on. Nothing here ends a transaction that
        // was begun, so the script itself has to commit it or roll it back.
        m("Procedure BeginTransaction", [](C& s, TScriptCall&) { s.BeginTransaction(); });
        m("Procedure CommitTransaction", [](C& s, TScriptCall&) { s.CommitTransaction(); });
        m("Procedure RollbackTransaction", [](C& s, TScriptCall&) { s.RollbackTransaction(); });
    }
};

} // namespace

// Each call creates a new import and passes its ownership to the script, so scripts share no
// import object.
void TSQLDatabasesScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TSQLImport>());
}
