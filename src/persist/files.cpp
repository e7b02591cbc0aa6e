#include "persist/files.h"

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
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(kErrDeviceIO, name, 0, "read failed");
    return data;
}

void DiskFiles::write(const std::string& name, std::string_view data) {
    auto final_path = path(name);
    auto tmp = final_path;
    tmp += ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw FileError(kErrDeviceIO, name, 0, "cannot write");
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            throw FileError(kErrDeviceIO, name, 0, "write failed");
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, final_path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw FileError(kErrDeviceIO, name, 0, "cannot replace file");
    }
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
