#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "GUI/Forms/BaseInstanceForm.h"

#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTableWidget;

// The editor of an item's or a playlist's attribute values: one field per standard
// attribute, of the kind the attribute asks for, and a grid "Other Attributes" for every
// other name. The texts of the values: a check box "yes" when ticked, a date
// "yyyy-mm-dd", a time "hh:nn:ss", a date and time both joined by "T"; an unticked box
// or picker gives no value at all.
class TEditAttributesForm : public TBaseInstanceForm {
    ONDALIS_FORM(TEditAttributesForm, TBaseInstanceForm)
public:
    TEditAttributesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                        IStandardAttributeListPtr iStandardAttributes);

    // name=value lines; empties every field first.
    void SetValues(const IStringsPtr& iValues);
    // The values entered: each standard attribute that has one, then the grid's rows.
    IStringsPtr GetValues();
    void Clear();

    // The field of a standard attribute (for a date and time the date part); none for
    // another name.
    QWidget* GetEditControl(const QString& iName) const;
    QTableWidget* GetOtherAttributes() const { return vleOtherAttributes; }
    QWidget* GetAttributePanel() const { return pnlAttributes; }

    // The dialog's OK and Cancel, hidden where the editor is embedded.
    QWidget* pnlButtons;
    QPushButton* btnAddOther;
    QPushButton* btnDeleteOther;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    struct TAttributeInfo {
        QString Name;
        TAttributeKind Kind = TAttributeKind::akSingleLine;
        QLabel* NameLabel = nullptr;
        QWidget* EditControl = nullptr;
        // The time part of a date and time.
        QWidget* SecondControl = nullptr;
        // Pickers keep their width; the other fields reach the panel's right edge.
        bool FixedWidth = false;
        int SecondOffset = 108;
    };
    void BuildAttributePanel();
    void LayoutAttributePanel();
    void SetValue(const TAttributeInfo& iInfo, const QString& iValue);
    QString GetValue(const TAttributeInfo& iInfo) const;

    IStandardAttributeListPtr fStandardAttributes;
    std::vector<TAttributeInfo> fAttributes;
    QWidget* pnlAttributes;
    QTableWidget* vleOtherAttributes;
    int fLabelWidth = 0;
};
