/*
 * Turns names into files, reads files whole and replaces them by rename, all through one
 * process-wide object. A lookup checks candidates with stat and hands the first regular file's
 * path to the reader. Writing ignores the search paths: it takes the path as given, creates the
 * parent directories, fills a temporary and renames it. The writable directory is chosen on first
 * use and then kept, so the data folder must be set before that.
 */
#include "store/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/log.h"

namespace tide {

namespace {

// An empty directory becomes "./", since adding a slash alone would point at the root.
std::string withSlash(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string defaultWritable(const std::string& folder) {
  // A variable that is set but empty counts as unset. With /data here and the folder "tide", the
  // result is "/data/tide/".
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return withSlash(x) + withSlash(folder);
  if (const char* h = std::getenv("HOME"); h && *h) {
    return withSlash(h) + ".local/share/" + withSlash(folder);
  }
  return "./";
}

std::optional<std::string> readWhole(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  struct stat st;
  // Checking the open descriptor ties the test to the file being read, even if the path is
  // replaced meanwhile. A directory can be opened read-only, so it is refused here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The size is only a hint for the allocation; the loop reads until end of file, so a file that
  // grows is still read.
  if (st.st_size > 0) out.reserve(std::size_t(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, std::size_t(n));
  }
  ::close(fd);
  return out;
}

// One write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno still holds the reason, which writeFileAtomic picks up.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= std::size_t(n);
  }
  return true;
}

}  // namespace

Files& Files::get() {
  static Files files;
  return files;
}

void Files::setSearchPaths(std::vector<std::string> dirs) {
  searchPaths_.clear();
  // Going through addSearchPath gives each entry its closing slash, which resolve needs to join
  // directory and name.
  for (auto& d : dirs) addSearchPath(d);
}

void Files::addSearchPath(const std::string& dir) { searchPaths_.push_back(withSlash(dir)); }

namespace {

bool statRegular(const std::string& path, struct stat& st) {
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The regular file a name stands for under `dirs`, with its stat; empty when
// there is none.
std::string resolve(const std::vector<std::string>& dirs, const std::string& name,
                    struct stat& st) {
  if (name.empty()) return std::string();
  // A full path as given; no search paths: the current directory.
  if (name.front() == '/' || dirs.empty()) return statRegular(name, st) ? name : std::string();
  for (const auto& dir : dirs) {
    // With "a/" and "b/", the name "x.png" tries "a/x.png", then "b/x.png". A directory called
    // "a/x.png" does not hide a file in "b/".
    std::string p = dir + name;
    if (statRegular(p, st)) return p;
  }
  return std::string();
}

}  // namespace

bool Files::isRegularFile(const std::string& path) {
  struct stat st;
  return statRegular(path, st);
}

std::string Files::fullPathFor(const std::string& name) const {
  struct stat st;
  return resolve(searchPaths_, name, st);
}

std::optional<Files::Stamp> Files::stampFor(const std::string& name) const {
  struct stat st;
  std::string path = resolve(searchPaths_, name, st);
  if (path.empty()) return std::nullopt;
  const auto since = std::chrono::seconds(st.st_mtim.tv_sec) +
                     std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return Stamp{std::move(path), std::uint64_t(st.st_size),
               std::chrono::system_clock::time_point(
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(since))};
}

bool Files::exists(const std::string& name) const { return !fullPathFor(name).empty(); }

std::optional<std::string> Files::readFile(const std::string& name) const {
  std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  return readWhole(path);
}

std::optional<std::string> Files::readPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return readWhole(path);
}

std::string Files::absolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  // In /home/u, "./saves/" becomes "/home/u/saves/" and "./" becomes "/home/u/". Any ".." parts
  // stay as they are.
  std::string rel = path;
  while (rel.starts_with("./")) rel.erase(0, 2);
  if (rel == ".") rel.clear();
  return withSlash(cwd) + rel;
}

void Files::setWritablePath(const std::string& dir) {
  // The inner withSlash turns an empty argument into "./", because absolutePath would hand an
  // empty one back unchanged.
  writable_ = withSlash(absolutePath(withSlash(dir)));
  if (!makeDirs(writable_)) log("files", "cannot create the writable directory %s", writable_.c_str());
}

const std::string& Files::writablePath() {
  // Empty means not chosen yet; reset() brings that state back.
  if (writable_.empty()) {
    writable_ = withSlash(absolutePath(defaultWritable(dataFolder_)));
    makeDirs(writable_);
  }
  return writable_;
}

bool Files::makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Starting one past the last slash skips the leading one: "/a/b/" tries "/a", "/a/b", then the
    // whole string, where EEXIST is harmless.
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) break;
  }
  // EEXIST is also reported for a plain file, so the final stat decides whether a directory is
  // there.
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::writeFileAtomic(const std::string& path, std::string_view bytes, bool sync,
                            std::string* error) {
  if (path.empty()) return false;
  auto fail = [&](int err) {
    if (error) *error = std::strerror(err);
    else log("files", "cannot write %s: %s", path.c_str(), std::strerror(err));
    return false;
  };
  std::string dir = ".";
  if (auto slash = path.rfind('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    makeDirs(dir);
  }
  // A name of this writer's own: two processes writing one file (two games on
  // one data folder) must not truncate or rename away each other's temporary.
  static std::atomic<unsigned long long> written{0};
  // The temporary sits beside its target because rename cannot cross file systems. The first write
  // of "/s/a" by process 41 uses "/s/a.tmp.41.1".
  const std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." +
                          std::to_string(written.fetch_add(1) + 1);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno);
  bool ok = writeAll(fd, bytes);
  // Saved at once, as the close and unlink below may change errno.
  int err = ok ? 0 : errno;
  if (ok && sync && ::fdatasync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // The descriptor is closed even after a failure, but an earlier error is the one kept. Close
  // itself can report a delayed write error.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(err);
  }
  if (sync) {
    // The rename itself is durable once the directory is on disk.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new content is already in place, so a failure here does not change the
    // result.
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

void Files::removeStaleTemporaries(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  const std::string dir = path.substr(0, slash + 1);
  const std::string prefix = path.substr(slash + 1) + ".tmp.";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    // <prefix><process id>.<count>
    const char* digits = e->d_name + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // Zero and negative ids address process groups in kill, so they are skipped along with names
    // that lack digits or the dot.
    if (end == digits || *end != '.' || pid <= 0) continue;
    // Signal 0 only tests that the process exists. EPERM means it runs under another user, so only
    // ESRCH permits removal.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink((dir + e->d_name).c_str());
  }
  ::closedir(d);
}

void Files::reset() {
  searchPaths_.clear();
  writable_.clear();
  dataFolder_ = kDefaultDataFolder;
}

}  // namespace tide
