#pragma once

// Waiting for windows that run their own event loops (modal dialogs, network
// checks), and readable gtest output for Qt's strings.
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(", ").toStdString() << ']'; }

// Runs `step` once on the modal dialog of type T when it is shown and
// records whether one came at all; stops with the returned watcher.
template <class T>
std::unique_ptr<QTimer> onModal(std::function<void(T &)> step, bool *seen = nullptr)
{
    auto timer = std::make_unique<QTimer>();
    QTimer *t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, step, seen] {
        if (auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget()); dlg && dlg->isVisible()) {
            t->stop();
            if (seen) *seen = true;
            step(*dlg);
        }
    });
    t->start(20);
    return timer;
}

// Calls `tick` every few milliseconds until it returns false (also while
// a dialog runs its work in nested event loops); stops with the watcher.
inline std::unique_ptr<QTimer> every(std::function<bool()> tick)
{
    auto timer = std::make_unique<QTimer>();
    QTimer *t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, tick] {
        if (!tick())
            t->stop();
    });
    t->start(5);
    return timer;
}

// Processes events until `cond` holds or `ms` have passed; returns `cond`.
inline bool waitFor(const std::function<bool()> &cond, int ms = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(20);
    return cond();
}

// Waits until every event posted before the call has been handled, with
// all it started (a queued check and the dialogs it ran); false when that
// takes longer than `ms`. What has not happened by then will not happen.
inline bool waitForPosted(int ms = 15000)
{
    auto reached = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
    return waitFor([reached] { return *reached; }, ms);
}
