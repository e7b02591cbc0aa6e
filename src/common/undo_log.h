// What a reader overwrote in the game record, so that a file found bad halfway through
// can be taken back out again: a bad file changes nothing, and a good one is read once.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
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
        if (log) log->note(cell, v);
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

    // Keeps `bytes` bytes at `at` as they are, for a reading about to write a run of
    // numbers there (the exits of a run of rooms) without a note for each: one copy of the
    // run costs less than a note per cell.
    void keep_block(void* at, size_t bytes) {
        const auto* from = static_cast<const char*>(at);
        blocks_.push_back({static_cast<char*>(at), bytes, block_bytes_.size(), shorts_used_});
        block_bytes_.insert(block_bytes_.end(), from, from + bytes);
    }

    // Room for what a reading is about to write, so the log grows once.
    // (With room to spare for the few cells set between sections.)
    void expect(size_t shorts, size_t texts, size_t shared = 0, size_t block_bytes = 0) {
        constexpr size_t kSpare = 256;
        if (block_bytes) block_bytes_.reserve(block_bytes_.size() + block_bytes);
        reserve_shorts(shorts_used_ + shorts + kSpare);
        texts_.reserve(texts_.size() + texts + kSpare);
        if (shared) shared_.reserve(shared_.size() + shared);
    }

    // Every cell back as it was before the first write, latest write first.
    void roll_back() noexcept {
        // A block and the numbers noted one by one may hold the same cells: each block
        // goes back in its place among the notes.
        size_t k = shorts_used_;
        for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b) {
            for (; k > b->shorts_before; --k) *shorts_[k - 1].cell = shorts_[k - 1].old;
            std::memcpy(b->at, block_bytes_.data() + b->kept_at, b->bytes);
        }
        for (; k > 0; --k) *shorts_[k - 1].cell = shorts_[k - 1].old;
        for (auto it = shared_.rbegin(); it != shared_.rend(); ++it) *it->cell = std::move(it->old);
        for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
            if (it->old == kWasEmpty) it->cell->clear();
            else it->cell->swap(olds_[it->old]);
        }
        forget();
    }
    void forget() noexcept {
        shorts_used_ = 0;
        blocks_.clear();
        block_bytes_.clear();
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
    // Whether a number changes is as good as random from one cell to the next (a fresh
    // record against a file of mostly zeros), so the entry is always written and only
    // counted when the cell changes: a branch there would be mispredicted half the time.
    void note(int16_t& cell, int16_t v) {
        if (shorts_used_ == shorts_room_) reserve_shorts(shorts_room_ < 256 ? 256 : 2 * shorts_room_);
        shorts_[shorts_used_] = {&cell, cell};
        shorts_used_ += cell != v;
    }
    void reserve_shorts(size_t n) {
        if (n <= shorts_room_) return;
        auto more = std::make_unique_for_overwrite<Short[]>(n);
        if (shorts_used_) std::memcpy(more.get(), shorts_.get(), shorts_used_ * sizeof(Short));
        shorts_ = std::move(more);
        shorts_room_ = n;
    }
    struct Text {
        std::string* cell;
        uint32_t old;  // its index in olds_, or kWasEmpty
    };
    struct Shared {
        SharedText* cell;
        SharedText old;
    };
    struct Block {
        char* at;
        size_t bytes;
        size_t kept_at;        // where its old bytes stand in block_bytes_
        size_t shorts_before;  // the notes made before it was kept
    };
    std::unique_ptr<Short[]> shorts_;
    size_t shorts_used_ = 0, shorts_room_ = 0;
    std::vector<Shared> shared_;
    std::vector<Text> texts_;
    std::vector<std::string> olds_;
    std::vector<Block> blocks_;
    std::vector<char> block_bytes_;
};

}  // namespace ostrel
