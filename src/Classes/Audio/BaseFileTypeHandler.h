#pragma once

#include "Classes/Interfaces/FileTypeHandlerInterface.h"
#include "Classes/Object/InstanceObject.h"

// The factory record of a file type handler class: asks the class how well it fits an
// item's file.
class TFileTypeHandlerClassAdapter final : public TFactoryClassAdapter, public virtual IFileTypeHandlerClass {
public:
    using TSupportsItem = int (*)(const IFilePlaylistItemPtr& iItem);
    TFileTypeHandlerClassAdapter(const TInstanceObjectClass& iClass, TSupportsItem iSupportsItem)
        : TFactoryClassAdapter(iClass), fSupportsItem(iSupportsItem) {}

    int SupportsItem(const IFilePlaylistItemPtr& iItem) override { return fSupportsItem(iItem); }

private:
    TSupportsItem fSupportsItem;
};

// The handler of files that no registered handler fits: it can do nothing. A handler
// class that fits some files declares its own ClassSupportsItem and a ClassCreateAdapter
// that hands it to the adapter.
class TBaseFileTypeHandler : public TInstanceObject, public virtual IFileTypeHandler {
    ONDALIS_OBJECT(TBaseFileTypeHandler, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;

    static int ClassSupportsItem(const IFilePlaylistItemPtr&) { return 0; }
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }

    // Set once, before the handler is handed out.
    void SetItem(const IFilePlaylistItemPtr& iItem) override { fItem = iItem; }
    TFileTypeHandlerCapabilities GetCapabilities() override { return {}; }
    QString GetTagData(const QString& iTagName) override;
    void ReadDuration() override;
    bool ReadTags() override;
    void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override;

protected:
    // Empty once the item is gone.
    IFilePlaylistItemPtr GetItem() const { return fItem.lock(); }

private:
    std::weak_ptr<IFilePlaylistItem> fItem;
};
