/*
 * Gives main window classes a translated type description and makes both factory entry points
 * throw, so a caller that tries to create one gets an exception and never a null pointer.
 */
#include "GUI/MainWindow/MainWindowClass.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

QString TBaseMainWindowClass::GetClassTypeDescription() const {
    return Translate("Main window");
}

IInterfacePtr TBaseMainWindowClass::CreateInstance(const IInstanceDataPtr&) {
    throw Exception(QStringLiteral("Call Run() instead."));
}

IInterfacePtr TBaseMainWindowClass::CreateInstanceWithParameters(const IInstanceDataPtr&,
                                                                 const TVariantArray&) {
    throw Exception(QStringLiteral("Call Run() instead."));
}
