/*
 * Replaces the visible texts of a widget tree with their translations, in place.
 * TranslateComponent handles the given widget and then its descendants at any depth, nested
 * windows included. The text currently shown is the lookup key, so the source texts must be set
 * before the call, and a second call would look up texts already translated.
 */
#include "GUI/Forms/FormTranslation.h"

#include "Classes/Routines/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

namespace {

QString Tr(const QString& iText) {
    return iText.isEmpty() ? iText : Translate(iText);
}

void TranslateWidget(QWidget* iWidget) {
    if (iWidget->isWindow())
        iWidget->setWindowTitle(Tr(iWidget->windowTitle()));
    iWidget->setToolTip(Tr(iWidget->toolTip()));
    // The first matching type wins. A line edit has only its placeholder translated and an
    // editable combo box nothing here, since their contents are data that the user can enter.
    if (auto* label = qobject_cast<QLabel*>(iWidget))
        label->setText(Tr(label->text()));
    else if (auto* button = qobject_cast<QAbstractButton*>(iWidget))
        button->setText(Tr(button->text()));
    else if (auto* box = qobject_cast<QGroupBox*>(iWidget))
        box->setTitle(Tr(box->title()));
    else if (auto* edit = qobject_cast<QLineEdit*>(iWidget))
        edit->setPlaceholderText(Tr(edit->placeholderText()));
    else if (auto* tabs = qobject_cast<QTabWidget*>(iWidget)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Tr(tabs->tabText(i)));
    } else if (auto* combo = qobject_cast<QComboBox*>(iWidget); combo && !combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, Tr(combo->itemText(i)));
    }
    for (QAction* action : iWidget->actions()) {
        action->setText(Tr(action->text()));
        action->setToolTip(Tr(action->toolTip()));
    }
}

} // namespace

void TranslateComponent(QWidget* iWidget) {
    if (!iWidget)
        return;
    TranslateWidget(iWidget);
    for (QWidget* child : iWidget->findChildren<QWidget*>())
        TranslateWidget(child);
}
