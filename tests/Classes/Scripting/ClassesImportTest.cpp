#include "Classes/Scripting/ClassesImport.h"
#include "Classes/Scripting/XMLImport.h"
#include "Platform/Script/ScriptEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An engine with the stream classes and the XML layer, a folder of its own (the constant
// Dir) and Print(s), which appends s to fOutput.
class ClassesImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fEngine.SetDeclarationHook([this] {
            TPSImport_Classes().Declare(fEngine);
            TPSImport_SimpleXMLInterface().Declare(fEngine);
            fEngine.AddConstant(QStringLiteral("Dir"), fDir.path());
            fEngine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                                [this](TScriptCall& ioCall) { fOutput.append(ioCall.String(0)); });
        });
    }
    void Run(const QString& iText) {
        ASSERT_TRUE(fEngine.Compile(iText)) << fEngine.Messages().join('\n').toStdString();
        try {
            fEngine.Execute();
        } catch (const EScriptError& error) {
            ADD_FAILURE() << error.Position().fRow << ": " << error.Text().toStdString();
        }
    }
    QByteArray FileBytes(const QString& iName) {
        QFile file(fDir.filePath(iName));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << iName.toStdString();
        return file.readAll();
    }
    // Whether this process has the file open.
    bool IsOpen(const QString& iName) {
        const QString path = QFileInfo(fDir.filePath(iName)).canonicalFilePath();
        const QFileInfoList handles =
            QDir(QStringLiteral("/proc/self/fd"))
                .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        return std::any_of(handles.begin(), handles.end(),
                           [&](const QFileInfo& iHandle) { return iHandle.symLinkTarget() == path; });
    }

    QTemporaryDir fDir;
    TScriptEngine fEngine;
    QStringList fOutput;
};

const QByteArray cWritten("Hello, world\0\xff\n", 15);

} // namespace

// A script writes a file through TFileStream, reads it back through TMemoryStream and
// copies it into a TStringStream; positions, sizes and the bytes (one character each, 0 and
// 255 included) are the stream's.
TEST_F(ClassesImportTest, ScriptsWriteReadAndCopyFilesThroughStreams) {
    Run(QStringLiteral(
        "var F: TFileStream; M: TMemoryStream; S: TStringStream; T: TStream; Buf: string; N: Integer;\n"
        "begin\n"
        "  F := TFileStream.Create(Dir + '/out.bin', fmCreate or fmShareDenyWrite);\n"
        "  N := F.Write('Hello, world!', 12);\n"
        "  F.Write(#0#255#10, 3);\n"
        "  Print(IntToStr(N) + ' ' + IntToStr(F.Size) + ' ' + IntToStr(F.Position));\n"
        "  F.Position := 7;\n"
        "  Print(IntToStr(F.Read(Buf, 5)) + ' ' + Buf);\n"
        "  F.Free;\n"
        "  M := TMemoryStream.Create;\n"
        "  M.LoadFromFile(Dir + '/out.bin');\n"
        "  Print(IntToStr(M.Size) + ' ' + IntToStr(M.Position) + ' ' + IntToStr(M.Seek(-3, soEnd)));\n"
        "  N := M.Read(Buf, 10);\n"
        "  Print(IntToStr(N) + ':' + IntToStr(Ord(Buf[1])) + ',' + IntToStr(Ord(Buf[2])) + ',' + "
        "IntToStr(Ord(Buf[3])));\n"
        "  S := TStringStream.Create('>> ');\n"
        "  S.Seek(0, soEnd);\n"
        "  M.Seek(2, soBeginning); M.Seek(5, soCurrent);\n"
        "  Print(IntToStr(S.CopyFrom(M, 5)) + ' ' + S.DataString);\n"
        "  T := S;\n"
        "  Print(IntToStr(T.CopyFrom(M, 0)) + ' ' + IntToStr(T.Size));\n"
        "  M.SaveToFile(Dir + '/copy.bin');\n"
        "  M.Clear;\n"
        "  Print(IntToStr(M.Size));\n"
        "  F := TFileStream.Create(Dir + '/out.bin', fmOpenWrite);\n"
        "  F.Write('J', 1);\n"
        "  F.Free; M.Free; S.Free;\n"
        "end."));
    EXPECT_EQ(fOutput,
              (QStringList{"12 15 15", "5 world", "15 0 12", "3:0,255,10", "5 >> world", "15 23", "0"}));
    EXPECT_EQ(FileBytes("copy.bin"), cWritten);
    // Opened for writing, the file is written in place: neither emptied nor made anew.
    EXPECT_EQ(FileBytes("out.bin"), "J" + cWritten.mid(1));
}

// Misuse is a script error that names what went wrong, and the script goes on: a file that
// does not open (with its name and the reason), a freed stream used or freed again, a
// position out of the stream, writing what was opened for reading. Free of nil does nothing.
TEST_F(ClassesImportTest, MisuseIsAScriptErrorThatNamesIt) {
    ASSERT_TRUE(QDir(fDir.path()).mkdir("folder"));
    QFile existing(fDir.filePath("read.bin"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("abc");
    existing.close();
    Run(QStringLiteral("var F: TFileStream; M: TMemoryStream; S: TStringStream;\n"
                       "procedure Attempt(i: Integer);\n"
                       "begin\n"
                       "  try\n"
                       "    case i of\n"
                       "      0: F := TFileStream.Create(Dir + '/none/a.bin', fmOpenRead);\n"
                       "      1: F := TFileStream.Create(Dir + '/none/a.bin', fmCreate);\n"
                       "      2: F := TFileStream.Create(Dir + '/folder', fmOpenRead);\n"
                       "      3: TMemoryStream.Create.LoadFromFile(Dir + '/none.bin');\n"
                       "      4: M.Free;\n"
                       "      5: Print(IntToStr(M.Size));\n"
                       "      6: S.CopyFrom(M, 0);\n"
                       "      7: S.Position := -1;\n"
                       "      8: S.Seek(1, soEnd);\n"
                       "      9: F.Write('x', 1);\n"
                       "    end;\n"
                       "    Print('no error');\n"
                       "  except Print(ExceptionMessage); end;\n"
                       "end;\n"
                       "var i: Integer;\n"
                       "begin\n"
                       "  F := nil; F.Free;\n"
                       "  M := TMemoryStream.Create; M.Free;\n"
                       "  S := TStringStream.Create('abc');\n"
                       "  for i := 0 to 8 do Attempt(i);\n"
                       "  F := TFileStream.Create(Dir + '/read.bin', fmOpenRead or fmShareDenyNone);\n"
                       "  Attempt(9);\n"
                       "end."));
    const QString dir = QDir::toNativeSeparators(fDir.path());
    EXPECT_EQ(fOutput, (QStringList{
                           "Cannot open file \"" + dir + "/none/a.bin\". No such file or directory",
                           "Cannot create file \"" + dir + "/none/a.bin\". No such file or directory",
                           "Cannot open file \"" + dir + "/folder\". Is a directory",
                           "Cannot open file \"" + dir + "/none.bin\". No such file or directory",
                           "The TMemoryStream is freed twice",
                           "The TMemoryStream is used after Free",
                           "The TMemoryStream is used after Free",
                           "Invalid stream position -1",
                           "Invalid stream position 4",
                           "Stream write error: the stream is not open for writing",
                       }));
    EXPECT_EQ(FileBytes("read.bin"), "abc");
}

// A stream the script never frees is let go of with its last reference: the file closes.
TEST_F(ClassesImportTest, AStreamNotFreedGoesWithItsLastReference) {
    Run(QStringLiteral("procedure WriteAndLeave;\n"
                       "var F: TFileStream;\n"
                       "begin\n"
                       "  F := TFileStream.Create(Dir + '/kept.bin', fmCreate);\n"
                       "  F.Write('abc', 3);\n"
                       "  if Assigned(F) then Print('open');\n"
                       "end;\n"
                       "begin WriteAndLeave; end."));
    EXPECT_EQ(fOutput, QStringList{"open"});
    EXPECT_FALSE(IsOpen("kept.bin"));
    EXPECT_EQ(FileBytes("kept.bin"), "abc");
    // A global holds it until the script is let go of.
    Run(QStringLiteral(
        "var F: TFileStream; begin F := TFileStream.Create(Dir + '/global.bin', fmCreate); end."));
    EXPECT_TRUE(IsOpen("global.bin"));
    ASSERT_TRUE(fEngine.Compile(QStringLiteral("begin end.")));
    EXPECT_FALSE(IsOpen("global.bin"));
}

// An XML document saved to a stream loads from it unchanged, from the stream's position.
TEST_F(ClassesImportTest, AnXMLDocumentRoundTripsThroughAStream) {
    Run(QStringLiteral(
        "var D, E: ISXMLDocument; M: TMemoryStream; Before: Integer;\n"
        "begin\n"
        "  D := CreateXMLDocFromXML('<list n=\"2\"><item>caf' + #$E9 + '</item><item/></list>');\n"
        "  M := TMemoryStream.Create;\n"
        "  M.Write('junk', 4);\n"
        "  Before := M.Position;\n"
        "  D.SaveToStream(M, True);\n"
        "  M.Position := Before;\n"
        "  E := CreateXMLDoc;\n"
        "  E.LoadFromStream(M);\n"
        "  if E.GetXML(True) = D.GetXML(True) then Print('same');\n"
        "  Print(E.GetDocumentElement.SelectNode('item').GetNodeText);\n"
        "  Print(IntToStr(M.Size - Before - Length(D.GetXMLUTF8(True))));\n"
        "  M.Free;\n"
        "end."));
    EXPECT_EQ(fOutput, (QStringList{"same", QString::fromUtf8("caf\u00e9"), "0"}));
}
