#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// A window's place in category "position", in the section named by the caller: "Left",
// "Top", "Width" and "Height" of its normal (not maximized) bounds and "Maximized" (on/off).
void SaveFormPosition(const IInstanceDataPtr& iInstance, const QString& iSection, QWidget& iForm);
// Puts the window at its stored bounds when they overlap or touch one of the screens, and
// maximizes it when "Maximized" is on (iDefaultMaximized when not stored).
void RestoreFormPosition(const IInstanceDataPtr& iInstance, const QString& iSection, QWidget& iForm,
                         bool iDefaultMaximized);

// The index of the first of the screen rectangles that iRect overlaps or touches; -1 when
// it is clear of all of them.
int FindScreenOfRect(const QRect& iRect, const QList<QRect>& iScreens);
