#pragma once
// The game's key-value store: bool, int, float, double and string values under
// any text key, kept in one file in the writable directory. One per process.
//
// Reads of an absent key give false, 0, 0.0, "" or the caller's default. A key
// holding another type converts where that makes sense: numbers and bools into
// each other, a string that is a whole number into a number, a number into its
// decimal text.
//
// The file is written only by flush(), crash-safely: temporary file, sync,
// rename. A file that does not parse is moved aside (".broken" appended) with a
// log line naming it; the store starts with the entries read cleanly before the
// damage (none when the file is not a store file at all).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tide {

class KeyValueStore {
 public:
  using Value = std::variant<bool, int, float, double, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  static KeyValueStore& get();

  // The store's file. Default: "<writable directory>store.kv". When the file
  // changes (set here, or a new writable directory), what is in memory is
  // dropped and the new file is read at the next access.
  void setFilePath(const std::string& path);
  std::string filePath();

  bool getBool(std::string_view key, bool def = false);
  int getInt(std::string_view key, int def = 0);
  float getFloat(std::string_view key, float def = 0.0f);
  double getDouble(std::string_view key, double def = 0.0);
  std::string getString(std::string_view key, const std::string& def = std::string());

  // Each write is traced {"ev":"store","op":"set","key":K,"value":V}.
  void setBool(std::string_view key, bool v);
  void setInt(std::string_view key, int v);
  void setFloat(std::string_view key, float v);
  void setDouble(std::string_view key, double v);
  void setString(std::string_view key, const std::string& v);

  bool has(std::string_view key);
  // Everything stored (driver queries).
  const Entries& entries();

  // Whether flush() waits for the data to reach the disk (the default). A run in
  // a throwaway directory (a headless driver's temporary one) turns it off: the
  // write stays atomic, only the power-loss durability of files about to be
  // deleted is given up.
  void setSyncedWrites(bool synced) { synced_ = synced; }
  bool syncedWrites() const { return synced_; }

  // Writes the file; traced. A flush with nothing new to write (the file is still
  // the one this store last wrote, with these very bytes, at least as durably)
  // leaves it alone. {"ev":"store","op":"flush","file":F,"keys":N,"ok":B}.
  bool flush();
  // Drops memory and reads the file again (a relaunch within one process).
  void reload();
  // Empties the store in memory (the file changes at the next flush).
  void clear();

  // The file format, on byte buffers. parse() gives nothing for bytes that are
  // not a complete store file.
  static std::string serialize(const Entries& entries);
  static std::optional<Entries> parse(std::string_view bytes);
  // How far the bytes read: a whole store file, one damaged after its header
  // (`entries` holds the entries before the first bad or cut-off line), or not
  // a store file at all (`entries` empty).
  enum class Reading { Complete, Damaged, NotAStore };
  static Reading read(std::string_view bytes, Entries& entries);

 private:
  KeyValueStore() = default;
  void ensureLoaded();
  void set(std::string_view key, Value v);
  const Value* find(std::string_view key);

  std::string path_;        // empty: the default in the writable directory
  std::string loadedFrom_;  // the file the entries were read from
  Entries entries_;
  bool loaded_ = false;
  bool synced_ = true;
  bool failing_ = false;  // the last write failed (and was logged)

  // The last file this store wrote, to tell when a flush has nothing to do.
  struct Written {
    std::string path, bytes;
    bool synced = false;
    unsigned long long device = 0, inode = 0;
    long long size = -1;
  };
  Written written_;
  static bool sameFile(const Written& w, const std::string& path);
  static void noteFile(Written& w, const std::string& path);
};

}  // namespace tide
