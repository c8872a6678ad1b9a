#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QMovie;

// The animation player of the progress window (272 x 60). It plays either one
// of the standard pictures of a file operation, drawn here, or an animation
// from the program's resources (":/name", any format QMovie reads).
class TVxAnimate : public QWidget {
    Q_OBJECT
public:
    // Same order as TProgressDlg::TAviCommon.
    enum class TCommonKind { None, FindFolder, FindFile, FindComputer, CopyFiles, CopyFile,
                             RecycleFile, EmptyRecycle, DeleteFile };

    explicit TVxAnimate(QWidget *parent = nullptr);
    ~TVxAnimate() override;

    void OpenCommon(TCommonKind kind);
    // Throws EVxError when the program has no such animation.
    void OpenResource(const QString &name);

    bool IsOpen() const;
    bool Active() const { return m_active; }
    void Play();
    void Stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Tick();
    void PaintCommon(class QPainter &p);

    TCommonKind m_kind = TCommonKind::None;
    QMovie *m_movie = nullptr;
    QTimer m_timer;
    int m_frame = 0;
    bool m_active = false;
};
