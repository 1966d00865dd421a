#pragma once

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Mutex.h"
#include "Classes/Storage/ConfigValues.h"

#include <vector>

// A thread-safe string list of configuration values. Create it with std::make_shared.
class TConfigStringList : public TStringsAdapter, public virtual IConfigValues {
public:
    TConfigStringList() = default;

    // A value list of its own with the same lines.
    IStringsPtr Clone() override;

    QString ReadString(const QString& iKey, const QString& iDefault) override;
    QString ReadPassword(const QString& iKey, const QString& iDefault) override;
    int ReadInteger(const QString& iKey, int iDefault) override;
    float ReadFloat(const QString& iKey, float iDefault) override;
    bool ReadOnOff(const QString& iKey, bool iDefault) override;
    TColor ReadColor(const QString& iKey, TColor iDefault) override;
    void ReadFont(const QString& iFontID, TFontSettings& ioFont) override;
    IStringsPtr ReadList(const QString& iKey) override;
    IStringsPtr ReadNameValueList(const QString& iKey1, const QString& iKey2) override;
    IConfigValuesPtr ReadValues(const QString& iPrefix) override;
    IConfigValuesListPtr ReadSubSection(const QString& iPrefix) override;

    void WriteString(const QString& iKey, const QString& iValue) override;
    void WritePassword(const QString& iKey, const QString& iValue) override;
    void WriteInteger(const QString& iKey, int iValue) override;
    void WriteFloat(const QString& iKey, float iValue) override;
    void WriteOnOff(const QString& iKey, bool iValue) override;
    void WriteColor(const QString& iKey, TColor iValue) override;
    void WriteFont(const QString& iFontID, const TFontSettings& iFont) override;
    void WriteList(const QString& iKey, const IStringsPtr& iList) override;
    void WriteNameValueList(const QString& iKey1, const QString& iKey2, const IStringsPtr& iList) override;
    void WriteValues(const QString& iPrefix, const IConfigValuesPtr& iValues) override;
    void WriteSubSection(const QString& iPrefix, const IConfigValuesListPtr& iValues) override;
    void DeleteKey(const QString& iKey) override;

private:
    // Removes every line of the key; false when there was none.
    bool DeleteLines(const QString& iKey);
    // Removes every line of the i-th group of a sub-section; false when there was none.
    bool DeleteSubSectionLines(const QString& iPrefix, int iIndex);
};

// A list of value lists.
class TConfigStringListList : public IConfigValuesList {
public:
    int GetCount() override;
    IConfigValuesPtr GetItem(int iIndex) override;
    int Add(const IConfigValuesPtr& iValues) override;
    void Delete(int iIndex) override;
    void Clear() override;

private:
    void CheckIndex(int iIndex);

    TMutex fMutex;
    std::vector<IConfigValuesPtr> fItems;
};
