#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/Controls/ProgressBarColors.h"

#include <QImage>
#include <QWidget>

class QTimer;

// A bar across the main window with the progress of the engine's first active player, in
// the colours of the player panels; idle (or hidden, with AutoHide) while none plays. It
// paints on its timer's ticks only and reads the engine's active players anew at each.
class TProgressPanel : public QWidget {
public:
    static inline const QString cSection = QStringLiteral("ProgressBar");
    static constexpr int cHeight = 32;

    TProgressPanel(QWidget* iOwner, IEnginePtr iEngine, IInstanceDataPtr iInstance);
    ~TProgressPanel() override;

    // The colours over the skin's sections, later ones winning.
    void LoadSkin(IConfiguration& iConfig, const QStringList& iSections);

    // What a tick does.
    void TimerStep();

    int GetUpdateInterval() const;
    TProgressBarOptions GetOptions() const { return fOptions; }
    const TProgressBarColors& GetColors() const { return fColors; }
    // What the last tick painted.
    const QImage& GetImage() const { return fImage; }

protected:
    void paintEvent(QPaintEvent* iEvent) override;

private:
    IEnginePtr fEngine;
    IInstanceDataPtr fInstance;
    QTimer* fTimer;
    TProgressBarColors fColors;
    TProgressBarOptions fOptions{TProgressBarOption::pboRamp, TProgressBarOption::pboSplit};
    QImage fImage;
};
