#pragma once

#include "vxlib/colour/zqColorPickerMath.h"

#include <QFrame>
#include <QImage>
#include <QWidget>
#include <array>

class QLineEdit;

// What a gradient panel of the harmonic picker shows.
enum TGradientType { tSatLum, tHue };

// One gradient of the picker: the saturation/value field of the current hue
// or the hue strip, with a circle marker inverted onto it.
class TzqGraphicPanel : public QWidget {
    Q_OBJECT
public:
    TzqGraphicPanel(TGradientType type, QWidget *parent);

    TGradientType GradientType() const { return fGradientType; }
    const THSL &HSL() const { return fHSL; }
    // The strip moves its marker; the field moves it and, for a new hue,
    // renders its gradient anew.
    void SetHSL(const THSL &value);
    QCursor PickCursor() const { return fPickCursor; }
    void SetPickCursor(const QCursor &value);
    // Where the marker's centre is drawn (clamped into the panel).
    QPoint MarkerPos() const;
    const QImage &Bitmap() const { return fBitmap; }

signals:
    void OnHSLChange(TzqGraphicPanel *Sender, const THSL &HSL);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Render();
    void PickAt(QPoint p);
    void MoveMarker(int x, int y);

    TGradientType fGradientType;
    QImage fBitmap;
    THSL fHSL;
    int fOldX = 0;
    int fOldY = 0;
    QCursor fPickCursor;
};

// Three small edits for R, G and B, decimal or hexadecimal.
class TzqRGBEditPanel : public QWidget {
    Q_OBJECT
public:
    explicit TzqRGBEditPanel(QWidget *parent);

    TColor PickColor() const { return fPickColor; }
    const THSL &HSL() const { return fHSL; }
    // Writes the edits without reporting it.
    void SetHSL(const THSL &value);
    bool HexEdit() const { return fHexEdit; }
    // Converts the three texts to the other number form.
    void SetHexEdit(bool value);
    QLineEdit *Edit(int i) const { return fRGBEdit[size_t(i)]; }

signals:
    void OnHSLChange(TzqRGBEditPanel *Sender, const THSL &HSL);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int ValueOf(const QString &text) const;
    QString TextOf(int value) const;
    void EditChanged();
    void WriteEdits(int r, int g, int b);

    std::array<QLineEdit *, 3> fRGBEdit{};
    THSL fHSL;
    bool fHexEdit = false;
    TColor fPickColor = 0;
    bool fRGBEditIgnoreChange = false;
};

// Choosing a colour by hue, saturation and value: a square field (x the
// saturation, y the value) over a thin hue strip, and optionally a row of
// R, G, B edits. Every change by the user emits OnColorChange; writing
// PickColor does not.
class TzqColorPicker : public QFrame {
    Q_OBJECT
public:
    explicit TzqColorPicker(QWidget *parent = nullptr);

    TColor PickColor() const { return fRGBEditPanel->PickColor(); }
    void SetPickColor(TColor value);
    QCursor PickCursor() const { return fSatLumPanel->PickCursor(); }
    void SetPickCursor(const QCursor &value);
    bool AutoHeight() const { return fAutoHeight; }
    void SetAutoHeight(bool value);
    bool EditVisible() const { return fEditVisible; }
    void SetEditVisible(bool value);
    bool HexEdit() const { return fRGBEditPanel->HexEdit(); }
    void SetHexEdit(bool value) { fRGBEditPanel->SetHexEdit(value); }

    TzqGraphicPanel *SatLumPanel() const { return fSatLumPanel; }
    TzqGraphicPanel *HuePanel() const { return fHuePanel; }
    TzqRGBEditPanel *RGBEditPanel() const { return fRGBEditPanel; }

signals:
    void OnColorChange(TzqColorPicker *Sender, TColor Color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyAutoHeight();

    TzqGraphicPanel *fSatLumPanel = nullptr;
    TzqGraphicPanel *fHuePanel = nullptr;
    TzqRGBEditPanel *fRGBEditPanel = nullptr;
    bool fAutoHeight = true;
    bool fEditVisible = true;
};
