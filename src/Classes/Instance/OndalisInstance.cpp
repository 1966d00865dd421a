/*
 * Builds the program's own instance from the command line's values and the INI configuration below
 * the root folder. The mode word becomes a run mode once, in the constructor, and
 * IsPlayoutInstance later reads it back through the base instance pointer. The module constructors
 * are only stored at first; CreateModules runs them and hands the results to the base class.
 */
#include "Classes/Instance/OndalisInstance.h"

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Routines/PathRoutines.h"

namespace {
IConfigurationPtr CreateConfiguration(const QString& iRootFolder) {
    // The delimiter must be there before the names are appended: "/opt/x" has to give
    // "/opt/x/config", not "/opt/xconfig".
    const QString root = IncludeTrailingDelimiter(iRootFolder);
    // The key of stored passwords stays outside "config", so that a copy of the
    // configuration carries none.
    return std::make_shared<TIniFileConfiguration>(root + QStringLiteral("config"),
                                                   root + QStringLiteral("keys/ondalis.key"));
}
} // namespace

TRunMode RunModeFromMode(const QString& iMode) {
    if (iMode.isEmpty() || iMode == QLatin1String("playout") || iMode == QLatin1String("layout"))
        return TRunMode::rmPlayout;
    if (iMode == QLatin1String("db"))
        return TRunMode::rmDatabase;
    if (iMode == QLatin1String("config"))
        return TRunMode::rmConfig;
    if (iMode == QLatin1String("tag"))
        return TRunMode::rmTagging;
    if (iMode == QLatin1String("dbserver"))
        return TRunMode::rmDBServer;
    return TRunMode::rmUnknown;
}

bool IsPlayoutInstance(const IInstanceDataPtr& iInstance) {
    // The cast gives null for a null pointer and for an instance of another class, so both answer
    // false.
    const auto program = std::dynamic_pointer_cast<TOndalisInstance>(iInstance);
    return program && program->GetRunMode() == TRunMode::rmPlayout;
}

TOndalisInstance::TOndalisInstance(const QString& iRootFolder, const QString& iMode, const QString& iIconText,
                                   const QString& iInstanceName, TModuleConstructors iModules)
    : TInstanceData(CreateConfiguration(iRootFolder), iRootFolder),
      fRunMode(RunModeFromMode(iMode)),
      fInstanceName(iInstanceName),
      fIconText(iIconText),
      fModuleConstructors(std::move(iModules)) {
    const QString section = QStringLiteral("Instance");
    // The base class already owns the configuration here, so it can be read. A value from the
    // command line wins; the stored one only fills an empty text, and it may be empty too.
    if (fInstanceName.isEmpty())
        fInstanceName = GetConfig()->ReadString(cMainCategory, section, QStringLiteral("Name"), QString());
    if (fIconText.isEmpty())
        fIconText = GetConfig()->ReadString(cMainCategory, section, QStringLiteral("IconText"), QString());
}

QString TOndalisInstance::GetConfigFolder() {
    return GetRootFolder() + QStringLiteral("config/");
}

// Modules are added in the order of the vector, which is therefore also the order in which a
// search by interface meets them. An entry with an empty Create is skipped without an error.
void TOndalisInstance::CreateModules() {
    for (const TModuleConstructor& constructor : fModuleConstructors)
        if (constructor.Create)
            AddModule(constructor.Create(ServiceInstance()));
}
