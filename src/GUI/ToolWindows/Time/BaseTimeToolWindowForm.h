#pragma once

#include "Classes/Routines/DateTime.h"
#include "GUI/ToolWindows/Display/BaseTextToolWindowForm.h"

class QTimer;

// The text windows that show a time: every 100 ms the value of the kind is formatted with
// the time format and put into the text format at "%s". A fault on the way (a format the
// formatter or the text format refuses) shows as its message, and the next tick tries again.
class TBaseTimeToolWindowForm : public TBaseTextToolWindowForm {
    ONDALIS_FORM(TBaseTimeToolWindowForm, TBaseTextToolWindowForm)
public:
    static constexpr int cUpdateInterval = 100;

    TBaseTimeToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseTimeToolWindowForm() override;

    const QString& GetTimeFormat() const { return fTimeFormat; }
    void SetTimeFormat(const QString& iValue) { fTimeFormat = iValue; }
    const QString& GetTextFormat() const { return fTextFormat; }
    void SetTextFormat(const QString& iValue) { fTextFormat = iValue; }
    QTimer* GetUpdateTimer() const { return fUpdateTimer; }

    // The text the panel shows on this tick; may raise.
    virtual QString GetTimeText();
    // The value shown, as a day fraction; 0 here.
    virtual TDateTime GetTimeValue() { return 0; }

    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    // One tick of the update timer.
    virtual void UpdateTick();

protected:
    QString fTimeFormat;
    QString fTextFormat = QStringLiteral("%s");

private:
    QTimer* fUpdateTimer;
};
