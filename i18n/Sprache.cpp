/*
 * Keeps the run's chosen language and maps locale codes and the system's language list to German
 * or English. Setzen stores the choice atomically, sets the default locale, removes the
 * translators it installed last and loads new ones. For German that is only Qt's German catalogue.
 * For English it is the program's and the library's catalogues from the resources. The translators
 * are parented to the application object, so none can be installed before it exists.
 */
#include "i18n/Sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <array>
#include <atomic>

namespace sprache {
namespace {

// Read by Aktuell from any thread; German until Setzen first runs.
std::atomic<TSprache> gAktuell{TSprache::Deutsch};

// The translators installed by the last Setzen, removed by the next.
std::array<QPointer<QTranslator>, 2> gInstalliert;

// False when the catalogue cannot be read. One without entries is not
// installed (Qt would keep it in its list and still answer false).
bool laden(QPointer<QTranslator> &ziel, const QString &datei, const QString &ordner)
{
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(datei, ordner)) {
        delete t;
        return false;
    }
    // An empty catalogue is deleted but still counts as read, and its slot stays null.
    if (t->isEmpty())
        delete t;
    else if (QCoreApplication::installTranslator(t))
        ziel = t;
    return true;
}

} // namespace

std::optional<TSprache> AusKuerzel(QStringView kuerzel)
{
    const QString k = kuerzel.trimmed().toString().toLower();
    const QStringView sprache = QStringView(k).left(2);
    // Accepts a bare two-letter code or one followed by a separator. For example, "de_DE.UTF-8"
    // gives "de", while "deu" or "c" is refused.
    if (k.size() != 2 && !(k.size() > 2 && (k[2] == u'_' || k[2] == u'-' || k[2] == u'.')))
        return std::nullopt;
    if (sprache == u"de") return TSprache::Deutsch;
    if (sprache == u"en") return TSprache::Englisch;
    return std::nullopt;
}

TSprache AusSprachliste(const QStringList &uiSprachen)
{
    for (const QString &l : uiSprachen) {
        if (const auto s = AusKuerzel(l))
            return *s;
    }
    // An empty list, or one with neither German nor English, falls back to English.
    return TSprache::Englisch;
}

TSprache AusSystem() { return AusSprachliste(QLocale::system().uiLanguages()); }

QString Kuerzel(TSprache s) { return s == TSprache::Deutsch ? QStringLiteral("de") : QStringLiteral("en"); }

TSprache Aktuell() { return gAktuell.load(); }

QLocale Formate()
{
    return Aktuell() == TSprache::Deutsch ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates);
}

bool Setzen(TSprache s)
{
    gAktuell = s;
    QLocale::setDefault(Formate());
    if (!QCoreApplication::instance())
        return false;
    // QPointer turns null when Qt has already deleted a translator, so only live ones are removed.
    // Each slot is cleared either way.
    for (auto &t : gInstalliert) {
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        t = nullptr;
    }
    const QString qtOrdner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's own texts are English without a catalogue, the program's German.
    if (s == TSprache::Deutsch)
        return laden(gInstalliert[0], QStringLiteral("qtbase_de"), qtOrdner);
    // Both catalogues are loaded even when the first fails, and true comes back only when both
    // could be read.
    const bool programm = laden(gInstalliert[0], QStringLiteral("tafelix_en"), QStringLiteral(":/i18n"));
    const bool bibliothek = laden(gInstalliert[1], QStringLiteral("vxlib_en"), QStringLiteral(":/i18n"));
    return programm && bibliothek;
}

} // namespace sprache
