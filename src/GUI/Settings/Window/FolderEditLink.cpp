/*
 * Edits a folder cell in place through Qt's delegate protocol. The view gets a panel with field
 * and button from createEditor, setEditorData fills the field from the cell, and the commitData
 * signal makes the view call setModelData, which writes the text back. fPanel remembers the panel
 * made last, so that code outside the view can end or cancel the edit; as a QPointer it turns null
 * when the panel is destroyed.
 */
#include "GUI/Settings/Window/FolderEditLink.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>

TFolderEditLink::TFolderEditLink(QObject* iParent, TTitleOf iTitleOf, TFolderChooser iChooser)
    : QStyledItemDelegate(iParent), fTitleOf(std::move(iTitleOf)), fChooseFolder(std::move(iChooser)) {}

QWidget* TFolderEditLink::createEditor(QWidget* iParent, const QStyleOptionViewItem& /*iOption*/,
                                       const QModelIndex& iIndex) const {
    auto* panel = new QWidget(iParent);
    panel->setObjectName(QStringLiteral("pnlFolderEdit"));
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("edFolder"));
    edit->setFrame(false);
    auto* button = new QPushButton(QStringLiteral("..."), panel);
    button->setObjectName(QStringLiteral("btnSelectFolder"));
    button->setFixedWidth(24);
    // Keeps the focus in the text field when the button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    // The view gives the focus to the panel as its editor; the proxy passes it on, so typing goes
    // straight into the field.
    panel->setFocusProxy(edit);
    // Rows may come and go while the editor is open; a persistent index follows its row, a plain
    // one would not.
    const QPersistentModelIndex index(iIndex);
    connect(button, &QPushButton::clicked, panel, [this, index] { SelectFolderClick(index); });
    // Enter in the field ends the editing like leaving the cell.
    connect(edit, &QLineEdit::returnPressed, panel, [this, panel] {
        // The signals are not const but createEditor is, hence the casts. The commit goes first,
        // because closing lets the view discard the panel with its text.
        Q_EMIT const_cast<TFolderEditLink*>(this)->commitData(panel);
        Q_EMIT const_cast<TFolderEditLink*>(this)->closeEditor(panel, QAbstractItemDelegate::NoHint);
    });
    fPanel = panel;
    return panel;
}

void TFolderEditLink::setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const {
    if (auto* edit = iEditor->findChild<QLineEdit*>())
        edit->setText(iIndex.data(Qt::EditRole).toString());
}

void TFolderEditLink::setModelData(QWidget* iEditor, QAbstractItemModel* iModel,
                                   const QModelIndex& iIndex) const {
    if (auto* edit = iEditor->findChild<QLineEdit*>())
        iModel->setData(iIndex, edit->text(), Qt::EditRole);
}

void TFolderEditLink::updateEditorGeometry(QWidget* iEditor, const QStyleOptionViewItem& iOption,
                                           const QModelIndex& /*iIndex*/) const {
    iEditor->setGeometry(iOption.rect);
}

QLineEdit* TFolderEditLink::GetEdit() const {
    return fPanel ? fPanel->findChild<QLineEdit*>() : nullptr;
}

QPushButton* TFolderEditLink::GetButton() const {
    return fPanel ? fPanel->findChild<QPushButton*>() : nullptr;
}

void TFolderEditLink::EndEdit() {
    if (!fPanel)
        return;
    QWidget* panel = fPanel;
    Q_EMIT commitData(panel);
    Q_EMIT closeEditor(panel, QAbstractItemDelegate::NoHint);
}

void TFolderEditLink::CancelEdit() {
    // The hint also has a model that caches edits revert them.
    if (fPanel)
        Q_EMIT closeEditor(fPanel, QAbstractItemDelegate::RevertModelCache);
}

void TFolderEditLink::SelectFolderClick(const QModelIndex& iIndex) const {
    QLineEdit* edit = GetEdit();
    if (!edit || !fChooseFolder)
        return;
    const QString chosen = fChooseFolder(fPanel, fTitleOf ? fTitleOf(iIndex) : QString(), edit->text());
    // An empty answer leaves the field alone. A chosen folder only fills the field; it reaches the
    // cell when the edit is committed.
    if (!chosen.isEmpty())
        edit->setText(chosen);
    edit->setFocus();
}
