#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The language of the program's texts. German is the program's own: its
// texts are the source of every catalogue and need none. Every other
// language the system asks for gets English.
namespace sprache {

enum class TSprache { Deutsch, Englisch };

// What the system asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG through
// Qt's list of UI languages): German for the first language that is German
// or English, English when neither is listed, "C" and "POSIX" included.
TSprache AusSystem();
// The same from a list of UI languages as Qt gives them ("de-DE", "fr", "C").
TSprache AusSprachliste(const QStringList &uiSprachen);

// "de" or "en" (any case, "de_DE", "en-GB" and the like accepted); nothing
// for anything else.
std::optional<TSprache> AusKuerzel(QStringView kuerzel);

// "de" or "en".
QString Kuerzel(TSprache s);

// The language set last; German before anything was set.
TSprache Aktuell();

// Sets the language of the whole run: the program's and the library's
// catalogues and Qt's own (its dialogs' buttons), each replacing the one
// installed before, and the default locale for the formats (German's
// "1,5" and 05.08.2020, the US English "1.5" and 8/5/2020). Needs the
// application object for the catalogues; without one only the choice and
// the formats are set, and false comes back.
bool Setzen(TSprache s);

// The locale whose formats the current language uses.
QLocale Formate();

// True when the current language is German.
inline bool IstDeutsch() { return Aktuell() == TSprache::Deutsch; }

} // namespace sprache
