#include "wizard/WizardControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace wizard {

QSpinBox *upDown(const char *name, int maxChars, QWidget *parent)
{
    auto *sb = new QSpinBox(parent);
    sb->setObjectName(QLatin1String(name));
    sb->setGroupSeparatorShown(false);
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
    h->addStretch(1);
    return w;
}

} // namespace wizard
