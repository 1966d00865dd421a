/*
 * Ties the script engine to the system: plug-ins, imports, limits, include files and error texts.
 * Create builds the object and then its plug-ins, which may add functions and imports. Compile
 * hands the text to the engine, which calls back into DoCompileDeclarations for the declarations
 * and NeedFile for includes. Execute runs the result and turns script errors into the system's
 * exceptions. The engine's callbacks hold a plain pointer to this object, so the destructor takes
 * things down in a fixed order.
 */
#include "Classes/Scripting/OndalisScript.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <chrono>

namespace {

const QString cRootFolderPrefix = QStringLiteral("$rootfolder\\");
const QString cScriptingCategory = QStringLiteral("scripting");
const QString cLimitsSection = QStringLiteral("Limits");

// A GUID in its usual text form: braces, upper-case digits in groups of 8-4-4-4-12.
QString GuidText(const QString& iGuid) {
    const QUuid uuid(iGuid);
    return uuid.isNull() ? iGuid : uuid.toString(QUuid::WithBraces).toUpper();
}

// The byte-order mark is cut off before decoding, so it does not end up as a character of the
// first line: the bytes FF FE 41 00 give "A".
QString DecodeText(const QByteArray& iBytes) {
    if (iBytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(iBytes.mid(3));
    if (iBytes.startsWith("\xFF\xFE") || iBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(iBytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
        return decoder(iBytes.mid(2));
    }
    return AnsiToString(iBytes);
}

} // namespace

// Plug-ins are made after construction, because shared_from_this works once a shared_ptr owns the
// object. It is also why the constructor is not public.
std::shared_ptr<TOndalisScript> TOndalisScript::Create(const IInstanceDataPtr& iInstance,
                                                       const IPlaylistPtr& iCurrentPlaylist) {
    std::shared_ptr<TOndalisScript> script(new TOndalisScript(iInstance, iCurrentPlaylist));
    script->CreateScriptPlugins();
    return script;
}

TOndalisScript::TOndalisScript(IInstanceDataPtr iInstance, IPlaylistPtr iCurrentPlaylist)
    : fInstance(std::move(iInstance)), fCurrentPlaylist(std::move(iCurrentPlaylist)),
      fEngine(std::make_shared<TScriptEngine>()) {
    // Every script runs inside the playout's process: a runaway one is stopped by these.
    if (const IConfigurationPtr config = fInstance->GetConfig()) {
        // Starts from the engine's own limits, so those not set here stay, and all of them do when
        // there is no configuration.
        TScriptLimits limits = fEngine->Limits();
        // Zero or a negative setting becomes 1 millisecond and does not mean "no limit". The
        // memory limit below is treated alike, with 1 MiB as its least value.
        limits.fMaxDuration = std::chrono::milliseconds(std::max(
            1, config->ReadInteger(cScriptingCategory, cLimitsSection, QStringLiteral("TimeLimit"), 30000)));
        // Widened to 64 bits before multiplying: 4096 MiB are 4294967296 bytes, more than an int
        // holds. The default 256 gives 268435456.
        limits.fMaxMemoryBytes =
            qint64{std::max(1, config->ReadInteger(cScriptingCategory, cLimitsSection,
                                                   QStringLiteral("MemoryLimit"), 256))} *
            1024 * 1024;
        fEngine->SetLimits(limits);
    }
    // The system's expected errors reach scripts as their class EMessage, or as the class an
    // import declares for them (the database's request errors).
    fEngine->SetExceptionClassifier([this](const std::exception& iError) {
        // The imports are asked in the order they were added and the first name wins. EMessage is
        // tried last, so an import can name a class for its own kind of EMessage.
        for (const auto& import : fImports)
            if (QString name = import->ExceptionClassOf(iError); !name.isEmpty())
                return name;
        return dynamic_cast<const EMessage*>(&iError) ? QStringLiteral("EMessage") : QString();
    });
    fEngine->SetDeclarationHook([this] { DoCompileDeclarations(); });
    fEngine->SetIncludeResolver([this](const QString& iName, const QString&, QString& oText,
                                       QString& oFullName) { return NeedFile(iName, oText, oFullName); });
}

TOndalisScript::~TOndalisScript() {
    // The program's calls of the script's procedure values end before the plug-ins do.
    fEngine->EndCallbacks();
    // Plug-ins end in the order they were made. The local pointer keeps the plug-in alive until it
    // is out of the list.
    while (!fScriptPlugins.empty()) {
        const IScriptPluginPtr plugin = fScriptPlugins.front();
        plugin->Finalize();
        fScriptPlugins.erase(fScriptPlugins.begin());
    }
    // Erased from the front to keep the order of adding, which clear() does not promise.
    while (!fImports.empty())
        fImports.erase(fImports.begin());
    fEngine.reset();
}

// A plug-in that kept the strong reference it gets here would keep the script alive, and the
// destructor with its Finalize calls would not run.
void TOndalisScript::CreateScriptPlugins() {
    // The core plug-in of the script API comes first once it exists; then every module's.
    const IScriptPtr self = shared_from_this();
    for (const IFactoryClassPtr& pluginClass : fInstance->GetFactory().GetClasses<IScriptPlugin>()) {
        IScriptPluginPtr plugin;
        if (!Supports(pluginClass->CreateInstance(fInstance), plugin))
            continue;
        // The plug-in joins the list after OnCreate has succeeded, so one that raises gets no
        // Finalize.
        plugin->OnCreate(self);
        fScriptPlugins.push_back(plugin);
    }
}

// Does not set the script's file name. Relative includes need SetScriptFilename as well.
void TOndalisScript::LoadFromFile(const QString& iFilename) {
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    QString text = DecodeText(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    fScript = text.split(QLatin1Char('\n'));
    // A final line break would give an extra empty line: "a\nb\n" splits into three parts and
    // keeps two. An empty file gives no lines.
    if (!fScript.isEmpty() && fScript.last().isEmpty())
        fScript.removeLast();
}

bool TOndalisScript::AddMethod(const IInterfacePtr& iSlf, TScriptMethodCode iPtr, const QByteArray& iDecl) {
    if (!iPtr)
        return false;
    // A weak reference, so that registering a method does not keep its object alive. The lock in
    // the call holds the object until the code returns.
    const std::weak_ptr<IInterface> self = iSlf;
    return fEngine->AddFunction(
        QString::fromLatin1(iDecl), [self, code = std::move(iPtr)](TScriptCall& ioCall) {
            const IInterfacePtr object = self.lock();
            if (!object)
                throw Exception(QStringLiteral("The script function's object is gone"));
            code(object, ioCall);
        });
}

bool TOndalisScript::AddFunction(TScriptNative iPtr, const QByteArray& iDecl) {
    return fEngine->AddFunction(QString::fromLatin1(iDecl), std::move(iPtr));
}

// Gives an empty method when the script has no such procedure, so callers have to test it.
TScriptProcMethod TOndalisScript::GetProcMethod(const QByteArray& iProcName) {
    TScriptProcPtr proc = fEngine->FindProc(QString::fromLatin1(iProcName));
    if (!proc)
        return {};
    return TScriptProcMethod(fEngine, std::move(proc));
}

void TOndalisScript::AddPSPlugin(std::unique_ptr<TScriptImport> iPlugin) {
    if (iPlugin)
        fImports.push_back(std::move(iPlugin));
}

// Plug-ins come after the imports and can use what those declared. An import added during
// OnCompile is too late for this compile, as the loop over fImports is done.
void TOndalisScript::DoCompileDeclarations() {
    for (const auto& import : fImports)
        import->Declare(*fEngine);
    const IScriptPtr self = shared_from_this();
    for (const IScriptPluginPtr& plugin : fScriptPlugins)
        plugin->OnCompile(self);
    // The platform's classes (the streams) have no GUID, and no constant.
    for (const TScriptTypePtr& type : fEngine->Types()) {
        if (type->fKind == TScriptTypeKind::tkInterface && !type->fGuid.isEmpty())
            fEngine->AddConstant(QStringLiteral("IID_") + type->fName, GuidText(type->fGuid));
    }
}

void TOndalisScript::Compile() {
    // Joined with single line feeds, so the rows in messages match the lines of fScript.
    if (!fEngine->Compile(fScript.join(QLatin1Char('\n')), fScriptFilename)) {
        QString text;
        for (const QString& message : fEngine->Messages())
            text += message + QLatin1String("\n\r");
        throw Exception(text);
    }
}

void TOndalisScript::Execute() {
    try {
        // Errors other than EScriptError pass through unchanged.
        fEngine->Execute();
    } catch (const EScriptError& error) {
        // The translated text keeps its %d and %s, which are turned into Qt's placeholders here.
        // Row 12, column 5 gives "Runtime error: (12,5) ..." in the untranslated form. One arg
        // call fills all three, so a % in the error's text is left alone.
        const QString text = Translate("Runtime error: (%d,%d) %s")
                                 .replace(QLatin1String("%d,%d"), QStringLiteral("%1,%2"))
                                 .replace(QLatin1String("%s"), QStringLiteral("%3"))
                                 .arg(QString::number(error.Position().fRow),
                                      QString::number(error.Position().fCol), error.Text());
        // The script's EMessage leaves it as the system's, which callers write to the system log.
        const auto* raised = dynamic_cast<const EScriptRuntime*>(&error);
        if (raised && raised->fClass == QLatin1String("EMessage"))
            throw EMessage(text);
        throw Exception(text);
    }
}

// Returns false, with both outputs untouched, when the file cannot be opened.
bool TOndalisScript::NeedFile(const QString& iName, QString& oText, QString& oFullName) const {
    QString path;
    if (iName.startsWith(cRootFolderPrefix)) {
        QString root = fInstance->GetRootFolder();
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        // With the root /data, "$rootfolder\inc\a.pas" becomes /data/inc/a.pas. The prefix is
        // matched with its case.
        path =
            root + QString(iName.mid(cRootFolderPrefix.size())).replace(QLatin1Char('\\'), QLatin1Char('/'));
    } else {
        const QString name = QString(iName).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Relative names start from the folder of the main script, also when an include names a
        // further include. For /scripts/main.pas, "inc\b.pas" becomes /scripts/inc/b.pas.
        path = QFileInfo(name).isAbsolute()
                   ? name
                   : QFileInfo(QFileInfo(fScriptFilename).absolutePath() + QLatin1Char('/') + name)
                         .absoluteFilePath();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    oText = AnsiToString(file.readAll());
    // Cleaned of "." and ".." parts, so /a/x/../b.pas and /a/b.pas give the same full name.
    oFullName = QDir::cleanPath(path);
    return true;
}
