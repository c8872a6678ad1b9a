#pragma once

#include "i18n/Sprache.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class TMainDlg;

namespace wizard {

// The language of the window: --language first, then the setting, then the system.
sprache::TSprache fensterSprache(std::optional<sprache::TSprache> aufruf, const QString &einstellung);

// Holds the window of the run. A language chosen in the window takes effect
// at once: the window writes its settings and is built anew in that
// language, on the page it showed, with the picture it had loaded.
class TFensterHalter : public QObject {
    Q_OBJECT
public:
    explicit TFensterHalter(const QString &picture);
    ~TFensterHalter() override;
    TMainDlg *Fenster() const { return m_fenster.get(); }

signals:
    // A new window stands in place of the old one.
    void neuGebaut();

private:
    void bauen(const QString &picture);
    void neuBauen();
    std::unique_ptr<TMainDlg> m_fenster;
};

// The program's main block: command-line modes run without a window,
// otherwise the wizard window runs until it is closed.
int programMain(int argc, char **argv);

// The windows are laid out for a 9-point sans serif of the width of Segoe
// UI; Liberation Sans comes closest where it is installed, else the
// desktop's own font stays.
void installDesignFont();

} // namespace wizard
