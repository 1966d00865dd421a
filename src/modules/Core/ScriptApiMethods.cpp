#include "modules/Core/ScriptApiMethods.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Items/HookContainer.h"

namespace {

TInstanceData& InstanceOf(const TScriptCall& iCall) {
    auto* instance = dynamic_cast<TInstanceData*>(ScriptSelf<IInstanceData>(iCall.fSelf).get());
    if (!instance)
        throw Exception(QStringLiteral("Interface not supported"));
    return *instance;
}

} // namespace

void DeclareScriptApiMethods(TScriptEngine& ioEngine) {
    const QString name = QStringLiteral("IInstanceData");
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRepositoryItem( iItem : TRepositoryItem) : IPlaylistItem"),
        [](TScriptCall& ioCall) {
            ioCall.ReturnObject(ToScript(GetRepositoryItem(ScriptSelf<IInstanceData>(ioCall.fSelf),
                                                           static_cast<TRepositoryItem>(ioCall.Int(0)))));
        });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure SetOnAir( iValue : boolean)"),
                                [](TScriptCall& ioCall) { InstanceOf(ioCall).SetOnAir(ioCall.Bool(0)); });
    // An instance that the program did not start from its command line has no run mode.
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRunMode : TRunMode"), [](TScriptCall& ioCall) {
            const auto* instance = dynamic_cast<const TOndalisInstance*>(&InstanceOf(ioCall));
            ioCall.ReturnInt(static_cast<qint64>(instance ? instance->GetRunMode() : TRunMode::rmUnknown));
        });

    // The handler's own reading, without telling what it found.
    const QString handler = QStringLiteral("IFileTypeHandler");
    ioEngine.AddInterfaceMethod(handler, QStringLiteral("Procedure ReadNativeTags"), [](TScriptCall& ioCall) {
        bool cueMarkersFound = false;
        bool amplificationFound = false;
        ScriptSelf<IFileTypeHandler>(ioCall.fSelf)->ReadNativeTagsEx(cueMarkersFound, amplificationFound);
    });
}
