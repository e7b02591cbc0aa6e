#include "persist/files.h"

#include <fcntl.h>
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
    std::ifstream in(path(name), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file: start-up reads nearly two megabytes of world.
    const std::streamoff size = in.tellg();
    std::string data(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    if (size > 0) in.read(data.data(), size);
    if (in.bad() || (size > 0 && in.gcount() != size)) throw FileError(kErrDeviceIO, name, 0, "read failed");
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

}  // namespace

// The new content goes to a temporary file beside the old one, reaches the disk, and only
// then takes the old file's name in one step: whenever the program stops, the file is
// either the old one or the new one.
void DiskFiles::write(const std::string& name, std::string_view data) {
    auto final_path = path(name);
    auto tmp = final_path;
    tmp += kTempSuffix;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(kErrDeviceIO, name, 0, "cannot write");
    bool ok = write_all(fd, data) && (!sync_ || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    std::error_code ec;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        throw FileError(kErrDeviceIO, name, 0, "write failed");
    }
    std::filesystem::rename(tmp, final_path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw FileError(kErrDeviceIO, name, 0, "cannot replace file");
    }
    // The rename itself reaches the disk with the directory.
    if (!sync_) return;
    int dfd = ::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void DiskFiles::write_scratch(const std::string& name, std::string_view data) {
    // Never through a link planted at the name.
    int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(kErrDeviceIO, name, 0, "cannot write");
    bool ok = write_all(fd, data);
    ok = (::close(fd) == 0) && ok;
    if (!ok) throw FileError(kErrDeviceIO, name, 0, "write failed");
}

int DiskFiles::remove_stale_temporaries() {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string n = entry.path().filename().string();
        if (n.size() > std::strlen(kTempSuffix) && n.ends_with(kTempSuffix) && entry.is_regular_file(ec)) {
            if (std::filesystem::remove(entry.path(), ec)) ++removed;
        }
    }
    return removed;
}

void DiskFiles::append(const std::string& name, std::string_view data) {
    std::ofstream out(path(name), std::ios::binary | std::ios::app);
    if (!out) throw FileError(kErrDeviceIO, name, 0, "cannot append");
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw FileError(kErrDeviceIO, name, 0, "append failed");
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
