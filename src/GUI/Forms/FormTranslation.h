#pragma once

class QWidget;

// Translates the texts of a window and of every control and action on it: captions, window
// titles, tool tips, placeholders, group box titles, tab texts and the items of combo boxes.
void TranslateComponent(QWidget* iWidget);
