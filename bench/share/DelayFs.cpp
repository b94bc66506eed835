// A folder seen through FUSE as a network share sees it: every call answered after a delay, and
// reads sharing one capped rate. Calls are served on many threads at once, as a share answers
// requests in flight together. The kernel keeps names and attributes for ATTR_S seconds (1 by
// default, as a share's client keeps them); with 0 a share that keeps no attributes is seen,
// where each look at a file (a stat) is a call to the share.
//
// Usage: delayfs BACKING MOUNTPOINT DELAY_MS RATE_MB_PER_S [ATTR_S]   (stays in the foreground;
// unmount with fusermount3 -u MOUNTPOINT)
#define FUSE_USE_VERSION 31
#include <fuse3/fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string backing;
std::chrono::microseconds delay{0};
double bytesPerSecond = 0;   // 0: no cap
double attributeSeconds = 1;
std::mutex rateGuard;
Clock::time_point lineFreeAt;   // when the capped line has sent what was asked of it so far

std::string real(const char *path) { return backing + path; }

// The round trip every call pays.
void answerLate() { std::this_thread::sleep_for(delay); }

// A read of `bytes` waits its turn on the line, as on a link of limited speed.
void sendOverLine(size_t bytes)
{
    if (bytesPerSecond <= 0)
        return;
    Clock::time_point done;
    {
        const std::lock_guard<std::mutex> lock(rateGuard);
        const auto now = Clock::now();
        const auto cost = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(bytes) / bytesPerSecond));
        lineFreeAt = std::max(lineFreeAt, now) + cost;
        done = lineFreeAt;
    }
    std::this_thread::sleep_until(done);
}

int result(int r) { return r < 0 ? -errno : r; }

int fsGetattr(const char *path, struct stat *st, fuse_file_info *fi)
{
    answerLate();
    return result(fi ? ::fstat(int(fi->fh), st) : ::lstat(real(path).c_str(), st));
}

int fsAccess(const char *path, int mask)
{
    answerLate();
    return result(::access(real(path).c_str(), mask));
}

int fsReadlink(const char *path, char *buf, size_t size)
{
    answerLate();
    const ssize_t n = ::readlink(real(path).c_str(), buf, size - 1);
    if (n < 0)
        return -errno;
    buf[n] = 0;
    return 0;
}

int fsReaddir(const char *path, void *buf, fuse_fill_dir_t fill, off_t, fuse_file_info *, fuse_readdir_flags)
{
    answerLate();
    DIR *dir = ::opendir(real(path).c_str());
    if (!dir)
        return -errno;
    while (dirent *e = ::readdir(dir)) {
        struct stat st {};
        st.st_ino = e->d_ino;
        st.st_mode = mode_t(e->d_type) << 12;
        if (fill(buf, e->d_name, &st, 0, fuse_fill_dir_flags(0)))
            break;
    }
    ::closedir(dir);
    return 0;
}

int fsOpen(const char *path, fuse_file_info *fi)
{
    answerLate();
    const int fd = ::open(real(path).c_str(), fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = uint64_t(fd);
    return 0;
}

int fsCreate(const char *path, mode_t mode, fuse_file_info *fi)
{
    answerLate();
    const int fd = ::open(real(path).c_str(), fi->flags, mode);
    if (fd < 0)
        return -errno;
    fi->fh = uint64_t(fd);
    return 0;
}

int fsRead(const char *, char *buf, size_t size, off_t offset, fuse_file_info *fi)
{
    answerLate();
    const ssize_t n = ::pread(int(fi->fh), buf, size, offset);
    if (n < 0)
        return -errno;
    sendOverLine(size_t(n));
    return int(n);
}

int fsWrite(const char *, const char *buf, size_t size, off_t offset, fuse_file_info *fi)
{
    answerLate();
    sendOverLine(size);
    return result(int(::pwrite(int(fi->fh), buf, size, offset)));
}

int fsRelease(const char *, fuse_file_info *fi)
{
    ::close(int(fi->fh));
    return 0;
}

int fsFsync(const char *, int dataOnly, fuse_file_info *fi)
{
    answerLate();
    return result(dataOnly ? ::fdatasync(int(fi->fh)) : ::fsync(int(fi->fh)));
}

int fsStatfs(const char *path, struct statvfs *st)
{
    answerLate();
    return result(::statvfs(real(path).c_str(), st));
}

int fsUnlink(const char *path)
{
    answerLate();
    return result(::unlink(real(path).c_str()));
}

int fsMkdir(const char *path, mode_t mode)
{
    answerLate();
    return result(::mkdir(real(path).c_str(), mode));
}

int fsRmdir(const char *path)
{
    answerLate();
    return result(::rmdir(real(path).c_str()));
}

int fsRename(const char *from, const char *to, unsigned int flags)
{
    answerLate();
    if (flags)
        return -EINVAL;
    return result(::rename(real(from).c_str(), real(to).c_str()));
}

int fsChmod(const char *path, mode_t mode, fuse_file_info *fi)
{
    answerLate();
    return result(fi ? ::fchmod(int(fi->fh), mode) : ::chmod(real(path).c_str(), mode));
}

int fsChown(const char *path, uid_t uid, gid_t gid, fuse_file_info *fi)
{
    answerLate();
    return result(fi ? ::fchown(int(fi->fh), uid, gid) : ::lchown(real(path).c_str(), uid, gid));
}

int fsTruncate(const char *path, off_t size, fuse_file_info *fi)
{
    answerLate();
    return result(fi ? ::ftruncate(int(fi->fh), size) : ::truncate(real(path).c_str(), size));
}

int fsUtimens(const char *path, const timespec tv[2], fuse_file_info *fi)
{
    answerLate();
    return result(fi ? ::futimens(int(fi->fh), tv) : ::utimensat(AT_FDCWD, real(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

void *fsInit(fuse_conn_info *, fuse_config *cfg)
{
    cfg->entry_timeout = std::max(1.0, attributeSeconds);
    cfg->attr_timeout = attributeSeconds;
    cfg->negative_timeout = 0;
    cfg->kernel_cache = 0;
    // Each name is a file of its own (node numbers of FUSE's, not the backing inodes).
    cfg->use_ino = 0;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT DELAY_MS RATE_MB_PER_S [ATTR_S]\n", argv[0]);
        return 2;
    }
    char *resolved = ::realpath(argv[1], nullptr);
    if (!resolved) {
        std::perror(argv[1]);
        return 1;
    }
    backing = resolved;
    std::free(resolved);
    delay = std::chrono::microseconds(long(std::atof(argv[3]) * 1000));
    bytesPerSecond = std::atof(argv[4]) * 1e6;
    if (argc == 6)
        attributeSeconds = std::max(0.0, std::atof(argv[5]));

    fuse_operations ops {};
    ops.getattr = fsGetattr;
    ops.access = fsAccess;
    ops.readlink = fsReadlink;
    ops.readdir = fsReaddir;
    ops.open = fsOpen;
    ops.create = fsCreate;
    ops.read = fsRead;
    ops.write = fsWrite;
    ops.release = fsRelease;
    ops.fsync = fsFsync;
    ops.statfs = fsStatfs;
    ops.unlink = fsUnlink;
    ops.mkdir = fsMkdir;
    ops.rmdir = fsRmdir;
    ops.rename = fsRename;
    ops.chmod = fsChmod;
    ops.chown = fsChown;
    ops.truncate = fsTruncate;
    ops.utimens = fsUtimens;
    ops.init = fsInit;

    char name[] = "delayfs", foreground[] = "-f", opt[] = "-o", opts[] = "fsname=delayfs,max_threads=64";
    char *fuseArgv[] = {name, foreground, opt, opts, argv[2], nullptr};
    return fuse_main(5, fuseArgv, &ops, nullptr);
}
