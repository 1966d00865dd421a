#include "ScriptFixtures.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

QString RuntimeError(TScriptEngine& ioEngine) {
    try {
        ioEngine.Execute();
    } catch (const EScriptError& error) {
        return QStringLiteral("(%1,%2) %3")
            .arg(error.Position().fRow)
            .arg(error.Position().fCol)
            .arg(error.Text());
    }
    return {};
}

} // namespace

// A script that never ends, by a loop or by recursion, fails with a runtime error when it
// passes its limit, even inside try/except; the engine then runs the next script.
TEST(ScriptEngineTest, RunawayScriptsAreStoppedAndTheEngineGoesOn) {
    struct TCase {
        const char* fName;
        const char* fText;
        const char* fError;
    };
    const TCase cases[] = {
        {"loop", "begin while True do ; end.", "(1,7) Time limit of 300 ms exceeded"},
        {"loop caught", "begin while True do try repeat until False; except Print('swallowed'); end; end.",
         "Time limit of 300 ms exceeded"},
        {"recursion", "procedure R; begin R; end; begin R; end.", "(1,20) Call depth limit of 1000 exceeded"},
        {"recursion with frames",
         "function R(s: string; n: Integer): Integer; var a: array[0..99] of Integer; begin a[0] := n; "
         "try Result := R(s + 'x', n + 1) finally Result := 0 end; end; begin R('', 0); end.",
         // Where a sanitizer makes each native frame larger, the stack's own bound comes first.
         "Call depth limit of 1000 exceeded|Stack overflow"},
        {"string growth", "var s: string; begin s := 'x'; while True do s := s + s; end.",
         "Out of string memory"},
        {"array size", "var a: array of Integer; begin SetLength(a, 2000000000); end.",
         "Invalid length 2000000000"},
        {"arrays of arrays",
         "var a: array of array of Integer; i: Integer; begin SetLength(a, 1000); "
         "for i := 0 to 999 do SetLength(a[i], 100000); end.",
         "Out of memory"},
        // Each step copies a megabyte: the clock is read by the work done, not every 4096 steps.
        {"costly steps",
         "var s, t: string; i: Integer; begin SetLength(s, 500000); for i := 0 to 20000 do t := s + s; end.",
         "Time limit of 300 ms exceeded"},
        {"costly array copies",
         "var a, b: array of Integer; i: Integer; begin SetLength(a, 300000); for i := 0 to 20000 do b := a; "
         "end.",
         "Time limit of 300 ms exceeded"},
        // The bound counts the characters of the strings an array holds, not its slots.
        {"array of large strings",
         "var a: array of string; s: string; i: Integer; begin SetLength(s, 1000000); SetLength(a, 1000); "
         "for i := 0 to 999 do a[i] := s + IntToStr(i); end.",
         "Out of memory"},
        {"record copies of large strings",
         "type TRec = record t: string; end; var a: array of TRec; r: TRec; i: Integer; begin "
         "SetLength(r.t, 1000000); SetLength(a, 1000); for i := 0 to 999 do a[i] := r; end.",
         "Out of memory"},
    };
    TPrintingEngine printing;
    TScriptLimits limits;
    limits.fMaxDuration = std::chrono::milliseconds(300);
    // Small memory limits keep the test's own memory small.
    limits.fMaxStringLength = 1024 * 1024;
    limits.fMaxMemoryBytes = qint64{48} * 1024 * 1024;
    printing.fEngine.SetLimits(limits);
    for (const TCase& scriptCase : cases) {
        SCOPED_TRACE(scriptCase.fName);
        ASSERT_TRUE(printing.fEngine.Compile(QString::fromLatin1(scriptCase.fText)))
            << printing.fEngine.Messages().join('\n').toStdString();
        const auto start = std::chrono::steady_clock::now();
        const QString error = RuntimeError(printing.fEngine);
        const auto took = std::chrono::steady_clock::now() - start;
        QStringList expected = QString::fromLatin1(scriptCase.fError).split(QLatin1Char('|'));
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
        // A sanitizer's pace may bring the time limit before a growing script's memory bound.
        expected << QStringLiteral("Time limit of 300 ms exceeded");
#endif
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const QString& iText) {
            return error.contains(iText);
        })) << error.toStdString();
        // Within the limit and one costly step, with room for a machine whose cores are busy.
        EXPECT_LT(took, std::chrono::milliseconds(300 + 700));
        EXPECT_TRUE(printing.fOutput.isEmpty());
        ASSERT_TRUE(printing.fEngine.Compile(QStringLiteral("begin Print('next'); end.")));
        EXPECT_EQ(RuntimeError(printing.fEngine), QString());
        EXPECT_EQ(printing.fOutput, QStringList{QStringLiteral("next")});
        printing.fOutput.clear();
    }
}

// The bound counts what the arrays hold now: strings replaced in them and arrays let go of
// give their bytes back.
TEST(ScriptEngineTest, TheMemoryBoundCountsWhatIsHeldNotWhatWasMade) {
    TPrintingEngine printing;
    TScriptLimits limits;
    limits.fMaxStringLength = 1024 * 1024;
    limits.fMaxMemoryBytes = qint64{48} * 1024 * 1024;
    printing.fEngine.SetLimits(limits);
    ASSERT_TRUE(printing.fEngine.Compile(
        QStringLiteral("var a: array of string; s: string; i: Integer;\n"
                       "begin\n"
                       "  SetLength(s, 1000000);\n"
                       "  for i := 0 to 199 do begin\n"
                       "    if i mod 10 = 0 then begin SetLength(a, 0); SetLength(a, 10); end;\n"
                       "    a[i mod 5] := s + IntToStr(i);\n"
                       "  end;\n"
                       "  Print(IntToStr(Length(a[4])));\n"
                       "end.")))
        << printing.fEngine.Messages().join('\n').toStdString();
    EXPECT_EQ(RuntimeError(printing.fEngine), QString());
    EXPECT_EQ(printing.fOutput, QStringList{QStringLiteral("1000003")});
}

// Without declarations of the host, a script has no way out of the interpreter: the usual
// names of file, process and environment access are unknown.
TEST(ScriptEngineTest, AScriptReachesOnlyWhatTheHostDeclares) {
    const char* const cOutside[] = {
        "DeleteFile('x')", "ExecuteProcess('/bin/sh', '')", "Exec('rm')",  "LoadFromFile('x')",
        "GetEnv('HOME')",  "FileExists('/etc/passwd')",     "Shell('ls')", "AssignFile(f, 'x')",
    };
    for (const char* call : cOutside) {
        TPrintingEngine printing;
        const QString text = QStringLiteral("begin %1; end.").arg(QString::fromLatin1(call));
        EXPECT_FALSE(printing.fEngine.Compile(text)) << call;
        EXPECT_TRUE(printing.fEngine.Messages().join(QString()).contains(QLatin1String("Unknown identifier")))
            << call;
    }
}

TEST(ScriptEngineTest, NativesAndInterfacesOfTheHost) {
    struct TCounter {
        qint64 fValue = 0;
    };
    TScriptEngine engine;
    QStringList log;
    engine.SetDeclarationHook([&] {
        ASSERT_TRUE(engine.AddInterface(QStringLiteral("ICounter"),
                                        QStringLiteral("{11111111-2222-3333-4444-555555555555}"), QString(),
                                        [](const std::shared_ptr<void>&) { return true; }));
        EXPECT_TRUE(engine.AddInterfaceMethod(
            QStringLiteral("ICounter"), QStringLiteral("procedure Add(iStep: Integer)"),
            [](TScriptCall& ioCall) {
                static_cast<TCounter*>(ioCall.fSelf.get())->fValue += ioCall.Int(0);
            }));
        EXPECT_TRUE(engine.AddInterfaceMethod(
            QStringLiteral("ICounter"), QStringLiteral("function Value: Integer"), [](TScriptCall& ioCall) {
                ioCall.ReturnInt(static_cast<TCounter*>(ioCall.fSelf.get())->fValue);
            }));
        EXPECT_TRUE(
            engine.AddFunction(QStringLiteral("function NewCounter: ICounter;"), [](TScriptCall& ioCall) {
                ioCall.ReturnObject(std::make_shared<TCounter>());
            }));
        EXPECT_TRUE(engine.AddFunction(QStringLiteral("procedure Log(iText: string; var oCount: Integer);"),
                                       [&log](TScriptCall& ioCall) {
                                           log.append(ioCall.String(0));
                                           ioCall.fArgs[1].fInt = log.size();
                                       }));
        EXPECT_TRUE(engine.AddFunction(QStringLiteral("procedure Refuse;"), [](TScriptCall&) {
            throw std::runtime_error("refused by the host");
        }));
        // Not accepted: a text that does not parse, a name taken, a method of no interface.
        EXPECT_FALSE(engine.AddFunction(QStringLiteral("procedure ("), [](TScriptCall&) {}));
        EXPECT_FALSE(engine.AddFunction(QStringLiteral("procedure Refuse;"), [](TScriptCall&) {}));
        EXPECT_FALSE(engine.AddInterfaceMethod(QStringLiteral("INothing"), QStringLiteral("procedure X"),
                                               [](TScriptCall&) {}));
    });
    ASSERT_TRUE(
        engine.Compile(QStringLiteral("var c: ICounter; u: IUnknown; n: Integer; a: array of Integer;\n"
                                      "begin\n"
                                      "  c := NewCounter;\n"
                                      "  c.Add(2); c.Add(40);\n"
                                      "  u := c;\n"
                                      "  if (u as ICounter).Value = 42 then Log('counted', n);\n"
                                      "  Log(IntToStr(n), n);\n"
                                      "  Log(IntToStr(n), n); SetLength(a, 2); Log('element', a[1]); "
                                      "Log(IntToStr(a[1] + a[0]), n);\n"
                                      "  try Refuse; except Log(ExceptionMessage, n); end;\n"
                                      "  c := nil;\n"
                                      "  c.Add(1);\n"
                                      "end.")))
        << engine.Messages().join('\n').toStdString();
    EXPECT_EQ(RuntimeError(engine), QStringLiteral("(11,5) Nil interface: Add called on nothing"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("counted"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("element"), QStringLiteral("4"),
                                QStringLiteral("refused by the host")}));
    // Outside the compile's declaration time nothing is declared.
    EXPECT_FALSE(engine.AddFunction(QStringLiteral("procedure Late;"), [](TScriptCall&) {}));
}

// The host calls a script's procedure by its name in any letter case; a call that does not
// fit the procedure is refused with an error instead of running it.
TEST(ScriptEngineTest, TheHostCallsProceduresOfTheScript) {
    TPrintingEngine printing;
    ASSERT_TRUE(printing.fEngine.Compile(
        QStringLiteral("var calls: Integer;\n"
                       "function onJoin(a: string; b: Integer; c: Double): string; begin Inc(calls); "
                       "Result := a + IntToStr(b + calls) + FloatToStr(c); end;\n"
                       "procedure Twice(var x: Integer); begin x := x * 2; end;\n"
                       "begin end.")));
    const TScriptProcPtr join = printing.fEngine.FindProc(QStringLiteral("ONJOIN"));
    ASSERT_TRUE(join);
    EXPECT_EQ(printing.fEngine.FindProc(QStringLiteral("OnMissing")), nullptr);
    EXPECT_EQ(printing.fEngine
                  .Call(*join, {TScriptValue::String(QStringLiteral("n")), TScriptValue::Int(1),
                                TScriptValue::Float(0.5)})
                  .fString,
              QStringLiteral("n20.5"));
    EXPECT_EQ(printing.fEngine
                  .Call(*join, {TScriptValue::String(QStringLiteral("n")), TScriptValue::Int(1),
                                TScriptValue::Float(0.5)})
                  .fString,
              QStringLiteral("n30.5"));
    EXPECT_THROW(printing.fEngine.Call(*join, {TScriptValue::Int(1)}), EScriptError);
    const TScriptProcPtr twice = printing.fEngine.FindProc(QStringLiteral("twice"));
    ASSERT_TRUE(twice);
    EXPECT_THROW(printing.fEngine.Call(*twice, {TScriptValue::Int(1)}), EScriptError);
    // A handle of an earlier compile calls nothing of the new one.
    ASSERT_TRUE(printing.fEngine.Compile(QStringLiteral("function onJoin(a: string; b: Integer; c: Double): "
                                                        "string; begin Result := 'new'; end; begin end.")));
    EXPECT_THROW(printing.fEngine.Call(
                     *join, {TScriptValue::String(QString()), TScriptValue::Int(1), TScriptValue::Float(0)}),
                 EScriptError);
}

// A procedure value that a script hands over ("@Name") is the host's to call later, from any
// thread: at once when the engine is idle; while another thread runs the engine, the call
// returns at once and the procedure runs on that thread between two of its steps, so no two
// threads ever run one engine. Once the engine is gone the value calls nothing.
TEST(ScriptEngineTest, TheHostCallsTheProcedureValuesAScriptHandsOver) {
    QMutex mutex;
    QStringList output;
    std::vector<std::thread::id> threads;
    std::vector<TScriptValue> kept;
    std::atomic<bool> keptOne{false};
    auto engine = std::make_unique<TScriptEngine>();
    engine->SetDeclarationHook([&] {
        ASSERT_TRUE(engine->AddType(QStringLiteral("TTextProc = procedure(iText: string)")));
        engine->AddFunction(QStringLiteral("procedure Print(iText: string);"), [&](TScriptCall& ioCall) {
            const QMutexLocker lock(&mutex);
            output.append(ioCall.String(0));
            threads.push_back(std::this_thread::get_id());
        });
        engine->AddFunction(QStringLiteral("procedure Keep(iProc: TTextProc);"), [&](TScriptCall& ioCall) {
            kept.push_back(ioCall.fArgs.at(0));
            keptOne = true;
        });
        engine->AddFunction(QStringLiteral("function Printed(iText: string): Boolean;"),
                            [&](TScriptCall& ioCall) {
                                const QMutexLocker lock(&mutex);
                                ioCall.ReturnBool(output.contains(ioCall.String(0)));
                            });
    });
    const QString handler =
        QStringLiteral("procedure OnText(iText: string); begin Print('got ' + iText); end;\n");
    ASSERT_TRUE(engine->Compile(
        handler + QStringLiteral("var p: Pointer; q: TTextProc;\n"
                                 "begin\n"
                                 "  if not Assigned(p) and (p = nil) then Print('no pointer');\n"
                                 "  if q = nil then q := @OnText;\n"
                                 "  if Assigned(q) then Keep(q);\n"
                                 "  while not Printed('got from another thread') do ;\n"
                                 "end.")))
        << engine->Messages().join('\n').toStdString();
    const std::thread::id runner = std::this_thread::get_id();
    std::thread other([&] {
        while (!keptOne)
            std::this_thread::yield();
        TScriptEngine::CallbackOf(kept.front())(
            {TScriptValue::String(QStringLiteral("from another thread"))});
    });
    engine->Execute();
    other.join();
    ASSERT_EQ(output, (QStringList{QStringLiteral("no pointer"), QStringLiteral("got from another thread")}));
    EXPECT_EQ(threads.back(), runner) << "the call ran on the thread that ran the script";

    // An idle engine runs the call on the caller's thread, failures and all.
    std::thread([&] {
        TScriptEngine::CallbackOf(kept.front())({TScriptValue::String(QStringLiteral("idle"))});
    }).join();
    EXPECT_EQ(output.last(), QStringLiteral("got idle"));
    EXPECT_NE(threads.back(), runner);
    EXPECT_FALSE(TScriptEngine::CallbackOf(TScriptValue())) << "nil is no procedure";

    // The procedure must take what the type says; a procedure is not called where its value is asked.
    EXPECT_FALSE(engine->Compile(QStringLiteral("procedure P(i: Integer); begin end; begin Keep(@P); end.")));
    EXPECT_TRUE(engine->Messages().join('\n').contains(QStringLiteral("does not take what TTextProc takes")))
        << engine->Messages().join('\n').toStdString();
    EXPECT_FALSE(engine->Compile(handler + QStringLiteral("begin Keep(OnText); end.")));
    EXPECT_FALSE(engine->Compile(QStringLiteral("var x: Integer; begin Keep(@x); end.")));

    const TScriptEngine::TCallback call = TScriptEngine::CallbackOf(kept.front());
    engine.reset();
    call({TScriptValue::String(QStringLiteral("after"))});
    EXPECT_EQ(output.last(), QStringLiteral("got idle"));
}

// An exception class that the host declares: a script raises it with a text and catches it
// by class, a native's exception that the host names so is one, and one that leaves the
// script keeps its class; handlers of another class let an exception go on.
TEST(ScriptEngineTest, ExceptionClassesOfTheHost) {
    struct EExpected : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    TPrintingEngine printing;
    TScriptEngine& engine = printing.fEngine;
    engine.SetDeclarationHook([&] {
        engine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                           [&](TScriptCall& ioCall) { printing.fOutput.append(ioCall.String(0)); });
        ASSERT_TRUE(engine.AddExceptionClass(QStringLiteral("EMessage")));
        EXPECT_FALSE(engine.AddExceptionClass(QStringLiteral("EMessage")));
        engine.AddFunction(QStringLiteral("procedure Expected;"),
                           [](TScriptCall&) { throw EExpected("expected by the host"); });
        engine.AddFunction(QStringLiteral("procedure Unexpected;"),
                           [](TScriptCall&) { throw std::runtime_error("unexpected"); });
    });
    engine.SetExceptionClassifier([](const std::exception& iError) {
        return dynamic_cast<const EExpected*>(&iError) ? QStringLiteral("EMessage") : QString();
    });
    ASSERT_TRUE(engine.Compile(
        QStringLiteral("begin\n"
                       "  try Expected; except on EMessage do Print('class: ' + ExceptionMessage); end;\n"
                       "  try Unexpected; except on EMessage do Print('wrong'); else Print('other: ' + "
                       "ExceptionMessage); end;\n"
                       "  try\n"
                       "    try RaiseException('plain') except on EMessage do Print('wrong') end;\n"
                       "  except Print('went on: ' + ExceptionMessage); end;\n"
                       "  try\n"
                       "    try raise EMessage.Create('mine') except on emessage do raise; end;\n"
                       "  except on EMessage do Print('raised again: ' + ExceptionMessage); end;\n"
                       "  raise EMessage.Create('leaves');\n"
                       "end.")))
        << engine.Messages().join('\n').toStdString();
    try {
        engine.Execute();
        ADD_FAILURE() << "the last raise left the script";
    } catch (const EScriptRuntime& error) {
        EXPECT_EQ(error.fClass, QStringLiteral("EMessage"));
        EXPECT_EQ(error.Text(), QStringLiteral("leaves"));
    }
    EXPECT_EQ(printing.fOutput,
              (QStringList{QStringLiteral("class: expected by the host"), QStringLiteral("other: unexpected"),
                           QStringLiteral("went on: plain"), QStringLiteral("raised again: mine")}));
    // A class is raised and caught, not kept; an unknown class is no handler.
    EXPECT_FALSE(engine.Compile(QStringLiteral("var e: EMessage; begin end.")));
    EXPECT_FALSE(engine.Compile(QStringLiteral("begin try except on EOther do ; end; end.")));
}

// A class of the host: scripts make its objects on its name (TBox.Create), keep them as a
// parent class, read and write its properties, and Free them, nil included. The object goes
// when its last reference does, freed or not.
TEST(ScriptEngineTest, ClassesOfTheHost) {
    struct TBox {
        qint64 fValue = 0;
        bool fFreed = false;
    };
    std::vector<std::weak_ptr<TBox>> made;
    TPrintingEngine printing;
    TScriptEngine& engine = printing.fEngine;
    const auto box = [](const TScriptCall& iCall) { return static_cast<TBox*>(iCall.fSelf.get()); };
    engine.SetDeclarationHook([&] {
        engine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                           [&](TScriptCall& ioCall) { printing.fOutput.append(ioCall.String(0)); });
        const auto any = [](const std::shared_ptr<void>&) { return true; };
        ASSERT_TRUE(engine.AddInterface(QStringLiteral("TThing"), QString(), QString(), any));
        ASSERT_TRUE(engine.AddInterface(QStringLiteral("TBox"), QString(), QStringLiteral("TThing"), any));
        EXPECT_TRUE(engine.AddConstructor(QStringLiteral("TBox"),
                                          QStringLiteral("function Create(iValue: Integer): TBox"),
                                          [&](TScriptCall& ioCall) {
                                              auto object = std::make_shared<TBox>();
                                              object->fValue = ioCall.Int(0);
                                              made.push_back(object);
                                              ioCall.ReturnObject(object);
                                          }));
        // A constructor makes an object of its own class.
        EXPECT_FALSE(engine.AddConstructor(QStringLiteral("TBox"), QStringLiteral("function Other: TThing"),
                                           [](TScriptCall&) {}));
        EXPECT_TRUE(engine.AddInterfaceProperty(
            QStringLiteral("TThing"), QStringLiteral("Value : Integer"),
            [&](TScriptCall& ioCall) { ioCall.ReturnInt(box(ioCall)->fValue); },
            [&](TScriptCall& ioCall) { box(ioCall)->fValue = ioCall.Int(0); }));
        EXPECT_TRUE(engine.AddInterfaceProperty(
            QStringLiteral("TThing"), QStringLiteral("Twice : Integer"),
            [&](TScriptCall& ioCall) { ioCall.ReturnInt(2 * box(ioCall)->fValue); }));
        EXPECT_TRUE(engine.AddFree(QStringLiteral("TThing"), [&](TScriptCall& ioCall) {
            if (box(ioCall)->fFreed)
                throw std::runtime_error("freed twice");
            box(ioCall)->fFreed = true;
        }));
    });
    ASSERT_TRUE(
        engine.Compile(QStringLiteral("procedure Use;\n"
                                      "var t: TThing; b: TBox;\n"
                                      "begin\n"
                                      "  b := nil; b.Free;\n"
                                      "  b := TBox.Create(20); t := b;\n"
                                      "  t.Value := t.Value + 1;\n"
                                      "  Print(IntToStr(b.Twice) + ' ' + IntToStr(TBox.Create(5).Value));\n"
                                      "  t.Free;\n"
                                      "  try b.Free; except Print(ExceptionMessage); end;\n"
                                      "end;\n"
                                      "begin Use; end.")))
        << engine.Messages().join('\n').toStdString();
    engine.Execute();
    EXPECT_EQ(printing.fOutput, (QStringList{QStringLiteral("42 5"), QStringLiteral("freed twice")}));
    ASSERT_EQ(made.size(), 2u);
    for (const auto& object : made)
        EXPECT_TRUE(object.expired())
            << "the procedure's variables and the expression held the last references";
    // A read-only property is not assigned, a type without constructors is no value, and a
    // class has no constructor of another name.
    for (const char* text : {"var b: TBox; begin b.Twice := 1; end.", "begin TThing.Create(1); end.",
                             "begin TBox.Make(1); end.", "var t: TThing; begin t := TBox.Create; end."}) {
        EXPECT_FALSE(engine.Compile(QString::fromLatin1(text))) << text;
    }
}

// Includes come from the host's resolver, relative to the file that names them; a missing
// one is a message of its own, and the compile goes on to report the next error as well.
TEST(ScriptEngineTest, IncludesAndTheirMessages) {
    TPrintingEngine printing;
    QStringList asked;
    printing.fEngine.SetIncludeResolver(
        [&](const QString& iName, const QString& iFrom, QString& oText, QString& oFullName) {
            asked.append(iFrom + QLatin1String(" -> ") + iName);
            if (iName == QLatin1String("lib.inc")) {
                oText = QStringLiteral("procedure Hello; begin Print('hello'); end;\n{$I inner.inc}");
                oFullName = QStringLiteral("/s/lib.inc");
                return true;
            }
            if (iName == QLatin1String("inner.inc")) {
                oText = QStringLiteral("procedure Inner; begin Print(Undeclared); end;");
                oFullName = QStringLiteral("/s/inner.inc");
                return true;
            }
            return false;
        });
    EXPECT_FALSE(
        printing.fEngine.Compile(QStringLiteral("{$I missing.inc}\n{$INCLUDE lib.inc}\nbegin Hello; end."),
                                 QStringLiteral("/s/main.kxs")));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/s/main.kxs -> missing.inc"),
                                  QStringLiteral("/s/main.kxs -> lib.inc"),
                                  QStringLiteral("/s/lib.inc -> inner.inc")}));
    EXPECT_EQ(printing.fEngine.Messages(),
              (QStringList{QStringLiteral("[Error] /s/main.kxs(1:1): Unable to find file 'missing.inc'"),
                           QStringLiteral("[Error] /s/inner.inc(1:30): Unknown identifier 'Undeclared'")}));
}
