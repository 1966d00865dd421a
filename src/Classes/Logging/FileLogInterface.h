#pragma once

#include "Classes/Logging/LogInterface.h"

// A log interface that writes a text file; each record opens, writes and closes it.
class IBaseFileLogInterface : public virtual ILogInterface {};

class TBaseFileLogInterface : public TBaseLogInterface, public virtual IBaseFileLogInterface {
    ONDALIS_OBJECT(TBaseFileLogInterface, TBaseLogInterface)
    ONDALIS_PERSISTENT_FIELDS(TBaseFileLogInterface,
                              PersistentString(&TBaseFileLogInterface::fFilename, "Filename", ""),
                              PersistentOnOff(&TBaseFileLogInterface::fOverwrite, "Overwrite", false))
public:
    using TBaseLogInterface::TBaseLogInterface;

protected:
    // The class description and the file name as configured.
    QString DoGetCaption() override;

    // May hold %-variables.
    QString fFilename;
    // Every line replaces the whole file.
    bool fOverwrite = false;
};

// The play log file: one line per start and one per stop, in the user's formats.
class IFileLogInterface : public virtual IBaseFileLogInterface {};

class TFileLogInterface : public TBaseFileLogInterface, public virtual IFileLogInterface {
    ONDALIS_OBJECT(TFileLogInterface, TBaseFileLogInterface, ClassIDAttribute("File"),
                   ClassDescriptionAttribute("Log file"))
    ONDALIS_PERSISTENT_FIELDS(TFileLogInterface,
                              PersistentString(&TFileLogInterface::fStartFormat, "StartFormat", ""),
                              PersistentString(&TFileLogInterface::fStopFormat, "StopFormat", ""))
public:
    using TBaseFileLogInterface::TBaseFileLogInterface;

protected:
    void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                    const QString& iUniqueID) override;
    void DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                   const QString& iUniqueID) override;

    // An empty format writes no line.
    QString fStartFormat;
    QString fStopFormat;

private:
    // Values from items (titles of tags and streams) cannot break the line.
    void WriteLine(const std::vector<IPlaylistItemPtr>& iItems, const QString& iFormat, TTimeValue iDuration,
                   const QString& iUniqueID);
};

// A file of system log lines of the chosen categories, stamped with the instance's clock.
class ISystemLogFileLogInterface : public virtual IBaseFileLogInterface {
public:
    // The categories written.
    virtual TLogCategories GetCategories() = 0;
    virtual void SetCategories(TLogCategories iValue) = 0;
};
using ISystemLogFileLogInterfacePtr = std::shared_ptr<ISystemLogFileLogInterface>;

class TSystemLogFileLogInterface : public TBaseFileLogInterface, public virtual ISystemLogFileLogInterface {
    ONDALIS_OBJECT(TSystemLogFileLogInterface, TBaseFileLogInterface, ClassIDAttribute("SystemLogFile"),
                   ClassDescriptionAttribute("System Log File"))
    ONDALIS_PERSISTENT_FIELDS(TSystemLogFileLogInterface,
                              PersistentEnumSetList(&TSystemLogFileLogInterface::fCategories, "Categories", "All"))
public:
    using TBaseFileLogInterface::TBaseFileLogInterface;

    TLogCategories GetCategories() override { return GetLocked(fCategories); }
    void SetCategories(TLogCategories iValue) override { SetLocked(fCategories, iValue); }

protected:
    void DoSystemLog(TLogCategory iCategory, const QString& iMessage) override;

    TLogCategories fCategories;
};
