/*
 * Builds one field per standard attribute and moves values between these fields, a grid for other
 * names and name=value lists. BuildAttributePanel, run once from the constructor, records each
 * field with its Kind in fAttributes; filling, reading, clearing and placing the fields all walk
 * that list. SetValue and GetValue switch on the Kind and cast to the control that was built for
 * it, so the three switches have to agree. The fields stand at computed positions, which are
 * worked out again whenever the panel is resized.
 */
#include "GUI/Editors/EditAttributesForm.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int cMargin = 8;
constexpr int cRowHeight = 21;
constexpr int cMemoHeight = 100;
constexpr int cMaxLabelWidth = 120;
constexpr int cPickerWidth = 100;
constexpr int cTimePickerWidth = 80;

// The stored text of a ticked box; IsYes accepts it on reading whatever the current language is.
const QString cYes = QStringLiteral("yes");
// The date and time formats serve both as display format and as stored text, so a change here also
// changes which stored values can be read.
const QString cDateFormat = QStringLiteral("yyyy-MM-dd");
const QString cTimeFormat = QStringLiteral("HH:mm:ss");

// A picker that may hold no value: the box in front of it says whether it does.
QWidget* NewCheckedPicker(QWidget* iParent, const QString& iDisplayFormat, int iWidth) {
    auto* container = new QWidget(iParent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* box = new QCheckBox(container);
    box->setObjectName(QStringLiteral("cbSet"));
    auto* picker = new QDateTimeEdit(container);
    picker->setObjectName(QStringLiteral("dtpValue"));
    picker->setDisplayFormat(iDisplayFormat);
    // The box starts unticked and toggled fires only on a change, so the matching disabled state
    // has to be set by hand.
    picker->setEnabled(false);
    QObject::connect(box, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    layout->addWidget(box);
    layout->addWidget(picker, 1);
    // The extra 20 make room for the box: a width of 100 gives a container of 120, which
    // LayoutAttributePanel later reads back as the field's width.
    container->setFixedWidth(iWidth + 20);
    return container;
}

// Finds the box by the object name given in NewCheckedPicker; null for a control that was not made
// there.
QCheckBox* PickerBox(QWidget* iControl) {
    return iControl->findChild<QCheckBox*>(QStringLiteral("cbSet"));
}

// Null for any control without a picker inside, which Clear uses as its last test of the control's
// type.
QDateTimeEdit* Picker(QWidget* iControl) {
    return iControl->findChild<QDateTimeEdit*>(QStringLiteral("dtpValue"));
}

// Takes the stored "yes", its translation and "1". The comparison is exact, including case; other
// texts leave the box unticked.
bool IsYes(const QString& iValue) {
    return iValue == cYes || iValue == Translate("yes") || iValue == QLatin1String("1");
}

} // namespace

TEditAttributesForm::TEditAttributesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                         IStandardAttributeListPtr iStandardAttributes)
    : TBaseInstanceForm(iOwner, iInstance), pnlButtons(new QWidget(this)),
      btnAddOther(new QPushButton(Translate("Add"), this)),
      btnDeleteOther(new QPushButton(Translate("Delete"), this)),
      fStandardAttributes(std::move(iStandardAttributes)), pnlAttributes(new QWidget),
      vleOtherAttributes(new QTableWidget(0, 2, this)) {
    setWindowTitle(Translate("Edit Attributes"));
    pnlAttributes->setObjectName(QStringLiteral("pnlAttributes"));
    vleOtherAttributes->setObjectName(QStringLiteral("vleOtherAttributes"));
    btnAddOther->setObjectName(QStringLiteral("btnAddOther"));
    btnDeleteOther->setObjectName(QStringLiteral("btnDeleteOther"));
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));

    auto* standardGroup = new QGroupBox(Translate("Standard Attributes"), this);
    auto* scroll = new QScrollArea(standardGroup);
    // The panel was created without a parent; the scroll area becomes its owner here.
    scroll->setWidget(pnlAttributes);
    // The panel follows the width of the scroll area but never gets smaller than its minimum
    // height, so the scroll bar appears once the rows need more room than there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* standardLayout = new QVBoxLayout(standardGroup);
    standardLayout->addWidget(scroll);

    auto* otherGroup = new QGroupBox(Translate("Other Attributes"), this);
    vleOtherAttributes->setHorizontalHeaderLabels({Translate("Name"), Translate("Value")});
    vleOtherAttributes->horizontalHeader()->setStretchLastSection(true);
    vleOtherAttributes->setColumnWidth(0, 160);
    vleOtherAttributes->verticalHeader()->hide();
    vleOtherAttributes->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* otherButtons = new QHBoxLayout;
    otherButtons->addWidget(btnAddOther);
    otherButtons->addWidget(btnDeleteOther);
    otherButtons->addStretch(1);
    auto* otherLayout = new QVBoxLayout(otherGroup);
    otherLayout->addWidget(vleOtherAttributes, 1);
    otherLayout->addLayout(otherButtons);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pnlButtons);
    auto* buttonLayout = new QHBoxLayout(pnlButtons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(standardGroup, 3);
    layout->addWidget(otherGroup, 2);
    layout->addWidget(pnlButtons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnAddOther, &QPushButton::clicked, this, [this] {
        const int row = vleOtherAttributes->rowCount();
        vleOtherAttributes->insertRow(row);
        // A new row has no items, and editItem needs one to open the editor on; the value cell
        // gets its item as well.
        vleOtherAttributes->setItem(row, 0, new QTableWidgetItem);
        vleOtherAttributes->setItem(row, 1, new QTableWidgetItem);
        vleOtherAttributes->setCurrentCell(row, 0);
        vleOtherAttributes->editItem(vleOtherAttributes->item(row, 0));
    });
    connect(btnDeleteOther, &QPushButton::clicked, this, [this] {
        // currentRow is -1 while no cell is current.
        if (const int row = vleOtherAttributes->currentRow(); row >= 0)
            vleOtherAttributes->removeRow(row);
    });
    BuildAttributePanel();
    // Installed after the fields exist. From then on each resize of the panel arrives in
    // eventFilter, which places them anew.
    pnlAttributes->installEventFilter(this);
    // Needs the fields from BuildAttributePanel; gives the pickers their starting date and time.
    Clear();
    resize(520, 480);
}

void TEditAttributesForm::BuildAttributePanel() {
    std::vector<IStandardAttributePtr> attributes;
    if (fStandardAttributes) {
        // The lock covers only the collecting of the attributes and ends with this block, before
        // any widget is created.
        TUpdateObject::TReadLocker lock(*fStandardAttributes);
        for (int i = 0; i < fStandardAttributes->GetCount(); ++i)
            attributes.push_back(fStandardAttributes->GetItem(i));
    }
    if (attributes.empty()) {
        auto* none = new QLabel(Translate("No standard attributes have been defined in the configuration."),
                                pnlAttributes);
        none->setObjectName(QStringLiteral("lblNoAttributes"));
        none->setAlignment(Qt::AlignCenter);
        none->setWordWrap(true);
        // The message is the one case in which the panel has a layout object. fAttributes stays
        // empty then, and LayoutAttributePanel leaves the panel alone.
        auto* layout = new QVBoxLayout(pnlAttributes);
        layout->addWidget(none);
        return;
    }
    for (const IStandardAttributePtr& attribute : attributes) {
        TAttributeInfo info;
        info.Name = attribute->GetName();
        info.Kind = attribute->GetKind();
        info.NameLabel = new QLabel(info.Name + QLatin1Char(':'), pnlAttributes);
        QStringList values;
        const IStringsPtr list = attribute->GetValues();
        // An attribute may come without a value list; the null test in the condition then skips
        // the loop.
        for (int i = 0; list && i < list->GetCount(); ++i)
            values << list->GetItem(i);
        switch (info.Kind) {
        case TAttributeKind::akDropDown:
        case TAttributeKind::akDropDownList: {
            auto* combo = new QComboBox(pnlAttributes);
            // Only akDropDown lets the user type a text of their own; akDropDownList is limited to
            // the entries of the list.
            combo->setEditable(info.Kind == TAttributeKind::akDropDown);
            combo->addItems(values);
            info.EditControl = combo;
            break;
        }
        case TAttributeKind::akMultiLine: {
            auto* memo = new QPlainTextEdit(pnlAttributes);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setFixedHeight(cMemoHeight);
            info.EditControl = memo;
            break;
        }
        case TAttributeKind::akCheck:
            info.EditControl = new QCheckBox(pnlAttributes);
            break;
        case TAttributeKind::akDate:
            info.EditControl = NewCheckedPicker(pnlAttributes, cDateFormat, cPickerWidth);
            info.FixedWidth = true;
            break;
        case TAttributeKind::akTime:
            info.EditControl = NewCheckedPicker(pnlAttributes, cTimeFormat, cPickerWidth);
            info.FixedWidth = true;
            break;
        case TAttributeKind::akDateTime: {
            info.EditControl = NewCheckedPicker(pnlAttributes, cDateFormat, cPickerWidth);
            // The time part stands beside the container, not in it, so PickerBox and Picker find
            // only the box and the date. It therefore needs its own connection to the box, its own
            // disabled start and its own place in LayoutAttributePanel.
            auto* time = new QDateTimeEdit(pnlAttributes);
            time->setDisplayFormat(cTimeFormat);
            time->setFixedWidth(cTimePickerWidth);
            time->setEnabled(false);
            connect(PickerBox(info.EditControl), &QCheckBox::toggled, time, &QWidget::setEnabled);
            info.SecondControl = time;
            info.FixedWidth = true;
            break;
        }
        // Every kind without a case of its own gets a single-line edit; SetValue and GetValue make
        // the same assumption in their default branches.
        default:
            info.EditControl = new QLineEdit(pnlAttributes);
            break;
        }
        info.EditControl->setObjectName(QStringLiteral("edAttribute_") + info.Name);
        // The widest caption sets the label column for all rows, capped at cMaxLabelWidth after
        // the loop: captions of 70 and 150 give 120.
        fLabelWidth = std::max(fLabelWidth, info.NameLabel->sizeHint().width());
        fAttributes.push_back(info);
    }
    fLabelWidth = std::min(fLabelWidth, cMaxLabelWidth);
    LayoutAttributePanel();
}

// Places labels and fields from top to bottom. The resulting height depends only on the kinds, not
// on the width, so a call from within a resize event asks for the same minimum height again and
// the process settles.
void TEditAttributesForm::LayoutAttributePanel() {
    if (fAttributes.empty())
        return;
    const int left = fLabelWidth + 24;
    // Fields keep at least 152 pixels even in a narrow panel. With a label width of 120, left is
    // 144: a panel 400 wide gives right 392 and fields of 248, while one 200 wide counts as 304
    // and gives 152.
    const int right = std::max(pnlAttributes->width(), left + 160) - cMargin;
    int y = cMargin;
    for (const TAttributeInfo& info : fAttributes) {
        info.NameLabel->setGeometry(cMargin, y + 3, fLabelWidth, info.NameLabel->sizeHint().height());
        const int height = info.Kind == TAttributeKind::akMultiLine ? cMemoHeight : cRowHeight;
        const int top = info.Kind == TAttributeKind::akCheck ? y + 2 : y;
        const int width = info.FixedWidth ? info.EditControl->width() : right - left;
        info.EditControl->setGeometry(left, top, width, height);
        // With left at 144 the date container of 120 ends at 264, and the time starts at 144 + 108
        // + 20 = 272, which leaves a gap of 8.
        if (info.SecondControl)
            info.SecondControl->setGeometry(left + info.SecondOffset + 20, y, cTimePickerWidth, height);
        // A normal row takes 21 + 8 = 29 pixels, so the first starts at 8 and the next at 37; a
        // multi-line row takes 108.
        y += height + cMargin;
    }
    // The panel has no layout to report its size, so this is what tells the scroll area how far to
    // scroll.
    pnlAttributes->setMinimumHeight(y);
}

bool TEditAttributesForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    // The fields follow the width the scroll area gives the panel.
    if (iWatched == pnlAttributes && iEvent->type() == QEvent::Resize)
        LayoutAttributePanel();
    // The event is passed on in every case; the form only reacts to it and does not consume it.
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}

// The name must match exactly. For date and time kinds the result is the container with the box
// and the picker, not the picker itself.
QWidget* TEditAttributesForm::GetEditControl(const QString& iName) const {
    for (const TAttributeInfo& info : fAttributes)
        if (info.Name == iName)
            return info.EditControl;
    return nullptr;
}

void TEditAttributesForm::Clear() {
    const QDateTime now = QDateTime::currentDateTime();
    // The type of the control decides here, not the Kind. A picker's container is a plain QWidget
    // that matches none of the casts, so it is recognised last, by the picker found inside it.
    for (const TAttributeInfo& info : fAttributes) {
        if (auto* edit = qobject_cast<QLineEdit*>(info.EditControl))
            edit->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(info.EditControl))
            info.Kind == TAttributeKind::akDropDown ? combo->setEditText(QString())
                                                    : combo->setCurrentIndex(0);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(info.EditControl))
            memo->clear();
        else if (auto* check = qobject_cast<QCheckBox*>(info.EditControl))
            check->setChecked(false);
        else if (QDateTimeEdit* picker = Picker(info.EditControl)) {
            PickerBox(info.EditControl)->setChecked(false);
            // These are only suggestions for when the user ticks the box: today for a date,
            // midnight for a time. While the box is unticked GetValue ignores them.
            picker->setDateTime(info.Kind == TAttributeKind::akTime ? QDateTime(now.date(), QTime(0, 0))
                                                                    : now);
            if (auto* time = qobject_cast<QDateTimeEdit*>(info.SecondControl))
                time->setTime(QTime(0, 0));
        }
    }
    vleOtherAttributes->setRowCount(0);
}

void TEditAttributesForm::SetValue(const TAttributeInfo& iInfo, const QString& iValue) {
    switch (iInfo.Kind) {
    case TAttributeKind::akDropDown:
        static_cast<QComboBox*>(iInfo.EditControl)->setEditText(iValue);
        return;
    case TAttributeKind::akDropDownList: {
        auto* combo = static_cast<QComboBox*>(iInfo.EditControl);
        // findText gives -1 for a text that is not in the list, and the combo box then shows no
        // selection.
        combo->setCurrentIndex(combo->findText(iValue, Qt::MatchExactly));
        return;
    }
    case TAttributeKind::akMultiLine:
        static_cast<QPlainTextEdit*>(iInfo.EditControl)->setPlainText(iValue);
        return;
    case TAttributeKind::akCheck:
        static_cast<QCheckBox*>(iInfo.EditControl)->setChecked(IsYes(iValue));
        return;
    case TAttributeKind::akDate:
    case TAttributeKind::akTime:
    case TAttributeKind::akDateTime: {
        // An empty text leaves the box as it is, which is unticked, since SetValues clears all
        // fields before it calls this method.
        if (iValue.isEmpty())
            return;
        QDateTimeEdit* picker = Picker(iInfo.EditControl);
        const QDateTime now = QDateTime::currentDateTime();
        if (iInfo.Kind == TAttributeKind::akDate) {
            const QDate date = QDate::fromString(iValue, cDateFormat);
            // A text that does not fit the format is replaced by the current date, or the current
            // time or both in the branches below, and the box is ticked all the same.
            picker->setDate(date.isValid() ? date : now.date());
        } else if (iInfo.Kind == TAttributeKind::akTime) {
            const QTime time = QTime::fromString(iValue, cTimeFormat);
            picker->setTime(time.isValid() ? time : now.time());
        } else {
            // The format joins date and time with a "T"; the parsed value is then split over the
            // two controls.
            QDateTime value = QDateTime::fromString(iValue, cDateFormat + QLatin1Char('T') + cTimeFormat);
            if (!value.isValid())
                value = now;
            picker->setDate(value.date());
            static_cast<QDateTimeEdit*>(iInfo.SecondControl)->setTime(value.time());
        }
        // Ticking the box also enables the picker, and for a date and time the separate time
        // field, through the toggled connections.
        PickerBox(iInfo.EditControl)->setChecked(true);
        return;
    }
    default:
        static_cast<QLineEdit*>(iInfo.EditControl)->setText(iValue);
        return;
    }
}

// The counterpart of SetValue. An empty result means that the attribute has no value, and
// GetValues then leaves it out.
QString TEditAttributesForm::GetValue(const TAttributeInfo& iInfo) const {
    switch (iInfo.Kind) {
    case TAttributeKind::akDropDown:
    case TAttributeKind::akDropDownList:
        return static_cast<QComboBox*>(iInfo.EditControl)->currentText();
    case TAttributeKind::akMultiLine:
        return static_cast<QPlainTextEdit*>(iInfo.EditControl)->toPlainText();
    case TAttributeKind::akCheck:
        // Stored untranslated, so that every language reads it.
        return static_cast<QCheckBox*>(iInfo.EditControl)->isChecked() ? cYes : QString();
    case TAttributeKind::akDate:
    case TAttributeKind::akTime:
    case TAttributeKind::akDateTime: {
        if (!PickerBox(iInfo.EditControl)->isChecked())
            return QString();
        const QDateTimeEdit* picker = Picker(iInfo.EditControl);
        if (iInfo.Kind == TAttributeKind::akDate)
            return picker->date().toString(cDateFormat);
        if (iInfo.Kind == TAttributeKind::akTime)
            return picker->time().toString(cTimeFormat);
        // Puts the two controls together in the form SetValue parses: the date, "T", then a time
        // such as 07:05:00.
        return picker->date().toString(cDateFormat) + QLatin1Char('T') +
               static_cast<QDateTimeEdit*>(iInfo.SecondControl)->time().toString(cTimeFormat);
    }
    default:
        return static_cast<QLineEdit*>(iInfo.EditControl)->text();
    }
}

// A null list only clears the form. When a standard name occurs twice, the later line overwrites
// the field; another name gets a row for each line.
void TEditAttributesForm::SetValues(const IStringsPtr& iValues) {
    Clear();
    for (int i = 0; iValues && i < iValues->GetCount(); ++i) {
        const QString name = iValues->GetName(i);
        const QString value = iValues->GetValueFromIndex(i);
        // Exact comparison, so a name that differs from the standard attribute only in case goes
        // to the grid.
        const auto it = std::find_if(fAttributes.begin(), fAttributes.end(),
                                     [&](const TAttributeInfo& iInfo) { return iInfo.Name == name; });
        if (it != fAttributes.end()) {
            // Lines without a name are dropped, as neither branch takes them.
            SetValue(*it, value);
        } else if (!name.isEmpty()) {
            const int row = vleOtherAttributes->rowCount();
            vleOtherAttributes->insertRow(row);
            vleOtherAttributes->setItem(row, 0, new QTableWidgetItem(name));
            vleOtherAttributes->setItem(row, 1, new QTableWidgetItem(value));
        }
    }
}

// Builds a new list on each call and leaves the fields as they are. The standard attributes come
// in the order of the panel, the grid rows from top to bottom.
IStringsPtr TEditAttributesForm::GetValues() {
    auto result = std::make_shared<TStringsAdapter>();
    for (const TAttributeInfo& info : fAttributes)
        if (const QString value = GetValue(info); !value.isEmpty())
            result->AddValue(info.Name, value);
    for (int row = 0; row < vleOtherAttributes->rowCount(); ++row) {
        // A cell without an item gives null, hence the tests before either text is used.
        const QTableWidgetItem* name = vleOtherAttributes->item(row, 0);
        const QTableWidgetItem* value = vleOtherAttributes->item(row, 1);
        const QString text = value ? value->text() : QString();
        // A row counts only with both a name and a value. The name loses its surrounding blanks,
        // while the value is kept as typed: " Mood " with " calm" becomes "Mood" with " calm".
        if (name && !name->text().trimmed().isEmpty() && !text.isEmpty())
            result->AddValue(name->text().trimmed(), text);
    }
    return result;
}
