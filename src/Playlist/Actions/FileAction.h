#pragma once

#include "Playlist/Actions/BaseStringAction.h"

// Puts the item of an audio file, with every import task done, at the target's next
// index; "PlayFile" then starts it.
class TFileAction : public TBaseFileAction {
    ONDALIS_OBJECT(TFileAction, TBaseFileAction)
public:
    using TBaseFileAction::TBaseFileAction;

    // The audio files of the registered extensions.
    QString GetFilter() override;

protected:
    void InsertFile(qint32 iDefaultPlaylist, qint32 iTimeOffset, bool iStart);
};

class TPlayFileAction : public TFileAction {
    ONDALIS_OBJECT(TPlayFileAction, TFileAction, ClassIDAttribute("PlayFile"),
                   ClassDescriptionAttribute("Play file"), ClassCategoryAttribute("File"))
public:
    using TFileAction::TFileAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        InsertFile(iDefaultPlaylist, iTimeOffset, true);
    }
};

class TInsertFileAction : public TFileAction {
    ONDALIS_OBJECT(TInsertFileAction, TFileAction, ClassIDAttribute("InsertFile"),
                   ClassDescriptionAttribute("Insert file"), ClassCategoryAttribute("File"))
public:
    using TFileAction::TFileAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        InsertFile(iDefaultPlaylist, iTimeOffset, false);
    }
};
