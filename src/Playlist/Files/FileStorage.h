#pragma once

#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Object/InstanceObject.h"

// The factory record of a storage class: the extensions come from the class's own
// SupportsExtensionAttribute declarations, in declaration order, never from a parent's.
class TBaseFileStorageAdapter : public TFactoryClassAdapter, public virtual IFileStorageClass {
public:
    using TFactoryClassAdapter::TFactoryClassAdapter;

    bool SupportsExtension(const QString& iExtension) override;
    IStringsPtr GetFileFilter() override;
    IStringsPtr GetExtensions() override;
    QString GetDefaultExtension() override;

    // Whether the class itself declares an attribute of that kind.
    static bool Declares(const TInstanceObjectClass& iClass, TClassAttributeKind iKind);
};

// The root of every reader and writer of playlist files. One object serves one operation,
// or a series on the same file, in one thread.
class TBaseFileStorage : public TInstanceObject, public virtual IFileStorage {
    ONDALIS_OBJECT(TBaseFileStorage, TInstanceObject)
public:
    explicit TBaseFileStorage(IInstanceDataPtr iInstance);

    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TBaseFileStorageAdapter>(iClass);
    }

    IStringsPtr GetWarnings() override { return fWarnings->Clone(); }

protected:
    IStringsPtr fWarnings;
};

// The lines of a text file (ending at CR LF, CR or LF). Without an encoding a UTF-8 or
// UTF-16 byte-order mark selects that encoding, else the system's code page is read; with
// one (a name Qt knows), the file is read in it and only its own mark is skipped.
QStringList ReadTextFileLines(const QString& iFilename, const QString& iEncoding = QString());
