#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>

class QMenu;

// A font together with its colour, as the label keeps them.
struct TVxFont {
    QFont font;
    QColor color;
    bool operator==(const TVxFont &o) const { return font == o.font && color == o.color; }
};

// A label that behaves like a web link: underlined, hand cursor, a second font
// while the mouse is over it, optionally opening a command on click and
// optionally a pop-up menu that copies its text.
class TVXLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVXLabel(QWidget *parent = nullptr);
    explicit TVXLabel(const QString &caption, QWidget *parent = nullptr);
    ~TVXLabel() override;

    bool CopyMenu() const { return FCopyMenu; }
    void SetCopyMenu(bool value);
    QString CopyMenuCaption() const { return FCopyMenuCaption; }
    void SetCopyMenuCaption(const QString &value);
    bool Hover() const { return FHover; }
    void SetHover(bool value);
    const TVxFont &FontNormal() const { return FFontNormal; }
    void SetFontNormal(const TVxFont &value);
    const TVxFont &FontHover() const { return FFontHover; }
    void SetFontHover(const TVxFont &value);
    QString Command() const { return FCommand; }
    void SetCommand(const QString &value) { FCommand = value; }
    bool CommandEnabled() const { return FCommandEnabled; }
    void SetCommandEnabled(bool value) { FCommandEnabled = value; }
    bool ParentFontFix() const { return FParentFontFix; }
    void SetParentFontFix(bool value);

    // The label's own pop-up menu (with the copy item), or nullptr.
    QMenu *PopupMenu() const { return APopupMen; }
    // The colour the label's text is drawn in now.
    QColor TextColor() const;

    void RefreshFont();
    // Opens Command, or the caption when Command is empty (web address,
    // "mailto:" address or file) with the desktop's default handler.
    void ExecuteCmd();

Q_SIGNALS:
    void OnClick(QObject *sender);
    void OnMouseEnter(QObject *sender);
    void OnMouseExit(QObject *sender);

protected:
    virtual void Click();
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void ApplyFont(const TVxFont &f);
    void ParentFontChanged();
    void WatchParent();

    bool FHover = true;
    TVxFont FFontHover;
    TVxFont FFontNormal;
    bool FCopyMenu = false;
    QMenu *APopupMen = nullptr;
    QString FCommand;
    bool FCommandEnabled = false;
    QString FCopyMenuCaption;
    bool FParentFontFix = true;
    bool AllowFontChange = true;

    QPointer<QWidget> m_watchedParent;
    bool m_pressed = false;
};
