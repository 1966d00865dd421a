/*
 * Creates the automatic main form without a parent widget, so the returned unique_ptr is its
 * owner.
 */
#include "modules/Playout/PlayoutMainWindowClass.h"

#include "GUI/MainWindow/AutoMainForm.h"

std::unique_ptr<QWidget> TPlayoutMainWindowClass::DoCreateForm(const IInstanceDataPtr& iInstance) {
    return std::unique_ptr<QWidget>(CreateInstanceForm<TAutoMainForm>(nullptr, iInstance));
}
