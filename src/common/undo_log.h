// What a reader overwrote in the game record, so that a file found bad halfway through
// can be taken back out again: a bad file changes nothing, and a good one is read once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fields.h"
#include "common/shared_text.h"

namespace ostrel {

class UndoLog {
public:
    // Writes `v` into `cell`, remembering what was there.  Without a log it only writes.
    // A write that leaves the cell as it was needs no putting back.
    static void put(UndoLog* log, int16_t& cell, int16_t v) {
        if (cell == v) return;
        if (log) log->shorts_.push_back({&cell, cell});
        cell = v;
    }
    static void put(UndoLog* log, std::string& cell, std::string_view v) {
        if (log) log->keep(cell);
        set_text(cell, v);
    }
    // A shared text's old value is only a reference to its buffer: kept as it is.  The
    // buffer of a file that is rolled back goes with the last text that stood in it.
    static void put(UndoLog* log, SharedText& cell, SharedText v) {
        if (log) log->shared_.push_back({&cell, std::move(cell)});
        cell = std::move(v);
    }

    // Room for what a reading is about to write, so the log grows once.
    // (With room to spare for the few cells set between sections.)
    void expect(size_t shorts, size_t texts, size_t shared = 0) {
        constexpr size_t kSpare = 256;
        shorts_.reserve(shorts_.size() + shorts + kSpare);
        texts_.reserve(texts_.size() + texts + kSpare);
        if (shared) shared_.reserve(shared_.size() + shared);
    }

    // Every cell back as it was before the first write, latest write first.
    void roll_back() noexcept {
        for (auto it = shorts_.rbegin(); it != shorts_.rend(); ++it) *it->cell = it->old;
        for (auto it = shared_.rbegin(); it != shared_.rend(); ++it) *it->cell = std::move(it->old);
        for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
            if (it->old == kWasEmpty) it->cell->clear();
            else it->cell->swap(olds_[it->old]);
        }
        forget();
    }
    void forget() noexcept {
        shorts_.clear();
        texts_.clear();
        shared_.clear();
        olds_.clear();
    }

private:
    // Start-up fills a record whose texts are nearly all empty: those need no copy kept.
    static constexpr uint32_t kWasEmpty = UINT32_MAX;
    void keep(std::string& cell) {
        if (cell.empty()) {
            texts_.push_back({&cell, kWasEmpty});
            return;
        }
        texts_.push_back({&cell, static_cast<uint32_t>(olds_.size())});
        olds_.push_back(std::move(cell));
    }

    struct Short {
        int16_t* cell;
        int16_t old;
    };
    struct Text {
        std::string* cell;
        uint32_t old;  // its index in olds_, or kWasEmpty
    };
    struct Shared {
        SharedText* cell;
        SharedText old;
    };
    std::vector<Short> shorts_;
    std::vector<Shared> shared_;
    std::vector<Text> texts_;
    std::vector<std::string> olds_;
};

}  // namespace ostrel
