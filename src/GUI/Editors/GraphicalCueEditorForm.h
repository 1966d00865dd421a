/*
 * Overrides the cue editor's hooks for creation, items, file release, commands and event filtering
 * so that a waveform display follows what the base form does. The widgets are held as plain
 * pointers, owned through Qt's parent and child tree.
 */
#pragma once

#include "GUI/Editors/BaseCueEditorForm.h"

class TWaveformDisplay;

// The cue editor with a waveform of the item above the transport buttons, and buttons to
// zoom it and to read its peaks anew.
class TGraphicalCueEditorForm : public TBaseCueEditorForm {
    ONDALIS_FORM(TGraphicalCueEditorForm, TBaseCueEditorForm, ClassIDAttribute("TGraphicalCueEditorForm"),
                 ClassPriorityAttribute(1), PNGImageSizeAttribute(22),
                 PNGImageAttribute("nuvola__22x22__actions__viewmag+"),
                 PNGImageAttribute("nuvola__22x22__actions__viewmag-"),
                 PNGImageAttribute("nuvola__22x22__actions__viewmagfit"),
                 PNGImageAttribute("nuvola__22x22__actions__reload"))
public:
    TGraphicalCueEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TGraphicalCueEditorForm() override;

    void SetItem(const IPlaylistItemPtr& iItem) override;
    void ReleaseFile() override;
    bool ExecuteCommand(const QString& iCommand) override;

    // Null until FormCreate has run, unlike the buttons, which exist once the constructor is done.
    TWaveformDisplay* GetWaveformDisplay() const { return fWaveformDisplay; }
    TSkinnedButton* GetZoomInButton() const { return btnZoomIn; }
    TSkinnedButton* GetZoomOutButton() const { return btnZoomOut; }
    TSkinnedButton* GetZoomOutFullButton() const { return btnZoomOutFull; }
    TSkinnedButton* GetReloadButton() const { return btnReload; }

protected:
    void FormCreate() override;
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    // The four buttons have no initializer because the constructor sets them all.
    TSkinnedButton* btnZoomIn;
    TSkinnedButton* btnZoomOut;
    TSkinnedButton* btnZoomOutFull;
    TSkinnedButton* btnReload;
    // The null initializer is needed: the destructor tests this pointer to tell whether FormCreate
    // ran.
    TWaveformDisplay* fWaveformDisplay = nullptr;
};
