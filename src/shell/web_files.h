// The game directory of the browser build: the files live in the module's memory file
// system, as on a disk, and every change reaches the browser's storage (IndexedDB) before
// the call returns, so a save the game has made survives a closed tab.  A save set's
// temporaries, its journal (the commit point) and each rename are stored one after the
// other; a rename is one storage transaction.  The locks are the browser's Web Locks, held
// across the tabs of one site: a second tab on a character is refused by name.
#pragma once
#include <string>

#include "persist/files.h"

namespace ostrel {

class WebFiles : public DiskFiles {
public:
    explicit WebFiles(std::filesystem::path dir);
    void write(const std::string& name, std::string_view data) override;
    void append(const std::string& name, std::string_view data) override;
    bool remove(const std::string& name) override;
    void rename(const std::string& from, const std::string& to) override;
    void lock_directory() override;
    void unlock_directory() override;
    bool claim_character(const std::string& name) override;

protected:
    std::string write_temporary(const std::string& name, std::string_view data) override;

private:
    // Stores the file as the memory file system holds it now (or its absence).
    void keep(const std::string& name);
    std::string claimed_;
    int directory_locks_ = 0;
};

}  // namespace ostrel
