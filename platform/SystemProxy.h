#pragma once

#include <QString>

// The proxy the system names for internet access, as a proxy list text:
// "host:port", or per scheme "http=a:80;https=b:8443". Empty when the system
// uses no proxy.
namespace platform {

// Windows: the list of the user's internet settings when they name a proxy.
// Elsewhere: the environment's https_proxy (or HTTPS_PROXY, then all_proxy /
// ALL_PROXY), an address such as "http://proxy:3128/", given as "proxy:3128"
// ("proxy:" when it names no port).
QString systemProxyList();

} // namespace platform
