#pragma once

#include <QString>

class QAction;
class QPushButton;
class QSpinBox;
class QWidget;

namespace wizard {

// An up-down for a whole number with room for maxChars digits; its range
// comes with the settings (TMainDlg::ApplySettingRanges).
QSpinBox *upDown(const char *name, int maxChars, QWidget *parent);

// "[spin] unit" in one row.
QWidget *unitRow(QSpinBox *sb, QWidget *parent, const QString &unit = QStringLiteral("mm"));

// A push button that follows its action: caption, image, enabled state and
// hint; a click triggers the action.
void bindButton(QPushButton *button, QAction *action);

} // namespace wizard
