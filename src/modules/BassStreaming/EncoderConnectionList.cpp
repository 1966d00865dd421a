#include "modules/BassStreaming/EncoderConnectionList.h"

IEncoderConnectionPtr TEncoderConnectionList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<IEncoderConnection>(GetListItem(iIndex));
}

IBassMixerPtr TEncoderConnectionList::GetEncoderStream() {
    return GetLocked(fEncoderStream);
}

void TEncoderConnectionList::SetEncoderStream(const IBassMixerPtr& iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fEncoderStream)
        return;
    fEncoderStream = iValue;
    for (int i = 0; i < GetCount(); ++i)
        if (const auto connection = std::dynamic_pointer_cast<IEncoderConnection>(GetListItem(i)))
            connection->SetEncoderStream(fEncoderStream);
}

QString TEncoderConnectionList::CleanStreamTitle(const QString& iTitle) {
    QString clean;
    clean.reserve(iTitle.size());
    bool inControl = false;
    for (const QChar c : iTitle) {
        if (c.category() == QChar::Other_Control) {
            if (!inControl)
                clean.append(QLatin1Char(' '));
            inControl = true;
            continue;
        }
        inControl = false;
        clean.append(c);
    }
    return clean.trimmed().left(cMaxStreamTitleLength);
}

void TEncoderConnectionList::SetStreamTitle(const QString& iTitle, bool iImmediately) {
    const QString title = CleanStreamTitle(iTitle);
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (const auto connection = std::dynamic_pointer_cast<IEncoderConnection>(GetListItem(i)))
            connection->SetStreamTitle(title, iImmediately);
}

void TEncoderConnectionList::ItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (const auto connection = std::dynamic_pointer_cast<IEncoderConnection>(GetListItem(i)))
            connection->ItemStarted(iItem, iRegion);
}

void TEncoderConnectionList::DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                            int iIndex) {
    TConfigObjectList::DoBeforeInsert(iItem, iMetadata, iIndex);
    if (const auto connection = std::dynamic_pointer_cast<IEncoderConnection>(iItem))
        connection->SetEncoderStream(fEncoderStream);
}
