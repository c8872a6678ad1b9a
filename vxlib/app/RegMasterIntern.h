#pragma once

// What the application master's parts share and nobody else needs.

// The one line shown instead of an address the maker's server did not give.
inline constexpr char ContactFallback[] = "Unsere Anschrift finden Sie auf unserer Internetseite:";
