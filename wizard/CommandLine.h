#pragma once

#include "platform/DialogService.h"
#include "vxlib/progress/ProgressDlg.h"

#include <QString>
#include <QStringList>

namespace wizard {

// The program without a window: `tafelix --info PICTURE`,
// `tafelix --tiles PICTURE --format I [--landscape|--portrait]`,
// `tafelix --print ...` and `tafelix --help`. JSON goes to stdout, progress
// and messages to stderr. Exit codes: 0 done, 1 error, 2 usage error.

// The first argument is an option: run the command line, not the wizard.
bool isCommandLineMode(int argc, char **argv);

// Creates the (offscreen) application and runs the mode named by argv[1].
int runCommandLine(int argc, char **argv);

// The same for an application that already runs; args without the program name.
int runCommandLineArgs(const QStringList &args);

QString usageText();

// One line to stderr: the text as UTF-8 and a line feed, flushed at once.
void toStderr(const QString &text);

// Progress of loading, cutting and printing as lines on stderr: each new
// caption, then every tenth of the bar.
class TStderrProgress : public TProgressDlg {
public:
    using TProgressDlg::TProgressDlg;

    void Show(QWidget *parentForm, bool resetPos) override;
    void ShowOverMain(bool resetPos) override;
    void Close() override;
    void MainCaption(const QString &caption) override;
    void MainMax(std::int64_t max) override;
    void MainPosition(std::int64_t position) override;

private:
    std::int64_t m_max = 0;
    int m_lastTenth = -1;
    bool m_shown = false;
};

// Message boxes of the engine as lines on stderr, answered as if closed.
// Installs itself for its lifetime and counts what it showed.
class TStderrDialogs final : public platform::DialogService {
public:
    TStderrDialogs();
    ~TStderrDialogs() override;
    platform::MsgResult message(const QString &text, platform::MsgIcon icon,
                                platform::MsgButtons buttons, const QString &caption) override;
    int count() const { return m_count; }

private:
    platform::DialogService *m_before;
    int m_count = 0;
};

} // namespace wizard
