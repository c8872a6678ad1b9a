#pragma once

#include <QLabel>
#include <QStringList>

// A link label whose caption marks links with "<a>" ... "</a>" (optionally
// <a href="...">). It is transparent on its parent and reachable with Tab.
class TVxLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVxLinkLabel(QWidget *parent = nullptr);
    explicit TVxLinkLabel(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    // The caption as shown: plain parts escaped, links kept. Each link's
    // target (its href, else its text) lands in targets.
    static QString CaptionToHtml(const QString &caption, QStringList *targets);

Q_SIGNALS:
    void OnClick(QObject *sender);
    // link: the link's href, or its text when it has none.
    void OnLinkClick(QObject *sender, const QString &link);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Enter and Space act as a click (on the one link, when there is one).
    void keyPressEvent(QKeyEvent *event) override;
    // Arriving by Tab marks the link, so that one sees where the keyboard
    // is; a label with one link is one stop of the Tab order.
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString m_caption;
    QStringList m_targets;
};
