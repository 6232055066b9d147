/*
 * Turns a device language code or a stored choice into an id and uses that id to pick a text from
 * the dictionary. A stored choice wins over the device language, and the lookup writes the result
 * to the shared LanguageID.
 */
#include "app/language.h"

#include "app/game_application.h"
#include "app/globals.h"
#include "core/application.h"
#include "store/key_value_store.h"
#include "store/plist.h"

// The order is fixed by the ids in isOfferedLanguage, the stored choice and the dictionary's
// arrays, so inserting or sorting entries would shift languages.
const char* const LanguageCodeTable[kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de",   //  0..10
    "el", "em", "en", "eo", "es", "et", "fa", "fi", "fr", "he", "hi",   // 11..21
    " hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", " lv", "mk", // 22..32
    "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl",   // 33..43
    "sq", "sr", "sv", "ta", "te", " th", "tr", "uk", "ur", "vi", "zh",  // 44..54
};

// Case and region suffixes count: "de" gives 10, while "DE" and "de-AT" give 13.
int languageIdFromCode(const std::string& code) {
  for (int id = 0; id < kLanguageCount; ++id)
    if (code == LanguageCodeTable[id]) return id;
  return kEnglishId;
}

bool isOfferedLanguage(int id) {
  switch (id) {
    case 2: case 10: case 13: case 15: case 19: case 21:
    case 26: case 29: case 34: case 41: case 54:
      return true;
    default:
      return false;
  }
}

int storedLanguageChoice() {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  if (!store.getBool("IsLocalAppLanguage") || !store.has("MyMultiLanguageID")) return -1;
  const int id = store.getInt("MyMultiLanguageID", -1);
  return isOfferedLanguage(id) ? id : -1;
}

std::string WexMultiLanguageString(std::string key) {
  auto* app = dynamic_cast<GameApplication*>(tide::Application::getInstance());
  LanguageID = app ? app->getCurrentLanguageID() : kEnglishId;
  if (const int picked = storedLanguageChoice(); picked >= 0) LanguageID = picked;
  // The range check comes before the cast below, which would turn a negative id into a huge index.
  if (!towerPositions || LanguageID < 0 || LanguageID >= kLanguageCount) return std::string();
  const tide::PlistValue& entries = (*towerPositions)[key];
  if (entries.kind() != tide::PlistValue::Kind::Array) return std::string();
  const tide::PlistValue& text = entries[static_cast<std::size_t>(LanguageID)];
  if (text.kind() != tide::PlistValue::Kind::String) return std::string();
  return text.asString();
}
