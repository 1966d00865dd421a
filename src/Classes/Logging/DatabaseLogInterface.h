#pragma once

#include "Classes/Logging/LogInterface.h"

// Writes the play log into an SQL database: at each start and stop it runs the user's
// statement, in which every %-variable becomes a parameter (:p1, :p2 ...) that is bound
// to the variable's value as text. Values never become part of the SQL text.
class IDatabaseLogInterface : public virtual ILogInterface {
public:
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    virtual QString GetStartStatement() = 0;
    virtual void SetStartStatement(const QString& iValue) = 0;
    virtual QString GetStopStatement() = 0;
    virtual void SetStopStatement(const QString& iValue) = 0;
};
using IDatabaseLogInterfacePtr = std::shared_ptr<IDatabaseLogInterface>;

// A statement with its variables turned into named parameters.
struct TParameterizedStatement {
    QString SQL;
    // ("p1", value), ("p2", value) ...
    std::vector<std::pair<QString, QString>> Values;
};

class TDatabaseLogInterface : public TBaseLogInterface, public virtual IDatabaseLogInterface {
    ONDALIS_OBJECT(TDatabaseLogInterface, TBaseLogInterface, ClassIDAttribute("Database"),
                   ClassDescriptionAttribute("SQL Database"))
    // The connection string names the database's password: it is stored as one.
    ONDALIS_PERSISTENT_FIELDS(TDatabaseLogInterface,
                              PersistentPassword(&TDatabaseLogInterface::fURL, "URL", ""),
                              PersistentString(&TDatabaseLogInterface::fStartStatement, "StartStatement", ""),
                              PersistentString(&TDatabaseLogInterface::fStopStatement, "StopStatement", ""))
public:
    using TBaseLogInterface::TBaseLogInterface;

    QString GetURL() override;
    void SetURL(const QString& iValue) override;
    QString GetStartStatement() override;
    void SetStartStatement(const QString& iValue) override;
    QString GetStopStatement() override;
    void SetStopStatement(const QString& iValue) override;

    // Every "%" followed by a non-blank character (after any "+") is a variable, also one
    // that occurs twice and also one meant as a literal percent sign.
    TParameterizedStatement PrepareStatement(const QString& iStatement, const std::vector<IPlaylistItemPtr>& iItems,
                                             TTimeValue iDuration, const QString& iUniqueID);

protected:
    QString DoGetCaption() override;
    void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                    const QString& iUniqueID) override;
    void DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                   const QString& iUniqueID) override;

    QString fURL;
    QString fStartStatement;
    QString fStopStatement;

private:
    // Each record opens its own connection and releases it when the statement has run.
    void ExecuteStatement(const QString& iStatement, const std::vector<IPlaylistItemPtr>& iItems,
                          TTimeValue iDuration, const QString& iUniqueID);
};
