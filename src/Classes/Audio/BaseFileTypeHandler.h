#pragma once

#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Object/InstanceObject.h"

#include <utility>
#include <vector>

// A file's tags as name and value, in the file's order.
using TTagList = std::vector<std::pair<QString, QString>>;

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
    void WriteTags() override;
    void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override;

    // A ReplayGain value: "+2.0 dB", "-3,5", "0.98"; false for text that holds no number.
    static bool ParseReplayGainValue(const QString& iText, double& oValue);

protected:
    // Empty once the item is gone.
    IFilePlaylistItemPtr GetItem() const { return fItem.lock(); }

    // The routines the handlers share. They take the file import options of the factory.
    // Leading whitespace and one trailing character of it go when the options say so.
    QString StripWhitespace(const QString& iValue);
    // Appends "name=value" to the item's attributes, the name translated unless iUntranslated;
    // an empty value adds nothing.
    void AddAttribute(const QString& iName, const QString& iValue, bool iUntranslated = false);
    // A year of four digits is "Year"; a text that holds four digits in a row gives "Year" with
    // them and "Date" with all of it; any other text is "Date".
    void AddDate(const QString& iValue);
    // The track or album gain of iTags (by the options), limited by the track peak when the
    // options ask to prevent clipping, becomes the item's amplification; false when the chosen
    // gain is missing.
    bool ReadReplayGain(const TTagList& iTags);
    // The cue positions of the sidecar file (the audio file's name + ".pfmd", root element
    // "MediaEntry"); false without it or when it cannot be read.
    bool ReadSidecarCueFile();

private:
    std::weak_ptr<IFilePlaylistItem> fItem;
};
