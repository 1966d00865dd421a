#pragma once

#include "Classes/Interfaces/Modules/EncoderConnectionInterface.h"

// The encoder's connections; every connection is attached to the list's encoder stream
// before it joins the list, so that loaded and added connections alike carry the signal at
// once.
class TEncoderConnectionList : public TConfigObjectList, public virtual IEncoderConnectionList {
    ONDALIS_OBJECT(TEncoderConnectionList, TConfigObjectList,
                   PersistentXMLNodeNameAttribute("EncoderConnections"),
                   PersistentListGUIDsAttribute::Of<IEncoderConnectionList, IEncoderConnection>())
public:
    explicit TEncoderConnectionList(const IInstanceDataPtr& iInstance) : TConfigObjectList(iInstance, true) {}

    IEncoderConnectionPtr GetItem(int iIndex) override;
    IBassMixerPtr GetEncoderStream() override;
    void SetEncoderStream(const IBassMixerPtr& iValue) override;
    // Titles come from outside (relayed streams, remote requests) and go to public servers:
    // each run of control characters (line breaks too) becomes one blank, and the text is
    // cut to cMaxStreamTitleLength characters.
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override;

    static constexpr int cMaxStreamTitleLength = 255;
    static QString CleanStreamTitle(const QString& iTitle);
    void ItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) override;
    // "Connection" + 0, 1, ...
    QString GetSectionPrefix() override { return QStringLiteral("Connection"); }

protected:
    void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;

private:
    IBassMixerPtr fEncoderStream;
};
