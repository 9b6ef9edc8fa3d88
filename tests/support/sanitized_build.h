#pragma once
// Whether the tests run in a sanitizer build, which runs the programs many
// times slower: there the long tables keep a few of their cases.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
