// The game directory.  Every file the game reads or writes goes through here, by a bare
// file name: nothing outside the directory can be named.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class Files {
public:
    virtual ~Files() = default;
    // The whole file, or nothing when it does not exist.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the file as a whole: the old content or the new, never half of either.
    virtual void write(const std::string& name, std::string_view data) = 0;
    // A file that protects nothing (it is read back and removed at once): written in place,
    // without the care a saved file gets.
    virtual void write_scratch(const std::string& name, std::string_view data) { write(name, data); }
    virtual void append(const std::string& name, std::string_view data) = 0;
    // True when a file was there.
    virtual bool remove(const std::string& name) = 0;
    // Length in bytes, -1 when missing.
    virtual long long size(const std::string& name) = 0;
    bool exists(const std::string& name) { return size(name) >= 0; }
    // The game directory, for messages.
    virtual std::string where() const = 0;
    // The file, or error 53 naming it.
    std::string read_required(const std::string& name);
};

// A plain file name: no path separators, no leading dot, no control characters.
// Anything else is error 64 before the disk is touched.
void check_file_name(const std::string& name);

class DiskFiles : public Files {
public:
    // `sync`: each write reaches the disk before it replaces the old file, so a power cut
    // keeps one or the other.  Only tests that kill processes (the page cache survives
    // them) turn it off.
    explicit DiskFiles(std::filesystem::path dir, bool sync = true) : dir_(std::move(dir)), sync_(sync) {}
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, std::string_view data) override;
    void write_scratch(const std::string& name, std::string_view data) override;
    void append(const std::string& name, std::string_view data) override;
    bool remove(const std::string& name) override;
    long long size(const std::string& name) override;
    std::string where() const override;
    // Temporary files a write left behind when the program was stopped in the middle of
    // it; removed at start-up.  Returns how many there were.
    int remove_stale_temporaries();

private:
    std::filesystem::path path(const std::string& name) const;
    std::filesystem::path dir_;
    bool sync_ = true;
};

// Files kept in memory, for tests and fuzzing.
class MemoryFiles : public Files {
public:
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, std::string_view data) override;
    void append(const std::string& name, std::string_view data) override;
    bool remove(const std::string& name) override;
    long long size(const std::string& name) override;
    std::string where() const override { return "(memory)"; }
    std::map<std::string, std::string> files;
    // Names whose writes fail, to exercise error paths.
    std::map<std::string, int> failing;
};

}  // namespace ostrel
