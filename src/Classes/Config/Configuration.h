#pragma once

#include "Classes/Config/FontSettings.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"
#include "Classes/Storage/ConfigValues.h"

#include <QString>
#include <QStringList>

// The category of the program's own settings.
inline const QString cMainCategory = QStringLiteral("Ondalis");

// The configuration store: values by category (one file each), section and key. Sections
// and keys are found without regard to case. Every read returns the default when the key
// is absent, and a stored text that does not convert reads as the default too.
//
// The Ex reads take several sections and read the key from each in turn, each read
// defaulting to the previous result: the last section that has the key wins.
//
// Any thread may call any operation. Each single read or write is atomic; the composite
// ones (fonts, Ex reads, section writes, item lists) are sequences of atomic steps, except
// the multi-section reads and writes, which are atomic as a whole.
class IConfiguration : public virtual IInterface {
public:
    // Whether the category's file is on disk (what is cached in memory does not count).
    virtual bool ConfigExists(const QString& iCategory) = 0;
    virtual bool SectionExists(const QString& iCategory, const QString& iSection) = 0;

    // A stored text that starts and ends with a double quote loses that pair, unless it is
    // the default itself (a missing key gives the default as it stands).
    virtual QString ReadString(const QString& iCategory, const QString& iSection, const QString& iKey,
                               const QString& iDefault) = 0;
    virtual QString ReadStringEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                                 const QString& iDefault) = 0;
    // As ReadString, but a stored text equal to the default loses its quotes too; a stored
    // "kronenexport" counts as absent.
    virtual QString ReadStringSafe(const QString& iCategory, const QString& iSection, const QString& iKey,
                                   const QString& iDefault) = 0;
    // A text with blanks at either end, or one that starts and ends with a double quote,
    // is stored within one more pair of double quotes, so that it reads back unchanged.
    // Raises Exception for a section, key or value with a line break and a key with "=":
    // the file could not hold them.
    virtual void WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
                             const QString& iValue) = 0;

    // Decimal, or hexadecimal after "$" or "0x".
    virtual int ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                            int iDefault) = 0;
    virtual int ReadIntegerEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                              int iDefault) = 0;
    virtual void WriteInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                              int iValue) = 0;

    // Passwords are written protected, never readable in the file. Reading also accepts
    // the older forms: "base64:" with the Base64 form of the 8-bit code-page bytes, and
    // the password itself. A protected value that cannot be opened (another
    // installation's key, a damaged text) reads as the default.
    virtual QString ReadPassword(const QString& iCategory, const QString& iSection, const QString& iKey,
                                 const QString& iDefault) = 0;
    virtual void WritePassword(const QString& iCategory, const QString& iSection, const QString& iKey,
                               const QString& iValue) = 0;

    // "." and "," both read as the decimal separator; written with "." and up to 15
    // significant digits of the value widened to double.
    virtual float ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                            float iDefault) = 0;
    virtual float ReadFloatEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                              float iDefault) = 0;
    virtual void WriteFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                            float iValue) = 0;

    // True exactly for "on" and "true"; every other stored text is false.
    virtual bool ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                           bool iDefault) = 0;
    virtual bool ReadOnOffEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                             bool iDefault) = 0;
    virtual void WriteOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                            bool iValue) = 0;

    // "#RRGGBB" or a decimal colour number; ColorNone is stored as the empty text.
    virtual TColor ReadColor(const QString& iCategory, const QString& iSection, const QString& iKey,
                             TColor iDefault) = 0;
    virtual TColor ReadColorEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                               TColor iDefault) = 0;
    virtual void WriteColor(const QString& iCategory, const QString& iSection, const QString& iKey,
                            TColor iValue) = 0;

    // The keys iFontID + "FontName", "FontSize", "FontStyle" (bits) and "FontColor"; a
    // missing key keeps that property of ioFont.
    virtual void ReadFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
                          TFontSettings& ioFont) = 0;
    virtual void ReadFontEx(const QString& iCategory, const QStringList& iSections, const QString& iFontID,
                            TFontSettings& ioFont) = 0;
    virtual void WriteFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
                           const TFontSettings& iFont) = 0;

    // A new list with the lines of the section in file order, each value without its
    // enclosing double quotes; lines without "=" are included. Empty for a missing section.
    virtual IConfigValuesPtr ReadSectionValues(const QString& iCategory, const QString& iSection) = 0;
    // Replaces the section by the lines of the list.
    virtual void WriteSectionValues(const QString& iCategory, const QString& iSection,
                                    const IConfigValuesPtr& iValues) = 0;
    // Writes every line of the list into the section: existing keys are overwritten, new
    // ones appended.
    virtual void AppendSectionValues(const QString& iCategory, const QString& iSection,
                                     const IConfigValuesPtr& iValues) = 0;
    // The lines of all the sections, in their order; a key of several sections occurs
    // several times.
    virtual IStringsPtr ReadSectionValuesEx(const QString& iCategory, const QStringList& iSections) = 0;
    // The values of "Item0", "Item1", ... up to the first missing key.
    virtual IStringsPtr ReadSectionItems(const QString& iCategory, const QString& iSection) = 0;
    // Replaces the section by "Item0", "Item1", ... with the entries of the list.
    virtual void WriteSectionItems(const QString& iCategory, const QString& iSection,
                                   const IStringsPtr& iItems) = 0;
    // The section names in file order.
    virtual IStringsPtr GetSections(const QString& iCategory) = 0;
    virtual void EraseSection(const QString& iCategory, const QString& iSection) = 0;
    // Forgets the category's values and deletes its file.
    virtual void EraseCategory(const QString& iCategory) = 0;
    // The sections iPrefix + "0", "1", ... up to the first missing number.
    virtual IConfigValuesListPtr ReadMultiSectionValues(const QString& iCategory, const QString& iPrefix) = 0;
    // Replaces every section iPrefix + number by the entries of the list, numbered from 0.
    virtual void WriteMultiSectionValues(const QString& iCategory, const QString& iPrefix,
                                         const IConfigValuesListPtr& iValues) = 0;
    virtual void DeleteKey(const QString& iCategory, const QString& iSection, const QString& iKey) = 0;

    // Writes every changed file. Raises when a file cannot be written; its changes stay
    // in memory for the next try.
    virtual void Flush() = 0;
    // Writes the changed files and forgets every file, so that the next access reads it
    // from disk again. Raises like Flush; a file that could not be written stays cached.
    virtual void ReleaseAllFiles() = 0;
};
using IConfigurationPtr = std::shared_ptr<IConfiguration>;

// A set stored one key per member, named by the member's key (its name without the prefix)
// after iKeyPrefix, "on" or "off"; a member whose key is missing takes its default.
template <KeyedEnum T>
TEnumSet<T> ReadOnOffSet(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
                         TEnumSet<T> iDefaults, const QString& iKeyPrefix = QString()) {
    TEnumSet<T> result;
    for (int i = 0; i < EnumCount<T>(); ++i) {
        const T member = T(i);
        if (iConfig.ReadOnOff(iCategory, iSection, iKeyPrefix + TEnum<T>::ToKey(member),
                              iDefaults.Contains(member)))
            result.Include(member);
    }
    return result;
}

// Writes the key of every member of iWritten, as ReadOnOffSet reads it; the keys of the
// other members stay as they are.
template <KeyedEnum T>
void WriteOnOffSet(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
                   TEnumSet<T> iSet, const QString& iKeyPrefix = QString(),
                   TEnumSet<T> iWritten = TEnumSet<T>::All()) {
    for (int i = 0; i < EnumCount<T>(); ++i)
        if (iWritten.Contains(T(i)))
            iConfig.WriteOnOff(iCategory, iSection, iKeyPrefix + TEnum<T>::ToKey(T(i)), iSet.Contains(T(i)));
}
