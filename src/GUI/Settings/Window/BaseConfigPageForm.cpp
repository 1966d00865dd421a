/*
 * Gives settings pages their common frame and the adapter that makes them. The adapter holds two
 * function pointers, one that makes a page and one that returns its path, so the path can be read
 * without making a page. Both CreateForm overloads end in the same maker.
 */
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include "Classes/Routines/Translation.h"

#include <QFont>
#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int cPageClientWidth = 571;
constexpr int cPageClientHeight = 481;

} // namespace

TBaseConfigPageForm::TBaseConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseInstanceForm(iOwner, iInstance), fRuntime(iRuntime) {
    // Plain widget flags let the page sit inside its parent instead of opening as a window of its
    // own.
    setWindowFlags(Qt::Widget);
    resize(cPageClientWidth, cPageClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlMain = new QFrame(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    layout->addWidget(pnlMain);
}

QString TBaseConfigPageForm::JoinPath(const QStringList& iSegments) {
    QStringList translated;
    for (const QString& segment : iSegments)
        translated << Translate(segment);
    // Segments are translated before joining, so a translation is looked up per name and not per
    // whole path. An empty list gives an empty path.
    return translated.join(QLatin1Char('\\'));
}

void TBaseConfigPageForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // The page shows the background of the tab sheet that hosts it.
    setAutoFillBackground(false);
}

TConfigPageFormAdapter::TConfigPageFormAdapter(const TInstanceFormClass& iClass, TMaker iMaker, TPathOf iPath)
    : TBaseInstanceFormAdapter(iClass), fMaker(iMaker), fPath(iPath) {}

TBaseConfigPageForm* TConfigPageFormAdapter::CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                        bool iRuntime) {
    return fMaker(iOwner, iInstance, iRuntime);
}

TBaseInstanceForm* TConfigPageFormAdapter::CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) {
    return fMaker(iOwner, iInstance, true);
}
