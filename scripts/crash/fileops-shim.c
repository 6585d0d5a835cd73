/* Preloaded into the game by scripts/power-cut and scripts/kill-loop --step: writes every file operation
 * under one folder to a log, in the order they took effect, and can kill the process right before the
 * N-th changing operation.
 *
 *   FILEOPS_ROOT=/abs/folder   only paths below it are followed (required)
 *   FILEOPS_LOG=/abs/log       one line per operation (optional)
 *   FILEOPS_KILL_AT=N          SIGKILL right before the N-th changing operation (optional, 1-based)
 *
 * Log lines (paths absolute, data as hex; fd numbers are the process's own):
 *   O fd created path      an open below the root (created: 1 when the open made the file)
 *   T fd                   the open truncated the file
 *   W fd offset hex        a write of these bytes at that offset
 *   F fd length            ftruncate
 *   S fd                   fsync or fdatasync (of a file or of a folder)
 *   X fd                   close
 *   R from to              rename (renameat, renameat2 too)
 *   U path                 unlink
 *   M path                 mkdir
 * A file opened with fopen is logged as an open, and at fclose as a truncation to 0 and one write of all
 * its bytes (its stdio writes happen inside the C library, out of reach).
 * Changing operations (counted for FILEOPS_KILL_AT): a creating or truncating open, W, F, S, R, U, M.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define MAX_FDS 4096

/* Held across an operation and its log line together, so the order of lines is the order in which
   followed operations took effect. Recursive, so a thread that already holds it can enter another
   wrapper without blocking on itself. */
static pthread_mutex_t lock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
static int ready, log_fd = -1;
static char root[PATH_MAX];
/* Zero means no usable root was given; below_root then refuses each path and nothing is followed. */
static size_t root_len;
/* changes counts from 1 as operations are about to happen; kill_at 0 never matches, so the process
   is left to run. */
static long kill_at, changes;
/* Indexed by descriptor number. Static storage starts zeroed, so no descriptor counts as followed
   until an open below the root marks it. */
static struct {
    int open;
    int stdio;  /* opened by fopen: its bytes are read back at fclose (stdio writes are not seen) */
    /* Where the next plain write lands, kept here so that W lines can carry an offset. write
       advances it by the bytes really written; pwrite leaves it alone. */
    long offset;
} fds[MAX_FDS];

/* The C library's own functions. The wrappers must go through these pointers, because calling the
   plain name would enter the wrapper again. */
static ssize_t (*real_write)(int, const void*, size_t);
static ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
static int (*real_open)(const char*, int, ...);
static int (*real_openat)(int, const char*, int, ...);
static int (*real_close)(int);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);
static int (*real_ftruncate)(int, off_t);
static int (*real_rename)(const char*, const char*);
static int (*real_renameat)(int, const char*, int, const char*);
static int (*real_renameat2)(int, const char*, int, const char*, unsigned);
static int (*real_unlink)(const char*);
static int (*real_unlinkat)(int, const char*, int);
static int (*real_mkdir)(const char*, mode_t);
static int (*real_mkdirat)(int, const char*, mode_t);
static FILE* (*real_fopen)(const char*, const char*);
static int (*real_fclose)(FILE*);

/* Runs at the top of the exported wrappers or the helpers they call, since the program may reach
   any of them first. Later calls return at once. */
static void setup(void) {
    if (ready) return;
    real_write = dlsym(RTLD_NEXT, "write");
    real_pwrite = dlsym(RTLD_NEXT, "pwrite64");
    real_open = dlsym(RTLD_NEXT, "open64");
    real_openat = dlsym(RTLD_NEXT, "openat64");
    real_close = dlsym(RTLD_NEXT, "close");
    real_fsync = dlsym(RTLD_NEXT, "fsync");
    real_fdatasync = dlsym(RTLD_NEXT, "fdatasync");
    real_ftruncate = dlsym(RTLD_NEXT, "ftruncate64");
    real_rename = dlsym(RTLD_NEXT, "rename");
    real_renameat = dlsym(RTLD_NEXT, "renameat");
    real_renameat2 = dlsym(RTLD_NEXT, "renameat2");
    real_unlink = dlsym(RTLD_NEXT, "unlink");
    real_unlinkat = dlsym(RTLD_NEXT, "unlinkat");
    real_mkdir = dlsym(RTLD_NEXT, "mkdir");
    real_mkdirat = dlsym(RTLD_NEXT, "mkdirat");
    real_fopen = dlsym(RTLD_NEXT, "fopen64");
    real_fclose = dlsym(RTLD_NEXT, "fclose");
    const char* r = getenv("FILEOPS_ROOT");
    /* A relative or missing root leaves root_len at 0. Trailing slashes are cut, so "/data/save//"
       (12 characters) becomes "/data/save" (10) and below_root can test the character right after
       it. */
    if (r && r[0] == '/') {
        snprintf(root, sizeof root, "%s", r);
        root_len = strlen(root);
        while (root_len > 1 && root[root_len - 1] == '/') root[--root_len] = 0;
    }
    const char* k = getenv("FILEOPS_KILL_AT");
    /* atol gives 0 for text that is not a number, which means no kill. */
    if (k) kill_at = atol(k);
    const char* l = getenv("FILEOPS_LOG");
    /* Opened through the real function: the wrapper would call setup again while ready is still 0
       and recurse. O_APPEND lets several processes add to one log without overwriting each other,
       and O_CLOEXEC keeps the descriptor out of programs started by exec. */
    if (l && *l) log_fd = real_open(l, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ready = 1;
}

/* The absolute form of `path` (relative to `dirfd`), without resolving links. */
static int absolute(int dirfd, const char* path, char* out) {
    /* Returning 0 makes the callers treat the path as not followed, and the real function gets the
       original argument and reports its own error. */
    if (!path) return 0;
    if (path[0] == '/') {
        snprintf(out, PATH_MAX, "%s", path);
        return 1;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base)) return 0;
    } else {
        char link[64];
        /* The proc link of a folder's descriptor reads as that folder's path, which gives a base
           for the *at calls. */
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        ssize_t n = readlink(link, base, sizeof base - 1);
        if (n < 0) return 0;
        /* readlink writes no terminator; the size passed above kept one byte free for it. */
        base[n] = 0;
    }
    const size_t a = strlen(base), b = strlen(path);
    /* Base, slash, path and terminator must fit in PATH_MAX. With 4096, a base of 4000 and a path
       of 94 give 4095 and fit; a path of 95 is refused. */
    if (a + 1 + b >= PATH_MAX) return 0;
    memcpy(out, base, a);
    out[a] = '/';
    memcpy(out + a + 1, path, b + 1);
    return 1;
}

/* A prefix match alone is not enough: with root "/data/save", the path "/data/saves" has an 's' at
   index 10 and is refused, while "/data/save" and "/data/save/a" pass. */
static int below_root(const char* abs) {
    return root_len && strncmp(abs, root, root_len) == 0 && (abs[root_len] == '/' || abs[root_len] == 0);
}

/* Repeats after short writes and gives up on an error, so a failing log does not stop the game.
   Using real_write keeps log output from being counted or logged itself. */
static void emit(const char* text, size_t len) {
    if (log_fd < 0) return;
    while (len > 0) {
        ssize_t n = real_write(log_fd, text, len);
        if (n <= 0) return;
        text += n;
        len -= (size_t)n;
    }
}

static void emitf(const char* fmt, ...) {
    /* Room for a rename line, which carries two paths. */
    char line[3 * PATH_MAX];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    /* vsnprintf returns the length it wanted, which can exceed the buffer; the cap at sizeof line
       - 1 leaves out the terminator. */
    if (n > 0) emit(line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
}

/* Counts a changing operation and kills the process when it is the chosen one. */
static void before_change(void) {
    /* Called with the lock held and before the real call. With kill_at 3, two changes have been
       attempted, the third never starts and the log ends with "K 3". An operation that then fails
       has still used up a number. */
    ++changes;
    if (kill_at > 0 && changes == kill_at) {
        emitf("K %ld\n", changes);
        /* SIGKILL cannot be caught, so no exit handlers run and no stdio buffers are flushed, as
           in a sudden death of the process. */
        raise(SIGKILL);
    }
}

/* The range check comes first, so -1 or a number of 4096 and above never indexes the table. */
static int tracked(int fd) { return fd >= 0 && fd < MAX_FDS && fds[fd].open; }

/* Shared body of the open family. Paths outside the root go straight to the real call without
   taking the lock; others are classified, counted if they change something, opened and entered in
   fds. */
static int do_open(int dirfd, const char* path, int flags, mode_t mode) {
    setup();
    char abs[PATH_MAX];
    if (!absolute(dirfd, path, abs) || !below_root(abs))
        return dirfd == AT_FDCWD ? real_open(path, flags, mode) : real_openat(dirfd, path, flags, mode);
    pthread_mutex_lock(&lock);
    struct stat st;
    /* Must be asked before the real open, which may create the file and so hide that it was
       missing. */
    const int existed = lstat(abs, &st) == 0;
    /* O_ACCMODE masks the access mode, and O_RDONLY is 0, so truncation counts only with write
       access. Opening an existing file with O_RDWR alone is logged but takes no number. */
    const int changing = (!existed && (flags & O_CREAT)) || (existed && (flags & O_TRUNC) && (flags & O_ACCMODE));
    if (changing) before_change();
    int fd = dirfd == AT_FDCWD ? real_open(path, flags, mode) : real_openat(dirfd, path, flags, mode);
    if (fd >= 0) {
        emitf("O %d %d %s\n", fd, !existed, abs);
        if (existed && (flags & O_TRUNC) && (flags & O_ACCMODE)) emitf("T %d\n", fd);
        if (fd < MAX_FDS) {
            fds[fd].open = 1;
            /* Descriptor numbers are reused after close, so the position left by an earlier file
               must not carry over. */
            fds[fd].offset = 0;
        }
    }
    pthread_mutex_unlock(&lock);
    return fd;
}

/* Writes the line in pieces, since the data may be far larger than a stack buffer. Callers pass
   the count the real call returned, not the one requested, and hold the lock so that no other line
   falls between the pieces. */
static void emit_write(int fd, long offset, const void* buf, size_t n) {
    static const char hex[] = "0123456789abcdef";
    emitf("W %d %ld ", fd, offset);
    char chunk[8192];
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        /* Unsigned, so that the shift stays in 0..15: byte 0xff gives 15 and 15, "ff", where a
           negative char would index before the table. */
        const unsigned char c = ((const unsigned char*)buf)[i];
        chunk[used++] = hex[c >> 4];
        chunk[used++] = hex[c & 15];
        /* Two digits per byte fill the 8192 characters exactly after 4096 bytes. Flushing right
           then leaves room for the newline after the loop. */
        if (used == sizeof chunk) {
            emit(chunk, used);
            used = 0;
        }
    }
    chunk[used++] = '\n';
    emit(chunk, used);
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    /* The mode argument is present only when the flags ask for a new file, and reading a variadic
       argument that was not passed is undefined. */
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    return do_open(AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
/* The entry points glibc's fortified headers use for an open without a mode, hence the 0. */
int __open_2(const char* path, int flags) { return do_open(AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return do_open(AT_FDCWD, path, flags, 0); }

int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    return do_open(dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

/* Counts before the real call and logs after it. If 100 bytes are asked for and 60 are written,
   the line holds 60 and the offset moves by 60; a failed write leaves no line. */
ssize_t write(int fd, const void* buf, size_t n) {
    setup();
    if (!tracked(fd)) return real_write(fd, buf, n);
    pthread_mutex_lock(&lock);
    before_change();
    ssize_t done = real_write(fd, buf, n);
    if (done > 0) {
        emit_write(fd, fds[fd].offset, buf, (size_t)done);
        fds[fd].offset += done;
    }
    pthread_mutex_unlock(&lock);
    return done;
}

/* Logs the caller's offset and leaves the stored one alone, because pwrite does not move the file
   position. */
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t offset) {
    setup();
    if (!tracked(fd)) return real_pwrite(fd, buf, n, offset);
    pthread_mutex_lock(&lock);
    before_change();
    ssize_t done = real_pwrite(fd, buf, n, offset);
    if (done > 0) emit_write(fd, (long)offset, buf, (size_t)done);
    pthread_mutex_unlock(&lock);
    return done;
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) __attribute__((alias("pwrite64")));

int ftruncate64(int fd, off_t length) {
    setup();
    if (!tracked(fd)) return real_ftruncate(fd, length);
    pthread_mutex_lock(&lock);
    before_change();
    int rc = real_ftruncate(fd, length);
    if (rc == 0) emitf("F %d %ld\n", fd, (long)length);
    pthread_mutex_unlock(&lock);
    return rc;
}
int ftruncate(int fd, off_t length) __attribute__((alias("ftruncate64")));

/* Files and folders share this path, since do_open marks either as followed. The S line appears
   only after the sync succeeded, so a reader of the log can take what came before it as synced for
   that descriptor. */
static int do_sync(int fd, int (*real)(int)) {
    setup();
    if (!tracked(fd)) return real(fd);
    pthread_mutex_lock(&lock);
    before_change();
    int rc = real(fd);
    if (rc == 0) emitf("S %d\n", fd);
    pthread_mutex_unlock(&lock);
    return rc;
}
int fsync(int fd) {
    /* Needed although do_sync calls it too: real_fsync is read as an argument before do_sync
       starts, and would still be null on the first call. */
    setup();
    return do_sync(fd, real_fsync);
}
int fdatasync(int fd) {
    setup();
    return do_sync(fd, real_fdatasync);
}

int close(int fd) {
    setup();
    if (!tracked(fd)) return real_close(fd);
    pthread_mutex_lock(&lock);
    /* The entry is cleared and the X line written before the number is given back, so a file that
       gets the same number starts afresh. Closing takes no number in the kill count. */
    fds[fd].open = 0;
    fds[fd].stdio = 0;
    emitf("X %d\n", fd);
    int rc = real_close(fd);
    pthread_mutex_unlock(&lock);
    return rc;
}

/* kind picks the real function matching the name the program called: 0 rename, 1 renameat, 2
   renameat2; flags matter only for the last. */
static int do_rename(int fromfd, const char* from, int tofd, const char* to, unsigned flags, int kind) {
    setup();
    char a[PATH_MAX], b[PATH_MAX];
    /* One end below the root is enough, so a file moved into or out of the folder is logged as
       well. */
    const int follow = absolute(fromfd, from, a) && absolute(tofd, to, b) && (below_root(a) || below_root(b));
    if (follow) {
        pthread_mutex_lock(&lock);
        before_change();
    }
    int rc = kind == 0   ? real_rename(from, to)
             : kind == 1 ? real_renameat(fromfd, from, tofd, to)
                         : real_renameat2(fromfd, from, tofd, to, flags);
    if (follow) {
        if (rc == 0) emitf("R %s %s\n", a, b);
        pthread_mutex_unlock(&lock);
    }
    return rc;
}
int rename(const char* from, const char* to) { return do_rename(AT_FDCWD, from, AT_FDCWD, to, 0, 0); }
int renameat(int fd1, const char* from, int fd2, const char* to) { return do_rename(fd1, from, fd2, to, 0, 1); }
int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
    return do_rename(fd1, from, fd2, to, flags, 2);
}

/* Removing a folder through unlinkat comes this way too and gets the same U line as a file. */
static int do_unlink(int dirfd, const char* path, int flags, int kind) {
    setup();
    char a[PATH_MAX];
    const int follow = absolute(dirfd, path, a) && below_root(a);
    if (follow) {
        pthread_mutex_lock(&lock);
        before_change();
    }
    int rc = kind == 0 ? real_unlink(path) : real_unlinkat(dirfd, path, flags);
    if (follow) {
        if (rc == 0) emitf("U %s\n", a);
        pthread_mutex_unlock(&lock);
    }
    return rc;
}
int unlink(const char* path) { return do_unlink(AT_FDCWD, path, 0, 0); }
int unlinkat(int dirfd, const char* path, int flags) { return do_unlink(dirfd, path, flags, 1); }

/* Making a folder that already exists is counted and then fails, so it uses up a kill number
   without leaving an M line. */
static int do_mkdir(int dirfd, const char* path, mode_t mode, int kind) {
    setup();
    char a[PATH_MAX];
    const int follow = absolute(dirfd, path, a) && below_root(a);
    if (follow) {
        pthread_mutex_lock(&lock);
        before_change();
    }
    int rc = kind == 0 ? real_mkdir(path, mode) : real_mkdirat(dirfd, path, mode);
    if (follow) {
        if (rc == 0) emitf("M %s\n", a);
        pthread_mutex_unlock(&lock);
    }
    return rc;
}
int mkdir(const char* path, mode_t mode) { return do_mkdir(AT_FDCWD, path, mode, 0); }
int mkdirat(int dirfd, const char* path, mode_t mode) { return do_mkdir(dirfd, path, mode, 1); }

FILE* fopen64(const char* path, const char* mode) {
    setup();
    char abs[PATH_MAX];
    if (!absolute(AT_FDCWD, path, abs) || !below_root(abs)) return real_fopen(path, mode);
    pthread_mutex_lock(&lock);
    struct stat st;
    const int existed = lstat(abs, &st) == 0;
    /* "w", "a" or any mode with "+" can write. A plain "r" stream gets an O line but no table
       entry, so fclose hands it straight on. */
    const int writing = strpbrk(mode, "wa+") != NULL;
    /* "w" empties an existing file, so it counts as a change; "a" on an existing file changes
       nothing yet. */
    if (writing && (!existed || mode[0] == 'w')) before_change();
    FILE* f = real_fopen(path, mode);
    if (f) {
        const int fd = fileno(f);
        emitf("O %d %d %s\n", fd, !existed, abs);
        if (fd >= 0 && fd < MAX_FDS && writing) {
            fds[fd].open = 1;
            fds[fd].stdio = 1;
        }
    }
    pthread_mutex_unlock(&lock);
    return f;
}
FILE* fopen(const char* path, const char* mode) __attribute__((alias("fopen64")));

int fclose(FILE* f) {
    setup();
    /* Read while the stream is still valid; a null stream becomes -1, which tracked refuses. */
    const int fd = f ? fileno(f) : -1;
    if (!tracked(fd) || !fds[fd].stdio) return real_fclose(f);
    pthread_mutex_lock(&lock);
    /* Bytes still in the stream's buffer must reach the file before it is read back below. */
    fflush(f);
    before_change();
    emitf("F %d 0\n", fd);
    char buf[65536], self_path[64];
    snprintf(self_path, sizeof self_path, "/proc/self/fd/%d", fd);
    const int in = real_open(self_path, O_RDONLY | O_CLOEXEC);  /* the stream may be write-only */
    long at = 0;
    ssize_t n;
    /* Reads block by block at explicit offsets, with one W line for each: 150000 bytes give 65536,
       65536 and 18928 at offsets 0, 65536 and 131072. An empty file leaves just the F line. */
    while (in >= 0 && (n = pread(in, buf, sizeof buf, at)) > 0) {
        emit_write(fd, at, buf, (size_t)n);
        at += n;
    }
    /* The real close, because this helper descriptor was never logged as opened. */
    if (in >= 0) real_close(in);
    fds[fd].open = 0;
    fds[fd].stdio = 0;
    emitf("X %d\n", fd);
    int rc = real_fclose(f);
    pthread_mutex_unlock(&lock);
    return rc;
}
