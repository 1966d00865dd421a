/*
 * Shows the names of one artist group as lines of text and writes them back on OK. The array is
 * shared with the caller and changes only in Apply(), so Cancel leaves it as it was and the caller
 * sees the new names as soon as exec() returns.
 */
#include "DB/GUI/DBAdminArtistGroupEditForm.h"

#include "Classes/Routines/Translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDBAdminArtistGroupEditForm::TDBAdminArtistGroupEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         IPersistentArrayPtr iGroup)
    : TBaseInstanceForm(iOwner, iInstance), memArtists(new QPlainTextEdit(this)),
      btnOk(new QPushButton(Translate("OK"), this)), fGroup(std::move(iGroup)) {
    setWindowTitle(Translate("Edit Artist Group"));
    auto* explanation =
        new QLabel(Translate("Artists within the same group will be treated as the same artist by the artist "
                             "separation rules. Enter one artist name per line."),
                   this);
    explanation->setWordWrap(true);
    auto* cancel = new QPushButton(Translate("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(memArtists, 1);
    layout->addLayout(buttons);
    btnOk->setDefault(true);
    SetCancelButton(cancel);

    QStringList names;
    // Null elements and elements that are not strings get no line.
    for (int i = 0; i < fGroup->GetCount(); ++i)
        if (const IPersistentStoragePtr name = fGroup->GetItem(i);
            name && name->GetType() == TPersistentType::ptString)
            names << name->AsString()->GetValue();
    memArtists->setPlainText(names.join(QLatin1Char('\n')));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The group has to be complete before accept() ends the dialog, because the caller uses it
        // right after that.
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(400, 360);
}

void TDBAdminArtistGroupEditForm::Apply() {
    // The array is emptied and filled again rather than replaced, as the caller holds the same
    // one. The lines "A", "" and " B " give the two names "A" and "B".
    fGroup->Clear();
    for (const QString& line : memArtists->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            fGroup->AddString(line.trimmed());
}
