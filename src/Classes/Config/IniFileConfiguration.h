#pragma once

#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Config/PasswordKeyFile.h"
#include "Classes/Object/Mutex.h"

#include <map>
#include <memory>

// The configuration store over one INI file per category in a folder: category "gui" is
// the file "gui.ini". A file is read on first use and then served from memory; changes
// reach the disk with Flush, ReleaseAllFiles or the end of the store. A file that changes
// on disk while it is cached is not read again, and the next write of its category
// replaces it. Create it with std::make_shared.
class TIniFileConfiguration : public IConfiguration {
public:
    // iPasswordKeyFile keeps the key that protects stored passwords; it must lie outside
    // the configuration folder, so that a copy of that folder carries no key.
    TIniFileConfiguration(const QString& iDirectory, const QString& iPasswordKeyFile);
    // Writes what changed; a failure can only be reported on the error output here, so
    // the instance releases the files itself first.
    ~TIniFileConfiguration() override;
    TIniFileConfiguration(const TIniFileConfiguration&) = delete;
    TIniFileConfiguration& operator=(const TIniFileConfiguration&) = delete;

    // The folder, with a trailing "/".
    const QString& GetDirectory() const { return fDirectory; }

    bool ConfigExists(const QString& iCategory) override;
    bool SectionExists(const QString& iCategory, const QString& iSection) override;
    QString ReadString(const QString& iCategory, const QString& iSection, const QString& iKey,
                       const QString& iDefault) override;
    QString ReadStringEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                         const QString& iDefault) override;
    QString ReadStringSafe(const QString& iCategory, const QString& iSection, const QString& iKey,
                           const QString& iDefault) override;
    void WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
                     const QString& iValue) override;
    int ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                    int iDefault) override;
    int ReadIntegerEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                      int iDefault) override;
    void WriteInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                      int iValue) override;
    QString ReadPassword(const QString& iCategory, const QString& iSection, const QString& iKey,
                         const QString& iDefault) override;
    void WritePassword(const QString& iCategory, const QString& iSection, const QString& iKey,
                       const QString& iValue) override;
    float ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                    float iDefault) override;
    float ReadFloatEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                      float iDefault) override;
    void WriteFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                    float iValue) override;
    bool ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                   bool iDefault) override;
    bool ReadOnOffEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                     bool iDefault) override;
    void WriteOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                    bool iValue) override;
    TColor ReadColor(const QString& iCategory, const QString& iSection, const QString& iKey,
                     TColor iDefault) override;
    TColor ReadColorEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                       TColor iDefault) override;
    void WriteColor(const QString& iCategory, const QString& iSection, const QString& iKey,
                    TColor iValue) override;
    void ReadFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
                  TFontSettings& ioFont) override;
    void ReadFontEx(const QString& iCategory, const QStringList& iSections, const QString& iFontID,
                    TFontSettings& ioFont) override;
    void WriteFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
                   const TFontSettings& iFont) override;
    IConfigValuesPtr ReadSectionValues(const QString& iCategory, const QString& iSection) override;
    void WriteSectionValues(const QString& iCategory, const QString& iSection,
                            const IConfigValuesPtr& iValues) override;
    void AppendSectionValues(const QString& iCategory, const QString& iSection,
                             const IConfigValuesPtr& iValues) override;
    IStringsPtr ReadSectionValuesEx(const QString& iCategory, const QStringList& iSections) override;
    IStringsPtr ReadSectionItems(const QString& iCategory, const QString& iSection) override;
    void WriteSectionItems(const QString& iCategory, const QString& iSection,
                           const IStringsPtr& iItems) override;
    IStringsPtr GetSections(const QString& iCategory) override;
    void EraseSection(const QString& iCategory, const QString& iSection) override;
    void EraseCategory(const QString& iCategory) override;
    IConfigValuesListPtr ReadMultiSectionValues(const QString& iCategory, const QString& iPrefix) override;
    void WriteMultiSectionValues(const QString& iCategory, const QString& iPrefix,
                                 const IConfigValuesListPtr& iValues) override;
    void DeleteKey(const QString& iCategory, const QString& iSection, const QString& iKey) override;
    void Flush() override;
    void ReleaseAllFiles() override;

private:
    // The category's file object, loaded on first use. Called under fMutex.
    TAutoSaveMemIniFile& File(const QString& iCategory);
    QString FilenameOf(const QString& iCategory) const;
    // The stored text, quotes and all; nothing when absent.
    std::optional<QString> ReadRaw(const QString& iCategory, const QString& iSection, const QString& iKey);
    // Adds the lines of a section with values as ReadString gives them, and protected
    // passwords in the "base64:" form of value lists.
    void AddLogicalLines(const QStringList& iLines, IStrings& oList);
    // Stores the password protected; when iPrevious (the stored text before) already
    // holds it, that text is kept.
    void StorePassword(const QString& iCategory, const QString& iSection, const QString& iKey,
                       const QString& iValue, const std::optional<QString>& iPrevious);
    // Appends the lines of iLines (logical values) to the section; "base64:" passwords
    // are stored protected. iPrevious holds the section's stored lines before it was
    // erased for this write.
    void AppendLines(const QString& iCategory, const QString& iSection, const IStringsPtr& iLines,
                     const QStringList& iPrevious = {});
    // Replaces the section by the lines.
    void ReplaceSection(const QString& iCategory, const QString& iSection, const IStringsPtr& iLines,
                        const QStringList& iPrevious);
    // Writes every changed file; with iRelease also forgets the written ones.
    void WriteFiles(bool iRelease);

    TMutex fMutex;
    QString fDirectory;
    TPasswordKeyFile fPasswords;
    // Category names compare exactly, as the file names they become.
    std::map<QString, std::unique_ptr<TAutoSaveMemIniFile>> fIniFiles;
};
