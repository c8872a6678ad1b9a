/*
 * Lets Qt messages through to the handler installed before only when they are fatal or
 * VerboseMessages is true. InstallMessageFilter puts this filter in place once.
 */
#include "platform/MessageFilter.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace platform {

namespace {

QtMessageHandler g_qtHandler = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg && !VerboseMessages())
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, text);
}

} // namespace

bool VerboseMessages()
{
    // Read at the first call only, so later changes to the environment have no effect.
    static const bool verbose = qEnvironmentVariable("TAFELIX_VERBOSE") == QLatin1String("1");
    return verbose;
}

void InstallMessageFilter()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Keeps the handler replaced here so that messages let through still reach it.
    g_qtHandler = qInstallMessageHandler(filter);
}

} // namespace platform
