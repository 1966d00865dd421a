// The script language's compiler over any text, and the run of what compiles, under small
// limits: a text compiles or fails with messages, never otherwise; a compiled script runs
// to its end or fails with a runtime error within its limits; the same text compiles the
// same way twice. Includes name "a.inc" (a procedure), "self.inc" (which includes itself)
// or nothing that exists.

#include "FuzzSupport.h"

#include "Platform/Script/ScriptEngine.h"

namespace {

bool Resolve(const QString& iName, const QString&, QString& oText, QString& oFullName) {
    if (iName == QLatin1String("a.inc")) {
        oText = QStringLiteral("procedure Included(i: Integer); begin Print(IntToStr(i)); end;");
        oFullName = QStringLiteral("/fuzz/a.inc");
        return true;
    }
    if (iName == QLatin1String("self.inc")) {
        oText = QStringLiteral("{$I self.inc}");
        oFullName = QStringLiteral("/fuzz/self.inc");
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QString text = QString::fromUtf8(FuzzBytes(iData, iSize));
    TScriptEngine engine;
    qint64 printed = 0;
    engine.SetDeclarationHook([&] {
        engine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                           [&](TScriptCall& ioCall) { printed += ioCall.String(0).size(); });
    });
    engine.SetIncludeResolver(Resolve);
    TScriptLimits limits;
    limits.fMaxDuration = std::chrono::milliseconds(200);
    limits.fMaxCallDepth = 200;
    limits.fMaxStackBytes = 512 * 1024;
    limits.fMaxStringLength = 1024 * 1024;
    limits.fMaxArrayLength = 64 * 1024;
    limits.fMaxMemoryBytes = qint64{48} * 1024 * 1024;
    engine.SetLimits(limits);
    const bool compiled = engine.Compile(text, QStringLiteral("fuzz.kxs"));
    if (!compiled && engine.Messages().isEmpty())
        FuzzFailure("a compile failed without a message", text);
    const QStringList messages = engine.Messages();
    if (engine.Compile(text, QStringLiteral("fuzz.kxs")) != compiled || engine.Messages() != messages)
        FuzzFailure("the same text compiled differently", text);
    if (!compiled)
        return 0;
    try {
        engine.Execute();
    } catch (const EScriptError& error) {
        if (error.Kind() != EScriptError::TKind::ekRuntime)
            FuzzFailure("a run failed with a compile error", text);
    }
    return 0;
}
