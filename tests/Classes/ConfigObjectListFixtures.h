/*
 * Supplies a small family of configurable objects, a list that holds them, and helpers that turn
 * plain string lists into configuration sections and back. The two concrete classes differ in the
 * one setting they persist, and their shared base writes that setting to a log on activation and
 * deactivation. A test can thus build sections, load them and compare both the saved lines and the
 * order of starts and stops.
 */
#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"

// The item interface of the fixture lists; two classes are registered under it.
class IFixtureObject : public virtual IConfigObject {};

// Records each start and stop of its work in a log shared by all fixture objects.
class TFixtureObject : public TConfigObject, public virtual IFixtureObject {
    ONDALIS_OBJECT(TFixtureObject, TConfigObject)
public:
    using TConfigObject::TConfigObject;
    // Each object begins with a log of its own. To see the order across several objects, a test
    // must assign the same list to them, and must do so before the first activation it wants
    // recorded. The pointer must not be null, as both hooks dereference it.
    std::shared_ptr<QStringList> fLog = std::make_shared<QStringList>();
    // The value of the class's one setting.
    virtual QString Setting() = 0;

protected:
    // The setting is read at the moment of the call, so a TAlphaObject whose fHost is "a" logs "on
    // a", and a later change of fHost shows in the "off" entry.
    void DoActivate() override { fLog->append(QStringLiteral("on ") + Setting()); }
    void DoDeactivate() override { fLog->append(QStringLiteral("off ") + Setting()); }
};

class TAlphaObject : public TFixtureObject {
    ONDALIS_OBJECT(TAlphaObject, TFixtureObject, ClassIDAttribute("Alpha"))
    ONDALIS_PERSISTENT_FIELDS(TAlphaObject, PersistentString(&TAlphaObject::fHost, "Host", "localhost"))
public:
    using TFixtureObject::TFixtureObject;
    QString Setting() override { return GetLocked(fHost); }
    QString fHost;
};

class TBetaObject : public TFixtureObject {
    ONDALIS_OBJECT(TBetaObject, TFixtureObject, ClassIDAttribute("Beta"))
    ONDALIS_PERSISTENT_FIELDS(TBetaObject, PersistentString(&TBetaObject::fPort, "Port", "COM1"))
public:
    using TFixtureObject::TFixtureObject;
    QString Setting() override { return GetLocked(fPort); }
    QString fPort;
};

class TFixtureObjectList : public TConfigObjectList {
    ONDALIS_OBJECT(TFixtureObjectList, TConfigObjectList, PersistentXMLNodeNameAttribute("Remotes"),
                   PersistentListGUIDsAttribute::Of<IConfigObjectList, IFixtureObject>())
public:
    using TConfigObjectList::TConfigObjectList;
};

inline IConfigValuesPtr Section(const QStringList& iLines) {
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : iLines)
        values->Add(line);
    return values;
}

inline IConfigValuesListPtr Sections(const QList<QStringList>& iSections) {
    auto list = std::make_shared<TConfigStringListList>();
    for (const QStringList& lines : iSections)
        list->Add(Section(lines));
    return list;
}

inline QStringList LinesOf(const IStringsPtr& iValues) {
    QStringList lines;
    for (int i = 0; i < iValues->GetCount(); ++i)
        lines.append(iValues->GetItem(i));
    return lines;
}

// The reverse of Sections: {{"A=1"}, {"B=2", "C=3"}} is two sections, and the result keeps one
// inner list for each, in order, with an empty section giving an empty list.
inline QList<QStringList> LinesOf(const IConfigValuesListPtr& iSections) {
    QList<QStringList> result;
    for (int i = 0; i < iSections->GetCount(); ++i)
        result.append(LinesOf(iSections->GetItem(i)));
    return result;
}
