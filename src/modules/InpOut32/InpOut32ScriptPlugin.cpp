#include "modules/InpOut32/InpOut32ScriptPlugin.h"

#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/InpOut32/IOPort.h"
#include "modules/InpOut32/ParallelPortIO.h"
#include "Platform/Script/ScriptEngine.h"

#include <QUuid>

namespace {

QString GuidOf(const char* iName) {
    static const QUuid cNamespace(QStringLiteral("{3e8a1f52-7c4b-4d09-a6e1-5b2c9d7f0e34}"));
    return QUuid::createUuidV5(cNamespace, QByteArray(iName)).toString(QUuid::WithBraces).toUpper();
}

std::uint8_t ByteArgument(const TScriptCall& iCall) {
    return static_cast<std::uint8_t>(iCall.Int(0) & 0xFF);
}

class TInpOut32InterfaceImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        const QString name = QStringLiteral("IIOPort");
        ioEngine.AddInterface(name, GuidOf("IIOPort"), QString(), ScriptSupports<IIOPort>());
        ioEngine.AddInterfaceMethod(name, QStringLiteral("Function Read : byte"), [](TScriptCall& ioCall) {
            ioCall.ReturnInt(ScriptSelf<IIOPort>(ioCall.fSelf)->Read());
        });
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Procedure Write( iValue : byte)"),
            [](TScriptCall& ioCall) { ScriptSelf<IIOPort>(ioCall.fSelf)->Write(ByteArgument(ioCall)); });
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Procedure WriteAND( iValue : byte)"),
            [](TScriptCall& ioCall) { ScriptSelf<IIOPort>(ioCall.fSelf)->WriteAND(ByteArgument(ioCall)); });
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Procedure WriteOR( iValue : byte)"),
            [](TScriptCall& ioCall) { ScriptSelf<IIOPort>(ioCall.fSelf)->WriteOR(ByteArgument(ioCall)); });
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Procedure WriteXOR( iValue : byte)"),
            [](TScriptCall& ioCall) { ScriptSelf<IIOPort>(ioCall.fSelf)->WriteXOR(ByteArgument(ioCall)); });
    }
};

} // namespace

void TInpOut32ScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TInpOut32InterfaceImport>());
}

void TInpOut32ScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TInpOut32ScriptPlugin>(iScript);
    method("function IOPort(iPort: word): IIOPort;", [](TInpOut32ScriptPlugin&, TScriptCall& ioCall) {
        const auto address = static_cast<std::uint16_t>(ioCall.Int(0) & 0xFFFF);
        auto io = std::make_shared<TParallelPortIO>(OpenPPDevPort);
        // An address of no port fails here, as a port that cannot be reached should.
        io->Check(address);
        ioCall.ReturnObject(ToScript(std::make_shared<TIOPort>(address, std::move(io))));
    });
}
