#pragma once

#include "Classes/Interface.h"

#include <QString>

// The configuration store: values by category (one file each), section and key.
// Every read returns the default when the key is absent.
class IConfiguration : public virtual IInterface {
public:
    virtual QString ReadString(const QString& iCategory, const QString& iSection, const QString& iKey,
                               const QString& iDefault) = 0;
    virtual int ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                            int iDefault) = 0;
    virtual float ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                            float iDefault) = 0;
    virtual bool ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                           bool iDefault) = 0;
    virtual void WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
                             const QString& iValue) = 0;
    virtual void EraseSection(const QString& iCategory, const QString& iSection) = 0;
};
using IConfigurationPtr = std::shared_ptr<IConfiguration>;
