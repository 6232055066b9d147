#pragma once
// Language ids and the localised-text lookup. A language id is the index of its
// code in LanguageCodeTable; the same id indexes the per-key string arrays of
// "MultiLanguage.plist".
#include <string>

inline constexpr int kLanguageCount = 55;
inline constexpr int kEnglishId = 13;

// Index = language id. Entries 22, 31 and 49 carry a leading blank and so never
// equal a two-letter code.
extern const char* const LanguageCodeTable[kLanguageCount];

// The first id whose code equals `code` exactly; 13 when none does.
int languageIdFromCode(const std::string& code);

// One of the eleven languages the language popup offers.
bool isOfferedLanguage(int id);

// The language the player picked, as the store holds it: the id when the
// "IsLocalAppLanguage" flag is set and "MyMultiLanguageID" holds one of the
// offered ids; -1 otherwise (no choice, or a damaged store's flag without a
// usable id), so the caller goes on as if nothing had been picked.
int storedLanguageChoice();

// The text of `key` in the current language. LanguageID becomes the device's id,
// or the stored choice when there is one. A missing dictionary, a missing key, an
// array without that entry or an id outside the array give the empty text.
std::string WexMultiLanguageString(std::string key);
