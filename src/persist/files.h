// The game directory.  Every file the game reads or writes goes through here, by a bare
// file name: nothing outside the directory can be named.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_error.h"
#include "common/shared_text.h"

namespace ostrel {

// Files replaced together: name and new content.
using FileSet = std::vector<std::pair<std::string, std::string>>;

// The most any file of the game may hold.  The world is under two megabytes; a file past
// this is damaged or not the game's, and is refused by name before anything is allocated.
constexpr long long kMaxFileSize = 16LL * 1024 * 1024;

// Where an interrupted save set is recorded: the temporaries and the names they take.
inline constexpr const char* kJournalFile = "ostrel.jnl";
// Holds the locks of the game directory: one for the directory's files, one per character.
inline constexpr const char* kLockFile = "ostrel.lck";

class Files {
public:
    virtual ~Files() = default;
    // The whole file, or nothing when it does not exist.  Anything there that is not a
    // regular file (a directory, a FIFO, a device) is error 57 naming it, never a wait; so
    // is a file larger than kMaxFileSize.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the file as a whole: the old content or the new, never half of either.
    virtual void write(const std::string& name, std::string_view data) = 0;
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
    // The same, in a buffer that texts read from it may share (the world files).
    virtual SharedContent read_required_shared(const std::string& name);
    // Replaces several files as one.  Every new content is written beside its file first;
    // then one journal naming them all is written (the moment the set counts as saved);
    // then they take their names and the journal goes.  A failure before the journal
    // replaces nothing; once the journal is there, the set is finished, if need be by
    // finish_interrupted_set at the next start.  `replaced` names the files that hold
    // their new content when a failure is thrown; `pending` (when given) the files whose new
    // content waits in the journal for the next start, "" for a failure before the journal.
    void write_set(const FileSet& set, std::vector<std::string>& replaced, std::vector<std::string>* pending = nullptr);
    // Finishes the save set a journal names, or removes its temporaries when the journal
    // is incomplete.  True when there was one.
    bool finish_interrupted_set();
    // Finishes an interrupted save set, then removes the temporary files writes left
    // behind when the program was stopped in the middle of them.  Returns how many
    // temporaries were removed.
    int remove_stale_temporaries();
    // Gives `from` the name `to`, replacing what was there.
    virtual void rename(const std::string& from, const std::string& to);

    // Held while files of the directory are replaced or read and written back, so that
    // two games in one directory never interleave their updates.  Nests.
    virtual void lock_directory() {}
    virtual void unlock_directory() {}
    // Claims the character for this program while it is in play (given up on a claim of
    // another name, or when the program ends, however it ends).  False when another
    // program has it.
    virtual bool claim_character(const std::string& name) {
        (void)name;
        return true;
    }
    // Why the locks cannot be held here, with what to do about it; "" when they can (or
    // when nothing can be written here, so that no save needs them).  The game does not
    // play where this says something.
    virtual std::string lock_problem() { return ""; }

protected:
    // A new temporary beside `name` holding `data`, on the disk.  Returns its name.
    virtual std::string write_temporary(const std::string& name, std::string_view data);
    // True when `name` is a regular file holding exactly `data`: replacing it would protect
    // nothing.
    virtual bool holds_already(const std::string& name, std::string_view data) {
        (void)name;
        (void)data;
        return false;
    }
    // Makes the renames and removals so far reach the disk.
    virtual void sync_directory() {}
    // Every name in the directory that ends like a temporary.
    virtual std::vector<std::string> temporaries() { return {}; }
};

class DirectoryLock {
public:
    explicit DirectoryLock(Files& f) : f_(f) { f_.lock_directory(); }
    ~DirectoryLock() { f_.unlock_directory(); }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    Files& f_;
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
    ~DiskFiles() override;
    DiskFiles(const DiskFiles&) = delete;
    DiskFiles& operator=(const DiskFiles&) = delete;
    std::optional<std::string> read(const std::string& name) override;
    SharedContent read_required_shared(const std::string& name) override;
    void write(const std::string& name, std::string_view data) override;
    void append(const std::string& name, std::string_view data) override;
    bool remove(const std::string& name) override;
    long long size(const std::string& name) override;
    std::string where() const override;
    void rename(const std::string& from, const std::string& to) override;
    void lock_directory() override;
    void unlock_directory() override;
    bool claim_character(const std::string& name) override;
    std::string lock_problem() override;

protected:
    std::string write_temporary(const std::string& name, std::string_view data) override;
    bool holds_already(const std::string& name, std::string_view data) override;
    void sync_directory() override;
    std::vector<std::string> temporaries() override;

private:
    std::filesystem::path path(const std::string& name) const;
    // The error for a file that could not be made: the directory's when it is read-only.
    FileError cannot_create(const std::string& name, int err) const;
    // The whole file into `into` (std::string or a shared buffer); false when it does not exist.
    template <class Buffer>
    bool read_into(const std::string& name, Buffer& into);
    // The lock file, opened on first use; -1 when the directory cannot hold one (then
    // nothing can be saved there either, and nothing is locked) or when what stands at its
    // name cannot be used (then lock_problem_ says why, and nothing may be saved).
    int lock_fd();
    std::string lock_problem_;
    std::filesystem::path dir_;
    bool sync_ = true;
    int lock_fd_ = -2;  // not yet opened
    int directory_locks_ = 0;
    long long claimed_at_ = -1;
};

// Files kept in memory, for tests and fuzzing.
class MemoryFiles : public Files {
public:
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, std::string_view data) override;
    void append(const std::string& name, std::string_view data) override;
    bool remove(const std::string& name) override;
    long long size(const std::string& name) override;
    void rename(const std::string& from, const std::string& to) override;
    std::string where() const override { return "(memory)"; }
    bool claim_character(const std::string& name) override { return played_elsewhere.count(name) == 0; }
    std::map<std::string, std::string> files;
    // Names whose writes fail, to exercise error paths.
    std::map<std::string, int> failing;
    // Characters another program is playing.
    std::set<std::string> played_elsewhere;

protected:
    std::vector<std::string> temporaries() override;
};

}  // namespace ostrel
