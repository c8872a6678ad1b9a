/*
 * Collects Qt's warnings and critical messages into the living WarnungenSammeln through a message
 * handler that also passes every message on to the handler installed before it.
 */
#include "poster/DecoderWarnungen.h"

#include <QtGlobal>

namespace ladung {

namespace {

QStringList *g_warnungen = nullptr;
QtMessageHandler g_vorherigerHandler = nullptr;

void warnungSammeln(QtMsgType typ, const QMessageLogContext &ctx, const QString &text)
{
    if (g_warnungen && (typ == QtWarningMsg || typ == QtCriticalMsg))
        g_warnungen->append(text);
    if (g_vorherigerHandler)
        g_vorherigerHandler(typ, ctx, text);
}

} // namespace

WarnungenSammeln::WarnungenSammeln()
{
    g_warnungen = &m_warnungen;
    // The previous handler is kept so messages still reach it and the destructor can put it back.
    g_vorherigerHandler = qInstallMessageHandler(warnungSammeln);
}

WarnungenSammeln::~WarnungenSammeln()
{
    qInstallMessageHandler(g_vorherigerHandler);
    g_warnungen = nullptr;
}

} // namespace ladung
