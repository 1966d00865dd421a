#pragma once

#include "Classes/Config/FontSettings.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Types.h"

#include <QString>

class IConfigValues;
using IConfigValuesPtr = std::shared_ptr<IConfigValues>;
class IConfigValuesList;
using IConfigValuesListPtr = std::shared_ptr<IConfigValuesList>;

// Configuration as lines "key=value": typed reading and writing by key. Keys compare
// without regard to case and the first line of a key wins. Every read and write holds the
// list's lock for the whole operation, so a font, a list or a group of values is read or
// written in one step.
//
// Reads never raise on a value they cannot read: they give the default instead.
class IConfigValues : public virtual IStrings {
public:
    // The default only when no line has the key: "key=" reads as empty text.
    virtual QString ReadString(const QString& iKey, const QString& iDefault) = 0;
    // Decodes a stored "base64:" form; other texts (the default too) pass unchanged.
    virtual QString ReadPassword(const QString& iKey, const QString& iDefault) = 0;
    virtual int ReadInteger(const QString& iKey, int iDefault) = 0;
    // "." and "," both read as the decimal separator.
    virtual float ReadFloat(const QString& iKey, float iDefault) = 0;
    // True for "on" and "true" and false for any other text; the default when absent.
    virtual bool ReadOnOff(const QString& iKey, bool iDefault) = 0;
    virtual TColor ReadColor(const QString& iKey, TColor iDefault) = 0;
    // From iFontID + "FontName", "FontSize", "FontStyle" and "FontColor"; an absent key
    // keeps that property of ioFont.
    virtual void ReadFont(const QString& iFontID, TFontSettings& ioFont) = 0;
    // The values of iKey0, iKey1, ... up to the first absent key.
    virtual IStringsPtr ReadList(const QString& iKey) = 0;
    // name=value pairs from iKey1 + i (names) and iKey2 + i (values), up to the first empty
    // or absent name; pairs with an empty value are not kept.
    virtual IStringsPtr ReadNameValueList(const QString& iKey1, const QString& iKey2) = 0;
    // Every line whose key begins with iPrefix (compared with regard to case), without the
    // prefix; lines with an empty value are not kept.
    virtual IConfigValuesPtr ReadValues(const QString& iPrefix) = 0;
    // Value list i from the lines iPrefix + i + "_" + name, for i = 0, 1, ... up to the
    // first i without any line. iPrefix is part of a regular expression.
    virtual IConfigValuesListPtr ReadSubSection(const QString& iPrefix) = 0;

    // Replaces the first line of the key; an empty value removes it and appends "key=".
    virtual void WriteString(const QString& iKey, const QString& iValue) = 0;
    // "base64:" and the Base64 form of the text: an encoding, not a protection.
    virtual void WritePassword(const QString& iKey, const QString& iValue) = 0;
    virtual void WriteInteger(const QString& iKey, int iValue) = 0;
    // The shortest text that reads back as the same number, with "." whatever the locale.
    virtual void WriteFloat(const QString& iKey, float iValue) = 0;
    virtual void WriteOnOff(const QString& iKey, bool iValue) = 0;
    // "#RRGGBB"; no colour as empty text.
    virtual void WriteColor(const QString& iKey, TColor iValue) = 0;
    virtual void WriteFont(const QString& iFontID, const TFontSettings& iFont) = 0;
    // The numbered writers replace what a longer list written before left behind, so that
    // reading gives back exactly what was written.
    virtual void WriteList(const QString& iKey, const IStringsPtr& iList) = 0;
    virtual void WriteNameValueList(const QString& iKey1, const QString& iKey2, const IStringsPtr& iList) = 0;
    virtual void WriteValues(const QString& iPrefix, const IConfigValuesPtr& iValues) = 0;
    // Lines with an empty value are left out rather than written as "key=".
    virtual void WriteSubSection(const QString& iPrefix, const IConfigValuesListPtr& iValues) = 0;
    // Removes the first line of the key, if any.
    virtual void DeleteKey(const QString& iKey) = 0;
};

// A list of value lists, safe to use from any thread.
class IConfigValuesList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    // ERangeError ("List index out of bounds (%d)") outside 0 to GetCount() - 1.
    virtual IConfigValuesPtr GetItem(int iIndex) = 0;
    virtual int Add(const IConfigValuesPtr& iValues) = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Clear() = 0;
};
