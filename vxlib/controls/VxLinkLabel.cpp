#include "vxlib/controls/VxLinkLabel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

TVxLinkLabel::TVxLinkLabel(QWidget *parent) : TVxLinkLabel(QString(), parent) {}

TVxLinkLabel::TVxLinkLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    // Paint nothing of our own: whatever the parent draws shows behind the text.
    setAutoFillBackground(false);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::TabFocus);
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this, [this](const QString &href) {
        bool ok = false;
        const int index = href.mid(1).toInt(&ok);
        if (ok && index >= 0 && index < m_targets.size()) emit OnLinkClick(this, m_targets.at(index));
    });
    SetCaption(caption);
}

void TVxLinkLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_targets.clear();
    setText(CaptionToHtml(caption, &m_targets));
}

QString TVxLinkLabel::CaptionToHtml(const QString &caption, QStringList *targets)
{
    static const QRegularExpression link(
        QStringLiteral(R"re(<a(?:\s+href\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?\s*>(.*?)</a>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString html;
    qsizetype pos = 0;
    auto it = link.globalMatch(caption);
    while (it.hasNext()) {
        const auto m = it.next();
        html += caption.mid(pos, m.capturedStart() - pos).toHtmlEscaped();
        QString href = m.captured(1);
        if (href.isEmpty()) href = m.captured(2);
        if (href.isEmpty()) href = m.captured(3);
        const QString text = m.captured(4);
        // Anchors carry an index only; the real target may hold anything.
        html += QStringLiteral("<a href=\"#%1\">%2</a>").arg(targets->size()).arg(text.toHtmlEscaped());
        targets->append(href.isEmpty() ? text : href);
        pos = m.capturedEnd();
    }
    html += caption.mid(pos).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

void TVxLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick(this);
}

void TVxLinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int k = event->key();
    const bool press = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
    if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    emit OnClick(this);
    // Several links: Enter goes on to the one Tab chose inside the label.
    if (m_targets.size() == 1)
        emit OnLinkClick(this, m_targets.constFirst());
    else if (k != Qt::Key_Space)
        QLabel::keyPressEvent(event);
    // Never on to the window, where Enter would mean "Weiter".
    event->accept();
}

void TVxLinkLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && !m_targets.isEmpty())
        QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
}

bool TVxLinkLabel::focusNextPrevChild(bool next)
{
    // With one link, moving on from it leaves the label (QLabel would walk
    // between "no link" and the link forever).
    if (m_targets.size() <= 1)
        return QWidget::focusNextPrevChild(next);
    return QLabel::focusNextPrevChild(next);
}
