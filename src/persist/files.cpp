#include "persist/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "common/file_error.h"

namespace ostrel {

void check_file_name(const std::string& name) {
    bool ok = !name.empty() && name.size() <= 64 && name[0] != '.';
    for (unsigned char c : name)
        if (c < 32 || c == '/' || c == '\\' || c == ':' || c == 127) ok = false;
    if (!ok) throw FileError(kErrBadFileName, name, 0, "bad file name");
}

void Files::rename(const std::string& from, const std::string& to) {
    std::string data = read_required(from);
    write(to, data);
    remove(from);
}

namespace {

constexpr const char* kTempSuffix = ".tmp~";
constexpr std::string_view kJournalHead = "ostrel save set";
constexpr std::string_view kJournalEnd = "end";

bool is_temporary_name(std::string_view n) {
    return n.size() > std::strlen(kTempSuffix) && n.ends_with(kTempSuffix);
}

// One line per file, its temporary and its name apart by a tab (no file name holds one);
// the count at the head and the end line tell a whole journal from a torn one.
std::string journal_text(const std::vector<std::pair<std::string, std::string>>& moves) {
    std::string j = std::string(kJournalHead) + " " + std::to_string(moves.size()) + "\r\n";
    for (const auto& [tmp, name] : moves) j += tmp + "\t" + name + "\r\n";
    return j + std::string(kJournalEnd) + "\r\n";
}

// The moves of a whole journal; nothing when it is torn or was not written by a save.
// `temps` gets every temporary it names, whole or not, so that they can go.
std::optional<std::vector<std::pair<std::string, std::string>>> parse_journal(const std::string& text,
                                                                               std::vector<std::string>& temps) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));  // a last line without its end: torn
            break;
        }
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    std::vector<std::pair<std::string, std::string>> moves;
    bool ok = !lines.empty() && lines[0].starts_with(kJournalHead);
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t tab = lines[i].find('\t');
        if (tab == std::string::npos) continue;
        std::string tmp = lines[i].substr(0, tab), name = lines[i].substr(tab + 1);
        bool good = is_temporary_name(tmp) && !is_temporary_name(name);
        try {
            check_file_name(tmp);
            check_file_name(name);
        } catch (const FileError&) {
            good = false;
        }
        if (!good) {
            ok = false;
            continue;
        }
        temps.push_back(tmp);
        moves.emplace_back(std::move(tmp), std::move(name));
    }
    ok = ok && lines.back() == kJournalEnd && lines[0] == std::string(kJournalHead) + " " + std::to_string(moves.size());
    if (!ok) return std::nullopt;
    return moves;
}

}  // namespace

std::string Files::write_temporary(const std::string& name, std::string_view data) {
    static unsigned counter = 0;
    std::string tmp;
    do tmp = name + "." + std::to_string(++counter) + kTempSuffix;
    while (exists(tmp));
    write(tmp, data);
    return tmp;
}

void Files::write_set(const FileSet& set, std::vector<std::string>& replaced, std::vector<std::string>* pending) {
    DirectoryLock lock(*this);
    // A set an earlier save left half in place is finished before this one starts.
    finish_interrupted_set();
    std::vector<std::pair<std::string, std::string>> moves;
    auto drop_temps = [&] {
        for (const auto& m : moves) remove(m.first);
    };
    try {
        for (const auto& [name, data] : set) {
            check_file_name(name);
            if (holds_already(name, data)) continue;
            moves.emplace_back(write_temporary(name, data), name);
        }
        if (moves.empty()) return;
        // The commit: from here on the set is saved, whatever stops the program.
        write(kJournalFile, journal_text(moves));
    } catch (const FileError&) {
        drop_temps();
        remove(kJournalFile);
        throw;
    }
    try {
        for (const auto& [tmp, name] : moves) {
            rename(tmp, name);
            replaced.push_back(name);
        }
        sync_directory();
        remove(kJournalFile);
    } catch (const FileError&) {
        // One more go at what the journal holds: a passing fault leaves the set whole and
        // new.  What still fails stays in the journal for the next start.
        try {
            finish_interrupted_set();
            for (const auto& m : moves)
                if (std::find(replaced.begin(), replaced.end(), m.second) == replaced.end()) replaced.push_back(m.second);
            return;
        } catch (const FileError&) {
        }
        if (pending)
            for (const auto& [tmp, name] : moves)
                if (exists(tmp)) pending->push_back(name);
        throw;
    }
}

bool Files::finish_interrupted_set() {
    DirectoryLock lock(*this);
    auto text = read(kJournalFile);
    if (!text) return false;
    std::vector<std::string> temps;
    auto moves = parse_journal(*text, temps);
    if (moves) {
        for (const auto& [tmp, name] : *moves)
            if (exists(tmp)) rename(tmp, name);
    } else {
        // Torn before it was complete: the set was never saved, and the old files stand.
        for (const auto& tmp : temps) remove(tmp);
    }
    sync_directory();
    remove(kJournalFile);
    sync_directory();
    return true;
}

int Files::remove_stale_temporaries() {
    DirectoryLock lock(*this);
    // The journal first: the temporaries it names are the newest save.
    finish_interrupted_set();
    int removed = 0;
    for (const auto& n : temporaries())
        if (remove(n)) ++removed;
    return removed;
}

std::string Files::read_required(const std::string& name) {
    auto data = read(name);
    if (!data) throw FileError(kErrNotFound, name, 0, "File not found");
    return std::move(*data);
}

SharedContent Files::read_required_shared(const std::string& name) { return SharedContent::of(read_required(name)); }

std::string DiskFiles::where() const {
    std::error_code ec;
    auto abs = std::filesystem::absolute(dir_, ec);
    std::string w = (ec ? dir_ : abs).lexically_normal().string();
    if (w.size() > 1 && w.back() == '/') w.pop_back();  // "dir/." names "dir"
    return w;
}

std::filesystem::path DiskFiles::path(const std::string& name) const {
    check_file_name(name);
    return dir_ / name;
}

namespace {

std::string reason(int err) { return std::strerror(err); }

std::string size_text(long long bytes) {
    if (bytes >= 1024 * 1024) return std::to_string(bytes / (1024 * 1024)) + " MB";
    return std::to_string(bytes) + " bytes";
}

FileError too_large(const std::string& name, long long size) {
    return FileError(kErrDeviceIO, name, 0,
                     "too large (" + size_text(size) + "; a game file may hold at most " + size_text(kMaxFileSize) + ")");
}

}  // namespace

namespace {

// What a whole-file read fills: it grows the buffer keeping what was read so far.
struct StringBuffer {
    std::string& data;
    size_t capacity() const { return data.size(); }
    char* at() { return data.data(); }
    void grow(size_t n, size_t) { data.resize(n); }
    void finish(size_t got) { data.resize(got); }
};

// Not cleared before the read fills it: the world files are read this way at start-up.
struct SharedBuffer {
    std::shared_ptr<char[]> bytes;
    size_t room = 0, got = 0;
    size_t capacity() const { return room; }
    char* at() { return bytes.get(); }
    void grow(size_t n, size_t kept) {
        auto more = std::make_shared_for_overwrite<char[]>(n);
        if (kept) std::memcpy(more.get(), bytes.get(), kept);
        bytes = std::move(more);
        room = n;
    }
    void finish(size_t n) { got = n; }
};

}  // namespace

template <class Buffer>
bool DiskFiles::read_into(const std::string& name, Buffer& into) {
    // Without blocking: a FIFO put where a file belongs must not stop the game.
    int fd = ::open(path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        throw FileError(kErrDeviceIO, name, 0, "cannot open: " + reason(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(kErrDeviceIO, name, 0, S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file");
    }
    if (st.st_size > kMaxFileSize) {
        ::close(fd);
        throw too_large(name, st.st_size);
    }
    // One read for the whole file: start-up reads nearly two megabytes of world.  The
    // size is the file as it was when opened: once that much is in, the read stops
    // without asking for the end (a call of its own, one per file).  A file that says it
    // holds nothing may still hold something (some system files do): that is read to its
    // end, and a file that grows meanwhile is held to the same limit.  A byte to spare lets
    // the read that finds the end do so without making room first.
    const auto size = static_cast<size_t>(st.st_size > 0 ? st.st_size : 0);
    into.grow(size + 1, 0);
    size_t got = 0;
    while (size == 0 || got != size) {
        if (got == into.capacity()) {
            if (static_cast<long long>(got) >= kMaxFileSize + 1) {
                ::close(fd);
                throw too_large(name, static_cast<long long>(got));
            }
            into.grow(std::min<size_t>(into.capacity() + 4096, static_cast<size_t>(kMaxFileSize) + 1), got);
        }
        ssize_t n = ::read(fd, into.at() + got, into.capacity() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw FileError(kErrDeviceIO, name, 0, "read failed: " + reason(err));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (static_cast<long long>(got) > kMaxFileSize) throw too_large(name, static_cast<long long>(got));
    into.finish(got);
    return true;
}

std::optional<std::string> DiskFiles::read(const std::string& name) {
    std::string data;
    StringBuffer into{data};
    if (!read_into(name, into)) return std::nullopt;
    return data;
}

SharedContent DiskFiles::read_required_shared(const std::string& name) {
    SharedBuffer into;
    if (!read_into(name, into)) throw FileError(kErrNotFound, name, 0, "File not found");
    const std::string_view text(into.bytes.get(), into.got);
    return {std::move(into.bytes), text};
}

namespace {

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

DiskFiles::~DiskFiles() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool DiskFiles::holds_already(const std::string& name, std::string_view data) {
    // Anything that is not a plain regular file is never "the same".
    int fd = ::open(path(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(data.size());
    std::string have(same ? data.size() : 0, '\0');
    size_t got = 0;
    while (same && got < have.size()) {
        ssize_t n = ::read(fd, have.data() + got, have.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) same = false;
        else got += static_cast<size_t>(n);
    }
    ::close(fd);
    return same && have == data;
}

FileError DiskFiles::cannot_create(const std::string& name, int err) const {
    // A directory the player may not write to is said as such: the file that happened to
    // be written first is not what is wrong.
    if ((err == EACCES || err == EPERM || err == EROFS) && ::access(dir_.empty() ? "." : dir_.c_str(), W_OK) != 0)
        return FileError(kErrDeviceIO, where(), 0,
                         "the game directory cannot be written to (" + reason(err) + "), so nothing can be saved in it");
    return FileError(kErrDeviceIO, name, 0, "cannot write: " + reason(err));
}

std::string DiskFiles::write_temporary(const std::string& name, std::string_view data) {
    // A fresh name each time, created exclusively and never through a link: whatever
    // someone left at a temporary's name is never written through.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tmp =
            name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp~";
        const auto p = dir_ / tmp;
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw cannot_create(name, errno);
        }
        std::string failed;
        if (!write_all(fd, data)) failed = "write failed: " + reason(errno);
        else if (sync_ && ::fsync(fd) != 0) failed = "cannot reach the disk: " + reason(errno);
        if (::close(fd) != 0 && failed.empty()) failed = "write failed: " + reason(errno);
        if (!failed.empty()) {
            ::unlink(p.c_str());
            throw FileError(kErrDeviceIO, name, 0, failed);
        }
        return tmp;
    }
    throw FileError(kErrDeviceIO, name, 0, "cannot write: no free temporary name");
}

void DiskFiles::sync_directory() {
    if (!sync_) return;
    int dfd = ::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A rename is only on the disk once its directory is: a failure here is a failed save.
    if (dfd < 0) throw FileError(kErrDeviceIO, where(), 0, "cannot reach the disk: " + reason(errno));
    if (::fsync(dfd) != 0) {
        const int err = errno;
        ::close(dfd);
        throw FileError(kErrDeviceIO, where(), 0, "cannot reach the disk: " + reason(err));
    }
    ::close(dfd);
}

void DiskFiles::rename(const std::string& from, const std::string& to) {
    if (::rename(path(from).c_str(), path(to).c_str()) != 0)
        throw FileError(kErrDeviceIO, to, 0, "cannot replace file: " + reason(errno));
}

// The new content goes to a temporary file beside the old one, reaches the disk, and only
// then takes the old file's name in one step: whenever the program stops, the file is
// either the old one or the new one.
void DiskFiles::write(const std::string& name, std::string_view data) {
    if (holds_already(name, data)) return;  // the name is checked before anything is touched
    DirectoryLock lock(*this);  // the temporary lives only while the lock is held
    const std::string tmp = write_temporary(name, data);
    try {
        rename(tmp, name);
    } catch (const FileError&) {
        ::unlink((dir_ / tmp).c_str());
        throw;
    }
    // The rename itself reaches the disk with the directory.
    sync_directory();
}

std::vector<std::string> DiskFiles::temporaries() {
    std::vector<std::string> out;
    std::error_code ec;
    // Whatever sits at a temporary's name goes: a file, a link (never what it points to),
    // a FIFO, an empty directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        std::string n = entry.path().filename().string();
        if (is_temporary_name(n)) out.push_back(std::move(n));
    }
    return out;
}

int DiskFiles::lock_fd() {
    if (lock_fd_ != -2) return lock_fd_;
    lock_fd_ = -1;
    const auto p = dir_ / kLockFile;
    // Made for every player of the directory: a game directory shared by several users
    // needs each of them to lock the one file.
    int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0) ::fchmod(fd, 0666);
    else if (errno == EEXIST) fd = ::open(p.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int err = fd < 0 ? errno : 0;
    struct stat st {};
    const bool there = ::lstat(p.c_str(), &st) == 0;
    const std::string at = (std::filesystem::path(where()) / kLockFile).string();
    auto remove_it = [&](const char* what, const char* how) {
        lock_problem_ = at + " is " + what + ", not the plain file that holds the locks.\nRemove it while no game runs "
                        "there, and start again:\n    " + how + " " + at;
    };
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        lock_fd_ = fd;
        return lock_fd_;
    }
    if (fd >= 0) ::close(fd);
    if (fd >= 0 || (there && !S_ISREG(st.st_mode))) {
        if (S_ISLNK(st.st_mode)) remove_it("a symbolic link", "rm");
        else if (S_ISDIR(st.st_mode)) remove_it("a directory", "rm -r");
        else if (S_ISFIFO(st.st_mode)) remove_it("a FIFO", "rm");
        else remove_it("not a regular file", "rm");
    } else if (err == EROFS || ((err == EACCES || err == EPERM) && !there)) {
        // A directory nothing can be written to holds no save to protect: the game plays,
        // and a save says why it cannot be made.
    } else if ((err == EACCES || err == EPERM) && st.st_uid != ::geteuid()) {
        lock_problem_ = at + " belongs to another user and is read-only for you.\nAsk its owner to make "
                             "it writable for every player, or play in a directory of your own (--dir):\n    chmod a+w " + at;
    } else if (err == EACCES || err == EPERM) {
        lock_problem_ = at + " is read-only.\nMake it writable, and start again:\n    chmod u+w " + at;
    } else {
        lock_problem_ = at + ": cannot open: " + reason(err) + ".";
    }
    return lock_fd_;
}

std::string DiskFiles::lock_problem() {
    lock_fd();
    return lock_problem_;
}

namespace {

// Locks of an open file description: freed when the program ends however it ends, and
// two descriptions conflict even inside one program.
bool lock_range(int fd, long long start, short type, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = 1;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Where a character's lock lies in the lock file: past the directory's byte, by a hash of
// the name wide enough that two names never meet in practice.
long long character_lock_offset(const std::string& name) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return 1 + static_cast<long long>(h >> 2);
}

}  // namespace

void DiskFiles::lock_directory() {
    if (directory_locks_++ > 0) return;
    int fd = lock_fd();
    if (fd < 0 && !lock_problem_.empty()) {
        directory_locks_ = 0;
        throw FileError(kErrDeviceIO, kLockFile, 0, "cannot lock: " + lock_problem_);
    }
    if (fd >= 0 && !lock_range(fd, 0, F_WRLCK, true)) {
        directory_locks_ = 0;
        throw FileError(kErrDeviceIO, kLockFile, 0, "cannot lock: " + reason(errno));
    }
}

void DiskFiles::unlock_directory() {
    if (--directory_locks_ > 0) return;
    int fd = lock_fd();
    if (fd >= 0) lock_range(fd, 0, F_UNLCK, false);
}

bool DiskFiles::claim_character(const std::string& name) {
    const long long at = character_lock_offset(name);
    if (at == claimed_at_) return true;
    int fd = lock_fd();
    // A directory that cannot hold the lock cannot hold a save either; a lock file that
    // cannot be used leaves nothing to keep a second window out.
    if (fd < 0) return lock_problem_.empty();
    if (!lock_range(fd, at, F_WRLCK, false)) return false;
    if (claimed_at_ >= 0) lock_range(fd, claimed_at_, F_UNLCK, false);
    claimed_at_ = at;
    return true;
}

void DiskFiles::append(const std::string& name, std::string_view data) {
    int fd = ::open(path(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        if ((err != EACCES && err != EPERM && err != EROFS) || exists(name))
            throw FileError(kErrDeviceIO, name, 0, "cannot append: " + reason(err));
        throw cannot_create(name, err);
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        ::close(fd);
        throw FileError(kErrDeviceIO, name, 0, "not a regular file");
    }
    std::string failed;
    if (!write_all(fd, data)) failed = "append failed: " + reason(errno);
    if (::close(fd) != 0 && failed.empty()) failed = "append failed: " + reason(errno);
    if (!failed.empty()) throw FileError(kErrDeviceIO, name, 0, failed);
}

bool DiskFiles::remove(const std::string& name) {
    std::error_code ec;
    return std::filesystem::remove(path(name), ec);
}

long long DiskFiles::size(const std::string& name) {
    std::error_code ec;
    auto p = path(name);
    if (!std::filesystem::is_regular_file(p, ec)) return -1;
    auto n = std::filesystem::file_size(p, ec);
    return ec ? -1 : static_cast<long long>(n);
}

std::optional<std::string> MemoryFiles::read(const std::string& name) {
    check_file_name(name);
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

void MemoryFiles::write(const std::string& name, std::string_view data) {
    check_file_name(name);
    if (auto f = failing.find(name); f != failing.end()) throw FileError(f->second, name, 0, "write failed");
    files[name] = std::string(data);
}

void MemoryFiles::append(const std::string& name, std::string_view data) {
    check_file_name(name);
    if (auto f = failing.find(name); f != failing.end()) throw FileError(f->second, name, 0, "append failed");
    files[name] += data;
}

bool MemoryFiles::remove(const std::string& name) {
    check_file_name(name);
    return files.erase(name) > 0;
}

void MemoryFiles::rename(const std::string& from, const std::string& to) {
    check_file_name(from);
    check_file_name(to);
    auto it = files.find(from);
    if (it == files.end()) throw FileError(kErrDeviceIO, to, 0, "cannot replace file: " + std::string(std::strerror(ENOENT)));
    std::string data = std::move(it->second);
    files.erase(it);
    files[to] = std::move(data);
}

std::vector<std::string> MemoryFiles::temporaries() {
    std::vector<std::string> out;
    for (const auto& [name, data] : files)
        if (is_temporary_name(name)) out.push_back(name);
    return out;
}

long long MemoryFiles::size(const std::string& name) {
    check_file_name(name);
    auto it = files.find(name);
    return it == files.end() ? -1 : static_cast<long long>(it->second.size());
}

}  // namespace ostrel
