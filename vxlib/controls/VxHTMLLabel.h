#pragma once

#include <QColor>
#include <QWidget>

class QTextDocument;
class QUrl;

// How the HTML label sizes itself to its content.
enum TAutoSize : quint8 {
    azNone = 0,   // no automatic size
    azWidth = 1,  // the width follows the content
    azHeight = 2, // the height follows the content
};

// The label's HTML in the toolkit's rich text: <FONT color=... bgcolor=...>
// gets its colours as a style (the toolkit knows no bgcolor there), and the
// colour names of the library (clWhite, clRed, ...) become #RRGGBB.
// List items outside a list (as the news write them) show with bullets and
// indent: WrapLooseListItems puts each run of them into a <ul>.
QString VxHtmlToRichText(const QString &html);
QString WrapLooseListItems(const QString &html);

// Whether a picture or style sheet named in the label's text is one of the
// program's own resources (qrc:/... or :/...), the only ones it loads.
bool IsProgramResource(const QUrl &name);

// A short piece of HTML shown as a label: paragraphs, <b>, <br>, lists,
// links and <FONT color bgcolor>, drawn on the parent's background
// (Transparent) and optionally sized to its content. The document is laid
// out MarginWidth narrower than the control and drawn MarginWidth / 2,
// MarginHeight / 2 from its corner. The text may come from a server: the
// label loads no resources but the program's own (IsProgramResource).
class TVxHtmlLabel : public QWidget {
    Q_OBJECT
public:
    explicit TVxHtmlLabel(QWidget *parent = nullptr);
    ~TVxHtmlLabel() override;

    QString Text() const { return FText; }
    // Shows the HTML; the same text again changes nothing.
    void SetText(const QString &text);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TAutoSize AutoSize() const { return FAutoSize; }
    void SetAutoSize(TAutoSize value);

    QColor DefBackground() const { return FDefBackground; }
    void SetDefBackground(const QColor &color);
    QColor DefHotSpotColor() const { return FDefHotSpotColor; }
    void SetDefHotSpotColor(const QColor &color);
    int MarginWidth() const { return FMarginWidth; }
    void SetMarginWidth(int value);
    int MarginHeight() const { return FMarginHeight; }
    void SetMarginHeight(int value);

    // The laid-out document (read only for callers).
    const QTextDocument &Document() const { return *m_doc; }
    // The link target under a point of the control, empty when none.
    QString LinkAt(const QPoint &pos) const;

Q_SIGNALS:
    // A click on a link; a handler that sets handled stops the label's own
    // action (which is none beyond this signal).
    void OnHotSpotClick(QObject *sender, const QString &target, bool &handled);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ShowText();
    void ApplyDefaults();
    void UpdateAutoSize();
    void Relayout();

    QTextDocument *m_doc = nullptr;
    bool AllowUpdateAutoSize = true;
    bool FTransparent = true;
    QString FText;
    TAutoSize FAutoSize = azNone;
    QColor FDefBackground;
    QColor FDefHotSpotColor = QColor(0, 0, 255);
    int FMarginWidth = 10;
    int FMarginHeight = 5;
    QString m_pressedLink;
};
