#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "Platform/Script/ScriptEngine.h"

#include <QStringList>

#include <memory>
#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// The one script object of the system: the interpreter with the script API that the
// plug-ins put into it, the "IID_" constant of every interface it knows, includes relative
// to the root folder ("$rootfolder\") or to the script's file, and compile and runtime
// failures as exceptions with their fixed texts. It never writes to the system log: its
// callers catch and log. Used by one thread at a time.
class TOndalisScript : public virtual IScript, public std::enable_shared_from_this<TOndalisScript> {
public:
    // Creates the script and its plug-ins: the factory's classes under IScriptPlugin, each
    // told OnCreate right after its creation. A plug-in whose OnCreate raises aborts it.
    static std::shared_ptr<TOndalisScript> Create(const IInstanceDataPtr& iInstance,
                                                  const IPlaylistPtr& iCurrentPlaylist = nullptr);
    ~TOndalisScript() override;
    TOndalisScript(const TOndalisScript&) = delete;
    TOndalisScript& operator=(const TOndalisScript&) = delete;

    // The file the script comes from: the base folder of relative include names.
    void SetScriptFilename(const QString& iFilename) { fScriptFilename = iFilename; }
    const QString& GetScriptFilename() const { return fScriptFilename; }
    // The script's text, as lines.
    QStringList& Script() { return fScript; }
    // Reads the text of a file: UTF-8 or UTF-16 by its byte-order mark, else the system's
    // 8-bit code page. Raises when the file cannot be read.
    void LoadFromFile(const QString& iFilename);
    const IPlaylistPtr& GetCurrentPlaylist() const { return fCurrentPlaylist; }
    const std::vector<IScriptPluginPtr>& GetScriptPlugins() const { return fScriptPlugins; }
    TScriptEngine& Engine() { return *fEngine; }

    bool AddMethod(const IInterfacePtr& iSlf, TScriptMethodCode iPtr, const QByteArray& iDecl) override;
    bool AddFunction(TScriptNative iPtr, const QByteArray& iDecl) override;
    TScriptProcMethod GetProcMethod(const QByteArray& iProcName) override;
    void AddPSPlugin(std::unique_ptr<TScriptImport> iPlugin) override;
    void Compile() override;
    void Execute() override;

protected:
    TOndalisScript(IInstanceDataPtr iInstance, IPlaylistPtr iCurrentPlaylist);
    virtual void CreateScriptPlugins();
    // Runs while the compiler sets up its declarations: the imports, the plug-ins' OnCompile,
    // then the identifier constants of the interfaces.
    virtual void DoCompileDeclarations();
    // Supplies the text of an include file.
    bool NeedFile(const QString& iName, QString& oText, QString& oFullName) const;

    QString fScriptFilename;
    IInstanceDataPtr fInstance;
    std::vector<IScriptPluginPtr> fScriptPlugins;
    IPlaylistPtr fCurrentPlaylist;

private:
    std::shared_ptr<TScriptEngine> fEngine;
    std::vector<std::unique_ptr<TScriptImport>> fImports;
    QStringList fScript;
};
