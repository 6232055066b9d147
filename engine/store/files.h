#pragma once
// Files: asset search paths, the writable directory, and whole-file reads and
// writes. One per process.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tide {

class Files {
 public:
  static constexpr const char* kDefaultDataFolder = "tide";
  static Files& get();

  // ---- assets ------------------------------------------------------------------
  // Asset directories, searched in order. A name is looked up exactly as given
  // (blanks, parentheses and case included) under each directory in turn.
  void setSearchPaths(std::vector<std::string> dirs);
  void addSearchPath(const std::string& dir);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // The file a name stands for: a full path ("/...") as given, otherwise the
  // first search directory holding it. Empty when there is no such file.
  std::string fullPathFor(const std::string& name) const;
  // Where a name resolves to and how that file stands, from one look at the
  // file system (a cache tells an unchanged file by it without reading it).
  struct Stamp {
    std::string path;
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modified;
    bool operator==(const Stamp&) const = default;
  };
  // Nothing when the name does not resolve to a regular file.
  std::optional<Stamp> stampFor(const std::string& name) const;
  // Whether the name resolves to an existing regular file.
  bool exists(const std::string& name) const;
  // The bytes of the resolved file; nothing when it is missing or unreadable.
  std::optional<std::string> readFile(const std::string& name) const;
  // The bytes of the file at `path` exactly (no search paths): files of the
  // writable directory are read this way.
  static std::optional<std::string> readPath(const std::string& path);
  // `path` made absolute against the current directory (kept as it is when it
  // already starts with "/" or is empty).
  static std::string absolutePath(const std::string& path);

  // ---- the writable directory -----------------------------------------------
  // Always ends in "/" and is absolute (a relative one is taken against the
  // current directory when set, so later reads and writes do not depend on it).
  // It is created (with its parents) when set and before the first write into
  // it. Default: $XDG_DATA_HOME/FOLDER/, else $HOME/.local/share/FOLDER/,
  // else the current directory, FOLDER being the program's data folder.
  void setWritablePath(const std::string& dir);
  // The data folder the default writable directory is named after ("tide"
  // until the program gives its own). Takes effect when no directory is set.
  void setDataFolder(const std::string& folder) { dataFolder_ = folder; }
  const std::string& dataFolder() const { return dataFolder_; }
  const std::string& writablePath();

  // Writes the whole file at `path` (used as given) atomically: the bytes go to
  // a temporary file beside it ("<path>.tmp.<process id>.<count>", so writers
  // in two processes never share one), which then replaces it by rename, so a reader
  // sees the old content or the new, never a part. With `sync`, the data is on
  // disk before the rename. False on failure, with a log line, or, when `error`
  // is given, the reason there instead (the caller decides what to log).
  static bool writeFileAtomic(const std::string& path, std::string_view bytes, bool sync = false,
                              std::string* error = nullptr);
  // Removes the temporaries of `path` left by writers that no longer run (a
  // process killed between writing and renaming); those of live ones stay.
  static void removeStaleTemporaries(const std::string& path);
  // Creates a directory and its parents; true if it exists afterwards.
  static bool makeDirs(const std::string& dir);
  static bool isRegularFile(const std::string& path);

  // Back to no search paths and the default writable directory and data
  // folder (tests).
  void reset();

 private:
  Files() = default;
  std::vector<std::string> searchPaths_;
  std::string writable_;
  std::string dataFolder_ = kDefaultDataFolder;
};

}  // namespace tide
