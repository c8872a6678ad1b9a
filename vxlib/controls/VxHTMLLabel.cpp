/*
 * Shows a short piece of HTML, possibly from a server, as a widget. VxHtmlToRichText turns FONT
 * color and bgcolor attributes into a style, turns the library's colour names into #rrggbb and
 * wraps loose list items in a ul. The result is set into a QTextDocument subclass that loads only
 * program resources (qrc:/ or :/); its picture handler draws only those and caps each side at
 * 2000. The widget lays the document out MarginWidth narrower than itself, draws it at half the
 * margins, can resize itself to the content, and emits OnHotSpotClick when a left press and
 * release land on the same link.
 */
#include "VxHTMLLabel.h"

#include "vxlib/util/VxUtilColor.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QUrl>

namespace {

QString colourValue(const QString &value)
{
    // Colour names are matched case-insensitively, so "CLRED" matches clRed.
    static const std::pair<const char *, TColor> names[] = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},       {"clOlive", clOlive},
        {"clNavy", clNavy},   {"clPurple", clPurple}, {"clTeal", clTeal},         {"clGray", clGray},
        {"clSilver", clSilver}, {"clRed", clRed},     {"clLime", clLime},         {"clYellow", clYellow},
        {"clBlue", clBlue},   {"clFuchsia", clFuchsia}, {"clAqua", clAqua},       {"clWhite", clWhite},
        {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream}, {"clMedGray", clMedGray},
    };
    for (const auto &[name, colour] : names)
        if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)).name(QColor::HexRgb);
    // Anything that is not a known name, such as "#00ff00" or "red", passes through unchanged.
    return value;
}

// The label shows text that came from a server: pictures, style sheets and
// backgrounds come only from the program's own resources. No file, device or
// network address is opened while the text is laid out or drawn.
class TResourceFreeDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        // Any name that is not a program resource loads as an empty QVariant, so nothing is
        // fetched.
        if (!IsProgramResource(name))
            return QVariant();
        // ":/..." names the resource itself; it never reaches the file system.
        QFile resource(name.path().startsWith(QLatin1Char(':')) ? name.path() : QLatin1Char(':') + name.path());
        if (!resource.open(QIODevice::ReadOnly))
            return QVariant();
        const QByteArray data = resource.readAll();
        // Style sheets and HTML are returned as UTF-8 text; pictures are returned as raw bytes.
        if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
            return QString::fromUtf8(data);
        return data;
    }
};

// Pictures of the text. Qt's own handler reads any file a picture names when
// the document gives it nothing; this one shows only the program's own
// pictures and gives every other picture no room at all.
class TProgramImageHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &format) override
    {
        const QImage img = image(doc, format);
        // A picture that cannot be shown takes up no room in the layout.
        if (img.isNull())
            return QSizeF(0, 0);
        const QTextImageFormat f = format.toImageFormat();
        // The natural size is given in device-independent pixels; a width or height set in the tag
        // replaces each side on its own.
        QSizeF size = QSizeF(img.size()) / img.devicePixelRatio();
        if (f.width() > 0)
            size.setWidth(f.width());
        if (f.height() > 0)
            size.setHeight(f.height());
        // Each side is capped on its own: a 3000 x 100 picture becomes 2000 x 100, so its aspect
        // ratio is not kept.
        return size.boundedTo(QSizeF(MaxPictureSide, MaxPictureSide));
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int, const QTextFormat &format) override
    {
        const QImage img = image(doc, format);
        if (!img.isNull())
            painter->drawImage(rect, img);
    }

private:
    static constexpr qreal MaxPictureSide = 2000;

    static QImage image(QTextDocument *doc, const QTextFormat &format)
    {
        const QUrl name(format.toImageFormat().name());
        if (!IsProgramResource(name))
            return QImage();
        // The document's resource lookup uses the loadResource override when the document is the
        // filtering subclass. Whatever comes back is converted from an image, a pixmap or encoded
        // bytes.
        const QVariant data = doc->resource(QTextDocument::ImageResource, name);
        if (data.userType() == QMetaType::QImage)
            return data.value<QImage>();
        if (data.userType() == QMetaType::QPixmap)
            return data.value<QPixmap>().toImage();
        if (data.userType() == QMetaType::QByteArray)
            return QImage::fromData(data.toByteArray());
        return QImage();
    }
};

} // namespace

bool IsProgramResource(const QUrl &name)
{
    if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return name.host().isEmpty() && name.path().startsWith(QLatin1Char('/'));
    // Without a scheme the path must start with ":/". A plain "a.png" or any file or http address
    // fails.
    return name.scheme().isEmpty() && name.host().isEmpty() && name.path().startsWith(QLatin1String(":/"));
}

QString VxHtmlToRichText(const QString &html)
{
    static const QRegularExpression fontTag(QStringLiteral("<font\\b([^>]*)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral("\\b(bgcolor|color)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    // Text outside the font tags is copied unchanged; each tag is rebuilt.
    auto tags = fontTag.globalMatch(html);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        out += html.mid(last, tag.capturedStart() - last);
        last = tag.capturedEnd();
        QString rest = tag.captured(1);
        QString style;
        auto attrs = attribute.globalMatch(tag.captured(1));
        while (attrs.hasNext()) {
            const auto a = attrs.next();
            // The value is taken from the double-quoted, single-quoted or bare form, whichever
            // matched.
            QString value = a.captured(3);
            if (value.isEmpty()) value = a.captured(4);
            if (value.isEmpty()) value = a.captured(5);
            const bool background = a.captured(1).compare(QLatin1String("bgcolor"), Qt::CaseInsensitive) == 0;
            style += (background ? QStringLiteral("background-color:") : QStringLiteral("color:"))
                     + colourValue(value) + QLatin1Char(';');
        }
        // color and bgcolor are removed and all other attributes are kept. For example, ' size=2
        // bgcolor="#ffff00"' becomes ' size=2 style="background-color:#ffff00;"'. A tag with no
        // attributes stays "<font>".
        rest.remove(attribute);
        out += QStringLiteral("<font") + rest.trimmed().prepend(rest.trimmed().isEmpty() ? QString() : QStringLiteral(" "))
               + (style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style)) + QLatin1Char('>');
    }
    out += html.mid(last);
    return WrapLooseListItems(out);
}

QString WrapLooseListItems(const QString &html)
{
    // Tokens are tags, runs of text, or a lone '<' that opens no tag.
    static const QRegularExpression token(QStringLiteral("<\\s*(/?)\\s*([a-zA-Z0-9]*)[^>]*>|[^<]+|<"));
    QString out;
    int depth = 0;          // lists the text opens itself
    bool loose = false;     // inside a list opened here
    bool itemEnded = false; // the last loose item was closed
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString whole = m.captured(0);
        const bool tag = whole.startsWith(QLatin1Char('<')) && whole.size() > 1;
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (tag && (name == QLatin1String("ul") || name == QLatin1String("ol"))) {
            // Counts the lists the text opens itself, clamped at zero so stray closing tags cannot
            // make it negative.
            depth = qMax(0, depth + (closing ? -1 : 1));
        } else if (tag && name == QLatin1String("li") && depth == 0) {
            // The first opening li outside any list starts a ul; later items join it.
            if (!closing && !loose) {
                out += QStringLiteral("<ul>");
                loose = true;
            }
            // Records whether the last li token closed an item, which decides whether the next
            // content ends the list.
            itemEnded = closing;
        } else if (loose && itemEnded && depth == 0 && (tag || !whole.trimmed().isEmpty())) {
            // Anything after a closed item ends the list.
            out += QStringLiteral("</ul>");
            // Whitespace between items keeps the list open. Unclosed items keep what follows
            // inside them: "<li>a</li><li>b</li><p>x" becomes "<ul><li>a</li><li>b</li></ul><p>x",
            // but "<li>a<p>x" keeps the p in the list.
            loose = false;
        }
        out += whole;
    }
    // A list still open at the end of the text is closed.
    if (loose)
        out += QStringLiteral("</ul>");
    return out;
}

TVxHtmlLabel::TVxHtmlLabel(QWidget *parent) : QWidget(parent), m_doc(new TResourceFreeDocument(this))
{
    resize(150, 150);
    FDefBackground = palette().color(QPalette::Button);
    // The document adds no margin of its own; only MarginWidth and MarginHeight pad the text.
    m_doc->setDocumentMargin(0);
    // The handler is owned by the document and replaces the handler Qt uses for pictures.
    m_doc->documentLayout()->registerHandler(QTextFormat::ImageObject, new TProgramImageHandler(m_doc));
    // Mouse tracking lets mouseMoveEvent switch the cursor without a button held down.
    setMouseTracking(true);
    ApplyDefaults();
}

TVxHtmlLabel::~TVxHtmlLabel() = default;

void TVxHtmlLabel::ApplyDefaults()
{
    m_doc->setDefaultFont(font());
    // The default style sheet applies only to HTML set after it, which is why callers run ShowText
    // afterwards.
    m_doc->setDefaultStyleSheet(QStringLiteral("a { color: %1; }").arg(FDefHotSpotColor.name()));
}

void TVxHtmlLabel::SetText(const QString &text)
{
    if (text == FText)
        return;
    FText = text;
    ShowText();
}

void TVxHtmlLabel::ShowText()
{
    m_doc->setHtml(VxHtmlToRichText(FText));
    Relayout();
}

void TVxHtmlLabel::Relayout()
{
    // The width is clamped at zero; at 150 pixels with a margin of 10 the text wraps at 140.
    m_doc->setTextWidth(qMax(0, width() - FMarginWidth));
    UpdateAutoSize();
    update();
}

void TVxHtmlLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TVxHtmlLabel::SetAutoSize(TAutoSize value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    UpdateAutoSize();
}

void TVxHtmlLabel::SetDefBackground(const QColor &color)
{
    FDefBackground = color;
    update();
}

void TVxHtmlLabel::SetDefHotSpotColor(const QColor &color)
{
    FDefHotSpotColor = color;
    ApplyDefaults();
    ShowText();
}

void TVxHtmlLabel::SetMarginWidth(int value)
{
    FMarginWidth = qMax(0, value);
    Relayout();
}

void TVxHtmlLabel::SetMarginHeight(int value)
{
    FMarginHeight = qMax(0, value);
    Relayout();
}

void TVxHtmlLabel::UpdateAutoSize()
{
    // Empty text keeps the current size. The flag stops re-entry: resize() raises resizeEvent,
    // which would call Relayout and then this method again.
    if (!AllowUpdateAutoSize || FText.isEmpty())
        return;
    AllowUpdateAutoSize = false;
    if (FAutoSize == azWidth) {
        // The widest line without wrapping.
        m_doc->setTextWidth(-1);
        const int w = qCeil(m_doc->idealWidth());
        if (w > 0) {
            // An ideal width of 212.3 with a margin of 10 gives a control 223 pixels wide.
            resize(w + FMarginWidth, height());
        }
        // Wrapping is restored at the new width before anything else lays the text out.
        m_doc->setTextWidth(qMax(0, width() - FMarginWidth));
    } else if (FAutoSize == azHeight) {
        // The height is measured at the current wrapping width.
        const int h = qCeil(m_doc->size().height());
        if (h > 0)
            resize(width(), h + FMarginHeight);
    }
    AllowUpdateAutoSize = true;
}

void TVxHtmlLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Skipped while UpdateAutoSize itself resizes, because it re-lays out the text itself.
    if (AllowUpdateAutoSize)
        Relayout();
}

void TVxHtmlLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The dialog's font reaches the HTML.
        ApplyDefaults();
        ShowText();
    }
}

void TVxHtmlLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!FTransparent)
        p.fillRect(rect(), FDefBackground);
    // Integer halves, so a margin of 5 gives an offset of 2.
    p.translate(FMarginWidth / 2, FMarginHeight / 2);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    // Plain text follows the widget's WindowText colour; links keep the style sheet colour.
    ctx.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    // The clip is in document coordinates, hence the shift back by the same offset.
    ctx.clip = QRectF(rect().translated(-FMarginWidth / 2, -FMarginHeight / 2));
    m_doc->documentLayout()->draw(&p, ctx);
}

QString TVxHtmlLabel::LinkAt(const QPoint &pos) const
{
    // Undoes the paint offset so the hit test matches the drawing: with margins of 10 and 5, the
    // point (20,10) is tested at (15,8).
    return m_doc->documentLayout()->anchorAt(QPointF(pos) - QPointF(FMarginWidth / 2, FMarginHeight / 2));
}

void TVxHtmlLabel::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(LinkAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void TVxHtmlLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press records a link; any other press clears it.
    m_pressedLink = event->button() == Qt::LeftButton ? LinkAt(event->position().toPoint()) : QString();
    QWidget::mousePressEvent(event);
}

void TVxHtmlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const QString link = event->button() == Qt::LeftButton ? LinkAt(event->position().toPoint()) : QString();
    // A press on one link and a release on another, or on nothing, emits no signal.
    if (!link.isEmpty() && link == m_pressedLink) {
        bool handled = false;
        Q_EMIT OnHotSpotClick(this, link, handled);
    }
    // Cleared after every release, so a stale press cannot pair with a later release.
    m_pressedLink.clear();
    QWidget::mouseReleaseEvent(event);
}

#include "VxHTMLLabel.moc"
