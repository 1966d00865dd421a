#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include <QImage>

class QLabel;

// "Image": a picture file shown unscaled and centred. A file that cannot be shown (missing,
// not a picture, damaged, or too large to decode in the GUI's time) leaves the picture that
// was there, or a placeholder when there was none, and logs one line.
class TImageToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TImageToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("Image"),
                 ClassDescriptionAttribute("Image"))
public:
    // The largest picture shown, in pixels: decoding stays within a moment of the GUI thread
    // and a few hundred megabytes.
    static constexpr qint64 cMaxPixels = 40'000'000;
    static constexpr int cAllocationLimitMB = 256;

    TImageToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    // "Image (file name without its folder)".
    QString GetCaption() const override;
    // The height of the picture (of the placeholder while there is none).
    int GetPreferredHeight() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    const QString& GetFilename() const { return fFilename; }
    // Stores the name and, when there is one, shows its picture; never raises.
    void SetFilename(const QString& iFilename);
    const QImage& GetPicture() const { return fPicture; }
    bool ShowsPlaceholder() const { return fPicture.isNull(); }
    QLabel* GetPictureLabel() const { return lblPicture; }

    // The picture of a file within the limits above; raises Exception with the reason.
    static QImage LoadPicture(const QString& iFilename);

private:
    void ShowPicture();

    QString fFilename;
    QImage fPicture;
    QLabel* lblPicture;
};
