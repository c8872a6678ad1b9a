/*
 * Small helpers that build wizard controls: sized spin boxes, spin box rows with a unit label, and
 * push buttons that mirror a QAction.
 */
#include "wizard/WizardControls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace wizard {

QSpinBox *upDown(const char *name, int maxChars, QWidget *parent)
{
    auto *sb = new QSpinBox(parent);
    sb->setObjectName(QLatin1String(name));
    // Without the separator, a value such as 1000 is shown without a thousands mark in any locale.
    sb->setGroupSeparatorShown(false);
    // Example: 3 digits give a minimum width of 76 pixels.
    sb->setMinimumWidth(52 + 8 * maxChars);
    return sb;
}

QWidget *unitRow(QSpinBox *sb, QWidget *parent, const QString &unit)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(sb);
    if (!unit.isEmpty())
        h->addWidget(new QLabel(unit, w));
    // The stretch keeps the spin box and its unit at the left edge. An empty unit adds no label.
    h->addStretch(1);
    return w;
}

void bindButton(QPushButton *button, QAction *action)
{
    auto sync = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        // text() returns a copy, so remove leaves the action's caption unchanged. A tooltip equal
        // to the caption without its '&' marks is dropped; for "&Drucken" with the tooltip
        // "Drucken" the button shows no tooltip.
        button->setToolTip(action->toolTip() == action->text().remove(QLatin1Char('&'))
                               ? QString() : action->toolTip());
    };
    sync();
    // The button is the context of this connection, so it ends when the button is destroyed.
    QObject::connect(action, &QAction::changed, button, sync);
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->trigger(); });
}

} // namespace wizard
