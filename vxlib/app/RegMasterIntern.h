#pragma once

#include <QtGlobal>

// What the application master's parts share and nobody else needs.

// The one line shown instead of an address the maker's server did not give.
// Translated where it is shown (context "RegMaster").
inline constexpr char ContactFallback[] = QT_TRANSLATE_NOOP("RegMaster", "Unsere Anschrift finden Sie auf unserer Internetseite:");
