#include "persist/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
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

void Files::write_set(const FileSet& set, std::vector<std::string>& replaced) {
    std::vector<std::string> temps;
    try {
        for (const auto& [name, data] : set) {
            check_file_name(name);
            const std::string tmp = name + ".set.tmp~";
            write(tmp, data);
            temps.push_back(tmp);
        }
    } catch (const FileError&) {
        for (const auto& tmp : temps) remove(tmp);
        throw;
    }
    for (size_t i = 0; i < set.size(); ++i) {
        try {
            rename(temps[i], set[i].first);
        } catch (const FileError&) {
            for (size_t j = i; j < temps.size(); ++j) remove(temps[j]);
            throw;
        }
        replaced.push_back(set[i].first);
    }
}

std::string Files::read_required(const std::string& name) {
    auto data = read(name);
    if (!data) throw FileError(kErrNotFound, name, 0, "File not found");
    return std::move(*data);
}

std::string DiskFiles::where() const {
    std::error_code ec;
    auto abs = std::filesystem::absolute(dir_, ec);
    return (ec ? dir_ : abs).lexically_normal().string();
}

std::filesystem::path DiskFiles::path(const std::string& name) const {
    check_file_name(name);
    return dir_ / name;
}

std::optional<std::string> DiskFiles::read(const std::string& name) {
    // Without blocking: a FIFO put where a file belongs must not stop the game.
    int fd = ::open(path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw FileError(kErrDeviceIO, name, 0, "cannot open: " + std::string(std::strerror(errno)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(kErrDeviceIO, name, 0, "not a regular file");
    }
    // One read for the whole file: start-up reads nearly two megabytes of world.  The size
    // is only a hint; the end of the file ends the read.
    std::string data(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0), '\0');
    size_t got = 0;
    for (;;) {
        if (got == data.size()) data.resize(data.size() + 4096);
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw FileError(kErrDeviceIO, name, 0, "read failed");
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

namespace {

constexpr const char* kTempSuffix = ".tmp~";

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

// True when the regular file at `p` holds exactly `data`: rewriting it would cost a sync and
// protect nothing.  Anything that is not a plain regular file is never "the same".
bool holds_already(const std::filesystem::path& p, std::string_view data) {
    int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

}  // namespace

std::string DiskFiles::write_temporary(const std::string& name, std::string_view data) {
    // A fresh name each time, created exclusively and never through a link: whatever
    // someone left at a temporary's name is never written through.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tmp =
            name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + kTempSuffix;
        const auto p = dir_ / tmp;
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw FileError(kErrDeviceIO, name, 0, "cannot write: " + std::string(std::strerror(errno)));
        }
        bool ok = write_all(fd, data) && (!sync_ || ::fsync(fd) == 0);
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            ::unlink(p.c_str());
            throw FileError(kErrDeviceIO, name, 0, "write failed");
        }
        return tmp;
    }
    throw FileError(kErrDeviceIO, name, 0, "cannot write: no free temporary name");
}

void DiskFiles::sync_directory() {
    if (!sync_) return;
    int dfd = ::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void DiskFiles::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(path(from), path(to), ec);
    if (ec) throw FileError(kErrDeviceIO, to, 0, "cannot replace file");
}

// The new content goes to a temporary file beside the old one, reaches the disk, and only
// then takes the old file's name in one step: whenever the program stops, the file is
// either the old one or the new one.
void DiskFiles::write(const std::string& name, std::string_view data) {
    if (holds_already(path(name), data)) return;  // the name is checked before anything is touched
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

void DiskFiles::write_set(const FileSet& set, std::vector<std::string>& replaced) {
    std::vector<std::string> temps;
    bool renamed = false;
    auto drop_temps = [&](size_t from) {
        for (size_t i = from; i < temps.size(); ++i)
            if (!temps[i].empty()) ::unlink((dir_ / temps[i]).c_str());
    };
    try {
        for (const auto& [name, data] : set)
            temps.push_back(holds_already(path(name), data) ? std::string() : write_temporary(name, data));
    } catch (const FileError&) {
        drop_temps(0);
        throw;
    }
    for (size_t i = 0; i < set.size(); ++i) {
        if (temps[i].empty()) continue;  // already holds its new content
        renamed = true;
        try {
            rename(temps[i], set[i].first);
        } catch (const FileError&) {
            drop_temps(i);
            sync_directory();
            throw;
        }
        replaced.push_back(set[i].first);
    }
    if (renamed) sync_directory();
}

void DiskFiles::write_scratch(const std::string& name, std::string_view data) {
    // Never through a link planted at the name.
    int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(kErrDeviceIO, name, 0, "cannot write");
    bool ok = write_all(fd, data);
    ok = (::close(fd) == 0) && ok;
    if (!ok) throw FileError(kErrDeviceIO, name, 0, "write failed");
}

int DiskFiles::remove_stale_temporaries() {
    std::error_code ec;
    int removed = 0;
    // Whatever sits at a temporary's name goes: a file, a link (never what it points to),
    // a FIFO, an empty directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string n = entry.path().filename().string();
        if (n.size() > std::strlen(kTempSuffix) && n.ends_with(kTempSuffix)) {
            if (std::filesystem::remove(entry.path(), ec)) ++removed;
        }
    }
    return removed;
}

void DiskFiles::append(const std::string& name, std::string_view data) {
    int fd = ::open(path(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(kErrDeviceIO, name, 0, "cannot append");
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        ::close(fd);
        throw FileError(kErrDeviceIO, name, 0, "not a regular file");
    }
    ok = write_all(fd, data);
    ok = (::close(fd) == 0) && ok;
    if (!ok) throw FileError(kErrDeviceIO, name, 0, "append failed");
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

long long MemoryFiles::size(const std::string& name) {
    check_file_name(name);
    auto it = files.find(name);
    return it == files.end() ? -1 : static_cast<long long>(it->second.size());
}

}  // namespace ostrel
