/*
 * Reads whole files, keeps timestamped copies aside, replaces files through a temporary one and
 * creates folders, using POSIX calls directly. Failures come back as a result holding the errno
 * value and a text that names the path. Both the copy and the replacement follow symbolic links
 * first, so they act on the file behind a link and leave the link in place. A caller that wants
 * the old content kept must call KeepAside before AtomicReplace, which makes no copy itself.
 */
#include "engine/device/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rr {

namespace {

// The code is passed in rather than read from errno here, because callers clean up with close and
// unlink first, and those may overwrite errno.
IoResult Fail(int code, const std::string& what, const std::string& path) {
  IoResult r;
  r.code = code;
  r.error = what + " " + path + ": " + std::strerror(code);
  return r;
}

IoResult Ok() {
  IoResult r;
  r.ok = true;
  return r;
}

// One write may take only part of the data: if 4096 of 10000 bytes go out, p moves on by 4096 and
// the loop retries with 5904. Empty input succeeds without a write.
bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A bare name such as "a.json" has an empty parent, which open would reject, so it becomes ".".
std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

ReadResult FileIO::ReadAll(const std::string& path) {
  ReadResult r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    static_cast<IoResult&>(r) = Fail(errno, "cannot open", path);
    return r;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      static_cast<IoResult&>(r) = Fail(e, "cannot read", path);
      // Drops the chunks read before the error, so a failed read can't pass for a shorter file.
      r.bytes.clear();
      return r;
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  r.ok = true;
  return r;
}

std::string FileIO::ResolveLinks(const std::string& path) {
  std::filesystem::path p(path);
  std::error_code ec;
  // A loop of links ends here too: the last name reached is used.
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
    std::filesystem::path target = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    // A relative target counts from the folder holding the link: /a/b pointing to c gives /a/c.
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.string();
}

IoResult FileIO::KeepAside(const std::string& original, std::string* keptAs) {
  const std::string path = ResolveLinks(original);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".bak-" + stamp;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    // link fails with EEXIST instead of overwriting, so an earlier copy survives and the next
    // suffix, starting at -2, is tried. The new name shares the original's data, which stays
    // intact when AtomicReplace renames another file over the path; writing into the original in
    // place would change both.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (keptAs) *keptAs = aside;
      return Ok();
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS)
      return Fail(errno, "cannot keep a copy of", path);
    // No hard links here: a copy, flushed before the original may be replaced.
    ReadResult old = ReadAll(path);
    if (!old) return old;
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(errno, "cannot create", aside);
    }
    const bool ok = WriteFully(fd, old.bytes) && ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!ok) {
      ::unlink(aside.c_str());
      return Fail(e, "cannot write", aside);
    }
    if (keptAs) *keptAs = aside;
    return Ok();
  }
  return Fail(EEXIST, "no free name for a copy of", path);
}

IoResult FileIO::AtomicReplace(const std::string& linkOrPath, std::string_view bytes) {
  const std::string path = ResolveLinks(linkOrPath);
  // The process id and a counter keep two writers (two clients sharing a folder, or two threads)
  // from ever writing into the same temporary file.
  static std::atomic<unsigned> counter{0};
  // The temporary file sits beside the target because rename can't cross file systems.
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(errno, "cannot create", tmp);
  if (!WriteFully(fd, bytes)) {
    int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(e, "cannot write", tmp);
  }
  // Flushed before the rename, or a crash could leave the final name pointing at incomplete data.
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(e, "cannot flush", tmp);
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return Fail(e, "cannot close", tmp);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return Fail(e, "cannot rename over", path);
  }
  // The rename itself lives in the folder's entry list: flush that too, or a power cut could bring
  // back the old name after the call said it was done.
  const std::string folder = FolderOf(path);
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on a failure no longer means the old content is still there: the rename has already
  // happened.
  if (dfd < 0) return Fail(errno, "cannot open folder", folder);
  int rc = ::fsync(dfd);
  int e = errno;
  ::close(dfd);
  // EINVAL is tolerated because some file systems don't support fsync on a folder.
  if (rc != 0 && e != EINVAL) return Fail(e, "cannot flush folder", folder);
  return Ok();
}

IoResult FileIO::CreateFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return Fail(ec.value(), "cannot create folder", path);
  if (!std::filesystem::is_directory(path, ec)) return Fail(ENOTDIR, "not a folder:", path);
  return Ok();
}

}  // namespace rr
